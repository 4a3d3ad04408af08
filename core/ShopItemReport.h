#pragma once
// What the analytics records take of a catalogue product (the shop's ShopListItem),
// and the catalogue lookup the purchase reports ask for the auto-trade product.
// Provided by the shop's catalogue; unprovided, no product is known.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct ShopItemReport {
    std::int32_t Pid = -1;
    bool HasProduct = false;         // the item carries a product row
    std::int32_t ReportID = 0;       // the product's report id
    std::int32_t TradeType = 0;
    std::string PropName;            // the property of its first reward
    bool HasRewardEntry = false;     // its product gives at least one reward
    std::int64_t BuyNumTotal = 0;
    std::int64_t CfgPrice = 0;       // the configured price of its price row
};

class IShopItems {
public:
    static constexpr std::string_view ServiceName = "IShopItems";
    static IShopItems& Null();
    virtual ~IShopItems() = default;

    // The catalogue product of that pid; none while the catalogue is not in.
    virtual std::optional<ShopItemReport> GetReportItem(int pid) = 0;
};

}  // namespace game
