// The stored-offer window against the devserver: the rows by scene, the no-energy row's
// configured reward, rows that refresh to the next stored offer and hide after the last,
// the window closing with the last row, the countdown and the close at the day boundary,
// and a close while a row hides.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityData.h"
#include "engine/ui/Text.h"
#include "features/adverts/SceneSubsidyData.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDetailData.h"
#include "screens/adverts/UIAdvertisingStorage.h"
#include "screens/adverts/tests/AdvertWindowsFixture.h"
#include "screens/reward/RewardPreviewItem.h"
#include "ui/GameCanvas.h"
#include "ui/TweenableGrid.h"
#include "ui/tests/GameWindowStage.h"
#include "ui/tests/NextWindowPress.h"

namespace game::test {
namespace {

// Drives the real window through the fixture's devserver and presses. Tests open it with Open or
// OpenAndHideTheMinecraftRow, read it back through Rows and Row, and claim with Tap. A row's
// object is named after its scene, which is what ties a row to its offer here.
class AdvertisingStorageTest : public AdvertWindowsTest {
protected:
    // Runs Show to its end before looking the window up, so null means that it did not open. The
    // rows then come in one a frame, and the ten settling frames are more than any list in these
    // tests needs; reading Rows earlier could see a partial list.
    UIAdvertisingStorage* Open() {
        auto handle = CoroutineProxy::Start(UIAdvertisingStorage::Show({}));
        RunUntil([&] { return !handle.IsRunning(); });
        auto* window = ui_->GetWinInstance<UIAdvertisingStorage>(WinID::UIAdvertisingStorage);
        if (window) Settle(10);  // one row a frame
        return window;
    }
    // The rows showing, as "<scene>:<amount shown>".
    static std::vector<std::string> Rows(const UIAdvertisingStorage& window) {
        // Keeps the grid's order, so comparing the result checks the sorting as well as the
        // contents. A row that is inactive, itself or through a parent, is left out, and a row
        // with no reward data gives "-" for its amount, as in "tili:-".
        std::vector<std::string> out;
        for (const auto& t : window.Grid()->items()) {
            if (!t || !t->gameObject().activeInHierarchy()) continue;
            const auto* row = t->gameObject().GetComponent<AdvertisingStorageItem>();
            const auto& shown = row->RewardItem()->Data();
            out.push_back(t->gameObject().name() + ":" + (shown ? std::to_string(shown->Num()) : "-"));
        }
        return out;
    }
    // Unlike Rows, this also finds a row that is hidden, as it matches on the name alone. Null
    // when the grid has no row of that name.
    static AdvertisingStorageItem* Row(const UIAdvertisingStorage& window, const std::string& scene) {
        for (const auto& t : window.Grid()->items())
            if (t && t->gameObject().name() == scene) return t->gameObject().GetComponent<AdvertisingStorageItem>();
        return nullptr;
    }
    // The window open on two scenes' stored offers, and the minecraft row's last offer
    // claimed elsewhere, so that row starts to hide; the row, or null when the window did
    // not open.
    AdvertisingStorageItem* OpenAndHideTheMinecraftRow(UIAdvertisingStorage*& window) {
        SetEnergy(100);
        Pull({Scene(3, "guessRevive", {{"adList", Stored({7})}}), Scene(4, "minecraft", {{"adList", Stored({8})}})});
        window = Open();
        if (!window) return nullptr;
        AdvertisingStorageItem* row = Row(*window, "minecraft");
        // With the list emptied first, the event finds no next offer for the row, so it hides
        // instead of refreshing. In the other order the row would still see offer 8. The
        // guessRevive row keeps its offer, so the window has a reason to stay open.
        subsidies_->GetSceneData("minecraft")->storageList.clear();
        EventCenter::Invoke(EventNames::OnGetSceneSubsidyReward, std::string("minecraft"));
        // One frame is enough to start the hide and too short to finish it; callers rely on
        // getting the row in mid-motion.
        engine().RunFrame();
        return row;
    }
    // Taps the row and runs the advert, its report and the claim, and the row's motion.
    void Tap(UIAdvertisingStorage& window, const std::string& scene) {
        SCOPED_TRACE("tap on " + scene);
        AdvertisingStorageItem* row = Row(window, scene);
        ASSERT_NE(row, nullptr) << scene;
        // Counted before the press, so the wait below ends on this tap's claim and not on one from
        // an earlier tap.
        const std::size_t claims = api_->Calls("videoAD/reward").size();
        Press(*row, "Content/Watch");
        Settle(30);
        // Only some offers ask first, so the confirm window is pressed just when it is open; the
        // minecraft rows play straight away.
        if (auto* confirm = ui_->GetWinInstance(WinID::UIConfirmAdvertising); confirm && confirm->IsOpened())
            Press(*confirm, "UiContent/Watch");
        // Waits for a claim, so Tap suits only taps that lead to one. The time after it covers the
        // reply and the row's refresh or hide.
        RunUntil([&] { return api_->Calls("videoAD/reward").size() > claims; });
        engine().RunFor(1.5);
    }
};

TEST_F(AdvertisingStorageTest, StoredOffersRefreshThenHideAndTheLastRowClosesTheWindow) {
    SetEnergy(5);
    // The scenes are given out of id order, 12 before 1, to show that the window sorts them. The
    // attack scene has neither a stored offer nor a no-energy setting, and so gets no row.
    Pull({Scene(12, "minecraft", {{"adList", Stored({5, 6})}}),
          Scene(1, "tili", {{"cfg", {{"param", "10"}, {"rewardList", json::array({{{"type", "tili"}, {"num", 30}}})}}}}),
          Scene(7, "attack")});
    ASSERT_TRUE(subsidies_->HasTriggerNoEnergyScene());
    bool closed = false;
    // Show is started by hand here because Open passes no close callback. The callback holds
    // `closed` by reference, so the flag must stay alive until the window has gone.
    auto handle = CoroutineProxy::Start(UIAdvertisingStorage::Show([&closed](const WinClosed<>&) { closed = true; }));
    RunUntil([&] { return !handle.IsRunning(); });
    Settle(10);
    auto* window = ui_->GetWinInstance<UIAdvertisingStorage>(WinID::UIAdvertisingStorage);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Rows(*window), (std::vector<std::string>{"tili:30", "minecraft:5"}))
        << "by id; the no-energy row shows its configured reward, the others their oldest stored offer";

    Tap(*window, "minecraft");
    // The pop for a stored offer carries the shift flag, and the claim below carries that offer's
    // own param: p5 for the first tap, p6 for the second. Together they show that the offers are
    // used oldest first.
    EXPECT_EQ(Calls("videoAD/pop", "shiftList").back(), "minecraft:1");
    EXPECT_EQ(Calls("videoAD/reward", "param").back(), "minecraft:p5");
    EXPECT_EQ(Rows(*window), (std::vector<std::string>{"tili:30", "minecraft:6"})) << "refreshed to the next offer";

    Tap(*window, "minecraft");
    EXPECT_EQ(Calls("videoAD/reward", "param").back(), "minecraft:p6");
    EXPECT_EQ(Rows(*window), (std::vector<std::string>{"tili:30"})) << "hidden after its last offer";
    EXPECT_TRUE(window->IsOpened());

    // The no-energy offer plays after the confirm window; the energy its claim pays
    // closes the offer, and the last row takes the window with it.
    SetEnergy(35);
    Tap(*window, "tili");
    EXPECT_EQ(Calls("videoAD/reward", "param").back(), "tili:");
    EXPECT_FALSE(subsidies_->HasTriggerNoEnergyScene());
    EXPECT_TRUE(Rows(*window).empty());
    EXPECT_TRUE(closed);
    EXPECT_FALSE(ui_->IsWinShowing(WinID::UIAdvertisingStorage));
}

TEST_F(AdvertisingStorageTest, NoEnergyRowStillOpenRefreshes) {
    SetEnergy(5);
    // No rewardList is configured this time, and the row shows 100 instead.
    Pull({Scene(1, "tili", {{"cfg", {{"param", "10"}}}})});
    UIAdvertisingStorage* window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(Rows(*window), (std::vector<std::string>{"tili:100"}));
    // Energy is left at 5 through the claim, so the scene still triggers afterwards and the same
    // row must come back with the same amount.
    Tap(*window, "tili");
    EXPECT_TRUE(subsidies_->HasTriggerNoEnergyScene()) << "still at the threshold";
    EXPECT_EQ(Rows(*window), (std::vector<std::string>{"tili:100"}));
    EXPECT_TRUE(window->IsOpened());
}

TEST_F(AdvertisingStorageTest, RewardOfAnotherSceneOrADeclinedAdvertLeavesTheRows) {
    SetEnergy(100);
    Pull({Scene(3, "guessRevive", {{"adList", Stored({7})}}), Scene(4, "minecraft", {{"adList", Stored({8})}})});
    UIAdvertisingStorage* window = Open();
    ASSERT_NE(window, nullptr);
    const std::vector<std::string> rows{"guessRevive:7", "minecraft:8"};
    ASSERT_EQ(Rows(*window), rows);
    // Neither event names a row of this window, so neither may refresh or hide one.
    EventCenter::Invoke(EventNames::OnGetSceneSubsidyReward, std::string("attack"));
    EventCenter::Invoke(EventNames::OnGetSceneSubsidyReward, std::string());
    engine().RunFor(1);
    EXPECT_EQ(Rows(*window), rows);
    // Scripts the next advert to be closed early. The row is then pressed directly, as Tap would
    // wait for a claim that a declined advert does not send.
    ads_->QueueShows({[] {
        platform::RewardedAdsHeadless::ShowScript declined;
        declined.outcome = platform::RewardedAdsHeadless::Show::ClosedEarly;
        return declined;
    }()});
    Press(*Row(*window, "minecraft"), "Content/Watch");
    engine().RunFor(1.5);
    EXPECT_TRUE(api_->Calls("videoAD/reward").empty());
    EXPECT_EQ(Rows(*window), rows) << "no reward, no change";
}

// An activity the test switches off.
class LiveActivity final : public activity::ActivityData {
public:
    explicit LiveActivity(std::string id) : ActivityData(std::move(id), false) {}
    bool IsActive() const override { return active; }
    bool active = true;
};

TEST_F(AdvertisingStorageTest, RowOfAFinishedActivityTipsAndPlaysNothing) {
    // The activity must be registered and active before the window opens, since the row is
    // expected in the list first. The test keeps its own pointer to the same object to end it
    // later.
    auto* centre = managers_->AddComponent<activity::ActivityCenterMgr>();
    auto act = std::make_shared<LiveActivity>("act1");
    centre->InsertAct(act);
    auto& texts = LanguageController::Instance()->LanguageDict();
    // The tip is put together from two texts: the activity's name fills {0}, giving "The hunt is
    // over".
    texts["Activity.Tips.HasOver"] = "{0} is over";
    texts["ActivityName.Name.act1"] = "The hunt";
    SetEnergy(100);
    Pull({Scene(3, "guessRevive", {{"adList", Stored({7})}, {"cfg", {{"actionID", "act1"}}}})});
    UIAdvertisingStorage* window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(Rows(*window), (std::vector<std::string>{"guessRevive:7"})) << "listed while its activity runs";
    act->active = false;
    // Cleared, and the pops counted, only now, so that what opening the window caused is not taken
    // for the press's doing.
    tips_.clear();
    const std::size_t pops = api_->Calls("videoAD/pop").size();
    Press(*Row(*window, "guessRevive"), "Content/Watch");
    engine().RunFor(1);
    EXPECT_EQ(tips_.messages(), (std::vector<std::string>{"The hunt is over"}));
    EXPECT_EQ(api_->Calls("videoAD/pop").size(), pops);
    EXPECT_EQ(ads_->Count("Show"), 0);
}

TEST_F(AdvertisingStorageTest, RowHoldsInputWhileItHides) {
    UIAdvertisingStorage* window = nullptr;
    AdvertisingStorageItem* row = OpenAndHideTheMinecraftRow(window);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(row->IsAnimationing());
    EXPECT_FALSE(InputEnabled());
    // Just past the hide's length: the row is gone, but input is checked only after the grid has
    // moved the remaining row as well.
    engine().RunFor(AdvertWindowPrefabs::StorageHideSeconds + 0.1);
    EXPECT_FALSE(row->gameObject().activeSelf());
    EXPECT_TRUE(window->IsOpened()) << "another row is left";
    engine().RunFor(1);  // the grid closes the gap
    EXPECT_TRUE(InputEnabled());
}

// The game may close the window while a row hides (a window that closes every other, a
// logout): hidden, the row's animator stops where it is, and the screen is the next
// window's.
TEST_F(AdvertisingStorageTest, ClosedWhileARowHidesItLeavesTheNextWindowItsPress) {
    // The canvas is in place before the window opens, so its disableAll object can be checked
    // after the close.
    engine::GameObject* canvas = MakeMainGameCanvas();
    auto* root = canvas->GetComponent<GameCanvas>();
    ASSERT_TRUE(root && root->Popup && root->disableAll());
    UIAdvertisingStorage* window = nullptr;
    AdvertisingStorageItem* row = OpenAndHideTheMinecraftRow(window);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(row->IsAnimationing());
    ASSERT_FALSE(InputEnabled());
    // Closes the window in mid-hide, while the row still holds input. The hide never reaches its
    // normal end, so the hold has to be released by the close.
    ui_->CloseAllWinNotBottom();

    engine().RunFor(3);
    EXPECT_FALSE(window->IsOpened());
    EXPECT_TRUE(InputEnabled()) << "held by " << states_->InputEnabled().GetChangedChannels();
    EXPECT_FALSE(root->disableAll()->activeSelf());
    EXPECT_EQ(PressNextWindow(*root), 1);
    engine::Destroy(canvas);
}

TEST_F(AdvertisingStorageTest, CountdownRunsToTheDayBoundaryWhereTheWindowCloses) {
    SetEnergy(100);
    Pull({Scene(3, "guessRevive", {{"adList", Stored({7})}})});
    // Two hours and five seconds before the server's midnight.
    engine().virtualClock()->SetUtcNowMicros((NewDays::timeStampRefresh() - 2 * 3600 - 5) * 1'000'000);
    UIAdvertisingStorage* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->CountDownText()->text(), "Ends in 02:00:05");
    engine().RunFor(1.0);
    EXPECT_EQ(window->CountDownText()->text(), "Ends in 02:00:04");
    engine().RunFor(1.0);
    EXPECT_EQ(window->CountDownText()->text(), "Ends in 02:00:03");
    // The boundary is read before NewDay runs, so the clock lands exactly on the moment the
    // countdown was running to.
    engine().virtualClock()->SetUtcNowMicros(NewDays::timeStampRefresh() * 1'000'000);
    NewDays::NewDay();
    engine().RunFor(1);
    EXPECT_FALSE(window->IsOpened());
}

}  // namespace
}  // namespace game::test
