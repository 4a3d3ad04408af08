#include "features/adverts/ISceneSubsidyState.h"

#include "core/Services.h"

namespace game {

namespace {
class NullSceneSubsidyState final : public ISceneSubsidyState {
public:
    bool HasTriggerNoEnergyScene() override {
        Services::LogMissing(ServiceName, "HasTriggerNoEnergyScene");
        return false;
    }
};
}  // namespace

ISceneSubsidyState& ISceneSubsidyState::Null() {
    static NullSceneSubsidyState instance;
    return instance;
}

ISLAND_SERVICE(ISceneSubsidyState);

}  // namespace game
