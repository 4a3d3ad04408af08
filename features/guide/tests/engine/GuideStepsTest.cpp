/*
 * Drives guide steps frame by frame and checks when each one ends and what it leaves behind. The
 * table tests build a guide outside the manager, start a single step on host_ and read its handle,
 * while the later tests hand a whole guide to mgr_ and watch its flags. Both kinds depend on the
 * same shared state: the events and targets held by mgr_, the page flags in pages_ and the current
 * window name. A step ends when a test changes that state, or by time alone, so the order of
 * setup, start, frames and release is what gives each check its meaning.
 */
#include "features/guide/tests/engine/GuideFixture.h"

#include <functional>

#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "features/guide/IGuideOverlay.h"
#include "ui/Popup.h"

namespace game::test {
namespace {

// A guide not run by the manager: its steps run on the test's host.
std::shared_ptr<HeldForced> Steps() { return GuideBase::Make<HeldForced>(GuideID::Bet); }

// One wait step with the state it starts in and what ends it. The loop skips `before` and
// `release` when they are null. The frame counts depend on the length of a virtual frame: a 2 s
// wait that must still run after 110 frames needs frames shorter than about 18 ms.
struct WaitCase {
    const char* name;
    std::function<void(GuideMgr&, Pages&)> before;
    std::function<engine::Routine(GuideBase&)> wait;
    bool endsAtOnce;
    int framesStillWaiting;                // when it does not end at once: still waiting after these
    // A case with a release gets 3 frames to end after it, and one without gets 60 more. The 0.5 s
    // click time therefore must still run after 25 frames and be over by frame 85.
    std::function<void(GuideMgr&, Pages&)> release;  // then this ends it within a few frames (none: time alone)
};

class GuideStepsTest : public GuideTest {};

// The pairs of cases matter as much as the single ones. A plain event wait ends at once on an
// unset flag and holds on a set one, while the event-true wait does the opposite, so swapping the
// two in a guide would either skip the step or hang it.
TEST_F(GuideStepsTest, WaitsEndOnTheirConditionOnTheVirtualClock) {
    const std::vector<WaitCase> cases = {
        {"click time 0 only on a press", nullptr, [](GuideBase& g) { return g.WaitForClickTime(0); }, false, 600,
         [](GuideMgr&, Pages&) { engine::Input::InjectPointerDown({3, 3}); }},
        {"click time 0.5 by time", nullptr, [](GuideBase& g) { return g.WaitForClickTime(0.5f); }, false, 25, nullptr},
        {"swipe dialog 0 at once", nullptr, [](GuideBase& g) { return g.WaitForSwipeDialog(true, 0); }, true, 0, nullptr},
        {"swipe dialog after 2 s", nullptr, [](GuideBase& g) { return g.WaitForSwipeDialog(true, 1001); }, false, 110,
         nullptr},
        {"swipe dialog on the build page", nullptr, [](GuideBase& g) { return g.WaitForSwipeDialog(true, 1001); }, false,
         10, [](GuideMgr&, Pages& p) { p.onBuild = true; }},
        {"event wait on an unset flag", nullptr, [](GuideBase& g) { return g.WaitForGuideEvent(GuideEvent::WheelRotating); },
         true, 0, nullptr},
        {"event wait on a set flag", [](GuideMgr& m, Pages&) { m.InvokeEvent(GuideEvent::WheelRotating); },
         [](GuideBase& g) { return g.WaitForGuideEvent(GuideEvent::WheelRotating); }, false, 30,
         [](GuideMgr& m, Pages&) { m.InvokeEvent(GuideEvent::WheelRotating, {false}); }},
        {"event-true wait on a set flag", [](GuideMgr& m, Pages&) { m.InvokeEvent(GuideEvent::UIPetShow); },
         [](GuideBase& g) { return g.WaitForGuideEventTrue(GuideEvent::UIPetShow); }, true, 0, nullptr},
        {"event-true wait on an unset flag", nullptr, [](GuideBase& g) { return g.WaitForGuideEventTrue(GuideEvent::UIPetShow); },
         false, 30, [](GuideMgr& m, Pages&) { m.InvokeEvent(GuideEvent::UIPetShow); }},
        {"target wait on an unregistered target", nullptr,
         [](GuideBase& g) { return g.WaitForFingerTargetRegister(GuideTargetID::Wheel); }, false, 30,
         [](GuideMgr& m, Pages&) { m.SetTarget(GuideTargetID::Wheel, &engine::GameObject::Create("Wheel")->transform(), GuideTargetType::UI); }},
        {"target wait past the entry of a destroyed object",
         [this](GuideMgr& m, Pages&) {
             // Leaves an entry whose object is gone. The frame after Destroy lets the object go,
             // and the assertion proves that the manager still holds the entry. Without that check
             // the case would be no different from the one for an unregistered target. The wait
             // has to look at the object behind the entry and not just at the key, and it ends
             // once a living object is registered under the same id.
             engine::GameObject* closed = engine::GameObject::Create("Closed");
             m.SetTarget(GuideTargetID::Wheel, &closed->transform(), GuideTargetType::UI);
             engine::Destroy(closed);
             Frames(1);
             ASSERT_TRUE(m.GetTarget(GuideTargetID::Wheel));
         },
         [](GuideBase& g) { return g.WaitForFingerTargetRegister(GuideTargetID::Wheel); }, false, 30,
         [](GuideMgr& m, Pages&) { m.SetTarget(GuideTargetID::Wheel, &engine::GameObject::Create("Wheel")->transform(), GuideTargetType::UI); }},
        {"wheel finish waits for the rotation flag",
         [](GuideMgr& m, Pages&) { m.InvokeEvent(GuideEvent::WheelRotating); },
         [](GuideBase& g) { return g.WaitForWheelPlayFinish(); }, false, 30,
         [](GuideMgr& m, Pages&) { m.RemoveEvent(GuideEvent::WheelRotating); }},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share one manager, so each starts from cleared data. The case that sets UIPetShow
        // comes right before the one that expects it unset, and a flag carried over would end that
        // second wait at once.
        mgr_->ResetData();
        // The build page case leaves this true, and a later swipe dialog case would then end
        // early.
        pages_.onBuild = false;
        Frames(2);
        if (c.before) c.before(*mgr_, pages_);
        // Held until the end of the pass, because the routine started below keeps working on this
        // guide across frames.
        auto guide = Steps();
        engine::RoutineHandle wait = host_->StartRoutine(c.wait(*guide));
        // No frame runs between the start and this check. StartRoutine must carry a routine up to
        // its first suspension, so a wait whose condition already holds is over when the call
        // returns.
        if (c.endsAtOnce) {
            EXPECT_FALSE(wait.IsRunning());
            continue;
        }
        Frames(c.framesStillWaiting);
        // Proves that the wait was really holding, since otherwise the release below could get
        // credit for a wait that had ended earlier.
        EXPECT_TRUE(wait.IsRunning());
        if (c.release) c.release(*mgr_, pages_);
        RunUntil([&] { return !wait.IsRunning(); }, c.release ? 3 : 60);
    }
}

// The input must be off for the length of the wait and back on afterwards. The 1 s wait is checked
// at frame 50 and has to be over by frame 70.
TEST_F(GuideStepsTest, WaitForTimeHoldsTheInputForItsSpan) {
    auto guide = Steps();
    // The input has to start enabled, or finding it disabled later would say nothing about the
    // wait.
    ASSERT_TRUE(states_->InputEnabled().Value());
    engine::RoutineHandle wait = host_->StartRoutine(guide->WaitForTime(1));
    Frames(50);
    EXPECT_TRUE(wait.IsRunning());
    EXPECT_FALSE(states_->InputEnabled().Value());
    RunUntil([&] { return !wait.IsRunning(); }, 20);
    Frames(1);
    EXPECT_TRUE(states_->InputEnabled().Value());
}

// The window a target belongs to, the window now on top, and whether a click step should leave.
struct WindowCase {
    const char* targetWin;
    const char* currentWin;
    bool exits;
};

TEST_F(GuideStepsTest, AClickStepLeavesWhenTheWindowOnTopIsNotItsTargets) {
    // The comparison is looser than equality: UIBuild(Clone) on top still counts as the target's
    // window UIBuild, while UIShop makes the step leave.
    const std::vector<WindowCase> cases = {
        {"", "", false},
        {"", "UIShop", true},
        {"UIBuild", "UIBuild(Clone)", false},
        {"UIBuild", "UIShop", true},
        {"UIBuild", "", true},
    };
    auto guide = Steps();
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(std::string(c.targetWin) + " under " + c.currentWin);
        auto record = std::make_shared<TargetConfigItem>();
        record->TargetWin = c.targetWin;
        GuideWindowName::Set(c.currentWin);
        // The target carries no transform, so the answer has to come from the record and the
        // current window name alone.
        EXPECT_EQ(guide->IsExitCheckCondition(GuideTarget(nullptr, record)), c.exits);
    }
}

TEST_F(GuideStepsTest, AWatchedClickStepEndsTheGuideWhenAnotherWindowComesOnTop) {
    GuideWindowName::Set("UIBuild");
    Target(GuideTargetID::BuildButton, true);
    auto guide = GuideBase::Make<ClickGuide>(GuideID::Bet, GuideTargetID::BuildButton);
    mgr_->StartGuide(guide);
    // Ten frames under the target's own window show that the watch does not end the guide by
    // itself.
    Frames(10);
    EXPECT_FALSE(guide->IsCompleted);
    GuideWindowName::Set("UIShop");
    RunUntil([&] { return guide->IsCompleted; }, 10);
    // Tells the two ways out apart: the guide completed because of the window, not because of a
    // click.
    EXPECT_FALSE(guide->clicked);
}

TEST_F(GuideStepsTest, APopupOpeningOverTheTargetsWindowEndsTheGuide) {
    // The target lives in the build window, a popup; its button registers while shown.
    engine::GameObject* window = engine::GameObject::Create("UIBuild");
    // The real popup sets the current window name here, where the previous test set it by hand.
    host_->StartRoutine(window->AddComponent<Popup>()->Show());
    Frames(30);
    EXPECT_EQ(GuideMgr::CurrentWinName(), "UIBuild");
    engine::GameObject* buttonObject = engine::GameObject::Create("BuildBtn", &window->transform());
    buttonObject->AddComponent<engine::ui::Button>();
    // The button is switched off before the register component is added, so that targetid is
    // filled in before the component first becomes active. The registration then happens at
    // SetActive(true), under the right id.
    buttonObject->SetActive(false);
    auto* reg = buttonObject->AddComponent<GuideTargetRegister>();
    reg->targetid = GuideTargetID::BuildButton;
    EXPECT_FALSE(mgr_->IsContainTargetKey(GuideTargetID::BuildButton));
    buttonObject->SetActive(true);
    ASSERT_TRUE(mgr_->IsContainTargetKey(GuideTargetID::BuildButton));
    EXPECT_EQ(mgr_->GetTarget(GuideTargetID::BuildButton)->transform.get(), &buttonObject->transform());

    auto guide = GuideBase::Make<ClickGuide>(GuideID::Bet, GuideTargetID::BuildButton);
    mgr_->StartGuide(guide);
    Frames(10);
    EXPECT_FALSE(guide->IsCompleted);
    engine::GameObject* shop = engine::GameObject::Create("UIShop");
    host_->StartRoutine(shop->AddComponent<Popup>()->Show());
    RunUntil([&] { return guide->IsCompleted; }, 10);
    EXPECT_FALSE(guide->clicked);
    shop->SetActive(false);
    EXPECT_EQ(GuideMgr::CurrentWinName(), "");
    // Registration follows the object's active state in both directions, so a hidden button leaves
    // no target behind for a guide to point at.
    buttonObject->SetActive(false);
    EXPECT_FALSE(mgr_->IsContainTargetKey(GuideTargetID::BuildButton));
    engine::Destroy(window);
    engine::Destroy(shop);
}



// The step ends on the WheelPlaying event and not on the press itself. While it waits, the wheel
// button must be enabled on the guide's own channel, or the player could not do what the step asks
// for.
TEST_F(GuideStepsTest, TheSpinButtonStepWaitsForThePlayingEventAndRemovesIt) {
    Target(GuideTargetID::Wheel, false);
    auto guide = GuideBase::Make<ClickGuide>(GuideID::Bet, GuideTargetID::Wheel);
    mgr_->StartGuide(guide);
    Frames(10);
    EXPECT_FALSE(guide->stepEnded);
    EXPECT_TRUE(states_->WheelButonEnabled().GetChannelValue(GameStateChannel::Guide));
    mgr_->InvokeEvent(GuideEvent::WheelPlaying);
    RunUntil([&] { return guide->stepEnded; }, 3);
    // The step consumes the event. A flag left set would satisfy the next wait for WheelPlaying
    // before the wheel was played again.
    EXPECT_FALSE(mgr_->HasEvent(GuideEvent::WheelPlaying));
}




// No overlay serves here: the steps that need it end as when it fails to load.
TEST_F(GuideStepsTest, WithoutAnOverlayTheStepsThatNeedItEndAtOnce) {
    // A precondition: with an overlay registered, the steps below would wait for the player
    // instead of ending.
    ASSERT_FALSE(Services::Has<IGuideOverlay>());
    Target(GuideTargetID::ConfirmButton, true);
    auto guide = GuideBase::Make<HeldForced>(GuideID::Bet);
    mgr_->StartGuide(guide);
    Frames(3);
    EXPECT_TRUE(guide->IsLoadUI());
    engine::RoutineHandle lines = host_->StartRoutine(guide->ShowDialogList(std::vector<int>{1001, 1002}));
    EXPECT_FALSE(lines.IsRunning());
    // The dialog step ends without completing the guide. Completion is seen only after the finger
    // step below has been tried.
    EXPECT_FALSE(guide->IsCompleted);
    engine::RoutineHandle finger = host_->StartRoutine(guide->ShowFingerWithMask(GuideTargetID::ConfirmButton, "", 0));
    EXPECT_FALSE(finger.IsRunning());
    RunUntil([&] { return guide->IsCompleted; }, 5);
}

}  // namespace
}  // namespace game::test
