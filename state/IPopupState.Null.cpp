/*
 * Supplies the stand-by popup state, which answers through Missing that no popup is active, so
 * callers always get a usable reference.
 */
#include "state/IPopupState.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullPopupState final : public NullService<IPopupState> {
public:
    bool IsPopupActive() override { return Missing("IsPopupActive", false); }
};

}  // namespace

IPopupState& IPopupState::Null() { return NullInstance<NullPopupState>(); }
ISLAND_SERVICE(IPopupState);

}  // namespace game
