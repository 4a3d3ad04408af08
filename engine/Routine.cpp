/*
 * Drives coroutines by filing each suspended one under what it waits for and resuming it when that
 * is over. A wait's await_suspend records the innermost coroutine as the leaf and calls SetWait,
 * which queues the state; Step and EndOfFrame pick the states that are due, and Resume continues
 * their leaf. Nested routines share their parent's state and hand control back to it directly. The
 * scheduler's states_ list owns the states while the queues hold raw pointers, so a finished state
 * must leave the queues before it is released, which is Compact's work.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/RoutineScheduler.h"
#include "engine/Time.h"

namespace engine {

namespace {
// Absorbs rounding in summed clocks: ten steps of 0.1 add up to 0.9999999999999999, which still
// ends a wait for 1.0.
constexpr double kTimeEpsilon = 1e-7;

void LogRoutineError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Console::LogException(e);
    } catch (...) {
        Console::LogError("a routine ended with an exception of unknown type");
    }
}
}  // namespace

// ---- waits ----

void detail::SetWait(RoutineState* state, WaitKind kind, double value, std::function<bool()> keepWaiting) {
    state->wait = kind;
    state->waitValue = value;
    state->keepWaiting = std::move(keepWaiting);
    auto* scheduler = RoutineScheduler::Current();
    // Both this stamp and the fields above must be set before Enqueue, which picks the queue and
    // the key from them. Without a scheduler the wait is recorded but queued nowhere.
    state->waitFrame = scheduler ? scheduler->WaitFrame(kind == WaitKind::EndOfFrame) : 0;
    if (scheduler) scheduler->Enqueue(*state);
}

namespace {
RoutineState* StateOf(Routine::Handle h) { return h.promise().state; }
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const {
    // Resume continues the leaf, not the root, so each wait names the coroutine that suspended.
    // This also moves the leaf back to a parent that waits again after its child has ended.
    StateOf(h)->leaf = h;
    detail::SetWait(StateOf(h), detail::WaitKind::NextFrame, 0);
}

void Seconds::await_suspend(Routine::Handle h) const {
    StateOf(h)->leaf = h;
    // The due time is absolute: Seconds{0.5} awaited at 12.0 is due at 12.5 on the scaled clock.
    detail::SetWait(StateOf(h), detail::WaitKind::Seconds, Time::timeAsDouble() + seconds);
}

void RealSeconds::await_suspend(Routine::Handle h) const {
    StateOf(h)->leaf = h;
    detail::SetWait(StateOf(h), detail::WaitKind::RealSeconds, Time::realtimeSinceStartupAsDouble() + seconds);
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    StateOf(h)->leaf = h;
    detail::SetWait(StateOf(h), detail::WaitKind::EndOfFrame, 0);
}

void Routine::PollAwaiter::await_suspend(Handle h) {
    StateOf(h)->leaf = h;
    detail::SetWait(StateOf(h), detail::WaitKind::Poll, 0, std::move(keepWaiting));
}

// A nested routine passes control straight to its parent. The outermost has no continuation, so
// control returns to Resume with the frame still suspended at its end, where done() and the stored
// error can be read.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) return p.continuation;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    // The child takes over the parent's state before it runs, because its first wait looks the
    // state up through its own promise.
    h_.promise().state = parent.promise().state;
    h_.promise().continuation = parent;
    parent.promise().state->leaf = h_;
    return h_;
}

void Routine::await_resume() {
    // An empty routine is ready at once and arrives here without a handle, hence the first test.
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
}

// ---- handles and hosts ----

bool RoutineHandle::IsRunning() const {
    // The handle does not keep the state alive; once Compact has released it, the lock fails and
    // the routine counts as ended.
    auto s = state_.lock();
    return s && !s->finished;
}

void RoutineHandle::Stop() {
    if (auto s = state_.lock())
        if (auto* scheduler = RoutineScheduler::Current()) scheduler->Stop(s);
}

// The derived part of the host is already destroyed here, so a routine still suspended at this
// point has its locals destroyed after the host's own members.
RoutineHost::~RoutineHost() { StopAllRoutines(); }

RoutineHandle RoutineHost::StartRoutine(Routine routine) {
    auto* scheduler = RoutineScheduler::Current();
    if (!routine.valid()) return {};
    if (!scheduler) {
        Console::LogError("a routine cannot start without a running engine");
        return {};
    }
    // A refused routine has run none of its body, since it is created suspended; its frame is
    // destroyed with the parameter.
    if (!CanStartRoutine()) {
        Console::LogError("a routine cannot start on an inactive or destroyed host");
        return {};
    }
    return scheduler->Start(*this, std::move(routine));
}

void RoutineHost::StopAllRoutines() {
    if (running_ == 0) return;
    if (auto* scheduler = RoutineScheduler::Current()) scheduler->StopAll(*this);
    running_ = 0;
}

// ---- scheduler ----

RoutineScheduler* RoutineScheduler::Current() {
    Engine* e = Engine::Current();
    return e ? e->scheduler_.get() : nullptr;
}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

std::int64_t RoutineScheduler::WaitFrame(bool endOfFrame) const {
    Engine* e = Engine::Current();
    if (!e) return 0;
    const std::int64_t frame = e->frameCount_;
    // A wait begun during frame 10 is stamped 10 and ends at that frame's EndOfFrame; one begun
    // while EndOfFrame runs is stamped 11 and is left for the next.
    if (endOfFrame) return inEndOfFrame_ ? frame + 1 : frame;
    // Between frames, the coming frame already counts as the next one.
    return e->inFrame_ ? frame : frame - 1;
}

RoutineHandle RoutineScheduler::Start(RoutineHost& host, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->host = &host;
    state->root = std::move(routine);
    state->root.h_.promise().state = state.get();
    state->leaf = state->root.h_;
    state->order = nextOrder_++;
    // Counted and listed before the first step, because that step may already end the routine, and
    // Finish or Stop then takes the count back.
    ++host.running_;
    states_.push_back(state);
    Resume(*state);
    return RoutineHandle(state);
}

void RoutineScheduler::Enqueue(RoutineState& state) {
    // A routine that stopped itself can still reach another wait before its step returns; it must
    // not be queued again.
    if (state.finished) return;
    if (state.timedIn) {
        state.timedIn->erase({state.timedAt, state.order});
        state.timedIn = nullptr;
    }
    switch (state.wait) {
        case detail::WaitKind::NextFrame:
        case detail::WaitKind::Poll:
            // A routine resumed by Step stays in polled_ until the step ends, so one that waits
            // for a frame again is already listed and must not be added twice.
            if (state.polled) break;
            state.polled = true;
            // Routine 5 coming back from a timed wait behind 3 and 7 leaves 3, 7, 5; the flag
            // makes Step sort before it merges.
            if (!polled_.empty() && polled_.back()->order > state.order) polledSorted_ = false;
            polled_.push_back(&state);
            break;
        case detail::WaitKind::Seconds:
        case detail::WaitKind::RealSeconds: {
            TimedWaits& waits = state.wait == detail::WaitKind::Seconds ? timed_ : realTimed_;
            waits.emplace(std::pair{state.waitValue, state.order}, &state);
            state.timedIn = &waits;
            // Kept apart from waitValue, which SetWait overwrites before Enqueue erases an old
            // entry by its key.
            state.timedAt = state.waitValue;
            break;
        }
        case detail::WaitKind::EndOfFrame:
            if (state.atEndOfFrame) break;
            state.atEndOfFrame = true;
            endOfFrame_.push_back(&state);
            break;
        case detail::WaitKind::None: break;
    }
}

void RoutineScheduler::Resume(RoutineState& state) {
    if (state.timedIn) {
        state.timedIn->erase({state.timedAt, state.order});
        state.timedIn = nullptr;
    }
    // Cleared before the step rather than after it, since the step itself records the next wait in
    // these fields.
    state.wait = detail::WaitKind::None;
    state.keepWaiting = nullptr;
    state.running = true;
    state.leaf.resume();
    state.running = false;
    if (state.root.h_ && state.root.h_.done()) {
        // Logged first, because Finish destroys the frame and the promise that holds the error.
        if (state.root.h_.promise().error) LogRoutineError(state.root.h_.promise().error);
        Finish(state);
    } else if (state.finished) {
        Finish(state);  // stopped during its own step
    }
}

void RoutineScheduler::Finish(RoutineState& state) {
    // Already null when the routine stopped itself, so its host's count is not lowered twice.
    if (state.host) {
        --state.host->running_;
        state.host = nullptr;
    }
    if (state.timedIn) {
        state.timedIn->erase({state.timedAt, state.order});
        state.timedIn = nullptr;
    }
    state.finished = true;
    anyFinished_ = true;
    state.keepWaiting = nullptr;
    // A frame cannot be destroyed while it runs; a routine that stopped itself is
    // destroyed once its step returns.
    if (!state.running) state.root = Routine();
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (state->finished) return;
    // The frame is executing, so it is only marked as finished; Resume calls Finish once the step
    // returns. The host is detached now because it may be gone by then.
    if (state->running) {
        state->finished = true;
        anyFinished_ = true;
        if (state->host) {
            --state->host->running_;
            state->host = nullptr;
        }
        return;
    }
    Finish(*state);
}

void RoutineScheduler::StopAll(RoutineHost& host) {
    // Stopping destroys a routine's locals, whose destructors may start routines and grow states_.
    // Indexing survives the reallocation, the copied pointer keeps the state alive, and late
    // arrivals are reached too.
    for (std::size_t i = 0; i < states_.size(); ++i) {
        auto s = states_[i];
        if (s->host == &host) Stop(s);
    }
}

void RoutineScheduler::StopEverything() {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        auto s = states_[i];
        if (!s->finished) Stop(s);
    }
    polled_.clear();
    endOfFrame_.clear();
    ready_.clear();
    timed_.clear();
    realTimed_.clear();
    states_.clear();
}

void RoutineScheduler::TakeDue(TimedWaits& waits, double now, std::int64_t frame) {
    for (auto it = waits.begin(); it != waits.end() && now + kTimeEpsilon >= it->first.first;) {
        RoutineState* s = it->second;
        // Seconds{0} awaited in frame 10 is due at once but stays queued until frame 11.
        if (s->waitFrame >= frame) {  // began in this frame: the next one's
            ++it;
            continue;
        }
        // The entry is erased here, so Resume and Finish must not look for it again.
        s->timedIn = nullptr;
        it = waits.erase(it);
        ready_.push_back(s);
    }
}

double RoutineScheduler::NextRealTimed() const {
    // Infinity compares later than any due time when nothing waits.
    return realTimed_.empty() ? std::numeric_limits<double>::infinity() : realTimed_.begin()->first.first;
}

void RoutineScheduler::Step() {
    const std::int64_t frame = Time::frameCount();
    const auto byOrder = [](const RoutineState* a, const RoutineState* b) { return a->order < b->order; };
    // Only the timed waits that are over are looked at; with the frame and predicate
    // waits they resume in start order, as if every routine were looked at in turn.
    ready_.clear();
    TakeDue(timed_, Time::timeAsDouble(), frame);
    TakeDue(realTimed_, Time::realtimeSinceStartupAsDouble(), frame);
    std::sort(ready_.begin(), ready_.end(), byOrder);
    if (!polledSorted_) {
        std::sort(polled_.begin(), polled_.end(), byOrder);
        polledSorted_ = true;
    }
    // Routines resumed below may append to polled_; the fixed count leaves those entries for the
    // next Step.
    const std::size_t polledCount = polled_.size();
    std::size_t p = 0, r = 0;
    while (p < polledCount || r < ready_.size()) {
        RoutineState* s;
        // Merges two lists sorted by start order: polled 1 and 4 with ready 2 resume as 1, 2, 4.
        if (r == ready_.size() || (p < polledCount && polled_[p]->order < ready_[r]->order))
            s = polled_[p++];
        else
            s = ready_[r++];
        // An earlier routine in this same pass may have stopped this one, so the flag is read
        // again at its turn.
        if (s->finished || s->running || s->waitFrame >= frame) continue;
        bool ready = false;
        switch (s->wait) {
            case detail::WaitKind::NextFrame:
            case detail::WaitKind::Seconds:
            case detail::WaitKind::RealSeconds: ready = true; break;
            case detail::WaitKind::Poll:
                try {
                    ready = !s->keepWaiting || !s->keepWaiting();
                } catch (...) {
                    LogRoutineError(std::current_exception());
                    Finish(*s);
                    continue;
                }
                break;
            case detail::WaitKind::EndOfFrame:
            case detail::WaitKind::None: break;
        }
        if (ready && !s->finished) Resume(*s);
    }
    ready_.clear();
    // What no longer waits on a frame or a predicate leaves the list looked at each step.
    std::erase_if(polled_, [](RoutineState* s) {
        const bool keep = !s->finished && (s->wait == detail::WaitKind::NextFrame || s->wait == detail::WaitKind::Poll);
        // With the flag left set, Enqueue would take the routine for listed and its next frame
        // wait would never end.
        if (!keep) s->polled = false;
        return !keep;
    });
    Compact();
}

void RoutineScheduler::EndOfFrame() {
    const std::int64_t frame = Time::frameCount();
    inEndOfFrame_ = true;
    // Moved out so that waits begun while these routines resume go into a fresh list instead of
    // the one being walked.
    std::vector<RoutineState*> waiting = std::move(endOfFrame_);
    endOfFrame_.clear();
    std::sort(waiting.begin(), waiting.end(), [](const RoutineState* a, const RoutineState* b) { return a->order < b->order; });
    for (RoutineState* s : waiting) {
        if (s->finished || s->wait != detail::WaitKind::EndOfFrame) {
            s->atEndOfFrame = false;
        } else if (s->running || s->waitFrame > frame) {
            endOfFrame_.push_back(s);
        } else {
            // Cleared before Resume, or a routine that awaits EndOfFrame again in this step would
            // not be queued.
            s->atEndOfFrame = false;
            Resume(*s);
        }
    }
    inEndOfFrame_ = false;
    Compact();
}

void RoutineScheduler::Compact() {
    if (!anyFinished_) return;
    anyFinished_ = false;
    const auto drop = [](RoutineState* s, bool& flag) {
        if (!s->finished) return false;
        flag = false;
        return true;
    };
    // The raw pointers go first, while states_ still owns what they point to. Timed queues need no
    // pass, as Finish takes its entry out itself.
    std::erase_if(polled_, [&](RoutineState* s) { return drop(s, s->polled); });
    std::erase_if(endOfFrame_, [&](RoutineState* s) { return drop(s, s->atEndOfFrame); });
    std::vector<std::shared_ptr<RoutineState>> done;
    std::erase_if(states_, [&](std::shared_ptr<RoutineState>& s) {
        if (!s->finished) return false;
        if (s->running) {
            anyFinished_ = true;  // ends its step first
            return false;
        }
        // Moved out instead of released here, because a destructor that starts a routine would
        // push into states_ while it is being erased from.
        done.push_back(std::move(s));
        return true;
    });
    // Destroying frames runs their locals' destructors, which may start routines.
    for (auto& s : done) s->root = Routine();
}

}  // namespace engine
