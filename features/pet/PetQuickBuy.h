#pragma once
// What the pets ask of the shop's quick purchase: buying hearts or pet experience when the
// player has none, and whether a bought shop item ("TradeGoodsSucc") was such a purchase. The shop
// sits beside the pets, so it is handed in at start-up; until then no purchase window
// opens (the bar comes back at once) and no item counts as hearts.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace game {
class ShopListItem;
}  // namespace game

namespace game::pet {

class IPetQuickBuy {
public:
    static constexpr std::string_view ServiceName = "IPetQuickBuy";
    static IPetQuickBuy& Null();
    virtual ~IPetQuickBuy() = default;

    static constexpr int PetReportModule = 5;
    static constexpr const char* OrangeSkin = "orange";

    // Opens the quick purchase of the property (no reward shown); `onHidden`, when given,
    // runs once the purchase popup hides.
    virtual void Buy(const std::string& propertyName, int reportModule, const std::string& skin,
                     std::function<void()> onHidden) = 0;
    void Buy(const std::string& propertyName, int reportModule, const std::string& skin) {
        Buy(propertyName, reportModule, skin, {});
    }
    // The item of "TradeGoodsSucc" is a quick-pay product (trade type 10) whose property
    // is `propertyName`.
    virtual bool IsQuickBuyOf(const std::shared_ptr<ShopListItem>& boughtItem, const std::string& propertyName) = 0;
};

}  // namespace game::pet
