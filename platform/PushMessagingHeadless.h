#pragma once
// The headless push-messaging SDK. The dependency check answers in the next `Settle`
// (or at once when `answerAtOnce`) with the configured status; tokens and messages are
// delivered when a test says so. Every call is recorded. Engine thread only.

#include <functional>
#include <string>
#include <vector>

#include "platform/IPushMessaging.h"

namespace platform {

class PushMessagingHeadless final : public IPushMessaging {
public:
    struct Settings {
        DependencyStatus dependencyStatus = DependencyStatus::Available;
        bool answerAtOnce = true;
    };

    PushMessagingHeadless() = default;
    explicit PushMessagingHeadless(Settings settings) : settings_(settings) {}

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SetTokenRegistrationOnInitEnabled(bool enabled) override;

    // Answers the dependency checks still waiting.
    void Settle();
    // As the SDK does when the service issues a token or a message arrives.
    void DeliverToken(const std::string& token) { TokenReceived.Invoke(token); }
    void DeliverMessage(const PushMessage& message) { MessageReceived.Invoke(message); }

    // "CheckAndFixDependenciesAsync", "SetTokenRegistrationOnInitEnabled:true", ...
    const std::vector<std::string>& Calls() const { return calls_; }
    bool tokenRegistrationOnInitEnabled() const { return tokenRegistration_; }

private:
    Settings settings_;
    bool tokenRegistration_ = false;
    std::vector<std::string> calls_;
    std::vector<std::function<void(DependencyStatus)>> waiting_;
};

}  // namespace platform
