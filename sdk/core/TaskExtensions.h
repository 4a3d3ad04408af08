#pragma once
// Helpers around tasks: the fault logger that every background run of the SDK carries,
// the variant that lets a fault surface, the bridge from a task to a per-frame routine,
// and a task for an external process's exit code.

#include <sys/types.h>

#include <cstdint>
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

    // When the task ends with a fault or a cancellation, the error surfaces unhandled on
    // the engine thread, where the main-thread queue reports it; nothing is caught here.
    template <class T>
    static void WrapErrors(const Task<T>& task) {
        task.OnCompleted([task] {
            if (std::exception_ptr error = task.Exception()) Surface(error);
        });
    }

    // The exit code of the child process `pid` once it has exited (128 + the signal for
    // one a signal ended); a process already gone gives its code at once. The wait runs
    // on a thread of its own; a pid that is no child of this process faults the task.
    static Task<std::int32_t> GetAwaiter(pid_t pid);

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
    static void Surface(std::exception_ptr error);
};

}  // namespace pivotra
