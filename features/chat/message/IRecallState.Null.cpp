/*
 * Gives IRecallState a null implementation whose ResetData resets nothing and only passes its own
 * name to Missing.
 */
#include "core/NullService.h"
#include "features/chat/message/IRecallState.h"

namespace game {

namespace {

class NullRecallState final : public NullService<IRecallState> {
public:
    void ResetData() override { Missing("ResetData"); }
};

}  // namespace

IRecallState& IRecallState::Null() { return NullInstance<NullRecallState>(); }
ISLAND_SERVICE(IRecallState);

}  // namespace game
