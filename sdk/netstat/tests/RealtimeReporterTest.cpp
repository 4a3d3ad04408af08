// The realtime reporter against the devserver's realtime endpoint: when a batch leaves,
// what it holds, and how a refused batch is retried.

#include <gtest/gtest.h>

#include "pivotra/error.pb.h"
#include "sdk/core/KTCryptoUtils.h"
#include "sdk/netstat/tests/NetStatFixture.h"

namespace pivotra::test {
namespace {

class RealtimeReporterTest : public NetStatTest {
protected:
    void SetUp() override {
        NetStatTest::SetUp();
        // Logged in with statistics off: the worker ends, the reporter is started by hand.
        StartSdk();
        RunFramesUntil([&] { return Logged("Network statistis is disabled!!"); }, 100);
        NetStatConfig::IsStatEnabled = true;
    }
    static std::shared_ptr<pb::EventReportConfig> Config(std::int64_t maxCached, std::int64_t maxDelay,
                                                         pb::NetworkProto proto, std::string endpoint) {
        auto c = std::make_shared<pb::EventReportConfig>();
        c->set_endpoint(std::move(endpoint));
        c->set_proto(proto);
        c->set_maxcached(maxCached);
        c->set_maxdelay(maxDelay);
        return c;
    }
    std::string Endpoint() const { return server_->BaseUrl() + std::string(devserver::NetStatReport::REALTIME_PATH); }
    void Start(std::int64_t maxCached, std::int64_t maxDelay, pb::NetworkProto proto = pb::NetworkProtoHTTP) {
        startedAt_ = clock().MonotonicSeconds();
        RealtimeReporter::Start(Config(maxCached, maxDelay, proto, Endpoint()));
    }
    void Queue(int n) {
        for (int i = 0; i < n; ++i) MsgQueue::Instance()->AddNetworkStat(Stat("rt", i + 1));
    }
    std::vector<double> Arrivals() const {
        std::vector<double> out;
        for (auto& r : server_->Requests("POST", std::string(devserver::NetStatReport::REALTIME_PATH)))
            out.push_back(r.receivedAt);
        return out;
    }

    double startedAt_ = 0;
};

TEST_F(RealtimeReporterTest, ABatchLeavesAtMaxCachedRecordsOrAfterMaxDelay) {
    struct Case {
        const char* name;
        std::int64_t maxCached, maxDelay;
        int records;
        double sentAfterMin, sentAfterMax;  // seconds after the records were queued
    };
    const Case cases[] = {
        {"49 of 50 wait for the delay", 50, 30000, 49, 29.0, 31.1},
        {"50 of 50 leave at the next poll", 50, 30000, 50, 0.0, 1.2},
        {"MaxCached 0 sends every poll with a record", 0, 30000, 1, 0.0, 1.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_->ClearRequests();
        Start(c.maxCached, c.maxDelay);
        engine().RunFrames(3);
        Queue(c.records);
        const double queuedAt = clock().MonotonicSeconds();
        RunFramesUntil([&] { return !Arrivals().empty(); }, 400);
        const double after = Arrivals()[0] - queuedAt;
        EXPECT_GE(after, c.sentAfterMin);
        EXPECT_LE(after, c.sentAfterMax);
        RunFramesUntil([&] { return netstat_->Accepted().size() == 1; }, 2000);
        EXPECT_EQ(netstat_->Accepted()[0].records.size(), 3u + c.records);
        RealtimeReporter::Stop();
        RunFramesUntil([&] { return RealtimeReporter::LoopTask().IsCompleted(); }, 20000);
        auto logs = netstat_->Accepted();
        (void)logs;
        netstat_ = std::make_unique<devserver::NetStatReport>(*server_, *logServer_);
    }
}

TEST_F(RealtimeReporterTest, HeadersGoWithTheFirstBatchOnlyAndTheRequestIsSigned) {
    Start(1, 30000);
    Queue(1);
    RunFramesUntil([&] { return netstat_->Accepted().size() == 1; }, 50);
    Queue(2);
    RunFramesUntil([&] { return netstat_->Accepted().size() == 2; }, 50);
    const auto accepted = netstat_->Accepted();
    EXPECT_EQ(Types(accepted[0].records), (std::vector<std::uint32_t>{2, 1, 3, 5}));
    EXPECT_EQ(Types(accepted[1].records), (std::vector<std::uint32_t>{5, 5}));

    const auto post = server_->Requests("POST", std::string(devserver::NetStatReport::REALTIME_PATH))[0];
    const std::string token = Context().sessionMgr()->accessToken();
    auto id = KTDeviceInfo::DeviceID();
    Await(id);
    const std::string checksum = KTCryptoUtils::MD5EncodeString32(std::string(kAppId) + kSecret + token + id.Result());
    EXPECT_EQ(post.query, "AccessToken=" + token + "&DeviceID=" + id.Result() + "&CheckSum=" + checksum);
    EXPECT_EQ(post.Header("Content-Type"), "");
    EXPECT_TRUE(Logged("Start reporting 1 records by Http"));
    // Each accepted batch raises the upload position to the server's sequence.
    EXPECT_EQ(NetStatSessionMgr::Instance()->uploadedMaxSeq, 2);
}

TEST_F(RealtimeReporterTest, AnEmptyQueueNeverSends) {
    Start(0, 1000);
    RunSeconds(60);
    EXPECT_TRUE(Arrivals().empty());
    EXPECT_TRUE(RealtimeReporter::IsRunning());
}

TEST_F(RealtimeReporterTest, ARefusedBatchIsRetriedFiveSecondsLongerEachTime) {
    netstat_->Refuse(pb::ERR_CODE_SERVER_BAD_PARAM, 3);
    Start(1, 30000);
    Queue(1);
    RunFramesUntil([&] { return netstat_->Accepted().size() == 1; }, 500);
    const auto times = Arrivals();
    ASSERT_EQ(times.size(), 4u);
    const double expected[] = {5, 10, 15};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(times[i + 1] - times[i], expected[i], 0.35) << i;
    // The same bytes each time.
    const auto posts = server_->Requests("POST", std::string(devserver::NetStatReport::REALTIME_PATH));
    EXPECT_EQ(posts[0].body, posts[3].body);
}

TEST_F(RealtimeReporterTest, AnotherProtocolBuildsTheBatchAndOnlyRetries) {
    Start(1, 30000, pb::NetworkProtoTCP);
    Queue(1);
    RunSeconds(35);
    EXPECT_TRUE(Arrivals().empty());
    EXPECT_EQ(MsgQueue::Instance()->count(), 0u);
    EXPECT_TRUE(Logged("Start reporting 1 records by Tcp"));
    EXPECT_TRUE(Logged("wait 5000ms for retry.."));
    EXPECT_TRUE(Logged("wait 10000ms for retry.."));
    EXPECT_TRUE(Logged("wait 15000ms for retry.."));
    // A stop ends the wait in progress at once.
    RealtimeReporter::Stop();
    RunFramesUntil([&] { return Logged("loop end"); }, 3);
    RunFramesUntil([] { return RealtimeReporter::LoopTask().IsCompleted(); }, 20000);
}

TEST_F(RealtimeReporterTest, WithoutEndpointOrProtocolTheReporterNeverStarts) {
    for (auto config : {Config(1, 1000, pb::NetworkProtoHTTP, ""), Config(1, 1000, pb::NetworkProtoNone, Endpoint())}) {
        RealtimeReporter::Start(config);
        EXPECT_FALSE(RealtimeReporter::IsRunning());
    }
    RealtimeReporter::Start(nullptr);
    EXPECT_FALSE(RealtimeReporter::IsRunning());
    EXPECT_EQ(LinesContaining("Event reporter config not found, disable realtime reporting.").size(), 3u);

    // Through the worker: it hands over and ends, and the records stay queued.
    NetStatConfig::SetReportCfg(Config(1, 1000, pb::NetworkProtoHTTP, ""));
    Queue(2);
    NetStatWorker::DestroyInstance();
    NetStatWorker::Instance()->Start();
    RunFramesUntil([] { return NetStatWorker::Instance()->task().IsCompleted(); }, 20000);
    RunSeconds(5);
    EXPECT_EQ(MsgQueue::Instance()->count(), 2u);
    EXPECT_TRUE(Arrivals().empty());
}

}  // namespace
}  // namespace pivotra::test
