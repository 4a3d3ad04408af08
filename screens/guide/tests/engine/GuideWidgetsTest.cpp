// The overlay's widgets on the virtual clock: the mask's layout and hit tests, the
// highlight's tap window, the finger's rotation and show time, and the dialog box's
// timing and safe-area offset.

#include "screens/guide/tests/engine/GuideOverlayFixture.h"

#include <cmath>

#include "assets/SafeAreaAdaptiver.h"
#include "core/LanguageController.h"
#include "engine/Screen.h"
#include "engine/ui/Press.h"
#include "engine/anim/Skeleton.h"
#include "screens/guide/GuideDialogs.h"
#include "screens/guide/GuideHands.h"
#include "screens/guide/PetGuideTexts.h"
#include "core/Language.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game::test {
namespace {

// Every test here starts with the overlay loaded, shown and one frame old. Tests may change
// process-wide state, such as the screen's safe area, only if TearDown puts it back.
class GuideWidgetsTest : public GuideOverlayTest {
protected:
    void SetUp() override {
        GuideOverlayTest::SetUp();
        // Loading is a routine, so the clock has to run until it ends before Instance is read. The
        // mask pointer is taken from the loaded overlay, so it can't be fetched earlier either.
        engine::RoutineHandle load = host_->StartRoutine(UIGuide::Initialize());
        RunUntil([&] { return !load.IsRunning(); });
        overlay_ = UIGuide::Instance();
        ASSERT_NE(overlay_, nullptr);
        overlay_->Show();
        mask_ = overlay_->mask();
        Frames(1);
    }
    void TearDown() override {
        // The canvas exists only in tests that called UiTarget, hence the check. Buttons and hands
        // made for a test hang below it, so they need no clean-up of their own.
        if (targetCanvas_) engine::Destroy(targetCanvas_);
        engine::Screen::set_safeArea(savedSafeArea_);
        GuideOverlayTest::TearDown();
    }
    // The finger shown on `target` as the wheel's target; the finger's highlight.
    HighLightMask* FingerOn(engine::GameObject& target) {
        mgr_->SetTarget(GuideTargetID::Wheel, &target.transform(), GuideTargetType::UI);
        overlay_->ShowFinger(GuideTargetID::Wheel, 0);
        return overlay_->finger()->Highlight();
    }
    // A button on a canvas of its own below the overlay, centred at `at`.
    engine::GameObject* UiTarget(engine::Vector2 at, engine::Vector2 size) {
        // The first call makes the canvas and later calls in the same test share it. TearDown
        // finds it through targetCanvas_.
        if (!targetCanvas_) {
            targetCanvas_ = engine::GameObject::Create("TargetCanvas");
            targetCanvas_->AddComponent<engine::ui::RectTransform>();
            targetCanvas_->AddComponent<engine::ui::Canvas>();
        }
        // Hit reports objects by name, so "Button" in the expectations means an object made here.
        engine::GameObject* go = engine::GameObject::Create("Button", &targetCanvas_->transform());
        auto* rect = go->AddComponent<engine::ui::RectTransform>();
        rect->set_sizeDelta(size);
        go->AddComponent<engine::ui::Image>();
        go->AddComponent<engine::ui::Button>();
        rect->set_position({at.x, at.y, 0});
        return go;
    }
    // Names the object that a tap at the point would reach. The null result becomes "nothing", so
    // a failed check prints something readable, and the point where no widget takes the tap can be
    // compared like the others.
    std::string Hit(engine::Vector2 point) const {
        engine::GameObject* go = engine::ui::ObjectAt(point);
        return go ? go->name() : "nothing";
    }
    // The panel is dereferenced unchecked, so the name must be one the mask knows: Top, Bottom,
    // Left or Right.
    engine::Vector2 Size(const char* panel) const { return mask_->Panel(panel)->sizeDelta(); }

    UIGuide* overlay_ = nullptr;
    GuideMaskNew* mask_ = nullptr;
    engine::GameObject* targetCanvas_ = nullptr;
    // Read when the fixture is constructed, which is before SetUp and before a test body can
    // change the safe area.
    engine::Rect savedSafeArea_ = engine::Screen::safeArea();
};

TEST_F(GuideWidgetsTest, TheMaskLaysOutItsPanelsAroundTheHole) {
    // No target: two half-screen panels, the side panels without height.
    mask_->Show(false, GuideTargetID::None);
    Frames(1);
    EXPECT_FLOAT_EQ(mask_->alpha, GuideMaskNew::ShownAlpha);
    EXPECT_EQ(Size("Top"), (engine::Vector2{1080, 960}));
    EXPECT_EQ(Size("Bottom"), (engine::Vector2{1080, 960}));
    EXPECT_FLOAT_EQ(Size("Left").y, 0);
    EXPECT_FLOAT_EQ(Size("Right").y, 0);

    // hole is the size put into the click area, laidOut the size the mask rounds it to. frame and
    // frameScale belong to the border: the frame's own size and the scale it is drawn at.
    struct Case {
        engine::Vector2 hole;
        engine::Vector2 laidOut;
        engine::Vector2 frame;
        float frameScale;
    };
    // In the first case the frame stays 570 x 190 and is scaled by 100 / 190, which draws it at
    // 300 x 100, exactly over the hole. In the other cases the frame has the hole's rounded size
    // and scale 1.
    const std::vector<Case> cases = {
        {{300, 100}, {300, 100}, {570, 190}, 100.0f / 190},  // wide and low: the frame keeps its border
        {{100.5f, 300}, {100, 300}, {100, 300}, 1},          // halves go to the even neighbour
        {{101.5f, 300}, {102, 300}, {102, 300}, 1},
        {{200, 200}, {200, 200}, {200, 200}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hole.x << " x " << c.hole.y);
        // The hole is set by hand and Reposition is called directly, so the layout is checked
        // without a target and without running a frame.
        mask_->ClickArea()->set_sizeDelta(c.hole);
        mask_->ClickArea()->set_anchoredPosition({0, 0});
        mask_->Reposition();
        // The rounded size is written back to the click area itself, so the hole and the panels
        // around it agree.
        EXPECT_EQ(mask_->ClickArea()->sizeDelta(), c.laidOut);
        EXPECT_FLOAT_EQ(mask_->Frame()->sizeDelta().x, c.frame.x);
        EXPECT_FLOAT_EQ(mask_->Frame()->sizeDelta().y, c.frame.y);
        EXPECT_FLOAT_EQ(mask_->Frame()->localScale().x, c.frameScale);
        // The screen is 1080 x 1920, so the panels start from halves of 540 and 960. A hole of 300
        // x 100 leaves the top panel 960 - 50 = 910 high and the left one 540 - 150 = 390 wide.
        // The expectation uses the rounded size: 100.5 wide gives 540 - 50 = 490, so rounding has
        // to come before the panels are sized.
        EXPECT_FLOAT_EQ(Size("Top").y, 960 - c.laidOut.y / 2);
        EXPECT_FLOAT_EQ(Size("Left").x, 540 - c.laidOut.x / 2);
    }
}

// The button sits at the middle of the screen. Widened to 240 x 120, the hole spans x 420 to 660
// and y 900 to 1020, and the points tapped below lie well inside it or well outside it.
TEST_F(GuideWidgetsTest, TheMaskSwallowsTapsOutsideTheHoleAtEveryOpacity) {
    engine::GameObject* button = UiTarget({540, 960}, {200, 100});
    mgr_->SetTarget(GuideTargetID::Wheel, &button->transform(), GuideTargetType::UI);
    mask_->Show(false, GuideTargetID::Wheel);
    Frames(2);
    // The target table's scale of 1.2 widens the hole.
    EXPECT_EQ(mask_->ClickArea()->sizeDelta(), (engine::Vector2{240, 120}));
    // The value picks the call that brings the mask into that state: none for the shown mask,
    // ActiveMask for the faint one, ExitMask for 0. The state carries over from pass to pass, so
    // the order of the list matters.
    for (float alpha : {GuideMaskNew::ShownAlpha, GuideMaskNew::FaintAlpha, 0.0f}) {
        SCOPED_TRACE(alpha);
        if (alpha == GuideMaskNew::FaintAlpha) mask_->ActiveMask();
        if (alpha == 0) mask_->ExitMask();
        EXPECT_EQ(Hit({540, 960}), "Button");  // the hole lets the tap through
        EXPECT_EQ(Hit({540, 1500}), "Top");
        EXPECT_EQ(Hit({540, 200}), "Bottom");
        EXPECT_EQ(Hit({100, 960}), "Left");
    }
    // The overlay inverts its argument: a step that allows clicking lets taps through.
    overlay_->SetMaskCanClick(false);
    EXPECT_TRUE(mask_->HoleTakesTaps());
    EXPECT_EQ(Hit({540, 960}), "Frame");
    overlay_->SetMaskCanClick(true);
    EXPECT_FALSE(mask_->HoleTakesTaps());
    EXPECT_EQ(Hit({540, 960}), "Button");
    // Only a deactivated mask lets taps pass everywhere.
    overlay_->SetMaskActive(false);
    EXPECT_EQ(Hit({540, 1500}), "nothing");
}

TEST_F(GuideWidgetsTest, AMaskWithoutItsTargetSwallowsEveryTapAndHideTopMaskClearsIt) {
    engine::GameObject* button = UiTarget({540, 960}, {200, 100});
    mgr_->SetTarget(GuideTargetID::Wheel, &button->transform(), GuideTargetType::UI);
    mask_->Show(false, GuideTargetID::Wheel);
    Frames(2);
    // Makes sure a target was there to lose; otherwise the null check after HideTopMask would
    // prove nothing.
    ASSERT_NE(mask_->target(), nullptr);
    overlay_->HideTopMask();
    EXPECT_EQ(mask_->target(), nullptr);
    EXPECT_FLOAT_EQ(mask_->alpha, GuideMaskNew::FaintAlpha);
    // The target and the opacity change inside the call, but the hole is laid out again only by
    // the next frame, when it shrinks to 0 x 0 and the panels close over the button.
    Frames(1);
    EXPECT_EQ(mask_->ClickArea()->sizeDelta(), (engine::Vector2{0, 0}));
    EXPECT_NE(Hit({540, 960}), "Button");
    // An unregistered key gives no target either.
    mask_->Show(false, GuideTargetID::NaviBuild);
    EXPECT_EQ(mask_->target(), nullptr);
}

TEST_F(GuideWidgetsTest, AHighlightWhoseTargetTurnsInactiveStopsInTheSameFrame) {
    engine::GameObject* button = UiTarget({300, 400}, {120, 80});
    HighLightMask* highlight = FingerOn(*button);
    ASSERT_NE(highlight, nullptr);
    Frames(2);
    EXPECT_TRUE(highlight->IsValid());
    // For this method true means that the highlight catches the tap and false that the tap goes
    // through to what lies below. The highlighted spot is therefore the place that answers false.
    EXPECT_FALSE(highlight->IsRaycastLocationValid({300, 400}, nullptr));  // inside the copy
    EXPECT_TRUE(highlight->IsRaycastLocationValid({800, 1500}, nullptr));
    EXPECT_EQ(highlight->mesh().currentVertCount(), 16);
    button->SetActive(false);
    // No frame has run since the button was switched off. The answer has to come from the target's
    // present state, because a highlight that waited for its next update would block the whole
    // screen for one more frame.
    EXPECT_FALSE(highlight->IsRaycastLocationValid({800, 1500}, nullptr));
    // IsValid and the mesh catch up here: the drawn shape is emptied in the frame after the target
    // went away.
    Frames(1);
    EXPECT_FALSE(highlight->IsValid());
    EXPECT_EQ(highlight->mesh().currentVertCount(), 0);
}

TEST_F(GuideWidgetsTest, AHiddenFingerLeavesNoHighlightBlockingTheScreen) {
    engine::GameObject* button = UiTarget({300, 400}, {120, 80});
    HighLightMask* highlight = FingerOn(*button);
    ASSERT_NE(highlight, nullptr);
    Frames(2);
    // The highlight must be blocking this point first, so that the same point answering false
    // below shows that hiding the finger released it.
    ASSERT_TRUE(highlight->IsRaycastLocationValid({800, 1500}, nullptr));
    // The next guide's overlay shows the highlight again before any finger of its own.
    overlay_->HideFinger();
    overlay_->Show();
    Frames(2);
    EXPECT_FALSE(highlight->IsRaycastLocationValid({800, 1500}, nullptr));
    EXPECT_FALSE(highlight->IsValid());
}

TEST_F(GuideWidgetsTest, TheFingerTurnsForTheNavigationTabsAndTheGuardCardButton) {
    // The rotation is in degrees about z. The next test finds the 110 of NaviBuild again as the z
    // angle of the finger's content.
    struct Case {
        GuideTargetID id;
        float rotation;
    };
    for (const Case& c : std::vector<Case>{{GuideTargetID::NaviWheel, 110},
                                           {GuideTargetID::NaviBuild, 110},
                                           {GuideTargetID::UnionButton, 110},
                                           {GuideTargetID::MainGuardCardBtn, 110},
                                           {GuideTargetID::Wheel, 0},
                                           {GuideTargetID::BuildButton, 0}})
        EXPECT_FLOAT_EQ(GuideFinger::GetRotation(c.id), c.rotation) << static_cast<int>(c.id);
}

TEST_F(GuideWidgetsTest, AFingerShownAndHiddenInOneFrameNeverShows) {
    engine::GameObject* button = UiTarget({300, 400}, {120, 80});
    mgr_->SetTarget(GuideTargetID::NaviBuild, &button->transform(), GuideTargetType::UI);
    GuideFinger* finger = overlay_->finger();
    // Show and Hide run with no frame between them. The three frames that follow give any start
    // still pending from Show the chance to appear, which it must not.
    finger->Show(GuideTargetID::NaviBuild, 0, false);
    finger->Hide();
    Frames(3);
    EXPECT_TRUE(finger->Hidden());
    EXPECT_FALSE(finger->Visible());
    EXPECT_FALSE(finger->Content()->gameObject().activeSelf());
    // Shown with a delay: from the first frame after it, on the target, scaled 1.5.
    finger->Show(GuideTargetID::NaviBuild, 0.5f, false);
    // Ten frames fall short of the 0.5 s delay and the thirty after them go past it. A change of
    // the fixture's frame length has to keep both true.
    Frames(10);
    EXPECT_FALSE(finger->Visible());
    Frames(30);
    EXPECT_TRUE(finger->Visible());
    EXPECT_TRUE(finger->Content()->gameObject().activeSelf());
    EXPECT_NEAR(finger->Content()->position().x, 300, 0.01);
    EXPECT_NEAR(finger->Content()->position().y, 400, 0.01);
    EXPECT_FLOAT_EQ(finger->Content()->localScale().x, GuideFinger::FingerScale);
    EXPECT_NEAR(finger->Content()->localEulerAngles().z, 110, 0.01);
    // A target that moves is followed on the next frame.
    button->transform().set_position({320, 450, 0});
    Frames(1);
    EXPECT_NEAR(finger->Content()->position().y, 450, 0.01);
}

TEST_F(GuideWidgetsTest, TheDialogWaitsForATapOrItsDisplayTimeAndNeverLessThanOneAndAHalfSeconds) {
    // display is the line's time in seconds, where 0 means no time limit. tapAt and closedBy count
    // from the moment the line is shown.
    struct Case {
        const char* name;
        float display;
        float tapAt;  // < 0: no tap
        bool hold;
        float closedBy;  // < 0: still open after 5 s
    };
    // A timed line closes by itself at the larger of its display time and 1.5 s: 1 gives 1.5 and 2
    // gives 2. A tap ends it early only after those 1.5 s, so with display 3 a tap at 1.0 is
    // ignored and one at 2.0 closes it. A line with display 0 has no such minimum: the tap at 0.5
    // s ends it by 0.55 s, unless holdDialog is set.
    const std::vector<Case> cases = {
        {"display 0 closes on the tap", 0, 0.5f, false, 0.55f},
        {"display 0 without a tap stays", 0, -1, false, -1},
        {"display 1 closes at the 1.5 s minimum", 1, -1, false, 1.55f},
        {"display 2 closes at 2 s", 2, -1, false, 2.05f},
        {"a tap in the first 1.5 s does not close", 3, 1.0f, false, 3.05f},
        {"a tap after 1.5 s closes", 3, 2.0f, false, 2.05f},
        {"holdDialog keeps a display-0 line through taps", 0, 0.5f, true, -1},
    };
    GuideTexts* texts = overlay_->texts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the line is shown, so that it holds from the line's first frame. It lives on
        // the overlay and not on the line, which is why it is cleared again at the end of each
        // case.
        overlay_->holdDialog = c.hold;
        auto item = std::make_shared<DialogConfigItem>();
        item->Context = "Guide.Story.1";
        item->Dislay = c.display;
        texts->ShowDialogSyn(item);
        const float start = engine::Time::time();
        float closedAt = -1;
        bool tapped = false;
        // Five seconds is well past the latest expected close of 3.05 s, so a line still open by
        // then counts as one that stays.
        while (engine::Time::time() - start < 5) {
            const float t = engine::Time::time() - start;
            // The tap is given once, in the first frame at or after tapAt. A frame runs between
            // down and up so that the press is seen as held before it is released.
            if (c.tapAt >= 0 && !tapped && t >= c.tapAt) {
                engine::Input::InjectPointerDown({1, 1});
                Frames(1);
                engine::Input::InjectPointerUp({1, 1});
                tapped = true;
            }
            Frames(1);
            // The dialog pointer going null is the sign that the line has ended. closedAt keeps
            // its -1 if that does not happen within the window.
            if (!texts->dialog) {
                closedAt = engine::Time::time() - start;
                break;
            }
        }
        if (c.closedBy < 0) {
            EXPECT_LT(closedAt, 0);
        } else {
            EXPECT_GE(closedAt, 0);
            // The box hides a frame after its line has ended.
            EXPECT_LE(closedAt, c.closedBy + 0.02f);
            // The two bounds allow for whole frames: a closedBy of 2.05 accepts anything from 1.95
            // to 2.07 s.
            EXPECT_GE(closedAt, c.closedBy - 0.1f);
        }
        // Takes down the lines that were meant to stay open, so the next case doesn't start with
        // an old line showing.
        texts->Hide();
        overlay_->holdDialog = false;
        Frames(1);
    }
}

// The box hangs below the unsafe part of the screen: placed again at each
// "RefreshSafeArea" while it shows, and not while it is hidden.
TEST_F(GuideWidgetsTest, TheDialogBoxKeepsClearOfTheUnsafeAreaWhileItShows) {
    // safeY is the size of the unsafe strip and y the box's resulting offset. The first 23 units
    // cost nothing and the rest pushes the box down: 24 gives -1, 80 gives -(80 - 23) = -57, and
    // 23 gives 0.
    struct Case {
        float safeY;
        float y;
    };
    GuideDialogNew* box = overlay_->texts()->Box();
    ASSERT_NE(box, nullptr);
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(&box->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 0) << "no unsafe area: at the top edge";
    auto line = std::make_shared<DialogConfigItem>();
    line->Context = "Guide.Story.1";
    overlay_->texts()->ShowDialogSyn(line);
    Frames(1);
    ASSERT_TRUE(box->Shown());
    for (const Case& c : std::vector<Case>{{24, -1}, {80, -57}, {23, 0}}) {
        SCOPED_TRACE(c.safeY);
        engine::Screen::set_safeArea({0, c.safeY, 1080, 1920 - c.safeY});
        SafeAreaAdaptiver::Initialize();  // finds the unsafe border and says so
        // Checks the computed offset and the box's real position separately. No frame runs in
        // between, so the box is moved within the refresh itself.
        EXPECT_FLOAT_EQ(GuideDialogNew::SafeAreaOffsetY(), c.y);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, c.y);
    }
    overlay_->texts()->Hide();
    // The last pass above left the box at 0. A strip of 80 would move it to -57 if it still
    // listened, so staying at 0 shows that the refresh passed it by.
    engine::Screen::set_safeArea({0, 80, 1080, 1840});
    SafeAreaAdaptiver::Initialize();
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 0) << "a hidden box does not listen";
}

// A line as the player meets it: its text in the box's bubble at the line's offset, no
// next button in its first second and a half, then the button, and a finger lifted at
// the middle of the screen closes the box.
TEST_F(GuideWidgetsTest, TheBoxShowsItsLineAndItsNextButtonAndALiftedFingerClosesIt) {
    // The text is put under a key of the test's own, so the expected words don't depend on the
    // language files.
    LanguageController::Instance()->LanguageDict()["Test.Guide.Line"] = "Spin the wheel!";
    GuideTexts* texts = overlay_->texts();
    GuideDialogNew* box = texts->Box();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->Shown()) << "the box starts hidden";
    auto line = std::make_shared<DialogConfigItem>();
    line->Context = "Test.Guide.Line";
    // Four seconds outlast both presses and the wait between them, so the close at the end comes
    // from the lifted finger and not from the line's time running out.
    line->Dislay = 4;
    line->OffsetY = -120;
    texts->ShowDialogSyn(line);
    Frames(1);
    ASSERT_TRUE(box->Shown());
    EXPECT_EQ(texts->Current(), &box->gameObject());
    ASSERT_NE(box->Text(), nullptr);
    EXPECT_EQ(box->Text()->text(), "Spin the wheel!");
    EXPECT_TRUE(box->Text()->isActiveAndEnabled());
    // The line's offset is added to the box's original height and does not replace it.
    EXPECT_FLOAT_EQ(box->transform().localPosition().y, box->OriginY() - 120);
    EXPECT_FALSE(box->NextButtonShown());
    const engine::Vector2 middle{540, 960};
    // A full press and release within the first 1.5 s must leave the line open and must not be
    // remembered for later either: the box is still there when the next button appears.
    engine::ui::PressDown(middle);
    Frames(1);
    engine::ui::PressUp(middle);
    Frames(2);
    EXPECT_TRUE(box->Shown()) << "no release ends a line in its first 1.5 s";
    // A few frames have already passed since the line was shown, so running the whole minimum
    // again puts the clock safely beyond it.
    engine().RunFor(GuideDialogNew::EarliestTapSeconds);
    EXPECT_TRUE(box->NextButtonShown());
    engine::ui::PressDown(middle);
    Frames(1);
    engine::ui::PressUp(middle);
    // The line ends first and the box hides a frame later, so one frame would be too few for the
    // checks below.
    Frames(3);
    EXPECT_FALSE(box->Shown());
    EXPECT_FALSE(box->NextButtonShown());
    EXPECT_EQ(texts->dialog, nullptr);
    EXPECT_EQ(texts->Current(), nullptr);
}

// The three fixed captions are objects of their own, each shown for its time alone.
TEST_F(GuideWidgetsTest, ACaptionShowsItsOwnObjectForItsTime) {
    GuideTexts* texts = overlay_->texts();
    for (engine::GameObject* caption : {texts->steal, texts->attack, texts->shield}) {
        ASSERT_NE(caption, nullptr);
        EXPECT_FALSE(caption->activeSelf());
    }
    // ShowAttack is a routine that runs for the caption's whole time, here 1 s. The caption is on
    // while it runs and gone when it ends.
    engine::RoutineHandle shown = host_->StartRoutine(overlay_->ShowAttack(1));
    Frames(1);
    EXPECT_TRUE(texts->attack->activeSelf());
    EXPECT_FALSE(texts->steal->activeSelf());
    // Checks only that some text is there, since its wording depends on the language.
    EXPECT_FALSE(texts->attack->GetComponent<engine::ui::Text>()->text().empty());
    RunUntil([&] { return !shown.IsRunning(); });
    EXPECT_FALSE(texts->attack->activeSelf());
    EXPECT_EQ(texts->Current(), nullptr);
}


TEST_F(GuideWidgetsTest, SlidingAroundGoesBackAndForthWaitingOneTwoThenNoSeconds) {
    GuideDrag* drag = overlay_->drag();
    // Slides between the start, the given end and its mirror image at -300. The last two arguments
    // are the waits before the first and second cycles; later cycles follow without a wait.
    drag->ShowSlidingAround({0, 0}, {300, 0}, true, 1, 2);
    // A cycle is its wait, 0.4 s of press, 1.1 s of slide and 0.3 s of fade.
    engine().RunFor(1 + 1.8f + 2 + 1.8f + 1.8f + 0.5f);
    ASSERT_GE(drag->cycles.size(), 4u);
    const std::vector<float> ends{300, -300, 300, -300};
    const std::vector<float> delays{1, 2, 0, 0};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(drag->cycles[i].end.x, ends[i]);
        EXPECT_FLOAT_EQ(drag->cycles[i].delay, delays[i]);
    }
    drag->Hide();
    EXPECT_FALSE(drag->visible());
    // The count is taken after Hide and compared five seconds later. The longest cycle, 2 s of
    // wait and 1.8 s of movement, would fit into that time, so a drag still running would show up.
    const std::size_t cycles = drag->cycles.size();
    engine().RunFor(5);
    EXPECT_EQ(drag->cycles.size(), cycles);
}

TEST_F(GuideWidgetsTest, TheTrailOfADragOf500GrowsFrom12To300) {
    GuideDrag* drag = overlay_->drag();
    drag->ShowDrag({0, 0}, {500, 0}, 0);
    Frames(1);
    EXPECT_TRUE(drag->visible());
    EXPECT_FLOAT_EQ(drag->Line()->sizeDelta().x, GuideDrag::TrailStartWidth);
    EXPECT_NEAR(drag->Line()->localEulerAngles().z, 180, 0.01);  // pointing back to the start
    // Pressed 0.4 s, then the trail grows over 0.3 s after 0.5 s.
    engine().RunFor(0.4f + 0.5f + 0.3f + 0.05f);
    // The trail stops at 300 although the drag is 500 long; it trails behind the hand and does not
    // span the whole way.
    EXPECT_NEAR(drag->Line()->sizeDelta().x, 300, 0.5);
    // The hand arrives at the end; a plain drag repeats after 3 s.
    engine().RunFor(0.5f);
    EXPECT_NEAR(drag->Container()->anchoredPosition().x, 500, 0.5);
    engine().RunFor(0.5f);
    // About 2.3 s have run, less than the 3 s wait by itself, yet the second cycle is already
    // listed: it is recorded before its wait begins.
    ASSERT_EQ(drag->cycles.size(), 2u);
    EXPECT_FLOAT_EQ(drag->cycles[1].delay, GuideDrag::RepeatDelay);
    EXPECT_FLOAT_EQ(drag->cycles[1].end.x, 500);
}


TEST_F(GuideWidgetsTest, TheIntroduceCardPopsInWaitsForItsButtonAndForgetsAnEarlierClick) {
    GuideIntroduceDialog* card = overlay_->texts()->Card();
    ASSERT_NE(card, nullptr);
    // Guides can point at its confirm button.
    EXPECT_TRUE(mgr_->IsContainTargetKey(GuideTargetID::GuideIntroduceConfirmBtn));
    EXPECT_FALSE(card->ContainerObject()->activeSelf());
    // A click while no card is shown leaves a trace that the next show has to wipe. Without that,
    // the routine started below would end at once.
    card->OnClickConfirmBtn();
    card->Hide();
    auto item = std::make_shared<IntroduceDialogCofigItem>("Guide.Story.1", "", 0.0f);
    item->SetDialogPos(700);
    engine::RoutineHandle shown = host_->StartRoutine(overlay_->ShowIntroduceDialog(item));
    Frames(1);
    EXPECT_TRUE(card->ContainerObject()->activeSelf());
    // The position given to the item is the container's height in world coordinates.
    EXPECT_FLOAT_EQ(card->ContainerObject()->transform().position().y, 700);
    // The first frame catches the card while it is still growing; it reaches full size after
    // PopSeconds.
    EXPECT_LT(card->ScalePercent(), 1);
    engine().RunFor(GuideIntroduceDialog::PopSeconds + 0.1f);
    EXPECT_FLOAT_EQ(card->ScalePercent(), 1);
    // The click before this show does not count.
    EXPECT_TRUE(shown.IsRunning());
    // The click goes through the event system and not straight to the handler, so it also proves
    // that the button can be reached.
    ASSERT_TRUE(engine::ui::Click(card->ConfirmButton()->gameObject()));
    RunUntil([&] { return !shown.IsRunning(); });
}

TEST_F(GuideWidgetsTest, AGuideCharacterWithoutTheMoodsAnimationHidesItself) {
    struct Case {
        DialogRoleState state;
        const char* animation;
    };
    for (const Case& c : std::vector<Case>{{DialogRoleState::LunaNormal, "Namei_normal"},
                                           {DialogRoleState::LunaCry, "Namei_cry"},
                                           {DialogRoleState::LunaSturdy, "Namei_strong"},
                                           {DialogRoleState::LunaAngry, "Namei_angry"},
                                           {DialogRoleState::LunaHappy, "Namei_happy"}})
        EXPECT_EQ(GuideRoleNew::TransRole2AnimName(c.state), c.animation);
    // The skeleton knows just the happy animation, so the crying mood asked for below is the
    // missing one.
    auto data = std::make_shared<engine::anim::SkeletonData>("Namei");
    data->animations.push_back({"Namei_happy", 1.0f, {}});
    engine::GameObject* go = engine::GameObject::Create("Role");
    go->AddComponent<engine::ui::RectTransform>();
    go->AddComponent<engine::anim::SkeletonGraphic>()->set_skeletonDataAsset(data);
    auto* role = go->AddComponent<GuideRoleNew>();
    // The result says whether the animation was found. On false the character switches its own
    // object off, so no figure is left standing in the wrong mood.
    EXPECT_TRUE(role->Show(DialogRoleState::LunaHappy));
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(go->GetComponent<engine::anim::SkeletonGraphic>()->animationState()->GetCurrent(0)->animation()->name,
              "Namei_happy");
    EXPECT_FALSE(role->Show(DialogRoleState::LunaCry));
    EXPECT_FALSE(go->activeSelf());
    // The object belongs to no canvas that TearDown removes, so the test destroys it itself.
    engine::Destroy(go);
}


TEST_F(GuideWidgetsTest, TheSwipeIsMirroredForTheRightAndShowsAfterItsDelay) {
    GuideSwipe* swipe = overlay_->swipe();
    struct Case {
        bool left;
        float yaw;
    };
    for (const Case& c : std::vector<Case>{{true, 0}, {false, 180}}) {
        SCOPED_TRACE(c.left);
        overlay_->ShowSwipe(c.left, 0.5f);
        // SwipeHidden turns false as soon as the swipe is asked for, while Visible stays false
        // until the delay is over. Code that waits for the swipe to appear needs the second.
        EXPECT_FALSE(overlay_->SwipeHidden());
        Frames(10);
        EXPECT_FALSE(swipe->Visible());
        Frames(30);
        EXPECT_TRUE(swipe->Visible());
        EXPECT_TRUE(swipe->Content()->gameObject().activeSelf());
        // The mirroring is a half turn about the y axis, so a single drawing serves both
        // directions.
        EXPECT_NEAR(swipe->Content()->localEulerAngles().y, c.yaw, 0.01);
        overlay_->HideSwipe();
        EXPECT_TRUE(overlay_->SwipeHidden());
        // The hidden flag changes within the call, but the content is switched off by the next
        // frame.
        Frames(1);
        EXPECT_FALSE(swipe->Content()->gameObject().activeSelf());
    }
}

TEST_F(GuideWidgetsTest, TheWheelMaskFadesInAndIsHiddenOnceFadedOut) {
    WheelMask* wheel = overlay_->wheelMask();
    EXPECT_FALSE(wheel->gameObject().activeSelf());
    overlay_->ShowWheelMask(true);
    EXPECT_TRUE(wheel->gameObject().activeSelf());
    EXPECT_LT(wheel->Alpha(), 1);
    engine().RunFor(WheelMask::duration + 0.05f);
    EXPECT_FLOAT_EQ(wheel->Alpha(), 1);
    overlay_->HideWheelMask(true);
    // The object must stay active while it fades out, or the fade would have nothing to run on; it
    // is switched off when the opacity reaches 0.
    EXPECT_TRUE(wheel->gameObject().activeSelf());
    engine().RunFor(WheelMask::duration + 0.05f);
    EXPECT_FLOAT_EQ(wheel->Alpha(), 0);
    EXPECT_FALSE(wheel->gameObject().activeSelf());
    // Without a fade, both calls take full effect at once, so no time is run before the checks.
    overlay_->ShowWheelMask(false);
    EXPECT_FLOAT_EQ(wheel->Alpha(), 1);
    overlay_->HideWheelMask(false);
    EXPECT_FALSE(wheel->gameObject().activeSelf());
}


TEST_F(GuideWidgetsTest, TheStandAloneHandsAppearAfterTheirDelayOnTheirTargets) {
    engine::GameObject* button = UiTarget({300, 400}, {120, 80});
    mgr_->SetTarget(GuideTargetID::Wheel, &button->transform(), GuideTargetType::UI);
    engine::GameObject* holder = engine::GameObject::Create("Hands", &targetCanvas_->transform());
    holder->AddComponent<engine::ui::RectTransform>();
    // Builds the layout both hands share: a rect with a child rect named "Hand". The child is in
    // place before the component is added.
    auto hand = [holder](const char* name) -> engine::GameObject& {
        engine::GameObject* go = engine::GameObject::Create(name, &holder->transform());
        go->AddComponent<engine::ui::RectTransform>();
        engine::GameObject::Create("Hand", &go->transform())->AddComponent<engine::ui::RectTransform>();
        return *go;
    };
    auto* press = hand("LongPress").AddComponent<GuideLongPress>();
    auto* click = hand("Click").AddComponent<GuideClick>();
    EXPECT_TRUE(press->hidden());
    EXPECT_TRUE(click->hidden());
    press->ShowFinger(GuideTargetID::Wheel, 0.2f);
    // The braces give the target, the scale and an offset from the target: 300 + 10 = 310 and 400
    // - 20 = 380, as checked below.
    click->Show({&button->transform(), 2.0f, {10, -20, 0}}, 0.2f);
    // Five frames are fewer than the 0.2 s delay needs and twenty-five are more, so the checks see
    // both sides of it.
    Frames(5);
    EXPECT_FALSE(press->Visible());
    EXPECT_FALSE(click->Visible());
    Frames(20);
    ASSERT_TRUE(press->Visible());
    ASSERT_TRUE(click->Visible());
    EXPECT_NEAR(press->Content()->position().x, 300, 0.01);
    EXPECT_FLOAT_EQ(press->Content()->localScale().x, GuideLongPress::_ingerScale);
    EXPECT_NEAR(click->Content()->position().x, 310, 0.01);
    EXPECT_NEAR(click->Content()->position().y, 380, 0.01);
    EXPECT_FLOAT_EQ(click->Content()->localScale().x, 2.0f);
    press->Hide();
    click->Hide();
    Frames(1);
    EXPECT_FALSE(press->Content()->gameObject().activeSelf());
    EXPECT_FALSE(click->Content()->gameObject().activeSelf());
}


TEST_F(GuideWidgetsTest, ThePetGuidesDialogEndsByItsFormOfWait) {
    engine::GameObject* root = engine::GameObject::Create("PetDialog");
    root->AddComponent<engine::ui::RectTransform>();
    engine::GameObject* container = engine::GameObject::Create("Container", &root->transform());
    engine::GameObject* dialog = engine::GameObject::Create("Dialog", &container->transform());
    engine::GameObject::Create("Text", &dialog->transform())->AddComponent<engine::ui::Text>();
    engine::GameObject::Create("NextButton", &container->transform());
    auto* box = root->AddComponent<GuideDialog>();
    EXPECT_FALSE(box->ContainerObject()->activeSelf());
    struct Case {
        const char* name;
        bool isNext;
        float delay;
        float tapAt;     // < 0: no tap
        float closedBy;  // < 0: open after 6 s
    };
    // With isNext the box closes at its delay or at a press later than 1.5 s, whichever comes
    // first. Without it, a delay of 0 waits for a press later than 3 s, and any other delay closes
    // the box by time, with no 1.5 s minimum: 1 gives about 1 s.
    const std::vector<Case> cases = {
        {"next: closes at its delay", true, 2.5f, -1, 2.55f},
        {"next: a press after 1.5 s closes", true, 5, 2, 2.05f},
        {"next: a press before 1.5 s does not", true, 2.5f, 1, 2.55f},
        {"untimed: a press after 3 s closes", false, 0, 3.5f, 3.55f},
        {"untimed: no press stays", false, 0, -1, -1},
        {"timed without next", false, 1, -1, 1.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RoutineHandle shown = host_->StartRoutine(box->Show("", c.isNext, c.delay, 0));
        const float start = engine::Time::time();
        float closedAt = -1;
        bool tapped = false;
        // The window has to exceed the longest delay used, 5 s, so that a box which ignored its
        // press would be seen closing too late.
        while (engine::Time::time() - start < 6) {
            if (c.tapAt >= 0 && !tapped && engine::Time::time() - start >= c.tapAt) {
                engine::Input::InjectPointerDown({1, 1});
                Frames(1);
                engine::Input::InjectPointerUp({1, 1});
                tapped = true;
            }
            Frames(1);
            if (!shown.IsRunning()) {
                closedAt = engine::Time::time() - start;
                break;
            }
        }
        if (c.closedBy < 0) {
            EXPECT_LT(closedAt, 0);
            EXPECT_TRUE(box->ContainerObject()->activeSelf());
        } else {
            EXPECT_GE(closedAt, c.closedBy - 0.1f);
            EXPECT_LE(closedAt, c.closedBy);
            EXPECT_FALSE(box->ContainerObject()->activeSelf());
        }
        // In the case that stays open the routine is still running. It is stopped before the box
        // is hidden, or it would go on driving the same box during the next pass.
        shown.Stop();
        box->Hide();
    }
    engine::Destroy(root);
}

TEST_F(GuideWidgetsTest, ThePetGuidesTextsHideTheBoxFirstAndThenFadeThePanel) {
    // The dialog box's template: a box with its container, dialog and text.
    engine::GameObject* box = engine::GameObject::Create("PetDialogBox");
    box->AddComponent<engine::ui::RectTransform>();
    engine::GameObject* container = engine::GameObject::Create("Container", &box->transform());
    engine::GameObject* dialog = engine::GameObject::Create("Dialog", &container->transform());
    engine::GameObject::Create("Text", &dialog->transform())->AddComponent<engine::ui::Text>();
    box->AddComponent<GuideDialog>();
    engine::GameObject* panel = engine::GameObject::Create("PetGuideTexts");
    panel->AddComponent<engine::ui::RectTransform>();
    auto* group = panel->AddComponent<engine::ui::CanvasGroup>();
    engine::GameObject* feed = engine::GameObject::Create("feed", &panel->transform());
    engine::GameObject* levelUp = engine::GameObject::Create("levelUp", &panel->transform());
    // The panel is inactive while the component is added and its fields are filled in. Activating
    // it afterwards lets its set-up run with those fields in place; with an active panel it would
    // find them null.
    panel->SetActive(false);
    auto* texts = panel->AddComponent<PetGuideTexts>();
    texts->feed = feed;
    texts->levelUp = levelUp;
    texts->canvasGroup = group;
    texts->DiaObj = box;
    panel->SetActive(true);
    // Dialog is built by the panel itself from DiaObj; the test doesn't assign it.
    ASSERT_NE(texts->Dialog.get(), nullptr);
    EXPECT_EQ(group->alpha(), 0);
    EXPECT_FALSE(feed->activeSelf());

    texts->Show(feed, true, 1, "Guide.Pet.Feed");
    Frames(1);
    EXPECT_TRUE(feed->activeSelf());
    EXPECT_FALSE(levelUp->activeSelf());
    EXPECT_EQ(texts->currentObj(), feed);
    EXPECT_EQ(texts->Dialog->transform().parent(), &feed->transform()) << "the box sits under the hint";
    EXPECT_EQ(texts->Dialog->Text()->text(), Language::GetText("Guide.Pet.Feed"));
    EXPECT_TRUE(texts->Dialog->ContainerObject()->activeSelf());
    EXPECT_EQ(group->alpha(), 1);

    // Two calls are needed to clear the screen. The first hides the box and forgets the current
    // hint, while the hint and the panel stay; the second, finding no box showing, starts the
    // fade.
    texts->Hide(true, 0);
    EXPECT_FALSE(texts->Dialog->ContainerObject()->activeSelf()) << "first only the box goes";
    EXPECT_TRUE(feed->activeSelf());
    EXPECT_EQ(group->alpha(), 1);
    EXPECT_EQ(texts->currentObj(), nullptr);
    texts->Hide(true, 0);
    // Halfway through, the panel is still partly visible and its hint must stay on; switching it
    // off early would make it vanish during the fade.
    engine().RunFor(PetGuideTexts::duration / 2);
    EXPECT_GT(group->alpha(), 0);
    EXPECT_TRUE(feed->activeSelf());
    engine().RunFor(PetGuideTexts::duration);
    EXPECT_EQ(group->alpha(), 0) << "then the panel fades out";
    EXPECT_FALSE(feed->activeSelf());
    // Panel and template are both roots of their own, so each is destroyed here. The dialog was
    // moved under the hint and goes with the panel.
    engine::Destroy(panel);
    engine::Destroy(box);
}

}  // namespace
}  // namespace game::test
