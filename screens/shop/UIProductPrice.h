#pragma once
// The price of one product on a button or card: the store's localised price, a coin
// price with its inline icon, the word for free, "not back yet" before the store has
// answered, or a crossed-out undiscounted price. Redraws when the store prices or the
// payment channel change while it is enabled.

#include <any>
#include <memory>
#include <string>

#include "core/GameComponent.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/shop/ShopListItem.h"

namespace game {

class RichText;

class UIProductPrice : public GameComponent {
public:
    bool _isFakePrice = false;
    bool _usePackageItem = false;
    bool _shortMoneyStr = true;
    float _iconScale = 0.5f;

    void Awake() override;
    void OnEnable() override;

    void SetShopItem(ShopListItemPtr shopItem);
    void FreshItem();
    bool NoDataToShow() const;
    void HideSelf(bool hide);
    engine::Routine SetShopItemPrice();
    engine::Routine ShowPkgFakePrice();
    void SetShopItemFakePrice();
    std::string GetPkgFakePriceText() const;
    std::string ShortPrice(std::int64_t orginPrice) const;
    // The text last given to the rich text (its tags unparsed).
    std::string Text() const;

private:
    void Show(const std::string& text);
    engine::Ref<RichText> _priceText;
    std::string _shown;
    ShopListItemPtr _shopItemData;
};

}  // namespace game
