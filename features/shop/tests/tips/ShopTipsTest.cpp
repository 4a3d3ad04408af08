// The shop tab's tips: the pop rows in priority order, the red promotion tip, the green
// advert-box tip with its box countdowns and its wait, the next-show times kept on the
// device across a restart of the shop model, and the tab's answers below the notice island.

#include <string>
#include <vector>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "engine/PlayerPrefs.h"
#include "features/main/NavigationMgr.h"
#include "features/shop/UIShopNavigationTip.h"
#include "features/shop/tests/FakeShopServices.h"
#include "features/shop/tests/ShopModelFixture.h"
#include "state/NewDays.h"

namespace game::shop::test {
namespace {

// Next-show times and the discount windows are in seconds; a switch from -Hour to Hour is a
// discount running now.
constexpr std::int64_t Hour = 3600;
constexpr int Energy = 2;
// Unlike the content's own group table, this one has the advert boxes' group switched on, which
// the green tip needs.
constexpr const char* GroupsWithBoxes = R"({"ary": [{"id": 2, "order": 1}, {"id": 1, "order": 2}, {"id": 6, "order": 0}]})";
// Box row 1 governs the red tip and row 2 the green one. The appear value is the pause in seconds
// before a kind may show again: 300 for red, 600 for green.
constexpr const char* RedAndGreen = R"({"ary": [{"shopMallBoxID": 1, "shopMallBoxSwitch": 1, "shopMallBoxAppear": 300},
                                              {"shopMallBoxID": 2, "shopMallBoxSwitch": 1, "shopMallBoxAppear": 600}]})";
// Leaves out the green row, so the advert-box tip has to fall back on its built-in pause.
constexpr const char* RedOnly = R"({"ary": [{"shopMallBoxID": 1, "shopMallBoxSwitch": 1, "shopMallBoxAppear": 300}]})";
// The discount (popID 4) has the lowest priority number and is tried first. The language value
// picks the text: "4" leads to "Shop.MallBox.Pop4".
constexpr const char* AllKinds = R"({"ary": [{"popID": 4, "popPriority": 1, "popShowLanguage": "4"},
                                           {"popID": 2, "popPriority": 2, "popShowLanguage": "2"},
                                           {"popID": 5, "popPriority": 3, "popShowLanguage": "5"}]})";
constexpr const char* BoxesOnly = R"({"ary": [{"popID": 5, "popPriority": 1, "popShowLanguage": "5"}]})";

const std::vector<MallBoxKey> Kinds = {MallBoxKey::AchievementBag, MallBoxKey::ShopMore, MallBoxKey::CardMore,
                                       MallBoxKey::ShopDiscount, MallBoxKey::ADBox};

// Fixture that makes the causes of a tip controllable: the fakes for subsidies, achievement pack
// and extra cards say what there is to show, and the tests then start the shop or try a row by
// hand. Set the fakes and the island before Start, because the tips are evaluated within it.
class ShopTips : public ShopModelTest {
protected:
    void SetUp() override {
        ShopModelTest::SetUp();
        Services::Provide<IShopSubsidies>(subsidies_, this);
        Services::Provide<IShopAchievePack>(achieve_, this);
        Services::Provide<IShopGuardCardBoxes>(cards_, this);
        auto& texts = LanguageController::Instance()->LanguageDict();
        // Each text is its own key, so the tip's words tell which row was chosen.
        for (const char* key : {"Shop.MallBox.Pop2", "Shop.MallBox.Pop4", "Shop.MallBox.Pop5"}) texts[key] = key;
        EventCenter::AddListener(EventNames::ShowNavigationBubble, {this, &ShopTips::OnBubble}, this);
    }
    void TearDown() override {
        // The listener points into this fixture, so it goes before the base class takes the rest
        // down.
        EventCenter::RemoveListenersOf(this);
        ShopModelTest::TearDown();
    }
    void OnBubble(const std::string& page) { bubbles_.push_back(page); }

    // The tables, the dynamic settings and then the catalogue, whose arrival runs the tips.
    void Start(const std::string& groups, const std::string& show, const std::string& pop,
               const std::string& switches = Switches({{Energy, -Hour, Hour}})) {
        ShopMgr& shop = Shop();
        shop.OnShopGroupConfig(Decode<pb::ShopGroupConfigAry>("ShopGroup.bytes", groups));
        shop.OnMallBoxShowConfig(Decode<pb::ShopMallBoxShowConfigAry>("ShopMallBoxShow.bytes", show));
        shop.OnMallBoxPopConfig(Decode<pb::ShopMallBoxPopConfigAry>("ShopMallBoxPop.bytes", pop));
        shop.OnDisSwitchConfig(Decode<pb::ShopDisSwitchConfigAry>("ShopDisSwitch.bytes", switches));
        // A model that already has its catalogue keeps it; a new one, as after Restart, gets it
        // here.
        if (!shop.IsConfigBack())
            shop.OnDiscountConfig(Decode<pb::ShopDiscountConfigAry>("ShopDiscount.bytes", ContentTable("ShopDiscount")));
        EventCenter::Invoke(EventNames::OnSetupDynamicConfig);
        LoadTables();
        // Gives the work set off by the tables and the event two frames to finish before a test
        // looks at the tip.
        engine().RunFrames(2);
    }
    // Asks the present model each time. A reference kept across Restart would point into the
    // destroyed shop.
    UIShopNavigationTip& Tip() { return *Shop().NavigationTip(); }
    static std::int64_t Now() { return NewDays::LocalTimeStamp(); }
    // The kind's next-show time lies `seconds` after the last second or two.
    static void ExpectNextIn(MallBoxKey kind, std::int64_t seconds) {
        // The clock may have moved on since the tip was triggered, so for 300 the stored time may
        // lie 298 to 300 seconds ahead of now, but not beyond that.
        const std::int64_t next = UIShopNavigationTip::GetTriggerTimeCondition(kind);
        EXPECT_GE(next, Now() + seconds - 2) << MallBoxKeyName(kind);
        EXPECT_LE(next, Now() + seconds) << MallBoxKeyName(kind);
    }
    // The shop model as a new login makes it; the device keeps its next-show times.
    void Restart() {
        engine::Destroy(shop_);
        // The frame lets the destruction take place before the next model is made; with the
        // pointer cleared, Shop() creates a new one and does not return the old.
        engine().RunFrame();
        shop_ = nullptr;
        Shop();
    }

    FakeShopSubsidies subsidies_;
    FakeAchievePack achieve_;
    FakeGuardCardBoxes cards_;
    std::vector<std::string> bubbles_;
};

TEST_F(ShopTips, ARedDiscountTipPausesItsKindAcrossARestartWhileTheOthersStayDue) {
    for (MallBoxKey kind : Kinds) {
        EXPECT_TRUE(UIShopNavigationTip::IsTriggerTimeCondition(kind)) << MallBoxKeyName(kind);
        // A kind that has never been shown has no stored time, reads -1 and counts as due.
        EXPECT_EQ(UIShopNavigationTip::GetTriggerTimeCondition(kind), -1);
    }
    subsidies_.opened = false;
    Start(ContentTable("ShopGroup"), RedAndGreen, AllKinds);
    EXPECT_TRUE(Tip().RedTriggled());
    EXPECT_FALSE(Tip().GreenTriggled());
    EXPECT_TRUE(Tip().IsShowRedNotice());
    EXPECT_TRUE(Tip().IsShowSpecial());
    EXPECT_TRUE(Tip().IsShowBubble());
    // The number on the red dot is the count of items in the discounted group, not the number of
    // tips.
    EXPECT_EQ(Tip().RedNoticeNum(), static_cast<int>(Shop().GetItemList(ShopGroupType::Energy).size()));
    EXPECT_EQ(Tip().TipsWords, "Shop.MallBox.Pop4");
    EXPECT_EQ(bubbles_, std::vector<std::string>{"shop"});
    // The trigger also sets where the shop will open: on the discounted group, with its position
    // to be changed.
    EXPECT_EQ(ShopMgr::s_currentShowType, ShopGroupType::Energy);
    EXPECT_TRUE(ShopMgr::s_needChangePosition);
    ExpectNextIn(MallBoxKey::ShopDiscount, 300);
    // The pause belongs to the kind that showed. The rest stay due, even those that are rows of
    // the same table.
    for (MallBoxKey kind : Kinds) {
        EXPECT_EQ(UIShopNavigationTip::IsTriggerTimeCondition(kind), kind != MallBoxKey::ShopDiscount);
    }
    // Entering the shop clears the flags.
    Shop().ClearTipState();
    // Clearing takes away the dot but not the stored time, which is why the discount is still
    // paused after the restart below.
    EXPECT_FALSE(Tip().IsShowRedNotice());

    Restart();
    EXPECT_FALSE(UIShopNavigationTip::IsTriggerTimeCondition(MallBoxKey::ShopDiscount));
    bubbles_.clear();
    Start(ContentTable("ShopGroup"), RedAndGreen, AllKinds);
    EXPECT_FALSE(Tip().RedTriggled()) << "the discount waits, and nothing else runs";
    EXPECT_TRUE(bubbles_.empty());
    // Runs out the red row's 300 seconds. The row is then tried directly, and being first in
    // priority order it is the front one.
    engine().RunFor(300);
    EXPECT_TRUE(UIShopNavigationTip::IsTriggerTimeCondition(MallBoxKey::ShopDiscount));
    EXPECT_TRUE(Shop().TryTriggerTip(Shop().MallBoxDetails().front()));
}

TEST_F(ShopTips, RowsWithANegativePriorityOrWithoutTheirCauseShowNothing) {
    subsidies_.opened = false;
    // Four rows that must stay silent for different reasons: the discount is off by its priority
    // of -1 although one is running, kinds 1 and 3 have no cause yet, and 9 is no known kind.
    Start(ContentTable("ShopGroup"), RedAndGreen,
          R"({"ary": [{"popID": 4, "popPriority": -1, "popShowLanguage": "4"},
                      {"popID": 1, "popPriority": 1, "popShowLanguage": "1"},
                      {"popID": 3, "popPriority": 2, "popShowLanguage": "3"},
                      {"popID": 9, "popPriority": 3, "popShowLanguage": "9"}]})");
    EXPECT_FALSE(Tip().RedTriggled());
    // A row that is refused must not start a pause either, or its kind would be blocked once its
    // cause appears.
    for (MallBoxKey kind : Kinds) EXPECT_EQ(UIShopNavigationTip::GetTriggerTimeCondition(kind), -1);
    // The rows are sorted by priority, so the negative one is at the front. The indexes used below
    // follow from that: 1 is the achievement pack, 2 the extra cards, 3 the unknown kind.
    ASSERT_EQ(Shop().MallBoxDetails().front().Order(), -1);
    EXPECT_FALSE(Shop().TryTriggerTip(Shop().MallBoxDetails().front())) << "a discount runs, but the row is off";

    // The achievement pack and the extra cards show once their features say so.
    achieve_.canShow = true;
    EXPECT_TRUE(Shop().TryTriggerTip(Shop().MallBoxDetails()[1]));
    EXPECT_EQ(Tip().RedNoticeNum(), 1);
    EXPECT_EQ(ShopMgr::s_currentShowType, ShopGroupType::AchievePackage);
    // Two entries give a notice number of 2: the entries are counted, not the values in them.
    cards_.extra = {{1, 3}, {3, 5}};
    EXPECT_TRUE(Shop().TryTriggerTip(Shop().MallBoxDetails()[2]));
    EXPECT_EQ(Tip().RedNoticeNum(), 2);
    EXPECT_EQ(ShopMgr::s_currentShowType, ShopGroupType::GuardCardBox);
    EXPECT_FALSE(Shop().TryTriggerTip(Shop().MallBoxDetails()[2])) << "paused now";
    EXPECT_FALSE(Shop().TryTriggerTip(Shop().MallBoxDetails()[3])) << "an unknown kind";

    // The achievement pack's activity changing tries its row again.
    Restart();
    // The restart keeps the times on the device, so they are wiped to make the pack due again. The
    // fake still says it can show.
    engine::PlayerPrefs::DeleteAll();
    Start(ContentTable("ShopGroup"), RedAndGreen, R"({"ary": [{"popID": 1, "popPriority": 5, "popShowLanguage": "1"}]})");
    EXPECT_TRUE(Tip().RedTriggled());
    Shop().ClearTipState();
    // Clears the pause the pack has just started. Otherwise the event below could not trigger it,
    // and the test would not tell the two activity names apart.
    engine::PlayerPrefs::DeleteAll();
    EventCenter::Invoke(EventNames::RefreshActivityStatus, std::string("dailyPack"));
    EXPECT_FALSE(Tip().RedTriggled());
    EventCenter::Invoke(EventNames::RefreshActivityStatus, std::string("achievePackage"));
    EXPECT_TRUE(Tip().RedTriggled());
}

TEST_F(ShopTips, TheGreenTipNeedsBothBoxScenesButAdvancesItsTimeEitherWay) {
    // Island 6 is high enough for the advert boxes; the next test shows that 5 is not.
    island_->islandId = 6;
    subsidies_.AddBox(IShopSubsidies::ADGiftBox1, 0);
    // This box opens in 65 seconds, so at the start one box can be watched and one countdown runs.
    subsidies_.AddBox(IShopSubsidies::ADGiftBox2, 65);
    subsidies_.triggerable = {IShopSubsidies::ADGiftBox1};
    Start(GroupsWithBoxes, RedAndGreen, BoxesOnly, "{\"ary\": []}");
    EXPECT_EQ(Shop().CanWatchNum(), 1);
    EXPECT_EQ(Shop().BoxCountdowns(), 1u);
    EXPECT_FALSE(Tip().GreenTriggled()) << "the second box's advert is not loaded";
    // The attempt failed for want of the second advert, yet the green row's 600 seconds have
    // begun, so the next attempt has to wait for them.
    ExpectNextIn(MallBoxKey::ADBox, 600);

    // Both loaded, the box waiting counts itself in after 65 s, but the time holds it.
    subsidies_.triggerable.insert(IShopSubsidies::ADGiftBox2);
    // One second past the 65, so the second box now counts as watchable. About 534 of the 600
    // seconds are left, and they hold the tip back although both adverts are loaded.
    engine().RunFor(66);
    EXPECT_EQ(Shop().CanWatchNum(), 2);
    EXPECT_FALSE(Tip().GreenTriggled());
    // At the next-show time the wait recounts and the green tip shows.
    subsidies_.boxes.clear();
    subsidies_.AddBox(IShopSubsidies::ADGiftBox1, 0);
    subsidies_.AddBox(IShopSubsidies::ADGiftBox2, 0);
    // Together with the 66 seconds already run this makes 602, just past the stored time.
    engine().RunFor(600 - 66 + 2);
    EXPECT_TRUE(Tip().GreenTriggled());
    EXPECT_FALSE(Tip().RedTriggled());
    EXPECT_TRUE(Tip().IsShowGreenNotice());
    // The green number is the boxes that can be watched, both of them now.
    EXPECT_EQ(Tip().GreenNoticeNum(), 2);
    EXPECT_EQ(Tip().CurrentNoticeType(), NoticeType::GreenDot);
    EXPECT_EQ(Tip().TipsWords, "Shop.MallBox.Pop5");
    EXPECT_EQ(ShopMgr::s_currentShowType, ShopGroupType::AdBox);
    ExpectNextIn(MallBoxKey::ADBox, 600);
}

TEST_F(ShopTips, WithoutAGreenRowTheBoxTipRepeatsEvery180Seconds) {
    island_->islandId = 6;
    // A box whose opening time is already past counts as ready.
    subsidies_.AddBox(IShopSubsidies::ADGiftBox1, -5);
    subsidies_.triggerable = {IShopSubsidies::ADGiftBox1, IShopSubsidies::ADGiftBox2};
    Start(GroupsWithBoxes, RedOnly, BoxesOnly, "{\"ary\": []}");
    EXPECT_TRUE(Tip().GreenTriggled());
    // With no green row in the table the pause is 180 seconds.
    ExpectNextIn(MallBoxKey::ADBox, 180);
    // Drops the flag of the first showing, so that the one seen later must come from a new
    // trigger.
    Shop().ClearTipState();
    engine().RunFor(170);
    EXPECT_FALSE(Tip().GreenTriggled());
    // 170 and 12 make 182 seconds, so the 180 are crossed in this step and not in the one before.
    engine().RunFor(12);
    EXPECT_TRUE(Tip().GreenTriggled());
    ExpectNextIn(MallBoxKey::ADBox, 180);

    // Below the advert-box island, or with the boxes' group switched off, no box tip.
    for (bool belowIsland : {true, false}) {
        // The first round has the boxes' group on but island 5, the second island 6 but the
        // content's groups. Each thus fails one condition alone. The times are wiped so that the
        // earlier tip's pause cannot be the cause.
        Restart();
        engine::PlayerPrefs::DeleteAll();
        island_->islandId = belowIsland ? 5 : 6;
        Start(belowIsland ? GroupsWithBoxes : ContentTable("ShopGroup"), RedOnly, BoxesOnly, "{\"ary\": []}");
        EXPECT_FALSE(Tip().GreenTriggled()) << belowIsland;
        // Here no time is stored, unlike with an advert that is not loaded: these conditions stop
        // the tip before its pause is set.
        EXPECT_EQ(UIShopNavigationTip::GetTriggerTimeCondition(MallBoxKey::ADBox), -1);
    }
}

TEST_F(ShopTips, BelowTheNoticeIslandTipsAreTriggeredButTheTabShowsNoDotOrBubble) {
    island_->islandId = 2;
    subsidies_.opened = false;
    Start(ContentTable("ShopGroup"), RedAndGreen, AllKinds);
    // The trigger and its 300-second pause do not depend on the notice island; the tab's answers
    // do.
    EXPECT_TRUE(Tip().RedTriggled());
    EXPECT_FALSE(Tip().IsShowRedNotice());
    EXPECT_FALSE(Tip().IsShowSpecial());
    EXPECT_FALSE(Tip().IsShowBubble());
    EXPECT_EQ(Tip().CurrentNoticeType(), NoticeType::None);
    ExpectNextIn(MallBoxKey::ShopDiscount, 300);
    // Raising the island is enough for the dot to appear. The tip was triggered earlier and the
    // tab checks the island when asked, so nothing has to run again.
    island_->islandId = 3;
    EXPECT_TRUE(Tip().IsShowRedNotice());
    EXPECT_TRUE(Tip().LockOnNoviceGuide());
}

TEST_F(ShopTips, TheBarsShopPageIsTheShopsTipAndARedRowlessTableLeavesTheKindDue) {
    // The fixture's shop is removed so that the navigation bar exists before the next one is made,
    // which lets the new shop put its tip into the bar.
    engine::Destroy(shop_);
    engine().RunFrame();
    shop_ = nullptr;
    auto* bar = managers_->AddComponent<NavigationMgr>();
    Shop();
    // Both lead to the same object, so a change in the shop's tip is what the bar shows.
    EXPECT_EQ(bar->GetNavigationDataByName("shop"), Shop().NavigationTip());
    subsidies_.opened = false;
    // The table has a green row but no red one. The discount still triggers, but without a bubble,
    // and with no pause to read no time is stored, so the kind stays due.
    Start(ContentTable("ShopGroup"), R"({"ary": [{"shopMallBoxID": 2, "shopMallBoxSwitch": 1, "shopMallBoxAppear": 60}]})",
          AllKinds);
    EXPECT_TRUE(Tip().RedTriggled());
    EXPECT_FALSE(Tip().IsShowBubble()) << "the red bubble is not switched on";
    EXPECT_EQ(UIShopNavigationTip::GetTriggerTimeCondition(MallBoxKey::ShopDiscount), -1);
}

}  // namespace
}  // namespace game::shop::test
