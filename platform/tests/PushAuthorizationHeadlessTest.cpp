// The headless permission requests record each call and grant the permission they hold.

#include <gtest/gtest.h>

#include <memory>

#include "platform/PushAuthorizationHeadless.h"

namespace platform {
namespace {

TEST(PushAuthorizationHeadless, EachRequestIsRecordedAndGrantsThePermission) {
    using Request = void (PushAuthorizationHeadless::*)();
    struct Case {
        Request request;
        const char* name;
    };
    // Member pointers let one body check the three requests; the name beside each is the operation
    // text expected in the record.
    for (const Case& c : {Case{&PushAuthorizationHeadless::AndroidOpenPushAuthUI, "AndroidOpenPushAuthUI"},
                          Case{&PushAuthorizationHeadless::IOSOpenPushAuthUI, "IOSOpenPushAuthUI"},
                          Case{&PushAuthorizationHeadless::IOSRegisterPushToSystem, "IOSRegisterPushToSystem"}}) {
        SCOPED_TRACE(c.name);
        // Starts as not granted, so a true below must come from the request. The object is shared
        // with the authorization, which is how the test sees the grant.
        auto permission = std::make_shared<PushPermissionHeadless>(false);
        PushAuthorizationHeadless authorization(permission);
        (authorization.*c.request)();
        EXPECT_TRUE(permission->IsPushPermissionOn());
        ASSERT_EQ(authorization.Calls().size(), 1u);
        EXPECT_EQ(authorization.Calls()[0].operation, c.name);
    }
}

TEST(PushAuthorizationHeadless, TheInstanceIsHeadlessUntilAnotherIsInstalled) {
    IPushAuthorization::Reset();
    auto first = IPushAuthorization::Instance();
    ASSERT_NE(dynamic_cast<PushAuthorizationHeadless*>(first.get()), nullptr);
    // Held until the test ends, so a later instance cannot reuse its address and the inequality
    // after Reset is meaningful.
    auto mine = std::make_shared<PushAuthorizationHeadless>();
    IPushAuthorization::Install(mine);
    EXPECT_EQ(IPushAuthorization::Instance(), mine);
    IPushAuthorization::Reset();
    EXPECT_NE(IPushAuthorization::Instance(), mine);
    // Drops the instance fetched by the check above, leaving nothing for later tests.
    IPushAuthorization::Reset();
}

}  // namespace
}  // namespace platform
