// Network detection tasks against loopback peers: TCP connects and exchanges, HTTP
// requests, name lookups through the table resolver, and the queue's retries and
// finished-task preference.

#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <thread>

#include "engine/PlayerPrefs.h"
#include "pivotra/struct.pb.h"
#include "sdk/netstat/DetectTaskRunner.h"
#include "sdk/netstat/tests/ConnStatFixture.h"
#include "tools/devserver/EchoListener.h"

namespace pivotra::test {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using Config = DetectTaskRunner::Config;

// A loopback peer that accepts one connection, reads `expect` bytes and answers with
// `reply` in pieces.
class EchoPeer {
public:
    EchoPeer(std::size_t expect, std::vector<std::string> reply, bool closeEarly = false)
        : acceptor_(io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)), port_(acceptor_.local_endpoint().port()) {
        thread_ = std::thread([this, expect, reply, closeEarly] {
            boost::system::error_code ec;
            tcp::socket socket(io_);
            acceptor_.accept(socket, ec);
            accepted_ = true;
            if (ec || closing_) return;
            std::string got(expect, '\0');
            if (expect) asio::read(socket, asio::buffer(got), ec);
            {
                std::lock_guard lock(mutex_);
                received_ = got;
            }
            for (const auto& piece : reply) {
                asio::write(socket, asio::buffer(piece), ec);
                std::this_thread::yield();
            }
            if (closeEarly) socket.close(ec);
            else asio::read(socket, asio::buffer(got.data(), 1), ec);  // until the prober closes
        });
    }
    ~EchoPeer() {
        closing_ = true;
        if (!accepted_) {
            // A blocking accept ends only with a connection.
            asio::io_context io;
            tcp::socket wake(io);
            boost::system::error_code ec;
            wake.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_), ec);
        }
        if (thread_.joinable()) thread_.join();
    }
    std::string Endpoint() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string Received() {
        if (thread_.joinable()) thread_.join();
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    std::atomic<bool> accepted_{false};
    std::atomic<bool> closing_{false};
    std::mutex mutex_;
    std::string received_;
    asio::io_context io_;
    tcp::acceptor acceptor_;
    std::uint16_t port_;
    std::thread thread_;
};

// A loopback port that refuses connections: bound (without address reuse) and never
// listening while it lives, so no listener of a test running beside this one takes it.
class RefusingPort {
public:
    RefusingPort() : socket_(io_) {
        socket_.open(tcp::v4());
        socket_.bind(tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    }
    std::string Endpoint() const { return "127.0.0.1:" + std::to_string(socket_.local_endpoint().port()); }

private:
    asio::io_context io_;
    tcp::socket socket_;
};

class DetectTaskRunnerTest : public ConnStatTest {
protected:
    void SetUp() override {
        ConnStatTest::SetUp();
        DetectTaskRunner::Reset();
        engine::PlayerPrefs::DeleteKey(DetectTaskRunner::MAX_COMPLETED_TASK_ID_KEY);
        resolver_->table["v6only.example.test"] = {"::1"};
        resolver_->table["name.example.test"] = {"10.4.4.4"};
    }
    void TearDown() override {
        DetectTaskRunner::Reset();
        ConnStatTest::TearDown();
    }
    static Config MakeTask(std::int32_t id, pb::NetworkDetectType type, std::string dst, std::int32_t retries = 1) {
        Config t;
        t.set_id(id);
        t.set_detecttype(type);
        t.set_dstlist(std::move(dst));
        t.set_retrytimes(retries);
        return t;
    }
    bool RunOne(const Config& task) {
        auto result = std::make_shared<bool>(false);
        Await(Work([task, result]() -> pivotra::Task<> { *result = co_await DetectTaskRunner::RunTask(task, {}); }));
        return *result;
    }
    // The reply handler of the pull that started a run awaits the whole run, so the client
    // counts that pull as unanswered until the run ends: frames wait for every request but
    // that one (the run's own HTTP probes and the later pulls), as they wait for the work.
    void SettleBesideThePull() {
        engine().RemoveSettler(settler_);
        settler_ = engine().AddSettler(server_->Settler([] {
            const std::size_t inFlight = KTHttpClient::InFlight();
            return DetectTaskRunner::IsRunning() && inFlight > 0 ? inFlight - 1 : inFlight;
        }));
    }
    std::vector<pb::NetworkEvent> Events() { return Drained<pb::NetworkEvent>(); }
    static std::int32_t Preference() { return engine::PlayerPrefs::GetInt(DetectTaskRunner::MAX_COMPLETED_TASK_ID_KEY, 0); }
};

TEST_F(DetectTaskRunnerTest, DataTextsDecodeByTheirType) {
    using B = std::vector<std::uint8_t>;
    struct Case {
        pb::DataEncodeType type;
        const char* text;
        std::optional<B> bytes;
    };
    const Case cases[] = {
        {pb::DataEncodeTypeHex, "0a1b", B{10, 27}},   {pb::DataEncodeTypeHex, "0a1", B{10}},
        {pb::DataEncodeTypeRaw, "hi", B{'h', 'i'}},   {pb::DataEncodeTypeBase64, "AQI=", B{1, 2}},
        {pb::DataEncodeTypeRaw, "", std::nullopt},    {pb::DataEncodeTypeNone, "0a", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(DetectTaskRunner::DecodeData(c.type, c.text), c.bytes) << c.text;
    EXPECT_FALSE(DetectTaskRunner::IsIPAddressFormat("a1.2.3.4b"));
    EXPECT_TRUE(DetectTaskRunner::IsIPAddressFormat("1.2.3.4"));
}

TEST_F(DetectTaskRunnerTest, TcpConnectToAListenerAndARefusal) {
    EchoPeer peer(0, {});
    EXPECT_TRUE(RunOne(MakeTask(1, pb::DetectTypeTCPConnect, peer.Endpoint())));
    auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].success());
    EXPECT_EQ(events[0].srvip(), "127.0.0.1");
    EXPECT_EQ(events[0].srvdomain(), "127.0.0.1");
    EXPECT_EQ(events[0].taskid(), 1);

    // A refusal ends the run at once: no event, no second destination.
    EchoPeer second(0, {});
    const RefusingPort refusing;
    EXPECT_FALSE(RunOne(MakeTask(2, pb::DetectTypeTCPConnect, refusing.Endpoint() + "," + second.Endpoint(), 3)));
    EXPECT_TRUE(Events().empty());
    // Malformed destinations fail the same way.
    for (const char* dst : {"127.0.0.1", "127.0.0.1:http", "unknown.example.test:80", "v6only.example.test:80"})
        EXPECT_FALSE(RunOne(MakeTask(3, pb::DetectTypeTCPConnect, dst))) << dst;
    EXPECT_TRUE(Events().empty());
}

TEST_F(DetectTaskRunnerTest, TcpProbesOfTheDevserversEchoListener) {
    devserver::EchoListener echo;
    echo.Start();
    EXPECT_TRUE(RunOne(MakeTask(11, pb::DetectTypeTCPConnect, echo.Endpoint())));
    struct Case {
        const char* expect;
        bool ok;
    };
    for (const Case c : {Case{"0a1b", true}, Case{"0a1c", false}}) {
        auto task = MakeTask(12, pb::DetectTypeTCPData, echo.Endpoint());
        task.set_senddatatype(pb::DataEncodeTypeHex);
        task.set_senddata("0a1b");
        task.set_expectdatatype(pb::DataEncodeTypeHex);
        task.set_expectdata(c.expect);
        EXPECT_EQ(RunOne(task), c.ok) << c.expect;
    }
    const auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_TRUE(events[0].success());
    EXPECT_TRUE(events[1].success());
    EXPECT_FALSE(events[2].success());
    for (const auto& event : events) EXPECT_EQ(event.srvip(), "127.0.0.1");
    EXPECT_EQ(echo.Connections(), 3u);
    EXPECT_EQ(echo.Received(), std::string("\x0a\x1b\x0a\x1b", 4));
}

TEST_F(DetectTaskRunnerTest, TcpDataReadsEveryExpectedByteBeforeComparing) {
    struct Case {
        const char* name;
        std::vector<std::string> reply;
        bool closeEarly;
        bool ok;
        bool event;
    };
    const Case cases[] = {
        {"two pieces", {"po", "ng"}, false, true, true},
        {"different bytes", {"pang"}, false, false, true},
        {"closed before all arrived", {"po"}, true, false, false},
    };
    for (const auto& c : cases) {
        EchoPeer peer(4, c.reply, c.closeEarly);
        auto task = MakeTask(5, pb::DetectTypeTCPData, peer.Endpoint());
        task.set_senddatatype(pb::DataEncodeTypeRaw);
        task.set_senddata("ping");
        task.set_expectdatatype(pb::DataEncodeTypeHex);
        task.set_expectdata("706f6e67");  // "pong"
        task.set_timeout(3000);
        EXPECT_EQ(RunOne(task), c.ok) << c.name;
        const auto events = Events();
        ASSERT_EQ(events.size(), c.event ? 1u : 0u) << c.name;
        if (c.event) {
            EXPECT_EQ(events[0].success(), c.ok) << c.name;
        }
        EXPECT_EQ(peer.Received(), "ping") << c.name;
    }
}

TEST_F(DetectTaskRunnerTest, HttpStatusesAndBodies) {
    server_->Handle("GET", "/probe/ok", [](const auto&) { return devserver::Response::Text(200, "pong"); });
    server_->Handle("GET", "/probe/missing", [](const auto&) { return devserver::Response::Text(404, "gone"); });
    server_->Handle("POST", "/probe/echo", [](const auto& r) { return devserver::Response::Text(200, r.body); });
    const auto base = server_->BaseUrl();
    struct Case {
        const char* name;
        pb::NetworkDetectType type;
        std::string path;
        const char* expectCode;
        const char* expectData;
        bool ok;
    };
    const Case cases[] = {
        {"200", pb::DetectTypeHTTPGet, "/probe/ok", "", "", true},
        {"404 expected", pb::DetectTypeHTTPGet, "/probe/missing", "404", "", true},
        {"200 when 404 expected", pb::DetectTypeHTTPGet, "/probe/ok", "404", "", false},
        {"0 means the usual test", pb::DetectTypeHTTPGet, "/probe/ok", "0", "", true},
        {"404 plain", pb::DetectTypeHTTPGet, "/probe/missing", "", "", false},
        {"body as expected", pb::DetectTypeHTTPGet, "/probe/ok", "", "pong", true},
        {"body of another length", pb::DetectTypeHTTPGet, "/probe/ok", "", "pongs", false},
        {"posted body echoed", pb::DetectTypeHTTPPost, "/probe/echo", "", "ping", true},
    };
    for (const auto& c : cases) {
        auto task = MakeTask(6, c.type, base + c.path);
        task.set_excepthttpcode(c.expectCode);
        task.set_expectdatatype(pb::DataEncodeTypeRaw);
        task.set_expectdata(c.expectData);
        task.set_senddatatype(pb::DataEncodeTypeRaw);
        task.set_senddata("ping");
        EXPECT_EQ(RunOne(task), c.ok) << c.name;
        const auto events = Events();
        ASSERT_EQ(events.size(), 1u) << c.name;
        EXPECT_EQ(events[0].success(), c.ok) << c.name;
        EXPECT_EQ(events[0].url(), base + c.path) << c.name;
        EXPECT_EQ(events[0].filesize(), 4) << c.name;
    }
    // HEAD asks for the status alone.
    auto head = MakeTask(6, pb::DetectTypeHTTPHead, base + "/probe/ok");
    EXPECT_TRUE(RunOne(head));
    ASSERT_EQ(Events().size(), 1u);
    ASSERT_EQ(server_->Requests("HEAD", "/probe/ok").size(), 1u);
    head.set_dstlist(base + "/probe/missing");
    EXPECT_FALSE(RunOne(head));
    ASSERT_EQ(Events().size(), 1u);
    // No server: an event without success or sizes; a status that is no number: no event.
    const RefusingPort refusing;
    auto dead = MakeTask(7, pb::DetectTypeHTTPGet, "http://" + refusing.Endpoint() + "/x");
    EXPECT_FALSE(RunOne(dead));
    auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].success());
    EXPECT_EQ(events[0].filesize(), 0);
    auto bad = MakeTask(8, pb::DetectTypeHTTPGet, base + "/probe/ok");
    bad.set_excepthttpcode("four");
    EXPECT_FALSE(RunOne(bad));
    EXPECT_TRUE(Events().empty());
}

TEST_F(DetectTaskRunnerTest, DnsProbesRetryWithTheirIntervalAndTheLastAttemptDecides) {
    auto task = MakeTask(9, pb::DetectTypeDNSResolve, "v6only.example.test,name.example.test,10.1.2.3", 2);
    task.set_detectinterval(500);
    const auto started = KTTimeUtils::GetUptime();
    EXPECT_TRUE(RunOne(task));
    const auto events = Events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_FALSE(events[0].success());
    EXPECT_EQ(events[0].srvip(), "");
    EXPECT_FALSE(events[1].success());
    EXPECT_TRUE(events[2].success());
    EXPECT_EQ(events[2].srvip(), "10.4.4.4");
    EXPECT_EQ(events[2].url(), "name.example.test");
    EXPECT_TRUE(events[3].success());
    EXPECT_EQ(events[3].srvip(), "10.1.2.3");
    EXPECT_EQ(events[3].dnsresolvetime(), 0);
    EXPECT_GE(KTTimeUtils::GetUptime() - started, 1000);
    // The last destination decides.
    EXPECT_FALSE(RunOne(MakeTask(10, pb::DetectTypeDNSResolve, "name.example.test,unknown.example.test")));
}

TEST_F(DetectTaskRunnerTest, TheQueueRetriesFailuresAndKeepsTheHighestFinishedId) {
    engine::PlayerPrefs::SetInt(DetectTaskRunner::MAX_COMPLETED_TASK_ID_KEY, 50);
    auto icmp = MakeTask(60, pb::DetectTypeICMPPing, "10.0.0.1", 3);
    icmp.set_detectinterval(1000);
    DetectTaskRunner::AddDetectTasks({MakeTask(20, pb::DetectTypeDNSResolve, "name.example.test"),
                                      MakeTask(20, pb::DetectTypeDNSResolve, "unknown.example.test"),
                                      MakeTask(70, pb::DetectTypeDNSResolve, "name.example.test", 0), icmp});
    EXPECT_EQ(DetectTaskRunner::QueuedCount(), 3u);
    auto run = DetectTaskRunner::RunTasks({});
    // A second call while the loop runs starts no second loop.
    EXPECT_TRUE(DetectTaskRunner::RunTasks({}).IsCompleted());
    Await(run, 20000);
    ASSERT_TRUE(run.IsCompleted());
    EXPECT_EQ(DetectTaskRunner::QueuedCount(), 0u);
    EXPECT_EQ(DetectTaskRunner::FailedRuns(20), 0);
    EXPECT_EQ(DetectTaskRunner::FailedRuns(70), 4);
    EXPECT_EQ(DetectTaskRunner::FailedRuns(60), 4);
    EXPECT_TRUE(Logged("Task[70] fail 3 times, stop retry"));
    EXPECT_TRUE(Logged("Task[60] schedule retry ...3"));
    // Only task 20's one probe wrote an event; id 20 below the preference did not lower it.
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].taskid(), 20);
    EXPECT_EQ(Preference(), 70);

    // A task that reached four failures and comes again runs once and is finished.
    DetectTaskRunner::AddDetectTasks({MakeTask(80, pb::DetectTypeNone, "x", 1)});
    for (int i = 0; i < 3; ++i) {
        DetectTaskRunner::AddDetectTasks({MakeTask(80, pb::DetectTypeNone, "x", 1)});
    }
    Await(DetectTaskRunner::RunTasks({}), 20000);
    EXPECT_EQ(DetectTaskRunner::FailedRuns(80), 4);
    EXPECT_EQ(Preference(), 80);
    DetectTaskRunner::AddDetectTasks({MakeTask(80, pb::DetectTypeNone, "x", 1)});
    Await(DetectTaskRunner::RunTasks({}), 100);
    EXPECT_EQ(DetectTaskRunner::FailedRuns(80), 5);
    EXPECT_EQ(DetectTaskRunner::QueuedCount(), 0u);
}

TEST_F(DetectTaskRunnerTest, ACancelledTokenEndsTheRun) {
    CancellationTokenSource source;
    auto task = MakeTask(90, pb::DetectTypeICMPPing, "a,b", 3);
    task.set_detectinterval(1000);
    DetectTaskRunner::AddDetectTasks({task});
    auto run = DetectTaskRunner::RunTasks(source.Token());
    RunSeconds(1.5);
    source.Cancel();
    Await(run, 50);
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_EQ(DetectTaskRunner::FailedRuns(90), 1);
}

TEST_F(DetectTaskRunnerTest, TheLogServersTasksReachItsOwnListeners) {
    // The tasks name the log server's own port and its echo listener by placeholder; a
    // pull's run reaches both.
    devserver::EchoListener echo;
    echo.Start();
    logServer_->SetEndpoint("echo", echo.Endpoint());
    server_->Handle("GET", "/probe/ok", [](const auto&) { return devserver::Response::Text(200, "pong"); });
    auto netstat = Enabled();
    devserver::LogServer::Options::NetStat::DetectTask exchange;
    exchange.id = 31;
    exchange.type = pb::DetectTypeTCPData;
    exchange.dstList = "{echo}";
    exchange.sendDataType = pb::DataEncodeTypeRaw;
    exchange.sendData = "ping";
    exchange.expectDataType = pb::DataEncodeTypeRaw;
    exchange.expectData = "ping";
    exchange.timeout = 3000;
    devserver::LogServer::Options::NetStat::DetectTask page;
    page.id = 32;
    page.type = pb::DetectTypeHTTPGet;
    page.dstList = "http://{server}/probe/ok";
    page.expectDataType = pb::DataEncodeTypeRaw;
    page.expectData = "pong";
    netstat.detectTasks = {exchange, page};
    logServer_->SetNetStat(netstat);
    StartSdk();
    SettleBesideThePull();
    EXPECT_EQ(DetectTaskRunner::QueuedCount(), 2u);
    RunSeconds(30);
    EXPECT_EQ(DetectTaskRunner::FailedRuns(31), 0);
    EXPECT_EQ(DetectTaskRunner::FailedRuns(32), 0);
    EXPECT_EQ(Preference(), 32);
    EXPECT_EQ(echo.Received(), "ping");
    EXPECT_EQ(server_->Requests("GET", "/probe/ok").size(), 1u);
}

TEST_F(DetectTaskRunnerTest, ThePluginQueuesLoginTasksRunsPullTasksAndReportsTheHighestFinishedId) {
    auto netstat = Enabled();
    devserver::LogServer::Options::NetStat::DetectTask refused;
    refused.id = 7;
    refused.type = pb::DetectTypeTCPConnect;
    const RefusingPort refusing;
    refused.dstList = refusing.Endpoint();
    netstat.detectTasks.push_back(refused);
    logServer_->SetNetStat(netstat);
    StartSdk();
    SettleBesideThePull();
    // The login reply's tasks wait for a pull.
    EXPECT_EQ(DetectTaskRunner::QueuedCount(), 1u);
    EXPECT_EQ(DetectTaskRunner::FailedRuns(7), 0);
    RunSeconds(30);
    EXPECT_EQ(DetectTaskRunner::FailedRuns(7), 4);
    EXPECT_EQ(Preference(), 7);
    // Later pulls carry the finished id, so the server sends the task no more.
    RunSeconds(45);
    EXPECT_GE(Count("pull"), 2u);
    EXPECT_EQ(DetectTaskRunner::FailedRuns(7), 4);
}

}  // namespace
}  // namespace pivotra::test
