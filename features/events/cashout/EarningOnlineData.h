#pragma once
// The cash-out event's records: the exchange rate, the withdrawal stages and applications,
// the withdrawal being filled in, the lottery wheel and the invitation ladder. They hold
// values only; the manager (EarningOnlineMgr.h) fills them from tables and replies.
//
// Read first: EarningOnlineQuota, EarningOnlineApplyData, EarningOnlineInvite.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/reward/RewardData.h"
#include "features/reward/RewardDetailData.h"
#include "ui/ShareTypes.h"

namespace pb {
class CommonRewardItem;
class EarningOnlineApplyInfo;
class EarningOnlineApplyPhoneInfo;
class EarningOnlineApplyRpcReq;
class EarningOnlineBaseConfig;
class EarningOnlineLotteryConfig;
class EarningOnlineRewardedInfo;
class EarningOnlineStageRewardConfigAry;
class EarningOnlineWithdrawInfo;
class EarningOnlineWithdrawNewConfig;
}  // namespace pb

namespace game {
class PlayerBaseData;
}

namespace game::cashout {

enum class EarningOnlineAuditStatus : std::int32_t { Init = 0, Success = 1, Failed = 2, Again = 3 };
enum class EarningOnlineChannelType : std::int32_t { Bank = 0, EWallet = 1, Phone = 2 };
enum class EarningOnlineRewardType : std::int32_t {
    InviteSend = 1,
    InviteSuccess = 2,
    VideoAD = 3,
    Withdraw = 4,
    WithdrawSuccess = 5,
    SignReward = 6,
    GuidReward = 7,
};

// Reward types the event tells apart.
namespace EarningRewardType {
inline constexpr const char* RedCoin = "redCoin";
inline constexpr const char* PhoneCard = "phoneCard";
inline constexpr const char* Thb = "thb";
inline constexpr const char* None = "none";
}  // namespace EarningRewardType

// A reward record of a table or reply item; none for a missing item, an empty type or "none".
RewardDetailPtr MakeSlotReward(const pb::CommonRewardItem* item);
// A reward record of an item, or an empty record when there is none.
RewardDetailPtr MakeReward(const pb::CommonRewardItem* item);

// `coinNum` red coins are worth `currencyNum` units of the player's money. Amounts are
// 64-bit throughout: a balance beyond 2^31 red coins converts without wrapping.
struct EarningOnlineRate {
    std::int64_t coinNum = 0;
    std::int64_t currencyNum = 0;

    std::int64_t Coin2Currency(std::int64_t coin) const { return coinNum == 0 ? coin : coin * currencyNum / coinNum; }
    std::int64_t Currency2Coin(std::int64_t currency) const {
        return currencyNum == 0 ? currency : currency * coinNum / currencyNum;
    }
};

// One withdrawal stage of the player's country.
class EarningOnlineQuota {
public:
    EarningOnlineQuota();
    explicit EarningOnlineQuota(const pb::EarningOnlineWithdrawNewConfig& row);

    std::int32_t Stage = 0;
    RewardDetailPtr Reward;
    // Applications of all players per day; 0 or less: no such limit.
    std::int32_t LimitAllPlayers = 0;
    std::int32_t Limit = 0;
    std::int32_t LimitIsland = 0;

    // The price in red coins at this rate.
    std::int64_t THBCoin(const EarningOnlineRate& rate) const;
    std::int32_t ClaimAllPlayers() const;
    std::int32_t Claim() const;
    bool CanExchange(const EarningOnlineRate& rate, std::int64_t balance, std::int32_t islandId) const;
    // The same with the manager's rate, the balance and the player's island.
    std::int64_t THBCoin() const;
    bool CanExchange() const;

    void ParseClaim(const pb::EarningOnlineWithdrawInfo& info);
    void CleanOnNewDay() { _claimAllPlayers = 0; }
    void ResetAllPlayers(std::int32_t num) { _claimAllPlayers = num; }
    void ResetSelf(std::int32_t num) { _claim = num; }
    void AddClaim() {
        ++_claim;
        ++_claimAllPlayers;
    }

private:
    std::int32_t _claimAllPlayers = 0;
    std::int32_t _claim = 0;
};
using EarningOnlineQuotaPtr = std::shared_ptr<EarningOnlineQuota>;

// The top-up card of a phone application.
struct EarningOnlinePhoneInfo {
    EarningOnlinePhoneInfo() = default;
    explicit EarningOnlinePhoneInfo(const pb::EarningOnlineApplyPhoneInfo& info);

    std::string Serial;
    std::string Pin;
    std::string Exp;
    std::string Product;
    std::int32_t Denomination = 0;
};

// One withdrawal application as the server reports it.
class EarningOnlineApplyData {
public:
    EarningOnlineApplyData() = default;
    explicit EarningOnlineApplyData(const pb::EarningOnlineApplyInfo& info);

    std::int32_t applyID = 0;
    std::int64_t ApplyTime = 0;
    EarningOnlineAuditStatus auditStatus = EarningOnlineAuditStatus::Init;
    std::string Channel;
    std::string ChannelNum;
    std::int64_t FinishTime = 0;
    std::int64_t UpdateTime = 0;
    std::string Name;
    std::int32_t Stage = 0;
    std::int64_t withDrawAmount = 0;
    EarningOnlineChannelType ChannelType = EarningOnlineChannelType::Bank;
    EarningOnlinePhoneInfo PhoneInfo;
    std::string Country;

    // Paid and not shared yet.
    bool CanShare() const { return _canShare && auditStatus == EarningOnlineAuditStatus::Success; }
    void SetCanShare(bool value) { _canShare = value; }

private:
    bool _canShare = false;
};
using EarningOnlineApplyPtr = std::shared_ptr<EarningOnlineApplyData>;

// The log's order: refused first, then in audit, then paid and still to share.
int ApplyWeight(const EarningOnlineApplyData& apply);
// Negative when `a` comes first.
int SortApplyList(const EarningOnlineApplyData& a, const EarningOnlineApplyData& b);
void SortApplies(std::vector<EarningOnlineApplyPtr>& list);

// A withdrawal being filled in: the request of command 304008 and the payout amount.
class EarningOnlineApplyClientReq {
public:
    EarningOnlineApplyClientReq(std::int32_t applyType, std::int64_t num, std::int32_t stage, std::int32_t applyID);
    ~EarningOnlineApplyClientReq();
    EarningOnlineApplyClientReq(const EarningOnlineApplyClientReq& other);
    EarningOnlineApplyClientReq& operator=(const EarningOnlineApplyClientReq&) = delete;

    pb::EarningOnlineApplyRpcReq& webReq() { return *_webReq; }
    const pb::EarningOnlineApplyRpcReq& webReq() const { return *_webReq; }
    std::int32_t ApplyType() const;
    std::int32_t Stage() const;
    std::int32_t ApplyID() const;
    EarningOnlineChannelType ChannelType() const;
    void SetChannel(const std::string& channel, EarningOnlineChannelType type);
    void SetAccount(const std::string& channelNum, const std::string& name);

    std::int64_t applyNum = 0;

private:
    std::unique_ptr<pb::EarningOnlineApplyRpcReq> _webReq;
};
using EarningOnlineApplyClientReqPtr = std::shared_ptr<EarningOnlineApplyClientReq>;

// The lottery wheel: its slots in ascending slot order, the spin cost and a money prize
// still to cash out.
class EarningOnlineLottery {
public:
    struct LotteryItem {
        std::int32_t Case = 0;
        RewardDetailPtr Reward;  // none: a slot without prize
    };

    bool CanWithdrawCache = false;
    std::int32_t LotteryCost = 0;
    RewardDetailPtr RewardNoUsed;
    std::vector<LotteryItem> LotteryItems;

    void SetRewardCfg(const std::vector<const pb::EarningOnlineLotteryConfig*>& rewardList);
    void SetCostCfg(std::int32_t num) { LotteryCost = num; }
    void SetCacheReward(const pb::CommonRewardItem* reward);
    void PopCacheCheck() { CanWithdrawCache = false; }
};

struct EarningOnlineLotteryItemComparer {
    int Compare(std::int32_t xCase, std::int32_t yCase) const { return xCase - yCase; }
    bool operator()(const pb::EarningOnlineLotteryConfig* x, const pb::EarningOnlineLotteryConfig* y) const;
};

// One invitation stage as a check item shows it.
struct EarningInviteCheckItemInfo {
    EarningInviteCheckItemInfo(std::int32_t stage, RewardDetailPtr reward, std::shared_ptr<PlayerBaseData> player,
                               bool isRewarded)
        : Stage(stage), PlayerData(std::move(player)), IsRewarded(isRewarded), InviteRewardData(std::move(reward)) {}

    std::int32_t Stage = 0;
    std::shared_ptr<PlayerBaseData> PlayerData;
    bool IsRewarded = false;
    RewardDetailPtr InviteRewardData;
};
using EarningInviteCheckItemInfoPtr = std::shared_ptr<EarningInviteCheckItemInfo>;

// What sending through one share way pays, and how many sends pay.
struct ShareSendRewardConfig {
    std::int32_t MaxRewardTimes = 0;
    std::shared_ptr<RewardData> Reward;
};

// The invitation ladder: per share way the send rewards and counts, the seven stage
// rewards and the friends who completed stages.
class EarningOnlineInvite {
public:
    static constexpr std::int32_t StageCount = 7;

    struct StageReward {
        std::int32_t StageIndex = 0;
        RewardDetailPtr InviteRewardData;
    };

    std::map<ShareWay, ShareSendRewardConfig> _shareRewardConfigDict;
    std::map<ShareWay, std::int32_t> _shareTimesDict;
    std::vector<StageReward> InviteStageRewards;
    std::map<std::int32_t, EarningInviteCheckItemInfoPtr> InviteUserDict;
    std::int32_t InviteSuccLimit = 0;
    std::int32_t InviteSuccTimes = 0;
    bool HasSuccessReward = false;

    void SetBaseCfgs(const pb::EarningOnlineBaseConfig* baseData);
    // Taken only with exactly StageCount rows.
    bool SetStageCfg(const pb::EarningOnlineStageRewardConfigAry& configAry);
    void SetBaseInfo(const pb::EarningOnlineRewardedInfo& info);
    EarningInviteCheckItemInfoPtr GetInfoData(std::int32_t stage) const;

    bool CanGetSendReward(ShareWay way) const;
    std::shared_ptr<RewardData> GetSendShareReward(ShareWay way) const;
    // Over the ways the switch configuration opens.
    std::int32_t TotalHasSendTimes(const IShareSwitchConfig& switches) const;
    std::int32_t TotalMaxSendTimes(const IShareSwitchConfig& switches) const;
    RewardDetailPtr SingleMaximumReward(const IShareSwitchConfig& switches) const;
    // With the switch configuration of the event's invite share type.
    std::int32_t TotalHasSendTimes() const;
    std::int32_t TotalMaxSendTimes() const;
    RewardDetailPtr SingleMaximumReward() const;

    bool CanGetInvitSuccReward() const { return InviteSuccTimes < InviteSuccLimit; }
    // Every stage is claimed, or is the one just claimed.
    bool NeedFreshAllItems(std::int32_t rewardedIndex) const;
};

}  // namespace game::cashout
