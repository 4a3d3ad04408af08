/*
 * Logs each permission request under its own name and then, through Grant, switches on the
 * permission object given at construction, all before the request returns.
 */
#include "platform/PushAuthorizationHeadless.h"

#include <utility>

#include "platform/ServiceSlot.h"

namespace platform {

namespace {
ServiceSlot<IPushAuthorization, PushAuthorizationHeadless> g_instance;
}

std::shared_ptr<IPushAuthorization> IPushAuthorization::Instance() { return g_instance.Instance(); }

void IPushAuthorization::Install(std::shared_ptr<IPushAuthorization> authorization) {
    g_instance.Install(std::move(authorization));
}

void IPushAuthorization::Reset() { g_instance.Clear(); }

void PushAuthorizationHeadless::AndroidOpenPushAuthUI() {
    Record("AndroidOpenPushAuthUI");
    Grant();
}

void PushAuthorizationHeadless::IOSOpenPushAuthUI() {
    Record("IOSOpenPushAuthUI");
    Grant();
}

void PushAuthorizationHeadless::IOSRegisterPushToSystem() {
    Record("IOSRegisterPushToSystem");
    Grant();
}

void PushAuthorizationHeadless::Grant() {
    // Null after default construction: requests are then only recorded. The object is shared, so
    // its other holders see the change.
    if (grant_) grant_->on = true;
}

}  // namespace platform
