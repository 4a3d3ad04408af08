/*
 * Supplies the stand-by slot machine, which reports idle reels through Missing so callers need no
 * null check.
 */
#include "state/ISlot.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullSlot final : public NullService<ISlot> {
public:
    bool IsPlaying() override { return Missing("IsPlaying", false); }
};

}  // namespace

ISlot& ISlot::Null() { return NullInstance<NullSlot>(); }
ISLAND_SERVICE(ISlot);

}  // namespace game
