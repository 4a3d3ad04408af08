#pragma once
// The idle hint of the game's general logic, which the two idle guides ask to arm itself
// again when they end. The client provides it; unprovided, nothing is armed.

#include <string_view>

namespace game {

class IIdleGuide {
public:
    static constexpr std::string_view ServiceName = "IIdleGuide";
    static IIdleGuide& Null();
    virtual ~IIdleGuide() = default;

    // With the content enabled, a hint after the configured idle seconds; disabled, none.
    virtual void CheckIdleGuide(bool contentGameStateEnable) = 0;
};

}  // namespace game
