#pragma once
// What the jump helper asks of the gift bags (the shop provides it).

#include <string_view>

namespace game {

class IGiftBagJumps {
public:
    static constexpr std::string_view ServiceName = "IGiftBagJumps";
    static IGiftBagJumps& Null();
    virtual ~IGiftBagJumps() = default;
    // Shows the super gift bag when it is on offer; the look counts as today's.
    virtual void ShowSuperGiftBag() = 0;
    // Shows the multi-pay bag, or asks the server for a new one.
    virtual void TriggerMultiPayGiftBag() = 0;
    // Shows the achievement bag held.
    virtual void ShowAchieveGiftBag() = 0;
    // Opens the grow box, the big pack and the multi-stage pack when each may open.
    virtual void ShowGrowBox() = 0;
    virtual void EnterBigPack() = 0;
    virtual void EnterMultiStagePack() = 0;
};

}  // namespace game
