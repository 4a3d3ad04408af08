// The wheel event bar on the virtual clock against the devserver: the fly icons of a
// gain, a gain crossing two levels with one reward request, a failed reward request, the
// last level, a straight fly line, and the water gauge's edge values.

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/ui/ShownText.h"
#include "assets/AssetBundleLoader.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetsStartup.h"
#include "assets/GameAssets.h"
#include "engine/Application.h"
#include "engine/assets/BundlePack.h"
#include "engine/tests/TempDir.h"

#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "features/activity/wheel/ActDataWheelEvent.h"
#include "screens/activity/WheelEventBar.h"
#include "screens/activity/WheelEventPrefabs.h"
#include "screens/reward/RewardPreviewItem.h"
#include "features/activity/wheel/tests/WheelFixture.h"

namespace game::test {
namespace {

using activity::UIWheelEventRewardPresentation;
using activity::WheelEventBar;

// One recorded opening of a reward presentation. The level stays 0 when the reward list is empty,
// and the time is in seconds of the engine's clock, so two records can be compared for the gap
// between them.
struct Presentation {
    int level = 0;
    bool limited = false;
    double at = 0;
};

// A test posts its reward replies first, then StartBar loads the event and builds the bar, and
// Gain plays one spin to its end. What happened is read afterwards from flyTimes_, presentations_,
// the bar and the event's data.
class WheelEventBarTest : public WheelTest {
protected:
    void SetUp() override {
        WheelTest::SetUp();
        texts_["WheelEvent.Tips.CompleteAllLevel"] = "All levels done";
        // Each presentation is taken a second after it opens.
        WheelEventBar::ShowPresentation = [this](std::shared_ptr<UIWheelEventRewardPresentation::OpenParam> param,
                                                 UIWin::CloseCallback onClose) -> engine::Routine {
            // The record is filled while the parameter is at hand and stored before the close is
            // scheduled, so the order of presentations_ is the order of opening.
            Presentation shown;
            shown.at = engine::Time::time();
            shown.limited = param->HasLimitedReward();
            // The devserver's reward of level L is 1000 × L coins.
            const auto& list = param->RewardServerInfo->commonRewardData->DetailRwardList;
            // A first reward of 2000 coins gives 2000 / 1000 = level 2.
            if (!list.empty()) shown.level = static_cast<int>(list.front()->Num() / 1000);
            // This function replaces the whole presentation, so the begin callback has to be
            // called here. It may be empty.
            if (param->OnBeginShow) param->OnBeginShow();
            presentations_.push_back(shown);
            // The callback is moved into the coroutine, which runs on after this lambda has
            // returned.
            return TakeLater(std::move(onClose));
        };
    }
    // The hook is static and its lambda captures this fixture, so it must be cleared before the
    // fixture goes. The bar is destroyed ahead of the base teardown, and barGo_ is null in a test
    // that never stored a bar.
    void TearDown() override {
        WheelEventBar::ShowPresentation = nullptr;
        if (barGo_) engine::Destroy(barGo_);
        WheelTest::TearDown();
    }
    // The callback is taken by value so that it lives in the coroutine's frame across the wait. A
    // reference would dangle once the caller returned.
    static engine::Routine TakeLater(UIWin::CloseCallback onClose) {
        co_await engine::Seconds{1};
        if (onClose) onClose({});
    }

    // A count variant (sub id 4: each fire spin counts) at these targets and score, with
    // the bar built and shown.
    void StartBar(const std::vector<int>& targets, int score, int scoreAfter = -1) {
        // Tables and detail replies are in place before LoadWheel asks for them. With the default
        // scoreAfter of -1 one detail is posted. A score of 7 and a scoreAfter of 10 post two, the
        // first for the load and the second for the follow-up call.
        PublishWheelTables(4, "1", targets);
        // The follow-up call of a completed event answers with the server's own points.
        PostDetail(scoreAfter < 0 ? nlohmann::json(Detail(4, "1", score))
                                  : nlohmann::json::array({Detail(4, "1", score), Detail(4, "1", scoreAfter)}));
        LoadWheel(4);
        ASSERT_TRUE(mgr_->IsActivityShow("wheelEvent"));
        barGo_ = activity::MakeWheelEventBar();
        bar_ = barGo_->GetComponent<WheelEventBar>();
        // Checked before Show: the bar takes progress increases from the moment it is built, not
        // from when it becomes visible.
        ASSERT_TRUE(wheel_->HasProgressIncreaseHandler());
        bar_->Show();
        // Count the fly icons and when each is made.
        bar_->_flyIconItemPrefab = [this] {
            flyTimes_.push_back(engine::Time::time());
            return activity::MakeWheelEventFlyIcon();
        };
    }
    // One fire spin at this bet, played to its end.
    void Gain(int bet) {
        // The bet is set before the spin is announced because the gain follows from it: bets of 1
        // and 20 add 1 and 20 points.
        SetBet(bet);
        EventCenter::Invoke(EventNames::ActivityStatistic, std::string("SimpleFire"));
        // Waiting for the start comes first. Without it the second wait could end at once, before
        // the gain had begun to play.
        RunUntil([this] { return bar_->IsPlayingGain(); }, 60);
        RunUntil([this] { return !bar_->IsPlayingGain(); }, 3000);
        engine().RunFor(0.5);
    }
    bool SpinButton() { return GameStateMgr::Instance()->WheelButonEnabled().Value(); }

    // The component in bar_ belongs to this object and goes with it, so TearDown destroys just the
    // object.
    engine::GameObject* barGo_ = nullptr;
    WheelEventBar* bar_ = nullptr;
    std::vector<double> flyTimes_;
    std::vector<Presentation> presentations_;
};

// A count variant shows the bar's own icon: the event's button is never a blank disc.
TEST_F(WheelEventBarTest, TheEventsButtonShowsItsIcon) {
    StartBar({10, 20}, 0);
    RunFrames(3);
    const auto* icon = bar_->transform().Find("EventTypeWapper/ScaleAnchor/Icon")->gameObject().GetComponent<engine::ui::Image>();
    ASSERT_TRUE(icon && icon->sprite());
    EXPECT_EQ(icon->sprite()->name(), "WheelEventBar_Icon");
    // Faults elsewhere in the bar are ignored here. The check concerns the event button's own
    // path.
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(barGo_, {}))
        EXPECT_FALSE(fault.path.ends_with("/EventTypeWapper")) << fault.path << " " << fault.what;
}

// A score variant whose picture does not come keeps its icon in sight.
TEST_F(WheelEventBarTest, AScoreEventWithoutItsPictureStillShowsAnIcon) {
    // StartBar is fixed to sub id 4, so this test publishes, loads and builds for the score
    // variant itself.
    PublishWheelTables(activity::WheelEventId::SCORE, "1", {10, 20});
    PostDetail(nlohmann::json(Detail(activity::WheelEventId::SCORE, "1", 0)));
    LoadWheel(activity::WheelEventId::SCORE);
    barGo_ = activity::MakeWheelEventBar();
    bar_ = barGo_->GetComponent<WheelEventBar>();
    bar_->Show();
    // The icon is judged after a second, not in the first frame, so that a change made while the
    // picture is awaited would be seen.
    engine().RunFor(1.0);
    const auto* icon = bar_->transform().Find("EventTypeWapper/ScaleAnchor/Icon")->gameObject().GetComponent<engine::ui::Image>();
    ASSERT_NE(icon, nullptr);
    // The hierarchy check also catches an icon that is active itself but sits under a hidden
    // parent.
    EXPECT_TRUE(icon->gameObject().activeInHierarchy());
    EXPECT_TRUE(icon->sprite());
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(barGo_, {}))
        EXPECT_FALSE(fault.path.ends_with("/EventTypeWapper")) << fault.path << " " << fault.what;
}

TEST_F(WheelEventBarTest, AGainFliesItsFirstIconAndAtMostEightMoreAFifthOfASecondApart) {
    StartBar({1000}, 0);
    // A bet of 1 flies the first icon alone. A bet of 20 flies the first and eight extras, 9 in
    // total, though all 20 points are counted.
    const struct {
        int bet;
        std::size_t icons;
    } cases[] = {{1, 1}, {20, 9}};
    for (const auto& c : cases) {
        flyTimes_.clear();
        Gain(c.bet);
        // The count is asserted before the gaps are read. The gaps are measured from the second
        // icon on, so the one between the first icon and the first extra is left open.
        ASSERT_EQ(flyTimes_.size(), c.icons) << c.bet;
        // The first is made at once, the extras 0.2 s apart after it.
        for (std::size_t i = 2; i < flyTimes_.size(); ++i) EXPECT_NEAR(flyTimes_[i] - flyTimes_[i - 1], 0.2, 0.02) << i;
    }
    // Both gains add up, 1 + 20 = 21. The target of 1000 keeps them inside the first level, which
    // is why no reward request is expected below.
    EXPECT_EQ(Data()->TotalGainedValue, 21);
    EXPECT_EQ(bar_->ProgressText(), "21/1000");
    EXPECT_TRUE(SpinButton());
    EXPECT_TRUE(GameStateMgr::Instance()->ContentEnabled().Value());
    EXPECT_EQ(CallsOf(303002), 0);
}

TEST_F(WheelEventBarTest, AGainAcrossTwoLevelsAsksOnceAndPresentsBoth) {
    PostRewards(Rewards({1, 2}));
    // The bar starts at 3 of 5 in level 1. A gain of 10 spends 2 to fill level 1 and 5 to fill
    // level 2, and leaves 3 in level 3.
    StartBar({5, 5, 5, 5}, 3);
    EXPECT_EQ(bar_->ProgressText(), "3/5");
    Gain(10);
    EXPECT_EQ(CallsOf(303002), 1) << "one request at the start serves both levels";
    ASSERT_EQ(presentations_.size(), 2u);
    EXPECT_EQ(presentations_[0].level, 1);
    EXPECT_EQ(presentations_[1].level, 2);
    // TakeLater closes a presentation one second after it opens, so a larger gap shows that the
    // second waited for the first to close.
    EXPECT_GT(presentations_[1].at, presentations_[0].at + 1.0) << "the second after the first is taken";
    EXPECT_EQ(Data()->CurrentLevel, 3);
    EXPECT_EQ(Data()->CurrentLevelGainedValue, 3);
    EXPECT_EQ(bar_->ProgressText(), "3/5");
    // 3 of 5 points is a fill of 0.6.
    EXPECT_FLOAT_EQ(bar_->Fill(), 0.6f);
    EXPECT_TRUE(SpinButton());
}

TEST_F(WheelEventBarTest, AFailedRewardRequestSkipsThePresentations) {
    PostRewards(Rewards({}, 9));
    StartBar({5, 5, 5, 5}, 3);
    Gain(10);
    // The failed request is not repeated for the second level.
    EXPECT_EQ(CallsOf(303002), 1);
    EXPECT_TRUE(presentations_.empty());
    // Progress does not depend on the rewards: the same 3 + 10 points still end at level 3 with 3
    // of 5.
    EXPECT_EQ(Data()->CurrentLevel, 3);
    EXPECT_EQ(bar_->ProgressText(), "3/5");
}

TEST_F(WheelEventBarTest, TheLastLevelStopsTheLoop) {
    PostRewards(Rewards({2}));
    // A score of 7 is level 2 with 2 of 5. The gain of 10 needs 3 points to finish it, and the 10
    // given as scoreAfter is what the follow-up detail reports.
    StartBar({5, 5}, 7, 10);
    Gain(10);
    ASSERT_EQ(presentations_.size(), 1u);
    EXPECT_EQ(presentations_[0].level, 2);
    EXPECT_TRUE(Data()->IsCompleteAllLevel());
    EXPECT_EQ(bar_->ProgressText(), "All levels done");
    EXPECT_FLOAT_EQ(bar_->Fill(), 1.0f);
    EXPECT_FALSE(bar_->RewardItem()->gameObject().activeSelf()) << "no new reward after the last level";
    // The total stops at 5 + 5 = 10 instead of 7 + 10 = 17.
    EXPECT_EQ(Data()->TotalGainedValue, 10) << "the rest of the gain is not added";
    // One call comes from LoadWheel and one from the completion.
    EXPECT_EQ(CallsOf(303000), 2) << "completing the last level asks for the detail again";
}

// Each login's spin screen has an anchor of its own, the one before gone at the logout:
// the bar's asset is held once, by the anchor that shows it.
TEST_F(WheelEventBarTest, EachAnchorHoldsTheBarsAssetOnceUntilItGoes) {
    engine::test::TempDir folder{"wheelbar"};
    std::filesystem::create_directories(folder.path() / "package");
    // The path is set before the assets are initialized, and the bundles are later packed beneath
    // this same folder.
    engine::Application::set_streamingAssetsPath((folder.path() / "package").string());
    InitializeAssets();
    activity::RegisterWheelEventPrefabs();
    nlohmann::json assets = nlohmann::json::array(
        {{{"name", "WheelEventBar"}, {"kind", "Prefab"}, {"prefab", activity::WheelEventBarAnchor::BarPath}}});
    nlohmann::json description = {{"bundles", nlohmann::json::array({{{"name", "assets/wheelevent"}, {"assets", assets}}})},
                                  {"manifest", AssetBundleManager::PlatformFolder}};
    engine::assets::PackInto(description, folder.path(), folder.path() / "package" / "AssetBundles" / "Android");
    // The manifest is loaded to its end before an anchor asks for the bar's bundle.
    auto manifest = AssetBundleManager::Loader().StartRoutine(AssetBundleManager::LoadManifest());
    RunUntil([&] { return !manifest.IsRunning(); });
    engine::GameObject* gameAssets = engine::GameObject::Create("GameManager");
    gameAssets->AddComponent<GameAssets>();
    // A path without a request entry counts as 0, so an asset that was released and dropped reads
    // the same as one never requested.
    auto references = [] {
        auto it = GameAssets::Requests().find(activity::WheelEventBarAnchor::BarPath);
        return it == GameAssets::Requests().end() ? 0 : it->second->referencedCount();
    };
    PublishWheelTables(4, "1", {1000});
    PostDetail(Detail(4, "1", 0));
    LoadWheel(4);
    // Repeating the login exposes a reference left behind: the second round would then count 2
    // instead of 1.
    for (int login = 1; login <= 3; ++login) {
        SCOPED_TRACE(login);
        auto* anchor = engine::GameObject::Create("WheelEventBarAnchor")->AddComponent<activity::WheelEventBarAnchor>();
        anchor->CheckShowBar();
        // The bar arrives some frames after CheckShowBar, so the count is read once the anchor has
        // it.
        RunUntil([&] { return anchor->Bar() != nullptr; }, 300);
        EXPECT_EQ(references(), 1);
        engine::Destroy(&anchor->gameObject());
        // The frame lets the destruction finish before the next login makes its anchor.
        engine().RunFrame();
    }
    EXPECT_EQ(references(), 0);
    engine::Destroy(gameAssets);
}

TEST_F(WheelEventBarTest, AFlyTargetStraightAboveTheStartIsReachedOnALine) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->AddComponent<engine::ui::RectTransform>();
    // The target shares the icon's x of 0 and differs in height alone, which leaves no sideways
    // distance to build a curve on.
    target->transform().set_position({0, 400, 0});
    engine::GameObject* go = activity::MakeWheelEventFlyIcon();
    auto* fly = go->GetComponent<activity::WheelEventFlyAnimation>();
    bool landed = false;
    fly->PlayFly(&target->transform(), [&] { landed = true; });
    // The choice of a line is made within PlayFly, before a frame has run.
    EXPECT_TRUE(fly->Straight());
    engine().RunFor(0.7);
    EXPECT_TRUE(landed);
    // The icon must end exactly on the target, not merely near it when the callback comes.
    const auto pos = go->GetComponent<engine::ui::RectTransform>()->anchoredPosition();
    EXPECT_FLOAT_EQ(pos.x, 0);
    EXPECT_FLOAT_EQ(pos.y, 400);
    engine::Destroy(target);
}

}  // namespace
}  // namespace game::test
