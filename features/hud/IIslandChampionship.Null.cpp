/*
 * Fills in for the championship when nothing provides it, so awaiting Enter gets the missing-call
 * routine and no window.
 */
#include "features/hud/IIslandChampionship.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullIslandChampionship final : public NullService<IIslandChampionship> {
public:
    engine::Routine Enter() override { return MissingRoutine("Enter"); }
};

}  // namespace

IIslandChampionship& IIslandChampionship::Null() { return NullInstance<NullIslandChampionship>(); }
ISLAND_SERVICE(IIslandChampionship);

}  // namespace game
