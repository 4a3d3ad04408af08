#pragma once
// What the main-screen entrances ask of the activity centre: the active records of a
// position, the entrance asset of an activity id, the entrance lookup other features fly
// to, and the guide targets. The activity centre provides it when it lands; until then
// there is no record and the columns stay empty.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Routine.h"

namespace game {

// The schema's activity positions, by the same numbers.
enum class ActivityPosition : std::int32_t {
    ActivityPositionCustom = 0,
    ActivityPositionMainTopLeft = 1,
    ActivityPositionMainTopRight = 2,
    ActivityPositionMainBottomRight = 3,
    ActivityPositionMainBottomLeft = 4,
    ActivityPositionActivityPanel = 5,
    ActivityPositionMissionPanel = 6,
    ActivityPositionBulletin = 7,
    ActivityPositionIslandTopLeft = 8,
    ActivityPositionMenu = 100,
};

// The schema's activity states, by the same numbers.
enum class ActivityStatus : std::int32_t {
    ActivityStatusInit = 0,
    ActivityStatusLock = 1,
    ActivityStatusNew = 2,
    ActivityStatusActive = 3,
    ActivityStatusOverButReward = 4,
    ActivityStatusWaitingOnline = 5,
};

// One activity record as an entrance reads it (the activity centre's ActivityData).
class ActivityData {
public:
    virtual ~ActivityData() = default;
    virtual const std::string& Id() const = 0;
    // Smaller sorts first.
    virtual std::int32_t Priority() const = 0;
    virtual bool IsActive() const = 0;
    virtual ActivityStatus Status() const = 0;
    // End time minus the local time, in seconds.
    virtual std::int64_t LeftSecond() const = 0;
    virtual bool IsShowLeftSecond() const = 0;
    virtual bool IsNotice() const = 0;
    virtual bool IsShowNewFlagOnMainEntrance() const { return false; }
    // Raises "RefreshActivityStatus" (when the active state changed) and
    // "RefreshActivityNotice" with the id.
    virtual void RefreshStatus(bool isActiveStatusChange) = 0;
    // The record's own click handling for an entrance at that position.
    virtual engine::Routine OnEntranceClick(ActivityPosition position) = 0;
    // A record that makes its entrance itself (the pet's) drops that entrance's asset
    // load when the entrance is destroyed.
    virtual void Unload() {}
};

class IActivityRegistry {
public:
    static constexpr std::string_view ServiceName = "IActivityRegistry";
    static IActivityRegistry& Null();
    virtual ~IActivityRegistry() = default;

    // The active records registered at the position, in the registry's order.
    virtual std::vector<std::shared_ptr<ActivityData>> GetActivityDataForPosition(ActivityPosition position) = 0;
    // The factory's entrance asset path of the id; empty when it has none.
    virtual std::string GetEntrancePath(const std::string& activityId) = 0;
    // Records an entrance under its id and position (replacing an earlier one); null
    // when the entrance is not a rectangle.
    virtual void RegisterEntrance(const std::string& activityId, ActivityPosition position,
                                  engine::ui::RectTransform* trans) = 0;
    // The recorded entrance of the id at the first of the positions that has one.
    virtual engine::ui::RectTransform* FindEntrance(const std::string& activityId,
                                                    std::span<const ActivityPosition> positions) = 0;
    // Registers the entrance as its activity's guide target, where the activity has one.
    virtual void SetupGuideTarget(const ActivityData& data, engine::Transform* trans) = 0;
    virtual bool IsActivityOnPosition(const std::string& activityId, std::span<const ActivityPosition> positions) = 0;
    // ActivityCenterMgr.SetActivityDoneStatus: a done activity leaves the columns at the
    // next pass. Without an override it only logs.
    virtual void SetActivityDoneStatus(const std::string& activityId, bool isDone);
};

}  // namespace game
