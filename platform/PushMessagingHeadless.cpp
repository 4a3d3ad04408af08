/*
 * Holds the callbacks of dependency checks in a queue until Settle answers them all with the
 * configured status. Depending on the settings, that happens inside the check itself or when
 * Settle is called later.
 */
#include "platform/PushMessagingHeadless.h"

#include <utility>

#include "platform/ServiceSlot.h"

namespace platform {

namespace {
ServiceSlot<IPushMessaging, PushMessagingHeadless> g_instance;
}

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavilableMissing: return "UnavilableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value that is none of the enumerators, such as one cast from an integer.
    return "UnavailableOther";
}

std::shared_ptr<IPushMessaging> IPushMessaging::Instance() { return g_instance.Instance(); }

void IPushMessaging::Install(std::shared_ptr<IPushMessaging> messaging) { g_instance.Install(std::move(messaging)); }

void IPushMessaging::Reset() { g_instance.Reset(); }

void PushMessagingHeadless::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    calls_.emplace_back("CheckAndFixDependenciesAsync");
    // Queued even when answered at once, so that Settle is the one place that answers; it then
    // also serves checks still waiting from before.
    waiting_.push_back(std::move(done));
    if (settings_.answerAtOnce) Settle();
}

void PushMessagingHeadless::SetTokenRegistrationOnInitEnabled(bool enabled) {
    calls_.push_back(std::string("SetTokenRegistrationOnInitEnabled:") + (enabled ? "true" : "false"));
    tokenRegistration_ = enabled;
}

void PushMessagingHeadless::Settle() {
    // The queue is emptied before any callback runs. A callback that starts another check adds to
    // the new queue, leaving this loop's list untouched, and no callback is answered twice.
    auto waiting = std::exchange(waiting_, {});
    for (auto& done : waiting)
        if (done) done(settings_.dependencyStatus);
}

}  // namespace platform
