#include "engine/Engine.h"

#include <cxxabi.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <thread>
#include <typeinfo>

#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/ObjectPath.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MainThreadQueue.h"
#include "engine/Physics.h"
#include "engine/PlayerPrefs.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneShape.h"
#include "engine/SceneState.h"
#include "engine/Sleep.h"
#include "engine/Time.h"
#include "engine/Wakeup.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
// Real mode: when the next frame is due on the monotonic clock (0: at once), and the
// frame period it was worked out with (one engine at a time).
double g_nextFrameAt = 0;
double g_framePeriod = 0;

// Until `at` of the real clock's MonotonicSeconds (the steady clock): one wake-up and no
// clock read, however early the frame ended.
void SleepUntilMonotonic(double at) {
#if defined(__linux__)
    timespec due{};
    due.tv_sec = static_cast<time_t>(at);
    due.tv_nsec = static_cast<long>((at - static_cast<double>(due.tv_sec)) * 1e9);
    if (due.tv_nsec >= 1'000'000'000) {
        ++due.tv_sec;
        due.tv_nsec -= 1'000'000'000;
    }
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) {
    }
#else
    using namespace std::chrono;
    std::this_thread::sleep_until(steady_clock::time_point(duration_cast<steady_clock::duration>(duration<double>(at))));
#endif
}

// How many entries ahead of its call a per-frame pass prefetches a component: far enough
// that a miss is served by the time the cheapest hooks get there.
constexpr std::size_t kPrefetchAhead = 16;
// The longest rest with frames to catch up: how late what the clocks alone bring may be
// found (Sleep.h).
constexpr double kCatchUpRestSeconds = 0.25;
// A component's catch-up time when it has not said one: below any game time.
constexpr double kDueEveryFrame = -1e300;

// The period of the frames at rest: the target rate's in real mode, the fixed delta's in
// fast mode.
double RestPeriod(bool virtualClock, double fastDelta) {
    const int rate = Application::targetFrameRate();
    return virtualClock || rate <= 0 ? fastDelta : 1.0 / rate;
}

// The component's header (the virtual table pointer) and the line after the base, where
// the concrete class's own state begins. No test for a hole (null): a prefetch never
// faults, and the pass runs without the branch.
inline void PrefetchComponent(const Component* c) {
#if defined(__GNUC__) || defined(__clang__)
    const auto at = reinterpret_cast<std::uintptr_t>(c);
    __builtin_prefetch(reinterpret_cast<const void*>(at));
    __builtin_prefetch(reinterpret_cast<const void*>(at + sizeof(Component)));
#else
    (void)c;
#endif
}

template <class Fn>
void Guarded(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Console::LogException(e);
    } catch (...) {
        Console::LogError("a callback threw an exception of unknown type");
    }
}
}  // namespace

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options) : options_(options) {
    if (g_current) throw std::logic_error("only one Engine may exist at a time");
    if (options_.mode == Mode::Fast) {
        auto clock = std::make_unique<VirtualClock>();
        virtualClock_ = clock.get();
        clock_ = std::move(clock);
    } else {
        clock_ = std::make_unique<RealClock>();
    }
    scheduler_ = std::make_unique<RoutineScheduler>();
    scenes_ = std::make_unique<SceneState>();
    startMonotonic_ = lastFrameMonotonic_ = clock_->MonotonicSeconds();
    g_nextFrameAt = 0;
    g_current = this;
    Console::SetEngineThread(std::this_thread::get_id());
}

Engine::~Engine() {
    // Every object is disabled before any goes: a disable hook (a banner giving back the
    // spin button, telling the guide) still finds the objects of the other roots alive.
    std::vector<std::shared_ptr<detail::ObjectControl>> roots;
    for (GameObject* root : roots_) roots.push_back(root->control_);
    for (const auto& control : roots)
        if (auto* root = static_cast<GameObject*>(control->object);
            root && std::find(roots_.begin(), roots_.end(), root) != roots_.end())
            DeactivateTree(root);
    DestroyAllRoots(false);
    ProcessDestroys();
    // Templates and anything left.
    while (!objects_.empty()) {
        GameObject* go = objects_.back().get();
        while (go->transform().parent()) go = &go->transform().parent()->gameObject();
        DeleteTree(go);
    }
    scheduler_->StopEverything();
    g_current = nullptr;
    GameObject::HierarchyChanged();  // nothing found in this engine's scene is kept
}

Engine* Engine::Current() { return g_current; }

// ---- frames ----

void Engine::RunFrame() {
    if (quitDelivered_) return;
    inFrame_ = true;
    double dt;
    if (virtualClock_) {
        for (std::size_t i = 0; i < settlers_.size(); ++i) Guarded(settlers_[i].second);
        dt = options_.fastDeltaSeconds;
        if (passOverInFast_) {
            bool catchUp = false;
            if (const std::int64_t rest = RestFrames(dt, lastFrameMonotonic_ + dt, &catchUp); rest > 0) {
                if (catchUp)
                    CatchUp(rest, dt);
                else
                    Rest(rest, dt);
                if (quitDelivered_) {
                    inFrame_ = false;
                    return;
                }
            }
        }
        virtualClock_->Advance(dt);
        lastFrameMonotonic_ = clock_->MonotonicSeconds();
    } else {
        if (g_nextFrameAt > 0) AwaitFrameTime();
        if (quitDelivered_) {  // in a frame caught up
            inFrame_ = false;
            return;
        }
        double now = clock_->MonotonicSeconds();
        dt = now - lastFrameMonotonic_;
        lastFrameMonotonic_ = now;
    }
    RunPhases(dt, true);
    ++framesRun_;
    inFrame_ = false;

    if (!virtualClock_) {
        // Frames are due a period apart, each from the last one's due time, so the
        // wake-up's lateness does not add up; a frame that began a whole period or more
        // late (or the first, or after a change of rate) starts the count again. The next
        // frame waits for its time as it begins.
        const int rate = Application::targetFrameRate();
        if (rate > 0) {
            const double period = 1.0 / rate;
            double next = g_nextFrameAt + period;
            if (next <= lastFrameMonotonic_ || next > lastFrameMonotonic_ + period) next = lastFrameMonotonic_ + period;
            g_nextFrameAt = next;
            g_framePeriod = period;
        } else {
            g_nextFrameAt = 0;
        }
    }
}

void Engine::RunPhases(double dt, bool takeInput) {
    unscaledDeltaTime_ = dt;
    unscaledTime_ += dt;
    deltaTime_ = std::min(dt, maximumDeltaTime_) * timeScale_;
    time_ += deltaTime_;
    WakeDue();

    // 1. Input and work handed over from other threads.
    if (takeInput) {
        Input::BeginFrame();
        MainThreadQueue::Main().Drain();
    }

    // 2. Fixed steps; inside them the delta is the fixed one.
    fixedAccumulator_ += deltaTime_;
    const double frameDelta = deltaTime_;
    deltaTime_ = fixedDeltaTime_;
    int steps = 0;
    const int maxSteps = std::max(1, static_cast<int>(maximumDeltaTime_ / fixedDeltaTime_) + 1);
    // The tolerance absorbs a step set as a float against a frame delta in double.
    while (fixedAccumulator_ + fixedDeltaTime_ * 1e-5 >= fixedDeltaTime_ && steps < maxSteps) {
        RunTicks<2>(fixedUpdate_);
        Physics::Simulate(static_cast<float>(fixedDeltaTime_));
        fixedAccumulator_ -= fixedDeltaTime_;
        ++steps;
    }
    if (steps == maxSteps) fixedAccumulator_ = std::min(fixedAccumulator_, fixedDeltaTime_);
    deltaTime_ = frameDelta;

    // 3.-6.
    RunStarts();
    RunTicks<0>(update_);
    scheduler_->Step();
    RunTicks<1>(lateUpdate_);

    // 7.
    scheduler_->EndOfFrame();

    // 8.
    ProcessDestroys();
    SceneManager::ProcessPending();

    if (Application::IsQuitRequested() && !quitDelivered_) {
        quitDelivered_ = true;
        ForEachAwoken([](Component* c) { c->OnApplicationQuit(); });
        PlayerPrefs::Save();
    }
    ++frameCount_;
}

void Engine::AwaitFrameTime() {
    const double period = g_framePeriod;
    double next = g_nextFrameAt;
    bool catchUp = false;
    std::int64_t rest = RestFrames(period, next, &catchUp);
    if (rest > 0) {
        // Until the frame time of the first frame something is due in; work handed over
        // meanwhile is taken up at the first frame time after it came.
        if (detail::WaitForWakeUntil(next + static_cast<double>(rest) * period)) {
            const double now = clock_->MonotonicSeconds();
            const double passed = now <= next ? 0 : std::ceil((now - next) / period);
            rest = std::min(rest, static_cast<std::int64_t>(passed));
        }
        next += static_cast<double>(rest) * period;
        g_nextFrameAt = next;
        if (catchUp)
            CatchUp(rest, period);
        else
            Rest(rest, period);
    }
    SleepUntilMonotonic(next);
}

std::int64_t Engine::FramesAtRest() const {
    const double period = RestPeriod(virtualClock_ != nullptr, options_.fastDeltaSeconds);
    return RestFrames(period, lastFrameMonotonic_ + period);
}

std::int64_t Engine::RestFrames(double period, double nextFrameAt, bool* catchUp) const {
    if (quitDelivered_ || Application::IsQuitRequested()) return 0;
    if (!pendingStart_.empty() || !pendingDestroy_.empty() || scenes_->pending) return 0;
    for (const TickEntry& entry : fixedUpdate_.items)
        if (entry.component) return 0;
    // Only work to catch up: until the earliest of its times.
    double movingUntil = std::numeric_limits<double>::infinity();
    bool moving = false;
    for (const TickList* list : {&update_, &lateUpdate_})
        for (const TickEntry& entry : list->items)
            if (entry.component) {
                if (!entry.started) return 0;
                moving = true;
                movingUntil = std::min(movingUntil, entry.component->catchUpUntil_);
            }
    if (scheduler_->AnyPolled() || !Physics::Resting() || !Input::Settled() || !MainThreadQueue::Main().Empty())
        return 0;

    // Frame k from now (0 the next) would run at nextFrameAt + k periods, with the frame
    // count frameCount_ + k and the game and unscaled times a period's step each further.
    constexpr auto kNever = std::numeric_limits<std::int64_t>::max();
    std::int64_t frames = kNever;
    const auto until = [&frames](double framesAway) {
        if (!(framesAway < static_cast<double>(frames))) return;
        frames = framesAway <= 0 ? 0 : static_cast<std::int64_t>(std::ceil(framesAway));
    };
    const double step = std::min(period, maximumDeltaTime_) * timeScale_;
    // A sleeper or a routine of work to catch up wakes in the frame caught up that reaches
    // it; the earliest of those, frames away.
    double caughtUpAway = std::numeric_limits<double>::infinity();
    const auto passes = [&](const Component* c, double framesAway) {
        if (step <= 0 || !c || !(c->catchUpUntil_ > time_ + (framesAway + 1) * step)) return false;
        caughtUpAway = std::min(caughtUpAway, framesAway);
        return true;
    };
    for (const auto& [key, c] : frameSleepers_) {
        const double away = key.first - static_cast<double>(frameCount_);
        if (!passes(c, away)) {
            until(away);
            break;
        }
    }
    if (step > 0) {
        // The tolerance is WakeDue's and the routines'.
        const auto away = [&](double at) { return (at - 1e-7 - time_) / step - 1; };
        const auto byGameTime = [&](double at) { until(away(at)); };
        for (const auto& [key, c] : sleepers_)
            if (!passes(c, away(key.first))) {
                byGameTime(key.first);
                break;
            }
        if (moving) byGameTime(movingUntil);
        byGameTime(scheduler_->NextTimed(
            [&](const RoutineHost* host, double at) { return passes(dynamic_cast<const Component*>(host), away(at)); }));
        for (const DelayedDestroy& d : delayedDestroy_)
            if (d.control->object) byGameTime(d.at);
    }
    until((scheduler_->NextRealTimed() - 1e-7 + startMonotonic_ - nextFrameAt) / period);
    until((MainThreadQueue::Main().NextTimedAt() - 1e-7 - nextFrameAt) / period);
    until((restLimit_ - unscaledTime_) / period - 1);
    if (moving || caughtUpAway < static_cast<double>(frames)) {
        // The frames passed over are run as the next one wakes: a quarter second's at most.
        if (step <= 0) return 0;
        until(std::floor(kCatchUpRestSeconds / period + 1e-9));
        if (catchUp) *catchUp = frames > 0;
    }
    // Nothing at all due: a day at a time (a steady clock's time point stays in range).
    return std::min(frames, static_cast<std::int64_t>(86400 / period));
}

namespace {
std::string ClassName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    return out;
}

std::string Describe(const Component& c) { return ClassName(typeid(c)) + " at " + PathOf(c.gameObject()); }

std::string DescribeHost(const RoutineHost* host) {
    if (const auto* c = dynamic_cast<const Component*>(host)) return Describe(*c);
    return host ? ClassName(typeid(*host)) : std::string("no host");
}
}  // namespace

std::vector<std::string> Engine::DueAtRest() const {
    std::vector<std::string> due;
    if (quitDelivered_ || Application::IsQuitRequested()) due.emplace_back("a quit");
    for (const Component* c : pendingStart_)
        if (c) due.push_back("Start: " + Describe(*c));
    if (!pendingDestroy_.empty()) due.push_back(std::to_string(pendingDestroy_.size()) + " destroys");
    if (scenes_->pending) due.emplace_back("a scene switch");
    const std::pair<const TickList*, const char*> lists[] = {
        {&update_, "Update"}, {&lateUpdate_, "LateUpdate"}, {&fixedUpdate_, "FixedUpdate"}};
    const double period = RestPeriod(virtualClock_ != nullptr, options_.fastDeltaSeconds);
    const double nextTime = time_ + std::min(period, maximumDeltaTime_) * timeScale_;
    for (const auto& [list, hook] : lists)
        for (const TickEntry& entry : list->items)
            if (entry.component) {
                const bool moving = list != &fixedUpdate_ && entry.started && entry.component->catchUpUntil_ > nextTime;
                if (!moving) due.push_back(std::string(hook) + ": " + Describe(*entry.component));
            }
    for (const RoutineState* r : scheduler_->polled())
        if (!r->finished) {
            const char* wait = r->wait == detail::WaitKind::NextFrame ? "a frame" : "a condition";
            due.push_back("routine waiting for " + std::string(wait) + ": " + DescribeHost(r->host));
        }
    for (const RoutineState* r : scheduler_->atEndOfFrame())
        if (!r->finished) due.push_back("routine waiting for the frame's end: " + DescribeHost(r->host));
    if (!Physics::Resting()) due.emplace_back("physics moving");
    if (!Input::Settled()) due.emplace_back("input");
    for (const std::type_info* type : MainThreadQueue::Main().PendingTypes())
        due.push_back("queued for the engine thread: " + ClassName(*type));
    return due;
}

void Engine::Rest(std::int64_t frames, double period) {
    // As if each frame had run with nothing in it.
    const auto n = static_cast<double>(frames);
    const double step = std::min(period, maximumDeltaTime_) * timeScale_;
    if (virtualClock_) virtualClock_->Advance(n * period);
    frameCount_ += frames;
    framesRested_ += frames;
    unscaledTime_ += n * period;
    time_ += n * step;
    lastFrameMonotonic_ += n * period;
    if (fixedDeltaTime_ > 0) fixedAccumulator_ = std::fmod(fixedAccumulator_ + n * step, fixedDeltaTime_);
}

void Engine::CatchUp(std::int64_t frames, double period) {
    for (std::int64_t k = 0; k < frames && !quitDelivered_; ++k) {
        if (virtualClock_) virtualClock_->Advance(period);
        lastFrameMonotonic_ += period;
        RunPhases(period, false);
        ++framesRested_;
    }
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !quitDelivered_; ++i) RunFrame();
}

void Engine::RunFor(double seconds) {
    const double end = unscaledTime_ + seconds - 1e-9;
    const double limit = restLimit_;
    restLimit_ = std::min(limit, end);
    while (unscaledTime_ < end && !quitDelivered_) RunFrame();
    restLimit_ = limit;
}

std::int64_t Engine::Run(std::int64_t maxFrames) {
    std::int64_t frames = 0;
    while (!quitDelivered_ && (maxFrames < 0 || frames < maxFrames)) {
        RunFrame();
        ++frames;
    }
    return frames;
}

template <int kSlot>
void Engine::RunTicks(TickList& list) {
    // Entries placed while the pass runs move `cursor` and `end` (Place), and entries
    // appended may reallocate the list; either sets `moved`. Until then the pass keeps
    // its position, bounds and entries in locals.
    list.running = true;
    list.moved = false;
    const TickEntry* items = list.items.data();
    std::size_t end = list.end = list.items.size();
    for (std::size_t i = 0; i < end; ++i) {
        // Components live apart, each among its own object's allocations: asking for
        // each a few entries before its call overlaps the misses.
        PrefetchComponent(items[std::min(i + kPrefetchAhead, end - 1)].component);
        const TickEntry entry = items[i];
        if (!entry.started) [[unlikely]]
            continue;  // a hole, or not started yet
        list.cursor = i;
        try {
            if constexpr (kSlot == 0)
                entry.component->Update();
            else if constexpr (kSlot == 1)
                entry.component->LateUpdate();
            else
                entry.component->FixedUpdate();
        } catch (const std::exception& e) {
            Console::LogException(e);
        } catch (...) {
            Console::LogError("a per-frame callback threw an exception of unknown type");
        }
        if (list.moved) [[unlikely]] {
            list.moved = false;
            items = list.items.data();
            i = list.cursor;
            end = list.end;
        }
    }
    list.running = false;
    if (list.dirty) Compact(list, kSlot);
}

void Engine::Compact(TickList& list, int slot) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const TickEntry entry = list.items[i];
        if (!entry.component) continue;
        entry.component->slots_[slot] = static_cast<int>(out);
        list.orders[out] = list.orders[i];
        list.items[out++] = entry;
    }
    list.items.resize(out);
    list.orders.resize(out);
    list.dirty = false;
}

void Engine::RunStarts() {
    // Components enabled during this phase start in the next frame.
    const std::size_t count = pendingStart_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = pendingStart_[i];
        if (!c) continue;
        pendingStart_[i] = nullptr;
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;  // requeued when enabled again
        MarkStarted(c);
        Guarded([c] { c->Start(); });
    }
    std::erase(pendingStart_, nullptr);
}

// ---- lifecycle ----

void Engine::Activate(Component* c) {
    GameObject* go = c->gameObject_;
    if (c->destroyed_ || !go->activeInHierarchy_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        Guarded([c] { c->Awake(); });
        if (c->destroyed_ || !go->activeInHierarchy_) return;
    }
    if (c->enabled_ && !c->onEnableCalled_) {
        c->onEnableCalled_ = true;
        Enlist(c);
        QueueStart(c);
        Guarded([c] { c->OnEnable(); });
    }
}

void Engine::Deactivate(Component* c) {
    if (!c->onEnableCalled_) return;
    c->onEnableCalled_ = false;
    Delist(c);
    Guarded([c] { c->OnDisable(); });
    Guarded([c] { c->AfterDisable(); });
}

void Engine::Enlist(Component* c) {
    TickList* lists[3] = {&update_, &lateUpdate_, &fixedUpdate_};
    const unsigned flags[3] = {Component::kUpdate, Component::kLateUpdate, Component::kFixedUpdate};
    // Enabled last, so last in every list.
    const std::uint64_t order = nextTickOrder_++;
    for (int k = 0; k < 3; ++k) {
        if (!(c->ticks_ & flags[k]) || c->slots_[k] >= 0) continue;
        c->slots_[k] = static_cast<int>(lists[k]->items.size());
        lists[k]->items.push_back({c, c->started_});
        lists[k]->orders.push_back(order);
        lists[k]->moved = true;
    }
}

void Engine::Delist(Component* c) {
    c->catchUpUntil_ = kDueEveryFrame;
    if (!asleep_.empty()) {
        if (auto it = asleep_.find(c); it != asleep_.end()) {
            Forget(it->second);
            asleep_.erase(it);
        }
    }
    Unlist(c);
}

void Engine::Unlist(Component* c) {
    TickList* lists[3] = {&update_, &lateUpdate_, &fixedUpdate_};
    for (int k = 0; k < 3; ++k) {
        if (c->slots_[k] < 0) continue;
        lists[k]->items[static_cast<std::size_t>(c->slots_[k])] = {nullptr, false};
        lists[k]->dirty = true;
        c->slots_[k] = -1;
    }
}

void Engine::Sleep(Component* c, double until, bool byFrame) {
    if (!c->onEnableCalled_ || c->destroyed_) return;
    Sleeper sleeper{until, 0, byFrame};
    if (auto it = asleep_.find(c); it != asleep_.end()) {
        sleeper.order = it->second.order;
        Forget(it->second);
        it->second = sleeper;
    } else {
        TickList* lists[3] = {&update_, &lateUpdate_, &fixedUpdate_};
        int k = 0;
        while (k < 3 && c->slots_[k] < 0) ++k;
        if (k == 3) return;  // no per-frame hook: nothing to put to sleep
        sleeper.order = lists[k]->orders[static_cast<std::size_t>(c->slots_[k])];
        Unlist(c);
        asleep_.emplace(c, sleeper);
    }
    (byFrame ? frameSleepers_ : sleepers_).emplace(std::pair{until, sleeper.order}, c);
}

void Engine::Forget(const Sleeper& sleeper) {
    (sleeper.byFrame ? frameSleepers_ : sleepers_).erase({sleeper.wakeAt, sleeper.order});
}

void Engine::WakeNow(Component* c) {
    auto it = asleep_.find(c);
    if (it == asleep_.end()) return;
    const std::uint64_t order = it->second.order;
    Forget(it->second);
    asleep_.erase(it);
    Relist(c, order);
}

void Engine::WakeDue() {
    // The tolerance is the routines' for a timed wait.
    const double now = time_ + 1e-7;
    const auto frame = static_cast<double>(frameCount_);
    for (auto* sleepers : {&frameSleepers_, &sleepers_}) {
        const double due = sleepers == &sleepers_ ? now : frame;
        while (!sleepers->empty() && sleepers->begin()->first.first <= due) {
            auto first = sleepers->begin();
            Component* c = first->second;
            const std::uint64_t order = first->first.second;
            sleepers->erase(first);
            asleep_.erase(c);
            Relist(c, order);
        }
    }
}

void Engine::Relist(Component* c, std::uint64_t order) {
    TickList* lists[3] = {&update_, &lateUpdate_, &fixedUpdate_};
    const unsigned flags[3] = {Component::kUpdate, Component::kLateUpdate, Component::kFixedUpdate};
    for (int k = 0; k < 3; ++k)
        if ((c->ticks_ & flags[k]) && c->slots_[k] < 0) Place(*lists[k], k, c, order);
}

void Engine::Place(TickList& list, int slot, Component* c, std::uint64_t order) {
    // A hole keeps the order of the entry it was, so the orders stay sorted with holes in.
    const auto at = static_cast<std::size_t>(std::lower_bound(list.orders.begin(), list.orders.end(), order) -
                                             list.orders.begin());
    if (list.running) {
        // A place before the cursor is passed for this frame; one after it is still called.
        if (at <= list.cursor) ++list.cursor;
        if (at <= list.end) ++list.end;
    }
    list.moved = true;
    list.items.insert(list.items.begin() + static_cast<std::ptrdiff_t>(at), TickEntry{c, c->started_});
    list.orders.insert(list.orders.begin() + static_cast<std::ptrdiff_t>(at), order);
    for (std::size_t i = at; i < list.items.size(); ++i)
        if (Component* moved = list.items[i].component) moved->slots_[slot] = static_cast<int>(i);
}

// ---- sleeping ----

void SleepUntil(Component& c, double gameTime) {
    if (Engine* engine = Engine::Current()) engine->Sleep(&c, gameTime, false);
}

void SleepUntilFrame(Component& c, std::int64_t frame) {
    if (Engine* engine = Engine::Current()) engine->Sleep(&c, static_cast<double>(frame), true);
}

void SleepFor(Component& c, double seconds) { SleepUntil(c, Time::timeAsDouble() + seconds); }

void SleepUntilWoken(Component& c) { SleepUntil(c, std::numeric_limits<double>::infinity()); }

void Wake(Component& c) {
    if (Engine* engine = Engine::Current(); engine && !engine->asleep_.empty()) engine->WakeNow(&c);
}

bool IsAsleep(const Component& c) {
    Engine* engine = Engine::Current();
    return engine && engine->asleep_.contains(&c);
}

void CatchUpAtRest(Component& c, double gameTime) { Engine::SetCatchUp(c, gameTime); }

void DueEveryFrame(Component& c) { Engine::SetCatchUp(c, kDueEveryFrame); }

void Engine::SetCatchUp(Component& c, double until) {
    // Only while enabled: disabling (or destroying) forgets it, so nothing outlives it.
    if (c.onEnableCalled_ && !c.destroyed_) c.catchUpUntil_ = until;
}

void Engine::QueueStart(Component* c) {
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    pendingStart_.push_back(c);
}

void Engine::MarkStarted(Component* c) {
    c->started_ = true;
    // A sleeper holds no entry; Place copies the flag when it wakes.
    TickList* lists[3] = {&update_, &lateUpdate_, &fixedUpdate_};
    for (int k = 0; k < 3; ++k)
        if (c->slots_[k] >= 0) lists[k]->items[static_cast<std::size_t>(c->slots_[k])].started = true;
}

template <class Fn>
void Engine::ForEachAwoken(Fn fn) {
    std::vector<Component*> all;
    auto collect = [&](auto& self, GameObject* go) -> void {
        for (auto& c : go->components_)
            if (c->awoken_ && !c->destroyed_) all.push_back(c.get());
        for (Transform* child : go->transform_->children_) self(self, &child->gameObject());
    };
    for (GameObject* root : roots_) collect(collect, root);
    for (Component* c : all) Guarded([&] { fn(c); });
}

int Engine::AddSettler(std::function<void()> settle) {
    settlers_.emplace_back(nextSettlerId_, std::move(settle));
    return nextSettlerId_++;
}

void Engine::RemoveSettler(int id) {
    std::erase_if(settlers_, [id](auto& s) { return s.first == id; });
}

void Engine::SetPaused(bool paused) {
    ForEachAwoken([paused](Component* c) {
        if (c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    });
}

void Engine::SetFocused(bool focused) {
    ForEachAwoken([focused](Component* c) {
        if (c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
    });
}

void Engine::RaiseLowMemory() {
    ForEachAwoken([](Component* c) { c->OnLowMemory(); });
}

bool Engine::SendMessageTo(std::string_view objectName, std::string_view method, std::string_view argument) {
    GameObject* go = GameObject::Find(objectName);
    if (!go) {
        Console::LogWarning("message '" + std::string(method) + "' for a missing object '" + std::string(objectName) + "'");
        return false;
    }
    return go->SendMessage(method, argument);
}

// ---- objects ----

void Engine::Register(GameObject* go) {
    go->engineIndex_ = static_cast<int>(objects_.size());
    objects_.emplace_back(go);
}

void Engine::AddRoot(GameObject* go, int index) {
    if (index < 0 || index >= static_cast<int>(roots_.size()))
        roots_.push_back(go);
    else
        roots_.insert(roots_.begin() + index, go);
}

void Engine::RemoveRoot(GameObject* go) {
    auto it = std::find(roots_.begin(), roots_.end(), go);
    if (it != roots_.end()) roots_.erase(it);
}

void Destroy(Object* object, double delaySeconds) {
    Engine* e = Engine::Current();
    if (!e || !object) return;
    if (dynamic_cast<Transform*>(object)) {
        Console::LogError("a Transform cannot be destroyed on its own; destroy its GameObject");
        return;
    }
    if (delaySeconds > 0) {
        e->delayedDestroy_.push_back({e->time_ + delaySeconds, object->control_});
        return;
    }
    if (object->destroyPending_) return;
    object->destroyPending_ = true;
    e->pendingDestroy_.push_back(object->control_);
}

void Engine::ProcessDestroys() {
    for (std::size_t i = 0; i < delayedDestroy_.size();) {
        auto& d = delayedDestroy_[i];
        if (!d.control->object) {
            delayedDestroy_.erase(delayedDestroy_.begin() + static_cast<long>(i));
        } else if (time_ + 1e-7 >= d.at) {
            Object* o = d.control->object;
            delayedDestroy_.erase(delayedDestroy_.begin() + static_cast<long>(i));
            Destroy(o, 0);
        } else {
            ++i;
        }
    }
    if (pendingDestroy_.empty()) return;
    auto batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    Retire(batch);
    FreeRetired(std::move(batch));
}

void Engine::Retire(const std::vector<std::shared_ptr<detail::ObjectControl>>& batch) {
    for (const auto& control : batch) {
        Object* o = control->object;
        if (auto* go = dynamic_cast<GameObject*>(o))
            RetireTree(go);
        else if (auto* c = dynamic_cast<Component*>(o))
            Retire(c);
    }
}

// Nothing retired is freed before every hook has run, those of what the hooks destroy in
// turn included (they go in the same frame): a hook may reach into another object going
// with it (a window into a manager's model), as it may in an engine whose objects stay
// until nothing holds them.
void Engine::FreeRetired(std::vector<std::shared_ptr<detail::ObjectControl>> retired) {
    while (!pendingDestroy_.empty()) {
        auto more = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        Retire(more);
        retired.insert(retired.end(), more.begin(), more.end());
    }
    for (const auto& control : retired) {
        Object* o = control->object;  // null once it went with an object before it
        if (auto* go = dynamic_cast<GameObject*>(o))
            DeleteTree(go);
        else if (auto* c = dynamic_cast<Component*>(o))
            RemoveComponent(c);
    }
}

void Engine::DestroyAllRoots(bool keepKept) {
    std::vector<std::shared_ptr<detail::ObjectControl>> going;
    for (GameObject* root : roots_)
        if (!keepKept || !root->keepAcrossLoads_) going.push_back(root->control_);
    std::vector<std::shared_ptr<detail::ObjectControl>> retired;
    for (const auto& control : going) {
        auto* root = static_cast<GameObject*>(control->object);
        // The list is re-checked: an earlier hook may have moved this root under a kept one.
        if (!root || std::find(roots_.begin(), roots_.end(), root) == roots_.end()) continue;
        RetireTree(root);
        retired.push_back(control);
    }
    FreeRetired(std::move(retired));
}

void Engine::DeactivateTree(GameObject* go) {
    if (go->activeInHierarchy_) {
        go->activeInHierarchy_ = false;
        GameObject::HierarchyChanged();
        for (std::size_t i = 0; i < go->components_.size(); ++i) Deactivate(go->components_[i].get());
    }
    for (std::size_t i = 0; i < go->transform_->children_.size(); ++i)
        DeactivateTree(&go->transform_->children_[i]->gameObject());
}

void Engine::CallDestroyTree(GameObject* go) {
    go->destroyPending_ = true;
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        GameObject::HierarchyChanged();
        c->StopAllRoutines();
        if (c->startQueued_) std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
        if (c->awoken_) Guarded([c] { c->OnDestroy(); });
    }
    for (std::size_t i = 0; i < go->transform_->children_.size(); ++i)
        CallDestroyTree(&go->transform_->children_[i]->gameObject());
}

void Engine::DeleteTree(GameObject* go) {
    auto children = go->transform_->children_;
    for (Transform* child : children) DeleteTree(&child->gameObject());
    if (Transform* parent = go->transform_->parent_) {
        auto& list = parent->children_;
        list.erase(std::remove(list.begin(), list.end(), go->transform_), list.end());
    } else {
        RemoveRoot(go);
    }
    for (auto& c : go->components_) Delist(c.get());  // components never enabled hold no slot
    auto index = static_cast<std::size_t>(go->engineIndex_);
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->engineIndex_ = static_cast<int>(index);
    }
    objects_.pop_back();
    owned.reset();
    GameObject::HierarchyChanged();
}

void Engine::RetireTree(GameObject* go) {
    // Told while the tree still hangs where it was.
    detail::ShapeChangedAt(*go->transform_, false);
    DeactivateTree(go);
    CallDestroyTree(go);
}

void Engine::Retire(Component* c) {
    GameObject::HierarchyChanged();
    GameObject* go = c->gameObject_;
    // Under the object too: without this component a canvas below may be topmost.
    detail::ShapeChangedAt(*go->transform_, true);
    Deactivate(c);
    if (!c->destroyed_) {
        c->destroyed_ = true;
        GameObject::HierarchyChanged();
        c->StopAllRoutines();
        if (c->startQueued_) std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
        if (c->awoken_) Guarded([c] { c->OnDestroy(); });
    }
}

void Engine::RemoveComponent(Component* c) {
    GameObject* go = c->gameObject_;
    Delist(c);
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
    GameObject::HierarchyChanged();
}

}  // namespace engine
