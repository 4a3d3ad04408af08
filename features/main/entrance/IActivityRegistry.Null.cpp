/*
 * Stands in for the activity centre while no provider is registered: lookups answer with empty or
 * null values and registrations are dropped. With no records, an entrance column has nothing to
 * load.
 */
#include "features/main/entrance/IActivityRegistry.h"

#include "core/NullService.h"
#include "core/Services.h"

namespace game {

namespace {

class NullActivityRegistry final : public NullService<IActivityRegistry> {
public:
    std::vector<std::shared_ptr<ActivityData>> GetActivityDataForPosition(ActivityPosition) override {
        return Missing<std::vector<std::shared_ptr<ActivityData>>>("GetActivityDataForPosition");
    }
    // An empty path is a valid answer: MainEntranceAnchor then copies its default template instead
    // of loading a prefab.
    std::string GetEntrancePath(const std::string&) override { return Missing<std::string>("GetEntrancePath"); }
    void RegisterEntrance(const std::string&, ActivityPosition, engine::ui::RectTransform*) override {
        Missing("RegisterEntrance");
    }
    engine::ui::RectTransform* FindEntrance(const std::string&, std::span<const ActivityPosition>) override {
        return Missing("FindEntrance", nullptr);
    }
    void SetupGuideTarget(const ActivityData&, engine::Transform*) override { Missing("SetupGuideTarget"); }
    bool IsActivityOnPosition(const std::string&, std::span<const ActivityPosition>) override {
        return Missing("IsActivityOnPosition", false);
    }
};

}  // namespace

// The one method with a body in the interface itself, so a provider that does not override it
// still links and logs the call; the null registry relies on it too.
void IActivityRegistry::SetActivityDoneStatus(const std::string&, bool) {
    Services::LogMissing(ServiceName, "SetActivityDoneStatus");
}

IActivityRegistry& IActivityRegistry::Null() { return NullInstance<NullActivityRegistry>(); }

ISLAND_SERVICE(IActivityRegistry);

}  // namespace game
