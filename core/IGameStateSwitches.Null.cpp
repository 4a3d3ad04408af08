/*
 * Answers both game state switches with true, since false would stop scene taps from counting
 * while no game state is there to turn them on.
 */
#include "core/IGameStateSwitches.h"

#include "core/NullService.h"

namespace game {

namespace {
class NullGameStateSwitches final : public NullService<IGameStateSwitches> {
public:
    bool InputEnabled() override { return Missing("InputEnabled", true); }
    bool ContentEnabled() override { return Missing("ContentEnabled", true); }
};
}  // namespace

IGameStateSwitches& IGameStateSwitches::Null() { return NullInstance<NullGameStateSwitches>(); }
ISLAND_SERVICE(IGameStateSwitches);

}  // namespace game
