// The progress arithmetic, the step text, the overload protector's waits and the
// loading bar's frame counts.

#include "client/LoadingProgress.h"
#include "client/LoginProgress.h"
#include "client/tests/login/LoginFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game::test {
namespace {

// Login statuses whose progress carries a detail, passed to LoginProgress as plain ints. The tests
// below use 3 to 8 as statuses with a detail, and 1 and 2 as statuses without one.
constexpr int kLoginServer = 3, kLoadConfig = 4, kLoadMain = 5, kCreateModel = 6;

class LoginProgressTest : public LoginTest {};

// A finished status contributes its whole share, a started one its fraction, and the untouched
// kLoadConfig nothing, although it lies between the two in order.
TEST_F(LoginProgressTest, ServerLoginDoneAndAQuarterOfTheMainSceneGiveTheWeightedSum) {
    int refreshes = 0;
    LoginProgress progress([&] { ++refreshes; });
    progress.MoveStep(kLoginServer, "LoginServer", 1);
    progress.MarkStepDone(kLoginServer);
    progress.MoveStep(kLoadMain, "LoadMainScene", 2);
    progress.MoveSubStep(kLoadMain, "LoadScene");
    // The first sub-step has index 0 and adds nothing, so it takes this second call to reach 1 of
    // 2.
    progress.MoveSubStep(kLoadMain, "LoadBackground");
    // Main step 0 of 2 with sub-step 1 of 2: 0.5 x 0.5 of the 0.3 share.
    EXPECT_NEAR(progress.CurProgress(), 0.2f + 0.3f * 0.25f, 1e-5f);
    // One refresh for each of the five calls above, MarkStepDone included.
    EXPECT_EQ(refreshes, 5);
}

// A step counts when the next one begins. With a sub-step count of 1 the sole sub-step has index
// 0, and 0 of 1 leaves the fraction at 0.
TEST_F(LoginProgressTest, ASingleSubStepNeverMovesTheBar) {
    LoginProgress progress;
    progress.MoveStep(kLoadConfig, "Tables", 1);
    const float before = progress.CurProgress();
    progress.MoveSubStep(kLoadConfig, "Language");
    EXPECT_FLOAT_EQ(progress.CurProgress(), before);
}

TEST_F(LoginProgressTest, ASpecifiedFractionCountsWithinItsMainStep) {
    LoginProgress progress;
    progress.MoveStep(kLoadMain, "LoadMainScene", 3);
    // The fraction replaces the sub-step count within main step 0 of 2: 0.5 x 1/2 = 0.25. The next
    // MoveStep goes to index 1 with a fraction of 0, which gives 0.5.
    progress.SetStepSpecifyProgress(kLoadMain, 0.5f);
    EXPECT_NEAR(progress.GetDetail(kLoadMain)->CurrentProgress(), 0.25f, 1e-6f);
    // A new main step starts its own fraction at 0.
    progress.MoveStep(kLoadMain, "InitializeUI", 1);
    EXPECT_NEAR(progress.GetDetail(kLoadMain)->CurrentProgress(), 0.5f, 1e-6f);
}

// Calls for a status without a detail must neither fail nor refresh the bar, so the login code can
// report any status.
TEST_F(LoginProgressTest, StatusesWithoutDetailAreIgnored) {
    int refreshes = 0;
    LoginProgress progress([&] { ++refreshes; });
    progress.MoveStep(2, "PlatformAuth", 2);
    progress.MarkStepDone(1);
    progress.ChangeStatus(2);
    EXPECT_EQ(refreshes, 0);
    EXPECT_FLOAT_EQ(progress.CurProgress(), 0);
}

TEST_F(LoginProgressTest, TheStepTextShowsTheWholePercentOfTheCurrentDetail) {
    LoginProgress progress;
    progress.ChangeStatus(kCreateModel);
    EXPECT_EQ(progress.GetStepDetailContent(), "");
    progress.MoveStep(kCreateModel, "Model", 1);
    // The percent is cut, not rounded: 0.999 shows as 99, so 100 stays reserved for a detail that
    // is done.
    progress.SetStepSpecifyProgress(kCreateModel, 0.999f);
    EXPECT_EQ(progress.GetStepDetailContent(), "(99%)");
    progress.MarkStepDone(kCreateModel);
    EXPECT_EQ(progress.GetStepDetailContent(), "(100%)");
}

// The shares of statuses 3 to 8 must add up to 1. Changing one share means balancing the others,
// or the bar stops short of full.
TEST_F(LoginProgressTest, EveryDetailDoneFillsTheBar) {
    LoginProgress progress;
    for (int status = kLoginServer; status <= 8; ++status) {
        // The step count comes from the detail itself, so the loop still fits when a status gains
        // or loses a main step.
        const int steps = progress.GetDetail(status)->_mainStep.Count;
        for (int i = 0; i < steps; ++i) progress.MoveStep(status, "step", 1);
        progress.MarkStepDone(status);
    }
    EXPECT_FLOAT_EQ(progress.CurProgress(), 1.0f);
}

// ---- overload protector ----

struct ProtectCase {
    int failTimes;
    // The expected wait in seconds, 0 when the next login may go ahead at once.
    long duration;
};

class ProtectorTest : public LoginTest, public ::testing::WithParamInterface<ProtectCase> {};

// A count that is no multiple of three gives no wait. The third failure costs 10 seconds, the
// sixth and the ninth 30 each, so the wait does not grow past the second round.
TEST_P(ProtectorTest, WaitsAfterEveryThirdFailure) {
    LoginOverloadProtector protector;
    for (int i = 0; i < GetParam().failTimes; ++i) protector.NotifyLoginFail();
    EXPECT_EQ(protector.LoginFailTimes(), GetParam().failTimes);
    EXPECT_EQ(protector.GetProtectDuration(), GetParam().duration);
    EXPECT_EQ(protector.IsNeedToProtectLogin(), GetParam().duration > 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, ProtectorTest,
                         ::testing::Values(ProtectCase{0, 0}, ProtectCase{1, 0}, ProtectCase{2, 0},
                                           ProtectCase{3, 10}, ProtectCase{4, 0}, ProtectCase{5, 0},
                                           ProtectCase{6, 30}, ProtectCase{9, 30}));

// The first protector is gone before the second is built, so the count and the time must come from
// the stored preferences. Of the 10 seconds after the third failure, 4 have passed and 6 remain.
TEST_F(LoginProgressTest, TheCountAndTheTimeSurviveARestart) {
    {
        LoginOverloadProtector protector;
        for (int i = 0; i < 3; ++i) protector.NotifyLoginFail();
    }
    engine().RunFor(4);
    LoginOverloadProtector restarted;
    EXPECT_EQ(restarted.LoginFailTimes(), 3);
    EXPECT_EQ(restarted.GetProtectDuration(), 6);
}

TEST_F(LoginProgressTest, AStoredTimeThatIsNoNumberCountsAsZero) {
    engine::PlayerPrefs::SetString(LoginOverloadProtector::LastLoginTicksKey, "soon");
    LoginOverloadProtector protector;
    EXPECT_EQ(protector.LastLoginTicks(), 0);
}

// 10 seconds less the 4 already passed leave a count of 6. The wait takes 6.06 seconds rather than
// 6, because a step lasts slightly over a second.
TEST_F(LoginProgressTest, TheWaitCountsDownOncePerSecond) {
    PackContent();
    StartScene::RegisterStartup();
    auto* host = engine::GameObject::Create("Host")->AddComponent<engine::Component>();
    LoginOverloadProtector protector;
    for (int i = 0; i < 3; ++i) protector.NotifyLoginFail();
    engine().RunFor(4);
    const double start = engine::Time::realtimeSinceStartupAsDouble();
    auto handle = host->StartRoutine(protector.WaitForProtection());
    RunUntil([&] { return !handle.IsRunning(); }, 2000);
    // Six steps of 1.01 seconds: 6 down to 1.
    EXPECT_NEAR(engine::Time::realtimeSinceStartupAsDouble() - start, 6 * 1.01, 0.05);
}

// ---- the loading bar ----

class LoadingBarTest : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("LoadingPanel");
        go->AddComponent<engine::ui::RectTransform>();
        engine::GameObject* mask = engine::GameObject::Create("Mask", &go->transform());
        auto* rect = mask->AddComponent<engine::ui::RectTransform>();
        rect->set_sizeDelta({500, 30});
        // The panel is switched on again after the mask and the image are set, so the bar starts
        // with both references in place. The mask's 500 is the width of a full bar.
        go->SetActive(false);
        bar_ = go->AddComponent<LoadingProgress>();
        bar_->_maskRectTrans = rect;
        bar_->_progressImage = mask->AddComponent<engine::ui::Image>();
        go->SetActive(true);
        mask_ = rect;
    }

    // Counts the frames until the bar reaches the value, within a small float tolerance. A bar
    // that stands still ends the loop at 1000 frames, which fails the caller's expectation instead
    // of hanging the test.
    int FramesUntil(float value) {
        int frames = 0;
        while (bar_->Progress() < value - 1e-6f && frames < 1000) {
            engine().RunFrame();
            ++frames;
        }
        return frames;
    }

    LoadingProgress* bar_ = nullptr;
    engine::ui::RectTransform* mask_ = nullptr;
};

TEST_F(LoadingBarTest, HalfWayTakesAboutTwentyEightFrames) {
    bar_->SetProgress(0.5f);
    const int frames = FramesUntil(0.5f);
    EXPECT_GE(frames, 27);
    EXPECT_LE(frames, 29);
    // Half of the mask's full width of 500.
    EXPECT_NEAR(mask_->sizeDelta().x, 250, 0.5f);
    EXPECT_NEAR(bar_->_progressImage->fillAmount(), 0.5f, 1e-5f);
}

// The remaining 0.05 takes 10 frames, which is 0.005 a frame. Without a minimum speed an easing
// bar would crawl towards its end.
TEST_F(LoadingBarTest, TheLastFivePercentMoveAtTheMinimumSpeed) {
    bar_->set_Progress(0.95f);
    bar_->SetProgress(1);
    EXPECT_EQ(FramesUntil(1), 10);
}

// The target 0.3 lies below the shown 0.6, so the bar waits instead of running backwards.
TEST_F(LoadingBarTest, ALowerTargetLeavesTheBarWhereItIs) {
    bar_->set_Progress(0.6f);
    bar_->SetProgress(0.3f);
    for (int i = 0; i < 5; ++i) engine().RunFrame();
    EXPECT_FLOAT_EQ(bar_->Progress(), 0.6f);
}

// Registering on a bar that is already full does not run the callback; the next report of 1 does.
// The callback is then used up, so the two later reports leave the count at 1.
TEST_F(LoadingBarTest, TheFinishCallbackRunsOnceAtTheNextFullValue) {
    int calls = 0;
    bar_->set_Progress(1);
    bar_->SetFinishCallback([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    bar_->SetProgress(1);
    bar_->set_Progress(1);
    bar_->set_Progress(1);
    EXPECT_EQ(calls, 1);
}

// At progress 0 the plain product would be a width of 0; the minimum takes its place.
TEST_F(LoadingBarTest, TheMaskNeverShrinksBelowItsMinimumWidth) {
    bar_->ResetProgress();
    EXPECT_FLOAT_EQ(mask_->sizeDelta().x, LoadingProgress::MinMaskWidth);
}

// The key names lag the island number by one: island 3 still reads the 0 to 2 tips, 4 to 6 read
// the 3 to 5 tips, and 7 moves on. The values tested sit on both sides of each boundary.
TEST_F(LoginProgressTest, TheTipsFollowTheIsland) {
    EXPECT_STREQ(LoadingProgress::TipsKey(3), "Login.island0_2tips");
    EXPECT_STREQ(LoadingProgress::TipsKey(4), "Login.island3_5tips");
    EXPECT_STREQ(LoadingProgress::TipsKey(6), "Login.island3_5tips");
    EXPECT_STREQ(LoadingProgress::TipsKey(7), "Login.island6_tips");
}

}  // namespace
}  // namespace game::test
