#pragma once
// The phone's short vibration, which only the client's native bridge reaches; until it is
// provided, nothing vibrates.

#include <string_view>

namespace game {

class IVibration {
public:
    static constexpr std::string_view ServiceName = "IVibration";
    static IVibration& Null();
    virtual ~IVibration() = default;
    virtual void VibrateShort() = 0;
};

}  // namespace game
