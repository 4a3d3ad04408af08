// Popups: the animations' timing, the claims on the game states, the modal count and
// the clean-up of hidden popups.

#include <algorithm>

#include "state/IPopupState.h"
#include "core/Services.h"
#include "engine/Sleep.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Press.h"
#include "engine/ui/Selectable.h"
#include "ui/GameCanvas.h"
#include "ui/WidgetAnimations.h"
#include "ui/tests/GameWindowStage.h"
#include "ui/tests/windows/WindowsFixture.h"

namespace game::test {
namespace {

// Builds Popup components on bare objects or opens whole windows, steps the engine by frames or
// seconds, and checks what the popups do to their own transforms and to shared state. MakePopup
// hangs a panel under a common canvas, Show and Hide start its routines, and Input, UnderPopup and
// MainVisible read the game-state claims that those routines take and give back. PopupCurveTest
// adds known curves, so a panel's place or scale can be worked out from the percent it reports.
// popups_ holds the modal count and the hidden popups waiting for destruction. Animations advance
// as a test runs frames, so the order of show, wait and check decides what an assertion sees.
class PopupTest : public WindowsTest {
protected:
    // A Drop panel's travel is its curve value times this height, so DropPlace is right only while
    // MakePopup gives the canvas the same height.
    static constexpr float kCanvasHeight = 1920;

    Popup* MakePopup(const std::string& name, PopupType type, bool isPopup = true, bool hideMainUI = true,
                     engine::Vector3 rest = {}) {
        // Looked up by name so that the popups of one test share a canvas; the first call creates
        // it.
        engine::GameObject* canvas = engine::GameObject::Find("Canvas");
        if (!canvas) {
            canvas = engine::GameObject::Create("Canvas");
            canvas->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, kCanvasHeight});
        }
        engine::GameObject* go = engine::GameObject::Create(name, &canvas->transform());
        go->AddComponent<engine::ui::RectTransform>();
        // Placed before the component is added, because a Drop popup leaves its resting place on
        // waking: right after MakeDrop it already stands above it.
        go->transform().set_localPosition(rest);
        // Authored values are set on the asset before the component wakes.
        go->SetActive(false);
        auto* popup = go->AddComponent<Popup>();
        popup->type = type;
        popup->isPopup = isPopup;
        popup->hideMainUI = hideMainUI;
        go->SetActive(true);
        return popup;
    }
    engine::RoutineHandle Show(Popup* p) { return CoroutineProxy::Start(p->Show()); }
    engine::RoutineHandle Hide(Popup* p) { return CoroutineProxy::Start(p->Hide()); }

    bool Input() { return states_->InputEnabled().Value(); }
    bool UnderPopup() { return states_->UnderPopupEnabled().Value(); }
    bool MainVisible() { return states_->UIMainVisible().Value(); }
};

// The tolerance is a distance of 0.01, in canvas units for positions and in scale factors for
// scales.
bool Near(engine::Vector3 a, engine::Vector3 b) { return (a - b).magnitude() < 1e-2f; }

// Curves plainly unlike a straight line: the drop dips under the resting place before it
// settles, the scale overshoots.
engine::anim::AnimationCurve DipCurve() {
    // With a canvas of 1920 the dip of -0.06 takes the panel 115.2 units under its resting place.
    // The zero at 0.3592 has to agree with Popup::DropHideStartPercent, since a hide is expected
    // to begin at rest: a curve value of just 0.00001 there would already move the panel 0.0192
    // units, more than Near allows.
    return engine::anim::AnimationCurve({{0, 0, 0, 0}, {0.18f, -0.06f, 0, 0}, {0.3592f, 0, 0.9f, 0.9f}, {1, 1, 0, 0}});
}
engine::anim::AnimationCurve OvershootCurve() {
    // The peak of 1.1 at 0.55 leaves room over the 1.05 that the scale test asks for, so a frame
    // need not land exactly on it.
    return engine::anim::AnimationCurve({{0, 0, 0, 3.2f}, {0.55f, 1.1f, 0, 0}, {0.8f, 0.97f, 0, 0}, {1, 1, 0, 0}});
}

class PopupCurveTest : public PopupTest {
protected:
    const engine::Vector3 rest_{10, 20, 0};
    // The test's own reference for the installed curves: expected places and scales are evaluated
    // from these members, so they must stay the same curves that SetUp installs.
    const engine::anim::AnimationCurve drop_ = DipCurve();
    const engine::anim::AnimationCurve scale_ = OvershootCurve();

    void SetUp() override {
        PopupTest::SetUp();
        InstallPopupCurves(drop_, scale_);
    }
    Popup* MakeDrop() { return MakePopup("Drop", PopupType::Drop, true, true, rest_); }
    // With the resting place (10, 20, 0), a curve value of 1 gives (10, 1940, 0), 0 gives the
    // resting place itself and -0.06 gives a height of -95.2.
    engine::Vector3 DropPlace(float curveValue) const {
        return rest_ + engine::Vector3::up() * (curveValue * kCanvasHeight);
    }
    // Runs the routine to its end, checking on every frame that the panel stands where
    // the curve puts it; the lowest height it reached.
    float FollowDrop(Popup* p, const engine::RoutineHandle& routine) {
        float lowest = p->transform().localPosition().y;
        // The cap of 200 frames turns a routine that never ends into a failed expectation after
        // the loop instead of a hang. Each pass checks before it runs a frame, so the first sample
        // is the state left by the routine's first step, and the place after the last frame is
        // left for the caller to check.
        for (int i = 0; i < 200 && routine.IsRunning(); ++i) {
            // Compared at the percent the popup itself reports, so the check ties place to percent
            // and does not depend on the frame length.
            EXPECT_TRUE(Near(p->transform().localPosition(), DropPlace(drop_.Evaluate(p->DropPercent()))))
                << "at " << p->DropPercent();
            lowest = std::min(lowest, p->transform().localPosition().y);
            engine().RunFrame();
        }
        EXPECT_FALSE(routine.IsRunning());
        return lowest;
    }
};

// The values are read with no Show before them, so they must be in place once MakePopup has woken
// the component. Fade is the one type here with an empty sound name.
TEST_F(PopupTest, PreparationSetsEachTypesTimingAndSounds) {
    struct Case {
        PopupType type;
        float show, hide;
        const char* sound;
    } cases[] = {
        {PopupType::Slider, 0.23f, 0.12f, "PanelShow.mp3"},
        {PopupType::Fade, 0.3f, 0.3f, ""},
        {PopupType::Drop, 0.56f, 0.4f, "PanelShow.mp3"},
        {PopupType::Scale, 0.45f, 0.35f, "PanelShow.mp3"},
    };
    for (const Case& c : cases) {
        Popup* p = MakePopup(pivotra::EnumExtensions::GetName(c.type), c.type);
        EXPECT_FLOAT_EQ(p->showDuration, c.show);
        EXPECT_FLOAT_EQ(p->hideDuration, c.hide);
        EXPECT_EQ(p->showAudioName, c.sound);
        EXPECT_FLOAT_EQ(p->MaskAlpha, Popup::DefaultMaskAlpha);
    }
}

TEST_F(PopupTest, ScaleShowCompletesAtOnceAndHidesWithoutAnimation) {
    Popup* p = MakePopup("Panel", PopupType::Scale);
    engine::RoutineHandle show = Show(p);
    // The Scale routine ends within its first step; the scaling itself goes on frame by frame
    // outside it, which is why ScalePercent is still 0 here.
    EXPECT_FALSE(show.IsRunning());
    EXPECT_TRUE(p->visible());
    EXPECT_TRUE(Input());  // show-complete came in the same step
    EXPECT_FLOAT_EQ(p->ScalePercent(), 0);
    // Half a second outlasts the show time of 0.45 s.
    engine().RunFor(0.5);
    EXPECT_FLOAT_EQ(p->ScalePercent(), 1);
    // The hide takes effect inside the call, although a Scale popup carries a hideDuration of
    // 0.35.
    EXPECT_FALSE(Hide(p).IsRunning());
    EXPECT_FALSE(p->gameObject().activeSelf());
}

TEST_F(PopupTest, InputIsOffWhileAnAnimationRuns) {
    Popup* p = MakePopup("Panel", PopupType::Fade);
    engine::RoutineHandle show = Show(p);
    EXPECT_FALSE(Input());
    EXPECT_FALSE(UnderPopup());
    EXPECT_FALSE(MainVisible());
    Finish(show);
    EXPECT_TRUE(Input());
    // Input comes back when the show ends, but the content underneath stays blocked until the
    // popup has gone.
    EXPECT_FALSE(UnderPopup());
    EXPECT_FLOAT_EQ(p->CanvasGroup()->alpha(), 1);

    engine::RoutineHandle hide = Hide(p);
    EXPECT_FALSE(Input());
    Finish(hide);
    EXPECT_TRUE(Input());
    EXPECT_TRUE(UnderPopup());
    EXPECT_TRUE(MainVisible());
    EXPECT_FALSE(p->gameObject().activeSelf());
}

// A panel whose own slider panel has slid away waits for it before it slides out; one
// without a slider panel slides out at once.
TEST_F(PopupTest, SliderHideWaitsForItsSliderPanel) {
    for (bool withSlider : {false, true}) {
        SCOPED_TRACE(withSlider);
        Popup* p = MakePopup(withSlider ? "WithSlider" : "Plain", PopupType::Slider);
        // Different from the resting y of 0, so that a panel that has slid out can be told from
        // one still waiting.
        p->hideAnchoredPosition = {0, -500};
        if (withSlider) {
            engine::GameObject* slider = engine::GameObject::Create("SliderPanel", &p->transform());
            slider->AddComponent<engine::ui::RectTransform>();
            slider->AddComponent<SliderPanel>();  // hidden until shown
        }
        Finish(Show(p));
        auto* rect = dynamic_cast<engine::ui::RectTransform*>(&p->transform());
        engine::RoutineHandle hide = Hide(p);
        engine().RunFor(0.25);
        // Without a slider panel the 0.12 s hide is over after 0.25 s, so y is no longer 0 and
        // both sides are false. With one, the panel must still stand at 0 and both sides are true.
        EXPECT_EQ(rect->anchoredPosition().y == 0, withSlider) << "still in place a quarter second on";
        Finish(hide);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -500);
        EXPECT_FALSE(p->gameObject().activeSelf());
    }
}

// Popups over popups: the canvas's under-popup blocker lies directly under the newest
// popup's window, so a press beside it reaches neither the popup shown before it nor the
// content; as each goes, the blocker goes under the one before, and home when none shows.
TEST_F(PopupTest, TheBlockerLiesUnderTheNewestPopup) {
    engine::GameObject* canvas = MakeMainGameCanvas();
    const auto button = [](engine::GameObject& parent, const char* name, engine::Vector2 size, int& presses) {
        engine::GameObject* go = engine::GameObject::Create(name, &parent.transform());
        go->AddComponent<engine::ui::RectTransform>()->set_sizeDelta(size);
        go->AddComponent<engine::ui::Image>();
        // The listener holds a reference to the caller's counter, so presses may be sent only
        // while that counter is in scope.
        go->AddComponent<engine::ui::Button>()->onClick().AddListener([&presses] { ++presses; });
        return go;
    };
    int content = 0, lower = 0, upper = 0;
    UIWin* main = OpenNow(WinID::UIMainEntrance);
    button(main->gameObject(), "All", {1080, 1920}, content);
    UIWin* first = OpenNow(WinID::UIRuleWin);  // a Scale popup
    engine::GameObject* firstButton = button(first->gameObject(), "Wide", {1000, 1000}, lower);
    engine().RunFor(1.0);
    // On a canvas of 1080 by 1920 the corner lies outside the centred 1000 by 1000 button, which
    // spans 40 to 1040 across, while the middle lies on both popups' buttons.
    const engine::Vector2 corner{5, 5}, middle{540, 960};
    engine::GameObject* blocker = engine::GameObject::Find("GameCanvas")->GetComponent<GameCanvas>()->disableUnderPopup();
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(engine::ui::ReachAt(corner).hit.get(), blocker);
    UIWin* second = OpenNow(WinID::UISimpleRuleWin);  // a Fade popup, over the first
    button(second->gameObject(), "Small", {200, 200}, upper);
    engine().RunFor(1.0);
    engine::ui::ClickAt(corner);
    // 300 units off the centre in both directions is still on the wide button, which reaches 500
    // out, but beside the small one, which reaches 100. The press would count for the lower popup
    // if the blocker did not lie between the two.
    engine::ui::ClickAt(engine::ui::ScreenCenterOf(*firstButton) + engine::Vector2{300, 300});
    EXPECT_EQ(lower + content, 0) << "a press beside the newest popup reached what lies under it";
    EXPECT_TRUE(engine::ui::ClickAt(middle));
    EXPECT_EQ(upper, 1);

    second->CloseWithoutParam();
    // Lets the hide run out before the press, since input is off while an animation runs.
    engine().RunFor(1.0);
    EXPECT_TRUE(engine::ui::ClickAt(middle));
    EXPECT_EQ(lower, 1) << "the popup left shown takes its presses again";
    engine::ui::ClickAt(corner);
    EXPECT_EQ(content, 0) << "it still holds the content under it";
    first->CloseWithoutParam();
    engine().RunFor(1.0);
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_EQ(blocker->transform().parent(), &canvas->transform());
    EXPECT_TRUE(engine::ui::ClickAt(corner));
    EXPECT_EQ(content, 1);
}

TEST_F(PopupTest, DropHideStartsPartWayDown) {
    Popup* p = MakePopup("Panel", PopupType::Drop);
    Finish(Show(p));
    EXPECT_FLOAT_EQ(p->DropPercent(), 0);
    Hide(p);
    // A show runs the percent down to 0 and a hide runs it up to 1. Both 0 and this start value
    // are zeros of the drop curve, so the hide skips the dip between them and moves straight up
    // from rest.
    EXPECT_FLOAT_EQ(p->DropPercent(), Popup::DropHideStartPercent);
}

TEST_F(PopupCurveTest, PercentsPlaceAndScaleThePanelByTheRecordsCurves) {
    Popup* drop = MakeDrop();
    EXPECT_TRUE(Near(drop->transform().localPosition(), DropPlace(1)));  // waits above its place
    Popup* scale = MakePopup("Scale", PopupType::Scale);
    for (float p : {0.0f, 0.18f, 0.3592f, 0.6f, 1.0f}) {
        SCOPED_TRACE(p);
        // The setter must place the panel itself, as no frame runs between the call and the check.
        drop->set_DropPercent(p);
        EXPECT_TRUE(Near(drop->transform().localPosition(), DropPlace(drop_.Evaluate(p))));
        scale->set_ScalePercent(p);
        EXPECT_TRUE(Near(scale->transform().localScale(), scale->showScale * scale_.Evaluate(p)));
    }
    // Evaluating an installed curve must not write the missing-curve report.
    EXPECT_EQ(Lines("No Curve"), 0);
}

TEST_F(PopupCurveTest, DropShowAndHideFollowTheCurveEveryFrame) {
    Popup* p = MakeDrop();
    const float lowest = FollowDrop(p, Show(p));
    EXPECT_TRUE(Near(p->transform().localPosition(), rest_));
    // A margin of one unit is enough to prove the dip, which goes about 115 units down, whatever
    // frames happen to sample it.
    EXPECT_LT(lowest, rest_.y - 1);  // dipped under its place on the way, as the curve does

    engine::RoutineHandle hide = Hide(p);
    EXPECT_TRUE(Near(p->transform().localPosition(), rest_));  // the curve is 0 where the hide starts
    FollowDrop(p, hide);
    EXPECT_TRUE(Near(p->transform().localPosition(), DropPlace(1)));
}

TEST_F(PopupCurveTest, ScaleShowFollowsTheCurveEveryFrame) {
    Popup* p = MakePopup("Panel", PopupType::Scale);
    Show(p);
    float largest = 0;
    // The show routine has already ended, so the loop follows ScalePercent instead of a handle. If
    // the percent never reaches 1, the cap ends the loop and the final scale check fails.
    for (int i = 0; i < 200 && p->ScalePercent() < 1; ++i) {
        EXPECT_TRUE(Near(p->transform().localScale(), p->showScale * scale_.Evaluate(p->ScalePercent())))
            << "at " << p->ScalePercent();
        largest = std::max(largest, p->transform().localScale().x);
        engine().RunFrame();
    }
    EXPECT_GT(largest, 1.05f);  // overshot, as the curve does
    EXPECT_TRUE(Near(p->transform().localScale(), p->showScale));
}

// Between transitions the panel looks at no frame; a show wakes it for the next.
TEST_F(PopupCurveTest, BetweenScaleShowsThePanelSleeps) {
    Popup* p = MakePopup("Panel", PopupType::Scale);
    Show(p);
    engine().RunFrames(60);
    EXPECT_TRUE(Near(p->transform().localScale(), p->showScale));
    EXPECT_TRUE(engine::IsAsleep(*p));
    Hide(p);
    engine().RunFrames(60);
    Show(p);
    engine().RunFrame();
    // A percent left at 1 by the first show, or a panel that stayed asleep at 0, would fail one of
    // these two bounds.
    EXPECT_GT(p->ScalePercent(), 0);
    EXPECT_LT(p->ScalePercent(), 1) << "the second show follows the curve again";
}

TEST_F(PopupCurveTest, WithoutARecordEachAnimationReportsOnceAndTheNextOneReadsAgain) {
    // Takes away the curves that SetUp installed, before either popup is made.
    Global::Assets().SetCurvesForTests(nullptr);
    Popup* drop = MakeDrop();
    Popup* scale = MakePopup("Scale", PopupType::Scale);
    engine::RoutineHandle show = Show(drop);
    Frames(5);
    // Place is rest plus 0 times the height whatever the percent, so the panel is at rest long
    // before the 0.56 s show ends.
    EXPECT_TRUE(Near(drop->transform().localPosition(), rest_));  // an empty curve is 0 throughout
    Finish(show);
    // The missing curve is met on many frames of the show but must be reported once.
    EXPECT_EQ(Lines("No Curve About Pop Type : Drop"), 1);

    Show(scale);
    RunUntil([&] { return scale->ScalePercent() == 1; });
    // The percent has reached 1, yet showScale times an empty curve's 0 leaves the panel at zero
    // size.
    EXPECT_EQ(scale->transform().localScale(), engine::Vector3::zero());
    EXPECT_EQ(Lines("No Curve About Pop Type : Scale"), 1);

    // A record that arrives meanwhile serves the next animation.
    InstallPopupCurves(drop_, scale_);
    Finish(Hide(drop));
    EXPECT_TRUE(Near(drop->transform().localPosition(), DropPlace(1)));
    // The two lines are the earlier Drop and Scale reports; the hide found the new curve and added
    // none.
    EXPECT_EQ(Lines("No Curve"), 2);
}

TEST_F(PopupTest, SecondShowOrHideReportsNothing) {
    Popup* p = MakePopup("Panel", PopupType::Scale);
    Show(p);
    Show(p);
    // A count raised by both calls would be 2 here, and one later hide could not bring it back to
    // 0.
    EXPECT_EQ(popups_->ActiveCount(), 1);
    Hide(p);
    Hide(p);
    EXPECT_EQ(popups_->ActiveCount(), 0);
    EXPECT_TRUE(Input());
}

TEST_F(PopupTest, PopupStateSetOnFirstShowAndClearedOnLastHide) {
    std::vector<bool> changes;
    popups_->OnPopupActive += [&](bool v) { changes.push_back(v); };
    Popup* a = MakePopup("A", PopupType::Fade);
    Popup* b = MakePopup("B", PopupType::Scale);
    // Not counted as modal, so it leaves IsPopupActive alone, but it still claims the block on the
    // content underneath.
    Popup* quiet = MakePopup("Quiet", PopupType::Scale, /*isPopup=*/false, /*hideMainUI=*/false);

    Show(quiet);
    EXPECT_FALSE(PopupMgr::IsPopupActive());
    Show(a);
    EXPECT_TRUE(PopupMgr::IsPopupActive());
    EXPECT_TRUE(Services::Get<IPopupState>().IsPopupActive());  // what the task queue reads
    Show(b);
    // A Scale hide completes in the call, so the count goes from 2 to 1 at once and the state
    // stays active because of A.
    Hide(b);
    EXPECT_TRUE(PopupMgr::IsPopupActive());
    // A's hide reports only when its fade has ended.
    engine::RoutineHandle hide = Hide(a);
    EXPECT_TRUE(PopupMgr::IsPopupActive());
    Finish(hide);
    EXPECT_FALSE(PopupMgr::IsPopupActive());
    EXPECT_FALSE(Services::Get<IPopupState>().IsPopupActive());
    // The event fires when the count leaves 0 and when it returns to 0; showing and hiding B in
    // between adds no entry.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // The popup that is not modal still blocks the content under it.
    EXPECT_FALSE(UnderPopup());
    Hide(quiet);
    EXPECT_TRUE(UnderPopup());
}

TEST_F(PopupTest, ShownAgainDuringItsHideStaysActive) {
    Popup* p = MakePopup("Panel", PopupType::Fade);
    Finish(Show(p));
    engine::RoutineHandle hide = Hide(p);
    Frames(2);
    Show(p);
    // The older hide routine is run to its end on purpose: its last step must not deactivate a
    // popup that has been shown again, nor put it on the clean-up list.
    Finish(hide);
    EXPECT_TRUE(p->gameObject().activeSelf());
    EXPECT_TRUE(p->visible());
    EXPECT_FALSE(popups_->IsWaitingToDestroy(p));
}

TEST_F(PopupTest, CleanUpDestroysTheEarliestHiddenPopupBeyondTwo) {
    // A Ref turns false once its object is destroyed, so it can be tested after the clean-up where
    // a raw pointer would dangle.
    std::vector<engine::Ref<Popup>> hidden;
    for (const char* name : {"First", "Second", "Third"}) {
        Popup* p = MakePopup(name, PopupType::Scale);
        Show(p);
        Hide(p);
        hidden.emplace_back(p);
        Frames(1);  // each hidden at its own time
    }
    EXPECT_EQ(popups_->WillDestroyCount(), 3u);
    // The clean-up looks at the list on multiples of this interval, so the run has to pass one.
    // Two hidden popups may stay, so of the three the earliest goes.
    RunThroughFrameMultipleOf(PopupMgr::CleanUpFrameInterval);
    Frames(1);
    EXPECT_FALSE(hidden[0]);
    EXPECT_TRUE(hidden[1]);
    EXPECT_TRUE(hidden[2]);
    EXPECT_EQ(popups_->WillDestroyCount(), 2u);
}

TEST_F(PopupTest, TwoHiddenPopupsWaitTwentySeconds) {
    std::vector<engine::Ref<Popup>> hidden;
    for (const char* name : {"First", "Second"}) {
        Popup* p = MakePopup(name, PopupType::Scale);
        Show(p);
        Hide(p);
        hidden.emplace_back(p);
    }
    // One second short of the wait; with no more than two on the list, age alone can remove them.
    engine().RunFor(PopupMgr::MaxCacheTime - 1);
    EXPECT_TRUE(hidden[0]);
    EXPECT_TRUE(hidden[1]);
    // Past the wait, one goes per check.
    int frame = 0;
    for (; frame < 200 && hidden[0] && hidden[1]; ++frame) engine().RunFrame();
    // Exactly one may be gone: both were hidden together, yet a single check must not take the
    // pair.
    ASSERT_NE(static_cast<bool>(hidden[0]), static_cast<bool>(hidden[1]));
    // Stops short of the next check, so the second popup must still be there; the further interval
    // below then carries the run past that check.
    Frames(PopupMgr::CleanUpFrameInterval - 2);
    EXPECT_NE(static_cast<bool>(hidden[0]), static_cast<bool>(hidden[1]));
    Frames(PopupMgr::CleanUpFrameInterval);
    EXPECT_FALSE(hidden[0]);
    EXPECT_FALSE(hidden[1]);
}

TEST_F(PopupTest, ReshownPopupLeavesTheCleanUpList) {
    Popup* p = MakePopup("Panel", PopupType::Scale);
    Show(p);
    Hide(p);
    EXPECT_TRUE(popups_->IsWaitingToDestroy(p));
    Show(p);
    EXPECT_FALSE(popups_->IsWaitingToDestroy(p));
}

TEST_F(PopupTest, HiddenPopupWindowIsRecreatedAfterTheCleanUp) {
    // Three hidden popup windows of their own ids would do; one hidden past the wait
    // shows it as well.
    UIWin* rules = OpenNow(WinID::UIRuleWin);
    engine::Ref<UIWin> ref(rules);
    rules->CloseWithoutParam();
    engine().RunFor(PopupMgr::MaxCacheTime + 1);
    // More frames than one interval, so at least one check falls after the wait has passed.
    Frames(PopupMgr::CleanUpFrameInterval + 1);
    EXPECT_FALSE(ref);
    UIWin* fresh = OpenNow(WinID::UIRuleWin);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsOpened());
    // The destroyed window released its asset; the new one holds it again.
    EXPECT_EQ(References("UI/UIRuleWin"), 1);
}

TEST_F(PopupTest, DestroyedPopupGivesBackWhatItClaims) {
    // A logout destroys popups wherever their animations stand.
    enum class Stage { MidShow, Shown, MidHide, ShownAgainMidHide };
    for (Stage stage : {Stage::MidShow, Stage::Shown, Stage::MidHide, Stage::ShownAgainMidHide}) {
        SCOPED_TRACE(static_cast<int>(stage));
        // A second popup stays shown throughout, to prove that destroying the first withdraws its
        // own claims and not those of others.
        Popup* other = MakePopup("Other", PopupType::Scale);
        Show(other);
        Popup* p = MakePopup("Panel", PopupType::Fade);
        engine::RoutineHandle show = Show(p);
        if (stage != Stage::MidShow) Finish(show);
        if (stage == Stage::MidHide || stage == Stage::ShownAgainMidHide) {
            Hide(p);
            Frames(1);
        }
        if (stage == Stage::ShownAgainMidHide) Show(p);
        // Fails if input is on in any stage with an animation under way; for Shown it asserts
        // nothing.
        EXPECT_FALSE(Input() && stage != Stage::Shown);
        engine::Destroy(&p->gameObject());
        Frames(1);
        // What the other popup holds stays.
        EXPECT_TRUE(Input());
        EXPECT_FALSE(UnderPopup());
        EXPECT_EQ(popups_->ActiveCount(), 1);
        engine::Destroy(&other->gameObject());
        Frames(1);
        EXPECT_TRUE(Input());
        EXPECT_TRUE(UnderPopup());
        EXPECT_TRUE(MainVisible());
        EXPECT_EQ(popups_->ActiveCount(), 0);
        EXPECT_FALSE(PopupMgr::IsPopupActive());
        // Neither popup may stay on the list once destroyed, including the one that was already
        // hiding.
        EXPECT_EQ(popups_->WillDestroyCount(), 0u);
        engine().RunFor(1);  // the orphaned routines end quietly
    }
}

TEST_F(PopupTest, WindowDestroyedDuringItsShowLeavesInputOn) {
    UIWin* bulletin = OpenNow(WinID::UISimpleRuleWin);  // a Fade popup
    ASSERT_NE(bulletin, nullptr);
    // OpenNow returns while the fade is still running, so the window is destroyed with its claim
    // on input held.
    EXPECT_FALSE(Input());
    engine::Destroy(&bulletin->gameObject());
    Frames(1);
    EXPECT_TRUE(Input());
    EXPECT_TRUE(UnderPopup());
    EXPECT_FALSE(PopupMgr::IsPopupActive());
}

TEST_F(PopupTest, BlackMaskWithoutAParentIsReported) {
    engine::GameObject* go = engine::GameObject::Create("Loose");
    go->AddComponent<engine::ui::RectTransform>();
    auto* p = go->AddComponent<Popup>();
    // Called directly, without a Show, on an object created with no parent; the report must carry
    // the object's name.
    p->ShowBlackMask(0.5f);
    EXPECT_EQ(Lines("parent == null:Loose"), 1);
}

}  // namespace
}  // namespace game::test
