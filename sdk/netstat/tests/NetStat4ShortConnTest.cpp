// Single requests and downloads: their events and URL fields, and the per-domain
// sessions of requests under the log server's request-fix rules.

#include <gtest/gtest.h>

#include "pivotra/struct.pb.h"
#include "sdk/netstat/ProtoExtensions.h"
#include "sdk/netstat/tests/ConnStatFixture.h"

namespace pivotra::test {
namespace {

// Single requests take one of two paths: an event of their own, or a sample in the session of the
// rule that matches their URL. Rule builds such a rule from a URL prefix and the domain its
// session reports under.
class NetStat4ShortConnTest : public ConnStatTest {
protected:
    NetStat4ShortConn& Short() { return *NetStat4ShortConn::Instance(); }
    static pb::GameReqFixConfig Rule(const std::string& prefix, const std::string& domain) {
        pb::GameReqFixConfig rule;
        rule.set_urlprefix(prefix);
        rule.set_srvdomain(domain);
        return rule;
    }
};

TEST_F(NetStat4ShortConnTest, EachReportBecomesOneEvent) {
    Short().ReportCNDDownloadSuccess("https://cdn.example.test/a/b.bundle?v=3", 1000000, 250, 11, 0);
    Short().ReportCNDDownloadSuccess("https://cdn.example.test/zero", 100, 0, 12, 0);
    Short().ReportCNDDownloadFail("https://cdn.example.test/c", 13, 0, 404, "");
    Short().ReportAPICallSuccess("http://api.example.test:8080/game/login", 512, 64, 14, 2);
    Short().ReportAPICallSuccess("http://api.example.test/neg", 512, -5, 15, 0);
    Short().ReportAPICallFail("http://10.3.4.5:81/game/x", 16, 1, 0, "timed out");
    const auto events = Drained<pb::NetworkEvent>();
    // Six reports give four events: the successes with a duration of 0 and of -5 are left out, as
    // no speed can be worked out from them. Failures carry no duration and are kept.
    ASSERT_EQ(events.size(), 4u);

    const auto& cdn = events[0];
    EXPECT_TRUE(cdn.iscdn());
    EXPECT_TRUE(cdn.success());
    // Size per second from a duration in milliseconds: 1000000 * 1000 / 250.
    EXPECT_EQ(cdn.downloadspeed(), 4000000);
    EXPECT_EQ(cdn.downloadtime(), 250);
    EXPECT_EQ(cdn.filesize(), 1000000);
    EXPECT_EQ(cdn.connsid(), 11);
    EXPECT_EQ(cdn.url(), "https://cdn.example.test/a/b.bundle?v=3");
    EXPECT_EQ(cdn.prototype(), "https");
    EXPECT_EQ(cdn.srvdomain(), "cdn.example.test");
    EXPECT_EQ(cdn.srvip(), "10.0.0.9");

    const auto& failed = events[1];
    EXPECT_TRUE(failed.iscdn());
    EXPECT_FALSE(failed.success());
    EXPECT_EQ(failed.errorcode(), 404);
    EXPECT_EQ(failed.errorstr(), "");
    EXPECT_EQ(failed.downloadspeed(), 0);

    const auto& api = events[2];
    EXPECT_FALSE(api.iscdn());
    EXPECT_EQ(api.srvdomain(), "api.example.test");
    // Only IPv4 answers count for a request's server.
    EXPECT_EQ(api.srvip(), "10.0.0.8");
    EXPECT_EQ(api.connretriedtimes(), 2);
    // The same sum for a request: 512 * 1000 / 64.
    EXPECT_EQ(api.downloadspeed(), 8000);

    // An address host is its own server, without a lookup.
    const auto& byAddress = events[3];
    // The port 81 is not part of the domain.
    EXPECT_EQ(byAddress.srvdomain(), "10.3.4.5");
    EXPECT_EQ(byAddress.srvip(), "10.3.4.5");
    EXPECT_EQ(byAddress.errorstr(), "timed out");
    EXPECT_EQ(byAddress.connretriedtimes(), 1);
}

// A URL needs both a scheme and a host to parse. User info, port and the brackets around an IPv6
// address are stripped from the host.
TEST_F(NetStat4ShortConnTest, UrlDetails) {
    struct Case {
        const char* url;
        bool parses;
        const char* scheme;
        const char* host;
    };
    const Case cases[] = {
        {"https://cdn.example.test/x", true, "https", "cdn.example.test"},
        {"http://user:pw@api.example.test:8080/p?q=1", true, "http", "api.example.test"},
        {"http://[::1]:9000/p", true, "http", "::1"},
        {"wss://10.0.0.1", true, "wss", "10.0.0.1"},
        {"/relative/path", false, "", ""},
        {"no-scheme.example.test/x", false, "", ""},
        {"http:///nohost", false, "", ""},
        {"", false, "", ""},
    };
    for (const auto& c : cases) {
        const auto parts = ProtoExtensions::ParseUrl(c.url);
        ASSERT_EQ(parts.has_value(), c.parses) << c.url;
        if (!parts) continue;
        EXPECT_EQ(parts->scheme, c.scheme) << c.url;
        EXPECT_EQ(parts->host, c.host) << c.url;
    }
    // The lookup count is compared rather than the address alone, to show that an address in the
    // URL is taken directly. The frame run below gives a lookup started in the background the
    // chance to be noticed.
    const int before = resolver_->lookups;
    NetworkEventHolder holder;
    ProtoExtensions::SetUrlInfo(holder, "http://[::1]:9000/p");
    EXPECT_EQ(holder.event->srvip(), "::1");
    engine().RunFrames(1);
    EXPECT_EQ(resolver_->lookups, before);
    // A report with a URL that does not parse writes nothing and does not throw.
    Short().ReportAPICallFail("not a url", 1, 0, 0, "x");
    EXPECT_TRUE(Drain().empty());
    EXPECT_TRUE(Logged("not an absolute URL"));
}

TEST_F(NetStat4ShortConnTest, HostsAreWholeAddressesOrNames) {
    struct Case {
        const char* host;
        bool address;
    };
    const Case cases[] = {{"10.0.0.1", true},   {"::1", true},         {"[::1]", true},       {"a1.2.3.4b", false},
                          {"1.2.3.4.5", false}, {"example.test", false}, {"2001:db8::7", true}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(NameResolver::IsIPAddress(c.host), c.address) << c.host;
}

TEST_F(NetStat4ShortConnTest, RequestsUnderAFixRuleJoinTheirDomainsSession) {
    // The order of the rules matters. URLs below /game/ match the first two, and with those
    // swapped they would all be counted under other.fix.
    NetStatConfig::SetReqFixCfg({Rule("http://api.example.test/game/", "game.fix"), Rule("http://api.example.test/", "other.fix"),
                                 Rule("http://api2.example.test/", "game.fix")});
    resolver_->table["game.fix"] = {"10.9.9.9"};
    auto& s = Short();
    // The first matching rule wins; rules of one domain share a session.
    for (int ms : {100, 200}) s.ReportAPICallSuccess("http://api.example.test/game/a", 10, ms, 1, 0);
    s.ReportAPICallSuccess("http://api2.example.test/b", 10, 300, 2, 0);
    // A success with a duration of 0 adds neither a latency sample nor a sent packet.
    s.ReportAPICallSuccess("http://api.example.test/game/a", 10, 0, 3, 0);
    s.ReportAPICallFail("http://api.example.test/game/c", 4, 0, 500, "x");
    s.ReportAPICallSuccess("http://api.example.test/other", 10, 40, 5, 0);
    // Downloads are never under a rule.
    s.ReportCNDDownloadSuccess("http://api.example.test/game/file", 10, 10, 6, 0);
    // Sessions belong to the domain, not to the rule, so URLs under two different prefixes give
    // the same pointer. A URL under no rule gives null.
    EXPECT_EQ(s.GetFixSession("http://api.example.test/game/z"), s.GetFixSession("http://api2.example.test/"));
    EXPECT_EQ(s.GetFixSession("http://elsewhere.test/"), nullptr);
    // This is the download's event. The requests under a rule went into their sessions and made
    // none.
    EXPECT_EQ(Drained<pb::NetworkEvent>().size(), 1u);

    RunSeconds(3);
    s.ForceFlushAll();
    const auto stats = Drained<pb::NetworkStat>();
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats[0].srvdomain(), "game.fix");
    EXPECT_EQ(stats[0].srvip(), "10.9.9.9");
    // The samples are 100, 200 and 300, the last one from the other host that shares the domain.
    EXPECT_EQ(stats[0].latencymid(), 200);
    EXPECT_EQ(stats[0].latencymin(), 100);
    EXPECT_EQ(stats[0].latencymax(), 300);
    EXPECT_EQ(stats[0].packetloss(), 1);
    // Three timed successes and one failure. The failure counts as sent as well as lost.
    EXPECT_EQ(stats[0].packetsent(), 4);
    EXPECT_EQ(stats[0].duration(), 3);
    EXPECT_EQ(stats[1].srvdomain(), "other.fix");
    // The resolver's table has an entry for game.fix alone, so this record is written without an
    // address.
    EXPECT_EQ(stats[1].srvip(), "");
    EXPECT_EQ(stats[1].packetsent(), 1);

    // Nothing new: nothing written; the interval walk flushes only after the setting.
    s.ForceFlushAll();
    EXPECT_TRUE(Drain().empty());
    NetStatConfig::StatInterval = 1000;
    // The interval has to restart here, or the time since the last flush would be added to the
    // 1000 ms below.
    s.ResetInterval();
    s.ReportAPICallSuccess("http://api.example.test/game/a", 10, 70, 7, 0);
    // Exactly the setting is not yet enough; one more millisecond is.
    AdvanceMs(1000);
    s.CheckInterval();
    EXPECT_TRUE(Drained<pb::NetworkStat>().empty());
    AdvanceMs(1);
    s.CheckInterval();
    EXPECT_EQ(Drained<pb::NetworkStat>().size(), 1u);
}

// Without rules a request is an event. With statistics off it is neither an event nor a sample,
// even though the rule would match.
TEST_F(NetStat4ShortConnTest, WithoutRulesOrWithStatisticsOffNoSessionIsMade) {
    auto& s = Short();
    s.ReportAPICallSuccess("http://api.example.test/game/a", 10, 10, 1, 0);
    EXPECT_EQ(Drained<pb::NetworkEvent>().size(), 1u);
    NetStatConfig::SetReqFixCfg({Rule("", "all.fix")});
    NetStatConfig::IsStatEnabled = false;
    s.ReportAPICallSuccess("http://api.example.test/game/a", 10, 10, 1, 0);
    s.ReportAPICallFail("http://api.example.test/game/a", 1, 0, 0, "0");
    NetStatConfig::IsStatEnabled = true;
    EXPECT_TRUE(Drain().empty());
    // Flushing after the flag is back on shows that the two reports made meanwhile left nothing in
    // a session.
    s.ForceFlushAll();
    EXPECT_TRUE(Drain().empty());
    // An empty prefix covers every request.
    s.ReportAPICallFail("http://anything.test/", 1, 0, 0, "0");
    s.ForceFlushAll();
    const auto stats = Drained<pb::NetworkStat>();
    ASSERT_EQ(stats.size(), 1u);
    // One failure without any latency sample is enough for a record.
    EXPECT_EQ(stats[0].packetloss(), 1);
}

}  // namespace
}  // namespace pivotra::test
