/*
 * Checks how the game's on/off states combine, from the single state up to the manager that links
 * them. Most tests are tables: a parameterized body replays one row and compares the outcome with
 * the values stored in it. The first part drives a GameState and its StateReferenceCounter
 * directly; the second runs a GameStateMgr inside the engine fixture, where changes travel through
 * callbacks and events.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "state/GameState.h"
#include "state/GameStateMgr.h"
#include "state/Global.h"
#include "state/tests/AppFixture.h"
#include "state/tests/IdleCamera.h"
#include "core/EventCenter.h"

namespace game::test {
namespace {

using C = GameStateChannel;

// ---- GameState ----

struct Write {
    // One SetValue call on the state under test.
    bool value;
    C channel;
    bool expected;  // the combined value afterwards
};

// One row: a fresh state with this default receives the writes in order.
struct StateCase {
    const char* name;
    bool defaultValue;
    std::vector<Write> writes;
    int flips;  // callback calls over the whole sequence
};

class GameStateCases : public ::testing::TestWithParam<StateCase> {};

// Checks the combined value after every single write, not just at the end, so a failure names the
// step that broke.
TEST_P(GameStateCases, CombinesChannels) {
    const StateCase& c = GetParam();
    GameState state(c.defaultValue, "Test");
    EXPECT_EQ(state.Value(), c.defaultValue);
    // Subscribed before the first write, so the size of `heard` is the number of flips.
    std::vector<bool> heard;
    state.OnValueChanged += [&](bool v) { heard.push_back(v); };
    for (std::size_t i = 0; i < c.writes.size(); ++i) {
        state.SetValue(c.writes[i].value, c.writes[i].channel);
        EXPECT_EQ(state.Value(), c.writes[i].expected) << "after write " << i;
    }
    EXPECT_EQ(static_cast<int>(heard.size()), c.flips);
    // Every flip reports the value it flipped to.
    for (std::size_t i = 1; i < heard.size(); ++i) EXPECT_NE(heard[i], heard[i - 1]);
}

// A default-true state is on only while all channels are true; a default-false one is on while any
// channel is. In the first row the value goes off at write 0 and returns only at write 4, when
// Guide lets go too: 2 flips. Channel numbers wrap at 64, so 64 + 4 lands on bit 4, which is
// Popup's, and the Popup write undoes it; likewise 70 lands on bit 6.
INSTANTIATE_TEST_SUITE_P(
    Table, GameStateCases,
    ::testing::Values(
        StateCase{"TwoChannelsHoldTrueStateOff",
                  true,
                  {{false, C::Popup, false},
                   {false, C::Guide, false},
                   {true, C::Popup, false},
                   {true, C::Popup, false},  // the same channel twice does not help
                   {true, C::Guide, true}},
                  2},
        StateCase{"AnyChannelTurnsFalseStateOn",
                  false,
                  {{true, C::Game, true}, {true, C::Attack, true}, {false, C::Game, true}, {false, C::Attack, false}},
                  2},
        StateCase{"UnchangedBitCallsNothing", true, {{true, C::Game, true}, {true, C::Wheel, true}}, 0},
        StateCase{"ChannelWrapsAtSixtyFour", true, {{false, static_cast<C>(64 + 4), false}, {true, C::Popup, true}}, 2},
        StateCase{
            "UnassignedBitCounts", true, {{false, static_cast<C>(6), false}, {true, static_cast<C>(70), true}}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Union is written before Game yet listed after it, so the list does not follow the order of
// writes.
TEST(GameState, ChangedChannelsNameTheDisagreeingOnesInOrder) {
    GameState on(true, "On");
    on.SetValue(false, C::Union);
    on.SetValue(false, C::Game);
    on.SetValue(false, static_cast<C>(6));  // unnamed bits are not listed
    EXPECT_EQ(on.GetChangedChannels(), "Game;Union");
    GameState off(false, "Off");
    EXPECT_EQ(off.GetChangedChannels(), "");
    // For a default-false state the disagreeing channels are those set to true.
    off.SetValue(true, C::WheelCollectionAnim);
    EXPECT_EQ(off.GetChangedChannels(), "WheelCollectionAnim");
    EXPECT_EQ(off.ToString(), "True");
}

// ---- StateReferenceCounter ----

struct CounterCase {
    // The name becomes the test's suffix, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    bool defaultValue;
    std::vector<bool> calls;  // SetValue arguments
    // Claims still held after the last call.
    int count;
    bool value;
};

class CounterCases : public ::testing::TestWithParam<CounterCase> {};

// Writing the non-default value is a claim and writing the default is a release. With default
// true, the calls false, false, true count 1, 2, 1, so the state is still off; false, true, true
// count 1, 0, 0, because a release at zero is ignored.
TEST_P(CounterCases, CountsClaims) {
    const CounterCase& c = GetParam();
    GameState state(c.defaultValue, "Test");
    StateReferenceCounter counter(&state, C::GameStateUtils);
    for (bool v : c.calls) counter.SetValue(v);
    EXPECT_EQ(counter.ReferencedCount(), c.count);
    EXPECT_EQ(state.Value(), c.value);
    EXPECT_EQ(counter.Value(), c.value);
    // The invariant: the channel holds the non-default value exactly while claimed.
    EXPECT_EQ(state.GetChannelValue(C::GameStateUtils) != c.defaultValue, c.count > 0);
}

INSTANTIATE_TEST_SUITE_P(Table, CounterCases,
                         ::testing::Values(CounterCase{"TwoClaimsOneRelease", true, {false, false, true}, 1, false},
                                           CounterCase{"ReleaseAtZeroIsNothing", true, {false, true, true}, 0, true},
                                           CounterCase{"NeverClaimed", true, {true}, 0, true},
                                           CounterCase{"DefaultFalseClaims", false, {true, true, false}, 1, true},
                                           CounterCase{"DefaultFalseReleased", false, {true, false, false}, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first claim flips the state. The second claim and the first release move the count 1, 2, 1
// and stay silent; the last release brings it to 0 and flips the state back.
TEST(StateReferenceCounter, CallbackFiresOnlyOnFlips) {
    GameState state(true, "Test");
    int calls = 0;
    state.OnValueChanged += [&](bool) { ++calls; };
    StateReferenceCounter counter(&state, C::Popup);
    counter.SetValue(false);
    counter.SetValue(false);
    counter.SetValue(true);
    EXPECT_EQ(calls, 1);
    counter.SetValue(true);
    EXPECT_EQ(calls, 2);
}

// A counter built on no state accepts writes without failing.
TEST(StateReferenceCounter, AbsentStateReadsFalse) {
    StateReferenceCounter counter(nullptr, C::Popup);
    counter.SetValue(false);
    EXPECT_FALSE(counter.Value());
}

// An owner (such as the popup manager) destroyed mid-claim, in both orders of teardown.
class CounterLifetime : public ::testing::TestWithParam<bool> {};

// Two claims are open when the inner scope ends, so the destructor has to give back both and not
// just one. Guide's own claim keeps the combined value off its default until `other` releases it.
TEST_P(CounterLifetime, DestroyedCounterGivesItsClaimsBack) {
    const bool defaultValue = GetParam();
    GameState state(defaultValue, "Test");
    StateReferenceCounter other(&state, C::Guide);
    other.SetValue(!defaultValue);
    {
        StateReferenceCounter counter(&state, C::Popup);
        counter.SetValue(!defaultValue);
        counter.SetValue(!defaultValue);
        ASSERT_TRUE(state.GetChannelValue(C::Popup) != defaultValue);
    }
    EXPECT_EQ(state.GetChannelValue(C::Popup), defaultValue);
    // Another channel's hold is not the destroyed counter's to give back.
    EXPECT_EQ(state.Value(), !defaultValue);
    other.SetValue(defaultValue);
    EXPECT_EQ(state.Value(), defaultValue);
}

// At the end of the scope the count is 0, so the destructor must not write to Popup, even though
// the channel holds the non-default value again.
TEST_P(CounterLifetime, ReleasedCounterLeavesTheChannelAlone) {
    const bool defaultValue = GetParam();
    GameState state(defaultValue, "Test");
    {
        StateReferenceCounter counter(&state, C::Popup);
        counter.SetValue(!defaultValue);
        counter.SetValue(defaultValue);
        // Held by a direct write after the counter let go: destruction must not clear it.
        state.SetValue(!defaultValue, C::Popup);
    }
    EXPECT_EQ(state.GetChannelValue(C::Popup), !defaultValue);
}

// The state dies first while a claim is open. The counter must notice: it then reads false
// whatever the default was, and later writes and its own destruction do nothing.
TEST_P(CounterLifetime, CounterOutlivingItsStateGoesInert) {
    const bool defaultValue = GetParam();
    auto state = std::make_unique<GameState>(defaultValue, "Test");
    auto counter = std::make_unique<StateReferenceCounter>(state.get(), C::Popup);
    counter->SetValue(!defaultValue);
    state.reset();
    EXPECT_FALSE(counter->Value());
    counter->SetValue(!defaultValue);
    counter->SetValue(defaultValue);
    EXPECT_NO_FATAL_FAILURE(counter.reset());  // the sanitizers catch any touch of the freed state
}

// Bool() runs each lifetime test with both defaults, since a claim writes false in one case and
// true in the other.
INSTANTIATE_TEST_SUITE_P(Defaults, CounterLifetime, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "DefaultTrue" : "DefaultFalse"; });

// ---- GameStateMgr ----

class GameStateMgrTest : public AppTest {
public:
    // Fields are filled by position, so their order must match Read and every expected row in the
    // cascade table. The defaulted comparison lets one EXPECT_EQ cover all twelve states.
    struct Snapshot {
        bool wheelButon, buildButton, cameraSwip, content, underPopup, input, backKey, loading, uiMain, uiIsland,
            uiExtra, buildVisible;
        bool operator==(const Snapshot&) const = default;
    };

protected:
    static Snapshot Read(GameStateMgr& m) {
        return {m.WheelButonEnabled(), m.BuildButtonEnabled(), m.CameraSwipEnabled(),      m.ContentEnabled(),
                m.UnderPopupEnabled(), m.InputEnabled(),       m.PhysicalBtnBackEnabled(), m.LoadingActive(),
                m.UIMainVisible(),     m.UIIslandVisible(),    m.UIExtraVisible(),         m.BuildButtonVisible()};
    }
    // The normal running game: everything on except the loading cover, the one false entry.
    static constexpr Snapshot kAllOn{true, true, true, true, true, true, true, false, true, true, true, true};

    // The frame must run before the event: raised earlier, the game start would come ahead of the
    // switch-off it is meant to undo.
    GameStateMgr& StartedGame() {
        GameStateMgr& m = AddStates();
        engine().RunFrame();  // Start: content and main display off until "GameStart"
        EventCenter::Invoke(EventNames::GameStart);
        return m;
    }
};

TEST_F(GameStateMgrTest, ContentAndMainDisplayStayOffUntilGameStart) {
    GameStateMgr& m = AddStates();
    EXPECT_EQ(GameStateMgr::Instance(), &m);
    engine().RunFrame();
    EXPECT_FALSE(m.ContentEnabled());
    EXPECT_FALSE(m.UIMainVisible());
    EXPECT_FALSE(m.CameraSwipEnabled());  // follows the content
    EXPECT_FALSE(m.UIIslandVisible());    // follows the main display
    // Waiting for the game start does not block input.
    EXPECT_TRUE(m.InputEnabled());
    EventCenter::Invoke(EventNames::GameStart);
    EXPECT_EQ(Read(m), kAllOn);
}

// `state` points to the accessor of the state to change, so one test body can drive any of them.
// `value` must be the non-default one, because the test restores the state by writing its
// opposite.
struct CascadeCase {
    const char* name;
    GameState& (GameStateMgr::*state)();
    bool value;
    C channel;
    GameStateMgrTest::Snapshot expected;
};

class CascadeCases : public GameStateMgrTest, public ::testing::WithParamInterface<CascadeCase> {};

// Writing the opposite value to the same channel must bring back the full kAllOn picture, which
// shows that each follower drops its hold when its source recovers.
TEST_P(CascadeCases, FollowTheChain) {
    const CascadeCase& c = GetParam();
    GameStateMgr& m = StartedGame();
    GameState& source = (m.*c.state)();
    source.SetValue(c.value, c.channel);
    EXPECT_EQ(Read(m), c.expected);
    source.SetValue(!c.value, c.channel);
    EXPECT_EQ(Read(m), kAllOn);
}

// The rows show how far each change reaches. The loading cover turns off input, which turns off
// the back key and the under-popup state, which turns off both buttons, the camera swipe and the
// content. Starting lower in the chain leaves what is above it on: UnderPopup keeps input and the
// back key. The main display is a separate branch that takes the island display and the build
// button's visibility with it, but not the extra display.
INSTANTIATE_TEST_SUITE_P(
    Table, CascadeCases,
    ::testing::Values(CascadeCase{"LoadingCover",
                                  &GameStateMgr::LoadingActive,
                                  true,
                                  C::Game,
                                  {false, false, false, false, false, false, false, true, true, true, true, true}},
                      CascadeCase{"Input",
                                  &GameStateMgr::InputEnabled,
                                  false,
                                  C::Popup,
                                  {false, false, false, false, false, false, false, false, true, true, true, true}},
                      CascadeCase{"UnderPopup",
                                  &GameStateMgr::UnderPopupEnabled,
                                  false,
                                  C::Popup,
                                  {false, false, false, false, false, true, true, false, true, true, true, true}},
                      CascadeCase{"Content",
                                  &GameStateMgr::ContentEnabled,
                                  false,
                                  C::Guide,
                                  {true, true, false, false, true, true, true, false, true, true, true, true}},
                      CascadeCase{"MainDisplay",
                                  &GameStateMgr::UIMainVisible,
                                  false,
                                  C::Popup,
                                  {true, true, true, true, true, true, true, false, false, false, true, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// The cascade from the loading cover must not release Guide's hold when it ends. Content therefore
// stays off, and the camera swipe with it, while the rest of the chain recovers.
TEST_F(GameStateMgrTest, ARestoredCascadeKeepsAnotherChannelsHold) {
    GameStateMgr& m = StartedGame();
    m.ContentEnabled().SetValue(false, C::Guide);
    m.LoadingActive().SetValue(true, C::Game);
    m.LoadingActive().SetValue(false, C::Game);
    EXPECT_TRUE(m.InputEnabled());
    EXPECT_TRUE(m.UnderPopupEnabled());
    EXPECT_TRUE(m.WheelButonEnabled());
    EXPECT_FALSE(m.ContentEnabled());
    EXPECT_FALSE(m.CameraSwipEnabled());
}

// The three states expected after the camera reports this status.
struct CameraCase {
    CameraStatus status;
    bool wheelButton, buildVisible, islandVisible;
};

class CameraCases : public GameStateMgrTest, public ::testing::WithParamInterface<CameraCase> {};

// The status is sent as an event, so no camera object is needed.
TEST_P(CameraCases, StatusGatesTheButtons) {
    const CameraCase& c = GetParam();
    GameStateMgr& m = StartedGame();
    EventCenter::Invoke(EventNames::CameraStatus, c.status);
    EXPECT_EQ(m.WheelButonEnabled().Value(), c.wheelButton);
    EXPECT_EQ(m.BuildButtonVisible().Value(), c.buildVisible);
    EXPECT_EQ(m.UIIslandVisible().Value(), c.islandVisible);
    // Other channels cannot turn the spin button back on away from the wheel.
    m.WheelButonEnabled().SetValue(true, C::GameState);
    EXPECT_EQ(m.WheelButonEnabled().Value(), c.wheelButton);
}

// The spin button works only at the wheel, and the island display and build button show only at
// the build page. Any other status tested, None included, turns all three off.
INSTANTIATE_TEST_SUITE_P(Table, CameraCases,
                         ::testing::Values(CameraCase{CameraStatus::Wheel, true, false, false},
                                           CameraCase{CameraStatus::Build, false, true, true},
                                           CameraCase{CameraStatus::Seabed, false, false, false},
                                           CameraCase{CameraStatus::None, false, false, false}));

TEST_F(GameStateMgrTest, InputSwitchesTheTouchGestures) {
    // Global::Touch puts the gesture component on the camera's object, so a camera has to exist
    // before it is read.
    engine::GameObject::Create("Camera")->AddComponent<IdleCamera>();
    GameStateMgr& m = StartedGame();
    TouchGesture* touch = Global::Touch();
    ASSERT_NE(touch, nullptr);
    m.InputEnabled().SetValue(false, C::Popup);
    EXPECT_FALSE(touch->enabled());
    m.InputEnabled().SetValue(true, C::Popup);
    EXPECT_TRUE(touch->enabled());
}

// The loading state itself still changes, but input no longer follows it. A Build status would
// normally turn the spin button off, so its staying on shows that the event is no longer heard.
TEST_F(GameStateMgrTest, DisabledManagerNoLongerCascadesOrListens) {
    GameStateMgr& m = StartedGame();
    m.set_enabled(false);
    m.LoadingActive().SetValue(true, C::Game);
    EXPECT_TRUE(m.InputEnabled());
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::Build);
    EXPECT_TRUE(m.WheelButonEnabled());
}

TEST_F(GameStateMgrTest, LogsChangesOfTheWatchedStates) {
    GameStateMgr& m = StartedGame();
    // Drops the lines logged while the game started, so the counts below cover only this test's
    // writes.
    ClearLines();
    m.InputEnabled().SetValue(false, C::Popup);
    // The mask prints all 64 channels in hex: the final "ef" has bit 4 cleared, which is Popup's,
    // and the other channels still hold true.
    EXPECT_EQ(CountLines("[GameState][InputEnabled] SetValue(False, Popup); oldValue=True, "
                         "_stateChannels:ffffffffffffffef, Value:False"),
              1);
    // The back key did go off along with input, so the zero count is not for lack of a change.
    EXPECT_EQ(CountLines("[GameState][PhysicalBtnBackEnabled]"), 0);  // not a watched state
    m.InputEnabled().SetValue(false, C::Popup);                       // no change, no line
    EXPECT_EQ(CountLines("[GameState][InputEnabled]"), 1);
}

}  // namespace
}  // namespace game::test
