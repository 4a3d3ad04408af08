// The catalogue: the store's price texts, the tables' rows (version bounds, unknown
// price rows, repeated pids), the store price sync and its cache file, the island
// rescale, the amount pickers and the presentation records.

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/FileEx.h"
#include "core/Services.h"
#include "features/shop/IStoreBilling.h"
#include "features/shop/tests/ShopFixture.h"

namespace game::shop::test {
namespace {

// Stands in for the store: it counts the initialisations and keeps each list of queried ids in
// order. It never answers a query, so a test plays the store's reply by raising ProductInfoBack
// itself. Purchases and finished transactions are ignored.
class RecordingBilling final : public IStoreBilling {
public:
    void PaymentInit() override { ++inits; }
    bool IsSupported() override { return true; }
    void QueryProductInfo(const std::vector<std::string>& ids) override { queries.push_back(ids); }
    void PayGoogle(const std::map<std::string, std::string>&) override {}
    void FinishTransaction(const std::string&, bool) override {}
    int inits = 0;
    std::vector<std::vector<std::string>> queries;
};

TEST(PriceText, StoreTextsAreShownWithThousandsGroupsAndTheirCurrency) {
    struct Case {
        const char* store;
        const char* shown;
    };
    // The last separator decides how a text is read. "R$ 1.234,56" ends in a different separator
    // from the one before, so the comma is the decimal point; "1.500" has one separator, three
    // digits behind it and a whole part that can lead a group, so it is 1,500. In "$0.990" the 0
    // cannot lead a group, which leaves decimals. A text without digits gives an empty result. The
    // literal with the no-break space is split after \xA0 because a hex escape swallows the hex
    // digits that follow, so "\xA0234" would be one oversized escape.
    const Case cases[] = {
        {"R$ 1.234,56", "R$ 1,234.56"},
        {"1,99 €", "1.99 €"},
        {"Rp 15.000", "Rp 15,000"},
        {"US$4.00", "US$4"},
        {"US$0.99", "US$0.99"},
        {"1.500", "1,500"},
        {"1,234.50", "1,234.5"},
        {"12.00", "12"},
        {"Free", ""},
        {"", ""},
        // A number grouped by blanks keeps its currency text.
        {"1 234,56 ₽", "1,234.56 ₽"},
        {"1\xC2\xA0" "234,56\xC2\xA0₽", "1,234.56\xC2\xA0₽"},
        {"12 345 678 ₫", "12,345,678 ₫"},
        // Three digits behind the only separator are decimals when the whole part cannot
        // lead a thousands group, and always behind a separator that differs from the
        // ones before it; only their trailing zeros go.
        {"$0.990", "$0.99"},
        {"0,125 €", "0.125 €"},
        {"1234.500", "1234.5"},
        {"1,234.500", "1,234.5"},
        {"1.234,560 €", "1,234.56 €"},
        {"1 234,500 ₽", "1,234.5 ₽"},
        {"1.234.567", "1,234,567"},
    };
    for (const Case& c : cases) EXPECT_EQ(ProductBaseItem::GetRidDecimal(c.store), c.shown) << c.store;
}

TEST(PriceText, FormatPriceGroupsOneDigitRunOnly) {
    EXPECT_EQ(ProductMgr::FormatPrice(std::string("US$1234")), "US$1,234");
    EXPECT_EQ(ProductMgr::FormatPrice(std::string("1234567")), "1,234,567");
    // The decimal point makes two digit runs, so the text comes back unchanged.
    EXPECT_EQ(ProductMgr::FormatPrice(std::string("12.99 €")), "12.99 €");
    // RemoveUnit drops the separators together with the currency. The result is a plain string of
    // digits in which 1,234.56 reads as 123456, so the place of the decimals is lost.
    EXPECT_EQ(ProductMgr::RemoveUnit("R$ 1.234,56"), "123456");
}

using ProductCatalogue = CatalogueTest;

TEST_F(ProductCatalogue, RowsOutsideTheVersionBoundsOrWithoutPriceRowStayOut) {
    // The lookup has two kinds of "not found": null while no table has arrived, and an empty
    // product with pid 0 afterwards. Code that may run before the tables needs the null check as
    // well.
    EXPECT_EQ(Catalogue().GetItemByPid(101), nullptr) << "nothing before the tables";
    int rspBack = 0;
    EventCenter::AddListener(EventNames::ProductCfgRspBack, [&] { ++rspBack; }, this);
    // A row whose price row the price table lacks (the shipped table has none: a client
    // would log it at every start).
    nlohmann::json products = nlohmann::json::parse(ContentTable("ProductInfo"));
    products["ary"].push_back({{"PID", 403}, {"PriceID", 99}, {"ProductId", 9403}, {"TradeType", 2},
                               {"BuyItem", {{{"type", "money"}, {"num", 1}, {"maxNum", 1}}}}});
    LoadTables(ContentTable("PayPrice"), products.dump());
    EXPECT_TRUE(Catalogue().IsDataBack());
    EXPECT_EQ(rspBack, 1);
    struct Case {
        int pid;
        bool present;
    };
    const Case cases[] = {{101, true}, {301, true}, {401, false}, {402, false}, {403, false}};
    // Items is asked directly because GetItemByPid answers an unknown pid with an empty product,
    // which would hide that the row was left out.
    for (const Case& c : cases) EXPECT_EQ(Catalogue().Items.count(c.pid), c.present ? 1u : 0u) << c.pid;
    EXPECT_EQ(Logged("ShopListItem init fail,pid=403, price ID:99 not exist in Config"), 1);
    // An unknown pid gives an empty product, not null.
    ShopListItemPtr unknown = Catalogue().GetItemByPid(999);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->Pid(), 0);
}

TEST_F(ProductCatalogue, VersionBoundsAreInclusive) {
    // The client runs as 2.31.0. Rows 1 and 2 name exactly that version as lower and upper bound
    // and stay; row 3 starts one step later and row 4 ends before it, so both go. Row 5 shows that
    // an empty bound is no bound.
    const std::string products = R"({"ary": [
        {"PID": 1, "PriceID": 1, "Version": "2.31.0"}, {"PID": 2, "PriceID": 1, "MaxVersion": "2.31.0"},
        {"PID": 3, "PriceID": 1, "Version": "2.31.1"}, {"PID": 4, "PriceID": 1, "MaxVersion": "2.30.9"},
        {"PID": 5, "PriceID": 1, "Version": "", "MaxVersion": ""}]})";
    LoadTables(ContentTable("PayPrice"), products);
    std::vector<int> pids;
    for (const auto& [pid, item] : Catalogue().Items) pids.push_back(pid);
    EXPECT_EQ(pids, (std::vector<int>{1, 2, 5}));
}

TEST_F(ProductCatalogue, TheLaterRowOfAPidWinsAndAProductTableBeforeThePricesIsRefused) {
    const std::string products = R"({"ary": [{"PID": 7, "PriceID": 1, "ProductId": 1},
                                             {"PID": 7, "PriceID": 2, "ProductId": 2}]})";
    // The product table is handed over alone, without LoadTables, which would bring the prices
    // first. The refusal leaves the catalogue without data and is logged once, and it is not
    // final: the same table is accepted below when it is sent again after the prices.
    Catalogue().ParseShopItemCfg(Decode<pb::ProductInfoConfigAry>("ProductInfo.bytes", products));
    EXPECT_FALSE(Catalogue().IsDataBack());
    EXPECT_EQ(Logged("shopPrice config not back!"), 1);
    LoadTables(ContentTable("PayPrice"), products);
    ASSERT_EQ(Catalogue().Items.count(7), 1u);
    // Both values come from the second row: report id 2 from its ProductId and 499 from its
    // PriceID. The later row replaces the earlier one whole and is not merged with it.
    EXPECT_EQ(Catalogue().Items.at(7)->ReportID(), 2);
    EXPECT_EQ(Catalogue().Items.at(7)->Price(), "499");
}

TEST_F(ProductCatalogue, StorePricesReachEveryRowOfTheirStoreIdAndAreCached) {
    RecordingBilling billing;
    // The billing has to be registered before Init, which calls PaymentInit on it. The price query
    // does not go out at that point; it follows once the tables are loaded, and as a single call.
    Services::Provide<IStoreBilling>(billing, this);
    PayController::Init();
    EXPECT_EQ(billing.inits, 1);
    LoadTables();
    ASSERT_EQ(billing.queries.size(), 1u);
    // "coins1" is listed twice because pids 101 and 103 share that store id: the list is sent
    // without removing repeats.
    EXPECT_EQ(billing.queries[0], (std::vector<std::string>{"com.pivotra.island.coins1", "com.pivotra.island.coins2",
                                                            "com.pivotra.island.coins1", "com.pivotra.island.pack1",
                                                            "com.pivotra.island.diamonds1", "com.pivotra.island.diamonds2",
                                                            "com.pivotra.island.diamonds3"}));
    ShopListItemPtr coins = Catalogue().GetItemByPid(101);
    EXPECT_EQ(coins->Price(), "99");
    // The argument sets how strict the question is. With false, a price known from the cache is
    // enough; with true, the store must have answered in this run. Here neither has happened, so
    // even the lenient form is false.
    EXPECT_FALSE(coins->ShopPriceInfo->IsOfficalPriceSynced(false));

    int priceBack = 0;
    EventCenter::AddListener(EventNames::PayOfficalPriceBack, [&] { ++priceBack; }, this);
    // One reply mixes the three cases: a known store id with a price, an id that no product has,
    // and a known id with an empty price. The last two must not disturb the first, and
    // PayOfficalPriceBack is raised once for the whole reply, not once per entry.
    EventCenter::Invoke(EventNames::ProductInfoBack,
                        nlohmann::json::parse(R"([{"sku": "com.pivotra.island.coins1", "price": "R$ 4,99"},
                                                  {"sku": "unknown.sku", "price": "1,00 €"},
                                                  {"sku": "com.pivotra.island.coins2", "price": ""}])"));
    EXPECT_EQ(priceBack, 1);
    EXPECT_EQ(coins->Price(), "R$ 4.99");
    EXPECT_EQ(Catalogue().GetItemByPid(103)->Price(), "R$ 4.99") << "the second row of the same store id";
    EXPECT_EQ(Catalogue().GetItemByPid(102)->Price(), "499") << "an empty text changes nothing";
    EXPECT_TRUE(coins->ShopPriceInfo->IsOfficalPriceSynced(true));

    // The next run starts from the cache: known, but not synced with the store.
    pb::ProductPriceList cached;
    // The cache holds the reply as it came, with all three entries, including the unknown id and
    // the empty price. The text is stored unformatted, "R$ 4,99", and becomes "R$ 4.99" only for
    // display, so the next run formats it again from the store's own text.
    const auto bytes = FileEx::ReadAllBytes(ProductMgr::PriceFilePath());
    ASSERT_TRUE(cached.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
    ASSERT_EQ(cached.itemlist_size(), 3);
    EXPECT_EQ(cached.itemlist(0).pid(), "com.pivotra.island.coins1");
    EXPECT_EQ(cached.itemlist(0).localprice(), "R$ 4,99") << "kept as the store sent it";
    EXPECT_EQ(cached.itemlist(1).pid(), "unknown.sku");
    // Plays an app restart: the old component goes, a frame passes, and with mgr_ null LoadTables
    // creates a new catalogue that can know the price only from the file. No store reply is raised
    // afterwards, which is why the strict check at the end is false.
    engine::Destroy(managers_);
    engine().RunFrame();
    managers_ = engine::GameObject::Create("Managers");
    mgr_ = nullptr;
    LoadTables();
    ShopListItemPtr again = Catalogue().GetItemByPid(101);
    EXPECT_EQ(again->Price(), "R$ 4.99");
    EXPECT_TRUE(again->ShopPriceInfo->IsOfficalPriceSynced(false));
    EXPECT_FALSE(again->ShopPriceInfo->IsOfficalPriceSynced(true));
}

TEST_F(ProductCatalogue, ADamagedOrMissingPriceCacheLeavesTheConfiguredPrices) {
    // Creating the component is enough to make it look for the cache file, so the message is there
    // before any table is loaded.
    Catalogue();
    EXPECT_EQ(Logged("product's price file is not exist in memory!"), 1);
    // A fresh install's missing cache is the normal case: said, not raised as an error.
    EXPECT_TRUE(std::none_of(errors_.begin(), errors_.end(), [](const std::string& line) {
        return line.find("price file") != std::string::npos;
    })) << "logged as an error";
    engine::Destroy(managers_);
    engine().RunFrame();
    const std::string garbage = "\xff\xff\xff\x0f not a price list";
    // The bytes are written while no catalogue exists, because the file is read when the next one
    // is created. They must fail to parse as a price list; a text that happened to parse as an
    // empty list would not reach the failure branch.
    FileEx::WriteAllBytes(ProductMgr::PriceFilePath(),
                          std::span(reinterpret_cast<const std::uint8_t*>(garbage.data()), garbage.size()));
    managers_ = engine::GameObject::Create("Managers");
    mgr_ = nullptr;
    LoadTables();
    EXPECT_EQ(Logged("[PaymentData]Local Price Deserialize local record fail"), 1);
    EXPECT_TRUE(std::filesystem::exists(ProductMgr::PriceFilePath() + ".corrupt")) << "kept for a person to look at";
    // After the failed read the product falls back to the price table's 99 and does not count as
    // synced, even in the lenient form, so nothing from the damaged file is taken over.
    EXPECT_EQ(Catalogue().GetItemByPid(101)->Price(), "99");
    EXPECT_FALSE(Catalogue().GetItemByPid(101)->ShopPriceInfo->IsOfficalPriceSynced(false));
}

TEST_F(ProductCatalogue, CoinPricesRewardsAndDiscountsFollowTheIsland) {
    LoadTables();
    ShopListItemPtr coinPriced = Catalogue().GetItemByPid(202);  // 1,000 coins for 30,000 energy
    ShopListItemPtr cash = Catalogue().GetItemByPid(101);        // 30,000 coins for cash
    // The 200 is a base amount, although the fixture's player stands on island 3 at this moment:
    // it reads as 200 on island 1 and as 500 on island 3.
    coinPriced->SetSendAndDisInfo(200, 0);
    struct Case {
        int island;
        const char* price;
        std::int64_t discount, coins;
    };
    // The coefficients are 1, 1.5 and 2.5, and each row is worked out from the base, not from the
    // row before. On island 3 the price is 1,000 x 2.5 = 2,500; scaling island 2's 1,500 again
    // would give 3,750.
    const Case cases[] = {{1, "1000", 200, 30000}, {2, "1500", 300, 45000}, {3, "2500", 500, 75000}};
    for (const Case& c : cases) {
        island_->islandId = c.island;
        // The catalogue rescales on this event, so the test changes the island id first and then
        // raises it.
        EventCenter::Invoke(EventNames::NewIsland);
        EXPECT_EQ(coinPriced->Price(), c.price) << c.island;
        EXPECT_EQ(coinPriced->Discount, c.discount) << c.island;
        EXPECT_EQ(cash->BuyNumOriginal(), c.coins) << c.island;
        EXPECT_EQ(coinPriced->BuyNumOriginal(), 30000) << "energy is not rescaled";
        EXPECT_EQ(cash->Price(), "99") << "cash prices are not rescaled";
    }
    // The configured reward keeps its 30,000 after three rescales. Every later rescale starts from
    // this value, so it must not be written to.
    EXPECT_EQ(cash->ProductInfo->GetConfigRewardData()->DetailRwardList[0]->Num(), 30000) << "the base stays";
}

TEST_F(ProductCatalogue, SendMoreAddsItsPercentageAndOnlyIntegerPricesHaveADiscountRate) {
    // Island 1 has coefficient 1, which keeps the reward at its configured 30,000 and the
    // percentages easy to follow. It is set before the tables are loaded.
    island_->islandId = 1;
    LoadTables();
    ShopListItemPtr item = Catalogue().GetItemByPid(101);
    struct Case {
        std::int64_t rate, total, send;
    };
    // A rate of 15 adds 30,000 x 15 / 100 = 4,500, for a total of 34,500. Zero and negative rates
    // add nothing, so a negative rate cannot reduce what the player gets.
    for (const Case& c : {Case{15, 34500, 4500}, Case{0, 30000, 0}, Case{-5, 30000, 0}}) {
        item->SetSendAndDisInfo(0, c.rate);
        EXPECT_EQ(item->BuyNumTotal(), c.total) << c.rate;
        EXPECT_EQ(item->SendNum(), c.send) << c.rate;
    }
    item->SetSendAndDisInfo(10, 0);
    // The rate is the discount divided by the price, here 10 / 99. It needs a price that reads as
    // a whole number, so once the store's "$0.99" replaces the 99 the rate drops to 0.
    EXPECT_DOUBLE_EQ(item->DiscountRate(), 10.0 / 99);
    EventCenter::Invoke(EventNames::ProductInfoBack,
                        nlohmann::json::parse(R"([{"sku": "com.pivotra.island.coins1", "price": "$0.99"}])"));
    EXPECT_EQ(item->DiscountRate(), 0) << "a store price text is not an integer";
}

TEST_F(ProductCatalogue, PickersChooseAroundTheNeededAmount) {
    island_->islandId = 1;
    LoadTables();
    // Six coin offers of 10, 20, ... 60 given in a shuffled order.
    std::vector<ShopListItemPtr> offers;
    for (int n : {30, 10, 60, 20, 50, 40}) {
        // Copying the item copies only the pointer to its product info. The info is therefore
        // copied as well and given a reward of its own; without that, all six offers would share
        // one reward and the catalogue's product 101 would be changed with them.
        auto item = std::make_shared<ShopListItem>(*Catalogue().GetItemByPid(101));
        item->ProductInfo = std::make_shared<ProductInfoItem>(*item->ProductInfo);
        item->ProductInfo->RewardData = std::make_shared<RewardData>();
        item->ProductInfo->RewardData->DetailRwardList.push_back(
            std::make_shared<RewardDetailData>("money", n, n, 0, ""));
        offers.push_back(item);
    }
    // This fixture has no shop model to supply the groups, so the test supplies them: coins get
    // the six offers and every other group is empty.
    Catalogue().SetGroupListSource([&](ShopGroupType group) {
        return group == ShopGroupType::Money ? offers : std::vector<ShopListItemPtr>{};
    });
    const auto amounts = [](const std::vector<ShopListItemPtr>& list) {
        std::vector<std::int64_t> out;
        for (const auto& item : list) out.push_back(item->BuyNumTotal());
        return out;
    };
    struct Case {
        std::int64_t need;
        int expect;
        std::vector<std::int64_t> list;
        std::int64_t hit;
    };
    // The offers are sorted by amount first, then the hit is the first that covers the need, or
    // the last if none does. For a need of 25 the hit is 30, and the list runs on from it to 50.
    // For 1,000 the hit is 60 at the end, so the list reaches back to 40 to keep its three
    // entries.
    const Case cases[] = {
        {25, 3, {30, 40, 50}, 30},   // index 2
        {1000, 3, {40, 50, 60}, 60},  // none reaches it: the last
        {0, 2, {10, 20}, 10},
        {55, 1, {60}, 60},
    };
    for (const Case& c : cases) {
        ShopListItemPtr hit;
        EXPECT_EQ(amounts(Catalogue().GetItemListForBasicAsset("money", c.need, c.expect, hit)), c.list) << c.need;
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->BuyNumTotal(), c.hit) << c.need;
    }
    // An asset without a group and a group without offers both give an empty list and leave the
    // hit as it was. A caller has to start with a null hit and check it.
    ShopListItemPtr untouched;
    EXPECT_TRUE(Catalogue().GetItemListForBasicAsset("heart", 1, 3, untouched).empty());
    EXPECT_EQ(untouched, nullptr);
    EXPECT_TRUE(Catalogue().GetItemListForBasicAsset("tili", 1, 3, untouched).empty()) << "an empty group";

    // The player already holds 5 coins. A target of 5 and a negative target still give the
    // smallest offer, 10, and a target beyond all offers gives the largest, 60.
    user_->Money()->set_Value(5);
    struct Target {
        std::int64_t need, amount;
    };
    for (const Target& t : {Target{30, 30}, Target{1000, 60}, Target{5, 10}, Target{-10, 10}})
        EXPECT_EQ(Catalogue().GetItemByMoney(t.need)->BuyNumTotal(), t.amount) << t.need;
    EXPECT_EQ(ProductMgr::GetItemBuyTarget(5, {})->Pid(), 0) << "an empty list gives an empty item";
}

TEST_F(ProductCatalogue, PropItemsAreSingleRewardQuickPurchases) {
    LoadTables();
    EXPECT_EQ(Catalogue().GetPropItem("guardCardBox")->Pid(), 201);
    EXPECT_EQ(Catalogue().GetPropItem("summon", 2)->Pid(), 203);
    // The amount is part of the match: "summon" is sold by 2 but not by 3. A miss gives an empty
    // item with pid 0, so callers test the pid and not for null.
    EXPECT_EQ(Catalogue().GetPropItem("summon", 3)->Pid(), 0);
    EXPECT_EQ(Catalogue().GetPropItem("money")->Pid(), 0) << "no quick purchase gives coins";
    EXPECT_EQ(Catalogue().GetItemList(pb::TradeTypeMallPay).size(), 5u);
    // A purchase is counted only for a product with a daily limit. With no limit the counter stays
    // 0; with a limit of 1 the next purchase reaches it at once.
    Catalogue().AddBuyTime(101);
    EXPECT_EQ(Catalogue().Items.at(101)->buyTimesToday, 0) << "no daily limit";
    Catalogue().Items.at(101)->MaxDailyLimit = 1;
    Catalogue().AddBuyTime(101);
    EXPECT_TRUE(Catalogue().Items.at(101)->IsTriggerDailyLimit());
    // The flag is static and may still be set by earlier work, so it is cleared to show that the
    // deletion is what sets it.
    ProductMgr::s_itemsChanged = false;
    Catalogue().DeleteItem(101);
    EXPECT_TRUE(ProductMgr::s_itemsChanged);
    EXPECT_EQ(Catalogue().Items.count(101), 0u);
}

TEST_F(ProductCatalogue, PresentationRecordsComeFromTheProductRow) {
    LoadTables();
    ShopListItemPtr pack = Catalogue().GetItemByPid(301);
    EXPECT_FALSE(pack->ShopPeformInfo.IsShow) << "show 2";
    EXPECT_EQ(pack->ShopPeformInfo.InsetImageList, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(pack->GroupType(), ShopGroupType::DailyPackage);
    EXPECT_EQ(Catalogue().GetItemByPid(101)->ShopPeformInfo.InsetImageList, std::vector<std::string>{""});
    EXPECT_TRUE(Catalogue().GetItemByPid(101)->ShopPeformInfo.IsShow);
    EXPECT_EQ(Catalogue().GetItemByPid(102)->ShopPeformInfo.FlagType, FlagType::BestValue);
    EXPECT_EQ(pack->BagPeformInfo.DiscountType, GiftBagDiscountType::Discount);
    EXPECT_DOUBLE_EQ(pack->BagPeformInfo.DiscountRate(), 30);
    // A local channel's own discount replaces the product's while it is selected.
    user_->SetCountry("vn");
    Catalogue().OnChannelSwitchBack(Decode<pb::LocalPaymentSwitchNewConfigAry>(
        "LocalPaymentSwitchNew.bytes", R"({"ary": [{"channelID": "VNP", "isOpen": 1, "country": "vn"}]})"));
    Catalogue().OnLocalPriceBack(Decode<pb::LocalPaymentItemConfigAry>(
        "VnLocalPayment.bytes", R"({"ary": [{"PID": 301, "channels": [{"channelID": "VNP", "price": "1", "disRate": 20}]}]})"));
    // The rate is worked out when it is asked for, from the channel selected at that moment. The
    // pack was fetched before the local prices came, yet it reads 20 under VNP and 30 again under
    // OFFICIAL.
    ProductMgr::s_defaultChannel = "VNP";
    EXPECT_DOUBLE_EQ(pack->BagPeformInfo.DiscountRate(), 20);
    ProductMgr::s_defaultChannel = "OFFICIAL";
    EXPECT_DOUBLE_EQ(pack->BagPeformInfo.DiscountRate(), 30);
    EXPECT_EQ(Catalogue().GetItemByPid(101)->BagPeformInfo.GetFakeDiscountText(false, false), "");
    EXPECT_EQ(pack->ToString(), "pid = 301, productId = 9301, tradeType = TradeTypeMallBigPack, GroupType = DailyPackage");
    EXPECT_EQ(Catalogue().GetItemByPid(201)->GetSecondaryConfirmWin(), WinID::UIShopCardBoxVerify);
    EXPECT_EQ(Catalogue().GetItemByPid(202)->GetSecondaryConfirmWin(), WinID::UIShopSimpleVerify);
    EXPECT_EQ(pack->GetSecondaryConfirmWin(), WinID::UIShopTrade);
    EXPECT_FALSE(pack->IsNeedSecondaryConfirmation());
}

TEST_F(ProductCatalogue, DiscountTagsFollowTheLanguageKind) {
    LoadTables();
    const auto setTexts = [] {
        auto& texts = LanguageController::Instance()->LanguageDict();
        texts["UI.DiscountTip.SingleLine"] = "-{0}";
        texts["UIShop.Tag.Discount"] = "{0} off";
        texts["UIShop.Tag.More"] = "+{0}%";
    };
    // This is a copy, so the rates and the type set below do not reach the catalogue's product.
    GiftBagPeformInfo bag = Catalogue().GetItemByPid(301)->BagPeformInfo;
    struct Case {
        const char* language;
        double rate;
        const char* singleLine;
        const char* orgin;
    };
    // English shows the percentage taken off, without its fraction: 25.5 reads as 25. Chinese
    // shows the part still to pay, in tenths: 30 off leaves 70 percent, shown as 7, and 25 off
    // leaves 75 percent, shown as 7.5.
    const Case cases[] = {
        {"English", 30, "-30", "30 off"},
        {"English", 25.5, "-25", "25 off"},
        {"Chinese", 30, "-7", "7 off"},
        {"Chinese", 25, "-7.5", "7.5 off"},
    };
    for (const Case& c : cases) {
        LanguageController::Instance()->set_CurrentLanguage(c.language);
        // The texts are put in again after each change of language, so the expected strings do not
        // depend on what the change leaves in the dictionary.
        setTexts();
        bag._officialDisRate = c.rate;
        EXPECT_EQ(bag.GetFakeDiscountText(true, false), c.singleLine) << c.language << c.rate;
        EXPECT_EQ(bag.GetDiscountText(false, true), c.orgin) << c.language << c.rate;
    }
    // The language is still Chinese from the last case, where a discount of 30 would read as 7.
    // Extra content keeps its 30.
    bag.DiscountType = GiftBagDiscountType::SendMore;
    bag._officialDisRate = 30;
    EXPECT_EQ(bag.GetFakeDiscountText(false, true), "+30%") << "extra content reads as it is in every language";
}

}  // namespace
}  // namespace game::shop::test
