#pragma once
// Helpers around tasks: the fault logger that every background run of the SDK carries,
// and the bridge from a task to a per-frame routine.

#include <exception>

#include "engine/Routine.h"
#include "sdk/core/Task.h"

namespace pivotra {

class TaskExtensions {
public:
    // When the task ends: a cancellation is logged at debug level, a fault at error
    // level, through the logger tagged "Task". Nothing escapes; the task keeps its
    // outcome for anyone else awaiting it.
    template <class T>
    static void CaptureErrors(const Task<T>& task) {
        task.OnCompleted([task] { LogOutcome(task.Status(), task.Exception()); });
    }

    // A routine that waits a frame at a time until the task has ended, then rethrows
    // its fault (a cancelled task ends the routine quietly). A task that has already
    // ended finishes the routine in its first step. The value, if any, is the task's
    // Result() afterwards.
    template <class T>
    static engine::Routine AsIEnumerator(Task<T> task) {
        while (!task.IsCompleted()) co_await engine::NextFrame{};
        if (task.IsFaulted()) std::rethrow_exception(task.Exception());
    }

    static void LogOutcome(TaskStatus status, const std::exception_ptr& error);
};

}  // namespace pivotra
