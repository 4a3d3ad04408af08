/*
 * Runs reports end to end: a record becomes one line of columns split by "|", is posted in Base64
 * over HTTP to a local development server, and is read back from the data centre object that kept
 * it. The fixture fixes the inputs of the header (clock, device, language, country, player), so
 * whole lines can be compared as text. Sending is asynchronous, so results come through a callback
 * while engine frames run. The switch, the chosen address and the entrances already exposed are
 * state held by ReportHelper between calls, which makes the order of sends inside a test matter.
 */
#include "core/ReportHelper.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/Config.h"
#include "core/tests/CoreFakes.h"
#include "core/tests/TestTexts.h"
#include "core/IslandData.h"
#include "core/ReportDataBase.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "core/WWWForm.h"
#include "engine/Application.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/SystemInfo.h"
#include "report.pb.h"
#include "sdk/core/KTHttpClient.h"
#include "tools/devserver/DataCenter.h"
#include "tools/devserver/Server.h"

namespace game {
namespace {

class ReportTest : public test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        test::ResetCoreFakes();
        pivotra::KTHttpClient::Setup();
        devserver::Server::Options options;
        // The server reads the engine's current clock, so it shares its time with the frames that
        // the tests run.
        options.clock = &engine::Clock::Current();
        server_ = std::make_unique<devserver::Server>(options);
        dataCenter_ = std::make_unique<devserver::DataCenter>(*server_);
        server_->Start();
        // The id is kept because TearDown has to take the settler out of the engine before the
        // server it was made from is destroyed.
        settler_ = engine().AddSettler(server_->Settler(&pivotra::KTHttpClient::InFlight));
        // An explicit address goes before the lookup by server environment. Tests of that lookup
        // clear it again with an empty string.
        ReportHelper::SetReportApi(dataCenter_->Url());

        // TimeZone is static and outlives the fixture, so the old value is saved here and put back
        // in TearDown.
        timeZone_ = Config::TimeZone;
        Config::TimeZone = 8;
        engine::Application::set_version("1.2.3");
        // The comma arrives as a full stop in kHeader, where model and operating system share one
        // column joined by a slash.
        engine::SystemInfo::set_deviceModel("Pixel 7,Pro");
        engine::SystemInfo::set_operatingSystem("Android OS 14 / API-34");
        test::InstallCoreFakes({.IsGuest = [] { return false; }});
        test::SetServerLanguageKey("en");
        test::InstallCoreFakes({.PlatformText = [] { return std::string("android_gp"); },
                               .ServerTime = [] { return std::int64_t{1767225600}; },
                               .DeviceUniqueIdentifier = [] { return std::string("dev-1"); }});
        // These values come back after the header: uid 1001, island 5 and star 120 in their own
        // columns. The country closes the header itself.
        auto user = Services::Get<ISessionState>().userData();
        user->uid = 1001;
        user->SetCountry("US");
        user->Star()->set_Value(120);
        Services::Get<ISessionState>().islandData()->islandId = 5;
    }
    void TearDown() override {
        engine().RemoveSettler(settler_);
        server_.reset();
        Config::TimeZone = timeZone_;
        test::ResetCoreFakes();
        ServicesTest::TearDown();
    }

    // The entrance is the part that the once-per-run filter looks at. Each call builds a new
    // record, so a repeat is recognised by its entrance and not by object identity.
    static std::shared_ptr<ReportOptionalData> Exposure(pb::ReportMod2 entrance) {
        return std::make_shared<ReportOptionalData>(ReportAction::EntranceExposure, ReportOperationType::Automatic,
                                                    ReportModules(pb::ReportMod1Action, entrance), 0);
    }
    // Sends and runs frames until the callback has been called; its result.
    std::optional<bool> Send(std::shared_ptr<ReportDataBase> data) {
        // Empty means the callback never ran, which is a different outcome from false. For that
        // reason callers compare with std::optional<bool>(...) and not with a plain bool.
        std::optional<bool> result;
        ReportHelper::ReportToDataCenter(std::move(data), [&](bool ok) { result = ok; });
        // The request only advances while frames run. The bound of 600 frames turns a lost
        // callback into a failed comparison instead of an endless loop.
        for (int i = 0; i < 600 && !result; ++i) engine().RunFrames(1);
        return result;
    }

    std::unique_ptr<devserver::Server> server_;
    std::unique_ptr<devserver::DataCenter> dataCenter_;
    int settler_ = 0;
    int timeZone_ = 0;
};

// Thirteen columns, 0 to 12, with a closing separator so that the record's own columns can be
// appended directly. 1767225600 is midnight UTC on 1 January 2026, which is 08:00 in zone 8, hence
// 20260101.
const char* const kHeader =
    "t_user_action|android_gp|20260101|1767225600|Android|android|1.2.3|Pixel 7.Pro/Android OS 14 / API-34|dev-1|"
    "0.0.0.0|8|en|US|";

TEST_F(ReportTest, DataCentreReceivesTheBase64Line) {
    auto record = std::make_shared<ReportOptionalData>(
        ReportAction::ClickPay, ReportOperationType::Active,
        ReportModules(pb::ReportMod1Action, pb::ReportMod2Union, pb::ReportMod3BuyBigItemDiamond, "from shop"), 2);
    // Names are turned into numbers on the way: "money" is sent as 12, and "heart" in the gift
    // detail as 3.
    record->SetProp("money");
    record->SetIconID(4);
    record->PropNum = 3;
    record->Price = 99;
    record->SetGiftDetail("heart");
    record->SetModelID(77);
    EXPECT_EQ(std::optional<bool>(true), Send(record));

    const auto records = dataCenter_->Records();
    // Stops the test here if nothing arrived, because records[0] is read below.
    ASSERT_EQ(1u, records.size());
    const std::string line = std::string(kHeader) + "1001|0|5|120|M|1|11|1|14|12|4|3|1|0|99|3|from shop|2|77";
    EXPECT_EQ(line, records[0].line);
    // The encoded text is written out in full instead of being computed from the line, so a change
    // in the encoding shows up even if the decoded line still matches.
    EXPECT_EQ(
        "dF91c2VyX2FjdGlvbnxhbmRyb2lkX2dwfDIwMjYwMTAxfDE3NjcyMjU2MDB8QW5kcm9pZHxhbmRyb2lkfDEuMi4zfFBpeGVsIDcuUHJv"
        "L0FuZHJvaWQgT1MgMTQgLyBBUEktMzR8ZGV2LTF8MC4wLjAuMHw4fGVufFVTfDEwMDF8MHw1fDEyMHxNfDF8MTF8MXwxNHwxMnw0fDN8"
        "MXwwfDk5fDN8ZnJvbSBzaG9wfDJ8Nzc=",
        records[0].info);
    // The log shows the line with the device id masked.
    std::string logged = line;
    // The 7 characters replaced are the id with both its separators. Searching with the separators
    // makes sure the whole column is matched.
    logged.replace(logged.find("|dev-1|"), 7, "|******|");
    EXPECT_EQ(1, Logged("Report to " + dataCenter_->Url() + " ,\ncontent = " + logged));
    // The raw id must not turn up in any logged message, while the line that was sent still
    // carries it.
    EXPECT_EQ(0, Logged("dev-1"));
    EXPECT_EQ(1, Logged("responseCode= 200, isHttpError= False, isNetworkError= False, error= "));
}

// A stray "|" would push every later column one place to the right, and a line break would split
// the record in two. The separator becomes a space and the line break is dropped, so "a|b\nc"
// arrives as "a bc".
TEST_F(ReportTest, SeparatorsFromOutsideNeverShiftTheColumns) {
    Services::Get<ISessionState>().userData()->SetCountry("U|S");
    auto record = std::make_shared<ReportOptionalData>(ReportAction::Click, ReportOperationType::Active,
                                                       ReportModules(pb::ReportMod1Action), 0);
    record->SetExtraField("a|b\nc");
    // Written to the field directly, since SetGiftDetail would translate a name into an id and the
    // separator would not reach the line.
    record->GiftDetail = "1|2";
    ASSERT_EQ(std::optional<bool>(true), Send(record));
    const auto columns = dataCenter_->Records().at(0).Columns();
    // 13 header columns and 19 of the record. Checked before the indexing below, whose highest
    // index is 13 + 16 = 29.
    ASSERT_EQ(13u + 19u, columns.size());
    EXPECT_EQ("U S", columns[12]);
    EXPECT_EQ("1 2", columns[13 + 15]);
    EXPECT_EQ("a bc", columns[13 + 16]);  // one text line
}

TEST_F(ReportTest, EachEntranceExposureIsSentOncePerRun) {
    // The order counts: Slingshot passes first and is refused the second time, and Union then
    // shows that entrances are remembered separately. A refused exposure still calls back, with
    // false, so three sends leave two records.
    const struct {
        pb::ReportMod2 entrance;
        bool sent;
    } cases[] = {{pb::ReportMod2Slingshot, true}, {pb::ReportMod2Slingshot, false}, {pb::ReportMod2Union, true}};
    for (const auto& c : cases) EXPECT_EQ(std::optional<bool>(c.sent), Send(Exposure(c.entrance))) << c.entrance;
    EXPECT_EQ(2u, dataCenter_->Records().size());

    // Other actions are never filtered.
    auto click = std::make_shared<ReportOptionalData>(ReportAction::Click, ReportOperationType::Active,
                                                      ReportModules(pb::ReportMod1Action, pb::ReportMod2Slingshot), 0);
    // True would mean "filter this out". Asking twice shows that a click leaves no mark, even for
    // the entrance whose exposure has already been used.
    EXPECT_FALSE(ReportHelper::CheckReportFilter(*click));
    EXPECT_FALSE(ReportHelper::CheckReportFilter(*click));
}

TEST_F(ReportTest, SwitchedOffRefusesEveryRecord) {
    ReportHelper::ParseSwitchInfo(false);
    // The switch applies to exposures and to plain records alike, and the callback still gets its
    // false.
    EXPECT_EQ(std::optional<bool>(false), Send(Exposure(pb::ReportMod2Union)));
    EXPECT_EQ(std::optional<bool>(false), Send(std::make_shared<ReportDataBase>("t_login")));
    EXPECT_TRUE(dataCenter_->Records().empty());
    // The refused exposure did not use up its entrance.
    ReportHelper::ParseSwitchInfo(true);
    // Passes only if the switch is tested before the entrance is marked as seen. In the other
    // order this send would be dropped as a repeat.
    EXPECT_EQ(std::optional<bool>(true), Send(Exposure(pb::ReportMod2Union)));
}

TEST_F(ReportTest, FailuresReachTheCallback) {
    // An answer with an error status counts as an HTTP error, a refused connection as a network
    // error. The callback gets false for both, so only the log tells them apart.
    server_->Inject("POST", devserver::DataCenter::Path, devserver::Fault::Status(503));
    EXPECT_EQ(std::optional<bool>(false), Send(std::make_shared<ReportDataBase>("t_login")));
    EXPECT_EQ(1, Logged("isHttpError= True, isNetworkError= False"));
    server_->Inject("POST", devserver::DataCenter::Path, devserver::Fault::Refuse());
    EXPECT_EQ(std::optional<bool>(false), Send(std::make_shared<ReportDataBase>("t_login")));
    EXPECT_EQ(1, Logged("isHttpError= False, isNetworkError= True"));
}

TEST_F(ReportTest, DefaultAddressFollowsTheServerEnvironment) {
    // The build settings' addresses, on loopback.
    const std::string base = server_->BaseUrl();
    const struct {
        std::int32_t environment;
        std::string url;
    } cases[] = {{2, base + "/report-production"}, {1, base + "/report-pre"}, {0, base + "/report-wg"}};
    for (const auto& c : cases) {
        // Clearing the address makes the next report look it up again; otherwise the one from the
        // previous round would be used.
        ReportHelper::SetReportApi("");
        int asked = 0;
        // The comma operator counts the question and then returns the environment.
        test::InstallCoreFakes({.HostEnvironment = [&, e = c.environment] { return ++asked, e; },
                                .ReportHost = [&](std::int32_t e) {
                                    for (const auto& known : cases)
                                        if (known.environment == e) return known.url;
                                    return std::string();
                                }});
        // Called without a callback, which is optional.
        ReportHelper::ReportToDataCenter(std::make_shared<ReportDataBase>("t_login"));
        ReportHelper::ReportToDataCenter(std::make_shared<ReportDataBase>("t_login"));
        EXPECT_EQ(c.url, ReportHelper::ReportUrl());
        EXPECT_EQ(1, asked);  // kept for the rest of the run
        // No frames ran after the two reports, so the client is reset before the next address is
        // tried.
        pivotra::KTHttpClient::Reset();
    }
}

// No address is built in: a build whose settings name none for its server environment
// sends nothing anywhere, and says so once.
TEST_F(ReportTest, WithoutAConfiguredAddressNoReportLeaves) {
    ReportHelper::SetReportApi("");
    // The counts at the end cover the whole test, so earlier messages have to go first.
    ClearLogs();
    for (const std::int32_t environment : {2, 1, 0}) {
        test::InstallCoreFakes({.HostEnvironment = [environment] { return environment; }});
        for (int i = 0; i < 2; ++i) {
            std::optional<bool> result;
            ReportHelper::ReportToDataCenter(std::make_shared<ReportDataBase>("t_login"),
                                             [&](bool ok) { result = ok; });
            // Every post is logged with its address as it goes out.
            EXPECT_EQ(0u, pivotra::KTHttpClient::InFlight()) << environment;
            engine().RunFrames(3);
            // The caller is told of the failure even though no request was made, so nobody is left
            // waiting for an answer.
            EXPECT_EQ(std::optional<bool>(false), result) << environment;
            EXPECT_EQ(0u, pivotra::KTHttpClient::InFlight()) << environment;
        }
        EXPECT_EQ("", ReportHelper::ReportUrl()) << environment;
    }
    EXPECT_EQ(0, Logged("Report to ")) << "an address was posted to";
    // Six attempts over three environments produce a single message.
    EXPECT_EQ(1, Logged("No report address"));
    EXPECT_TRUE(dataCenter_->Records().empty());
}

TEST_F(ReportTest, PropertyReportIds) {
    // Names without an id, such as "star" and the empty string, give 0.
    const std::pair<const char*, int> cases[] = {{"dungeongun", 1}, {"heart", 3},     {"summon", 4},
                                                 {"tili", 7},       {"money", 12},    {"miniShield", 15},
                                                 {"powPic", 16},    {"magicBottle", 18}, {"snowBall", 19},
                                                 {"star", 0},       {"", 0}};
    for (const auto& [name, id] : cases) EXPECT_EQ(id, ReportHelper::TransformPropId(name)) << name;
}

TEST_F(ReportTest, ModulesAndFormFields) {
    const ReportModules m(pb::ReportMod1Action, pb::ReportMod2Union, pb::ReportMod3Empty, "x");
    EXPECT_EQ("Module1:ReportMod1Action, Module2:ReportMod2Union, Module3:ReportMod3Empty, ExtraData:x", m.ToString());
    EXPECT_EQ(pb::ReportMod2Union, m.PBModel()->mod2());
    // With no form passed in, a new one is created and returned. The empty third module adds no
    // field.
    const auto form = ReportHelper::AddReportField(m, nullptr);
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"module", "1"}, {"subModule", "11"}, {"extra", "x"}}),
              form->fields());
    // Here the fourth argument is a number that goes to ModelID, and the extra text stays empty.
    const UserActionModules u(pb::ReportMod1Action, pb::ReportMod2Union, pb::ReportMod3Empty, 9);
    EXPECT_EQ(9, u.ModelID);
    EXPECT_EQ("", u.ExtraData());
}

TEST_F(ReportTest, InitializeMakesTheReportFolder) {
    const std::filesystem::path folder = std::filesystem::path(engine::Application::persistentDataPath()) / "_report";
    // A folder left by an earlier run would let the check pass without Initialize doing anything.
    std::filesystem::remove_all(folder);
    ReportHelper::Initialize();
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    std::filesystem::remove_all(folder);
}

TEST_F(ReportTest, BuildersAreClearedFirst) {
    std::string builder = "stale";
    ReportDataBase base("t_login");
    // A plain record has no content of its own, so an empty result shows that the old text was
    // removed and not appended to.
    EXPECT_EQ("", base.FormatContent(&builder));
    builder = "stale";
    EXPECT_EQ(base.GetCommonHeaderString(&builder), builder);
    // Position 0 means the header replaced the stale text.
    EXPECT_EQ(0u, builder.find("t_login|android_gp|"));
}

}  // namespace
}  // namespace game
