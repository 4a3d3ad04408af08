// Persistent connections: state changes, connect events and their series, interval
// records and their latency figures.

#include <gtest/gtest.h>

#include "engine/Sleep.h"
#include "pivotra/struct.pb.h"
#include "sdk/core/KTTimeUtils.h"
#include "sdk/core/PivotraContext.h"
#include "sdk/core/PivotraLifecycleObserver.h"
#include "sdk/netstat/tests/ConnStatFixture.h"

namespace pivotra::test {
namespace {

// Drives the persistent-connection reporter by hand and reads the results from the queue.
// Drained<T> picks the records of one message type, so a test usually calls Drain first to be rid
// of the connect event.
class NetStat4LongConnTest : public ConnStatTest {
protected:
    NetStat4LongConn& Conn() { return *NetStat4LongConn::Instance(); }
    // A connected session of `id` to push.example.test.
    void Connect(std::int32_t id) {
        // The destination comes first, because a session that connects without one makes no
        // connect event.
        Conn().SetDestination(id, "push.example.test", 443);
        Conn().OnStartConnect(id);
        AdvanceMs(40);
        Conn().OnConnected(id);
    }
};

// The steps build on one another, all on session 1. The path is NEW, CONNECTING, CONNECTED,
// DISCONNECTED; calls that do not fit the current state leave it as it is, and DISCONNECTED is
// final.
TEST_F(NetStat4LongConnTest, OnlyTheListedTransitionsChangeASession) {
    struct Step {
        const char* name;
        std::function<void(NetStat4LongConn&)> run;
        LongConnState state;
    };
    const Step steps[] = {
        {"connected before start", [](auto& c) { c.OnConnected(1); }, LongConnState::NEW},
        {"error before start", [](auto& c) { c.OnConnectError(1); }, LongConnState::NEW},
        {"start", [](auto& c) { c.OnStartConnect(1); }, LongConnState::CONNECTING},
        {"heartbeat while connecting", [](auto& c) { c.ReportHeartBeatSuccess(1, 30); }, LongConnState::CONNECTING},
        {"second start", [](auto& c) { c.OnStartConnect(1); }, LongConnState::CONNECTING},
        {"connected", [](auto& c) { c.OnConnected(1); }, LongConnState::CONNECTED},
        {"connected again", [](auto& c) { c.OnConnected(1); }, LongConnState::CONNECTED},
        {"disconnected", [](auto& c) { c.OnDisconnected(1); }, LongConnState::DISCONNECTED},
        {"start after the end", [](auto& c) { c.OnStartConnect(1); }, LongConnState::DISCONNECTED},
    };
    Conn().SetDestination(1, "push.example.test", 443);
    const auto startedAt = KTTimeUtils::GetUptime();
    for (const auto& step : steps) {
        step.run(Conn());
        EXPECT_EQ(Conn().GetOrCreateSession(1).state, step.state) << step.name;
        AdvanceMs(10);
    }
    auto& s = Conn().GetOrCreateSession(1);
    // The ended session is still found under key 1, while its own id now reads -1.
    EXPECT_EQ(s.id, -1);
    EXPECT_TRUE(s.heartBeatDurationArr.empty());
    // Start came on the third step, connected on the sixth.
    EXPECT_EQ(s.connectTotalTime, 30);
    EXPECT_GT(s.startTime, startedAt);
    // One connect event; the broken connection had nothing to report.
    const auto events = Drained<pb::NetworkEvent>();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].success());
    EXPECT_EQ(events[0].connecttime(), 30);
    EXPECT_EQ(events[0].srvip(), "10.0.0.7");
}

// Attempts share a series id until one succeeds or the gap grows too long. Here 30 and 5 seconds
// keep the series and 50 seconds ends it. The fourth attempt follows after just 1 second but
// starts anew, because the third succeeded.
TEST_F(NetStat4LongConnTest, ConnectAttemptsFormSeriesByTheirGaps) {
    auto attempt = [&](std::int32_t id, bool ok) {
        Conn().SetDestination(id, "wss://push.example.test", 443);
        Conn().OnStartConnect(id);
        if (ok)
            Conn().OnConnected(id);
        else
            Conn().OnConnectError(id);
    };
    attempt(1, false);
    RunSeconds(30);
    attempt(2, false);
    RunSeconds(5);
    attempt(3, true);
    RunSeconds(1);
    attempt(4, false);
    RunSeconds(50);
    attempt(5, false);
    const auto events = Drained<pb::NetworkEvent>();
    ASSERT_EQ(events.size(), 5u);
    std::vector<std::int32_t> retries;
    for (const auto& e : events) retries.push_back(e.connretriedtimes());
    // A failure raises the count and a success reports it unchanged: 1, 2, then 2 for the success.
    // The two series after it start again at 1.
    EXPECT_EQ(retries, (std::vector<std::int32_t>{1, 2, 2, 1, 1}));
    EXPECT_EQ(events[0].connsid(), events[1].connsid());
    EXPECT_EQ(events[1].connsid(), events[2].connsid());
    EXPECT_NE(events[3].connsid(), events[2].connsid());
    EXPECT_NE(events[4].connsid(), events[3].connsid());
    EXPECT_FALSE(events[0].success());
    EXPECT_TRUE(events[2].success());
    // The scheme prefix is left out of the domain.
    for (const auto& e : events) EXPECT_EQ(e.srvdomain(), "push.example.test");
    // A failed connect writes no statistics record.
    EXPECT_TRUE(Drained<pb::NetworkStat>().empty());
}

// The samples need not be sorted. With an even count the result is the mean of the middle two in
// integer division: 20 and 25 give 45 / 2 = 22. No samples give 0 rather than an error.
TEST_F(NetStat4LongConnTest, TheMedianOfOddAndEvenSampleCounts) {
    struct Case {
        std::vector<std::int64_t> latencies;
        std::int64_t mid;
    };
    const Case cases[] = {{{10, 30, 20}, 20}, {{10, 20, 25, 40}, 22}, {{}, 0}, {{7}, 7}, {{40, 25, 20, 10}, 22}};
    for (const auto& c : cases) {
        std::vector<LatencyInfo> samples;
        for (auto l : c.latencies) samples.push_back({0, l});
        EXPECT_EQ(LongConnSession::CalcMidLatency(samples), c.mid) << c.latencies.size() << " samples";
    }
}

TEST_F(NetStat4LongConnTest, IntervalRecordsCarryLatencyLossAndPacketsSent) {
    Connect(1);
    Drain();
    // Five packets without reply alone make no record.
    for (int i = 0; i < 5; ++i) Conn().ReportSinglePacketSent(1);
    Conn().ForceFlushAll();
    EXPECT_TRUE(Drained<pb::NetworkStat>().empty());

    for (int ms : {10, 30, 20}) Conn().ReportHeartBeatSuccess(1, ms);
    RunSeconds(2);
    Conn().ForceFlushAll();
    auto stats = Drained<pb::NetworkStat>();
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0].latencymid(), 20);
    EXPECT_EQ(stats[0].latencymin(), 10);
    EXPECT_EQ(stats[0].latencymax(), 30);
    EXPECT_EQ(stats[0].packetloss(), 0);
    // Three heartbeats with a reply plus the five single packets. The flush that wrote nothing did
    // not reset them.
    EXPECT_EQ(stats[0].packetsent(), 3 + 5);
    EXPECT_EQ(stats[0].duration(), 2);
    EXPECT_EQ(stats[0].srvdomain(), "push.example.test");

    // No samples and two time-outs; the five packets count again.
    Conn().ReportHeartBeatTimeOut(1);
    Conn().ReportAPITimeOut(1);
    Conn().ForceFlushAll();
    stats = Drained<pb::NetworkStat>();
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0].latencymid(), 0);
    EXPECT_EQ(stats[0].latencymin(), 0);
    EXPECT_EQ(stats[0].latencymax(), 0);
    EXPECT_EQ(stats[0].packetloss(), 2);
    // A time-out counts both as lost and as sent. With no latency samples the three latency
    // figures are 0.
    EXPECT_EQ(stats[0].packetsent(), 2 + 5);

    // A broken connection writes its last record.
    Conn().ReportAPISuccess(1, 50);
    // On a connected session an error ends it and flushes what is pending, without waiting for the
    // interval.
    Conn().OnConnectError(1);
    stats = Drained<pb::NetworkStat>();
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0].latencymid(), 50);
    // Reports to the ended session are ignored, so even a forced flush finds nothing.
    Conn().ReportAPISuccess(1, 50);
    Conn().ForceFlushAll();
    EXPECT_TRUE(Drain().empty());
}

// The comparison is strict: 1000 ms elapsed does not flush, 1001 ms does.
TEST_F(NetStat4LongConnTest, AnIntervalOfExactlyTheSettingIsNotFlushed) {
    NetStatConfig::StatInterval = 1000;
    Connect(1);
    Drain();
    // Restarts the interval at the current time. Without this, the 40 ms spent in Connect would
    // count too, and the first check would see more than 1000 ms.
    Conn().ResetInterval();
    Conn().ReportHeartBeatSuccess(1, 12);
    AdvanceMs(1000);
    Conn().CheckInterval();
    EXPECT_TRUE(Drained<pb::NetworkStat>().empty());
    AdvanceMs(1);
    Conn().CheckInterval();
    EXPECT_EQ(Drained<pb::NetworkStat>().size(), 1u);
}

// A missing destination stops the records but not the state change. The failed flush must leave
// the samples in place, since the sample of 15 is written once the destination is known.
TEST_F(NetStat4LongConnTest, ASessionWithoutDestinationKeepsItsSamplesUntilOneIsSet) {
    Conn().OnStartConnect(2);
    Conn().OnConnected(2);
    // The connect event failed: connected, without an event.
    EXPECT_EQ(Conn().GetOrCreateSession(2).state, LongConnState::CONNECTED);
    Conn().ReportHeartBeatSuccess(2, 15);
    Conn().ForceFlushAll();
    EXPECT_TRUE(Drain().empty());
    EXPECT_TRUE(Logged("destination was never set"));
    Conn().SetDestination(2, "push.example.test", 443);
    Conn().ForceFlushAll();
    const auto stats = Drained<pb::NetworkStat>();
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0].latencymid(), 15);
}

TEST_F(NetStat4LongConnTest, TheConnectEventsAddressComesFromTheCallerOrTheLookup) {
    struct Case {
        const char* domain;
        const char* ip;  // given by the caller, or null
        std::string expected;
    };
    const Case cases[] = {
        {"push.example.test", "10.1.1.1", "10.1.1.1"},
        {"push.example.test", nullptr, "10.0.0.7"},
        {"api.example.test", nullptr, "::1"},
        {"10.2.3.4", nullptr, "10.2.3.4"},
        // A name that the lookup does not know stays without an address, digits or not.
        {"a1.2.3.4b", nullptr, ""},
        {"unknown.example.test", nullptr, ""},
    };
    std::int32_t id = 10;
    for (const auto& c : cases) {
        // This overload also takes the time the caller's own lookup needed, 7 here, which has to
        // reach the event.
        if (c.ip)
            Conn().SetDestination(id, c.domain, c.ip, 443, 7);
        else
            Conn().SetDestination(id, c.domain, 443);
        Conn().OnStartConnect(id);
        Conn().OnConnected(id);
        const auto events = Drained<pb::NetworkEvent>();
        // The event is written even when no address could be found.
        ASSERT_EQ(events.size(), 1u) << c.domain;
        EXPECT_EQ(events[0].srvip(), c.expected) << c.domain;
        if (c.ip) {
            EXPECT_EQ(events[0].dnsresolvetime(), 7);
        }
        // A new id for the next case, because a session that is already connected ignores another
        // start.
        ++id;
    }
}

TEST_F(NetStat4LongConnTest, NothingIsRecordedWhileStatisticsAreOff) {
    NetStatConfig::IsStatEnabled = false;
    Connect(1);
    Conn().ReportHeartBeatSuccess(1, 10);
    Conn().ForceFlushAll();
    NetStatConfig::IsStatEnabled = true;
    EXPECT_TRUE(Drain().empty());
    // Connect went through start and connected, yet the state is still NEW: with statistics off
    // the transitions are skipped as well as the records.
    EXPECT_EQ(Conn().GetOrCreateSession(1).state, LongConnState::NEW);
}

TEST_F(NetStat4LongConnTest, ThePluginDrivesBothReportersIntervals) {
    NetStatPlugin plugin;
    EXPECT_EQ(NetStatPlugin::GetLongConnectionStat(), NetStat4LongConn::Instance());
    EXPECT_EQ(NetStatPlugin::GetShortConnectionStat(), NetStat4ShortConn::Instance());
    // The rule has no prefix and so covers any URL. It turns the short request in report into a
    // session sample, where it would otherwise be an event of its own.
    pb::GameReqFixConfig rule;
    rule.set_srvdomain("fix.example.test");
    NetStatConfig::SetReqFixCfg({rule});
    NetStatConfig::StatInterval = 1000;
    Connect(1);
    Drain();
    // Feeds both reporters, so a flush of both gives two statistics records.
    auto report = [&] {
        Conn().ReportHeartBeatSuccess(1, 20);
        NetStatPlugin::GetShortConnectionStat()->ReportAPICallSuccess("http://x.example.test/", 1, 30, 1, 0);
    };
    report();
    // Pausing flushes at once: no time has passed since the report.
    plugin.OnAppPause(true);
    EXPECT_EQ(Drained<pb::NetworkStat>().size(), 2u);

    report();
    // Losing focus does not flush. The data stays until the interval is over, at 1001 ms.
    plugin.OnAppFocus(false);
    AdvanceMs(1000);
    plugin.OnUpdate();
    EXPECT_TRUE(Drained<pb::NetworkStat>().empty());
    AdvanceMs(1);
    plugin.OnUpdate();
    EXPECT_EQ(Drained<pb::NetworkStat>().size(), 2u);

    // With the flag off, neither the reports nor the pause call may leave a record behind.
    NetStatConfig::IsStatEnabled = false;
    report();
    plugin.OnAppPause(false);
    NetStatConfig::IsStatEnabled = true;
    EXPECT_TRUE(Drain().empty());
}

// On the SDK's lifecycle component the plugin is called only when a session's interval
// has ended: each flush comes on the first frame past the interval, as when it was called
// every frame, and the frames between sleep. A new session wakes it.
TEST_F(NetStat4LongConnTest, OnTheLifecycleThePluginSleepsUntilAnIntervalEnds) {
    auto* lifecycle = Context().lifecycleObserver();
    engine().RunFrames(2);
    NetStatPlugin plugin;
    lifecycle->ScheduleUpdate(&plugin);
    NetStatConfig::StatInterval = 1000;
    engine().RunFrame();
    EXPECT_TRUE(engine::IsAsleep(*lifecycle));  // no session yet

    Connect(1);  // its first interval runs from uptime 0
    // Checked before another frame runs, so the new session itself has to wake the component.
    EXPECT_FALSE(engine::IsAsleep(*lifecycle));
    Conn().ReportHeartBeatSuccess(1, 20);
    std::vector<std::int64_t> flushes, expected;
    std::int64_t intervalStart = 0;
    int asleep = 0;
    for (int frame = 0; frame < 300; ++frame) {
        engine().RunFrame();
        const std::int64_t now = KTTimeUtils::GetUptime();
        // Works out the expected flushes independently of the plugin. An interval restarts at the
        // frame that flushed, not at the round mark: after a flush at 1010 the next is due on the
        // first frame past 2010, not past 2000.
        if (now - intervalStart > NetStatConfig::StatInterval) {
            expected.push_back(now);
            intervalStart = now;
        }
        asleep += engine::IsAsleep(*lifecycle) ? 1 : 0;
        // The queue is emptied on each frame, so a flush is matched to the frame it happened on.
        // The connect event also passes through here and is not counted.
        bool flushed = false;
        while (auto r = MsgQueue::Instance()->Shift()) flushed |= r->recordType() == pb::RecordTypeNetworkStat;
        if (!flushed) continue;
        flushes.push_back(now);
        // An interval without samples writes no record, and the flush would then be missing from
        // the list.
        Conn().ReportHeartBeatSuccess(1, 20);  // something for the next interval
    }
    EXPECT_GE(flushes.size(), 3u);
    EXPECT_EQ(flushes, expected);
    // At most 49 of the 300 frames may find the component awake, which a plugin called on every
    // frame could not meet.
    EXPECT_GT(asleep, 250);
    // The component was given the address of a local object, so it has to let go of it before the
    // test returns.
    lifecycle->UnscheduleUpdate(&plugin);
}

}  // namespace
}  // namespace pivotra::test
