#pragma once
// The records of a friend help: the offer the server handed out (FriendHelpInfoData:
// the card's type, whether it is limited and its compensation, the targets), one help
// another player gave this player (FriendHelpGiftData) and the outcome of using the
// card (FriendHelpResultData).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/JsonUtils.h"
#include "core/UserId.h"
#include "features/attack/AttackRecords.h"

namespace pb {
class FriendHelpRsp;
}

namespace game {

class ConfirmParms;
class PlayerBaseData;

enum class FriendHelpType : std::int32_t { None = 0, Spin = 1, Money = 2, Minishield = 3, Repair = 4 };
enum class FriendHelpFailType : std::int32_t { None = 0, Nofriend = 1, NobuildingFix = 2, HelpLimit = 3 };

// "limitType" 2 and 4: nothing to repair; 3 and 5: helped too often; any other: no friend.
FriendHelpFailType FailTypeOf(std::int32_t limitType);
// "WheelHelp.limitType." and the fail type's number, localised.
std::string FailMsgOf(std::int32_t limitType);

class FriendHelpInfoData : public InteractInfoDataBase {
public:
    explicit FriendHelpInfoData(const Json& json);

    bool IsLimit() const { return _limitType > 0; }
    std::int32_t LimitType() const { return _limitType; }
    FriendHelpFailType GetLimitType() const { return FailTypeOf(_limitType); }
    std::string GetFailMsg() const { return FailMsgOf(_limitType); }
    // The strict order of the help's targets (see FriendHelpOrder).
    void SortFriendList();
    void StoreRewardInfo(const Json& json);

    FriendHelpType Type = FriendHelpType::None;
    std::shared_ptr<const Json> rewardJson;
    bool IsRandomStranger = true;
    bool IsFakeHelp = false;

private:
    std::int32_t _limitType = 0;
};

// Whether `a` goes before `b` among the help's targets: a week or more away goes last,
// by time away; then the helpable one, the higher help score, the higher help type, the
// platform friend. Equal targets keep their order (the sort is stable).
bool FriendHelpOrder(const InteractTargetDataBase& a, const InteractTargetDataBase& b, FriendHelpType offer);
// Whether the offer may help the target: a repair needs something to repair; a limited
// target never.
bool CanHelpTarget(const InteractTargetDataBase& target, FriendHelpType offer);

class FriendHelpGiftData {
public:
    static constexpr std::int64_t WeekSeconds = 604799;

    FriendHelpGiftData() = default;
    FriendHelpGiftData(const Json& json, bool canClaim);

    UserId Uid() const { return _uid; }
    std::int32_t Type() const { return _type; }
    bool CanClaim() const { return _canClaim; }
    void SetClaimed() { _canClaim = false; }
    std::int64_t HelpTime() const { return _helpTime; }
    std::string HelpTimeText() const;
    // The helper's record; a friend's comes from the friend list when first asked for.
    std::shared_ptr<PlayerBaseData> BaseData();

private:
    UserId _uid = 0;
    std::int32_t _type = 0;
    bool _canClaim = false;
    std::int64_t _helpTime = 0;
    std::shared_ptr<PlayerBaseData> _baseData;
};

class FriendHelpResultData : public InteractResultDataBase {
public:
    FriendHelpResultData(const pb::FriendHelpRsp& rsp, std::shared_ptr<IslandData> island, std::int32_t buildingIndex = -1);

    std::string GetFailMsg() const { return FailMsgOf(_limitType); }
    EmojiStatus GetEmojiStatus() const { return EmojiStatus::Help; }
    std::shared_ptr<ConfirmParms> GetConfirmParms(FriendHelpType type);

    bool isFriend = false;

private:
    std::shared_ptr<ConfirmParms> _confirmParms;
    std::int32_t _limitType = 0;
};

}  // namespace game
