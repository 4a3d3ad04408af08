#pragma once
// Internal: the engine's list of running routines and the rules for resuming them.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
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

private:
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(RoutineState& state);
    void Compact();

    std::vector<std::shared_ptr<RoutineState>> states_;
    bool inEndOfFrame_ = false;
};

}  // namespace engine
