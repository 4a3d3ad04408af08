/*
 * Checks how injected key and pointer events become the state that game code reads each frame.
 * Inject calls only queue events; BeginFrame applies them in order, and an event that would change
 * the same key twice in one frame is held back, with those behind it, until the next. Tests
 * therefore inject first, then step BeginFrame and compare the state after each step. KeyState and
 * ButtonState turn the three queries into a short string such as "dh", so a whole sequence fits in
 * a table row.
 */
#include "engine/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/tests/ResetFixture.h"

namespace engine {
namespace {

class InputTest : public test::ResetTest<Input> {
protected:
    // Key state after a frame: "d" went down, "h" held, "u" went up, "-" nothing.
    static std::string KeyState(KeyCode key) {
        std::string s;
        if (Input::GetKeyDown(key)) s += 'd';
        if (Input::GetKey(key)) s += 'h';
        if (Input::GetKeyUp(key)) s += 'u';
        return s.empty() ? "-" : s;
    }
    // Uses the same letters as KeyState, so one expected string can serve for both the button and
    // its key code.
    static std::string ButtonState() {
        std::string s;
        if (Input::GetMouseButtonDown(0)) s += 'd';
        if (Input::GetMouseButton(0)) s += 'h';
        if (Input::GetMouseButtonUp(0)) s += 'u';
        return s.empty() ? "-" : s;
    }
};

TEST_F(InputTest, InjectedKeysChangeOncePerFrame) {
    struct Case {
        const char* what;
        std::function<void()> inject;  // everything injected before the first frame
        std::vector<std::string> frames;
    };
    const Case cases[] = {
        {"press", [] { Input::InjectKeyDown(KeyCode::Escape); }, {"dh", "h", "h"}},
        {"press and release", [] {
             Input::InjectKeyDown(KeyCode::Escape);
             Input::InjectKeyUp(KeyCode::Escape);
         }, {"dh", "u", "-"}},
        {"double press", [] {
             // Four events on one key need four frames, one change each, so neither press is lost.
             for (int i = 0; i < 2; ++i) {
                 Input::InjectKeyDown(KeyCode::Escape);
                 Input::InjectKeyUp(KeyCode::Escape);
             }
         }, {"dh", "u", "dh", "u", "-"}},
        {"repeated down is one press", [] {
             Input::InjectKeyDown(KeyCode::Escape);
             // The key is already held, so this changes nothing. Counted as a new press, it would
             // show "dh" again in a later frame.
             Input::InjectKeyDown(KeyCode::Escape);
         }, {"dh", "h", "h"}},
        {"release without press", [] { Input::InjectKeyUp(KeyCode::Escape); }, {"-", "-"}},
        // Order is kept: S waits behind the second Escape event.
        {"later keys wait behind a held-back event", [] {
             Input::InjectKeyDown(KeyCode::Escape);
             Input::InjectKeyUp(KeyCode::Escape);
             Input::InjectKeyDown(KeyCode::S);
         }, {"dh", "u", "-"}},
    };
    for (const Case& c : cases) {
        // Some cases end with Escape still held, which would leak into the next case.
        Input::Reset();
        c.inject();
        EXPECT_EQ("-", KeyState(KeyCode::Escape)) << c.what << ": nothing before the frame begins";
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            Input::BeginFrame();
            EXPECT_EQ(c.frames[f], KeyState(KeyCode::Escape)) << c.what << ", frame " << f + 1;
        }
    }
    // The same events as the last case, this time watched from S, since the table reads only
    // Escape.
    Input::Reset();
    Input::InjectKeyDown(KeyCode::Escape);
    Input::InjectKeyUp(KeyCode::Escape);
    Input::InjectKeyDown(KeyCode::S);
    Input::BeginFrame();
    EXPECT_EQ("-", KeyState(KeyCode::S));
    Input::BeginFrame();
    EXPECT_EQ("dh", KeyState(KeyCode::S));  // same frame as Escape's release
}

TEST_F(InputTest, DifferentKeysChangeInTheSameFrame) {
    // The two events touch different keys, so neither holds the other back and one frame takes
    // both.
    Input::InjectKeyDown(KeyCode::A);
    Input::InjectKeyDown(KeyCode::Return);
    Input::BeginFrame();
    EXPECT_EQ("dh", KeyState(KeyCode::A));
    EXPECT_EQ("dh", KeyState(KeyCode::Return));
    EXPECT_EQ("-", KeyState(KeyCode::Space));
}

TEST_F(InputTest, PointerIsButtonZeroAndOneTouch) {
    EXPECT_EQ(0, Input::touchCount());
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);

    Input::InjectPointerDown({100, 200});
    // Frame 1 still shows the press position, as the moves wait for the next frame. Frame 2 then
    // takes both moves and the release, and its delta runs from the position of frame 1: 130 - 100
    // = 30 and 180 - 200 = -20.
    Input::InjectPointerMove({110, 190});
    Input::InjectPointerMove({130, 180});
    Input::InjectPointerUp({130, 180});

    struct Frame {
        std::string button;
        // The touch is still counted in the frame where it ends, although the button is no longer
        // held there.
        int touches;
        TouchPhase phase;
        Vector2 position, delta;
    };
    const Frame frames[] = {
        {"dh", 1, TouchPhase::Began, {100, 200}, {0, 0}},
        {"u", 1, TouchPhase::Ended, {130, 180}, {30, -20}},  // both moves merge, then the release
        {"-", 0, TouchPhase::Began, {}, {}},
    };
    for (std::size_t f = 0; f < std::size(frames); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f + 1));
        Input::BeginFrame();
        const Frame& want = frames[f];
        EXPECT_EQ(want.button, ButtonState());
        // The pointer button can also be read as a key, and both views must agree in every frame.
        EXPECT_EQ(want.button, KeyState(KeyCode::Mouse0));
        ASSERT_EQ(want.touches, Input::touchCount());
        // Without a touch GetTouch(0) would throw, so the other fields of such a row are not
        // compared.
        if (want.touches == 0) continue;
        const Touch t = Input::GetTouch(0);
        EXPECT_EQ(0, t.fingerId);
        EXPECT_EQ(want.phase, t.phase);
        EXPECT_EQ(want.position, t.position);
        EXPECT_EQ(want.delta, t.deltaPosition);
        EXPECT_EQ(Vector3(want.position), Input::mousePosition());
    }
}

TEST_F(InputTest, HeldTouchIsStationaryUntilItMoves) {
    Input::InjectPointerDown({10, 10});
    Input::BeginFrame();
    // A second frame with no new event turns Began into Stationary.
    Input::BeginFrame();
    EXPECT_EQ(TouchPhase::Stationary, Input::GetTouch(0).phase);
    EXPECT_EQ("h", ButtonState());
    Input::InjectPointerMove({15, 10});
    Input::BeginFrame();
    EXPECT_EQ(TouchPhase::Moved, Input::GetTouch(0).phase);
    EXPECT_EQ((Vector2{5, 0}), Input::GetTouch(0).deltaPosition);
    // The delta belongs to one frame, so it drops back to zero once no move arrives, even though
    // the pointer stays at {15, 10}.
    Input::BeginFrame();
    EXPECT_EQ((Vector2{0, 0}), Input::GetTouch(0).deltaPosition);
}

TEST_F(InputTest, MoveWithoutPressOnlyMovesThePointer) {
    Input::InjectPointerMove({5, 6});
    Input::InjectPointerUp({5, 6});  // no press: ignored
    Input::BeginFrame();
    EXPECT_EQ((Vector3{5, 6, 0}), Input::mousePosition());
    EXPECT_EQ(0, Input::touchCount());
    EXPECT_EQ("-", ButtonState());
    // Unlike GetTouch, the button queries answer false for a number such as -1 instead of
    // throwing.
    EXPECT_FALSE(Input::GetMouseButton(-1));
    EXPECT_FALSE(Input::GetMouseButtonDown(7));
}

TEST_F(InputTest, InjectionIsThreadSafeAndResetDropsEverything) {
    std::vector<std::thread> threads;
    const KeyCode keys[] = {KeyCode::A, KeyCode::B, KeyCode::C, KeyCode::D};
    // The threads may queue in any order, so each uses its own key; downs of different keys all
    // fit in one frame whatever the order. Joining before BeginFrame makes sure that all four are
    // queued.
    for (KeyCode key : keys) threads.emplace_back([key] { Input::InjectKeyDown(key); });
    for (std::thread& t : threads) t.join();
    Input::BeginFrame();
    for (KeyCode key : keys) EXPECT_TRUE(Input::GetKeyDown(key));

    // At the Reset there are both held keys and events still waiting. B reading false at once
    // shows the held state is gone, and the touch count of 0 after another frame shows the queued
    // press was dropped too.
    Input::InjectKeyUp(KeyCode::A);
    Input::InjectPointerDown({1, 1});
    Input::Reset();
    EXPECT_FALSE(Input::GetKey(KeyCode::B));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
    EXPECT_EQ(0, Input::touchCount());
}

}  // namespace
}  // namespace engine
