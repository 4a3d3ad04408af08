#include "features/main/INavigationPageContent.h"

#include "core/Services.h"

namespace game {

namespace {

// No feature for the page yet: it stays empty.
class NullShopPage final : public IShopPage {
public:
    void ShowShopPage() override { Services::LogMissing(ServiceName, "ShowShopPage"); }
    void JumpToShop(ShopGroupType) override { Services::LogMissing(ServiceName, "JumpToShop"); }
};
class NullCardPage final : public ICardPage {
public:
    void ShowCardPage() override { Services::LogMissing(ServiceName, "ShowCardPage"); }
};
class NullUnionPage final : public IUnionPage {
public:
    void ShowUnionPage() override { Services::LogMissing(ServiceName, "ShowUnionPage"); }
};

}  // namespace

IShopPage& IShopPage::Null() {
    static NullShopPage null;
    return null;
}
ICardPage& ICardPage::Null() {
    static NullCardPage null;
    return null;
}
IUnionPage& IUnionPage::Null() {
    static NullUnionPage null;
    return null;
}
ISLAND_SERVICE(IShopPage);
ISLAND_SERVICE(ICardPage);
ISLAND_SERVICE(IUnionPage);

}  // namespace game
