#pragma once
// What the main screen's bar and pager ask of the spin button and its auto-play. The
// slot feature provides it; until then nothing spins, so every control may act.

#include <string_view>

#include "engine/EngineFwd.h"

namespace game {

class IWheelButton {
public:
    static constexpr std::string_view ServiceName = "IWheelButton";
    static IWheelButton& Null();
    virtual ~IWheelButton() = default;

    // Whether another control may act on a press now (no spin, no auto-play); during
    // auto-play with `forceStopAutoPlay` the press also ends the auto-play.
    virtual bool IsCanResponseClickSignal(bool forceStopAutoPlay) = 0;
    virtual bool IsAutoPlay() = 0;
    // Shows or hides the spin button's paw icon (the Wheel tab swaps it with its own).
    virtual void ShowIcon(bool show) = 0;
    // Makes `button` (the Wheel tab's "WheelButton") the spin button, when it is not yet.
    virtual void AttachButton(engine::GameObject& button) = 0;
    // The spin button's paw icon, which energy flights shake on arrival; none until the
    // spin button is built.
    virtual engine::Transform* PawIconTrans() { return nullptr; }
};

}  // namespace game
