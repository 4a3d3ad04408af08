#pragma once
// What the game state asks of the slot machine, and the slot record it keeps for a
// login. The slot feature provides it; until then the reels never spin.

#include <string_view>

namespace game {

// The slot machine's per-login record (Global::slotData); the slot feature fills it.
struct SlotData {};

class ISlot {
public:
    static constexpr std::string_view ServiceName = "ISlot";
    static ISlot& Null();
    virtual ~ISlot() = default;

    // The reels are spinning.
    virtual bool IsPlaying() = 0;
};

}  // namespace game
