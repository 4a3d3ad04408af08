// "tap" through the pointer: the finger goes down on the target and lifts a frame later,
// staying down while something the game put over the target in between still covers it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "apps/island-client/StdinDriver.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/MainThreadQueue.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/tests/UIFixture.h"

namespace engine::ui::test {
namespace {

class TapTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        button = Graphic("Button", {0, 0}, {200, 100})->gameObject().AddComponent<Button>();
        button->onClick().AddListener([this] { ++clicks; });
        // Over the button, as the game's input blocker lies over the screen.
        blocker = &Graphic("Blocker", {0, 0}, {1000, 1000})->gameObject();
        blocker->SetActive(false);
    }
    void TearDown() override {
        MainThreadQueue::Main().Clear();
        UITest::TearDown();
    }
    // Taps, and covers the button from the frame after the finger went down for `frames`.
    void TapCoveredFor(int frames) {
        ASSERT_TRUE(island::ApplyCommand("tap Canvas/Button").empty());
        engine().RunFrame();  // down
        blocker->SetActive(true);
        for (int i = 0; i < frames; ++i) engine().RunFrame();
        blocker->SetActive(false);
    }

    Button* button = nullptr;
    GameObject* blocker = nullptr;
    int clicks = 0;
};

TEST_F(TapTest, AnUncoveredTapClicksAtTheNextFrame) {
    ASSERT_TRUE(island::ApplyCommand("tap Canvas/Button").empty());
    engine().RunFrame();
    EXPECT_EQ(clicks, 0) << "the finger is still down";
    engine().RunFrame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(TapTest, TheFingerStaysDownWhileTheTargetIsCoveredAndClicksOnceUncovered) {
    TapCoveredFor(20);
    EXPECT_EQ(clicks, 0) << "lifted over the blocker";
    engine().RunFrame();
    EXPECT_EQ(clicks, 1);
    engine().RunFrames(5);
    EXPECT_EQ(clicks, 1);
}

TEST_F(TapTest, ACoverThatStaysLetsTheFingerGoShortOfALongPressAndTheNextTapRuns) {
    TapCoveredFor(120);  // two seconds
    engine().RunFrame();
    EXPECT_EQ(clicks, 0) << "the finger lifted over the blocker, as a person's would";
    ASSERT_TRUE(island::ApplyCommand("tap Canvas/Button").empty());
    engine().RunFrames(2);
    EXPECT_EQ(clicks, 1) << "the next tap waited for a lift that never came";
}

// A button the game moves between the finger's down and up (its list laid out again) is
// pressed again where it went, and clicked once.
TEST_F(TapTest, ATargetMovedFromUnderTheFingerIsPressedAgainWhereItIs) {
    auto* other = Graphic("Other", {0, 0}, {200, 100})->gameObject().AddComponent<Button>();
    int otherClicks = 0;
    other->onClick().AddListener([&] { ++otherClicks; });
    other->gameObject().SetActive(false);
    ASSERT_TRUE(island::ApplyCommand("tap Canvas/Button").empty());
    engine().RunFrame();  // down
    // The list's next button comes where the finger is; this one moves down.
    static_cast<RectTransform&>(button->transform()).set_anchoredPosition({0, -300});
    other->gameObject().SetActive(true);
    engine().RunFrames(4);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(otherClicks, 0);
}

// A line typed by hand before its window opened: the tap waits for the window, in game
// time, and taps once it is there.
TEST_F(TapTest, ATapWaitsForItsTargetToAppear) {
    auto* later = Graphic("Later", {0, 300}, {200, 100})->gameObject().AddComponent<Button>();
    int laterClicks = 0;
    later->onClick().AddListener([&] { ++laterClicks; });
    later->gameObject().SetActive(false);
    ASSERT_TRUE(island::ApplyCommand("tap Canvas/Later").empty());
    engine().RunFrames(300);  // five seconds
    EXPECT_EQ(laterClicks, 0);
    later->gameObject().SetActive(true);
    engine().RunFrames(3);
    EXPECT_EQ(laterClicks, 1);
}

// One that never comes gives up after its patience and says so with the buttons there are
// instead: by hand (lenient) the next tap runs; a script's tap (strict) ends the run with
// 1, for the steps after a tap that pressed nothing would pass without it, and so does a
// pointer line whose object never comes (the finger that was down still lifts).
struct MissCase {
    const char* name;
    bool lenient;
    const char* line;
    const char* said;
    friend void PrintTo(const MissCase& c, std::ostream* os) { *os << c.name; }
};

// Each case on an engine of its own: one that delivered a quit runs no more frames.
class TapMissTest : public TapTest, public testing::WithParamInterface<MissCase> {};

TEST_P(TapMissTest, ATargetThatNeverComesIsReportedWithTheButtonsThereAreAndEndsAStrictRun) {
    const MissCase& c = GetParam();
    island::SetLenientTaps(c.lenient);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(island::ApplyCommand(c.line).empty());
    ASSERT_TRUE(island::ApplyCommand("tap Canvas/Button").empty());
    engine().RunFrames(540);  // nine seconds: still waiting
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(Application::IsQuitRequested());
    engine().RunFrames(120);
    const std::string out = testing::internal::GetCapturedStdout();
    island::SetLenientTaps(false);
    EXPECT_THAT(out, testing::HasSubstr(c.said));
    EXPECT_THAT(errors_, testing::Contains(testing::HasSubstr("nothing")));
    EXPECT_EQ(Application::IsQuitRequested(), !c.lenient);
    if (!c.lenient) {
        EXPECT_EQ(Application::quitExitCode(), 1);
    }
    EXPECT_EQ(clicks, c.lenient ? 1 : 0) << "the tap after it ran, or the run went on past the miss";
    EXPECT_FALSE(Input::GetMouseButton(0));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TapMissTest,
    testing::Values(
        MissCase{"LenientTap", true, "tap Canvas/Missing",
                 "tap: nothing to tap at 'Canvas/Missing'; buttons now:\n  Canvas/Button\n"},
        MissCase{"StrictTap", false, "tap Canvas/Missing",
                 "tap: nothing to tap at 'Canvas/Missing': the run ends (exit code 1); buttons now:\n  Canvas/Button\n"},
        MissCase{"StrictDown", false, "down Canvas/Missing",
                 "down: nothing at 'Canvas/Missing': the run ends (exit code 1); buttons now:\n  Canvas/Button\n"},
        MissCase{"StrictMove", false, "move Canvas/Missing",
                 "move: nothing at 'Canvas/Missing': the run ends (exit code 1); buttons now:\n  Canvas/Button\n"},
        MissCase{"StrictUp", false, "up Canvas/Missing",
                 "up: nothing at 'Canvas/Missing': the run ends (exit code 1); buttons now:\n  Canvas/Button\n"}),
    [](const testing::TestParamInfo<MissCase>& info) { return std::string(info.param.name); });

// "buttons" lists the controls a tap reaches now, with their labels: not those switched
// off, hidden or covered (the panel made after the blocker lies over it, as a popup does).
TEST_F(TapTest, ButtonsListsTheControlsATapReachesNow) {
    Graphic<Text>("Label", {0, 0}, {200, 100}, &button->gameObject())->set_text("Spin");
    auto* panel = &Rect("Panel", {0, 300}, {400, 200})->gameObject();
    Graphic("Close", {0, 0}, {80, 80}, panel)->gameObject().AddComponent<Button>();
    Graphic("Off", {0, -300}, {80, 80})->gameObject().AddComponent<Button>()->set_interactable(false);
    Graphic("Hidden", {300, 0}, {80, 80})->gameObject().AddComponent<Button>()->gameObject().SetActive(false);

    testing::internal::CaptureStdout();
    ASSERT_TRUE(island::ApplyCommand("buttons").empty());
    engine().RunFrame();
    blocker->SetActive(true);
    ASSERT_TRUE(island::ApplyCommand("buttons").empty());
    engine().RunFrame();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_THAT(out, testing::MatchesRegex("buttons at frame [0-9]+:\n  Canvas/Button \"Spin\"\n  Panel/Close\n"
                                           "buttons at frame [0-9]+:\n  Panel/Close\n"));
}

// Two siblings of one name (a list's rows from one template) read as two paths, and a
// tap on each path presses that one: the second control is "Offer#2", and a control
// under the second of two parents of one name reads with "List#2".
TEST_F(TapTest, SiblingsOfOneNameHaveAPathEachAndATapReachesEach) {
    auto* panel = &Rect("Panel", {0, 300}, {800, 200})->gameObject();
    std::vector<int> clicks(4, 0);
    auto add = [&](const char* name, Vector2 pos, GameObject* parent, int index) {
        auto* control = Graphic(name, pos, {100, 100}, parent)->gameObject().AddComponent<Button>();
        control->onClick().AddListener([&clicks, index] { ++clicks[index]; });
    };
    add("Offer", {-300, 0}, panel, 0);
    add("Offer", {-100, 0}, panel, 1);
    for (int i = 0; i < 2; ++i) {
        auto* list = &Rect("List", {-300.0f + 300.0f * i, -300}, {200, 100})->gameObject();
        auto* row = &Rect("Row", {0, 0}, {200, 100}, list)->gameObject();
        add("Buy", {0, 0}, row, 2 + i);
    }

    testing::internal::CaptureStdout();
    ASSERT_TRUE(island::ApplyCommand("buttons").empty());
    engine().RunFrame();
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                testing::MatchesRegex("buttons at frame [0-9]+:\n  Canvas/Button\n  List#2/Row/Buy\n"
                                      "  Panel/Offer\n  Panel/Offer#2\n  Row/Buy\n"));

    // The first list's button reads by its shortest path, which finds it first.
    for (const char* line : {"tap Panel/Offer#2", "tap List#2/Row/Buy", "tap Canvas/List#2/Row/Buy", "tap Panel/Offer",
                             "tap Row/Buy"}) {
        ASSERT_TRUE(island::ApplyCommand(line).empty()) << line;
        engine().RunFrames(3);
    }
    EXPECT_EQ(clicks, (std::vector<int>{1, 1, 1, 2}));
}

// A 3D scene object's button: what the scene's touch raycast would hand the touch to.
class SceneButton final : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    std::vector<std::string> events;
};

TEST_F(TapTest, ASceneObjectTakesThePressAndAFrameLaterTheReleaseAndClick) {
    GameObject* scene = GameObject::Create("Main Scene");
    GameObject* bottle = GameObject::Create("Bottle", &scene->transform());
    auto* target = bottle->AddComponent<SceneButton>();
    ASSERT_TRUE(island::ApplyCommand("tap Main Scene/Bottle").empty());
    engine().RunFrame();
    EXPECT_EQ(target->events, (std::vector<std::string>{"down"}));
    engine().RunFrame();
    EXPECT_EQ(target->events, (std::vector<std::string>{"down", "up", "click"}));
    ASSERT_TRUE(island::ApplyCommand("tap Main Scene/Bottle").empty());
    engine().RunFrames(2);
    EXPECT_EQ(target->events.size(), 6u) << "the next tap's turn came";
    EXPECT_EQ(clicks, 0);
}


// Records the drag it is handed.
class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { steps.push_back("begin"); }
    void OnDrag(PointerEventData&) override { steps.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { steps.push_back("end"); }
    std::vector<std::string> steps;
};

TEST_F(TapTest, DownMoveAndUpLinesDragTheInterfaceUnderThePointer) {
    auto* recorder = button->gameObject().AddComponent<DragRecorder>();
    const Vector2 from = At({0, 0});
    for (const std::string& line :
         {"down " + std::to_string(from.x) + " " + std::to_string(from.y),
          "move " + std::to_string(from.x + 60) + " " + std::to_string(from.y),
          "up " + std::to_string(from.x + 60) + " " + std::to_string(from.y)}) {
        ASSERT_TRUE(island::ApplyCommand(line).empty()) << line;
        engine().RunFrame();
    }
    EXPECT_THAT(recorder->steps, ::testing::ElementsAre("begin", "drag", "end"));
}

// "down PATH", "move PATH", "up PATH": a drag from a button onto a cell that passes taps
// through (as the mining board's blocks do), each step a frame after the one before, in
// turn with the tap before them; the move waits for its target to appear.
TEST_F(TapTest, PointerLinesWithPathsDragFromObjectToObjectInTurn) {
    auto* recorder = button->gameObject().AddComponent<DragRecorder>();
    auto* cell = Graphic("Cell", {300, 200}, {100, 100});
    cell->set_raycastTarget(false);
    cell->gameObject().SetActive(false);
    std::vector<Vector2> seen;  // the raw pointer at each frame
    for (const char* line : {"tap Canvas/Button", "down Canvas/Button", "move Canvas/Cell", "up Canvas/Cell"})
        ASSERT_TRUE(island::ApplyCommand(line).empty()) << line;
    for (int i = 0; i < 120; ++i) {
        if (i == 60) cell->gameObject().SetActive(true);  // a second later
        engine().RunFrame();
        seen.emplace_back(Input::mousePosition().x, Input::mousePosition().y);
    }
    EXPECT_EQ(clicks, 1) << "the tap before the press";
    EXPECT_THAT(recorder->steps, ::testing::ElementsAre("begin", "drag", "end"));
    const Vector2 from = ScreenCenterOf(button->gameObject());
    const Vector2 to = ScreenCenterOf(cell->gameObject());
    EXPECT_EQ(seen.back(), to);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "the finger went up";
    // The press is seen by the raw input before the move: a drag reads it there.
    const auto pressed = std::find(seen.begin(), seen.end(), from);
    const auto moved = std::find(seen.begin(), seen.end(), to);
    EXPECT_NE(pressed, seen.end());
    EXPECT_GE(moved - seen.begin(), 60);
}

// A press aimed at a button under a popup waits for the popup to go; an object that never
// comes is reported, and the finger that was down lifts all the same (by hand, where the
// run goes on after it).
TEST_F(TapTest, APressWaitsForItsTargetToBeUncoveredAndALiftForNothingStillLifts) {
    island::SetLenientTaps(true);
    testing::internal::CaptureStdout();
    blocker->SetActive(true);
    ASSERT_TRUE(island::ApplyCommand("down Canvas/Button").empty());
    ASSERT_TRUE(island::ApplyCommand("up Canvas/Missing").empty());
    engine().RunFrames(30);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "pressed over the blocker";
    blocker->SetActive(false);
    engine().RunFrames(2);
    EXPECT_TRUE(Input::GetMouseButton(0));
    engine().RunFrames(660);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(clicks, 1) << "pressed and lifted over the button";
    EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::HasSubstr("up: nothing at 'Canvas/Missing'"));
    island::SetLenientTaps(false);
}

// A target still covered when the tap's patience is out: a script's tap (strict) ends the
// run with 1, naming what the finger would have hit, and presses nothing; a tap by hand
// (lenient) presses there all the same, on the cover.
TEST_F(TapTest, ATapOnATargetThatStaysCoveredEndsTheRunUnlessLenient) {
    struct Case {
        const char* name;
        bool lenient;
        bool quits;
        const char* said;
    } cases[] = {
        // Lenient first: an engine that delivered a quit runs no more frames.
        {"lenient", true, false, "'Canvas/Button' is covered by 'Canvas/Blocker'; pressing there all the same"},
        {"strict", false, true, "tap: 'Canvas/Button' is covered by 'Canvas/Blocker'"},
    };
    int blockerClicks = 0;
    blocker->AddComponent<Button>()->onClick().AddListener([&] { ++blockerClicks; });
    blocker->SetActive(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application::Reset();
        UseOwnFolders();
        island::SetLenientTaps(c.lenient);
        blockerClicks = 0;
        testing::internal::CaptureStdout();
        ASSERT_TRUE(island::ApplyCommand("tap Canvas/Button").empty());
        engine().RunFrames(660);  // eleven seconds
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(Application::IsQuitRequested(), c.quits);
        if (c.quits) {
            EXPECT_EQ(Application::quitExitCode(), 1);
        }
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(blockerClicks, c.lenient ? 1 : 0) << "the finger came down on the cover";
        std::string all = out;
        for (const std::string& e : errors_) all += e;
        EXPECT_THAT(all, testing::HasSubstr(c.said));
    }
    island::SetLenientTaps(false);
    Application::Reset();
    UseOwnFolders();
}

// Moves its object across by a step a frame until it reaches x = 0: a panel sliding in.
class SlideIn : public Component {
public:
    void Update() override {
        auto& rect = static_cast<RectTransform&>(transform());
        const Vector2 at = rect.anchoredPosition();
        if (at.x > 0) rect.set_anchoredPosition({std::max(at.x - 50, 0.0f), at.y});
    }
};

// A control whose centre lies past the screen's edge is what no finger reaches, though a
// raycast there still finds it: "buttons" leaves it out, a script's tap ends the run
// saying where it lies and presses nothing, a tap by hand presses there all the same, and
// one sliding in is pressed once it is on the screen.
TEST_F(TapTest, AControlOffTheScreenIsNotListedAndATapOnItEndsTheRunUnlessLenient) {
    const float width = static_cast<float>(Screen::width());
    auto* away = Graphic("Away", {width, 0}, {200, 100})->gameObject().AddComponent<Button>();
    int awayClicks = 0;
    away->onClick().AddListener([&] { ++awayClicks; });
    testing::internal::CaptureStdout();
    ASSERT_TRUE(island::ApplyCommand("buttons").empty());
    engine().RunFrame();
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                testing::MatchesRegex("buttons at frame [0-9]+:\n  Canvas/Button\n"));

    struct Case {
        const char* name;
        bool lenient;
        bool quits;
        int clicks;
        const char* said;
    } cases[] = {
        // Lenient first: an engine that delivered a quit runs no more frames.
        {"lenient", true, false, 1, "'Canvas/Away' lies off the screen at (1620, 960); pressing there all the same"},
        {"strict", false, true, 0,
         "tap: 'Canvas/Away' lies off the screen at (1620, 960), where no finger reaches: the run ends (exit code 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application::Reset();
        UseOwnFolders();
        island::SetLenientTaps(c.lenient);
        awayClicks = 0;
        errors_.clear();
        testing::internal::CaptureStdout();
        ASSERT_TRUE(island::ApplyCommand("tap Canvas/Away").empty());
        engine().RunFrames(660);  // eleven seconds
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(Application::IsQuitRequested(), c.quits);
        if (c.quits) {
            EXPECT_EQ(Application::quitExitCode(), 1);
        }
        EXPECT_EQ(awayClicks, c.clicks);
        std::string all = out;
        for (const std::string& e : errors_) all += e;
        EXPECT_THAT(all, testing::HasSubstr(c.said));
    }
    island::SetLenientTaps(false);
    Application::Reset();
    UseOwnFolders();
}

}  // namespace
}  // namespace engine::ui::test
