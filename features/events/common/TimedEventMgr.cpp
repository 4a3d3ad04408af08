/*
 * Holds the parts of the timed events' managers that need no template, so each takes the activity
 * id or text key as an argument. The activity helpers fetch the centre afresh on each call and
 * answer null, false or nothing while there is none. AwaitReply is the one coroutine others wait
 * on for a request.
 */
#include "features/events/common/TimedEventMgr.h"

#include "assets/TopTip.h"
#include "core/Language.h"
#include "features/activity/ActivityCenterMgr.h"
#include "net/HTTPOperation.h"
#include "state/GameStateUtils.h"
#include "features/main/entrance/IActivityRegistry.h"

namespace game::events {

namespace {

constexpr ActivityPosition kMainEntrancePositions[] = {ActivityPosition::ActivityPositionMainTopLeft,
                                                       ActivityPosition::ActivityPositionMainTopRight};

// Turns the operation into a Routine, the form the loading cover takes. The by-value pointer keeps
// the operation alive in the coroutine frame until it finishes.
engine::Routine Await(std::shared_ptr<HTTPOperation> operation) { co_await operation; }

}  // namespace

void ShowTip(const char* key, float seconds) { TopTip::ShowTopTip(Language::GetText(key), seconds); }

engine::Routine AwaitReply(std::shared_ptr<HTTPOperation> operation, bool showLoading) {
    if (showLoading) {
        // The cover runs the request itself, so awaiting its handle waits for both; the operation
        // is not awaited a second time here.
        engine::RoutineHandle cover = GameStateUtils::ActiveLoadingUntil(Await(operation));
        co_await cover;
    } else {
        co_await operation;
    }
}

activity::ActivityDataPtr ActivityRecord(const std::string& activityId) {
    activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
    return centre ? centre->GetActDataByID(activityId) : nullptr;
}

activity::ActivityDataPtr ListedRecord(const std::string& activityId) {
    activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
    return HasActivity(activityId) ? centre->GetActDataByID(activityId) : nullptr;
}

bool HasActivity(const std::string& activityId) {
    activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
    return centre && centre->HasActivity(activityId);
}

bool IsActivityShow(const std::string& activityId) {
    activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
    return centre && centre->IsActivityShow(activityId);
}

void RefreshActivityNotice(const std::string& activityId) {
    if (activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance())
        centre->RefreshActivityNotice(activityId);
}

engine::ui::RectTransform* FindMainEntrance(const std::string& activityId) {
    activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
    return centre ? centre->FindEntrance(activityId, kMainEntrancePositions) : nullptr;
}

}  // namespace game::events
