#include "platform/PushAuthorizationHeadless.h"

#include <utility>

namespace platform {

namespace {
std::shared_ptr<IPushAuthorization> g_instance;
}

std::shared_ptr<IPushAuthorization> IPushAuthorization::Instance() {
    if (!g_instance) g_instance = std::make_shared<PushAuthorizationHeadless>();
    return g_instance;
}

void IPushAuthorization::Install(std::shared_ptr<IPushAuthorization> authorization) {
    g_instance = std::move(authorization);
}

void IPushAuthorization::Reset() { g_instance.reset(); }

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
    if (grant_) grant_->on = true;
}

}  // namespace platform
