/*
 * Drives the push token from the SDK's callback to the server and to attribution, with a headless
 * SDK on one side and a scripted remote call on the other. A delivered token waits until a user is
 * logged in, then is sent again after growing pauses until a reply accepts it or five sends have
 * been made. FakeServer notes the token and the engine time of each send, so the tests can check
 * both the number of tries and the gaps between them. The remaining tests cover the log, a failed
 * dependency check, and a helper or SDK that goes away early.
 */
#include "core/FireBaseMessageHelper.h"

#include <gtest/gtest.h>

#include "core/tests/CoreFakes.h"
#include "core/CoroutineProxy.h"
#include "core/IRemoteCall.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/Time.h"
#include "interface.pb.h"
#include "platform/IAttribution.h"
#include "platform/PushMessagingHeadless.h"

namespace game {
namespace {

// The remote call as the server answers it: every send recorded with its engine time.
struct FakeServer final : IRemoteCall {
    struct Send {
        std::string token;
        double time;
    };
    std::vector<Send> sends;
    // What the next replies are: "ok", "refused" (code 1), "other" (another message type), "none".
    std::vector<std::string> script;

    engine::Routine SubmitProto(std::int32_t cmd, std::shared_ptr<const google::protobuf::Message> request,
                                ReplyCallback onReply) override {
        EXPECT_EQ(3700300, cmd);
        // The time is taken before the frame's wait below, so the gap between two sends includes
        // the frame the reply took.
        sends.push_back({static_cast<const pb::ReportTokenReq&>(*request).token(), engine::Time::time()});
        // The send was just added, so send number n reads script[n - 1]. Past the end of the
        // script the answer is "refused", which makes an empty script refuse everything.
        const std::string kind = sends.size() <= script.size() ? script[sends.size() - 1] : "refused";
        co_await engine::NextFrame{};  // a reply takes a frame
        // Both messages live in this coroutine, so the pointer passed to onReply is good only for
        // the length of that call.
        pb::ReportTokenRsp rsp;
        rsp.mutable_head()->set_code(kind == "ok" ? 0 : 1);
        pb::ReportTokenReq other;
        if (kind == "other") onReply(&other);
        else if (kind == "none") onReply(nullptr);
        else onReply(&rsp);
    }
};

class PushTokenTest : public test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        test::ResetCoreFakes();
        // A nonzero uid stands for a logged-in player; with 0 the token is held back.
        Services::Get<ISessionState>().userData()->uid = 1001;
        messaging_ = std::make_shared<platform::PushMessagingHeadless>();
        platform::IPushMessaging::Install(messaging_);
        // Provided under the address of server_, which TearDown uses to withdraw it before the
        // member is destroyed.
        Services::Provide<IRemoteCall>(server_, &server_);
    }
    void TearDown() override {
        Services::RemoveAllFor(&server_);
        test::ResetCoreFakes();
        ServicesTest::TearDown();
    }
    std::vector<std::string> AttributionTokens() {
        // The cast is unchecked and relies on the headless attribution being the installed one.
        return std::static_pointer_cast<platform::AttributionHeadless>(platform::IAttribution::Instance())->DeviceTokens();
    }

    FakeServer server_;
    std::shared_ptr<platform::PushMessagingHeadless> messaging_;
};

TEST_F(PushTokenTest, SentAtMostFiveTimesWithGrowingWaits) {
    FireBaseMessageHelper::InitializeService();
    messaging_->DeliverToken("tok-1");
    // The four waits add up to 16.25 s, so a sixth send after a further wait of 10.125 s would
    // fall well inside this minute.
    engine().RunFor(60);
    ASSERT_EQ(5u, server_.sends.size());
    // Each send takes a frame to answer, then the wait: 2, 3, 4.5, 6.75 s.
    const double frame = 1.0 / 60;
    // Each wait is one and a half times the one before.
    const double waits[] = {2, 3, 4.5, 6.75};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(waits[i] + frame, server_.sends[i + 1].time - server_.sends[i].time, frame) << i;
    for (const auto& s : server_.sends) EXPECT_EQ("tok-1", s.token);
    EXPECT_EQ(std::vector<std::string>{"tok-1"}, AttributionTokens());
}

TEST_F(PushTokenTest, RetriesUntilAccepted) {
    // The last case is accepted on the fifth send, the final one allowed. A reply of the wrong
    // type and a null reply both count as a failed try.
    const struct {
        std::vector<std::string> script;
        std::size_t sends;
    } cases[] = {{{"ok"}, 1}, {{"refused", "ok"}, 2}, {{"other", "none", "ok"}, 3}, {{"other", "other", "other", "other", "ok"}, 5}};
    FireBaseMessageHelper::InitializeService();
    for (const auto& c : cases) {
        // The script is indexed by the number of sends, so it has to start from an empty list for
        // each case. The helper stays the same, and each delivery gets a full set of tries.
        server_.sends.clear();
        server_.script = c.script;
        messaging_->DeliverToken("t");
        engine().RunFor(60);
        EXPECT_EQ(c.sends, server_.sends.size()) << c.script.size();
    }
}

TEST_F(PushTokenTest, TokenBeforeLoginIsSentAfterIt) {
    Services::Get<ISessionState>().userData()->uid = 0;
    server_.script = {"ok"};
    FireBaseMessageHelper::InitializeService();
    messaging_->DeliverToken("early");
    engine().RunFor(5);
    EXPECT_TRUE(server_.sends.empty());
    Services::Get<ISessionState>().userData()->uid = 1001;
    // Three frames are enough for the held token to go out, so the new uid is noticed without any
    // of the retry waits.
    engine().RunFrames(3);
    ASSERT_EQ(1u, server_.sends.size());
    EXPECT_EQ("early", server_.sends[0].token);
}

TEST_F(PushTokenTest, EmptyTokenIsOnlyLogged) {
    FireBaseMessageHelper::InitializeService();
    messaging_->DeliverToken("");
    engine().RunFor(5);
    EXPECT_TRUE(server_.sends.empty());
    // An empty token is kept from attribution as well as from the server, but it still leaves the
    // masked log line.
    EXPECT_TRUE(AttributionTokens().empty());
    EXPECT_EQ(1, Logged("Received Registration Token: ******"));
}

TEST_F(PushTokenTest, TokenNeverReachesTheLog) {
    server_.script = {"ok"};
    FireBaseMessageHelper::InitializeService();
    messaging_->DeliverToken("secret-token-value");
    engine().RunFor(5);
    ASSERT_EQ(1u, server_.sends.size());
    for (const auto& line : logs_) EXPECT_EQ(std::string::npos, line.find("secret-token-value")) << line;
    for (const auto& line : errors_) EXPECT_EQ(std::string::npos, line.find("secret-token-value")) << line;
}

TEST_F(PushTokenTest, UnresolvedDependenciesLeavePushOff) {
    // Takes the place of the SDK from SetUp, and must be installed before the service starts and
    // asks for its dependencies.
    messaging_ = std::make_shared<platform::PushMessagingHeadless>(
        platform::PushMessagingHeadless::Settings{platform::DependencyStatus::UnavailableUpdaterequired, true});
    platform::IPushMessaging::Install(messaging_);
    FireBaseMessageHelper::InitializeService();
    EXPECT_EQ(1, Logged("Could not resolve all Firebase dependencies: UnavailableUpdaterequired"));
    EXPECT_FALSE(messaging_->tokenRegistrationOnInitEnabled());
    messaging_->DeliverToken("t");
    engine().RunFor(5);
    EXPECT_TRUE(server_.sends.empty());
}

TEST_F(PushTokenTest, InitialisesOnceAndOnlyLogsMessages) {
    FireBaseMessageHelper::InitializeService();
    auto* first = &FireBaseMessageHelper::Instance();
    FireBaseMessageHelper::InitializeService();
    EXPECT_EQ(first, &FireBaseMessageHelper::Instance());
    // Two calls to InitializeService leave one dependency check and one registration switch, so
    // the second call did nothing to the SDK.
    EXPECT_EQ((std::vector<std::string>{"CheckAndFixDependenciesAsync", "SetTokenRegistrationOnInitEnabled:true"}),
              messaging_->Calls());
    messaging_->DeliverMessage({"sender", "id-1", "{}"});
    EXPECT_EQ(1, Logged("[fcm]:OnMessageReceived"));
    // With the listener off, the token delivered next reaches no handler and causes no send.
    first->RemoveListener();
    messaging_->DeliverToken("t");
    engine().RunFor(5);
    EXPECT_TRUE(server_.sends.empty());
}

// The SDK may answer its dependency check after the helper is gone, and another SDK
// may have been installed before the handlers come off.
TEST_F(PushTokenTest, OutlivedAndReplacedSdkIsHarmless) {
    // With false as the second setting, the dependency check stays unanswered until Settle() is
    // called.
    messaging_ = std::make_shared<platform::PushMessagingHeadless>(
        platform::PushMessagingHeadless::Settings{platform::DependencyStatus::Available, false});
    platform::IPushMessaging::Install(messaging_);
    FireBaseMessageHelper::InitializeService();
    FireBaseMessageHelper::Reset();
    messaging_->Settle();  // the answer finds no helper
    EXPECT_FALSE(messaging_->tokenRegistrationOnInitEnabled());

    // The remote call is still provided: only the helper went.
    ASSERT_TRUE(Services::Has<IRemoteCall>());
    FireBaseMessageHelper::InitializeService();
    messaging_->Settle();
    ASSERT_TRUE(messaging_->tokenRegistrationOnInitEnabled());
    // Reset now runs while a different SDK is installed, so the helper has to take its handlers
    // off the SDK it registered with, not off the current one.
    platform::IPushMessaging::Install(std::make_shared<platform::PushMessagingHeadless>());
    FireBaseMessageHelper::Reset();
    messaging_->DeliverToken("t");  // its handler came off with the helper
    engine().RunFor(5);
    EXPECT_TRUE(server_.sends.empty());
}

}  // namespace
}  // namespace game
