// The price label: the store price once known, the coin price with its icon, free, the
// crossed-out price of a discount, and hiding when there is nothing to show.

#include <nlohmann/json.hpp>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "features/shop/tests/ShopFixture.h"
#include "screens/shop/UIProductPrice.h"
#include "ui/RichText.h"

namespace game::shop::test {
namespace {

// Puts products of the catalogue on price labels and checks the text shown and whether the label's
// object stays active. A test loads its tables, builds a label with Label(), gives it an item
// through SetShopItem and reads the result, running frames first where the label updates over
// time. Coin prices depend on the player's island, so islandId is set before LoadTables. Store
// prices come later and separately, through the ProductInfoBack event.
class PriceLabel : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        auto& texts = LanguageController::Instance()->LanguageDict();
        texts["Shop.UIShopItem.PriceNotBack"] = "not back";
        texts["Common.BuyText.Free"] = "Free";
    }
    // The object is switched off while the component is added and its two flags are set, so that
    // whatever the label does on becoming active already finds them. Setting the flags on a live
    // object would let the label start with the defaults. The object belongs to managers_' tree,
    // and callers only borrow the reference.
    UIProductPrice& Label(bool fake = false, bool package = false) {
        engine::GameObject* go = engine::GameObject::Create("Price");
        go->transform().SetParent(&managers_->transform());
        go->AddComponent<RichText>();
        go->SetActive(false);
        auto* label = go->AddComponent<UIProductPrice>();
        label->_isFakePrice = fake;
        label->_usePackageItem = package;
        go->SetActive(true);
        return *label;
    }
};

TEST_F(PriceLabel, ACashPriceWaitsForTheStoreAndFollowsIt) {
    LoadTables();
    UIProductPrice& label = Label();
    label.SetShopItem(Catalogue().GetItemByPid(101));
    engine().RunFrame();
    EXPECT_EQ(label.Text(), "not back");
    // The event names the product by its store sku. SetShopItem is not called again, so the label
    // itself has to pick the price up.
    EventCenter::Invoke(EventNames::ProductInfoBack,
                        nlohmann::json::parse(R"([{"sku": "com.pivotra.island.coins1", "price": "US$0.99"}])"));
    engine().RunFrame();
    EXPECT_EQ(label.Text(), "US$0.99");
}

TEST_F(PriceLabel, CoinPricesShowTheIconAndFreeAtNoCost) {
    island_->islandId = 2;  // 1,000 coins cost 1,500 here
    LoadTables();
    ShopListItemPtr item = Catalogue().GetItemByPid(202);
    const std::string icon = "<quadType=image id=0 assetId=MoneyIcon assetType=dynamical scale=0.5/> ";
    struct Case {
        std::int64_t discount;
        bool shortForm;
        std::string shown;
    };
    const Case cases[] = {{1000, true, "Free"}, {200, true, icon + "1.2K"}, {200, false, icon + "1,200"},
                          {0, false, icon + "1,500"}};
    // The discount counts in coins before the island's factor of 1.5. 200 off gives (1,000 - 200)
    // * 1.5 = 1,200, or 1.2K in the short form, and 1,000 off leaves 0, which reads Free.
    for (const Case& c : cases) {
        // One item serves all rounds; the call replaces the discount of the round before, and the
        // closing 0 brings back the full 1,500.
        item->SetSendAndDisInfo(c.discount, 0);
        UIProductPrice& label = Label();
        label._shortMoneyStr = c.shortForm;
        label.SetShopItem(item);
        engine().RunFrame();
        EXPECT_EQ(label.Text(), c.shown) << c.discount;
    }
    UIProductPrice& diamonds = Label();
    diamonds.SetShopItem(Catalogue().GetItemByPid(204));
    engine().RunFrame();
    EXPECT_EQ(diamonds.Text(), "") << "diamond prices have no text form";
}

TEST_F(PriceLabel, FakePricesShowOnlyWhatIsDiscounted) {
    island_->islandId = 1;
    LoadTables();
    ShopListItemPtr coins = Catalogue().GetItemByPid(202);
    UIProductPrice& crossed = Label(true);
    crossed.SetShopItem(coins);
    EXPECT_FALSE(crossed.gameObject().activeSelf()) << "no discount: hidden";
    coins->SetSendAndDisInfo(300, 0);
    // The label hid its own object above, so this second call must also bring it back. It shows
    // the full 1,000 as 1K, not the 700 left to pay.
    crossed.SetShopItem(coins);
    EXPECT_TRUE(crossed.gameObject().activeSelf());
    EXPECT_EQ(crossed.Text(), "<quadType=image id=0 assetId=MoneyIcon assetType=dynamical scale=0.5/> 1K");
    UIProductPrice& cash = Label(true);
    cash.SetShopItem(Catalogue().GetItemByPid(101));
    EXPECT_FALSE(cash.gameObject().activeSelf()) << "a cash item has no crossed-out coin price";
}

TEST_F(PriceLabel, AGiftBagLabelWaitsForTheTablesBeforeItHides) {
    // The bag's product is known from an activity before the catalogue is in.
    Catalogue().OnPriceConfig(Decode<pb::PayPriceConfigAry>("PayPrice.bytes", ContentTable("PayPrice")));
    auto bag = std::make_shared<ShopListItem>(
        *Decode<pb::ProductInfoConfigAry>("ProductInfo.bytes", ContentTable("ProductInfo"))->ary().rbegin(),
        std::make_shared<ProductBaseItem>());
    // This flag is what makes the label hide in the end; the bag is built by hand, with an empty
    // price, because the catalogue has parsed no products yet.
    bag->BagPeformInfo.IsShowRealPrice = false;
    UIProductPrice& label = Label(false, true);
    label.SetShopItem(bag);
    engine().RunFrame();
    EXPECT_TRUE(label.gameObject().activeSelf()) << "not before the tables are in";
    Catalogue().ParseShopItemCfg(Decode<pb::ProductInfoConfigAry>("ProductInfo.bytes", ContentTable("ProductInfo")));
    engine().RunFrame();
    engine().RunFrame();
    EXPECT_FALSE(label.gameObject().activeSelf());

    // The pack's crossed-out price: 30 percent off the store price.
    EventCenter::Invoke(EventNames::ProductInfoBack,
                        nlohmann::json::parse(R"([{"sku": "com.pivotra.island.pack1", "price": "US$7.00"}])"));
    // The undiscounted price is worked back from the store's: 7.00 / (1 - 0.3) = 10.
    UIProductPrice& fake = Label(true, true);
    fake.SetShopItem(Catalogue().GetItemByPid(301));
    engine().RunFrame();
    EXPECT_EQ(fake.Text(), "US$10") << "as many decimals as the shown price, US$7";
}

}  // namespace
}  // namespace game::shop::test
