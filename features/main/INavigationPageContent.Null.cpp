/*
 * Stands in for the shop, card and union pages while their features are not provided. The three
 * services are separate, so one page can be provided while the others still fall back to these,
 * whose calls report themselves as missing and open nothing.
 */
#include "features/main/INavigationPageContent.h"

#include "core/NullService.h"

namespace game {

namespace {

// No feature for the page yet: it stays empty.
class NullShopPage final : public NullService<IShopPage> {
public:
    void ShowShopPage() override { Missing("ShowShopPage"); }
    void JumpToShop(ShopGroupType) override { Missing("JumpToShop"); }
};
class NullCardPage final : public NullService<ICardPage> {
public:
    void ShowCardPage() override { Missing("ShowCardPage"); }
};
class NullUnionPage final : public NullService<IUnionPage> {
public:
    void ShowUnionPage() override { Missing("ShowUnionPage"); }
};

}  // namespace

IShopPage& IShopPage::Null() { return NullInstance<NullShopPage>(); }
ICardPage& ICardPage::Null() { return NullInstance<NullCardPage>(); }
IUnionPage& IUnionPage::Null() { return NullInstance<NullUnionPage>(); }
ISLAND_SERVICE(IShopPage);
ISLAND_SERVICE(ICardPage);
ISLAND_SERVICE(IUnionPage);

}  // namespace game
