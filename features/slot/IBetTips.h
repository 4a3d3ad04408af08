#pragma once
// The bet multiple's floating text on the wheel. The slot's screens provide it; until then
// a bet change shows no text (the multiple itself still changes).

#include <string>
#include <string_view>

namespace game::slot {

class IBetTips {
public:
    static constexpr std::string_view ServiceName = "IBetTips";
    static IBetTips& Null();
    virtual ~IBetTips() = default;

    // Shows `text` for a moment; empty: the multiple's own text ("Wheel.bet.tip").
    virtual void ShowText(const std::string& text) = 0;
};

}  // namespace game::slot
