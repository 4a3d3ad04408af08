#pragma once
// What the game state asks of the slot machine. The slot feature provides it (its
// per-login record lives in its manager); until then the reels never spin.

#include <string_view>

namespace game {

class ISlot {
public:
    static constexpr std::string_view ServiceName = "ISlot";
    static ISlot& Null();
    virtual ~ISlot() = default;

    // The reels are spinning.
    virtual bool IsPlaying() = 0;
};

}  // namespace game
