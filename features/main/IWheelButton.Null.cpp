/*
 * Stands in for the spin button until one is provided. A press is allowed, since refusing it would
 * block the other controls, and PawIconTrans keeps the interface's null answer.
 */
#include "features/main/IWheelButton.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullWheelButton final : public NullService<IWheelButton> {
public:
    bool IsCanResponseClickSignal(bool) override { return Missing("IsCanResponseClickSignal", true); }
    bool IsAutoPlay() override { return Missing("IsAutoPlay", false); }
    void ShowIcon(bool) override { Missing("ShowIcon"); }
    void AttachButton(engine::GameObject&) override { Missing("AttachButton"); }
};

}  // namespace

IWheelButton& IWheelButton::Null() { return NullInstance<NullWheelButton>(); }
ISLAND_SERVICE(IWheelButton);

}  // namespace game
