#pragma once
// Asking the phone to let the game post notifications: the Android activity's permission
// request, the iOS native permission prompt, and the iOS registration with the cloud
// messaging service (which asks for the permission itself the first time). Whether the
// permission is on is `IPushPermission` (IDeviceServices.h). Engine thread only.

#include <memory>

namespace platform {

class IPushAuthorization {
public:
    virtual ~IPushAuthorization() = default;
    // Android: the activity's notification permission request.
    virtual void AndroidOpenPushAuthUI() = 0;
    // iOS: the system's permission prompt (or its settings page once it was answered).
    virtual void IOSOpenPushAuthUI() = 0;
    // iOS: registers for remote notifications through the cloud messaging service.
    virtual void IOSRegisterPushToSystem() = 0;

    // The bridge in use: the headless one unless another is installed.
    static std::shared_ptr<IPushAuthorization> Instance();
    static void Install(std::shared_ptr<IPushAuthorization> authorization);
    static void Reset();
};

}  // namespace platform
