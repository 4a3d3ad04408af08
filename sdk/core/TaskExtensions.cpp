/*
 * Gives the task helpers their unshared, stateless back ends. A stored exception can only be read
 * by throwing it, so LogOutcome rethrows it locally to log it, while Surface rethrows it inside a
 * queued action, where the main queue meets it.
 */
#include "sdk/core/TaskExtensions.h"

#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/MainThreadQueue.h"
#include "sdk/core/KTLogger.h"

namespace pivotra {

namespace {
IKTLogger& Logger() { return ClassLogger<"Task">(); }
}  // namespace

void TaskExtensions::LogOutcome(TaskStatus status, const std::exception_ptr& error) {
    // A task without an error, or not yet ended, logs nothing.
    if (!error || (status != TaskStatus::Canceled && status != TaskStatus::Faulted)) return;
    const KTLogLevel level = status == TaskStatus::Canceled ? KTLogLevel::DEBUG : KTLogLevel::ERROR;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Logger().Log(level, {}, &e);
    } catch (...) {
        Logger().Log(level, "unknown exception", nullptr);
    }
}

void TaskExtensions::Surface(std::exception_ptr error) {
    engine::MainThreadQueue::Main().Enqueue([error] { std::rethrow_exception(error); });
}

Task<std::int32_t> TaskExtensions::GetAwaiter(pid_t pid) {
    TaskCompletionSource<std::int32_t> source;
    std::thread([source, pid] {
        int status = 0;
        pid_t waited = -1;
        do {
            // A signal handler may interrupt the wait before the child ends; only that failure is
            // retried.
            waited = ::waitpid(pid, &status, 0);
        } while (waited < 0 && errno == EINTR);
        if (waited != pid) {
            source.TrySetException(std::make_exception_ptr(
                std::runtime_error("waiting for process " + std::to_string(pid) + ": " + std::strerror(errno))));
        } else if (WIFEXITED(status)) {
            source.TrySetResult(static_cast<std::int32_t>(WEXITSTATUS(status)));
        } else {
            // Follows the shell's convention: a child ended by signal 9 gives 137.
            source.TrySetResult(static_cast<std::int32_t>(128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0)));
        }
    }).detach();
    return source.GetTask();
}

}  // namespace pivotra
