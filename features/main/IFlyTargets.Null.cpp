#include "features/main/IFlyTargets.h"

#include "core/Services.h"

namespace game {

namespace {

class NullFlyTargets final : public IFlyTargets {
public:
    void RegisterTarget(const std::string&, engine::Transform*, std::function<void()>) override {
        Services::LogMissing(ServiceName, "RegisterTarget");
    }
};

}  // namespace

IFlyTargets& IFlyTargets::Null() {
    static NullFlyTargets null;
    return null;
}
ISLAND_SERVICE(IFlyTargets);

}  // namespace game
