/*
 * Turns table rows and server replies into the event's records and answers questions about them.
 * Withdrawal stages and invitations are filled in two steps: limits and rewards from the tables,
 * then counts from replies. A stage's counts are stored as received and bounded only when read.
 * For invitations the order matters, as SetBaseInfo looks up rewards in the ladder that
 * SetStageCfg has filled.
 */
#include "features/events/cashout/EarningOnlineData.h"

#include <algorithm>

#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "interface.pb.h"
#include "table.pb.h"
#include "ui/IPlatformSocial.h"

namespace game::cashout {

// Null here means "no prize", which the wheel keeps as an empty slot; MakeReward instead returns a
// record in every case, so its callers get no null.
RewardDetailPtr MakeSlotReward(const pb::CommonRewardItem* item) {
    if (!item || item->type().empty() || item->type() == EarningRewardType::None) return nullptr;
    return std::make_shared<RewardDetailData>(*item);
}

RewardDetailPtr MakeReward(const pb::CommonRewardItem* item) {
    return item ? std::make_shared<RewardDetailData>(*item) : std::make_shared<RewardDetailData>();
}

// ---- stages ----

EarningOnlineQuota::EarningOnlineQuota() : Reward(std::make_shared<RewardDetailData>()) {}

// Until the server's counts arrive the stage counts as used up.
EarningOnlineQuota::EarningOnlineQuota(const pb::EarningOnlineWithdrawNewConfig& row)
    : Stage(row.sort()),
      Reward(MakeReward(row.has_reward() ? &row.reward() : nullptr)),
      LimitAllPlayers(row.totalapplynum()),
      Limit(row.personapplynum()),
      LimitIsland(row.planet()),
      _claimAllPlayers(row.totalapplynum()),
      _claim(row.personapplynum()) {}

// With 1000 coins for 10 units, a reward of 50 costs 50 * 1000 / 10 = 5000 coins. The division
// drops any fraction, and a stage without a reward costs 0.
std::int64_t EarningOnlineQuota::THBCoin(const EarningOnlineRate& rate) const {
    return rate.Currency2Coin(Reward ? Reward->minNum : 0);
}

std::int32_t EarningOnlineQuota::ClaimAllPlayers() const {
    // With a limit of 3, a stored count of 5 reads as 3. The inner max turns a negative limit into
    // 0, because std::clamp requires its lower bound not to exceed the upper one.
    return std::clamp(_claimAllPlayers, 0, std::max(LimitAllPlayers, 0));
}

std::int32_t EarningOnlineQuota::Claim() const { return std::clamp(_claim, 0, std::max(Limit, 0)); }

// The two limits treat 0 differently: a limit of 0 for all players is skipped, while a personal
// limit of 0 refuses, as 0 < 0 is false. Balance and island may equal their thresholds.
bool EarningOnlineQuota::CanExchange(const EarningOnlineRate& rate, std::int64_t balance, std::int32_t islandId) const {
    return balance >= THBCoin(rate) && (LimitAllPlayers <= 0 || ClaimAllPlayers() < LimitAllPlayers) &&
           Claim() < Limit && islandId >= LimitIsland;
}

// Replaces the used-up counts set by the constructor, so this is what can open a stage after its
// table row was loaded.
void EarningOnlineQuota::ParseClaim(const pb::EarningOnlineWithdrawInfo& info) {
    _claim = info.num();
    _claimAllPlayers = info.todaytotalapplynum();
}

// ---- applications ----

EarningOnlinePhoneInfo::EarningOnlinePhoneInfo(const pb::EarningOnlineApplyPhoneInfo& info)
    : Serial(info.serial()), Pin(info.pin()), Exp(info.exp()), Product(info.product()), Denomination(info.denomination()) {}

// Statuses and channel types are cast unchecked, so an unknown status survives and gets weight -1
// in ApplyWeight. The share flag only says that no share was counted yet; CanShare() also requires
// Success.
EarningOnlineApplyData::EarningOnlineApplyData(const pb::EarningOnlineApplyInfo& info)
    : applyID(info.applyid()),
      ApplyTime(info.applytime()),
      auditStatus(static_cast<EarningOnlineAuditStatus>(info.auditstatus())),
      Channel(info.channel()),
      ChannelNum(info.channelnum()),
      FinishTime(info.finishtime()),
      UpdateTime(info.updatetime()),
      Name(info.name()),
      Stage(info.stage()),
      withDrawAmount(info.withdrawamount()),
      ChannelType(static_cast<EarningOnlineChannelType>(info.channeltype())),
      PhoneInfo(info.phoneinfo()),
      Country(info.country()),
      _canShare(info.withdrawsuccesssharecount() < 1) {}

// A higher weight comes earlier in the log. Paid applications already shared tie with Again at 0,
// and a status outside the enum sorts last with -1.
int ApplyWeight(const EarningOnlineApplyData& apply) {
    switch (apply.auditStatus) {
        case EarningOnlineAuditStatus::Failed: return 3;
        case EarningOnlineAuditStatus::Init: return 2;
        case EarningOnlineAuditStatus::Success: return apply.CanShare() ? 1 : 0;
        case EarningOnlineAuditStatus::Again: return 0;
    }
    return -1;
}

// A refused `a` against a `b` in audit gives 2 - 3 = -1, so `a` comes first.
int SortApplyList(const EarningOnlineApplyData& a, const EarningOnlineApplyData& b) {
    return ApplyWeight(b) - ApplyWeight(a);
}

// The stable sort keeps applications of equal weight in the order they arrived. Entries must not
// be null, as the comparison dereferences them.
void SortApplies(std::vector<EarningOnlineApplyPtr>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const EarningOnlineApplyPtr& a, const EarningOnlineApplyPtr& b) { return SortApplyList(*a, *b) < 0; });
}

// Channel and account are left for SetChannel and SetAccount. The amount stays in applyNum and is
// not written to the message here.
EarningOnlineApplyClientReq::EarningOnlineApplyClientReq(std::int32_t applyType, std::int64_t num, std::int32_t stage,
                                                         std::int32_t applyID)
    : applyNum(num), _webReq(std::make_unique<pb::EarningOnlineApplyRpcReq>()) {
    _webReq->set_applytype(applyType);
    _webReq->set_applyid(applyID);
    _webReq->set_stage(stage);
}

// Defined here because the header only forward-declares the message, and unique_ptr needs the
// complete type to delete it.
EarningOnlineApplyClientReq::~EarningOnlineApplyClientReq() = default;

// Copies the message itself, so later changes to the copy's channel or account do not reach the
// original.
EarningOnlineApplyClientReq::EarningOnlineApplyClientReq(const EarningOnlineApplyClientReq& other)
    : applyNum(other.applyNum), _webReq(std::make_unique<pb::EarningOnlineApplyRpcReq>(*other._webReq)) {}

std::int32_t EarningOnlineApplyClientReq::ApplyType() const { return _webReq->applytype(); }
std::int32_t EarningOnlineApplyClientReq::Stage() const { return _webReq->stage(); }
std::int32_t EarningOnlineApplyClientReq::ApplyID() const { return _webReq->applyid(); }
EarningOnlineChannelType EarningOnlineApplyClientReq::ChannelType() const {
    return static_cast<EarningOnlineChannelType>(_webReq->channeltype());
}

void EarningOnlineApplyClientReq::SetChannel(const std::string& channel, EarningOnlineChannelType type) {
    _webReq->set_channel(channel);
    _webReq->set_channeltype(static_cast<pb::EarningOnlineChannelType>(type));
}

void EarningOnlineApplyClientReq::SetAccount(const std::string& channelNum, const std::string& name) {
    _webReq->set_channelnum(channelNum);
    _webReq->set_name(name);
}

// ---- wheel ----

bool EarningOnlineLotteryItemComparer::operator()(const pb::EarningOnlineLotteryConfig* x,
                                                  const pb::EarningOnlineLotteryConfig* y) const {
    // Strictly less, so two rows with the same slot number compare as equal, as the standard sorts
    // require.
    return Compare(x->case_(), y->case_()) < 0;
}

// Keeps the order of the given rows, so the caller must sort them first. Rows without a prize
// still get an item, which keeps the wheel's positions complete.
void EarningOnlineLottery::SetRewardCfg(const std::vector<const pb::EarningOnlineLotteryConfig*>& rewardList) {
    LotteryItems.clear();
    for (const pb::EarningOnlineLotteryConfig* row : rewardList)
        LotteryItems.push_back({row->case_(), MakeSlotReward(row->has_reward() ? &row->reward() : nullptr)});
}

// Null clears both the flag and the reward. PopCacheCheck later lowers only the flag and leaves
// RewardNoUsed in place.
void EarningOnlineLottery::SetCacheReward(const pb::CommonRewardItem* reward) {
    CanWithdrawCache = reward != nullptr;
    RewardNoUsed = reward ? std::make_shared<RewardDetailData>(*reward) : nullptr;
}

// ---- invitations ----

namespace {

// The order matters twice: SetBaseCfgs pairs it by index with its table values, and
// SingleMaximumReward lets the earlier way win a tie.
constexpr ShareWay kWays[] = {ShareWay::Dialogue, ShareWay::ShareAll, ShareWay::ShareLocal};

RewardDetailPtr RedCoins(std::int64_t num) {
    return std::make_shared<RewardDetailData>(EarningRewardType::RedCoin, num, num, 0);
}

// Falls back to an empty configuration, so the callers below can dereference the result without a
// check.
ShareSwitchConfigPtr InviteSwitches() {
    ShareSwitchConfigPtr config = Services::Get<IPlatformSocial>().GetShareSwitchConfig(ShareType::EarningOnlineInvite);
    return config ? config : std::make_shared<EmptyShareSwitchConfig>();
}

}  // namespace

void EarningOnlineInvite::SetBaseCfgs(const pb::EarningOnlineBaseConfig* baseData) {
    if (!baseData) return;
    // Listed in the order of kWays; changing one order alone would give a way another way's limit
    // and coins.
    const std::pair<std::int32_t, std::int64_t> ways[] = {{baseData->fbsendnum(), baseData->fbrewardcoin()},
                                                         {baseData->mssendnum(), baseData->mssendcoin()},
                                                         {baseData->localsendnum(), baseData->localsendcoin()}};
    for (std::size_t i = 0; i < std::size(kWays); ++i)
        _shareRewardConfigDict[kWays[i]] = {ways[i].first, std::make_shared<RewardData>(RedCoins(ways[i].second))};
    InviteSuccLimit = baseData->successrewardnum();
}

bool EarningOnlineInvite::SetStageCfg(const pb::EarningOnlineStageRewardConfigAry& configAry) {
    // A table of the wrong size is refused before anything is cleared, so the earlier ladder stays
    // usable.
    if (configAry.ary_size() != StageCount) return false;
    InviteStageRewards.clear();
    // Rows must come in stage order, because later lookups use position stage - 1 and do not
    // compare StageIndex.
    for (const pb::EarningOnlineStageRewardConfig& row : configAry.ary())
        InviteStageRewards.push_back({row.stage(), RedCoins(row.invitesuccess())});
    return true;
}

// Expects the ladder to be loaded: with no stage rows, InviteUserDict stays empty whatever the
// reply holds. The flag and the friends are rebuilt from scratch, so nothing of an earlier reply
// remains.
void EarningOnlineInvite::SetBaseInfo(const pb::EarningOnlineRewardedInfo& info) {
    _shareTimesDict[ShareWay::Dialogue] = info.fbsendnum();
    _shareTimesDict[ShareWay::ShareAll] = info.mssendnum();
    _shareTimesDict[ShareWay::ShareLocal] = info.localsendnum();
    InviteSuccTimes = info.successrewardnum();
    InviteUserDict.clear();
    HasSuccessReward = false;
    const auto stages = static_cast<std::int32_t>(InviteStageRewards.size());
    for (const pb::EarningOnlineInviteInfo& entry : info.invites()) {
        // Together with the check below this bounds the index: with seven rows, stage 7 reads
        // index 6, and an entry for stage 8 ends the loop.
        if (entry.stage() > stages) break;
        // Stages start at 1: an entry below that names no stage.
        if (entry.stage() < 1) continue;
        auto friendData = entry.has_userinfo() ? std::make_shared<PlayerBaseData>(entry.userinfo()) : nullptr;
        InviteUserDict[entry.stage()] = std::make_shared<EarningInviteCheckItemInfo>(
            entry.stage(), InviteStageRewards[static_cast<std::size_t>(entry.stage() - 1)].InviteRewardData,
            std::move(friendData), entry.isreward());
        // One completed but unclaimed stage is enough to raise the flag.
        if (!entry.isreward()) HasSuccessReward = true;
    }
}

// The result is never null. A completed stage gives its stored item, a stage nobody completed
// gives its reward without a friend, and a number outside the ladder gives an item with neither.
EarningInviteCheckItemInfoPtr EarningOnlineInvite::GetInfoData(std::int32_t stage) const {
    if (stage >= 1 && stage <= static_cast<std::int32_t>(InviteStageRewards.size())) {
        if (auto it = InviteUserDict.find(stage); it != InviteUserDict.end()) return it->second;
        return std::make_shared<EarningInviteCheckItemInfo>(
            stage, InviteStageRewards[static_cast<std::size_t>(stage - 1)].InviteRewardData, nullptr, false);
    }
    return std::make_shared<EarningInviteCheckItemInfo>(stage, nullptr, nullptr, false);
}

// With a limit of 3, the third send is still open at a count of 2 and closed at 3. A way without a
// configuration pays nothing; one without a count yet is treated as open.
bool EarningOnlineInvite::CanGetSendReward(ShareWay way) const {
    auto config = _shareRewardConfigDict.find(way);
    if (config == _shareRewardConfigDict.end()) return false;
    auto times = _shareTimesDict.find(way);
    return times == _shareTimesDict.end() || times->second < config->second.MaxRewardTimes;
}

std::shared_ptr<RewardData> EarningOnlineInvite::GetSendShareReward(ShareWay way) const {
    auto config = _shareRewardConfigDict.find(way);
    return config == _shareRewardConfigDict.end() ? nullptr : config->second.Reward;
}

// Adds the counts as the server sent them, without capping each at its way's limit.
std::int32_t EarningOnlineInvite::TotalHasSendTimes(const IShareSwitchConfig& switches) const {
    std::int32_t total = 0;
    for (const auto& [way, times] : _shareTimesDict)
        if (switches.IsShareEnable(way)) total += times;
    return total;
}

std::int32_t EarningOnlineInvite::TotalMaxSendTimes(const IShareSwitchConfig& switches) const {
    std::int32_t total = 0;
    for (const auto& [way, config] : _shareRewardConfigDict)
        if (switches.IsShareEnable(way)) total += config.MaxRewardTimes;
    return total;
}

// Ways that are switched off or used up drop out: with rewards of 10, 30 and 20 and the second way
// used up, the result is 20. Null means no way can pay any more.
RewardDetailPtr EarningOnlineInvite::SingleMaximumReward(const IShareSwitchConfig& switches) const {
    RewardDetailPtr best;
    for (ShareWay way : kWays) {
        auto config = _shareRewardConfigDict.find(way);
        if (config == _shareRewardConfigDict.end() || !switches.IsShareEnable(way) || !CanGetSendReward(way)) continue;
        RewardDetailPtr reward = config->second.Reward ? config->second.Reward->GetRewardByIndex(0) : nullptr;
        if (reward && (!best || reward->minNum > best->minNum)) best = reward;
    }
    return best;
}

// The temporary configuration pointer lives until the end of the full expression, so the reference
// stays valid throughout the call.
std::int32_t EarningOnlineInvite::TotalHasSendTimes() const { return TotalHasSendTimes(*InviteSwitches()); }
std::int32_t EarningOnlineInvite::TotalMaxSendTimes() const { return TotalMaxSendTimes(*InviteSwitches()); }
RewardDetailPtr EarningOnlineInvite::SingleMaximumReward() const { return SingleMaximumReward(*InviteSwitches()); }

// With stages 1 to 6 claimed, passing 7 gives true even if the record of stage 7 still reads
// unclaimed. A stage nobody completed gives false.
bool EarningOnlineInvite::NeedFreshAllItems(std::int32_t rewardedIndex) const {
    for (std::int32_t stage = 1; stage <= StageCount; ++stage) {
        if (stage == rewardedIndex) continue;
        auto it = InviteUserDict.find(stage);
        if (it == InviteUserDict.end() || !it->second->IsRewarded) return false;
    }
    return true;
}

}  // namespace game::cashout
