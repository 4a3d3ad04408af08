#pragma once
// The push-messaging SDK: its dependency check, token registration at start-up, and the
// notifications of registration tokens and received messages. Notifications come on
// the engine thread.

#include <functional>
#include <memory>
#include <string>

#include "engine/Delegate.h"
#include "engine/Event.h"
#include "platform/DependencyStatus.h"

namespace platform {

struct PushMessage {
    std::string from;
    std::string messageId;
    std::string data;  // the payload as the SDK gives it (JSON text)
};

class IPushMessaging {
public:
    virtual ~IPushMessaging() = default;
    // Checks and fixes the SDK's dependencies; `done` receives the result later.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetTokenRegistrationOnInitEnabled(bool enabled) = 0;

    engine::Event<const std::string&> TokenReceived;
    engine::Event<const PushMessage&> MessageReceived;

    // The SDK in use: the headless one unless another is installed. Engine thread.
    static std::shared_ptr<IPushMessaging> Instance();
    static void Install(std::shared_ptr<IPushMessaging> messaging);
    static void Reset();
};

}  // namespace platform
