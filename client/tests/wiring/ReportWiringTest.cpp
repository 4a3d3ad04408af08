// The data-centre reporter's start-up context and the login timings it sends, against
// the devserver's data centre. Kept apart from the game state's headers, which declare a
// stand-in of the reporter.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/GameSettings.h"
#include "client/LoginReporter.h"
#include "client/NativeInterface.h"
#include "client/StartupWiring.h"
#include "client/tests/wiring/WiringFixture.h"
#include "core/tests/CoreFakes.h"
#include "core/IReportEnvironment.h"
#include "core/ProcessState.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/tests/EngineFixture.h"
#include "engine/tests/TempDir.h"
#include "net/ServerHostConfig.h"
#include "sdk/core/KTHttpClient.h"
#include "state/Global.h"
#include "tools/devserver/DataCenter.h"
#include "tools/devserver/Server.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

class ReportWiringTest : public WiringFixture {
protected:
    ReportWiringTest() : WiringFixture("client-report") {}
    void SetUp() override {
        WiringFixture::SetUp();
        devserver::Server::Options options;
        // The server runs on the engine's clock, so both sides share one time.
        options.clock = &engine().clock();
        server_ = std::make_unique<devserver::Server>(options);
        dataCenter_ = std::make_unique<devserver::DataCenter>(*server_);
        server_->Start();
        // The id is kept because TearDown needs it to take the settler out again.
        settler_ = engine().AddSettler(server_->Settler(&pivotra::KTHttpClient::InFlight));
        InstallReportContext();
        ReportHelper::SetReportApi(dataCenter_->Url());
    }
    void TearDown() override {
        // The settler came from server_, so it leaves the engine before the server is destroyed.
        engine().RemoveSettler(settler_);
        server_.reset();
        WiringFixture::TearDown();
    }
    // The base fixture calls this before server_ and dataCenter_ are made and again after server_
    // is gone, so it must use neither.
    void ResetProcessState() override {
        test::ResetCoreFakes();
        ProcessState::ResetAll();
    }

    // The data centre's records once one has arrived (at most 600 frames).
    std::vector<devserver::DataCenter::Record> WaitForRecord() {
        // Stops at the first record. On a timeout it returns an empty list instead of failing, so
        // the caller has to check the size.
        for (int i = 0; i < 600 && dataCenter_->Records().empty(); ++i) engine().RunFrames(1);
        return dataCenter_->Records();
    }

    std::unique_ptr<devserver::Server> server_;
    std::unique_ptr<devserver::DataCenter> dataCenter_;
    int settler_ = 0;
};

TEST_F(ReportWiringTest, ContextReadsTheHostConfigAndTheDevice) {
    IReportEnvironment& context = Services::Get<IReportEnvironment>();
    EXPECT_EQ(context.HostEnvironment(), static_cast<std::int32_t>(ServerHostConfig::GetHostEnvironment()));
    EXPECT_EQ(context.PlatformText(), ServerHostConfig::GetPlatformText());
    EXPECT_EQ(context.DeviceUniqueIdentifier(), NativeInterface::DeviceUniqueIdentifier());
    EXPECT_EQ(context.ServerTime(), UserData::ServerTime());
    // Nothing has been reported yet in this test, so the folder must exist from the set-up alone.
    EXPECT_TRUE(fs::is_directory(root_ / ReportHelper::FolderName));
}

TEST_F(ReportWiringTest, TheReportAddressesComeFromTheBuildSettingsOnly) {
    IReportEnvironment& context = Services::Get<IReportEnvironment>();
    // In the first case a game host for wg does not stand in for a missing report host: all three
    // come back empty. In the second, pre has no entry and stays empty beside its two neighbours.
    struct Case {
        const char* settings;
        const char* wg;
        const char* pre;
        const char* production;
    } cases[] = {
        {R"({"hosts": {"wg": "w:1"}})", "", "", ""},
        {R"({"hosts": {"wg": "w:1"}, "reportHosts": {"wg": "https://w.test/report", "production": "https://r.test/report"}})",
         "https://w.test/report", "", "https://r.test/report"},
    };
    for (const Case& c : cases) {
        // The context was fetched before the loop, so it must read the current settings at each
        // call; one that kept its first answer would fail here.
        GameSettings::SetInstance(GameSettings::FromJson(c.settings));
        EXPECT_EQ(context.ReportHost(static_cast<std::int32_t>(HostEnvironment::Wg)), c.wg) << c.settings;
        EXPECT_EQ(context.ReportHost(static_cast<std::int32_t>(HostEnvironment::Pre)), c.pre) << c.settings;
        EXPECT_EQ(context.ReportHost(static_cast<std::int32_t>(HostEnvironment::Production)), c.production)
            << c.settings;
    }
    // A build without any: a login's timings go nowhere.
    GameSettings::SetInstance(GameSettings::FromJson(R"({"hosts": {"wg": "w:1"}})"));
    // SetUp pointed the reporter at the devserver; without clearing that address the timings below
    // would arrive there and the last check would fail.
    ReportHelper::SetReportApi("");
    LoginReporter& reporter = LoginReporter::Instance();
    reporter.RecordStartTime(LoginStep::Login);
    reporter.RecordFinishTime(LoginStep::Login);
    reporter.ReportLoginStepDatas();
    engine().RunFrames(30);
    EXPECT_EQ(0u, pivotra::KTHttpClient::InFlight());
    EXPECT_TRUE(dataCenter_->Records().empty());
    // Drops this test's settings so that its hosts do not reach a later test.
    GameSettings::SetInstance(nullptr);
}

TEST_F(ReportWiringTest, LoginTimingsReachTheDataCentre) {
    Global::userData->uid = 4242;
    LoginReporter& reporter = LoginReporter::Instance();
    reporter.RecordStartTime(LoginStep::Login);
    reporter.RecordStartTime(LoginStep::AllLoginTime);
    // The frames set the timings apart: Login spans these 30, while AllLoginTime spans 60, so
    // swapped columns would show.
    engine().RunFrames(30);
    reporter.RecordFinishTime(LoginStep::Login);
    reporter.RecordStartTime(LoginStep::LoginBtnShow);  // never finished: reports 0
    engine().RunFrames(30);
    reporter.RecordFinishTime(LoginStep::AllLoginTime);
    // Taken before LoginBtnShow is finished below, since the text formatted after that could
    // differ from what was sent.
    const std::string expected = reporter.FormatContent();

    reporter.ReportLoginStepDatas();
    // Later steps do not change a record already handed over.
    reporter.RecordFinishTime(LoginStep::LoginBtnShow);

    const auto records = WaitForRecord();
    ASSERT_EQ(records.size(), 1u);
    ASSERT_TRUE(records[0].accepted);
    const std::vector<std::string> columns = records[0].Columns();
    // Guards the unsigned columns.size() - 12 below, which would wrap round to a huge index on a
    // shorter record, and covers columns[8] too.
    ASSERT_GE(columns.size(), 12u);
    EXPECT_EQ(columns.front(), LoginReporter::TableName);
    EXPECT_EQ(columns[8], NativeInterface::DeviceUniqueIdentifier());

    std::string content;
    // Joins the last 12 columns again with "|" between them and none at the end: of 30 columns,
    // those at 18 to 29.
    for (std::size_t i = columns.size() - 12; i < columns.size(); ++i)
        content += columns[i] + (i + 1 < columns.size() ? "|" : "");
    EXPECT_EQ(content, expected);
    // The uid is the first of the 12, at offset 0, and a step's time stands at the offset of its
    // LoginStep value. Renumbering that enum therefore moves the columns.
    EXPECT_EQ(columns[columns.size() - 12], "4242");
    EXPECT_EQ(columns[columns.size() - 12 + static_cast<int>(LoginStep::LoginBtnShow)], "0");
}

TEST_F(ReportWiringTest, ReportingSwitchedOffLeavesOnlyTheLog) {
    // The address from SetUp still stands, so the switch alone must account for the missing
    // record.
    ReportHelper::ParseSwitchInfo(false);
    LoginReporter::Instance().RecordStartTime(LoginStep::Login);
    LoginReporter::Instance().ReportLoginStepDatas();
    // A fixed wait, because WaitForRecord would run its full 600 frames when nothing is due to
    // arrive.
    engine().RunFrames(60);
    EXPECT_TRUE(dataCenter_->Records().empty());
}

}  // namespace
}  // namespace game::test
