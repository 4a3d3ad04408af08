/*
 * Runs the game's push client against the devserver's WebSocket on loopback and checks what the
 * server received, what the statistics recorded and what was logged. A test connects, starts the
 * heartbeat and moves virtual time by running frames; the clock reading taken at the start is the
 * zero point for later RunUntil calls. Take() hands over the statistics gathered so far and leaves
 * none, so a check sees what came since the last one. Two tables drive the lost connections and
 * the allowed addresses, a small subclass exercises the shared base with binary frames, and the
 * last fixture swaps in a coarser engine for a long run of drops.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "net/tests/push/PushFixture.h"
#include "pivotra/struct.pb.h"
#include "sdk/core/KTSingleton.h"
#include "sdk/core/KTTimeUtils.h"
#include "sdk/netstat/MsgQueue.h"
#include "sdk/netstat/MsgToWrite.h"
#include "sdk/netstat/NetStat4LongConn.h"
#include "sdk/netstat/NetStat4ShortConn.h"
#include "sdk/netstat/NetStatConfig.h"

namespace game::test {
namespace {

// The text the client must send first, built from the uid and key that PushTest::SetUp puts in the
// player record. It is compared as text, spaces included.
std::string Login() { return R"({"msgType":"login", "uid":1001, "mtkey":"mk-1001"})"; }

// Adds the expected report texts to PushTest. The connection id in them starts at 1 and rises by
// one with a replacement, so an old connection's reports can be told from its successor's.
class PushClientTest : public PushTest {
protected:
    std::string Dest(int id) { return "dest/" + std::to_string(id) + "/127.0.0.1/" + std::to_string(push_->port()); }
    // What a new connection reports from its creation to its login.
    std::vector<std::string> Opened(int id) {
        // The order counts, since callers compare the whole list; the packet at the end is the
        // login.
        return {Dest(id), "start/" + std::to_string(id), "connected/" + std::to_string(id), "packet/" + std::to_string(id)};
    }
};

// One text, time included, is expected in all three heartbeats, although 30 s of virtual time lie
// between the first and the last.
TEST_F(PushClientTest, SendsTheLoginOnOpenAndTheSameHeartbeatEvery15Seconds) {
    // Installed before the client connects, because the origin goes out with the handshake.
    test::InstallCoreFakes({.CgiBaseUrl = [] { return std::string("https://api.example/vendrel_global/m/"); }});
    Connected();
    EXPECT_EQ(stats_->Take(), Opened(1));
    ASSERT_EQ(push_->Sessions().size(), 1u);
    EXPECT_EQ(Session(0).frames.at(0).data, Login());
    EXPECT_TRUE(Session(0).loggedIn);
    EXPECT_EQ(Session(0).origin, "https://api.example/vendrel_global/m/") << "the game-server address is the origin";

    // Read right before the loop starts and cut to whole seconds, the unit the heartbeat carries.
    const auto time = pivotra::KTTimeUtils::CurrentUnixMs() / 1000;
    const double start = StartHeartbeat();
    RunUntil(start, 14.9);
    EXPECT_EQ(Session(0).frames.size(), 1u) << "no heartbeat before 15 s";
    // 46 s takes in the ticks at 15, 30 and 45 s; with the login they make the four frames
    // expected below.
    RunUntil(start, 46);

    auto frames = Session(0).frames;
    ASSERT_EQ(frames.size(), 4u);
    const std::string heartbeat = R"({"msgType":"hb", "time":)" + std::to_string(time) + "}";
    for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(frames[i].data, heartbeat);
    // The lower bound leaves room for rounding in the summed frame times, the upper one gives the
    // heartbeat two frames, 40 ms, to arrive.
    EXPECT_GE(frames[1].receivedAt - start, 15.0 - 1e-9);
    EXPECT_LE(frames[1].receivedAt - start, 15.0 + 2 * kFrame);
    // The tolerance of 10 ms is less than one 20 ms frame, so the gap must be exactly 750 frames
    // and the ticks may not drift.
    EXPECT_NEAR(frames[2].receivedAt - frames[1].receivedAt, 15.0, kFrame / 2);
    EXPECT_NEAR(frames[3].receivedAt - frames[2].receivedAt, 15.0, kFrame / 2);
    // Heartbeats are not counted as packets, and nothing waits for an answer.
    EXPECT_EQ(stats_->Take(), std::vector<std::string>{});
    EXPECT_EQ(Logged("Hearbeat sended: " + heartbeat), 3);
}

TEST_F(PushClientTest, AHeartbeatEchoReportsItsLatencyAndOtherFramesNothing) {
    push_->EchoHeartbeats(true, 0.09);  // arrives 120 ms after the heartbeat at 20 ms frames
    Connected();
    const double start = StartHeartbeat();
    // By 16 s the first heartbeat's echo is in, and the Take() below discards it along with the
    // login's reports. Up to 31 s one more heartbeat goes out, at 30 s, so a single latency is
    // left to compare.
    RunUntil(start, 16);
    stats_->Take();
    push_->Send(R"({"msgType":"LoginSucc"})");
    // A kind that merely begins with "hb" must not pass for an echo.
    push_->Send(R"({"msgType":"hbx"})");
    RunUntil(start, 31);
    EXPECT_EQ(stats_->Take(), std::vector<std::string>{"hb/1/120"});
}

TEST_F(PushClientTest, ThroughTheStatisticsPluginTheSocketGivesItsConnectEventAndLatencyStatistic) {
    // The statistics singletons, their configuration and the message queue outlive a test, so this
    // runs both before and after the body. The queue is drained last, so that a record queued by
    // the earlier steps would go too.
    const auto fresh = [] {
        pivotra::KTSingleton::DestroySingleton<pivotra::NetStat4LongConn>();
        pivotra::KTSingleton::DestroySingleton<pivotra::NetStat4ShortConn>();
        pivotra::NetStatConfig::Reset();
        while (pivotra::MsgQueue::Instance()->Shift()) {
        }
    };
    fresh();
    PivotraNetworkReporter::Instance().AddPivotraNetStatPlugin();
    pivotra::NetStatConfig::IsStatEnabled = true;  // as the log server's login reply turns it on
    push_->EchoHeartbeats(true, 0.09);
    // A session counts as started from a start time above 0: the first frames go by.
    engine().RunFrames(10);
    Connected();
    const double start = StartHeartbeat();
    // Heartbeats leave at 15 and 30 s, and the second echo is back by about 30.12 s, in time for
    // the statistic.
    RunUntil(start, 31);
    // The queue is read after the disconnect, when it must hold the connect event first and the
    // latency statistic second.
    client_->Disconnect();
    std::vector<std::shared_ptr<pivotra::MsgToWrite>> records;
    while (auto r = pivotra::MsgQueue::Instance()->Shift()) records.push_back(r);
    ASSERT_EQ(records.size(), 2u);
    // A record of another message type makes the cast null, and the assertion then ends the test
    // before it is dereferenced. The vector keeps the records alive while the raw pointers are in
    // use.
    const auto* connected = dynamic_cast<const kestrune::pivotra::proto::NetworkEvent*>(records[0]->message().get());
    ASSERT_NE(connected, nullptr);
    EXPECT_TRUE(connected->success());
    EXPECT_EQ(connected->srvdomain(), "127.0.0.1");
    const auto* stat = dynamic_cast<const kestrune::pivotra::proto::NetworkStat*>(records[1]->message().get());
    ASSERT_NE(stat, nullptr);
    EXPECT_EQ(stat->srvdomain(), "127.0.0.1");
    EXPECT_EQ(stat->latencymid(), 120) << "two echoed heartbeats";
    EXPECT_EQ(stat->packetloss(), 0);
    EXPECT_EQ(stat->packetsent(), 3) << "two heartbeats and the login";
    fresh();
}

// A connection that fails or goes is replaced at the next heartbeat tick, 5 s later, by
// a new connection object with a new id that logs in again.
struct Loss {
    // Becomes the case's test name, which GoogleTest wants unique and made of letters, digits or
    // underscores.
    const char* name;
    // Arms the server before the client exists, for losses during the handshake; null when the
    // handshake is to succeed.
    std::function<void(devserver::PushServer&)> beforeConnect;
    // Breaks a connection that is already open; null when the handshake itself fails, and the test
    // then skips the check that the client was connected.
    std::function<void(devserver::PushServer&)> whileOpen;
    std::vector<std::string> atLoss;  // reports when it happens
    std::vector<std::string> atTick;  // reports of the tick that finds it
};

// Runs one Loss per test and inherits Opened() to state what the replacement must report.
class PushLossTest : public PushClientTest, public ::testing::WithParamInterface<Loss> {};

// The timeline, counted from the heartbeat's start: the loss comes within the first few frames,
// the tick at 15 s finds it, and the new connection opens at 20 s after the 5 s gap.
TEST_P(PushLossTest, TheNextTickReplacesTheConnection) {
    const Loss& loss = GetParam();
    if (loss.beforeConnect) loss.beforeConnect(*push_);
    Connect();
    engine().RunFrames(2);
    const double start = StartHeartbeat();
    engine().RunFrames(2);
    if (loss.whileOpen) {
        EXPECT_TRUE(client_->IsConnected());
        loss.whileOpen(*push_);
        engine().RunFrames(2);
    }
    EXPECT_FALSE(client_->IsConnected());
    auto atLoss = stats_->Take();
    // Keeps as many reports from the end as the case lists. For NormalClose the five reports are
    // the four of Opened(1) and "disconnected/1", so four are erased and one is compared. The
    // min() keeps the iterator inside the vector when fewer reports came than expected.
    atLoss.erase(atLoss.begin(), atLoss.end() - static_cast<long>(std::min(atLoss.size(), loss.atLoss.size())));
    EXPECT_EQ(atLoss, loss.atLoss);

    RunUntil(start, 15 + 2 * kFrame);
    EXPECT_EQ(stats_->Take(), loss.atTick);
    // Checked two frames before the gap ends, at 19.96 s, and again at 20.08 s, which pins the
    // reconnect to a few frames around 20 s.
    RunUntil(start, 20 - 2 * kFrame);
    EXPECT_FALSE(client_->IsConnected()) << "the new connection waits the 5 s gap";
    RunUntil(start, 20 + 4 * kFrame);
    ASSERT_TRUE(client_->IsConnected());
    EXPECT_EQ(client_->connectionID(), 2);
    EXPECT_EQ(stats_->Take(), Opened(2));
    // The server's list keeps ended sessions, so the replacement's login is looked for in the last
    // one.
    auto sessions = push_->Sessions();
    ASSERT_FALSE(sessions.empty());
    EXPECT_EQ(sessions.back().frames.at(0).data, Login());
    EXPECT_NEAR(sessions.back().connectedAt - start, 20, 2 * kFrame);
    EXPECT_EQ(push_->OpenCount(), 1u);
}

// A clean close is reported as a disconnect at once and leaves nothing for the tick. In the other
// three cases the tick reports a timeout and then the disconnect; a stalled handshake gives no
// sign at all before that.
INSTANTIATE_TEST_SUITE_P(
    Losses, PushLossTest,
    ::testing::Values(
        Loss{"NormalClose", nullptr, [](devserver::PushServer& s) { s.CloseAll("bye"); }, {"disconnected/1"}, {}},
        Loss{"Reset", nullptr, [](devserver::PushServer& s) { s.AbortAll(); }, {"error/1"}, {"timeout/1", "disconnected/1"}},
        Loss{"RefusedHandshake", [](devserver::PushServer& s) { s.RefuseNext(); }, nullptr, {"start/1", "error/1"},
             {"timeout/1", "disconnected/1"}},
        Loss{"StalledHandshake", [](devserver::PushServer& s) { s.StallNext(); }, nullptr, {"start/1"},
             {"timeout/1", "disconnected/1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The server answers the close about 40 s late, while the replacement opens at 20 s, so both
// sockets exist for some 20 s. The checks at 21 and 45 s fall on either side of that answer.
TEST_F(PushClientTest, ASlowCloseOfTheOldConnectionLeavesItsSuccessorAlone) {
    Connected();
    const double start = StartHeartbeat();
    // Shares ownership of the first socket, so its state can still be read after the client has
    // moved on to the next one.
    std::shared_ptr<WebSocket> old = client_->Socket()->shared_from_this();
    push_->SlowClose(40);
    client_->Disconnect();
    // The disconnect is reported when it is asked for, without waiting for the server's answer.
    EXPECT_EQ(stats_->Take().back(), "disconnected/1");

    RunUntil(start, 21);
    ASSERT_TRUE(client_->IsConnected());
    EXPECT_EQ(client_->connectionID(), 2);
    EXPECT_EQ(old->state(), WebSocket::State::Closing) << "the old close is still unanswered";
    // Drops the replacement's opening reports, so that whatever is found at the end could come
    // only from the late close.
    stats_->Take();

    RunUntil(start, 45);
    EXPECT_EQ(old->state(), WebSocket::State::Closed);
    EXPECT_EQ(Session(0).endedBy, "client close");
    EXPECT_TRUE(client_->IsConnected());
    EXPECT_EQ(client_->connectionID(), 2);
    EXPECT_EQ(stats_->Take(), std::vector<std::string>{}) << "no report for the old close, none under the new id";
    EXPECT_EQ(push_->OpenCount(), 1u);
}

// The valid frame sent after the broken one shows that the same connection still delivers.
TEST_F(PushClientTest, AFrameThatIsNotJsonIsDroppedAndTheConnectionKept) {
    std::vector<std::string> seen;
    PushDispatch::Register(BroadcastMsgType::Online, [&](const Json& frame) { seen.push_back(frame.dump()); }, this);
    Connected();
    push_->Send("{not json");
    push_->Send(R"({"msgType":"online","uid":7,"type":"login"})");
    engine().RunFrames(2);
    // The keys come back in the order they were sent; a sorted object would put "type" before
    // "uid" and fail this comparison.
    EXPECT_EQ(seen, std::vector<std::string>{R"({"msgType":"online","uid":7,"type":"login"})"});
    EXPECT_EQ(Logged("OnMessage: {not json"), 1);
    EXPECT_EQ(Logged("OnMessage failed"), 1);
    EXPECT_TRUE(client_->IsConnected());
    EXPECT_EQ(push_->OpenCount(), 1u);
}

TEST_F(PushClientTest, ALargeFrameIsDeliveredWholeAndLoggedByItsHeadAndSize) {
    std::vector<std::string> seen;
    PushDispatch::Register(BroadcastMsgType::Online, [&](const Json& frame) { seen.push_back(frame.dump()); }, this);
    Connected();
    // A two-byte character straddles the head's end.
    const std::string prefix = R"({"msgType":"online","uid":7,"type":"login","extra":")";
    // Prefix and filler fill the head but for one byte, so the two-byte character would be split
    // and the log has to stop before it. The unsigned subtraction needs the prefix to be shorter
    // than the head.
    std::string filler(MarrowbyWebSocketBase::LoggedFrameHead - prefix.size() - 1, 'a');
    const std::string frame = prefix + filler + "\xc3\xa9" + std::string(2'000'000, 'b') + "\"}";
    push_->Send(frame);
    engine().RunFrames(2);
    ASSERT_EQ(seen.size(), 1u);
    // The dump leaves UTF-8 unescaped, so a frame delivered whole has the same length again.
    EXPECT_EQ(seen[0].size(), frame.size());
    // Adds up all logged lines, so a second line carrying the two million bytes would be noticed
    // as well.
    std::size_t logged = 0;
    for (const auto& line : logs_) logged += line.size();
    EXPECT_LT(logged, 16'384u);
    EXPECT_EQ(Logged("OnMessage: " + prefix + filler + "... (" + std::to_string(frame.size()) + " bytes)"), 1);
}

// Tests the cutting function directly, without a server. The size shown is that of the whole
// frame, not of the part kept.
TEST(FrameForLogTest, KeepsAShortFrameAndCutsALongOneOnACharacterBoundary) {
    constexpr std::size_t head = MarrowbyWebSocketBase::LoggedFrameHead;
    struct Case {
        std::string frame;
        std::string shown;
    };
    const std::string euro = "\xe2\x82\xac";
    // A sign starting at head - 1 has one of its three bytes inside, so the text is cut to head -
    // 1 and the size is head - 1 + 3 + 1 = head + 3. Starting at head - 3 it just fits and is
    // kept.
    const Case cases[] = {
        {"{}", "{}"},
        {std::string(head, 'a'), std::string(head, 'a')},
        {std::string(head + 1, 'a'), std::string(head, 'a') + "... (" + std::to_string(head + 1) + " bytes)"},
        // The three-byte sign begins one and two bytes before the end of the head.
        {std::string(head - 1, 'a') + euro + "z", std::string(head - 1, 'a') + "... (" + std::to_string(head + 3) + " bytes)"},
        {std::string(head - 2, 'a') + euro + "z", std::string(head - 2, 'a') + "... (" + std::to_string(head + 2) + " bytes)"},
        {std::string(head - 3, 'a') + euro + "z", std::string(head - 3, 'a') + euro + "... (" + std::to_string(head + 1) + " bytes)"},
    };
    for (const Case& c : cases) EXPECT_EQ(MarrowbyWebSocketBase::FrameForLog(c.frame), c.shown) << c.frame.size();
}

TEST_F(PushClientTest, AFrameNestedTooDeeplyIsRefusedWithOneLineAndTheConnectionKept) {
    std::vector<std::string> seen;
    PushDispatch::Register(BroadcastMsgType::Online, [&](const Json& frame) { seen.push_back(frame.dump()); }, this);
    Connected();
    // Both texts are well-formed JSON, so their depth is what gets them refused. Arrays and
    // objects are tried separately, and the shallow frame after them, with uid 8, shows that
    // delivery goes on.
    constexpr std::size_t levels = 100000;
    const std::string arrays = std::string(levels, '[') + std::string(levels, ']');
    std::string objects;
    for (std::size_t i = 0; i < levels; ++i) objects += "{\"a\":";
    objects += "1" + std::string(levels, '}');
    for (const std::string& deep : {arrays, objects})
        push_->Send(R"({"msgType":"online","uid":7,"type":"login","extra":)" + deep + "}");
    push_->Send(R"({"msgType":"online","uid":8,"type":"login"})");
    engine().RunFrames(2);
    EXPECT_EQ(seen, std::vector<std::string>{R"({"msgType":"online","uid":8,"type":"login"})"});
    EXPECT_EQ(Logged("OnMessage failed: JSON nested deeper than"), 2);
    EXPECT_TRUE(client_->IsConnected());
    EXPECT_EQ(push_->OpenCount(), 1u);
}

// The server expects a key other than the record's "mk-1001". Four frames give the login time to
// go out and the server's close time to come back.
TEST_F(PushClientTest, TheServerClosesASessionWhoseLoginIsNotThePlayers) {
    push_->ExpectLogin(1001, "another key");
    Connect();
    engine().RunFrames(4);
    EXPECT_FALSE(client_->IsConnected());
    EXPECT_EQ(Session(0).endedBy, "login refused");
    EXPECT_EQ(stats_->Take().back(), "disconnected/1");
}

TEST_F(PushClientTest, DisconnectWithoutAConnectionReportsNothing) {
    // Cleared before Connect(), since creating the client is what starts the connection; the
    // client then has no socket to disconnect.
    user_->socketUrl.clear();
    Connect();
    client_->Disconnect();
    EXPECT_EQ(stats_->Take(), std::vector<std::string>{});
}

// The login frame carries the request key: plain "ws" only in a test pack.
struct Address {
    const char* name;
    // A function of the server, because the port is known only once the fixture has started it.
    std::function<std::string(const devserver::PushServer&)> url;
    bool isTestPack;
    bool connects;
    const char* logged;
};

// Runs one Address per test, with the player record pointed at it before the client is created.
class PushAddressTest : public PushClientTest, public ::testing::WithParamInterface<Address> {};

TEST_P(PushAddressTest, OnlyAllowedAddressesAreConnected) {
    const Address& a = GetParam();
    user_->socketUrl = a.url(*push_);
    Connect(a.isTestPack);
    auto heartbeat = CoroutineProxy::Start(client_->Heartbeat());
    engine().RunFrames(3);
    // Counts handshakes that reached the server, which tells whether the address was tried, not
    // whether the connection opened.
    EXPECT_EQ(push_->HandshakeCount() > 0, a.connects);
    EXPECT_EQ(heartbeat.IsRunning(), a.connects) << "without an address the heartbeat ends at once";
    if (*a.logged) {
        EXPECT_EQ(Logged(a.logged), 1);
    }
    if (!a.connects) {
        EXPECT_EQ(stats_->Take(), std::vector<std::string>{});
    }
}

// The first two cases share one address and differ only in the pack flag, so that flag alone
// decides whether plain "ws" is accepted.
INSTANTIATE_TEST_SUITE_P(
    Addresses, PushAddressTest,
    ::testing::Values(Address{"PlainInATestPack", [](auto& s) { return s.Url(); }, true, true, ""},
                      Address{"PlainInARelease", [](auto& s) { return s.Url(); }, false, false,
                              "socket url refused: the push login needs wss://"},
                      Address{"SecureInARelease",
                              [](auto& s) { return "wss://127.0.0.1:" + std::to_string(s.port()) + "/push"; }, false,
                              true, ""},
                      Address{"Empty", [](auto&) { return std::string(); }, true, false, "socket url is empty!!"},
                      Address{"NotAWebSocketAddress", [](auto&) { return std::string("https://127.0.0.1/push"); }, true,
                              false, "socket url refused: not a WebSocket address"}),
    [](const auto& info) { return std::string(info.param.name); });

// The chat socket's shape: binary frames and a 1 s reconnect gap. The push server wants
// a login first, so it sends one.
class BinarySocket : public MarrowbyWebSocketBase {
public:
    // Just stores the address; unlike creating a WebSocketClient, this connects nothing until
    // ConnectSocket() is called.
    explicit BinarySocket(std::string url) { _url = std::move(url); }
    std::vector<std::vector<std::uint8_t>> received;

protected:
    std::string_view LogTag() const override { return "BinarySocket"; }
    // Replaces the 5 s gap seen with the push client, so the test can tell that the subclass's
    // value is used.
    float WaitConnectGapTime() const override { return 1; }
    void OnSocketOpen(WebSocket&) override { SendSocketMsg(SocketMsgInfo(Login()), false); }
    void OnBinary(WebSocket&, const std::vector<std::uint8_t>& data) override { received.push_back(data); }
};

TEST_F(PushClientTest, BinaryMessagesBothWaysAndTheSubclassesReconnectGap) {
    BinarySocket socket(push_->Url());
    socket.ConnectSocket();
    engine().RunFrames(2);
    ASSERT_TRUE(socket.IsConnected());
    auto heartbeat = CoroutineProxy::Start(socket.StartHeartbeat(
        std::make_shared<const SocketMsgInfo>(std::vector<std::uint8_t>{0, 1, 2})));
    const double start = Now();
    // The explicit length keeps the zero byte, which would otherwise end the string after one
    // byte.
    push_->SendBinary(std::string("\x07\x00\xff", 3));
    // Half a second past the first tick: the server then has the login and one heartbeat.
    RunUntil(start, 15.5);
    EXPECT_EQ(socket.received, (std::vector<std::vector<std::uint8_t>>{{7, 0, 255}}));
    auto frames = Session(0).frames;
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_TRUE(frames[1].binary);
    EXPECT_EQ(frames[1].data, std::string("\0\x01\x02", 3));
    EXPECT_EQ(Logged("Hearbeat sended"), 0) << "a binary heartbeat is not logged";
    EXPECT_EQ(stats_->Count("packet/1"), 1) << "the login only";

    // Closed at 15.5 s, found at the 30 s tick and replaced at 31 s by this class's own gap.
    push_->CloseAll();
    RunUntil(start, 30 + 2 * kFrame);  // the tick that finds it gone
    EXPECT_FALSE(socket.IsConnected());
    RunUntil(start, 31 + 3 * kFrame);
    EXPECT_TRUE(socket.IsConnected()) << "1 s after the tick";
    EXPECT_EQ(socket.connectionID(), 2);
    // The loop was started on the local socket, so it is stopped before the socket goes out of
    // scope.
    heartbeat.Stop();
}

// Half a second per frame: the drops below span more than an hour of virtual time.
class PushDropsTest : public PushClientTest {
protected:
    // Swaps the 20 ms engine for one of half-second frames. The old server is taken off the engine
    // and stopped first, because it holds a pointer to that engine's clock. The settler and the
    // address are then set anew, so that TearDown() removes the right settler and the client finds
    // the new server.
    void SetUp() override {
        PushClientTest::SetUp();
        engine().RemoveSettler(settler_);
        push_->Stop();
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(engine::Engine::Options{.fastDeltaSeconds = 0.5});
        push_ = std::make_unique<devserver::PushServer>(devserver::PushServer::Options{.clock = &engine().clock()});
        push_->Start();
        settler_ = engine().AddSettler(push_->Settler(&ClientConnections));
        user_->socketUrl = push_->Url();
    }
};

TEST_F(PushDropsTest, NeverMoreThanOneLiveConnectionAcross200Drops) {
    Connect();
    CoroutineProxy::Start(client_->Heartbeat());
    for (int drop = 0; drop < 200; ++drop) {
        // A reconnect takes at most a 15 s tick and the 5 s gap, 40 frames of 0.5 s. The limit of
        // 100 makes a client that stays away fail the test instead of hanging it.
        int frames = 0;
        while (!client_->IsConnected() && ++frames < 100) engine().RunFrame();
        ASSERT_TRUE(client_->IsConnected()) << "drop " << drop;
        engine().RunFrame();  // the login arrives
        ASSERT_LE(WebSocket::Activities().size(), 1u);
        // Alternates a reset with a clean close, 100 of each, since the client learns of the two
        // in different ways.
        if (drop % 2 == 0)
            push_->AbortAll();
        else
            push_->CloseAll();
        engine().RunFrame();
    }
    int frames = 0;
    while (!client_->IsConnected() && ++frames < 100) engine().RunFrame();
    engine().RunFrame();
    EXPECT_TRUE(client_->IsConnected());
    // The first connection and one replacement for each of the 200 drops.
    EXPECT_EQ(client_->connectionID(), 201);
    // The server's peak over the whole run, which would show an overlap that the check inside the
    // loop missed between its samples.
    EXPECT_EQ(push_->MaxOpenCount(), 1u);
    auto sessions = push_->Sessions();
    ASSERT_EQ(sessions.size(), 201u);
    for (auto& s : sessions) {
        ASSERT_FALSE(s.frames.empty()) << "session " << s.id << " ended by " << s.endedBy;
        EXPECT_EQ(s.frames[0].data, Login());
    }
}

}  // namespace
}  // namespace game::test
