#pragma once
// Keys and the first pointer, sampled once per frame. Events come from tests and the
// client's stdin driver through the Inject calls (any thread); they are queued and take
// effect at the next BeginFrame, which the engine calls first in every frame. So a key
// or button is "down" (or "up") in exactly one frame.
//
// Within one frame each key, and the pointer, goes down or up at most once: an event
// that would change it a second time waits, with every event queued after it, for the
// next frame. A tap injected as down then up is pressed in one frame and released in
// the next. Moves in between merge into the frame's touch.

#include <cstdint>

#include "engine/Math.h"

namespace engine {

class Component;

// Numbered as the engine numbers them (ASCII for the printable keys).
enum class KeyCode : std::uint16_t {
    None = 0,
    Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    UpArrow = 273, DownArrow, RightArrow, LeftArrow,
    Mouse0 = 323, Mouse1, Mouse2,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static bool GetKeyDown(KeyCode key);  // went down this frame
    static bool GetKey(KeyCode key);      // held
    static bool GetKeyUp(KeyCode key);    // went up this frame
    // Buttons 0 to 2 (Mouse0 to Mouse2); the first pointer is button 0.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    // The first pointer as a touch, from the frame it goes down to the frame it ends.
    static int touchCount();
    static Touch GetTouch(int index);  // throws std::out_of_range outside [0, touchCount)

    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);
    static void InjectPointerDown(Vector2 position);
    static void InjectPointerMove(Vector2 position);
    static void InjectPointerUp(Vector2 position);

    // Applies the queued events: the engine calls it first in each frame.
    static void BeginFrame();
    // Nothing queued and nothing pressed, released or touching in this frame: the next
    // frame would see no input.
    static bool Settled();
    // Puts a component that only reacts to input to sleep (`Sleep.h`) until the first
    // frame that takes some up: BeginFrame wakes it before that frame's updates.
    static void SleepUntilInput(Component& component);
    // Drops the queue and every key, button and touch.
    static void Reset();
};

}  // namespace engine
