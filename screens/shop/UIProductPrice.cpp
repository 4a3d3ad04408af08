/*
 * Draws one product's price into a rich text, or switches its own object off when there is nothing
 * to draw. SetShopItem, OnEnable and the two price events lead to FreshItem, which picks between
 * the real price, a package's undiscounted price and a plain item's price before its discount. The
 * two routines among these paths can wait for the product catalogue, since package data is read
 * after it has arrived. Text goes through Show, which also keeps the copy that Text returns.
 */
#include "screens/shop/UIProductPrice.h"

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/Utils.Money.h"
#include "engine/GameObject.h"
#include "features/shop/ProductMgr.h"
#include "ui/RichText.h"

namespace game {

void UIProductPrice::Awake() { _priceText = gameObject().GetComponent<RichText>(); }

void UIProductPrice::OnEnable() {
    EventCenter::AddListener(EventNames::LocalPaymentChannelChange, {this, &UIProductPrice::FreshItem}, WhileEnabled());
    EventCenter::AddListener(EventNames::PayOfficalPriceBack, {this, &UIProductPrice::FreshItem}, WhileEnabled());
    FreshItem();
}

void UIProductPrice::SetShopItem(ShopListItemPtr shopItem) {
    _shopItemData = std::move(shopItem);
    FreshItem();
}

std::string UIProductPrice::Text() const { return _shown; }

void UIProductPrice::Show(const std::string& text) {
    _shown = text;
    if (_priceText) _priceText->set_text(text);
}

void UIProductPrice::HideSelf(bool hide) { gameObject().SetActive(!hide); }

// A real price needs just an item. An undiscounted price also needs something to stand beside: a
// package with a Pid above 0, or a plain item with a positive discount that is not sold for cash.
bool UIProductPrice::NoDataToShow() const {
    if (!_shopItemData) return true;
    if (!_isFakePrice) return false;
    if (_usePackageItem) return _shopItemData->Pid() <= 0;
    return _shopItemData->Discount <= 0 || _shopItemData->GetCostCurrencyType() == pb::BuyTypeCash;
}

void UIProductPrice::FreshItem() {
    if (NoDataToShow()) {
        HideSelf(true);
        return;
    }
    HideSelf(false);
    // Under an inactive parent no drawing is started here; OnEnable calls FreshItem again once the
    // object becomes active.
    if (!gameObject().activeInHierarchy()) return;
    if (!_isFakePrice) {
        StartRoutine(SetShopItemPrice());
    } else if (_usePackageItem) {
        StartRoutine(ShowPkgFakePrice());
    } else {
        SetShopItemFakePrice();
    }
}

namespace {
bool CatalogueIn() {
    ProductMgr* catalogue = ProductMgr::Instance();
    return catalogue && catalogue->IsDataBack();
}
}  // namespace

engine::Routine UIProductPrice::SetShopItemPrice() {
    // Holds on to the item this run began with, as SetShopItem can replace the member during the
    // wait below.
    ShopListItemPtr item = _shopItemData;
    if (_usePackageItem) {
        while (!CatalogueIn()) co_await engine::NextFrame{};
        if (!item->BagPeformInfo.IsShowRealPrice) {
            HideSelf(true);
            co_return;
        }
    }
    const pb::BuyType cost = item->GetCostCurrencyType();
    if (cost != pb::BuyTypeCash) {
        // The discount is an amount, not a rate: a price of 300 with a discount of 50 shows 250,
        // while 50 with 50 gives 0 and shows the word for free.
        const std::int64_t v = ParsePriceInt64(item->Price()) - item->Discount;
        Show(v < 1 ? Language::GetText("Common.BuyText.Free") : Utils::GetImgPriceRichText(ShortPrice(v), _iconScale, cost));
        co_return;
    }
    // The placeholder appears in one case: the default channel is "OFFICIAL" and its prices are
    // not synced yet. The price event redraws it later.
    if (item->ShopPriceInfo->IsOfficalPriceSynced(false) || ProductMgr::s_defaultChannel != "OFFICIAL") {
        Show(item->GetLocalPrice());
    } else {
        Show(Language::GetText("Shop.UIShopItem.PriceNotBack"));
    }
}

// Leaves the discount in, so the item priced 300 with a discount of 50 shows 300 here and 250 as
// its real price.
void UIProductPrice::SetShopItemFakePrice() {
    const std::int64_t p = ParsePriceInt64(_shopItemData->Price());
    Show(Utils::GetImgPriceRichText(ShortPrice(p), _iconScale, _shopItemData->GetCostCurrencyType()));
}

engine::Routine UIProductPrice::ShowPkgFakePrice() {
    while (!CatalogueIn()) co_await engine::NextFrame{};
    const std::string text = GetPkgFakePriceText();
    if (text.empty()) {
        HideSelf(true);
    } else {
        Show(text);
    }
}

// An empty result tells ShowPkgFakePrice to hide the label. That happens without a discount rate,
// with the package's flag off, for a cash price still unsynced on the "OFFICIAL" channel, or when
// a non-cash price comes out at 0 or less.
std::string UIProductPrice::GetPkgFakePriceText() const {
    const GiftBagPeformInfo& bag = _shopItemData->BagPeformInfo;
    if (bag.DiscountRate() == 0 || !bag.IsShowFakePrice) return {};
    const std::string real = _shopItemData->GetLocalPrice();
    const std::string fake = Utils::CalculateFakePrice(real, bag.DiscountRate() / 100, bag.DiscountType);
    const pb::BuyType cost = _shopItemData->GetCostCurrencyType();
    if (cost == pb::BuyTypeCash) {
        if (_shopItemData->ShopPriceInfo->IsOfficalPriceSynced(false)) return fake;
        return ProductMgr::s_defaultChannel == "OFFICIAL" ? std::string() : fake;
    }
    const std::int64_t value = ParsePriceInt64(fake);
    return value > 0 ? Utils::GetImgPriceRichText(ShortPrice(value), _iconScale, cost) : std::string();
}

// Shortens amounts of BuyTypeMoney alone, and just while _shortMoneyStr is set; other currencies
// keep the full formatted number.
std::string UIProductPrice::ShortPrice(std::int64_t orginPrice) const {
    if (_shopItemData && _shopItemData->GetCostCurrencyType() == pb::BuyTypeMoney && _shortMoneyStr)
        return Utils::ShortenMoney(orginPrice);
    return Utils::FormatMoneyString(std::to_string(orginPrice));
}

}  // namespace game
