#include "sdk/core/PivotraSessionMgr.h"

#include "pivotra/error.pb.h"
#include "sdk/core/KTTimeUtils.h"
#include "sdk/core/tests/session/SessionFixture.h"

namespace pivotra::test {
namespace {

// A request posted in one frame reaches the server in the next frame's settle and its
// reply the client in that frame's drain, so every gap below is one frame longer than
// the wait that caused it.
constexpr long kReplyFrame = 1;

std::string Bytes(const google::protobuf::Message& m) { return m.SerializeAsString(); }

std::string VerifyReply(pb::DeviceVerifyResult result, const std::string& id = "") {
    pb::LogSrvVerifyDeviceIDRsp rsp;
    rsp.set_verifyresult(result);
    rsp.set_deviceid(id);
    return Bytes(rsp);
}

TEST_F(SessionTest, LogsInOnceThenPullsTenSecondsLaterAndOncePerInterval) {
    Context().AddPlugin<PluginA>();
    Context().StartUp();
    RunSeconds(10 + 20 + 20 + 1);

    ASSERT_EQ(Count("login"), 1u);
    auto login = Arrivals("login")[0];
    auto pulls = Arrivals("pull");
    ASSERT_EQ(pulls.size(), 3u);
    EXPECT_EQ(std::lround((pulls[0] - login) / kFrame), Frames(10) + kReplyFrame);
    EXPECT_EQ(FrameGaps("pull"), (std::vector<long>{Frames(20) + kReplyFrame, Frames(20) + kReplyFrame}));
    EXPECT_EQ(PivotraCoreConfig::pullInterval.load(), 20000);

    auto session = Context().sessionMgr();
    EXPECT_TRUE(session->isLoggedIn());
    EXPECT_EQ(session->accessToken(), logServer_->IssuedTokens().at(0));
    // The pull carries the token and what the plugins filled in.
    auto pull = server_->Requests("POST", logServer_->options().root + "/pull").at(0);
    EXPECT_EQ(pull.QueryParam("AccessToken"), session->accessToken());
    pb::LogSrvPullReq sent;
    ASSERT_TRUE(sent.ParseFromString(pull.body));
    EXPECT_EQ(sent.uid(), "10001");
    // Server time is learnt from the login reply, stamped a frame before it was read.
    EXPECT_EQ(KTTimeUtils::ServerTimeFromLocalDateTimeNow(), KTTimeUtils::CurrentUnixMs() - std::lround(kFrame * 1000));
}

TEST_F(SessionTest, TheLoginRequestCarriesTheDeviceAndApplicationFacts) {
    Context().AddPlugin<PluginA>();
    Context().StartUp();
    RunFramesUntil([&] { return Count("login") == 1; }, 100);

    pb::LogSrvLoginReq req;
    ASSERT_TRUE(req.ParseFromString(server_->Requests("POST", logServer_->options().root + "/login").at(0).body));
    EXPECT_EQ(req.appid(), kAppId);
    EXPECT_EQ(req.appsecret(), kSecret);
    EXPECT_EQ(req.deviceid(), logServer_->KnownDevices().at(0));
    EXPECT_EQ(req.deviceinfo().ostype(), pb::OSTypeAndroid);
    EXPECT_EQ(req.deviceinfo().idfv(), "N/A");
    EXPECT_EQ(req.appinfo().versionname(), "0.0.1");
    EXPECT_EQ(req.appinfo().channelid(), "Editor");
    EXPECT_EQ(req.taskid(), 7);  // from the plugin's login-parameter hook
    // The verified identifier is kept on the device for the next start.
    EXPECT_EQ(PivotraCoreNative::Headless()->GetCachedDeviceId(), req.deviceid());
}

TEST_F(SessionTest, RefusedLoginsAreRetriedTenSecondsMoreApartUpToTwoMinutes) {
    WriteConfig(kAppId, "wrong-secret");
    Context().AddPlugin<PluginA>();
    Context().StartUp();
    engine().RunFrames(Frames(10 + 20 + 30 + 40 + 50 + 60 + 70 + 80 + 90 + 100 + 110 + 120 + 120 + 120) + 20);

    std::vector<long> expected;
    for (int s : {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 120, 120}) expected.push_back(Frames(s) + kReplyFrame);
    EXPECT_EQ(FrameGaps("login"), expected);
    EXPECT_EQ(Count("pull"), 0u);
    EXPECT_FALSE(Context().sessionMgr()->isLoggedIn());
    // Every refused reply still reaches the plugins.
    auto seen = Journal::Get().Of("A:OnPivotraLoginRsp");
    EXPECT_EQ(seen.size(), Count("login"));
    EXPECT_EQ(seen.at(0), "A:OnPivotraLoginRsp " + std::to_string(pb::ERR_CODE_SERVER_AUTH));
}

TEST_F(SessionTest, ALoginReplyWithoutHeadFailsButReachesThePlugins) {
    pb::LogSrvLoginRsp headless;
    headless.set_svrtimestamp(1);
    server_->Script("POST", logServer_->options().root + "/login", devserver::Response::Bytes(Bytes(headless)));
    Context().AddPlugin<PluginA>();
    Context().StartUp();
    RunSeconds(11);
    EXPECT_EQ(Count("login"), 2u);  // the headless reply failed; the retry came 10 s later
    EXPECT_EQ(Journal::Get().Of("A:OnPivotraLoginRsp").size(), 2u);
    EXPECT_TRUE(Context().sessionMgr()->isLoggedIn());
}

TEST_F(SessionTest, RefusedVerificationIsRetriedWithGrowingDelaysAndNoLoginFollows) {
    server_->Script("POST", logServer_->options().root + "/verify_device",
                    devserver::Response::Bytes(VerifyReply(pb::DeviceVerifyReject)), -1);
    Context().StartUp();
    RunSeconds(10 + 20 + 30 + 40 + 1);

    EXPECT_EQ(FrameGaps("verify_device"),
              (std::vector<long>{Frames(10) + kReplyFrame, Frames(20) + kReplyFrame, Frames(30) + kReplyFrame,
                                 Frames(40) + kReplyFrame}));
    EXPECT_EQ(Count("login"), 0u);
    EXPECT_FALSE(KTDeviceInfo::DeviceID().IsCompleted());
}

TEST_F(SessionTest, AFailedPullIsLoggedNeverHandedOnAsASuccessAndTheNextOneFollowsTheInterval) {
    server_->Inject("POST", logServer_->options().root + "/pull", devserver::Fault::Status(500));
    Context().AddPlugin<PluginA>();
    Context().StartUp();
    RunSeconds(10 + 20 + 1);

    EXPECT_EQ(FrameGaps("pull"), std::vector<long>{Frames(20) + kReplyFrame});
    EXPECT_EQ(LinesContaining("PivotraPull failed. status code: 500, msg: Internal Server Error").size(), 1u);
    // Only the pull that got a reply reached the plugins.
    EXPECT_EQ(Journal::Get().Of("A:OnPivotraPullRsp"), std::vector<std::string>{"A:OnPivotraPullRsp 0"});
}

TEST_F(SessionTest, APullTheServerRefusesIsAFailure) {
    Context().AddPlugin<PluginA>();
    Context().StartUp();
    RunSeconds(5);
    ASSERT_TRUE(Context().sessionMgr()->isLoggedIn());

    pb::LogSrvPullRsp refused;
    refused.mutable_head()->set_code(pb::ERR_CODE_SERVER_AUTH);
    server_->Script("POST", logServer_->options().root + "/pull", devserver::Response::Bytes(Bytes(refused)));
    auto result = Context().sessionMgr()->pullRequest().GetResultAsync({});
    RunFramesUntil([&] { return result.IsCompleted(); }, 10);
    EXPECT_FALSE(result.Result().success);
    ASSERT_TRUE(result.Result().reply);
    EXPECT_EQ(Journal::Get().Of("A:OnPivotraPullRsp").back(), "A:OnPivotraPullRsp " + std::to_string(pb::ERR_CODE_SERVER_AUTH));
    EXPECT_EQ(LinesContaining("pull refused, code: 50").size(), 1u);
}

TEST_F(SessionTest, ConcurrentCallersShareOneLoginAttempt) {
    Context().StartUp();
    auto session = Context().sessionMgr();
    CancellationTokenSource cts;
    auto second = session->WaitForPivotraLoggedInTillDeath(cts.Token());
    auto third = session->WaitForPivotraLoggedIn(cts.Token());
    RunFramesUntil([&] { return second.IsCompleted() && third.IsCompleted(); }, 100);

    EXPECT_EQ(Count("login"), 1u);
    EXPECT_TRUE(third.Result());
    EXPECT_EQ(LinesContaining("[PivotraLogin] reuse completion source").size(), 2u);
    EXPECT_EQ(LinesContaining("[PivotraLogin] create completion source").size(), 1u);

    // Once logged in, callers get the kept success without a request.
    auto later = session->WaitForPivotraLoggedIn(cts.Token());
    auto again = session->loginRequest().GetResultAsync(cts.Token());
    ASSERT_TRUE(later.IsCompleted() && again.IsCompleted());
    EXPECT_TRUE(later.Result());
    EXPECT_TRUE(again.Result().success);
    engine().RunFrames(3);
    EXPECT_EQ(Count("login"), 1u);
}

TEST_F(SessionTest, ADroppedLoginTimesOutOnTheEngineClockAndIsRetried) {
    server_->Inject("POST", logServer_->options().root + "/login", devserver::Fault::Drop());
    Context().StartUp();
    RunSeconds(KTHttpClient::TIMEOUT_SECONDS + 10 + 1);
    EXPECT_EQ(FrameGaps("login"), std::vector<long>{Frames(KTHttpClient::TIMEOUT_SECONDS + 10)});
    EXPECT_EQ(LinesContaining("PivotraLogin response is null").size(), 1u);
    EXPECT_TRUE(Context().sessionMgr()->isLoggedIn());
}

TEST_F(SessionTest, DestroyingTheSdkDuringTheFirstWaitStopsTheWorkerBeforeAnyPull) {
    Context().StartUp();
    RunSeconds(5);
    ASSERT_TRUE(Context().sessionMgr()->isLoggedIn());
    engine::Destroy(&Context().lifecycleObserver()->gameObject());
    RunSeconds(20);
    EXPECT_EQ(Count("pull"), 0u);
    EXPECT_EQ(LinesContaining("worker stopped").size(), 1u);
    EXPECT_FALSE(PivotraContext::HasInstance());
}

TEST_F(SessionTest, AMissingConfigurationEndsTheWorkerWithOneErrorAndNoPulls) {
    std::filesystem::remove(root_ / "packed" / "PivotraCoreConfig.json");
    Context().StartUp();
    RunSeconds(30);
    EXPECT_EQ(Count("login"), 0u);
    EXPECT_EQ(Count("pull"), 0u);
    EXPECT_EQ(LinesContaining("PivotraCoreConfig not found!").size(), 1u);
    std::size_t errors = 0;
    for (auto& l : output_->Lines())
        if (l.level == KTLogLevel::ERROR && l.text.find("needs PivotraCoreConfig") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1u);
    EXPECT_TRUE(LinesContaining("worker stopped").empty());
}

TEST_F(SessionTest, NoCredentialEverAppearsInALogLine) {
    Context().AddPlugin<PluginA>();
    Context().StartUp();
    RunSeconds(10 + 20 + 1);
    ASSERT_EQ(Count("pull"), 2u);

    auto tokens = logServer_->IssuedTokens();
    ASSERT_EQ(tokens.size(), 1u);
    auto all = lines();
    ASSERT_GT(all.size(), 20u);
    for (auto& line : all) {
        EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
        EXPECT_EQ(line.find(tokens[0]), std::string::npos) << line;
    }
    // The lines that would have carried them show the mask instead.
    EXPECT_FALSE(LinesContaining(R"("AppSecret":"******")").empty());
    EXPECT_FALSE(LinesContaining(R"("AccessToken":"******")").empty());
    EXPECT_FALSE(LinesContaining("AccessToken=******").empty());
    EXPECT_FALSE(LinesContaining(R"(appSecret:"******")").empty());
}

}  // namespace
}  // namespace pivotra::test
