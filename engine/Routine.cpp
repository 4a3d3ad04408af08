#include "engine/Routine.h"

#include <string>

#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/RoutineScheduler.h"
#include "engine/Time.h"

namespace engine {

namespace {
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
    state->waitFrame = scheduler ? scheduler->WaitFrame(kind == WaitKind::EndOfFrame) : 0;
}

namespace {
RoutineState* StateOf(Routine::Handle h) { return h.promise().state; }
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const {
    StateOf(h)->leaf = h;
    detail::SetWait(StateOf(h), detail::WaitKind::NextFrame, 0);
}

void Seconds::await_suspend(Routine::Handle h) const {
    StateOf(h)->leaf = h;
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

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) return p.continuation;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    h_.promise().state = parent.promise().state;
    h_.promise().continuation = parent;
    parent.promise().state->leaf = h_;
    return h_;
}

void Routine::await_resume() {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
}

// ---- handles and hosts ----

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished;
}

void RoutineHandle::Stop() {
    if (auto s = state_.lock())
        if (auto* scheduler = RoutineScheduler::Current()) scheduler->Stop(s);
}

RoutineHost::~RoutineHost() { StopAllRoutines(); }

RoutineHandle RoutineHost::StartRoutine(Routine routine) {
    auto* scheduler = RoutineScheduler::Current();
    if (!routine.valid()) return {};
    if (!scheduler) {
        Console::LogError("a routine cannot start without a running engine");
        return {};
    }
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
    ++host.running_;
    states_.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    state->wait = detail::WaitKind::None;
    state->keepWaiting = nullptr;
    state->running = true;
    state->leaf.resume();
    state->running = false;
    if (state->root.h_ && state->root.h_.done()) {
        if (state->root.h_.promise().error) LogRoutineError(state->root.h_.promise().error);
        Finish(*state);
    } else if (state->finished) {
        Finish(*state);  // stopped during its own step
    }
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (state.host) {
        --state.host->running_;
        state.host = nullptr;
    }
    state.finished = true;
    state.keepWaiting = nullptr;
    // A frame cannot be destroyed while it runs; a routine that stopped itself is
    // destroyed once its step returns.
    if (!state.running) state.root = Routine();
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (state->finished) return;
    if (state->running) {
        state->finished = true;
        if (state->host) {
            --state->host->running_;
            state->host = nullptr;
        }
        return;
    }
    Finish(*state);
}

void RoutineScheduler::StopAll(RoutineHost& host) {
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
    states_.clear();
}

void RoutineScheduler::Step() {
    const std::int64_t frame = Time::frameCount();
    const double now = Time::timeAsDouble();
    const double real = Time::realtimeSinceStartupAsDouble();
    const std::size_t count = states_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto s = states_[i];
        if (s->finished || s->running || s->waitFrame >= frame) continue;
        bool ready = false;
        switch (s->wait) {
            case detail::WaitKind::NextFrame: ready = true; break;
            case detail::WaitKind::Seconds: ready = now + kTimeEpsilon >= s->waitValue; break;
            case detail::WaitKind::RealSeconds: ready = real + kTimeEpsilon >= s->waitValue; break;
            case detail::WaitKind::Poll:
                try {
                    ready = !s->keepWaiting || !s->keepWaiting();
                } catch (...) {
                    LogRoutineError(std::current_exception());
                    Stop(s);
                    continue;
                }
                break;
            case detail::WaitKind::EndOfFrame:
            case detail::WaitKind::None: break;
        }
        if (ready && !s->finished) Resume(s);
    }
    Compact();
}

void RoutineScheduler::EndOfFrame() {
    const std::int64_t frame = Time::frameCount();
    inEndOfFrame_ = true;
    const std::size_t count = states_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto s = states_[i];
        if (!s->finished && !s->running && s->wait == detail::WaitKind::EndOfFrame && s->waitFrame <= frame) Resume(s);
    }
    inEndOfFrame_ = false;
    Compact();
}

void RoutineScheduler::Compact() {
    bool any = false;
    for (auto& s : states_) any = any || (s->finished && !s->running);
    if (!any) return;
    std::vector<std::shared_ptr<RoutineState>> done;
    std::erase_if(states_, [&](std::shared_ptr<RoutineState>& s) {
        if (!s->finished || s->running) return false;
        done.push_back(std::move(s));
        return true;
    });
    // Destroying frames runs their locals' destructors, which may start routines.
    for (auto& s : done) s->root = Routine();
}

}  // namespace engine
