/*
 * Runs queued actions on the calling thread until the time budget is exceeded, catching what each
 * one throws so that a failure does not end the run.
 */
#include "sdk/core/KTRunActionThrottleQueue.h"

#include "sdk/core/CollectionExtensions.h"
#include "sdk/core/KTLogger.h"
#include "sdk/core/KTTimeUtils.h"

namespace pivotra {

namespace {
IKTLogger& QueueLogger() { return ClassLogger<"KTRunActionThrottleQueue">(); }
}  // namespace

void KTRunActionThrottleQueue::Clear() { CollectionExtensions::Clear(actionQueue_); }

void KTRunActionThrottleQueue::ExecuteTimeAtMost(int throttleRunningTimeMs) {
    const std::int64_t start = KTTimeUtils::CurrentUnixMs();
    std::function<void()> action;
    while (actionQueue_.TryDequeue(action)) {
        if (!action) continue;
        try {
            action();
        } catch (const std::exception& e) {
            action = nullptr;
            if (QueueLogger().canLogError()) QueueLogger().Error(e);
            // Skips the time check below, so after a failure the next action runs even if the
            // budget is spent.
            continue;
        } catch (...) {
            action = nullptr;
            if (QueueLogger().canLogError()) QueueLogger().Error("unknown exception in a throttled action");
            continue;
        }
        action = nullptr;  // release the captures before the next action
        // The comparison is strict: with a budget of 5, the loop goes on at 5 ms elapsed and stops
        // at 6.
        if (KTTimeUtils::CurrentUnixMs() - start > throttleRunningTimeMs) break;
    }
}

}  // namespace pivotra
