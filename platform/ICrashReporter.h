#pragma once
// The crash reporter and the vendor core library it sits on: the core library's
// dependency check (answered later, on a thread of the library's choosing), the default
// app, and the user id that crash reports carry.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/DependencyStatus.h"

namespace platform {

class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    // Obtains the core library's default app (its first use creates it).
    virtual void GetDefaultApp() = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    // The debug console's tests: an error reported as unhandled, and a test failure of
    // a named kind that the reporter records while the client goes on running.
    enum class TestCrashKind { AccessViolation, FatalError, Abort, PureVirtualCall };
    virtual void ReportUnhandledError(const std::string& message) = 0;
    virtual void TestCrash(TestCrashKind kind) = 0;

    // The reporter in use: the headless one unless another is installed.
    static std::shared_ptr<ICrashReporter> Instance();
    static void Install(std::shared_ptr<ICrashReporter> reporter);
    static void Reset();
};

// Answers the dependency check with the configured status at once, or on `Settle` (which
// a test may call from another thread). Records every call. Thread-safe.
class CrashReporterHeadless final : public ICrashReporter {
public:
    struct Settings {
        DependencyStatus dependencyStatus = DependencyStatus::Available;
        bool answerAtOnce = true;
    };
    CrashReporterHeadless() = default;
    explicit CrashReporterHeadless(Settings settings) : settings_(settings) {}

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void GetDefaultApp() override;
    void SetUserId(const std::string& userId) override;
    void ReportUnhandledError(const std::string& message) override;
    void TestCrash(TestCrashKind kind) override;

    // Answers the checks still waiting.
    void Settle();
    // "CheckAndFixDependenciesAsync", "GetDefaultApp", "SetUserId:<id>", "Unhandled:<message>",
    // "TestCrash:<kind number>".
    std::vector<std::string> Calls() const;

private:
    mutable std::mutex mutex_;
    Settings settings_;
    std::vector<std::string> calls_;
    std::vector<std::function<void(DependencyStatus)>> waiting_;
};

}  // namespace platform
