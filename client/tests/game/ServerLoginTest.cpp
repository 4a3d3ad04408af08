// The server login against the devserver's "account/login": the reply code table, the
// one resend on the time-out code, and the request's device and attribution fields.

#include <gtest/gtest.h>

#include "client/tests/game/GameFixture.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "net/ErrorCodeHelper.h"

namespace game::test {
namespace {

class ServerLoginTest : public GameTest {};

// One row of the table: the failures the devserver is told to give, and what the test host must
// have recorded after a single login step. Once the scripted failures are used up the next send
// succeeds, so a row with one time-out expects two sends and a success.
struct CodeCase {
    const char* name;
    std::vector<std::pair<std::int32_t, std::string>> replies;  // scripted failures, in order
    std::size_t sends;
    bool success;
    // A third form is "code:" and a number, which takes the text from ErrorCodeHelper:
    // "code:100025" loses its first five characters and 100025 is looked up. Success rows leave
    // this empty, because the message is compared on failure alone.
    std::string messageKey;  // text key of the message, or the literal message after "="
    bool retryPanel;
    // Compared with host_.notifies. It is 1 in the rows that end in a failure reply and 0 in the
    // two that succeed, so a time-out cured by the resend is not counted.
    int counted;
    int platformLogouts;
};

class LoginCodeTable : public ServerLoginTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(LoginCodeTable, RecordsTheOutcomeOfTheReply) {
    const CodeCase& c = GetParam();
    // The failures have to be queued before the step runs, since the step makes its resend without
    // coming back to the test.
    for (const auto& [code, msg] : c.replies) login_->FailNext(code, msg);
    RunLoginServerStep();

    EXPECT_EQ(login_->Count(), c.sends);
    EXPECT_EQ(host_.success, c.success);
    EXPECT_EQ(host_.executes, 1);
    if (!c.success) {
        const std::string expected = c.messageKey.starts_with("=") ? c.messageKey.substr(1)
                                     : c.messageKey.starts_with("code:")
                                         ? ErrorCodeHelper::GetErrorMessage(std::stoi(c.messageKey.substr(5)), true).value_or("")
                                         : Language::GetText(c.messageKey);
        // A key without text gives an empty string, and the host then gets the key name
        // "Common.loginFail" itself. The row "Tips_NetWorkTimeOut" therefore holds whether or not
        // the language pack has that text.
        EXPECT_EQ(host_.message, expected.empty() ? "Common.loginFail" : expected);
        EXPECT_EQ(host_.retryPanel, c.retryPanel);
        EXPECT_EQ(ServerLogin::LoginRspData(), nullptr) << "a failed login keeps no reply";
    } else {
        // An assertion that stops the test, because the next line dereferences the reply.
        ASSERT_NE(ServerLogin::LoginRspData(), nullptr);
        EXPECT_EQ(ServerLogin::LoginRspData()->head().code(), 0);
        EXPECT_EQ(host_.doneStatuses, std::vector<int>{LoginStepStatus::LoginServer});
        EXPECT_EQ(host_.funnel.back(), "7_LoginOkV2");
    }
    EXPECT_EQ(host_.notifies, c.counted);
    EXPECT_EQ(host_.platformLogouts, c.platformLogouts);
}

const std::int32_t kTimeout = devserver::AccountLogin::kTimeoutCode;

// The lambda turns the row's name into the test's suffix, so names must be unique and made of
// letters, digits or underscores. In the rows, 100025 to 100027 show the client's own text even
// when the server sends one ("ignored"), while 100022 and 100001 show the server's.
// "first\r\nsecond" becomes "first  second" with two spaces, one for each line-break character.
INSTANTIATE_TEST_SUITE_P(
    Codes, LoginCodeTable,
    ::testing::Values(
        CodeCase{"Success", {}, 1, true, "", false, 0, 0},
        CodeCase{"TimeoutOnceThenSuccess", {{kTimeout, ""}}, 2, true, "", false, 0, 0},
        CodeCase{"TimeoutTwice", {{kTimeout, ""}, {kTimeout, ""}}, 2, false, "Tips_NetWorkTimeOut", false, 1, 0},
        CodeCase{"DeviceRegLimit", {{100025, "ignored"}}, 1, false, "code:100025", false, 1, 0},
        CodeCase{"IpRegLimit", {{100026, ""}}, 1, false, "code:100026", false, 1, 0},
        CodeCase{"DeviceLoginLimit", {{100027, ""}}, 1, false, "code:100027", false, 1, 0},
        CodeCase{"BindSignsThePlatformOut", {{100022, "bound elsewhere"}}, 1, false, "=bound elsewhere", true, 1, 1},
        CodeCase{"MessageInOneLine", {{100001, "first\r\nsecond"}}, 1, false, "=first  second", true, 1, 0},
        CodeCase{"EmptyMessage", {{100001, ""}}, 1, false, "Common.loginFail", false, 1, 0}),
    [](const ::testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

TEST_F(ServerLoginTest, UnreachableServerIsNoReplyAndNotCounted) {
    // Turned away by the server's front on both attempts (an attempt the server may have
    // read is not sent again, so a refused one stands for an unreachable server here).
    api_->Inject(devserver::AccountLogin::Path, devserver::Fault::Status(503), 2);
    RunLoginServerStep();
    EXPECT_FALSE(host_.success);
    EXPECT_EQ(host_.message, Language::GetText("Login.Request.Fail").empty() ? "Common.loginFail"
                                                                               : Language::GetText("Login.Request.Fail"));
    EXPECT_FALSE(host_.retryPanel);
    // Unlike a reply with a failure code, which the table counts once, a login that got no reply
    // leaves this at 0.
    EXPECT_EQ(host_.notifies, 0);
    // The request layer's own retry calls the failure callback on each attempt.
    EXPECT_EQ(std::count(host_.funnel.begin(), host_.funnel.end(), "6_LoginSysErrV2"), 2);
}

TEST_F(ServerLoginTest, RequestCarriesTheDeviceAndNoAttributionWithoutParams) {
    // No attribution parameters are set in this test, so the host's own tracker name must reach
    // the request and the three attribution ids must stay empty.
    host_.tracker = "built-in";
    RunLoginServerStep();
    ASSERT_EQ(login_->Count(), 1u);
    const pb::AccountLoginReq req = login_->Requests().front();
    EXPECT_EQ(req.logintype(), pb::LoginTypeGuest);
    EXPECT_EQ(req.openudid(), "device-1");
    EXPECT_EQ(req.clientmac(), "device-1");
    EXPECT_EQ(req.tracker(), "built-in");
    EXPECT_TRUE(req.googldidad().empty());
    EXPECT_TRUE(req.idfa().empty());
    EXPECT_TRUE(req.adjustid().empty());
}

TEST_F(ServerLoginTest, AttributionTrackerFillsAnEmptyBuiltInName) {
    // The parameters must be set before the step, which builds the request. host_.tracker is left
    // at its default here, so the tracker name can come from the attribution.
    ServerLogin::SetAttributionParams(AttributionParams{"gaid", "idfa", "adid", "attributed"});
    RunLoginServerStep();
    const pb::AccountLoginReq req = login_->Requests().front();
    EXPECT_EQ(req.googldidad(), "gaid");
    EXPECT_EQ(req.adjustid(), "adid");
    EXPECT_EQ(req.tracker(), "attributed");
}

TEST_F(ServerLoginTest, FailedLoginKeepsTheEarlierReply) {
    RunLoginServerStep();
    auto first = ServerLogin::LoginRspData();
    ASSERT_NE(first, nullptr);
    // Clears what the first login recorded, so the second run starts from a fresh host.
    host_ = RecordingHost{};
    login_->FailNext(100001, "");
    RunLoginServerStep();
    // Compares with the pointer taken after the first login: the failure must leave that same
    // reply in place, neither clearing nor replacing it.
    EXPECT_EQ(ServerLogin::LoginRspData(), first);
}

TEST_F(ServerLoginTest, NoPlatformFailsWithoutSending) {
    host_.hasPlatform = false;
    RunLoginServerStep();
    EXPECT_FALSE(host_.success);
    EXPECT_EQ(login_->Count(), 0u);
    // The step still counts as executed once, as in the table, although nothing was sent.
    EXPECT_EQ(host_.executes, 1);
}

}  // namespace
}  // namespace game::test
