// The shop model: group order, promotion windows and the first-item rule, the tables'
// flags, grouping the catalogue and the devserver's tables through the configuration
// centre.

#include <algorithm>
#include <array>
#include <vector>

#include "core/EventCenter.h"
#include "features/shop/tests/ShopModelFixture.h"

namespace game::shop::test {
namespace {

// Feeds the shop model hand-written or shipped tables and reads back its groups, promotion windows
// and first-item flags. LoadTables brings in the product catalogue that mgr_ answers from,
// LoadShopTables hands the shop its own tables, and prices are promoted once both are in. Windows
// are given as offsets in seconds from the server's time, so the cases hold whenever they run.
// Several tests also build a ShopItemGroup by hand, to check its rules apart from the tables.
constexpr std::int64_t Hour = 3600;

class ShopModel : public ShopModelTest {};

TEST_F(ShopModel, GroupsAreInDisplayOrderAndTheAdBoxFollowsItsRow) {
    LoadTables();
    // The rows come in as 3, -1, 1 and must leave as -1, 1, 3: a negative order sorts to the front
    // and does not hide the group. Index 1 is then the row with id 2, which is how its headType of
    // 4 is found there.
    LoadShopTables(R"({"ary": [{"id": 1, "order": 3}, {"id": 6, "order": -1}, {"id": 2, "order": 1, "headType": 4}]})");
    std::vector<int> orders;
    for (const ShopGroupDetail& group : Shop().ShopGroups) orders.push_back(group.Order());
    EXPECT_EQ(orders, (std::vector<int>{-1, 1, 3}));
    EXPECT_EQ(Shop().ShopGroups[1].Type(), ShopGroupType::Energy);
    EXPECT_EQ(Shop().ShopGroups[1].HeadType(), 4);
    EXPECT_FALSE(Shop().IsShopADBoxOpened());
}

// The shipped group table shows the limited card boxes' group, whose three products are
// what the offer window and the shop's group list.
TEST_F(ShopModel, TheShippedGroupTableShowsTheLimitedCardBoxGroup) {
    LoadTables();
    LoadShopTables();
    std::vector<ShopGroupType> types;
    for (const ShopGroupDetail& group : Shop().ShopGroups) types.push_back(group.Type());
    EXPECT_NE(std::find(types.begin(), types.end(), ShopGroupType::LimitCardBox), types.end());
    std::vector<int> pids;
    for (const ShopListItemPtr& item : Shop().GetItemList(ShopGroupType::LimitCardBox)) pids.push_back(item->Pid());
    EXPECT_EQ(pids, (std::vector<int>{701, 702, 703}));
}

// A table that arrives with no rows does not count as an answer: the groups stay empty and
// IsConfigBack stays false, so the shop goes on waiting rather than opening with nothing in it.
TEST_F(ShopModel, AnEmptyGroupTableIsNotTaken) {
    Shop().OnShopGroupConfig(Decode<pb::ShopGroupConfigAry>("ShopGroup.bytes", R"({"ary": []})"));
    Shop().OnMallBoxShowConfig(Decode<pb::ShopMallBoxShowConfigAry>("ShopMallBoxShow.bytes", R"({"ary": []})"));
    LoadShopTables(R"({"ary": []})");
    EXPECT_TRUE(Shop().ShopGroups.empty());
    EXPECT_FALSE(Shop().IsConfigBack());
    EXPECT_EQ(Shop().MallBoxDetails().size(), 3u);
    EXPECT_EQ(Shop().MallBoxDetails().front().LanguageText(), "Shop.MallBox.Pop4");
}

// The first matching row wins, not the one that lasts longest: with both windows open, ending in
// one and in five hours, the end kept is the one hour of the first row. A row that is over or has
// not begun is passed over, and if no row holds, the type gets no entry at all.
TEST_F(ShopModel, TheFirstSwitchRowWhoseWindowHoldsNowWins) {
    struct Case {
        const char* what;
        // Each triple is the group type, then the window's start and end in seconds from now.
        std::array<std::int64_t, 3> first, second;
        std::int64_t endFromNow;  // 0: not switched
    };
    const std::int64_t money = static_cast<std::int64_t>(ShopGroupType::Money);
    for (const Case& c : {
             Case{"first outside, second inside", {money, -3 * Hour, -Hour}, {money, -Hour, 2 * Hour}, 2 * Hour},
             Case{"both inside", {money, -Hour, Hour}, {money, -Hour, 5 * Hour}, Hour},
             Case{"both outside", {money, Hour, 2 * Hour}, {money, -5 * Hour, -Hour}, 0},
         }) {
        // Every case starts from an empty shop. The last one expects no entry and must not depend
        // on what the case before it left behind.
        Shop().ClearDataAndStatus();
        // The end is compared to the exact second below, so the time is read right before the
        // table is built and no frame is run in between.
        const std::int64_t now = UserData::ServerTime();
        Shop().OnDisSwitchConfig(Decode<pb::ShopDisSwitchConfigAry>("ShopDisSwitch.bytes", Switches({c.first, c.second})));
        auto it = Shop().DisCoutTimeDict.find(ShopGroupType::Money);
        if (c.endFromNow == 0) {
            EXPECT_EQ(it, Shop().DisCoutTimeDict.end()) << c.what;
            continue;
        }
        ASSERT_NE(it, Shop().DisCoutTimeDict.end()) << c.what;
        EXPECT_EQ(it->second, now + c.endFromNow) << c.what;
    }
}

TEST_F(ShopModel, UnreadableTimesSkipTheRowAndNoSwitchedTypeSkipsTheDiscountTable) {
    Shop().OnDisSwitchConfig(Decode<pb::ShopDisSwitchConfigAry>(
        "ShopDisSwitch.bytes", R"({"ary": [{"propType": 1, "startTime": "yesterday", "endTime": "20991231 00:00:00"}]})"));
    EXPECT_TRUE(Shop().DisCoutTimeDict.empty());
    // Nothing switched: the discount table counts as back without a request.
    LoadTables();
    Shop().OnShopGroupConfig(Decode<pb::ShopGroupConfigAry>("ShopGroup.bytes", ContentTable("ShopGroup")));
    Shop().OnMallBoxShowConfig(Decode<pb::ShopMallBoxShowConfigAry>("ShopMallBoxShow.bytes", ContentTable("ShopMallBoxShow")));
    Shop().OnMallBoxPopConfig(Decode<pb::ShopMallBoxPopConfigAry>("ShopMallBoxPop.bytes", ContentTable("ShopMallBoxPop")));
    // Three tables were handed over after the switches, and the discount table was not among them.
    // This would stay false if the shop still waited for it.
    EXPECT_TRUE(Shop().IsConfigBack());
    EXPECT_TRUE(Shop().ItemDisCfgDict.empty());
}

TEST_F(ShopModel, PromotionsApplyWhenCatalogueAndTablesAreBothInWhicheverComesLast) {
    const std::int64_t energy = static_cast<std::int64_t>(ShopGroupType::Energy);
    const std::string switches = Switches({{energy, -Hour, Hour}});
    for (bool catalogueFirst : {true, false}) {
        Shop().ClearDataAndStatus();
        // The catalogue has to go as well as the shop's state, or the second round would start
        // with the products already in and not test the other order.
        mgr_->ClearDataAndStatus();
        if (catalogueFirst) LoadTables();
        LoadShopTables(ContentTable("ShopGroup"), switches);
        if (!catalogueFirst) LoadTables();
        ShopListItemPtr pack = mgr_->GetItemByPid(202);  // 1,000 coins, discount 200 (500 on island 3)
        EXPECT_EQ(pack->Discount, 500) << catalogueFirst;
        EXPECT_TRUE(Shop().IsShopGroupInDiscount(ShopGroupType::Energy, false)) << catalogueFirst;
        EXPECT_FALSE(Shop().IsShopGroupInDiscount(ShopGroupType::Energy, true)) << catalogueFirst;
        // The answer is the time left, not the time of the end: the window closes at now + 3600,
        // so 3600 is left. Money has no switch row and gives 0.
        EXPECT_EQ(Shop().GetExpireTime(ShopGroupType::Energy), Hour) << catalogueFirst;
        EXPECT_EQ(Shop().GetExpireTime(ShopGroupType::Money), 0) << catalogueFirst;
    }
}

TEST_F(ShopModel, OnlyTheFirstItemDecidesWhetherAGroupIsPromoted) {
    LoadTables();
    ShopItemGroup group(ShopGroupType::Money);
    group.SetSendAndDisState(UserData::ServerTime() + Hour);
    // Both are copies, so promoting one of them leaves the catalogue's own item as it was.
    auto plain = std::make_shared<ShopListItem>(*mgr_->GetItemByPid(101));
    auto promoted = std::make_shared<ShopListItem>(*mgr_->GetItemByPid(102));
    promoted->SetSendAndDisInfo(10, 20);
    ASSERT_TRUE(group.AddItem(plain));
    ASSERT_TRUE(group.AddItem(promoted));
    // This copy is a different object with the same product id, so the refusal goes by product and
    // not by pointer.
    EXPECT_FALSE(group.AddItem(std::make_shared<ShopListItem>(*plain))) << "a product is in a group once";
    EXPECT_FALSE(group.IsInDiscount());
    EXPECT_FALSE(group.IsInSend());
    // Nothing changes but the order, yet both answers turn true: a promoted item further back in
    // the group has no say.
    std::swap(group.items[0], group.items[1]);
    EXPECT_TRUE(group.IsInDiscount());
    EXPECT_TRUE(group.IsInSend());
    // An end equal to the present moment already counts as over, although the first item still
    // carries its promotion.
    group.SetSendAndDisState(UserData::ServerTime());
    EXPECT_FALSE(group.IsInDiscount()) << "no time left";
}

TEST_F(ShopModel, SendMoreCountsWhenTheFirstItemGetsAtLeastOneUnitMore) {
    LoadTables(ContentTable("PayPrice"), R"({"ary": [
        {"PID": 501, "PriceID": 3, "TradeType": 10, "groupType": 2, "BuyItem": [{"type": "heart", "num": 100, "maxNum": 100}]},
        {"PID": 502, "PriceID": 3, "TradeType": 10, "groupType": 2, "BuyItem": [{"type": "heart", "num": 99, "maxNum": 99}]}]})");
    // The 1 set below works as a percentage: 1% of 100 is one whole unit and counts, while 1% of
    // 99 is 0.99 and does not.
    for (const auto& [pid, inSend] : {std::pair{501, true}, std::pair{502, false}}) {
        ShopItemGroup group(ShopGroupType::Energy);
        group.SetSendAndDisState(UserData::ServerTime() + Hour);
        auto item = std::make_shared<ShopListItem>(*mgr_->GetItemByPid(pid));
        item->SetSendAndDisInfo(0, 1);
        group.AddItem(item);
        EXPECT_EQ(group.IsInSend(), inSend) << pid;
    }
}

TEST_F(ShopModel, ExpiredPromotionsAreDroppedAndEachCleanRaisesTheEvent) {
    const std::int64_t energy = static_cast<std::int64_t>(ShopGroupType::Energy);
    LoadTables();
    LoadShopTables(ContentTable("ShopGroup"), Switches({{energy, -Hour, 10}}));
    int fresh = 0;
    // Listening starts after the tables are in, so events raised while loading are not counted.
    // The first GetItemList raises one even though nothing has expired yet.
    EventCenter::AddListener(EventNames::FreshDisAndSendState, [&] { ++fresh; }, this);
    EXPECT_EQ(Shop().GetItemList(ShopGroupType::Energy).front()->Discount, 500);
    EXPECT_EQ(fresh, 1);
    // The window closes 10 seconds from now, so 11 seconds take it just past its end.
    engine().RunFor(11);
    EXPECT_EQ(Shop().GetItemList(ShopGroupType::Energy).front()->Discount, 0);
    EXPECT_EQ(fresh, 2);
    // A type with no group behind it gives an empty list, false and 0, so callers may ask without
    // checking first.
    EXPECT_TRUE(Shop().GetItemList(static_cast<ShopGroupType>(7)).empty());
    EXPECT_FALSE(Shop().IsShopGroupInDiscount(static_cast<ShopGroupType>(7), false));
    EXPECT_EQ(Shop().GetExpireTime(static_cast<ShopGroupType>(7)), 0);
}

TEST_F(ShopModel, ASecondCatalogueOnlyAddsProductsToTheirGroups) {
    LoadTables();
    LoadShopTables();
    const std::size_t coins = Shop().GetItemList(ShopGroupType::Money).size();
    EXPECT_EQ(coins, 3u);
    // The product is taken out of the catalogue directly and the event raised by hand, which makes
    // the shop group the catalogue again without it.
    mgr_->Items.erase(101);
    EventCenter::Invoke(EventNames::ProductCfgRspBack);
    EXPECT_EQ(Shop().GetItemList(ShopGroupType::Money).size(), coins) << "a removed product stays";
    // A product put into a group by its activity.
    Shop().StartRoutine(Shop().SetItemGroup(301, ShopGroupType::DailyPackage));
    // SetItemGroup is a routine, so the frame lets it do its work before the group is read.
    engine().RunFrame();
    ASSERT_EQ(Shop().GetItemList(ShopGroupType::DailyPackage).size(), 1u);
    EXPECT_EQ(Shop().GetItemList(ShopGroupType::DailyPackage).front()->Pid(), 301);
}

}  // namespace
}  // namespace game::shop::test
