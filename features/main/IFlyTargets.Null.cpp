/*
 * Stands in for the flying-reward targets while no feature provides them; the arrive action is
 * dropped and never runs.
 */
#include "features/main/IFlyTargets.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullFlyTargets final : public NullService<IFlyTargets> {
public:
    void RegisterTarget(const std::string&, engine::Transform*, std::function<void()>) override {
        Missing("RegisterTarget");
    }
};

}  // namespace

IFlyTargets& IFlyTargets::Null() { return NullInstance<NullFlyTargets>(); }
ISLAND_SERVICE(IFlyTargets);

}  // namespace game
