#pragma once
// What the shop's logic asks of its windows while they are open: the shop window moves
// to the group a jump chose, a finished trade hides the quick-buy popup. The shop's
// screens provide it; without them there is no window to move or hide.

#include <string_view>

namespace game {

class IShopWindows {
public:
    static constexpr std::string_view ServiceName = "IShopWindows";
    static IShopWindows& Null();
    virtual ~IShopWindows() = default;

    // The live shop window, when there is one, scrolls to the chosen group.
    virtual void ReLocateGroupUI() = 0;
    // Hides the quick-buy popup when it shows.
    virtual void HideQuickBuy() = 0;
};

}  // namespace game
