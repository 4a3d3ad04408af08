#include "features/main/entrance/IActivityRegistry.h"

#include "core/Services.h"

namespace game {

namespace {

class NullActivityRegistry final : public IActivityRegistry {
public:
    std::vector<std::shared_ptr<ActivityData>> GetActivityDataForPosition(ActivityPosition) override {
        Warn("GetActivityDataForPosition");
        return {};
    }
    std::string GetEntrancePath(const std::string&) override {
        Warn("GetEntrancePath");
        return {};
    }
    void RegisterEntrance(const std::string&, ActivityPosition, engine::ui::RectTransform*) override {
        Warn("RegisterEntrance");
    }
    engine::ui::RectTransform* FindEntrance(const std::string&, std::span<const ActivityPosition>) override {
        Warn("FindEntrance");
        return nullptr;
    }
    void SetupGuideTarget(const ActivityData&, engine::Transform*) override { Warn("SetupGuideTarget"); }
    bool IsActivityOnPosition(const std::string&, std::span<const ActivityPosition>) override {
        Warn("IsActivityOnPosition");
        return false;
    }

private:
    static void Warn(const char* method) { Services::LogMissing(ServiceName, method); }
};

}  // namespace

void IActivityRegistry::SetActivityDoneStatus(const std::string&, bool) {
    Services::LogMissing(ServiceName, "SetActivityDoneStatus");
}

IActivityRegistry& IActivityRegistry::Null() {
    static NullActivityRegistry instance;
    return instance;
}

ISLAND_SERVICE(IActivityRegistry);

}  // namespace game
