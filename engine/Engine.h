#pragma once
// The frame loop. One frame is, in order:
//   0. the clock moves; sleeping components whose game time has come wake;
//   1. input sampled, main-thread queue drained;
//   2. fixed steps for the accumulated game time;
//   3. pending Start callbacks;
//   4. Update callbacks;
//   5. routine steps;
//   6. LateUpdate callbacks;
//   7. end-of-frame waits;
//   8. deferred destroys, then a pending scene switch;
//   9. the frame count rises.
// Objects and components created or enabled during a phase are not visited by that
// phase; they start in the next frame. Per-frame callbacks run in the order their
// components were enabled; a sleeping component (`Sleep.h`) keeps its place in it.
// Callbacks that throw are logged.
//
// Real mode keeps the target frame rate on the real clock; fast mode steps a virtual
// clock by a fixed delta and never sleeps (tests, `--fast`). At rest, real mode runs no
// frame in which nothing is due: when no component is on a per-frame list, no Start,
// destroy, routine, input, queued action or scene switch waits and the physics rest, it
// sleeps until the frame time at which the earliest sleeper, timed routine, delayed
// destroy or timed queued action is due, or the first frame time after another thread
// hands it work
// (`Wakeup.h`). The frames it passes over count as frames that ran empty: the frame count
// and the game time move on by them, so what waits for a frame or a time comes when it
// would have. Work to catch up (`Sleep.h`, CatchUpAtRest) keeps no frame due; the frames
// passed over with it listed are run as the engine wakes, a quarter second's at most.

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine {

class Component;
class GameObject;
class RoutineScheduler;
class SceneManager;
class Transform;
struct SceneState;

class Engine {
public:
    enum class Mode { Real, Fast };

    struct Options {
        Mode mode = Mode::Fast;
        // Frame delta in fast mode.
        double fastDeltaSeconds = 1.0 / 60.0;
    };

    Engine();
    explicit Engine(Options options);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // Destroys every object (kept ones too) and stops every routine.
    ~Engine();

    // The engine of this process; null when none exists.
    static Engine* Current();

    void RunFrame();
    void RunFrames(int count);
    // Runs frames until `seconds` of unscaled time have passed.
    void RunFor(double seconds);
    // Runs until Application::Quit (or `maxFrames` when >= 0); returns the frames run.
    std::int64_t Run(std::int64_t maxFrames = -1);
    bool quitting() const { return quitDelivered_; }
    // Real mode: a rest never reaches past this unscaled time (a run's time limit); the
    // frame at it runs. RunFor keeps within its own end besides.
    void SetRestLimit(double unscaledTime) { restLimit_ = unscaledTime; }
    // The frames that ran, and those passed over at rest (both count in Time::frameCount).
    std::int64_t framesRun() const { return framesRun_; }
    std::int64_t framesRested() const { return framesRested_; }
    // How many frames after this one, a frame period each (the target rate's in real
    // mode, the fixed delta's in fast mode), would have nothing due: 0 when the next
    // frame has something to do. Real mode sleeps through them; fast mode runs them all.
    std::int64_t FramesAtRest() const;
    // Fast mode passes over the frames at rest as real mode does, with no wait: for tests
    // of what a rest leaves.
    void PassOverFramesAtRestInFastMode(bool on) { passOverInFast_ = on; }
    // What makes the next frame due when FramesAtRest() is 0, a line each: every
    // component on a per-frame list ("Update: engine::ui::Canvas at Root/UI/Canvas"), the
    // routines looked at every frame with their host, the actions queued for this thread,
    // Starts, destroys and a scene switch waiting, input and physics not at rest. What is
    // due at a time (a sleeper, a timed routine or action, a delayed destroy) is not
    // listed: it keeps no frame before its own due.
    std::vector<std::string> DueAtRest() const;

    Mode mode() const { return options_.mode; }
    Clock& clock() { return *clock_; }
    // The virtual clock in fast mode; null in real mode.
    VirtualClock* virtualClock() { return virtualClock_; }

    // Fast mode only: called at the start of every frame, before the virtual clock
    // moves. Tests of network code install one that waits (in real time, bounded) until
    // every loopback request in flight has been answered or is deliberately held, so
    // virtual time never passes while a reply is merely on its way.
    int AddSettler(std::function<void()> settle);
    void RemoveSettler(int id);

    // Every component Instantiate had to leave out of a copy (the original's object and
    // the component), besides the error it logs: a copy that is not whole is a fault, and
    // the test fixtures fail on it.
    Event<const GameObject&, const Component&> incompleteCopy;

    // Application events delivered to every awoken component in the scene.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    void RaiseLowMemory();
    // Name-addressed message to an active object, as the native side sends them.
    bool SendMessageTo(std::string_view objectName, std::string_view method, std::string_view argument);

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class SceneManager;
    friend class RoutineScheduler;
    friend struct Time;
    friend void Destroy(Object*, double);
    friend void DontDestroyOnLoad(GameObject*);
    friend GameObject* Instantiate(const GameObject&, Transform*, bool);
    friend void SleepUntil(Component&, double);
    friend void SleepUntilFrame(Component&, std::int64_t);
    friend void Wake(Component&);
    friend bool IsAsleep(const Component&);
    friend void CatchUpAtRest(Component&, double);
    friend void DueEveryFrame(Component&);

    // One component of a per-frame list. `started` mirrors the component's own flag so
    // the pass tests it here, in the list it streams through, instead of in the
    // component; holes and components not yet started are both false.
    struct TickEntry {
        Component* component;
        bool started;
    };
    // A per-frame list in the order its components were enabled (`orders`, rising);
    // null entries are holes left by removals until the list is compacted. While a pass
    // runs, `cursor` is the entry being called and `end` where the pass stops; `moved`
    // says a callback inserted or appended (the entries may have shifted or been
    // reallocated), so the pass reloads what it keeps in locals.
    struct TickList {
        std::vector<TickEntry> items;
        std::vector<std::uint64_t> orders;
        std::size_t cursor = 0, end = 0;
        bool dirty = false;
        bool running = false;
        bool moved = false;
    };
    struct Sleeper {
        double wakeAt;  // a game time, or a frame number
        std::uint64_t order;
        bool byFrame;
    };

    // Object registry.
    void Register(GameObject* go);
    void AddRoot(GameObject* go, int index = -1);
    void RemoveRoot(GameObject* go);
    // Destroying is in two steps, hooks then freeing, so a batch can run all its hooks first.
    void RetireTree(GameObject* go);  // disable and destroy hooks
    void Retire(Component* c);
    void DeactivateTree(GameObject* go);
    void CallDestroyTree(GameObject* go);
    void DeleteTree(GameObject* go);
    void RemoveComponent(Component* c);
    void Retire(const std::vector<std::shared_ptr<detail::ObjectControl>>& batch);
    void FreeRetired(std::vector<std::shared_ptr<detail::ObjectControl>> retired);
    void ProcessDestroys();
    void DestroyAllRoots(bool keepKept);

    // Component lifecycle, driven by GameObject and Component.
    void Activate(Component* c);    // Awake (once) and OnEnable if enabled
    void Deactivate(Component* c);  // OnDisable if OnEnable ran
    void Enlist(Component* c);
    void Delist(Component* c);  // also ends a sleep
    void Unlist(Component* c);  // off the per-frame lists only
    void Sleep(Component* c, double until, bool byFrame);
    void Forget(const Sleeper& sleeper);
    void WakeNow(Component* c);
    void WakeDue();
    static void SetCatchUp(Component& c, double until);
    void Relist(Component* c, std::uint64_t order);
    void Place(TickList& list, int slot, Component* c, std::uint64_t order);
    void QueueStart(Component* c);
    void MarkStarted(Component* c);

    // kSlot picks the hook (0 Update, 1 LateUpdate, 2 FixedUpdate) at compile time, so
    // each pass makes a plain virtual call.
    template <int kSlot>
    void RunTicks(TickList& list);
    void Compact(TickList& list, int slot);
    void RunStarts();
    template <class Fn>
    void ForEachAwoken(Fn fn);
    // After a frame: how many frames, a period each, the next one at `nextFrameAt` on the
    // clock's monotonic seconds, could pass with nothing in them before one is due, and
    // passing them over (real mode).
    // `catchUp` says the frames passed over hold work to catch up (CatchUpAtRest).
    std::int64_t RestFrames(double period, double nextFrameAt, bool* catchUp = nullptr) const;
    void Rest(std::int64_t frames, double period);
    // The frames passed over with work to catch up, run a period each with no input or
    // queued work taken: none came in them.
    void CatchUp(std::int64_t frames, double period);
    // A frame's phases 0 to 9 for a delta of `dt`.
    void RunPhases(double dt, bool takeInput);
    // Real mode, as a frame begins: sleeps until its frame time, through the frames at rest.
    void AwaitFrameTime();

    Options options_;
    std::unique_ptr<Clock> clock_;
    VirtualClock* virtualClock_ = nullptr;
    std::unique_ptr<RoutineScheduler> scheduler_;
    std::unique_ptr<SceneState> scenes_;
    std::vector<std::pair<int, std::function<void()>>> settlers_;
    int nextSettlerId_ = 1;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    TickList update_, lateUpdate_, fixedUpdate_;
    std::uint64_t nextTickOrder_ = 0;
    // Sleeping components, and the same by wake-up time (infinite until woken) or frame,
    // and order.
    std::unordered_map<const Component*, Sleeper> asleep_;
    std::map<std::pair<double, std::uint64_t>, Component*> sleepers_, frameSleepers_;
    std::vector<Component*> pendingStart_;
    std::vector<std::shared_ptr<detail::ObjectControl>> pendingDestroy_;
    struct DelayedDestroy {
        double at;
        std::shared_ptr<detail::ObjectControl> control;
    };
    std::vector<DelayedDestroy> delayedDestroy_;

    // Time.
    double startMonotonic_ = 0;
    double lastFrameMonotonic_ = 0;
    double time_ = 0, unscaledTime_ = 0, deltaTime_ = 0, unscaledDeltaTime_ = 0;
    double levelLoadTime_ = 0;
    double fixedAccumulator_ = 0;
    double timeScale_ = 1, fixedDeltaTime_ = 0.02, maximumDeltaTime_ = 1.0 / 3.0;
    std::int64_t frameCount_ = 0;
    std::int64_t framesRun_ = 0, framesRested_ = 0;
    double restLimit_ = std::numeric_limits<double>::infinity();
    bool inFrame_ = false;
    bool quitDelivered_ = false;
    bool passOverInFast_ = false;
};

}  // namespace engine
