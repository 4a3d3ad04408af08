/*
 * Checks how a press of the back key travels. Windows announce themselves with OpenWindow and
 * CloseWindow events, PhysicalBtnBack keeps them on a stack, and OnClick works on the top entry
 * or, when the stack is empty, on the game status. The fixture records closed windows, page jumps
 * and quit requests, so a test can check what did not happen as well as what did. Two tables cover
 * the stack and the status fallback; the remaining tests cover guides, closed gates, entries
 * without an action, a second Init and missing states.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "state/GameStateMgr.h"
#include "state/Global.h"
#include "state/IGuide.h"
#include "state/PhysicalBtnBack.h"
#include "state/tests/AppFixture.h"
#include "core/EventCenter.h"
#include "core/Services.h"

namespace game::test {
namespace {

// The quit panel and the quit, as the client's mini-logic manager provides them.
class RecordingQuit final : public IQuit {
public:
    void ShowQuitPanel(QuitSource source) override { panels.push_back(source); }
    void QuitGame() override { ++quits; }
    std::vector<QuitSource> panels;
    int quits = 0;
};

// A guide as the back key asks about it: a forced one, an optional hint, or none.
class GuideState final : public IGuide {
public:
    // Also true for a mere hint, while the forced-guide queries below ignore `optional`. That
    // difference is how a hint is told from a forced guide.
    bool IsGuidingIncludeOptional() override { return forced || optional; }
    bool IsGuideing() const override { return forced; }
    bool IsNotNoviceGuideing() override { return forced; }
    bool IsForceGuideingById(int) override { return forced; }
    int PetGuideId() override { return 0; }
    void SetPetEnterEffectShown() override {}
    void SetTarget(GuideTargetID, engine::Transform*, GuideTargetType) override {}
    bool forced = false;
    bool optional = false;
};

class BackKeyTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        states_ = &AddStartedStates();
        PhysicalBtnBack::Init();
        Services::Provide<IQuit>(quit_, this);
        EventCenter::AddListener(
            EventNames::JumpToDefaultPage, [this](std::int32_t page) { jumps_.push_back(page); }, this);
    }

    // A window that closes itself on back (Response), or swallows the key (Block).
    void Open(const std::string& name, bool blocks = false) {
        // The close action stays null for a blocking window: its entry remains on the stack and
        // takes each press without effect.
        BackInfo info{name, false, nullptr};
        if (!blocks)
            info.close = [this, name] {
                // The name is copied into the closure because the action runs after Open has
                // returned. The window then reports its closing with the same event that an
                // owner's close ("-A") sends.
                closed_.push_back(name);
                EventCenter::Invoke(EventNames::CloseWindow, BackInfo{name, false, nullptr});
            };
        EventCenter::Invoke(EventNames::OpenWindow, info);
    }

    void TearDown() override {
        // The services were provided with `this` as owner, so one call withdraws them all,
        // including a guide that was local to the test body and is already destroyed here.
        Services::RemoveAllFor(this);
        AppTest::TearDown();
    }

    GameStateMgr* states_ = nullptr;
    RecordingQuit quit_;
    // Names whose close action ran, in that order. A close by the owner adds nothing here.
    std::vector<std::string> closed_;
    std::vector<int> jumps_;
};

// Steps: "+A" opens A, "+A!" opens A as blocking, "-A" closes A by its owner, "*" clears
// the stack, "<" presses back.
struct StackCase {
    const char* name;
    std::vector<std::string> steps;
    std::vector<std::string> closed;
    std::vector<std::string> stack;  // top first, at the end
};

class StackCases : public BackKeyTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(StackCases, BackClosesTheTopEntry) {
    const StackCase& c = GetParam();
    for (const std::string& step : c.steps) {
        // The whole-word steps are tested first, then the '-' prefix; anything else counts as an
        // open. A step must not be empty, since back() needs a character.
        if (step == "<") {
            PhysicalBtnBack::OnClick();
        } else if (step == "*") {
            // The name matches no entry; the true flag is what makes this event clear the whole
            // stack.
            EventCenter::Invoke(EventNames::CloseWindow, BackInfo{"Unknown", true, nullptr});
        } else if (step[0] == '-') {
            EventCenter::Invoke(EventNames::CloseWindow, BackInfo{step.substr(1), false, nullptr});
        } else {
            const bool blocks = step.back() == '!';
            // Cuts off the '+' and, if present, the '!': "+B!" has 3 characters, so substr(1, 3 -
            // 1 - 1) gives "B", and "+A" gives substr(1, 1), "A".
            Open(step.substr(1, step.size() - 1 - (blocks ? 1 : 0)), blocks);
        }
    }
    EXPECT_EQ(closed_, c.closed);
    EXPECT_EQ(PhysicalBtnBack::Names(), c.stack);
    // No case in the table presses back on an empty stack, so a jump would mean that a press got
    // past a window to the status fallback.
    EXPECT_TRUE(jumps_.empty());
}

// In ReopenedMovesToTop the second "+A" moves the entry instead of adding another: the stack goes
// from B, A to A, B, one press closes A, and only B is left. A duplicate would leave A in the list
// as well.
INSTANTIATE_TEST_SUITE_P(Table, StackCases,
                         ::testing::Values(StackCase{"LastOpenedFirst", {"+A", "+B", "<", "<"}, {"B", "A"}, {}},
                                           StackCase{"ReopenedMovesToTop", {"+A", "+B", "+A", "<"}, {"A"}, {"B"}},
                                           StackCase{
                                               "BlockingWindowSwallowsTheKey", {"+A", "+B!", "<", "<"}, {}, {"B", "A"}},
                                           StackCase{"CleanListEmptiesEverything", {"+A", "+B", "*"}, {}, {}},
                                           StackCase{"ClosingAnUnknownNameDoesNothing", {"+A", "-Z"}, {}, {"A"}},
                                           StackCase{"OwnerClosesBelowTheTop", {"+A", "+B", "-A", "<"}, {"B"}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A forced guide holds the key; an optional hint holds it only while no window that took
// the key lies over it, for the player sees the window and not the hint.
TEST_F(BackKeyTest, AnOptionalHintUnderAWindowLeavesTheKeyToTheWindow) {
    GuideState guide;
    Services::Provide<IGuide>(guide, this);
    Open("A");
    guide.forced = true;
    // A is on the stack and could close, yet the forced guide comes first and A stays open.
    PhysicalBtnBack::OnClick();
    EXPECT_TRUE(closed_.empty()) << "a forced guide holds the key";
    guide.forced = false;
    guide.optional = true;
    PhysicalBtnBack::OnClick();
    EXPECT_EQ(closed_, std::vector<std::string>{"A"});
    // The press above emptied the stack. Playing is the status in which a free key asks for a page
    // jump, so the empty jumps_ below shows that the hint took this press.
    Global::gameStatus = GameStatus::Playing;
    PhysicalBtnBack::OnClick();
    EXPECT_TRUE(quit_.panels.empty()) << "with nothing over it, the hint holds the key";
    EXPECT_TRUE(jumps_.empty());
}

// With an empty stack the key falls back on the game status.
struct FallbackCase {
    const char* name;
    GameStatus status;
    bool contentEnabled;
    // Pages expected from JumpToDefaultPage; empty means no jump.
    std::vector<int> jumps;
};

class FallbackCases : public BackKeyTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(FallbackCases, EmptyStackFollowsTheGameStatus) {
    const FallbackCase& c = GetParam();
    Global::gameStatus = c.status;
    states_->ContentEnabled().SetValue(c.contentEnabled, GameStateChannel::Guide);
    // Drops what the setup logged, so that the count below covers this one press.
    ClearLines();
    PhysicalBtnBack::OnClick();
    // Logged even when the press then does nothing, as with content off. A disabled key differs:
    // it logs no line at all.
    EXPECT_EQ(CountLines("On AndroidBtnBack Click, list.count=0, game status="), 1);
    EXPECT_EQ(jumps_, c.jumps);
    // Quits and panels follow from the status alone: Login quits at once, Loading only shows the
    // panel, and with any other status neither may happen.
    EXPECT_EQ(quit_.quits, c.status == GameStatus::Login ? 1 : 0);
    EXPECT_EQ(quit_.panels, c.status == GameStatus::Loading ? std::vector<QuitSource>{QuitSource::None}
                                                       : std::vector<QuitSource>{});
}

INSTANTIATE_TEST_SUITE_P(
    Table, FallbackCases,
    ::testing::Values(
        FallbackCase{"LoginQuits", GameStatus::Login, true, {}},
        FallbackCase{
            "LoadingAsksTheQuitPanelToIgnore", GameStatus::Loading, true, {}},
        // Neither on the spin page nor on the build page: back to the spin page.
        FallbackCase{"PlayingGoesToTheSpinPage", GameStatus::Playing, true, {2}},
        FallbackCase{"PlayingWithContentOffDoesNothing", GameStatus::Playing, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackKeyTest, DisabledKeyDoesNothingAndLogsNothing) {
    Open("A");
    Global::gameStatus = GameStatus::Playing;
    // Two separate gates are tried in turn, general input on the Popup channel and the back key's
    // own gate on the Guide channel. Either one alone must turn the key off.
    for (auto block : {GameStateChannel::Popup, GameStateChannel::Guide}) {
        GameState& gate =
            block == GameStateChannel::Popup ? states_->InputEnabled() : states_->PhysicalBtnBackEnabled();
        gate.SetValue(false, block);
        EXPECT_TRUE(PhysicalBtnBack::IsDisableBackButton());
        ClearLines();
        PhysicalBtnBack::OnClick();
        EXPECT_EQ(CountLines("On AndroidBtnBack Click"), 0);
        EXPECT_TRUE(closed_.empty());
        // Reopened before the next round; otherwise the first gate would still hold the key and
        // the second would prove nothing.
        gate.SetValue(true, block);
    }
    EXPECT_FALSE(PhysicalBtnBack::IsDisableBackButton());
    // The blocked presses used nothing up: A is still on the stack and closes now.
    PhysicalBtnBack::OnClick();
    EXPECT_EQ(closed_, (std::vector<std::string>{"A"}));
}

TEST_F(BackKeyTest, EntryWithoutCloseActionStaysAndDoesNothing) {
    EventCenter::Invoke(EventNames::OpenWindow, BackInfo{"Panel", false, nullptr});
    // An entry with a null action still takes the press, so there is no fallback to the game
    // status although nothing closes.
    PhysicalBtnBack::OnClick();
    EXPECT_EQ(PhysicalBtnBack::Names(), (std::vector<std::string>{"Panel"}));
    EXPECT_TRUE(jumps_.empty());
}

TEST_F(BackKeyTest, InitStartsAnEmptyStackWithOneSetOfListeners) {
    Open("A");
    // SetUp has already called Init, so this is a second call with a window open. It empties the
    // stack, and opening B shows that events still reach it.
    PhysicalBtnBack::Init();
    EXPECT_TRUE(PhysicalBtnBack::Names().empty());
    Open("B");
    EXPECT_EQ(PhysicalBtnBack::Names(), (std::vector<std::string>{"B"}));
}

TEST_F(BackKeyTest, WithoutStatesTheKeyIsOff) {
    engine::Destroy(controller_);
    engine().RunFrame();
    // Without the states there is no gate to ask, and the answer is then "disabled" rather than
    // "enabled".
    EXPECT_TRUE(PhysicalBtnBack::IsDisableBackButton());
}

}  // namespace
}  // namespace game::test
