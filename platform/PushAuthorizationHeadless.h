#pragma once
// The headless permission requests: each is recorded, and when `grant` is set it turns
// the given headless permission on, as a player tapping "Allow" would.

#include <memory>

#include "platform/DeviceServicesHeadless.h"
#include "platform/IPushAuthorization.h"

namespace platform {

class PushAuthorizationHeadless final : public IPushAuthorization, public RecordedCalls {
public:
    PushAuthorizationHeadless() = default;
    explicit PushAuthorizationHeadless(std::shared_ptr<PushPermissionHeadless> grant) : grant_(std::move(grant)) {}

    void AndroidOpenPushAuthUI() override;
    void IOSOpenPushAuthUI() override;
    void IOSRegisterPushToSystem() override;

private:
    void Grant();
    std::shared_ptr<PushPermissionHeadless> grant_;
};

}  // namespace platform
