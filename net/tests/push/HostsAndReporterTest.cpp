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
#include "sdk/core/KTPlugin.h"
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
        ServerHostConfig::Reset();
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
        PivotraNetworkReporter::Reset();
        ServerHostConfig::Reset();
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

}  // namespace
}  // namespace game::test
