#pragma once
// What the shop's logic asks of its windows while they are open: the shop window moves
// to the group a jump chose, a finished trade hides the quick-buy popup; and what
// features ask of the quick buy itself. The shop's screens provide it; without them
// there is no window to move, hide or open.

#include <string>
#include <string_view>

namespace game {

class ReportModules;

class IShopWindows {
public:
    static constexpr std::string_view ServiceName = "IShopWindows";
    static IShopWindows& Null();
    virtual ~IShopWindows() = default;

    // The live shop window, when there is one, scrolls to the chosen group.
    virtual void ReLocateGroupUI() = 0;
    // Hides the quick-buy popup when it shows.
    virtual void HideQuickBuy() = 0;
    // The quick-buy popup of a property in its orange skin, without a reward detail.
    virtual void ShowQuickBuy(const std::string& propertyName, const ReportModules& modules) = 0;
};

}  // namespace game
