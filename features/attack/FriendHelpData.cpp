/*
 * Parses friend help JSON and protobuf replies into records and decides the order in which targets
 * are offered. An offer is built from the wheel's reply, its targets are then sorted by
 * FriendHelpOrder, and its limit type picks the failure text. A gift looks up its helper's record
 * late, through the friend list. An outcome is built from the server's answer once the card is
 * used and hands out one shared set of panel parameters. The friend tests go through FriendMgr and
 * answer no while it has no instance.
 */
#include "features/attack/FriendHelpData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/FormatArg.h"
#include "core/FormatOrText.h"
#include "core/IFeatureQueries.h"
#include "core/InteractTargetDataBase.h"
#include "core/IslandData.h"
#include "core/Language.h"
#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/UserId.h"
#include "core/Utils.Time.h"
#include "features/attack/ConfirmParms.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/social/FriendMgr.h"
#include "interface.pb.h"
#include "state/NewDays.h"
#include "struct.pb.h"

namespace game {

namespace {

bool IsFriendIncludingUnion(UserId uid) {
    FriendMgr* friends = FriendMgr::Instance();
    return friends && friends->HasFriendIncludingUnion(uid);
}

bool IsSocialFriend(UserId uid) {
    FriendMgr* friends = FriendMgr::Instance();
    return friends && friends->IsSocialFriend(uid);
}

}  // namespace

FriendHelpFailType FailTypeOf(std::int32_t limitType) {
    switch (limitType) {
        case 2:
        case 4: return FriendHelpFailType::NobuildingFix;
        case 3:
        case 5: return FriendHelpFailType::HelpLimit;
        default: return FriendHelpFailType::Nofriend;
    }
}

std::string FailMsgOf(std::int32_t limitType) {
    return Language::GetText("WheelHelp.limitType." + std::to_string(static_cast<int>(FailTypeOf(limitType))));
}

bool CanHelpTarget(const InteractTargetDataBase& target, FriendHelpType offer) {
    if (offer == FriendHelpType::Repair && !target.canRepair) return false;
    return !target.limit;
}

// Used as the comparator of a sort, so it must stay a strict weak ordering: for any pair at most
// one direction may return true. Each criterion therefore returns only when the two sides differ
// and otherwise falls through to the next.
bool FriendHelpOrder(const InteractTargetDataBase& a, const InteractTargetDataBase& b, FriendHelpType offer) {
    // WeekSeconds is 604799, one less than seven full days, so with the strict comparison 604800
    // seconds counts as away and 604799 does not.
    const bool aAway = a.LeaveSecond() > FriendHelpGiftData::WeekSeconds;
    const bool bAway = b.LeaveSecond() > FriendHelpGiftData::WeekSeconds;
    if (aAway || bAway) {
        // A week or more away goes last; among those, the longer away goes later.
        if (aAway != bAway) return bAway;
        return a.LeaveSecond() < b.LeaveSecond();
    }
    const bool aHelp = CanHelpTarget(a, offer), bHelp = CanHelpTarget(b, offer);
    if (aHelp != bHelp) return aHelp;
    if (a.helpScore != b.helpScore) return a.helpScore > b.helpScore;
    if (a.helpMeType != b.helpMeType) return a.helpMeType > b.helpMeType;
    const bool aSocial = IsSocialFriend(a.Uid()), bSocial = IsSocialFriend(b.Uid());
    if (aSocial != bSocial) return aSocial;
    // Full ties must give false in both directions; returning true here would break the ordering
    // that std::stable_sort requires.
    return false;
}

// ---- the offer ----

FriendHelpInfoData::FriendHelpInfoData(const Json& json) : InteractInfoDataBase(json) {
    Type = static_cast<FriendHelpType>(JsonUtils::GetInt(json, "type", 0));
    _limitType = JsonUtils::GetInt(json, "limitType", 0);
    StoreRewardInfo(json);
    // The random target counts as a stranger until its uid turns up in the offer's own friend
    // list.
    IsRandomStranger = true;
    for (const auto& target : friendList)
        if (target && randomTargetData && target->Uid() == randomTargetData->Uid()) IsRandomStranger = false;
    // Without a limit, a random target who is a friend or union member is switched to the friend
    // data, and the island's player record is pointed at the same object so that both show the
    // same person.
    if (_limitType <= 0 && randomTargetData && IsFriendIncludingUnion(randomTargetData->Uid())) {
        randomTargetData->SetupFriendData();
        if (randomIslandData) randomIslandData->PlayerData = randomTargetData->BaseData();
    }
}

void FriendHelpInfoData::StoreRewardInfo(const Json& json) {
    // Without a "data" object rewardJson stays null, and FriendHelpMgr::ToSpin then falls back to
    // a display made without reward data.
    if (json.is_object() && json.contains("data") && json["data"].is_object())
        rewardJson = std::make_shared<const Json>(json["data"]);
}

void FriendHelpInfoData::SortFriendList() {
    const FriendHelpType offer = Type;
    std::stable_sort(friendList.begin(), friendList.end(), [offer](const Target& a, const Target& b) {
        // Empty pointers sort behind real targets, and two empty ones compare equal, so
        // FriendHelpOrder is only called with two valid references.
        if (!a || !b) return static_cast<bool>(a) && !b;
        return FriendHelpOrder(*a, *b, offer);
    });
}

// ---- a gift ----

FriendHelpGiftData::FriendHelpGiftData(const Json& json, bool canClaim) : _canClaim(canClaim) {
    _uid = JsonUtils::GetLong(json, "uid", 0);
    _type = JsonUtils::GetInt(json, "type", 0);
    _helpTime = JsonUtils::GetLong(json, "time", 0);
    // Only a stranger's record is read from the gift's JSON; for a friend _baseData stays empty
    // and BaseData() fetches it on demand.
    if (!IsFriendIncludingUnion(_uid)) _baseData = std::make_shared<PlayerBaseData>(json);
}

std::shared_ptr<PlayerBaseData> FriendHelpGiftData::BaseData() {
    if (_baseData) return _baseData;
    // A found record is kept for later calls. If the friend list has no entry, null is returned
    // and the next call looks again.
    if (auto entry = Services::Get<IFriends>().GetFriendByUid(_uid)) _baseData = entry->BaseData();
    return _baseData;
}

std::string FriendHelpGiftData::HelpTimeText() const {
    return Utils::GetTimeStringBeforeNow(NewDays::LocalTimeStamp() - _helpTime);
}

// ---- the outcome ----

FriendHelpResultData::FriendHelpResultData(const pb::FriendHelpRsp& rsp, std::shared_ptr<IslandData> island,
                                           std::int32_t buildingIndex)
    : InteractResultDataBase(std::move(island), buildingIndex) {
    multiple = rsp.multiple();
    platformUid = rsp.siteuid();
    FriendMgr* friends = FriendMgr::Instance();
    static constexpr FriendType anyKind[] = {FriendType::FBandTencent, FriendType::SocialInvite, FriendType::Union};
    isFriend = friends && !platformUid.empty() && friends->HasFriendByPlatformId(platformUid, anyKind);
    // Building this record has an effect beyond its fields, since it runs the reward in the reply
    // through RewardDisplayInfo. Build it once per reply.
    if (rsp.has_data()) RewardDisplayInfo::Make(&rsp.data())->ModifyPropertyWithoutShow();
    rewardMoney = rsp.has_data() && rsp.data().reward_size() > 0 ? rsp.data().reward(0).num() : 0;
    _limitType = rsp.limittype();
}

// The parameters are made on the first call and shared afterwards, so the type passed then fixes
// the text and a different type later changes nothing. Callers may set callbacks on the returned
// object, and they stay on it.
std::shared_ptr<ConfirmParms> FriendHelpResultData::GetConfirmParms(FriendHelpType type) {
    if (_confirmParms) return _confirmParms;
    _confirmParms = std::make_shared<ConfirmParms>();
    _confirmParms->content =
        FormatOrText(Language::GetText("UI.Confirm.Help." + std::to_string(static_cast<int>(type))),
                     ConfirmParms::MoneyText(TotalRewardMoney()));
    _confirmParms->showShare = false;
    if (!isFriend) {
        _confirmParms->ConfirmButtonText = Language::GetText("UI.Confirm.Help.AddFriendButton");
        _confirmParms->ShowCountDown = true;
    }
    return _confirmParms;
}

}  // namespace game
