// The shortcut chain's configuration and the quick payments' products: the offers' order
// and limits from "NoMoneyEnergyPopConfig", the FastPay rows by island, today's counts,
// the coin and energy products and the payment-option row.

#include "core/DynamicConfig.h"
#include "core/UserPrefs.h"
#include "core/UserPropertyData.h"
#include "features/shop/IPlatformBonusOffer.h"
#include "features/shop/QuickPaymentParam.h"
#include "features/shop/ShopListItem.h"
#include "features/shop/ShortCutManager.h"
#include "features/shop/tests/PackFixture.h"
#include "features/slot/BetData.h"
#include "features/guide/island/NewUserWheelAndBuildGuide.h"
#include "state/GameStateMgr.h"
#include "state/IStartSource.h"
#include "state/TaskManager.h"

namespace game::shop::test {
namespace {

using Type = ShortCutPopType;

// Fixture for the shortcut chain and the quick payments. The tests work on the ShortCutManager
// singleton, so one that reads a second configuration calls Reset first and then feeds the text
// again.
class QuickPayTest : public PackTest {
protected:
    void SetUp() override {
        PackTest::SetUp();
    }
    void TearDown() override {
        PackTest::TearDown();
    }
    // Takes the kinds in the order the manager's own list holds them, so a test compares the
    // result of parsing and sorting in one expectation. Closed entries are included as well.
    static std::vector<Type> Order() {
        std::vector<Type> out;
        for (const PopConfigInfo& entry : ShortCutManager::Instance()->ListConfig()) out.push_back(entry.PopType);
        return out;
    }
    // Wraps the rows as the "ary" of a table, decodes them as a real table would be and hands over
    // a bare pointer. The decoded table ends with this helper, so what the manager answers later
    // has to come from rows it took during the call.
    void FastPayRows(const nlohmann::json& rows) {
        auto table = Decode<pb::FastPayConfigAry>("FastPay.bytes", nlohmann::json{{"ary", rows}}.dump());
        ShortCutManager::Instance()->SetFastPayConfig(table.get());
    }
};

TEST_F(QuickPayTest, TheDefaultConfigurationOrdersInviteGiftBagQuickPayMultiStage) {
    ShortCutManager::Instance()->ReadPopConfig(DynamicConfig::GetDefaultValue(DynamicConfigKeys::NoMoneyEnergyPopConfig));
    EXPECT_EQ(Order(), (std::vector<Type>{Type::Invite, Type::GiftBag, Type::QuickPay, Type::MultiStagePack}))
        << "the fifth segment has no kind";
    // The default text sets no daily limit: 0 is what an entry without one carries.
    for (const PopConfigInfo& entry : ShortCutManager::Instance()->ListConfig()) {
        EXPECT_TRUE(entry.OpenStatus);
        EXPECT_EQ(entry.DailyLimitTimes, 0);
    }
}

// A segment's place gives its kind (first QuickPay, second GiftBag, third Invite) and its three
// numbers are open, daily limit and sort order.
TEST_F(QuickPayTest, SegmentsAreReadUpToTheFirstBadOneAndSortedAllTheSame) {
    struct Case {
        const char* text;
        std::vector<Type> order;
    };
    // In "1,2,5|0,0,1" QuickPay has order 5 and GiftBag order 1, so GiftBag comes first. In the
    // second text the malformed "x,1" ends the reading, and the good segment after it is not
    // taken; the two read before it are still sorted, 3 before 4. In the third, orders 1, 2 and 0
    // put Invite in front.
    for (const Case& c : {Case{"1,2,5|0,0,1", {Type::GiftBag, Type::QuickPay}},
                          Case{"1,0,4|1,0,3|x,1|1,0,1", {Type::GiftBag, Type::QuickPay}},
                          Case{"1,0,1|1,0,2|1,0,0", {Type::Invite, Type::QuickPay, Type::GiftBag}},
                          Case{"", {}}}) {
        // Each case starts from a reset manager, so the list compared is the one its own text
        // gave.
        ShortCutManager::Reset();
        ShortCutManager::Instance()->ReadPopConfig(c.text);
        EXPECT_EQ(Order(), c.order) << c.text;
    }
    ShortCutManager::Reset();
    ShortCutManager::Instance()->ReadPopConfig("1,2,5|0,0,1");
    const PopConfigInfo* quick = ShortCutManager::Instance()->GetPopConfigInfoByPopType(Type::QuickPay);
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(quick->DailyLimitTimes, 2);
    // A closed kind stays in the list with its flag down, while a kind whose segment is absent has
    // no entry at all and gives null. Code that looks up a kind has to handle both.
    EXPECT_FALSE(ShortCutManager::Instance()->GetPopConfigInfoByPopType(Type::GiftBag)->OpenStatus);
    EXPECT_EQ(ShortCutManager::Instance()->GetPopConfigInfoByPopType(Type::Invite), nullptr);
}

TEST_F(QuickPayTest, FastPayRowsCoverTheirLowerBoundButNotTheUpperOne) {
    // The two rows meet at island 5, which shows which one owns the shared bound: the first covers
    // 1 to 4, the second 5 to 8. The second has no products, so an empty list from it is told from
    // no row by its maxPlanet.
    FastPayRows({{{"MinPlanet", 1}, {"MaxPlanet", 5}, {"FastPayID", {104, 105}}},
                 {{"MinPlanet", 5}, {"MaxPlanet", 9}, {"FastPayID", nlohmann::json::array()}}});
    struct Case {
        int island;
        std::vector<std::int32_t> pids;
        int maxPlanet;
    };
    // Island 4 still reads the first row (maxPlanet 5), island 5 the second (maxPlanet 9, no
    // products). Island 9 lies past both and gets a default row with maxPlanet 0.
    for (const Case& c : {Case{1, {104, 105}, 5}, Case{4, {104, 105}, 5}, Case{5, {}, 9}, Case{9, {}, 0}}) {
        island_->islandId = c.island;
        const FastPayConfigInfo row = ShortCutManager::Instance()->GetFastPayConfigInfoByPlanet();
        EXPECT_EQ(row.pids, c.pids) << c.island;
        EXPECT_EQ(row.maxPlanet, c.maxPlanet) << c.island;
    }
    // The energy offer: the row's first product, an empty one without.
    island_->islandId = 2;
    // Island 2 falls in the row of 104 and 105, and the offer takes the first of the two.
    EXPECT_EQ(QuickPaymentEnergyParam().GetItem()->Pid(), 104);
    island_->islandId = 20;
    // Island 20 has no row. The offer still returns an item, one with no positive product id and
    // an amount of 0, so callers tell it by the id and not by a null check.
    ShopListItemPtr none = QuickPaymentEnergyParam().GetItem();
    ASSERT_NE(none, nullptr);
    EXPECT_LE(none->Pid(), 0);
    EXPECT_EQ(none->BuyNumTotal(), 0);
    // A table of the wrong kind or without rows keeps the rows read before.
    ShortCutManager::Instance()->SetFastPayConfig(nullptr);
    auto empty = Decode<pb::FastPayConfigAry>("FastPay.bytes", R"({"ary": []})");
    // The second table decodes well but has no rows. Neither it nor the null before it may clear
    // the two rows, hence the count of 2.
    ShortCutManager::Instance()->SetFastPayConfig(empty.get());
    EXPECT_EQ(ShortCutManager::Instance()->ListFastPayConfig().size(), 2u);
}

TEST_F(QuickPayTest, TheCoinOfferCoversTheShortfall) {
    // The coin products give their amounts scaled by the island's coefficient, so the
    // shortfalls are set against what the items give here, not their configured numbers.
    const std::int64_t small = products_->GetItemByPid(801)->BuyNumTotal();
    const std::int64_t middle = products_->GetItemByPid(802)->BuyNumTotal();
    const std::int64_t large = products_->GetItemByPid(803)->BuyNumTotal();
    EXPECT_EQ(small, ScaleByIsland(5000));
    EXPECT_EQ(middle, ScaleByIsland(10000));
    // The cases below rely on the three amounts being strictly ascending, so the test stops here
    // if the scaling ever makes two of them equal.
    ASSERT_LT(small, middle);
    ASSERT_LT(middle, large);
    struct Case {
        std::int64_t need, held;
        int pid;
    };
    // The shortfall is need minus held, and the smallest product that covers it is chosen. One
    // coin more than the small amount moves up to 802, exactly the middle amount is still 802, and
    // one more gives 803. Needing 12000 with 20000 held leaves no shortfall and gives the
    // smallest, 801; twice the large amount is beyond all three and gives the largest, 803.
    for (const Case& c : {Case{2000 + small + 1, 2000, 802}, Case{2000 + middle, 2000, 802}, Case{12000, 20000, 801},
                          Case{2000 + middle + 1, 2000, 803}, Case{2000 + 2 * large, 2000, 803}}) {
        // The balance is set before the parameter is built, since the offer depends on both.
        user_->Money()->set_RealValue(c.held);
        QuickPaymentMoneyParam param(c.need);
        EXPECT_EQ(param.Type, pb::TradeTypeFastPayMoney);
        EXPECT_EQ(param.GetItem()->Pid(), c.pid) << c.need << " with " << c.held;
    }
    EXPECT_EQ(QuickPaymentEnergyParam().Type, pb::TradeTypeFastPayTili);
}

TEST_F(QuickPayTest, ThePaymentOptionRowHoldsTheHitAndTheNextLargerOnes) {
    struct Case {
        std::int64_t need;
        std::vector<int> pids;
        int hit;
    };
    // The row has three products in each case, but the hit's place in it varies: 60 hits 814 in
    // the middle, 5 hits 811 at the start, and 1000 hits 815 at the end. Callers should use the
    // hit they are given and not assume a position.
    for (const Case& c : {Case{60, {813, 814, 815}, 814}, Case{5, {811, 812, 813}, 811}, Case{1000, {813, 814, 815}, 815}}) {
        ShopListItemPtr hit;
        std::vector<int> pids;
        for (const auto& item : products_->GetItemListForBasicAsset("diamond", c.need, 3, hit)) pids.push_back(item->Pid());
        EXPECT_EQ(pids, c.pids) << c.need;
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->Pid(), c.hit) << c.need;
    }
}

TEST_F(QuickPayTest, TodaysCountsReadZeroOnAnotherDate) {
    // Each kind has its own key, the common prefix followed by the kind's name, and the value is
    // written as date|count.
    const std::string key = std::string(ShortCutManager::PopTimesKey) + "QuickPay";
    UserPrefs::SetString(key, ShortCutManager::LocalDate() + "|2");
    EXPECT_EQ(ShortCutManager::GetPopTimes(Type::QuickPay), 2);
    // The stored count is still 2, but it belongs to another date, so it reads as 0 without
    // anything having to clear it at midnight.
    UserPrefs::SetString(key, "1/1/1999|2");
    EXPECT_EQ(ShortCutManager::GetPopTimes(Type::QuickPay), 0);
    // A count that is no number reads as 0 even under today's date.
    UserPrefs::SetString(key, ShortCutManager::LocalDate() + "|x");
    EXPECT_EQ(ShortCutManager::GetPopTimes(Type::QuickPay), 0);
}

TEST_F(QuickPayTest, EnergyEqualToTheBetIsEnough) {
    slot::BetData::SetMultiple(3);
    ASSERT_EQ(slot::BetData::Multiple(), 3);
    user_->Energy()->set_RealValue(3);
    // Takes the bet of 3 as the energy to be covered. The later change of energy to 2 needs no
    // second call, because the answer compares the energy held at that moment.
    ShortCutManager::Instance()->CheckEnergy();
    EXPECT_TRUE(ShortCutManager::Instance()->IsEnergyEnough());
    user_->Energy()->set_RealValue(2);
    EXPECT_FALSE(ShortCutManager::Instance()->IsEnergyEnough());
}

}  // namespace
}  // namespace game::shop::test

namespace game::shop::test {
namespace {

// Start source of a guest player, the kind of player the binding offer is for.
struct GuestSource final : IStartSource {
    int VersionCode() override { return 1; }
    bool IsInternational() override { return true; }
    bool IsGuest() override { return true; }
    std::string NativeVersion() override { return {}; }
    Platform CurrentPlatform() override { return Platform::Marrowby; }
};

TEST_F(QuickPayTest, AGuestIsAskedToBindOnceADayAndNoOfferIsQueuedMeanwhile) {
    auto* tasks = managers_->AddComponent<TaskManager>();
    GuestSource guest;
    Services::Provide<IStartSource>(guest, this);
    PublishTables({{"ClientGeneral.bytes", nlohmann::json::array({{{"key", "PopBindAccountForShortCut"}, {"value", "1"}},
                                                                  {{"key", "ShowPlatformBonusIslandId"}, {"value", "1"}}})}});
    // The published settings, among them the switch for the binding offer, take effect through
    // this load. It is a routine spread over frames, so the engine has to be run until it ends,
    // before the first Show.
    auto load = configCentre_->StartRoutine(DynamicConfig::LoadConfig());
    RunUntil([&] { return !load.IsRunning(); });
    ASSERT_TRUE(DynamicConfig::IsConfigBack());
    ShortCutManager::Instance()->ReadPopConfig("1,0,1");
    NewUserWheelAndBuildGuide::set_Guide2Wheel(1);
    NewUserWheelAndBuildGuide::set_Guide2Island(1);

    // Coins short off the build page: no binding offer, the chain runs.
    ShortCutManager::Instance()->Show(pb::TradeTypeFastPayMoney, ReportModules(pb::ReportMod1Build));
    EXPECT_EQ(UserPrefs::GetString("PopBindAccountTimesShortCut"), "");
    Frames(3);
    // Drops what the first call set going, so that a running process seen below can be put down to
    // the second call. The configuration is read again after the reset.
    ShortCutManager::Reset();
    ShortCutManager::Instance()->ReadPopConfig("1,0,1");

    ShortCutManager::Instance()->Show(pb::TradeTypeFastPayTili, ReportModules(pb::ReportMod1Play));
    EXPECT_TRUE(ShortCutManager::Instance()->IsExcuteProcess()) << "the binding offer is open";
    // The offer's own record uses the same date|count form as the chain's daily counts, here
    // today's first.
    EXPECT_EQ(UserPrefs::GetString("PopBindAccountTimesShortCut"), ShortCutManager::LocalDate() + "|1");
    // With no energy left the popup would have a reason to appear; the process already running is
    // what keeps it out of the queue.
    user_->Energy()->set_RealValue(0);
    ShortCutManager::Instance()->ShowNoEngryPop();
    EXPECT_EQ(tasks->QueuedCount(), 0u) << "not queued while the offer is open";
    // The source is a local of this test, so it is withdrawn before it goes out of scope.
    Services::Remove<IStartSource>();
}

}  // namespace
}  // namespace game::shop::test

namespace game::shop::test {
namespace {

// A bonus whose due state the test flips and which counts how often it was shown, so the same
// object serves both halves of the test.
struct DueBonus final : IPlatformBonusOffer {
    bool due = false;
    int shown = 0;
    bool IsDue() override { return due; }
    void Show() override { ++shown; }
};

// Out of energy, a due platform bonus is offered in place of the chain; otherwise the
// chain runs.
TEST_F(QuickPayTest, ADuePlatformBonusIsOfferedBeforeTheOutOfEnergyChain) {
    managers_->AddComponent<GameStateMgr>();  // the queue runs tasks only with player input
    managers_->AddComponent<TaskManager>();
    DueBonus bonus;
    Services::Provide<IPlatformBonusOffer>(bonus, this);
    ShortCutManager::Instance()->ReadPopConfig("1,0,1");
    NewUserWheelAndBuildGuide::set_Guide2Wheel(1);
    NewUserWheelAndBuildGuide::set_Guide2Island(1);
    slot::BetData::SetMultiple(2);
    // Energy 5 covers the bet of 2 when it is checked; dropping to 0 afterwards is what makes the
    // player run out.
    user_->Energy()->set_RealValue(5);
    ShortCutManager::Instance()->CheckEnergy();  // takes the bet the energy must cover
    user_->Energy()->set_RealValue(0);

    // The queue runs the popup at once while nothing else is queued.
    bonus.due = true;
    ShortCutManager::Instance()->ShowNoEngryPop();
    EXPECT_EQ(bonus.shown, 1);
    EXPECT_FALSE(ShortCutManager::Instance()->IsExcuteProcess()) << "no offer chain beside the bonus";

    // Same manager and same energy as before, so the bonus no longer being due is the one
    // difference that lets the chain start. The count staying at 1 shows the bonus was not offered
    // again.
    bonus.due = false;
    ShortCutManager::Instance()->ShowNoEngryPop();
    EXPECT_EQ(bonus.shown, 1);
    EXPECT_TRUE(ShortCutManager::Instance()->IsExcuteProcess()) << "the chain runs when no bonus is due";
    Services::Remove<IPlatformBonusOffer>();
}

}  // namespace
}  // namespace game::shop::test
