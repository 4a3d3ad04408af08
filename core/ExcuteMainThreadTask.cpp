#include "core/ExcuteMainThreadTask.h"

#include "sdk/core/AsyncUtils.h"
#include "sdk/core/TaskExtensions.h"

namespace game {

namespace {
// Takes the callback by value: the task outlives the object that started it.
// A failure is logged here, on the engine thread, rather than left to fault the task:
// the pool thread may attach its completion only after the engine thread has finished,
// and a line written from the pool never reaches the console's listeners.
pivotra::Task<> RunOnEngineThread(std::function<void()> callback) {
    co_await pivotra::AsyncUtils::SwitchToEngineThread();
    if (!callback) co_return;
    try {
        callback();
    } catch (...) {
        pivotra::TaskExtensions::LogOutcome(pivotra::TaskStatus::Faulted, std::current_exception());
    }
}
}  // namespace

void ExcuteMainThreadTask::Invoke() const {
    pivotra::AsyncUtils::RunAsync([callback = _callback] { return RunOnEngineThread(callback); });
}

pivotra::Task<> ExcuteMainThreadTask::ExcuteMainThread() const { return RunOnEngineThread(_callback); }

}  // namespace game
