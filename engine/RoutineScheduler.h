#pragma once
// Internal: the engine's list of running routines and the rules for resuming them.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Routine.h"

namespace engine {

struct RoutineState {
    RoutineHost* host = nullptr;
    Routine root;
    std::coroutine_handle<> leaf;
    detail::WaitKind wait = detail::WaitKind::None;
    double waitValue = 0;
    std::int64_t waitFrame = 0;  // the frame the wait began in (or, for EndOfFrame, ends in)
    std::function<bool()> keepWaiting;
    std::uint64_t order = 0;  // start order: routines ready in one step resume in it
    // Where the scheduler looks for it: timed waits are keyed by their time and not
    // looked at before it; frame and predicate waits are looked at every step.
    std::map<std::pair<double, std::uint64_t>, RoutineState*>* timedIn = nullptr;
    double timedAt = 0;  // its key there
    bool polled = false;
    bool atEndOfFrame = false;
    bool running = false;
    bool finished = false;
};

class RoutineScheduler {
public:
    ~RoutineScheduler();

    static RoutineScheduler* Current();

    RoutineHandle Start(RoutineHost& host, Routine routine);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopAll(RoutineHost& host);
    void StopEverything();

    // Frame phases.
    void Step();
    void EndOfFrame();
    // The frame a wait that begins now counts from: a frame-based wait resumes in the
    // first routine step of a later frame, an end-of-frame wait in the end of this one.
    std::int64_t WaitFrame(bool endOfFrame) const;
    std::size_t size() const { return states_.size(); }
    // Whether a routine waits for a frame, a condition or the end of a frame (looked at
    // every frame), and the earliest game and real time (realtimeSinceStartup) a timed
    // wait ends at (infinity when none).
    bool AnyPolled() const { return !polled_.empty() || !endOfFrame_.empty(); }
    // The earliest game-time wait whose host `passes(host, time)` does not let by.
    template <class Passes>
    double NextTimed(Passes passes) const {
        for (const auto& [key, state] : timed_)
            if (!passes(state->host, key.first)) return key.first;
        return std::numeric_limits<double>::infinity();
    }
    double NextRealTimed() const;
    // The routines looked at every frame (frame, predicate and end-of-frame waits).
    const std::vector<RoutineState*>& polled() const { return polled_; }
    const std::vector<RoutineState*>& atEndOfFrame() const { return endOfFrame_; }
    // Files a state under what it now waits for.
    void Enqueue(RoutineState& state);

private:
    using TimedWaits = std::map<std::pair<double, std::uint64_t>, RoutineState*>;

    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    void Compact();
    void TakeDue(TimedWaits& waits, double now, std::int64_t frame);

    // Every routine, in start order; they own the states the lists below point at.
    std::vector<std::shared_ptr<RoutineState>> states_;
    std::vector<RoutineState*> polled_;  // next-frame and predicate waits
    bool polledSorted_ = true;
    TimedWaits timed_, realTimed_;       // game-time and real-time waits
    std::vector<RoutineState*> endOfFrame_;
    std::vector<RoutineState*> ready_;   // one step's timed waits that are over
    std::uint64_t nextOrder_ = 0;
    bool anyFinished_ = false;
    bool inEndOfFrame_ = false;
};

}  // namespace engine
