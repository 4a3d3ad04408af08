#pragma once
// The wish tree ("wishTree"): its configuration ("action/detail/"), details
// ("wishTree/check"), the server-wide progress ("wishTree/progress"), wishes
// ("wishTree/wish") and box claims ("wishTree/reward"); the wish-ball count (the player
// property "wishBall"), the entrance's red point, the click report, and the broadcast
// 2001 of a taken server-wide box, which repeats as a line of the main screen's banner.
// Events: "WishTreeWishResult" (a std::shared_ptr<RewardDisplayInfo>),
// "WishTreeGetTargetRewardResult" (the WishTreeTargetType), "WishTreeEnireBroadcast" (a
// std::shared_ptr<const WishTreeData::EntireBoxPlayerInfo>), and the record's
// "WishTreeRefreshData". Registers its record class, jump type 76 and broadcast 2001 while it lives; the
// windows (130, 131, 132) read the record through `Data` and ask the manager for every
// request.
//
// Read first: OpenWin, RequestWish, GetTargetReward, HandleBroadcastMsg.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/JsonUtils.h"
#include "engine/Routine.h"
#include "features/activity/ActivityName.h"
#include "features/events/common/TimedEventMgr.h"
#include "features/events/wishtree/WishTreeData.h"

namespace game {
class RewardData;
class RewardDisplayInfo;
}  // namespace game

namespace game::wishtree {

enum class WishTreeReportAction : std::int32_t { ClickEntrance = 1, ClickWishBase = 2, ClickWish2 = 3 };

// One line of the banner queue: it leaves the queue at `ExpireTimestamp` and may show
// again from `NextShowTimestamp` (Unix seconds of the device clock).
struct WishTreeBroadcastMsg {
    WishTreeBroadcastMsg(const WishTreeData::EntireBoxPlayerInfo& info, std::int32_t durationMinute);
    void RefreshNextShowTimestamp(std::int32_t intervalMinute) { NextShowTimestamp += std::int64_t(intervalMinute) * 60; }

    std::string Content;
    std::int64_t ExpireTimestamp = 0;
    std::int64_t NextShowTimestamp = 0;
};

class WishTreeMgr : public TimedEventMgr<WishTreeMgr, WishTreeData, activity::ActivityName::WishTree> {
public:
    static constexpr const char* LogTag = "WishTreeMgr";
    static constexpr std::int32_t BroadcastId = 2001;
    static constexpr const char* WishBallKey = "wishBall";

    void OnAwake() override;
    void ClearDataAndStatus() override;

    // ---- model ----
    // The activity centre's record of "wishTree"; null when it holds none of this kind.
    std::shared_ptr<WishTreeData> Data() const;
    std::int32_t WishPropNum() const;
    // Sets "wishBall"; a count that pays for a button brings the red point back.
    void SetWishPropNum(std::int32_t num);
    bool HasCheckRedPoint() const { return _hasCheckRedPoint; }
    void SetHasCheckRedPoint(bool value);
    bool IsRedPoint() const;
    bool IsBaseInfoBack() const { return _isBaseInfoBack; }
    bool IsDetailInfoBack() const { return _isDetailInfoBack; }

    std::int32_t RequestEntireDataTimeGap = 5;  // seconds
    // Wish balls the detail check handed out, kept until the window shows them.
    std::shared_ptr<RewardDisplayInfo> enterReward;
    // Every wish's rewards since login, oldest first.
    std::vector<std::shared_ptr<RewardData>> wishRewardList;

    std::int32_t BroadcastDurationMinute() const { return _broadcastDurationMinute; }
    std::int32_t BroadcastIntervalMinute() const { return _broadcastIntervalMinute; }
    const std::vector<WishTreeBroadcastMsg>& BroadcastMsgList() const { return _broadcastMsgList; }

    // ---- requests ----
    engine::Routine RequestBaseInfo(bool showTipsOnFail);
    engine::Routine RequestDetailInfo(bool showTipsOnFail);
    engine::Routine RefreshEntireProgress();
    // `costNum` is not sent: the reply carries the new count.
    engine::Routine RequestWish(std::int32_t id, std::int32_t costNum);
    engine::Routine GetTargetReward(WishTreeTargetType type, std::int32_t id);
    // Fetches what is missing, then opens window 130.
    engine::Routine OpenWin();
    void Report(std::int32_t action);

    // ---- broadcast ----
    void HandleBroadcastMsg(const Json& json);
    // "WishTree.EntireWish.TopTips" of a taker: the shown name, box's first reward and amount.
    static std::string EntireLineOf(const WishTreeData::EntireBoxPlayerInfo& info);
    // A taker's name shortened to the line's budget and kept from reading as mark-up.
    static std::string ShownName(const std::string& name);

private:
    // After a wish or a box claim whose reply was lost: the wish balls, the targets and
    // the coins and energy a reward may give, as the server holds them, and the boxes
    // redrawn from them.
    engine::Routine ReadBack();
    engine::Routine ShowBroadcastMsg();

    bool _hasCheckRedPoint = false;
    bool _isBaseInfoBack = false;
    bool _isRequestingBaseInfo = false;
    bool _isDetailInfoBack = false;
    bool _isRefreshingEntireProgress = false;
    std::int32_t _broadcastDurationMinute = 1;
    std::int32_t _broadcastIntervalMinute = 30;
    std::vector<WishTreeBroadcastMsg> _broadcastMsgList;
    engine::RoutineHandle _broadcastCoroutine;
};

}  // namespace game::wishtree
