/*
 * Drives a LogServer through its HTTP routes with protobuf bodies and checks login, pull, device
 * verification, the network settings handed out at login and the state kept between runs. A
 * request goes from Login or PostMessage through Post, which settles the server while pumping the
 * client and then takes the reply. Refusals of well-formed requests arrive as HTTP 200 with an
 * error code in the reply's head, while bytes that do not parse get a 400. The last tests but one
 * read options from JSON and need no server.
 */
#include "tools/devserver/LogServer.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "pivotra/error.pb.h"
#include "pivotra/logsrv_api.pb.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/tests/LoopbackClient.h"

namespace devserver {
namespace {

namespace pb = kestrune::pivotra::proto;
using test::LoopbackClient;

Server::Options ServerOptions(engine::Clock* clock) {
    Server::Options o;
    o.clock = clock;
    return o;
}

class LogServerTest : public ::testing::Test {
protected:
    // The server is already running when the LogServer is put on it. The pull interval of 60000
    // differs from the default of 300000, so a login reply that carries it shows that the option
    // was used.
    void SetUp() override {
        server_.Start();
        LogServer::Options options;
        options.appId = "app-1";
        options.appSecret = "s3cr3t";
        options.pullIntervalMs = 60000;
        logServer_ = std::make_unique<LogServer>(server_, options);
    }

    LoopbackClient::Result Post(const std::string& path, const std::string& body) {
        int id = client_.Send("POST", logServer_->RootUrl() + path, body);
        // Settle is given the client's count of unanswered requests, so client and server advance
        // together on this one thread.
        EXPECT_TRUE(server_.Settle([this] { return client_.Pump(); }));
        auto r = client_.Take(id);
        if (!r) throw std::runtime_error("no reply to " + path);
        return *r;
    }

    // Expects status 200 even for requests the server turns down, so callers look at
    // head().code(). The checks are EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    template <class Rsp>
    Rsp PostMessage(const std::string& path, const google::protobuf::Message& req) {
        auto r = Post(path, req.SerializeAsString());
        EXPECT_EQ(r.status, 200);
        Rsp rsp;
        EXPECT_TRUE(rsp.ParseFromString(r.body));
        return rsp;
    }

    pb::LogSrvLoginRsp Login(const std::string& appId, const std::string& secret, const std::string& device = "d1") {
        pb::LogSrvLoginReq req;
        req.set_appid(appId);
        req.set_appsecret(secret);
        req.set_deviceid(device);
        return PostMessage<pb::LogSrvLoginRsp>("/login", req);
    }

    // The order of these members matters: server_ is initialised with the address of clock_, and
    // since members are destroyed in reverse, logServer_ goes before the server it was built on.
    engine::VirtualClock clock_;
    Server server_{ServerOptions(&clock_)};
    std::unique_ptr<LogServer> logServer_;
    LoopbackClient client_;
};

TEST_F(LogServerTest, LoginIssuesATokenThePullIntervalAndTheServerTime) {
    auto rsp = Login("app-1", "s3cr3t");
    EXPECT_EQ(rsp.head().code(), 0);
    // The reply counts in milliseconds and the clock in microseconds: 1234567 on the clock would
    // be sent as 1234.
    EXPECT_EQ(rsp.svrtimestamp(), clock_.UtcNowMicros() / 1000);
    EXPECT_EQ(rsp.cfg().pullinterval(), 60000);
    ASSERT_FALSE(rsp.accesstoken().empty());
    EXPECT_EQ(logServer_->IssuedTokens(), std::vector<std::string>{rsp.accesstoken()});
}

TEST_F(LogServerTest, LoginRefusesWhatARealServerRefuses) {
    struct Case {
        const char* name;
        std::string appId, secret, device;
        int code;
    } cases[] = {
        {"wrong secret", "app-1", "guess", "d1", pb::ERR_CODE_SERVER_AUTH},
        {"unknown application", "app-2", "s3cr3t", "d1", pb::ERR_CODE_SERVER_AUTH},
        {"no device id", "app-1", "s3cr3t", "", pb::ERR_CODE_SERVER_BAD_PARAM},
    };
    for (auto& c : cases) {
        auto rsp = Login(c.appId, c.secret, c.device);
        EXPECT_EQ(rsp.head().code(), c.code) << c.name;
        EXPECT_TRUE(rsp.accesstoken().empty()) << c.name;
    }
    EXPECT_TRUE(logServer_->IssuedTokens().empty());
    // Every 0xff byte says that another byte of the number follows, so this is an unfinished
    // protobuf tag and cannot parse.
    EXPECT_EQ(Post("/login", "\xff\xff\xff").status, 400);
}

TEST_F(LogServerTest, PullKnowsOnlyIssuedTokens) {
    auto token = Login("app-1", "s3cr3t").accesstoken();
    pb::LogSrvPullReq req;
    // The token travels in the query string, not in the message. It is appended unescaped, so this
    // relies on tokens made of characters a URL can carry as they are.
    EXPECT_EQ(PostMessage<pb::LogSrvPullRsp>("/pull?AccessToken=" + token, req).head().code(), 0);
    EXPECT_EQ(PostMessage<pb::LogSrvPullRsp>("/pull?AccessToken=forged", req).head().code(), pb::ERR_CODE_SERVER_AUTH);
    EXPECT_EQ(PostMessage<pb::LogSrvPullRsp>("/pull", req).head().code(), pb::ERR_CODE_SERVER_AUTH);
}

TEST_F(LogServerTest, VerifyDeviceAssignsNewIdsAndConfirmsKnownOnes) {
    pb::LogSrvVerifyDeviceIDReq req;
    req.set_ostype(pb::OSTypeAndroid);
    req.set_deviceid("12345");  // cached on the device, unknown here
    auto first = PostMessage<pb::LogSrvVerifyDeviceIDRsp>("/verify_device", req);
    EXPECT_EQ(first.verifyresult(), pb::DeviceVerifyResultNew);
    ASSERT_FALSE(first.deviceid().empty());
    // An id the server did not assign is replaced, not adopted. Only the replacement, sent back
    // below, is confirmed as known.
    EXPECT_NE(first.deviceid(), "12345");

    req.set_deviceid(first.deviceid());
    auto again = PostMessage<pb::LogSrvVerifyDeviceIDRsp>("/verify_device", req);
    EXPECT_EQ(again.verifyresult(), pb::DeviceVerifyResultUpdate);
    EXPECT_EQ(again.deviceid(), first.deviceid());
}

TEST_F(LogServerTest, EndpointPlaceholdersNameThisServerAndTheGivenListeners) {
    auto netstat = LogServer::OptionsFromJson(R"({"netstat": {
        "reqFix": [{"urlPrefix": "https://{game}/m/", "srvDomain": "game"}, {"urlPrefix": "http://{server}/", "srvDomain": "log"}],
        "detectTasks": [{"id": 1, "type": 21, "dstList": "{echo},{server}"}, {"id": 2, "type": 41, "dstList": "http://{server}/p"}]}})")
                       .netstat;
    logServer_->SetNetStat(netstat);
    const std::string self = server_.BaseUrl().substr(std::string("http://").size());
    // Without the echo listener and the game server their task and rule stay out.
    auto rsp = Login("app-1", "s3cr3t");
    // Of the two rules only the {server} one can be filled in, and it moves up to index 0. The
    // first task is left out whole because {echo} is unknown, although its {server} part could be
    // filled.
    ASSERT_EQ(rsp.reqfixcfg_size(), 1);
    EXPECT_EQ(rsp.reqfixcfg(0).urlprefix(), "http://" + self + "/");
    ASSERT_EQ(rsp.networkdetecttasklist_size(), 1);
    EXPECT_EQ(rsp.networkdetecttasklist(0).dstlist(), "http://" + self + "/p");
    logServer_->SetEndpoint("echo", "127.0.0.1:7");
    logServer_->SetEndpoint("game", "127.0.0.1:443");
    // The same LogServer now sends both rules and both tasks in the order of the JSON, so the
    // placeholders are resolved at login and not when SetNetStat is called.
    rsp = Login("app-1", "s3cr3t");
    ASSERT_EQ(rsp.reqfixcfg_size(), 2);
    EXPECT_EQ(rsp.reqfixcfg(0).urlprefix(), "https://127.0.0.1:443/m/");
    ASSERT_EQ(rsp.networkdetecttasklist_size(), 2);
    EXPECT_EQ(rsp.networkdetecttasklist(0).dstlist(), "127.0.0.1:7," + self);
}

TEST(LogServerOptions, ReadFromJsonKeepingDefaults) {
    auto o = LogServer::OptionsFromJson(R"({"appId":"a","appSecret":"b"})");
    EXPECT_EQ(o.appId, "a");
    EXPECT_EQ(o.appSecret, "b");
    EXPECT_EQ(o.root, "/logsrv/api");
    EXPECT_EQ(o.pullIntervalMs, 300000);
    // Valid JSON that is not an object is refused just like text that breaks off. Only
    // std::exception is promised here, not a particular type.
    EXPECT_THROW(LogServer::OptionsFromJson("[1]"), std::exception);
    EXPECT_THROW(LogServer::OptionsFromJson("{"), std::exception);
}

TEST(LogServerOptions, DetectionTasksAimOnlyAtThisMachine) {
    auto o = LogServer::OptionsFromJson(R"({"netstat": {"reqFix": [{"urlPrefix": "http://a/", "srvDomain": "d"}],
        "detectTasks": [{"id": 3, "type": 20, "dstList": "127.0.0.1:80,[::1]:81,localhost:82", "retryTimes": 2},
                        {"id": 4, "type": 41, "dstList": "http://127.0.0.1:9/x"}]}})");
    // The loopback limit is for detection tasks: this rule's prefix names the host "a" and is
    // still accepted.
    ASSERT_EQ(o.netstat.reqFix.size(), 1u);
    EXPECT_EQ(o.netstat.reqFix[0].srvDomain, "d");
    ASSERT_EQ(o.netstat.detectTasks.size(), 2u);
    EXPECT_EQ(o.netstat.detectTasks[0].retryTimes, 2);
    for (const char* dst : {"10.0.0.1:80", "http://example.test/", "127.0.0.1:80,example.test:80", "a1.127.0.0.1"})
        EXPECT_THROW(LogServer::OptionsFromJson(std::string(R"({"netstat": {"detectTasks": [{"id": 1, "dstList": ")") + dst +
                                                R"("}]}})"),
                     std::invalid_argument)
            << dst;
}

TEST_F(LogServerTest, WithAStateFileTheDevicesAndTheirSequencesOutlastTheRun) {
    const std::string stateFile = ::testing::TempDir() + "logsrv-state-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
    // A file left by a run that stopped early would bring in old devices and sequences, and the
    // first login below would not start at 3.
    std::remove(stateFile.c_str());
    LogServer::Options options = logServer_->options();
    options.netstat.uploadSeq = 3;
    options.stateFile = stateFile;
    // Captures `options` by reference, so later changes to them apply to the next run. The new
    // LogServer is constructed before the assignment destroys the old one, so state written only
    // in the old one's destructor would come after the new one's constructor.
    auto run = [&] { logServer_ = std::make_unique<LogServer>(server_, options); };

    run();
    pb::LogSrvVerifyDeviceIDReq verify;
    verify.set_ostype(pb::OSTypeAndroid);
    const std::string assigned = PostMessage<pb::LogSrvVerifyDeviceIDRsp>("/verify_device", verify).deviceid();
    ASSERT_FALSE(assigned.empty());
    EXPECT_EQ(Login("app-1", "s3cr3t", assigned).uploadseq(), 3) << "a new device starts at the first sequence";
    logServer_->RaiseUploadSeq(assigned, 17);
    logServer_->RaiseUploadSeq("d2", 5);
    logServer_->RaiseUploadSeq("d2", 4);  // never lowered

    run();  // the next run of the devserver
    struct Case {
        std::string device;
        std::int64_t seq;
    };
    // "d2" was raised to 5 and then offered 4, so it keeps 5. "d3" was never raised and gets the
    // configured uploadSeq of 3. Neither was ever assigned by /verify_device, so sequences are
    // kept for ids that a client merely names.
    const Case cases[] = {{assigned, 17}, {"d2", 5}, {"d3", 3}};
    for (const Case& c : cases) EXPECT_EQ(Login("app-1", "s3cr3t", c.device).uploadseq(), c.seq) << c.device;
    verify.set_deviceid(assigned);
    EXPECT_EQ(PostMessage<pb::LogSrvVerifyDeviceIDRsp>("/verify_device", verify).verifyresult(),
              pb::DeviceVerifyResultUpdate)
        << "the device this server assigned is still known";
    // Without an id the request asks for a new one. Numbering that began again with each run could
    // hand out `assigned` a second time.
    verify.clear_deviceid();
    EXPECT_NE(PostMessage<pb::LogSrvVerifyDeviceIDRsp>("/verify_device", verify).deviceid(), assigned)
        << "a new device gets an id of its own";

    // Without the file nothing is remembered.
    options.stateFile.clear();
    // The state file is removed only at the end of the test, so getting 3 and not 17 here comes
    // from the cleared option.
    run();
    EXPECT_EQ(Login("app-1", "s3cr3t", assigned).uploadseq(), 3);
    std::remove(stateFile.c_str());
}

}  // namespace
}  // namespace devserver
