#include "core/ExcuteMainThreadTask.h"

#include "sdk/core/AsyncUtils.h"

namespace game {

namespace {
// Takes the callback by value: the task outlives the object that started it.
pivotra::Task<> RunOnEngineThread(std::function<void()> callback) {
    co_await pivotra::AsyncUtils::SwitchToEngineThread();
    if (callback) callback();
}
}  // namespace

void ExcuteMainThreadTask::Invoke() const {
    pivotra::AsyncUtils::RunAsync([callback = _callback] { return RunOnEngineThread(callback); });
}

pivotra::Task<> ExcuteMainThreadTask::ExcuteMainThread() const { return RunOnEngineThread(_callback); }

}  // namespace game
