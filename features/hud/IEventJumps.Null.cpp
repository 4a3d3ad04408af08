/*
 * Answers for the timed events when no feature provides them, so a jump is logged and its routine
 * ends.
 */
#include "features/hud/IEventJumps.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullEventJumps final : public NullService<IEventJumps> {
public:
    engine::Routine DoJump(JumpType, std::any) override { return MissingRoutine("DoJump"); }
};

}  // namespace

IEventJumps& IEventJumps::Null() { return NullInstance<NullEventJumps>(); }
ISLAND_SERVICE(IEventJumps);

}  // namespace game
