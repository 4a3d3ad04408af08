/*
 * Stands in for the scene-subsidy manager while none is provided, answering false so that the
 * no-energy offer does not count as confirmed.
 */
#include "features/adverts/ISceneSubsidyState.h"

#include "core/NullService.h"

namespace game {

namespace {
class NullSceneSubsidyState final : public NullService<ISceneSubsidyState> {
public:
    bool HasTriggerNoEnergyScene() override { return Missing("HasTriggerNoEnergyScene", false); }
};
}  // namespace

ISceneSubsidyState& ISceneSubsidyState::Null() { return NullInstance<NullSceneSubsidyState>(); }

ISLAND_SERVICE(ISceneSubsidyState);

}  // namespace game
