/*
 * Records crash reporter calls as text and imitates the asynchronous dependency check. Requests
 * wait in a queue until Settle answers them, or are answered inside the request itself when the
 * settings say so. The queue, settings and records share one mutex, which is never held while a
 * callback runs.
 */
#include "platform/ICrashReporter.h"

#include <string>
#include <utility>

#include "platform/ServiceSlot.h"

namespace platform {

namespace {
ServiceSlot<ICrashReporter, CrashReporterHeadless> g_instance;
}

std::shared_ptr<ICrashReporter> ICrashReporter::Instance() { return g_instance.Instance(); }

void ICrashReporter::Install(std::shared_ptr<ICrashReporter> reporter) { g_instance.Install(std::move(reporter)); }

void ICrashReporter::Reset() { g_instance.Reset(); }

void CrashReporterHeadless::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    bool atOnce = false;
    {
        std::lock_guard lock(mutex_);
        calls_.emplace_back("CheckAndFixDependenciesAsync");
        // Queued even when the answer comes at once, so both ways go through Settle, which also
        // answers older requests still waiting.
        waiting_.push_back(std::move(done));
        atOnce = settings_.answerAtOnce;
    }
    // Called outside the locked block because Settle takes the same mutex.
    if (atOnce) Settle();
}

void CrashReporterHeadless::GetDefaultApp() {
    std::lock_guard lock(mutex_);
    calls_.emplace_back("GetDefaultApp");
}

void CrashReporterHeadless::SetUserId(const std::string& userId) {
    std::lock_guard lock(mutex_);
    calls_.push_back("SetUserId:" + userId);
}

void CrashReporterHeadless::ReportUnhandledError(const std::string& message) {
    std::lock_guard lock(mutex_);
    calls_.push_back("Unhandled:" + message);
}

void CrashReporterHeadless::TestCrash(TestCrashKind kind) {
    std::lock_guard lock(mutex_);
    // The kind appears as its number: a value of 2 is recorded as "TestCrash:2".
    calls_.push_back("TestCrash:" + std::to_string(static_cast<int>(kind)));
}

void CrashReporterHeadless::Settle() {
    std::vector<std::function<void(DependencyStatus)>> waiting;
    DependencyStatus status;
    {
        std::lock_guard lock(mutex_);
        waiting.swap(waiting_);
        // Read once under the lock, so the whole batch gets the same status even if a callback
        // changes the settings.
        status = settings_.dependencyStatus;
    }
    for (auto& done : waiting)
        if (done) done(status);
}

std::vector<std::string> CrashReporterHeadless::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

}  // namespace platform
