// The guide engine's steps on the overlay itself: what the mask, the finger and the
// dialog box show while guides run, the overlay's life between guides and its skip
// button.

#include "screens/guide/tests/engine/GuideOverlayFixture.h"

#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "features/guide/GuideConfig.h"
#include "features/guide/GuideRegistry.h"
#include "features/main/NavigationMgr.h"

namespace game::test {
namespace {

// Keeps each gesture answer in the order it arrives, so a test can check the whole sequence: false
// while a guide holds the screen, true once it has given it back.
class RecordingPager final : public INavigationPager {
public:
    void HandleGestureResponse(bool respond) override { answers.push_back(respond); }
    void ShowNaviationPage(bool, bool) override {}
    std::vector<bool> answers;
};

// A guide not run by the manager: its steps run on the test's host.
std::shared_ptr<HeldForced> Steps() { return GuideBase::Make<HeldForced>(GuideID::Bet); }

// The guide must block as soon as it is made, before the manager starts it; the first two checks
// therefore come ahead of StartGuide.
TEST_F(GuideOverlayTest, AForcedGuideBlocksFromCreationAndGivesBackOnExit) {
    RecordingPager pager;
    NavigationMgr* navigation = managers_->AddComponent<NavigationMgr>();
    // Set before the guide is made, because making it already sends the first answer; a pager set
    // later would not record that false.
    navigation->SetPager(&pager);
    auto guide = GuideBase::Make<HeldForced>(GuideID::Pet);
    EXPECT_TRUE(GuideChannelBlocks());
    EXPECT_EQ(pager.answers, std::vector<bool>{false});
    mgr_->StartGuide(guide);
    // The fixture's loader returns without waiting, so three frames are enough for the overlay to
    // exist.
    Frames(3);
    EXPECT_TRUE(mgr_->IsGuideing());
    EXPECT_TRUE(mgr_->IsForceGuideingById(GuideID::Pet));
    EXPECT_TRUE(guide->IsLoadUI());
    ASSERT_NE(UIGuide::Instance(), nullptr);
    EXPECT_EQ(UIGuide::CurrentGuide, "Pet");
    mgr_->InvokeEvent(GuideEvent::SkipGuide);
    RunUntil([&] { return guide->IsCompleted; });
    EXPECT_FALSE(GuideChannelBlocks());
    // Looks at the last answer alone, so repeated answers during the guide's run don't matter as
    // long as gestures respond at the end.
    EXPECT_EQ(pager.answers.back(), true);
    // The pager is a local of this test while the navigation component sits on the managers'
    // object, so the pointer is cleared before the pager goes out of scope.
    navigation->SetPager(nullptr);
    EXPECT_EQ(guide->exitHooks, 1);
    EXPECT_EQ(mgr_->CurrentGuide(), nullptr);
    EXPECT_EQ(UIGuide::CurrentGuide, "");
}

TEST_F(GuideOverlayTest, TheStoryGuidePlaysItsKnownLinesOnTheMaskAndExits) {
    EXPECT_EQ(GuideRegistry::Builders().count(GuideID::Story), 1u);
    mgr_->ActiveGuide(GuideID::Story);  // no dialog ids: nothing starts
    EXPECT_EQ(mgr_->CurrentGuide(), nullptr);
    // Of the three ids, 1001 alone has a line; 4040 and 4041 are passed over, which is why
    // dialogsShown ends at 1 and not 3.
    mgr_->ActiveGuide(GuideID::Story, {std::vector<int>{4040, 1001, 4041}});
    auto story = mgr_->CurrentGuide();
    ASSERT_NE(story, nullptr);
    RunUntil([] { return UIGuide::Instance() && UIGuide::Instance()->texts()->dialog; });
    GuideTexts* texts = UIGuide::Instance()->texts();
    EXPECT_EQ(texts->dialog->Context, "Guide.Story.1");  // the first row of id 1001
    Frames(1);  // the mask fades in
    EXPECT_GT(UIGuide::Instance()->mask()->alpha, GuideMaskNew::FaintAlpha);
    EXPECT_FALSE(states_->InputEnabled().Value());  // input off while the line is up
    // Press and release are put in different frames, so the tap is seen as a press followed by a
    // release.
    engine::Input::InjectPointerDown({1, 1});
    Frames(1);
    engine::Input::InjectPointerUp({1, 1});
    RunUntil([&] { return story->IsCompleted; });
    EXPECT_EQ(texts->dialogsShown, 1);
    // Exactly 0 is the value ExitMask sets; ActiveMask and Deactive would leave FaintAlpha, 0.01.
    EXPECT_EQ(UIGuide::Instance()->mask()->alpha, 0);
    EXPECT_TRUE(states_->InputEnabled().Value());
}

// A line that stops showing while the input is held for it gives the input back at once:
// the player's next tap must not go to a line nobody sees.
TEST_F(GuideOverlayTest, ALineThatStopsShowingGivesTheInputBackWithoutATap) {
    // In each case the line goes away by other means than a tap, and no tap is injected, so the
    // input has to come back by itself.
    struct Case {
        const char* name;
        float display;
        bool leaveGuide;  // the guide is left; else the dialog alone is hidden
    };
    for (const Case& c : std::vector<Case>{{"the guide is left", 0, true},
                                           {"the dialog is hidden", 0, false},
                                           {"a timed line's guide is left in its first 1.5 s", 5, true}}) {
        SCOPED_TRACE(c.name);
        auto line = GuideConfig::Instance().GetDialogConfigItem(1001);
        ASSERT_NE(line, nullptr);
        const float display = line->Dislay;
        // Changes the configured row itself, which later guides read too; the old value is kept
        // above and put back at the end of each case.
        line->Dislay = c.display;
        mgr_->ActiveGuide(GuideID::Story, {std::vector<int>{1001}});
        auto story = mgr_->CurrentGuide();
        ASSERT_NE(story, nullptr);
        RunUntil([] { return UIGuide::Instance() && UIGuide::Instance()->texts()->dialog; });
        // Five frames, at 60 a second, are about 0.08 s, so the timed case is still well inside
        // its first 1.5 s when the guide is left.
        Frames(5);
        EXPECT_FALSE(states_->InputEnabled().Value());
        if (c.leaveGuide)
            mgr_->SkipGuide();
        else
            UIGuide::Instance()->HideDialog();
        RunUntil([&] { return story->IsCompleted; }, 60);
        RunUntil([&] { return states_->InputEnabled().Value(); }, 5);
        EXPECT_EQ(UIGuide::Instance()->texts()->dialog, nullptr);
        line->Dislay = display;
    }
}

// Differs from a start without ids, where no guide becomes current: here the list isn't empty, so
// the story starts, finds no line to show and must still finish and clear the mask.
TEST_F(GuideOverlayTest, ADialogListOfUnknownIdsShowsNothingAndTheStoryStillExits) {
    mgr_->ActiveGuide(GuideID::Story, {std::vector<int>{4040, 4041}});
    auto story = mgr_->CurrentGuide();
    ASSERT_NE(story, nullptr);
    RunUntil([&] { return story->IsCompleted; }, 30);
    EXPECT_EQ(UIGuide::Instance()->texts()->dialogsShown, 0);
    EXPECT_EQ(UIGuide::Instance()->mask()->alpha, 0);
}

TEST_F(GuideOverlayTest, AHookedClickEndsTheStepAndTheButtonKeepsItsAction) {
    engine::GameObject* go = Target(GuideTargetID::ConfirmButton, true);
    auto* button = go->GetComponent<engine::ui::Button>();
    int own = 0;
    // The button's own listener is added before the guide hooks the click, so the count shows
    // whether hooking or unhooking disturbs it.
    button->onClick().AddListener([&own] { ++own; });
    auto guide = GuideBase::Make<ClickGuide>(GuideID::Bet, GuideTargetID::ConfirmButton);
    mgr_->StartGuide(guide);
    RunUntil([] { return UIGuide::Instance() != nullptr; });
    Frames(5);
    // Shows the finger first, so that finding it hidden after the click proves the step's end took
    // it away.
    UIGuide::Instance()->ShowFinger(GuideTargetID::ConfirmButton, 0);
    EXPECT_FALSE(guide->stepEnded);
    button->onClick().Invoke();
    RunUntil([&] { return guide->IsCompleted; }, 10);
    EXPECT_TRUE(guide->clicked);
    EXPECT_EQ(own, 1);
    EXPECT_TRUE(UIGuide::Instance()->FingerHidden());
    button->onClick().Invoke();  // unhooked: only the button's own action
    EXPECT_EQ(own, 2);
}

TEST_F(GuideOverlayTest, AClickStepOnAnUnregisteredTargetEndsAtOnce) {
    auto guide = Steps();
    // The routine has to finish inside StartRoutine itself: no frame runs before the check, so a
    // step that waited even one frame would fail.
    engine::RoutineHandle wait = host_->StartRoutine(guide->WaitForClick(GuideTargetID::PetButton));
    EXPECT_FALSE(wait.IsRunning());
    // A finger step on it ends the whole guide instead.
    auto finger = GuideBase::Make<ClickGuide>(GuideID::Pet, GuideTargetID::PetButton);
    mgr_->StartGuide(finger);
    Frames(3);
    // 1001 has a configured line, so the later count of 0 dialogs shows that the step gave up
    // before reaching its text.
    engine::RoutineHandle step = host_->StartRoutine(finger->ShowFinger(GuideTargetID::PetButton, GuideTargetID::None, 0, "", 1001));
    EXPECT_FALSE(step.IsRunning());
    RunUntil([&] { return finger->IsCompleted; }, 5);
    EXPECT_EQ(UIGuide::Instance()->texts()->dialogsShown, 0);
}

TEST_F(GuideOverlayTest, TheOverlayLivesOnTheFirstIslandAndGoesAfterFiveHiddenSecondsElsewhere) {
    // The overlay kept on island 1 is still there when the island 3 round begins, so the hidden
    // seconds of the first round must not count towards the second.
    for (int island : {1, 3}) {
        SCOPED_TRACE(island);
        Global::islandData->islandId = island;
        auto guide = GuideBase::Make<HeldForced>(GuideID::Pet);
        mgr_->StartGuide(guide);
        RunUntil([] { return UIGuide::Instance() != nullptr; });
        mgr_->InvokeEvent(GuideEvent::SkipGuide);
        RunUntil([&] { return guide->IsCompleted; });
        // At 60 frames a second this is 4 s hidden, under maxCacheTime (5); the 2 s that follow
        // make 6 s, past the limit, where island 3 loses the overlay and island 1 keeps it.
        Frames(4 * 60);
        EXPECT_NE(UIGuide::Instance(), nullptr);
        Frames(2 * 60);
        EXPECT_EQ(UIGuide::Instance() != nullptr, island == 1);
    }
}

// Both guides run on the same overlay, so a start that bound the button again would leave two
// listeners on it, and the single press below would then count two shows.
TEST_F(GuideOverlayTest, TheSkipButtonIsBoundOnceAcrossGuideStarts) {
    for (GuideID id : {GuideID::Pet, GuideID::Bet}) {
        auto guide = GuideBase::Make<HeldForced>(id);
        mgr_->StartGuide(guide);
        RunUntil([] { return UIGuide::Instance() != nullptr; });
        Frames(2);
        mgr_->InvokeEvent(GuideEvent::SkipGuide);
        RunUntil([&] { return guide->IsCompleted; });
    }
    UIGuide* overlay = UIGuide::Instance();
    ASSERT_NE(overlay, nullptr);
    overlay->skip()->SkipBtn->onClick().Invoke();
    EXPECT_EQ(overlay->skipConfirm()->shows, 1);
    // The overlay's own targets are registered by every start.
    EXPECT_TRUE(mgr_->IsContainTargetKey(GuideTargetID::RingRect));
    EXPECT_TRUE(mgr_->IsContainTargetKey(GuideTargetID::HandbookReward));
}

}  // namespace
}  // namespace game::test
