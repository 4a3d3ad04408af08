#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/tests/CoreFakes.h"
#include "core/UserData.h"
#include "core/tests/services/ServicesFixture.h"
#include "net/PivotraNetworkReporter.h"
#include "net/ServerHostConfig.h"
#include "net/tests/FakeHostSettings.h"
#include "net/tests/push/RecordedStats.h"
#include "pivotra/struct.pb.h"
#include "sdk/core/KTPlugin.h"
#include "sdk/core/KTSingleton.h"
#include "sdk/netstat/MsgQueue.h"
#include "sdk/netstat/MsgToWrite.h"
#include "sdk/netstat/NetStat4LongConn.h"
#include "sdk/netstat/NetStat4ShortConn.h"
#include "sdk/netstat/NetStatConfig.h"
#include "sdk/core/PivotraContext.h"

namespace game::test {
namespace {

class HostsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        hosts_ = std::make_unique<FakeHostSettings>();
    }
    void TearDown() override {
        hosts_.reset();
        ServicesTest::TearDown();
    }
    void UseHosts(std::vector<std::string> hosts) { hosts_->productionHosts = std::move(hosts); }

    std::unique_ptr<FakeHostSettings> hosts_;
};

TEST_F(HostsTest, TheProductsRecord) {
    EXPECT_EQ(ServerHostConfig::GetPlatformText(), "vendrel_global");
    EXPECT_EQ(ServerHostConfig::GetCGIBasePath(), "vendrel_global/m/");
    EXPECT_EQ(ServerHostConfig::GetOptionalHostCount(), 1);
    EXPECT_FALSE(ServerHostConfig::GetWgHost().empty());
    EXPECT_NE(ServerHostConfig::GetWgHost(), ServerHostConfig::GetPreHost());
    EXPECT_NE(ServerHostConfig::GetPreHost(), ServerHostConfig::GetProductionHost());

    PlatformServerConfig base;
    EXPECT_EQ(base.OptionalHostCount(), 1);
    EXPECT_EQ(base.ProductionHost(), "");
    base.MoveHostIndex();
    EXPECT_EQ(base.currentHostIndex(), 0);
}

TEST_F(HostsTest, TheEnvironmentOfTheHostInUse) {
    UseHosts({"a.example", "b.example"});
    struct Case {
        std::string host;
        HostEnvironment environment;
        const char* text;
    };
    const Case cases[] = {
        {"a.example", HostEnvironment::Production, "release"},
        {"b.example", HostEnvironment::Production, "release"},  // any production host counts
        {ServerHostConfig::GetPreHost(), HostEnvironment::Pre, "pre"},
        {ServerHostConfig::GetWgHost(), HostEnvironment::Wg, "test"},
        {"127.0.0.1:8080", HostEnvironment::Wg, "test"},  // a custom host of no record
        {"A.EXAMPLE", HostEnvironment::Wg, "test"},       // exact text
        {"", HostEnvironment::Wg, "test"},
    };
    for (const Case& c : cases) {
        hosts_->inUse = c.host;
        EXPECT_EQ(ServerHostConfig::GetHostEnvironment(), c.environment) << c.host;
        EXPECT_EQ(PivotraNetworkReporter::EnvironmentText(), c.text) << c.host;
    }
}

TEST_F(HostsTest, FailOverWalksTheProductionHostsAndWraps) {
    UseHosts({"a.example", "b.example", "c.example"});
    std::vector<std::string> seen{ServerHostConfig::GetProductionHost()};
    for (int i = 0; i < 3; ++i) {
        ServerHostConfig::MoveToNextHost();
        seen.push_back(ServerHostConfig::GetProductionHost());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a.example", "b.example", "c.example", "a.example"}));
    EXPECT_EQ(hosts_->setups, 3) << "the base address is rebuilt after every move";
    ServerHostConfig::MoveToNextHost();
    hosts_->inUse = "a.example";
    EXPECT_EQ(ServerHostConfig::GetHostEnvironment(), HostEnvironment::Production) << "the old host is still one";
}

TEST_F(HostsTest, OneProductionHostStaysAndTheRecordIsKept) {
    const std::string host = ServerHostConfig::GetProductionHost();
    ServerHostConfig::MoveToNextHost();
    EXPECT_EQ(ServerHostConfig::GetProductionHost(), host);
    EXPECT_EQ(ServerHostConfig::PlatformServer().currentHostIndex(), 0);
    EXPECT_EQ(hosts_->setups, 1);
    UseHosts({"other.example"});
    EXPECT_EQ(ServerHostConfig::GetProductionHost(), host) << "the first record is kept for the process";
}

class ReporterTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        test::ResetCoreFakes();
        stats_ = std::make_shared<RecordedStats>();
        PivotraNetworkReporter::Instance().SetNetStat(stats_, stats_);
    }
    void TearDown() override {
        test::ResetCoreFakes();
        ServicesTest::TearDown();
    }
    std::shared_ptr<RecordedStats> stats_;
};

TEST_F(ReporterTest, CostsAreWholeMillisecondsTowardZero) {
    const std::pair<float, std::int32_t> cases[] = {{0.0004f, 0}, {0.0199f, 19}, {1.5f, 1500}, {-0.25f, -250}, {1e9f, INT32_MAX}};
    for (auto [seconds, ms] : cases) EXPECT_EQ(PivotraNetworkReporter::CostMs(seconds), ms) << seconds;
    PivotraNetworkReporter::Instance().ReportSCAPICallSuccess("https://h/x", 10, 0.0004f, 3, 1);
    EXPECT_EQ(stats_->Take(), std::vector<std::string>{"api-ok/https://h/x/10/0/3/1"}) << "the SDK drops it, not the reporter";
}

TEST_F(ReporterTest, LongConnectionStatesAndNothingForAnUnknownOne) {
    auto& reporter = PivotraNetworkReporter::Instance();
    for (int status : {0, 1, 2, 3, 4, -1})
        reporter.ReportLCConnectStatus(7, static_cast<PivotraNetworkReporter::LCConnectStatus>(status));
    EXPECT_EQ(stats_->Take(), (std::vector<std::string>{"start/7", "connected/7", "error/7", "disconnected/7"}));
}

struct LoginRecorder : pivotra::KTPlugin {
    void OnGamePlayerLogin(const std::string& uid, const std::map<std::string, std::string>& extra) override {
        logins.push_back(uid + " " + extra.at("Platform") + " " + extra.at("Environment"));
    }
    void OnGamePlayerLogout() override { logins.push_back("logout"); }
    static inline std::vector<std::string> logins;
};

TEST_F(ReporterTest, LoginsReachTheSdkWithPlatformAndEnvironment) {
    LoginRecorder::logins.clear();
    pivotra::PivotraContext::Instance().AddPlugin<LoginRecorder>();
    Services::Get<ISessionState>().userData()->uid = 1001;
    FakeHostSettings hosts;
    hosts.inUse = ServerHostConfig::GetProductionHost();
    PivotraNetworkReporter::Instance().ReportLogin();
    PivotraNetworkReporter::Instance().ReportLogout();
    EXPECT_EQ(LoginRecorder::logins, (std::vector<std::string>{"1001 vendrel_global release", "logout"}));
}

class PluginReporterTest : public ReporterTest {
protected:
    void SetUp() override {
        ReporterTest::SetUp();
        Fresh();
        pivotra::NetStatConfig::IsStatEnabled = true;
        PivotraNetworkReporter::Instance().AddPivotraNetStatPlugin();
    }
    void TearDown() override {
        Fresh();
        ReporterTest::TearDown();
    }
    static void Fresh() {
        pivotra::KTSingleton::DestroySingleton<pivotra::NetStat4LongConn>();
        pivotra::KTSingleton::DestroySingleton<pivotra::NetStat4ShortConn>();
        while (pivotra::MsgQueue::Instance()->Shift()) {
        }
    }
    template <class M>
    static std::vector<M> Queued() {
        std::vector<M> out;
        while (auto r = pivotra::MsgQueue::Instance()->Shift())
            if (auto* m = dynamic_cast<const M*>(r->message().get())) out.push_back(*m);
        return out;
    }
};

TEST_F(PluginReporterTest, ThePluginsReportersTakeTheGamesReportsWithCredentialsMasked) {
    auto& reporter = PivotraNetworkReporter::Instance();
    // Address hosts: the events need no name lookup.
    reporter.ReportSCAPICallSuccess("http://127.0.0.1:9/ext?appKey=abc123&n=1", 10, 0.05f, 3, 1);
    reporter.ReportCNDDownloadSuccess("http://127.0.0.1:9/cdn/a.bundle", 1000, 0.25f, 4);
    auto events = Queued<kestrune::pivotra::proto::NetworkEvent>();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].url(), "http://127.0.0.1:9/ext?appKey=******&n=1");
    EXPECT_EQ(events[0].url().find("abc123"), std::string::npos);
    EXPECT_EQ(events[0].downloadtime(), 50);
    EXPECT_EQ(events[0].connretriedtimes(), 1);
    EXPECT_TRUE(events[1].iscdn());
    EXPECT_EQ(events[1].downloadspeed(), 4000);

    engine().RunFrames(10);
    reporter.ReportSetLCDestination(5, "127.0.0.1", 80);
    reporter.ReportLCConnectStatus(5, PivotraNetworkReporter::LCConnectStatus::StartConnect);
    reporter.ReportLCConnectStatus(5, PivotraNetworkReporter::LCConnectStatus::Connected);
    reporter.ReportHeartBeatSuccess(5, 42);
    reporter.ReportLCConnectStatus(5, PivotraNetworkReporter::LCConnectStatus::DisConnected);
    const auto all = [] {
        std::vector<std::shared_ptr<pivotra::MsgToWrite>> out;
        while (auto r = pivotra::MsgQueue::Instance()->Shift()) out.push_back(r);
        return out;
    }();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->recordType(), kestrune::pivotra::proto::RecordTypeNetworkEvent);
    const auto* stat = dynamic_cast<const kestrune::pivotra::proto::NetworkStat*>(all[1]->message().get());
    ASSERT_NE(stat, nullptr);
    EXPECT_EQ(stat->latencymid(), 42);
    EXPECT_EQ(stat->srvdomain(), "127.0.0.1");
}

}  // namespace
}  // namespace game::test
