#pragma once
// The phone's vibration for a gold card's reveal, which only the client's native bridge
// reaches; until it is provided, nothing vibrates.

#include <string_view>

namespace game {

class ICardVibration {
public:
    static constexpr std::string_view ServiceName = "ICardVibration";
    static ICardVibration& Null();
    virtual ~ICardVibration() = default;
    virtual void Vibrate() = 0;
};

}  // namespace game
