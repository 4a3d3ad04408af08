#include "sdk/core/Task.h"

#include "engine/Console.h"

namespace pivotra {

const char* ToString(TaskStatus status) {
    switch (status) {
        case TaskStatus::Running: return "Running";
        case TaskStatus::RanToCompletion: return "RanToCompletion";
        case TaskStatus::Faulted: return "Faulted";
        case TaskStatus::Canceled: return "Canceled";
    }
    return "Running";
}

namespace detail {

namespace {
bool IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}
}  // namespace

void TaskStateBase::Wait() const {
    if (IsCompleted()) return;
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return status_.load(std::memory_order_relaxed) != TaskStatus::Running; });
}

void TaskStateBase::OnCompleted(std::function<void()> continuation) {
    if (!continuation) return;
    if (AddContinuationIfRunning(continuation)) return;
    std::vector<std::function<void()>> run{std::move(continuation)};
    RunContinuations(run);
}

bool TaskStateBase::AddContinuationIfRunning(std::function<void()> continuation) {
    std::lock_guard lock(mutex_);
    if (status_.load(std::memory_order_relaxed) != TaskStatus::Running) return false;
    continuations_.push_back(std::move(continuation));
    return true;
}

bool TaskStateBase::TryFail(std::exception_ptr error) {
    if (!error) error = std::make_exception_ptr(std::runtime_error("task failed without an exception"));
    const TaskStatus status = IsCancellation(error) ? TaskStatus::Canceled : TaskStatus::Faulted;
    return TryFinish(status, std::move(error), [] {});
}

bool TaskStateBase::TryCancel(std::exception_ptr error) {
    if (!error) error = std::make_exception_ptr(OperationCanceledException());
    return TryFinish(TaskStatus::Canceled, std::move(error), [] {});
}

void TaskStateBase::RunContinuations(std::vector<std::function<void()>>& run) {
    for (auto& continuation : run) {
        try {
            continuation();
        } catch (const std::exception& e) {
            engine::Console::LogException(e);
        } catch (...) {
            engine::Console::Write(engine::LogType::Exception, "unknown exception in a task continuation");
        }
    }
}

}  // namespace detail

}  // namespace pivotra
