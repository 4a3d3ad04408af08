#pragma once
// What a change of the bet multiple does beside the selector: the "WheelMultipleChange"
// request, the short input block, and the floating text (`IBetTips`) on the wheel page.

#include <cstdint>
#include <string>

namespace game::slot {

struct BetTips {
    static constexpr float InputBlockSeconds = 0.35f;

    // Requests a new multiple: "WheelMultipleChange" with it (the bet selector stores
    // it) and, on the wheel page, the text.
    static void ChangeMultiple(std::int32_t multiple);
    static void ShowUnlockTip();
    static void ShowBetTips(const std::string& tips);

    // The text of `key` with `value` for its "{0}" (the key's text when it will not format).
    static std::string Formatted(const std::string& key, std::int32_t value);
};

}  // namespace game::slot
