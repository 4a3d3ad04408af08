/*
 * Keeps the card box callable when nothing provides it; OpenWin only reports itself as missing.
 */
#include "features/hud/ILimitCardBox.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullLimitCardBox final : public NullService<ILimitCardBox> {
public:
    void OpenWin() override { Missing("OpenWin"); }
};

}  // namespace

ILimitCardBox& ILimitCardBox::Null() { return NullInstance<NullLimitCardBox>(); }
ISLAND_SERVICE(ILimitCardBox);

}  // namespace game
