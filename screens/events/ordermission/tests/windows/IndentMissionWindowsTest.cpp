// The order missions' windows from their code-built assets against the devserver: the
// order window's two layouts and its loading after a new island, its items taken from a
// pool, the locked skip, the count row growing by copies, its guide once per player on
// its three anchors, its close at the event's end, the order reward window's buttons and
// the message rows, of which a long list makes only those in view.

#include <gtest/gtest.h>

#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "core/PrefsKeys.h"
#include "core/UserData.h"
#include "core/UserPrefs.h"
#include "state/Global.h"
#include "state/NewDays.h"
#include "core/LanguageController.h"
#include "core/ObjectPool.h"
#include "core/TextEffect.h"
#include "features/shop/ShopListItem.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/GuideRegistry.h"
#include "features/events/ordermission/tests/OrderFixture.h"
#include "screens/events/ordermission/UIIndentMission.h"
#include "screens/events/common/tests/GuideTargetRows.h"
#include "ui/PlayerInfoUI.h"
#include "ui/VirtualList.h"
#include "ui/tests/PrefabWindowTest.h"
#include "assets/SkeletonGraphic.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "engine/ui/Graphic.h"
#include "screens/reward/RewardPreviewItem.h"
#include "state/BackInfo.h"

namespace game::test {
namespace {

using namespace ordermission;

// Runs the windows against a devserver whose state a test writes first: StartOrders puts a
// FruitState in place, a prefab window is made under a canvas and opened, and the engine is
// stepped until its routines have settled. The manager `mgr_` is the state shared by test and
// window, so a change to its data shows only after the window refreshes. Assertions then read the
// widgets directly, and Calls counts requests by route to tell a reuse of data from a new request.
// The rule page test is the exception: it fills its window by hand, with no orders and no opening.
class IndentMissionWindowsTest : public PrefabWindowTest<OrderTest> {
protected:
    // The base set-up comes first; the prefabs must then be registered before a test calls Make,
    // which finds a window by its AssetPath.
    void SetUp() override {
        PrefabWindowTest::SetUp();
        RegisterIndentMissionPrefabs();
    }
    // Under a canvas, which lays the lists out.
    engine::Transform* WindowParent() override { return &MakeCanvas(engine::Vector2{1080, 1920})->transform(); }
    // Returns an opened window with its first refresh done. The thirty frames are a fixed
    // allowance for the Refresh routine, not a wait on a condition, so callers may read widgets at
    // once. Orders must be started before this call, as the window shows what the manager holds.
    UIIndentMission* OpenOrders() {
        auto* window = Make<UIIndentMission>(UIIndentMission::AssetPath);
        window->Open({}, {});
        for (int i = 0; i < 30; ++i) engine().RunFrame();
        return window;
    }
    // Keeps a null for a list entry without an object, so that index i stays the position in the
    // list; callers check for null before they use a row. The list holds entries for rows in view,
    // not for all of its data.
    static std::vector<IndentMissionMsgItem*> Rows(UIIndentMissionMsg& window) {
        std::vector<IndentMissionMsgItem*> rows;
        for (const VirtualListItem& item : window.vlist->items())
            rows.push_back(item.itemObject ? item.itemObject->GetComponent<IndentMissionMsgItem>() : nullptr);
        return rows;
    }
};

TEST_F(IndentMissionWindowsTest, TheOrderWindowShowsTheOrdersAndAfterANewIslandAsksAgain) {
    // An order is given as id, fruit kind and need, and the second list holds the fruit owned from
    // kind 1 on. Order 11 needs 2 of kind 1 and 2 are held; order 12 needs 3 of kind 2 and only 1
    // is held.
    StartOrders(FruitState({{Order(11, 1, 2), Order(12, 2, 3)}}, {2, 1, 0, 4}));
    UIIndentMission* window = OpenOrders();
    ASSERT_EQ(window->Shown.size(), 2u);
    EXPECT_TRUE(window->_items->activeSelf());
    EXPECT_TRUE(window->_batch->activeSelf());
    EXPECT_FALSE(window->_waiting->activeSelf());
    // Claimed orders over the batch's orders. Order 11 has enough fruit but is not yet claimed, so
    // it does not count.
    EXPECT_EQ(window->_batchText->text(), "0/2");
    // Enough fruit of kind 1 for order 11, not of kind 2 for order 12.
    auto count = [&](const char* id) {
        // Order items are named by order id, so a lookup by name finds the right one whatever its
        // place in the list.
        return window->_items->transform().Find(std::string(id) + "/Count")->gameObject().GetComponent<engine::ui::Text>();
    };
    // Green for a count that meets the need (2 of 2), red below for one that falls short (1 of 3).
    EXPECT_EQ(count("11")->color(), (engine::Color{38 / 255.0f, 220 / 255.0f, 14 / 255.0f, 1}));
    EXPECT_EQ(count("12")->color(), (engine::Color{243 / 255.0f, 10 / 255.0f, 10 / 255.0f, 1}));
    EXPECT_FALSE(window->_items->transform().Find("11/Done")->gameObject().activeSelf());
    EXPECT_NE(count("11")->gameObject().GetComponent<UIOutline>(), nullptr) << "the count keeps its outline";
    // The count row grows by copies of its first widget: four kinds.
    EXPECT_EQ(window->_propRow->transform().childCount(), 4);
    EXPECT_FALSE(mgr_->GainNotice());

    // The event makes the loaded orders stale, so the refresh that follows has to ask the server
    // instead of showing what the manager still holds.
    EventCenter::Invoke(EventNames::NewIsland);
    window->RefreshPanel();  // runs to its request at once
    EXPECT_TRUE(window->_loading->activeSelf());
    EXPECT_FALSE(window->_items->activeSelf());
    // Waits for both conditions: the data can be back before the routine has resumed to hide the
    // loading object and fill the list.
    RunUntil([&] { return mgr_->IsDataBack && !window->_loading->activeSelf(); });
    // One request from before the event and one for the refresh after it; a third would mean that
    // a refresh asks twice.
    EXPECT_EQ(Calls("fruit/list"), 2);
    EXPECT_TRUE(window->_items->activeSelf());
    // The refill takes the same two items back out of the pool.
    EXPECT_EQ(window->_items->transform().childCount(), 2);
    EXPECT_EQ(window->_itemPool->instantiatedCount(), 2);
    // Looked up afresh, because after the refill a pooled copy may stand for another order than
    // before.
    EXPECT_EQ(count("12")->text(), "1/3");
}

// The batch's box is a button whose face is the box's skeleton: the screen check reads it
// as a picture and names no button of the order window.
TEST_F(IndentMissionWindowsTest, TheBatchBoxShowsItsBox) {
    StartOrders(FruitState({{Order(11, 1, 2), Order(12, 2, 3)}}, {2, 1, 0, 4}));
    UIIndentMission* window = OpenOrders();
    engine::Transform* box = window->transform().Find("Content/Batch/Box");
    ASSERT_NE(box, nullptr);
    // Checked in the hierarchy, not on the object alone: a hidden parent would keep the box out of
    // the fault check below, which would then pass without looking at it.
    ASSERT_TRUE(box->gameObject().activeInHierarchy());
    auto* spine = box->Find("Spine")->gameObject().GetComponent<SkeletonGraphic>();
    ASSERT_NE(spine, nullptr);
    EXPECT_NE(spine->skeletonDataAsset(), nullptr);
    // Other faults of the window are passed over; only those whose text speaks of a button fail
    // this test.
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&window->gameObject(), {}))
        if (fault.what.find("button with") != std::string::npos) ADD_FAILURE() << fault.path << " " << fault.what;
}

// A purchase may have brought fruit: the shown window refreshes, a hidden one does not.
TEST_F(IndentMissionWindowsTest, APurchaseRefreshesTheShownOrderWindow) {
    StartOrders(FruitState({{Order(11, 1, 2)}}, {2}));
    UIIndentMission* window = OpenOrders();
    // The opening refreshes too, so the count is taken after it and later values are compared with
    // this base.
    const int refreshes = window->refreshes;
    // The event carries a null item here, so the refresh must not depend on which goods were
    // bought.
    EventCenter::Invoke(EventNames::TradeGoodsSucc, std::shared_ptr<ShopListItem>());
    for (int i = 0; i < 5; ++i) engine().RunFrame();
    EXPECT_EQ(window->refreshes, refreshes + 1);
    // The window is only deactivated, not closed: it still exists when the second event comes, and
    // the count must stay at one above the base.
    window->gameObject().SetActive(false);
    EventCenter::Invoke(EventNames::TradeGoodsSucc, std::shared_ptr<ShopListItem>());
    for (int i = 0; i < 5; ++i) engine().RunFrame();
    EXPECT_EQ(window->refreshes, refreshes + 1);
}

// Covers two separate reasons for the lock: first no skips left while a next batch is waited for,
// then skips left but no batch to go to.
TEST_F(IndentMissionWindowsTest, WaitingWithoutSkipsAndDoneLockTheBuyButton) {
    nlohmann::json state = FruitState({{Order(11, 1, 1)}, {Order(21, 1, 1)}}, {1}, 0);
    // Together with the second batch in the state, the 600 seconds still to run put the manager
    // into Waiting rather than Done.
    state["cdTime"] = 600;
    StartOrders(state);
    ASSERT_EQ(mgr_->Status(), IndentMissionBatchData::Status::Waiting);
    UIIndentMission* window = OpenOrders();
    EXPECT_TRUE(window->_waiting->activeSelf());
    EXPECT_FALSE(window->_items->activeSelf());
    EXPECT_TRUE(window->BuyLocked());
    EXPECT_EQ(window->_priceText->text(), "60");
    // Dropping the first character leaves the done count open and checks only the total, which is
    // 1 for a batch of one order.
    EXPECT_EQ(window->_waitProgress->text().substr(1), "/1") << "done orders of the batch, before the first second";
    // Just over a second, so that the countdown has ticked once and replaced the order count with
    // the time left.
    engine().RunFor(1.1);
    // A starts-with check: with under 600 seconds left the leading field is zero, while the rest
    // of the text depends on the clock.
    EXPECT_EQ(window->_waitProgress->text().rfind("00:", 0), 0u) << window->_waitProgress->text();
    // Strictly between empty and full, since the exact share depends on how much time has passed
    // by now.
    EXPECT_GT(window->_waitFill->fillAmount(), 0.0f);
    EXPECT_LT(window->_waitFill->fillAmount(), 1.0f);

    // Three skips are given this time, so that the lock below can only come from the Done status.
    nlohmann::json done = FruitState({{Order(11, 1, 1)}}, {1}, 3);
    done["batch"] = 1;  // past the last batch: none left
    ASSERT_EQ(PostDev("/dev/fruit/state", done.dump()), 200);
    // Posting changes the devserver alone. The manager has to fetch the state before its status
    // can change, and the window has to be refreshed after that.
    Run(mgr_->RequestData(true));
    ASSERT_EQ(mgr_->Status(), IndentMissionBatchData::Status::Done);
    window->RefreshPanel();
    for (int i = 0; i < 10; ++i) engine().RunFrame();
    EXPECT_TRUE(window->BuyLocked()) << "skips left, yet nothing to skip to";
    EXPECT_EQ(window->_waitProgress->text(), "");
    EXPECT_FLOAT_EQ(window->_waitFill->fillAmount(), 1.0f) << "done: full";
}

// Follows one window through the three states of an order: fruit missing, reached and claimed.
// Claim and pay are never both shown, and a claimed order shows neither.
TEST_F(IndentMissionWindowsTest, TheRewardWindowClaimsAReachedOrderAndOffersToPayForAMissingOne) {
    StartOrders(FruitState({{Order(11, 1, 2), Order(12, 2, 3)}}, {2, 1}));
    auto* reward = Make<UIIndentMissionReward>(UIIndentMissionReward::AssetPath);
    reward->Open({}, std::any(mgr_->GetDataById(12)));
    engine().RunFrame();
    // The prefab has three reward slots. This order fills the first with its one reward, and a
    // slot without a reward is hidden rather than left blank.
    ASSERT_EQ(reward->_rewards.size(), 3u);
    ASSERT_NE(reward->_rewards[0]->Data(), nullptr);
    EXPECT_EQ(reward->_rewards[0]->Data()->PropertyKey(), "money") << "the order's reward";
    EXPECT_FALSE(reward->_rewards[1]->gameObject().activeSelf());
    // Order 12 holds 1 of the 3 fruits it needs, so only paying for the missing ones is offered.
    EXPECT_FALSE(reward->_claim->activeSelf());
    EXPECT_TRUE(reward->_pay->activeSelf());

    // Refills the open window with order 11, which holds 2 of 2. What was shown for order 12 has
    // to be switched off, not just added to.
    reward->Refresh(mgr_->GetDataById(11));
    EXPECT_TRUE(reward->_claim->activeSelf());
    EXPECT_FALSE(reward->_pay->activeSelf());
    // A reached order reads as one: its claim says so and no blank tip stands over it.
    EXPECT_EQ(reward->_claim->transform().Find("Text")->gameObject().GetComponent<engine::ui::Text>()->text(), "Claim");
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&reward->gameObject(), {}))
        ADD_FAILURE() << fault.path << " " << fault.what;
    // Goes through the button's own event, so the test also covers that the click is wired to the
    // claim.
    reward->_claim->GetComponent<engine::ui::Button>()->onClick().Invoke();
    // Waits for the status as well as the call, because the request is counted before its answer
    // has marked the order as done.
    RunUntil([&] { return Calls("fruit/simpleReward") == 1 && StatusOf(11) == IndentMissionData::Status::Done; });
    EXPECT_EQ(StatusOf(11), IndentMissionData::Status::Done);
    // The order is asked for again: the data handed over earlier is a value from before the claim
    // and would still read as reached.
    reward->Refresh(mgr_->GetDataById(11));
    EXPECT_FALSE(reward->_claim->activeSelf());
    EXPECT_FALSE(reward->_pay->activeSelf());
}

TEST_F(IndentMissionWindowsTest, EachMessageRowShowsItsStateAndOnlyAnOpenExchangeItsButtonAndTimeLeft) {
    // Sets the text's pattern itself, so the expected time text does not depend on the language
    // data.
    LanguageController::Instance()->LanguageDict()["Common.LeftTimeStr.Minute"] = "{0} min";
    nlohmann::json state = FruitState({{Order(11, 1, 2)}}, {2});
    const std::int64_t me = Global::userData->uid;
    // An open exchange of mine that expired a minute ago, one a friend asked, an accepted
    // and a refused one, a fruit sent to me.
    const std::int64_t now = NewDays::LocalTimeStamp();
    // Type 1 carries two players and a fruit; type 2 carries two players, two fruits and a state:
    // 0 open, 1 accepted, 2 refused. Message 4 was created 120 seconds ago and is valid for 60, so
    // it ended 60 seconds ago yet is still open by its state.
    state["messages"] = nlohmann::json::array(
        {{{"msgID", 1}, {"msgType", 1}, {"createTime", now - 50}, {"validTime", 86400}, {"params", {1002, me, 2}}},
         {{"msgID", 2}, {"msgType", 2}, {"createTime", now - 40}, {"validTime", 86400}, {"params", {me, 1003, 1, 3, 1}}},
         {{"msgID", 3}, {"msgType", 2}, {"createTime", now - 30}, {"validTime", 86400}, {"params", {1003, me, 4, 1, 2}}},
         {{"msgID", 4}, {"msgType", 2}, {"createTime", now - 120}, {"validTime", 60}, {"params", {me, 1002, 1, 2, 0}}},
         {{"msgID", 5}, {"msgType", 2}, {"createTime", now - 20}, {"validTime", 3600}, {"params", {1002, me, 3, 1, 0}}}});
    StartOrders(state);
    auto* window = Make<UIIndentMissionMsg>(UIIndentMissionMsg::AssetPath);
    window->Open({}, {});
    RunUntil([&] { return window->vlist->items().size() == 5; });
    const std::vector<IndentMissionMsgItem*> shown = Rows(*window);
    // What one row has to show, with `prop` 0 for no flag. The order follows from the times:
    // message 5 ends at now + 3580 and message 4 at now - 60, so 5 leads. The settled ones follow
    // by creation, at now - 30, - 40 and - 50, as 3, 2, 1.
    struct Row {
        int msgId;
        bool check, flag, send, receive;
        int prop;
    };
    // Open exchanges first, the later expiry first; then the later creation first.
    const Row rows[] = {{5, true, false, false, false, 0}, {4, true, false, false, false, 0},
                        {3, false, false, false, false, 0}, {2, false, true, false, true, 3},
                        {1, false, true, false, true, 2}};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        IndentMissionMsgItem* row = shown[i];
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(row->_data.MsgId, rows[i].msgId) << i;
        EXPECT_EQ(row->_checkButton->activeSelf(), rows[i].check) << i;
        EXPECT_EQ(row->_flag->activeSelf(), rows[i].flag) << i;
        // The arrows are compared only where a flag is expected; for a row without one their state
        // is left open.
        if (rows[i].flag) {
            EXPECT_EQ(row->_sendArrow->activeSelf(), rows[i].send) << i;
            EXPECT_EQ(row->_receiveArrow->activeSelf(), rows[i].receive) << i;
        }
        EXPECT_EQ(row->flagPropId, rows[i].prop) << i;
        // The text is empty exactly where the check button is missing, so a settled message keeps
        // no time from a former use of its row.
        EXPECT_EQ(row->_remainTime->text().empty(), !rows[i].check) << i;
        // The text object itself is hidden too, since an active but empty label would count as a
        // fault of the window.
        EXPECT_EQ(row->_remainTime->gameObject().activeSelf(), rows[i].check) << i;
    }
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&window->gameObject(), {}))
        if (fault.path.ends_with("/RemainTime") || fault.path.ends_with("/CheckButton"))
            ADD_FAILURE() << fault.path << " " << fault.what;
    // Row 1 is message 4, which is 60 seconds past its end: the time left stops at zero instead of
    // turning negative.
    EXPECT_EQ(shown[1]->_remainTime->text(), "0 min") << "expired: none left";
    // Mine shows my nameplate.
    ASSERT_TRUE(shown[1]->_nick->infoParam());
    EXPECT_EQ(shown[1]->_nick->infoParam()->PlayerData, Global::userData->BaseData());
    EXPECT_FALSE(window->_noMsg->activeSelf());
}

TEST_F(IndentMissionWindowsTest, ManyMessagesMakeOnlyTheRowsInViewAndNoneShowTheNoMessageObject) {
    constexpr int Count = 50;
    nlohmann::json state = FruitState({{Order(11, 1, 2)}}, {2});
    const std::int64_t me = Global::userData->uid;
    const std::int64_t now = NewDays::LocalTimeStamp();
    state["messages"] = nlohmann::json::array();
    // Creation times rise with the id, from now - 100 for message 1 to now - 51 for message 50, so
    // newest first means the highest id on top. The fruit kinds run through 1, 2 and 3 in turn.
    for (int i = 0; i < Count; ++i)
        state["messages"].push_back({{"msgID", i + 1}, {"msgType", 1}, {"createTime", now - 100 + i},
                                     {"validTime", 86400}, {"params", {1002, me, i % 3 + 1}}});
    StartOrders(state);
    auto* window = Make<UIIndentMissionMsg>(UIIndentMissionMsg::AssetPath);
    window->Open({}, {});
    RunUntil([&] { return !window->_loading->activeSelf(); });
    // The loading object goes when the list arrives; the extra time lets the layout settle, so
    // that the number of rows made is final when it is counted.
    engine().RunFor(2);
    // ItemCount is the length of the data, while items() below holds only the rows made for the
    // view.
    EXPECT_EQ(window->vlist->ItemCount(), Count);
    EXPECT_LT(window->vlist->items().size(), 15u) << "a view of 1000 holds about eight rows of 120";
    // `true` takes in inactive rows as well, so rows that were made and then hidden would still be
    // counted. That is why the bound is a little wider than the one above.
    EXPECT_LT(window->gameObject().GetComponentsInChildren<IndentMissionMsgItem>(true).size(), 17u);
    const std::vector<IndentMissionMsgItem*> shown = Rows(*window);
    ASSERT_FALSE(shown.empty());
    ASSERT_NE(shown.front(), nullptr);
    EXPECT_EQ(shown.front()->_data.MsgId, Count) << "the latest first";
    EXPECT_FALSE(window->_noMsg->activeSelf());

    state["messages"] = nlohmann::json::array();
    // Only the devserver learns of the empty list here; the second window gets it through its own
    // request on opening.
    ASSERT_EQ(PostDev("/dev/fruit/state", state.dump()), 200);
    auto* empty = Make<UIIndentMissionMsg>(UIIndentMissionMsg::AssetPath);
    empty->Open({}, {});
    RunUntil([&] { return !empty->_loading->activeSelf(); });
    EXPECT_TRUE(empty->_noMsg->activeSelf());
    EXPECT_EQ(empty->vlist->ItemCount(), 0);
}

// The contents are handed over directly, lines first and titles second, matched by index: title
// "B" goes with b1, b2 and b3. Its number is the index plus one, so index 1 reads "2".
TEST_F(IndentMissionWindowsTest, TheRulePagesAreNumberedWithTheInsertBeforeTheSecondLineOfTheSecondTitle) {
    auto* rule = Make<UIIndentMissionRule>(UIIndentMissionRule::AssetPath);
    rule->InitContents({{"a1"}, {"b1", "b2", "b3"}, {"c1"}}, {"A", "B", "C"});
    engine::Transform& contents = rule->_content->transform();
    ASSERT_EQ(contents.childCount(), 3);
    engine::GameObject& second = contents.GetChild(1)->gameObject();
    std::vector<std::string> order;
    for (engine::Transform* child : second.transform().children()) order.push_back(child->gameObject().name());
    // The insert is a child of the second title, between Line0 and Line1. The whole child order is
    // compared because the layout stacks the children in that order.
    EXPECT_EQ(order, (std::vector<std::string>{"Num", "Title", "Line0", "Insert", "Line1", "Line2"}));
    EXPECT_EQ(second.transform().Find("Num")->gameObject().GetComponent<engine::ui::Text>()->text(), "2");
    EXPECT_EQ(second.transform().Find("Title")->gameObject().GetComponent<engine::ui::Text>()->text(), "B");
    EXPECT_TRUE(rule->_insert->activeSelf());
}

// Stands outside the test so that the guide's builder, which captures nothing, can count into it.
int s_guidesBuilt = 0;


TEST_F(IndentMissionWindowsTest, TheFirstOpeningStartsTheGuideOnItsThreeAnchorsAndLaterOnesDoNot) {
    // A static keeps its value when the test is repeated in the same process, so it starts from
    // zero here.
    s_guidesBuilt = 0;
    // Counts that the guide was asked for and returns none, so no guide steps run and the window
    // stays as it was opened.
    GuideRegistry::Register(GuideID::IndentMission, [](const std::vector<std::any>&) -> std::shared_ptr<GuideBase> {
        ++s_guidesBuilt;
        return nullptr;
    });
    // The rows for the three targets and the builder above are in place before the window opens,
    // since the opening is what starts the guide.
    UseTargetRows({GuideTargetID::IndentMissions, GuideTargetID::IndentMissionBox, GuideTargetID::IndentMissionTrade});
    GuideMgr& guides = GuideMgr::Instance();
    StartOrders(FruitState({{Order(11, 1, 2)}}, {2}));
    UIIndentMission* window = OpenOrders();
    EXPECT_EQ(s_guidesBuilt, 1);
    // The mark that the guide has been started is kept in the player's prefs, not in the window.
    EXPECT_EQ(UserPrefs::GetInt(PrefsKeys::IndentMissionGuide, 0), 1);
    const std::pair<GuideTargetID, engine::GameObject*> anchors[] = {
        {GuideTargetID::IndentMissions, window->_items.get()},
        {GuideTargetID::IndentMissionBox, &window->_batch->transform().Find("Box")->gameObject()},
        {GuideTargetID::IndentMissionTrade, &window->transform().Find("Content/Send")->gameObject()}};
    for (const auto& [id, go] : anchors) {
        const GuideTarget* target = guides.GetTarget(id);
        ASSERT_NE(target, nullptr) << static_cast<int>(id);
        // Compares the transform itself: an anchor registered on another object, such as a parent,
        // would point the guide at the wrong place.
        EXPECT_EQ(target->transform.get(), &go->transform()) << static_cast<int>(id);
    }
    window->CloseWithoutParam();
    // This makes a new window from the asset, so nothing remembered in the first one could hold
    // the guide back; only the saved mark can.
    OpenOrders();
    EXPECT_EQ(s_guidesBuilt, 1) << "once per player";
}

TEST_F(IndentMissionWindowsTest, TheWindowCountsDownTheEventAndClosesAtItsEnd) {
    StartOrders(FruitState({{Order(11, 1, 2)}}, {2}));
    // Lists the event with 5 seconds to run. This and the text pattern come before the opening, so
    // the first countdown text is already built from them.
    ListEvent("fruit", 82, 5);
    LanguageController::Instance()->LanguageDict()["Activity.Tips.CountDown"] = "left {0}";
    UIIndentMission* window = OpenOrders();
    ASSERT_NE(window->_countdownText, nullptr);
    EXPECT_EQ(window->_countdownText->text().rfind("left ", 0), 0u) << window->_countdownText->text();
    // Taken before the close so that the check below can tell a destroyed object: `window` is read
    // only if this reference still holds.
    engine::Ref<engine::GameObject> go(&window->gameObject());
    // Runs past the event's 5 seconds with room for the countdown's last tick and the closing.
    engine().RunFor(7.0);
    // A popup window hides at its close, kept until the popups' clean-up.
    EXPECT_TRUE(!go || (!go->activeInHierarchy() && !window->IsOpened())) << "closed at the event's end";
}

TEST_F(IndentMissionWindowsTest, TheBatchBoxMovesOnlyWhenReachedAndShowsTheFinalRewardWhileCollecting) {
    StartOrders(FruitState({{Order(11, 1, 2), Order(12, 2, 3)}}, {2, 1}));
    UIIndentMission* window = OpenOrders();
    ASSERT_NE(window->_boxAnimation, nullptr);
    ASSERT_NE(window->_boxEffect, nullptr);
    ASSERT_NE(window->_boxAnimation->animationState(), nullptr);
    // The loop is set on the track even while the box stands still: collecting freezes the
    // animation and does not remove it.
    ASSERT_NE(window->_boxAnimation->animationState()->GetCurrent(0), nullptr);
    EXPECT_EQ(window->_boxAnimation->animationState()->GetCurrent(0)->name(), "loop");
    EXPECT_TRUE(window->_boxAnimation->freeze) << "collecting";
    EXPECT_FALSE(window->_boxEffect->activeSelf());
    // No order of the two is claimed, so the bar is empty; with both claimed it is full further
    // down.
    EXPECT_FLOAT_EQ(window->_batchFill->fillAmount(), 0.0f);
    std::vector<std::string> back;
    // Records the back entries opened and closed, in order. `&back` is the listeners' owner, the
    // key by which both are removed again.
    EventCenter::AddListener(EventNames::OpenWindow, [&](const BackInfo& info) { back.push_back("+" + info.name); }, &back);
    EventCenter::AddListener(EventNames::CloseWindow, [&](const BackInfo& info) { back.push_back("-" + info.name); }, &back);

    window->OnClickBox();
    EXPECT_TRUE(window->_rewardTip->activeSelf());
    ASSERT_NE(window->_rewardItems[0]->Data(), nullptr);
    EXPECT_EQ(window->_rewardItems[0]->Data()->PropertyKey(), "money");
    EXPECT_FALSE(window->_rewardItems[1]->gameObject().activeSelf()) << "one final reward";
    // Neither the repeated click nor the second hide may add an entry: a surplus one would leave
    // the back handling out of step with what is shown.
    window->OnClickBox();
    window->HideRewardTip();
    window->HideRewardTip();
    EXPECT_FALSE(window->_rewardTip->activeSelf());
    // Both listeners write to the local `back` by reference, so they must be gone before it goes
    // out of scope.
    EventCenter::RemoveListenersOf(&back);
    EXPECT_EQ(back, (std::vector<std::string>{"+Batch", "-Batch"})) << "one back record a showing";
    // While the batch is collecting, a click on the box shows the reward and sends no claim.
    EXPECT_EQ(Calls("fruit/finalReward"), 0);

    // Both orders claimed: the batch is reached and its box moves.
    mgr_->Data.FinishMission(11, [](std::int32_t) { return 9; });
    mgr_->Data.FinishMission(12, [](std::int32_t) { return 9; });
    // The orders were finished in the manager's data without a request, so the batch status is
    // worked out anew before it is read. The window follows only with the RefreshPanel after it.
    mgr_->Data.CalculateStatus(IndentMissionMgr::Now());
    ASSERT_EQ(mgr_->Status(), IndentMissionBatchData::Status::Reach);
    window->RefreshPanel();
    for (int i = 0; i < 5; ++i) engine().RunFrame();
    EXPECT_FALSE(window->_boxAnimation->freeze);
    EXPECT_TRUE(window->_boxEffect->activeSelf());
    EXPECT_FLOAT_EQ(window->_batchFill->fillAmount(), 1.0f);
    engine::Transform* claimed = window->_items->transform().Find("11");
    EXPECT_TRUE(claimed->Find("Done")->gameObject().activeSelf());
    EXPECT_EQ(claimed->Find("Count")->gameObject().GetComponent<engine::ui::Text>()->text(), "");
    // Its empty count is no caption of its button: the fruit and the done mark are its face.
    for (const engine::ui::LabelFault& fault : engine::ui::ShownLabelFaults(&claimed->gameObject(), {}))
        ADD_FAILURE() << fault.path << " " << fault.what;
    // The same click as before now claims: the tip stays hidden and the request for the final
    // reward goes out instead.
    window->OnClickBox();
    EXPECT_FALSE(window->_rewardTip->activeSelf());
    RunUntil([&] { return Calls("fruit/finalReward") == 1; });
    EXPECT_EQ(Calls("fruit/finalReward"), 1);
}

TEST_F(IndentMissionWindowsTest, ANewBatchFlashesTheRefreshEffectAroundTheRefresh) {
    StartOrders(FruitState({{Order(11, 1, 2)}}, {2}));
    UIIndentMission* window = OpenOrders();
    ASSERT_NE(window->_refreshEffect, nullptr);
    EXPECT_FALSE(window->_refreshEffect->activeSelf());
    const int refreshes = window->refreshes;
    window->RefreshNewBatch();
    // Read before any frame has run, so the effect has to be switched on within the call itself.
    EXPECT_TRUE(window->_refreshEffect->activeSelf());
    engine().RunFor(0.3);
    EXPECT_EQ(window->refreshes, refreshes + 1);
    EXPECT_TRUE(window->_refreshEffect->activeSelf());
    engine().RunFor(0.5);
    EXPECT_FALSE(window->_refreshEffect->activeSelf());
}

}  // namespace
}  // namespace game::test
