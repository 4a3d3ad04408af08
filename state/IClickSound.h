#pragma once
// The click sound of the 3D scene buttons ("UIClick.mp3"); the asset layer provides its
// player at start-up. Without it a click is silent.

#include <string_view>

namespace game {

class IClickSound {
public:
    static constexpr std::string_view ServiceName = "IClickSound";
    static IClickSound& Null();
    virtual ~IClickSound() = default;

    virtual void PlayClickSound() = 0;
};

}  // namespace game
