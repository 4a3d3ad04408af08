/*
 * Turns injected events into per-frame input state. Each Inject call goes through Enqueue, which
 * adds to a locked queue and wakes the engine; BeginFrame later feeds the queue through Apply,
 * Press and Release into g_state, and the getters read from there. Only the queue is guarded by
 * the mutex, so everything that touches g_state or the sleeper list belongs on the engine thread.
 * The getters give the same answers from one BeginFrame to the next, unless Reset comes between.
 */
#include "engine/Input.h"

#include <deque>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sleep.h"
#include "engine/Wakeup.h"

namespace engine {

namespace {

enum class Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp };

// BeginFrame uses `key` to spot a second change in one frame, so pointer events must carry Mouse0
// even though Apply does not read it for them. Key events leave `position` at zero.
struct Injected {
    Kind kind;
    KeyCode key;
    Vector2 position;
};

// Read and written on the engine thread only; the queue is the threads' meeting point.
struct FrameState {
    // `held` lasts across frames; `down` and `up` hold only this frame's changes and are emptied
    // by BeginFrame.
    std::set<KeyCode> held, down, up;
    Vector2 pointer;
    bool touching = false;  // a touch is listed this frame (it may have just ended)
    Touch touch;
};

// Components asleep until input comes (engine thread only).
std::vector<Ref<Component>> g_inputSleepers;
std::mutex g_queueMutex;
std::deque<Injected> g_queue;
FrameState g_state;

void Enqueue(Kind kind, KeyCode key, Vector2 position) {
    {
        std::lock_guard lock(g_queueMutex);
        g_queue.push_back({kind, key, position});
    }
    // Called after the push, so the woken engine finds the event, and after the lock is released,
    // so it need not wait for this thread.
    detail::WakeEngine();
}

// Relies on the mouse codes being consecutive: button 1 gives 323 + 1 = 324, Mouse1. Callers check
// ValidButton first, since other numbers would land on unrelated codes.
KeyCode MouseKey(int button) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button); }
bool ValidButton(int button) { return button >= 0 && button <= 2; }

void Press(FrameState& s, KeyCode key) {
    // The insert succeeds only for a key that was not held, so a repeated down event gives no
    // second "down".
    if (s.held.insert(key).second) s.down.insert(key);
}

void Release(FrameState& s, KeyCode key) {
    if (s.held.erase(key) > 0) s.up.insert(key);
}

void Apply(FrameState& s, const Injected& e) {
    switch (e.kind) {
        case Kind::KeyDown: Press(s, e.key); break;
        case Kind::KeyUp: Release(s, e.key); break;
        case Kind::PointerDown:
            // Mouse0 may also be held through InjectKeyDown; either way the second press is
            // dropped and a running touch keeps its state.
            if (s.held.count(KeyCode::Mouse0)) break;
            Press(s, KeyCode::Mouse0);
            s.pointer = e.position;
            s.touching = true;
            s.touch = {0, e.position, {}, TouchPhase::Began};
            break;
        case Kind::PointerMove:
            if (s.touching && s.touch.phase != TouchPhase::Ended) {
                // Adds up over the frame: from (0,0), moves to (3,0) and (5,0) give 3 + 2 = 5 in
                // x. BeginFrame sets it back to zero.
                s.touch.deltaPosition += e.position - s.touch.position;
                s.touch.position = e.position;
                s.touch.phase = TouchPhase::Moved;
            }
            s.pointer = e.position;  // a mouse moves without a button held
            break;
        case Kind::PointerUp:
            if (!s.held.count(KeyCode::Mouse0)) break;
            Release(s, KeyCode::Mouse0);
            s.touch.deltaPosition += e.position - s.touch.position;
            s.touch.position = e.position;
            s.touch.phase = TouchPhase::Ended;
            s.pointer = e.position;
            break;
    }
}

}  // namespace

bool Input::GetKeyDown(KeyCode key) { return g_state.down.count(key) > 0; }
bool Input::GetKey(KeyCode key) { return g_state.held.count(key) > 0; }
bool Input::GetKeyUp(KeyCode key) { return g_state.up.count(key) > 0; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && GetKeyDown(MouseKey(button)); }
bool Input::GetMouseButton(int button) { return ValidButton(button) && GetKey(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && GetKeyUp(MouseKey(button)); }
Vector3 Input::mousePosition() { return Vector3(g_state.pointer); }
int Input::touchCount() { return g_state.touching ? 1 : 0; }

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount())
        throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " with " +
                                std::to_string(touchCount()) + " touches");
    return g_state.touch;
}

void Input::InjectKeyDown(KeyCode key) { Enqueue(Kind::KeyDown, key, {}); }
void Input::InjectKeyUp(KeyCode key) { Enqueue(Kind::KeyUp, key, {}); }
void Input::InjectPointerDown(Vector2 position) { Enqueue(Kind::PointerDown, KeyCode::Mouse0, position); }
void Input::InjectPointerMove(Vector2 position) { Enqueue(Kind::PointerMove, KeyCode::Mouse0, position); }
void Input::InjectPointerUp(Vector2 position) { Enqueue(Kind::PointerUp, KeyCode::Mouse0, position); }

void Input::BeginFrame() {
    FrameState& s = g_state;
    s.down.clear();
    s.up.clear();
    if (s.touching) {
        // An ended touch has been visible for one whole frame by now. Any other touch counts as
        // stationary until a move in this frame says otherwise.
        if (s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled) {
            s.touching = false;
        } else {
            s.touch.phase = TouchPhase::Stationary;
            s.touch.deltaPosition = {};
        }
    }

    bool applied = false;
    {
        std::lock_guard lock(g_queueMutex);
        std::set<KeyCode> changed;  // keys (Mouse0 for the pointer) pressed or released this frame
        while (!g_queue.empty()) {
            const Injected& e = g_queue.front();
            // With Down, Move, Up queued, the first frame applies Down and stops at Move, because
            // Mouse0 has changed. The next frame applies Move and Up together, and the touch ends
            // with the whole distance in its delta.
            if (changed.count(e.key)) break;  // it and everything after it wait a frame
            Apply(s, e);
            applied = true;
            // Moves are not recorded, so any number of them can merge and an up can still follow
            // in the same frame.
            if (e.kind != Kind::PointerMove) changed.insert(e.key);
            g_queue.pop_front();
        }
    }
    if (applied && !g_inputSleepers.empty()) {
        // The list is emptied before anyone is woken, so a component that goes back to sleep
        // during Wake joins a fresh list instead of changing the one being walked.
        for (const Ref<Component>& c : std::exchange(g_inputSleepers, {}))
            if (c) Wake(*c);
    }
}

void Input::SleepUntilInput(Component& component) {
    SleepUntilWoken(component);
    // Only a component that really fell asleep is listed. One woken by other means stays listed
    // until the next input, hence the search for an existing entry.
    if (!IsAsleep(component)) return;
    for (const Ref<Component>& c : g_inputSleepers)
        if (c.get() == &component) return;
    g_inputSleepers.emplace_back(&component);
}

// A key that is merely held does not count, as it changes nothing by itself; a touch does, until
// the frame after its end.
bool Input::Settled() {
    const FrameState& s = g_state;
    if (!s.down.empty() || !s.up.empty() || s.touching) return false;
    std::lock_guard lock(g_queueMutex);
    return g_queue.empty();
}

// Sleeping components are taken off the list without being woken.
void Input::Reset() {
    {
        std::lock_guard lock(g_queueMutex);
        g_queue.clear();
    }
    g_state = FrameState{};
    g_inputSleepers.clear();
}

}  // namespace engine
