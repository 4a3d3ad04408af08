// Interstitials against the devserver: the profile from "screenAD/get", the table
// "ScreenAD.bytes" from the configuration centre, the group, the show gates in order,
// the conditions, the count kept by "screenAD/incryPop", and the fetches' limit.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/tests/FeatureNetFixture.h"
#include "core/CdnFetch.h"
#include "core/ConfigCenterMgr.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/tests/CoreFakes.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/tests/TempDir.h"
#include "features/adverts/AdSceneName.h"
#include "features/adverts/AdvertisingMgr.h"
#include "features/adverts/InterstitialAdMgr.h"
#include "features/main/coinmine/IMineInterstitial.h"
#include "features/map/IMapInterstitial.h"
#include "features/pet/PetInterstitial.h"
#include "platform/FacebookSdk.h"
#include "platform/IRewardedAds.h"
#include "state/Global.h"
#include "table.pb.h"
#include "tools/devserver/ConfigCdn.h"
#include "tools/devserver/DataCenter.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"
#include "tools/tablegen/TableGen.h"

namespace game::test {
namespace {

using nlohmann::json;

// The player that the conditions are tried against: 50 for "weekPayment", 10 for "registDate", 3
// for "videoTimes" and -1 for "lastPayDays". `maxPop` and `minInterval` are the two show limits,
// and `names` lists the scenes that may show; changing a default here changes the results of the
// case tables below.
json Profile(int maxPop, int minInterval, std::vector<std::string> names = {"ScreenMap", "ScreenPet", "ScreenMine",
                                                                           "ScreenGuardCard"}) {
    return {{"weekPayment", 50}, {"registDate", 10}, {"videoTimes", 3}, {"loginTime", 99},
            {"lastPayDays", -1}, {"popCount", 0},
            {"condCfg", {{"names", names}, {"maxPop", maxPop}, {"minInterval", minInterval}}}};
}

// One row of the table; without `conds` it has no condition to fail, so `isOpen` alone decides,
// and 1 is the value that opens it.
json Row(int group, int isOpen, json conds = json::array()) {
    return {{"groupID", group}, {"isOpen", isOpen}, {"conds", std::move(conds)}};
}

// For most names the range is half open, `p1` included and `p2` excluded, and -1 as `p2` leaves it
// open upwards. "lastPayDays" goes the other way round, as its own test shows.
json Cond(const std::string& name, int p1, int p2) { return {{"name", name}, {"param1", p1}, {"param2", p2}}; }

class InterstitialAdMgrTest : public game::test::FeatureNetTest {
protected:
    // The configuration centre's keys are static, so they are reset here and again in TearDown to
    // keep one test's table from reaching the next. The folders exist before the paths to them are
    // handed out, and the CDN's address is given before the managers are created.
    void SetUp() override {
        GameNetTest::SetUp();
        SignIn(901);
        ServeFeatures();
        dataCenter_ = std::make_unique<devserver::DataCenter>(*server_);
        ReportHelper::SetReportApi(dataCenter_->Url());
        ConfigCenterMgr::ResetKeys();
        std::filesystem::create_directories(temp_.path() / "configcdn");
        std::filesystem::create_directories(temp_.path() / "data");
        engine::Application::set_persistentDataPath((temp_.path() / "data").string());
        configCdn_ = std::make_unique<devserver::ConfigCdn>(
            *server_, devserver::ConfigCdn::Options{.folder = (temp_.path() / "configcdn").string()});
        // Makes the engine take account of downloads still in flight when it settles; the number
        // returned is needed to remove the settler again.
        fetchSettler_ = engine().AddSettler(server_->Settler([] { return CdnFetch::InFlight(); }));
        detail::Fakes().answers.ConfigCdnUrl = [this] { return configCdn_->BaseUrl(); };
        platform::IRewardedAds::Install(ads_);
        platform::FacebookSdkHeadless::SetCurrent(std::make_shared<platform::FacebookSdkHeadless>());
        managers_ = engine::GameObject::Create("GameController");
        centre_ = managers_->AddComponent<ConfigCenterMgr>();
        adverts_ = managers_->AddComponent<AdvertisingMgr>();
        mgr_ = managers_->AddComponent<InterstitialAdMgr>();
    }
    // The managers are destroyed first so that they start no more downloads; those already in
    // flight are then settled while the server and the settler still exist.
    void TearDown() override {
        engine::Destroy(managers_);
        engine().RunFrame();
        server_->Settle([] { return CdnFetch::InFlight(); });
        engine().RemoveSettler(fetchSettler_);
        platform::FacebookSdkHeadless::SetCurrent(nullptr);
        ConfigCenterMgr::ResetKeys();
        GameNetTest::TearDown();
    }

    // Publishes a table the way the configuration centre expects it: an encoded file plus an index
    // that maps "ScreenAD.bytes" to that file's name. Both are put on the CDN before the centre is
    // told to load the index.
    void PublishRows(const json& rows) {
        // Static, so it keeps growing across the tests of one process. Each publication gets new
        // names, "ScreenAD_1.bytes" with "gae_v1.json", then "ScreenAD_2.bytes" with
        // "gae_v2.json", and a file kept from an earlier one cannot be taken for it.
        static int s_version = 0;
        const int version = ++s_version;
        const std::string file = "ScreenAD_" + std::to_string(version) + ".bytes";
        configCdn_->Put(file, tablegen::EncodeTable("ScreenAD.bytes", json{{"ary", rows}}.dump()));
        const std::string name = "gae_v" + std::to_string(version) + ".json";
        configCdn_->Put(name, json{{"ScreenAD.bytes", file}}.dump());
        auto handle = centre_->StartRoutine(centre_->InitAndPreLoad(name, {}));
        RunUntil([&] { return !handle.IsRunning(); });
    }

    template <class P>
    void RunUntil(P done, int maxFrames = 6000) {
        for (int i = 0; i < maxFrames && !done(); ++i) engine().RunFrame();
        ASSERT_TRUE(done());
    }

    // The login, its minute's wait and both fetches.
    void Ready(const json& profile, const json& rows) {
        // The profile and the table are on the servers before the login, because the manager
        // fetches them by itself once StartDelay has passed; the extra half second steps over that
        // moment.
        ASSERT_EQ(PostDev("/dev/ads/profile", profile.dump()), 200);
        PublishRows(rows);
        mgr_->OnLoginSucc({});
        engine().RunFor(InterstitialAdMgr::StartDelay + 0.5);
        RunUntil([&] { return mgr_->IsScreenInfoReady() && mgr_->IsGetConfigReady(); });
        // Some frames more, for what the manager does once both fetches are in.
        engine().RunFrames(3);
    }

    // Counts the "screenAD/incryPop" entries in the devserver's call log. The log is never cleared
    // here, so the number is a running total and is compared with an earlier one. The const_cast
    // is there because GetDev is not const.
    int Pops() const {
        const std::string calls = const_cast<InterstitialAdMgrTest*>(this)->GetDev("/dev/ads/calls");
        int n = 0;
        for (std::size_t at = calls.find("screenAD/incryPop"); at != std::string::npos;
             at = calls.find("screenAD/incryPop", at + 1))
            ++n;
        return n;
    }
    // Whether the scene's interstitial was let through (the server was told of it).
    bool Shows(const std::string& scene) {
        // A real attempt, not a query: one that is let through adds to the play count and starts
        // the interval for the next call.
        const int before = Pops();
        mgr_->ShowInterstitialAd(scene);
        engine().RunFrames(3);
        return Pops() > before;
    }

    // The group reports received. With `wait`, until one has come (the reports go out in
    // real time, and other records may come first); without, after 300 frames.
    std::vector<std::string> ScreenReports(bool wait = true) {
        const auto reports = [&] {
            std::vector<std::string> out;
            for (const auto& record : dataCenter_->Records()) {
                const auto c = record.Columns();
                // Column 18 is the last one read, hence at least 19 columns. Other tables' records
                // arrive at the same data centre and are passed over.
                if (!c.empty() && c[0] == "t_advert_screen" && c.size() >= 19)
                    out.push_back(c[14] + "|" + c[15] + "|" + c[18]);
            }
            return out;
        };
        if (!wait) {
            // To show that nothing arrives there is no event to wait for, so a fixed number of
            // frames has to do.
            engine().RunFrames(300);
            return reports();
        }
        // Measured on the real clock, since the engine's virtual time says nothing about when an
        // HTTP reply lands. After 20 seconds the list is returned empty and the caller's
        // comparison fails.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (reports().empty() && std::chrono::steady_clock::now() < giveUp) {
            engine().RunFrame();
            // Gives the threads that carry the HTTP traffic a chance to run between frames.
            std::this_thread::yield();
        }
        return reports();
    }

    engine::test::TempDir temp_{"interstitial"};
    std::unique_ptr<devserver::DataCenter> dataCenter_;
    std::unique_ptr<devserver::ConfigCdn> configCdn_;
    std::shared_ptr<platform::RewardedAdsHeadless> ads_ = std::make_shared<platform::RewardedAdsHeadless>();
    int fetchSettler_ = 0;
    engine::GameObject* managers_ = nullptr;
    // The three components belong to managers_ and are gone once TearDown has destroyed it.
    ConfigCenterMgr* centre_ = nullptr;
    AdvertisingMgr* adverts_ = nullptr;
    InterstitialAdMgr* mgr_ = nullptr;
};

TEST_F(InterstitialAdMgrTest, NothingShowsBeforeTheLoginsFetches) {
    EXPECT_FALSE(Shows(AdSceneName::Map));
    EXPECT_GE(Logged("config is not ready _isScreenInfoReady: False _isGetConfigReady: False"), 1);
    ASSERT_EQ(PostDev("/dev/ads/profile", Profile(-1, 0).dump()), 200);
    mgr_->OnLoginSucc({});
    // One second short of the minute, so a fetch made at once or too early would show in the
    // count.
    engine().RunFor(59);
    EXPECT_EQ(mgr_->RequestTimes("GetScreenInfo"), 0) << "the fetches wait a minute";
}

TEST_F(InterstitialAdMgrTest, TheGroupIsReportedAndTheServicesReachTheGates) {
    // The profile's "registDate" of 10 lies within 0 to 100, so the player falls into group 4, the
    // number that opens the report "4|1|0".
    Ready(Profile(-1, 0), json::array({Row(4, 1, json::array({Cond("registDate", 0, 100)}))}));
    EXPECT_EQ(mgr_->GetUserGroupId(), 4);
    EXPECT_EQ(ScreenReports(), (std::vector<std::string>{"4|1|0"}));
    EXPECT_EQ(mgr_->RequestTimes("GetScreenInfo"), 1);
    EXPECT_EQ(mgr_->RequestTimes("RequestConfig"), 1);
    // "maxPop" -1: no limit.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Shows(AdSceneName::Map)) << i;
    EXPECT_EQ(mgr_->CurPlayTimes(), 4) << "the server's count after each show";
    // The screens below ask through their services.
    const int before = Pops();
    // Each service call should reach the same manager and tell the server once, hence three more
    // than before.
    Services::Get<map::IMapInterstitial>().ShowInterstitial(map::IMapInterstitial::Placement);
    Services::Get<pet::IPetInterstitial>().ShowInterstitialAd(AdSceneName::Pet);
    Services::Get<IMineInterstitial>().ShowInterstitialAd(IMineInterstitial::Scene);
    engine().RunFrames(3);
    EXPECT_EQ(Pops(), before + 3);
}

TEST_F(InterstitialAdMgrTest, MaxPopZeroAllowsNone) {
    // Zero is a real limit that the first show already meets; -1 is the value for no limit.
    Ready(Profile(0, 0), json::array({Row(1, 1)}));
    EXPECT_FALSE(Shows(AdSceneName::Map));
    EXPECT_GE(Logged("max play times"), 1);
}

TEST_F(InterstitialAdMgrTest, TheFirstShowHasNoIntervalTheSecondWaits) {
    // The interval is shared by the scenes: the show for Pet holds back the one for Map until more
    // than 100 seconds have passed.
    Ready(Profile(-1, 100), json::array({Row(1, 1)}));
    EXPECT_TRUE(Shows(AdSceneName::Pet));
    EXPECT_FALSE(Shows(AdSceneName::Map));
    EXPECT_GE(Logged("小于间隔时间"), 1);
    engine().RunFor(101);
    EXPECT_TRUE(Shows(AdSceneName::Map));
}

TEST_F(InterstitialAdMgrTest, SceneNamesCompareExactly) {
    // The profile allows "ScreenMap" alone. "screenmap" differs in case and Pet is not listed, and
    // both are refused with the same log line, hence at least two.
    Ready(Profile(-1, 0, {"ScreenMap"}), json::array({Row(1, 1)}));
    EXPECT_FALSE(Shows("screenmap"));
    EXPECT_FALSE(Shows(AdSceneName::Pet));
    EXPECT_GE(Logged("sceneType is not available"), 2);
    EXPECT_TRUE(Shows(AdSceneName::Map));
}

// Each case swaps the table under one player. With "videoTimes" 3 the range 0 to 3 fails, as its
// end is excluded; with "weekPayment" 50 the range from 50 upwards passes, as its start is
// included. In "no conditions" the closed row 1 is passed over and row 2 decides.
TEST_F(InterstitialAdMgrTest, RowsAndConditions) {
    struct Case {
        const char* name;
        json rows;
        bool shows;
    } cases[] = {
        {"IsOpen 0", json::array({Row(1, 0)}), false},
        {"IsOpen 2", json::array({Row(1, 2)}), false},
        {"no conditions", json::array({Row(1, 0), Row(2, 1)}), true},
        {"P1 -1 never passes", json::array({Row(1, 1, json::array({Cond("weekPayment", -1, -1)}))}), false},
        {"P2 -1 open upwards", json::array({Row(1, 1, json::array({Cond("weekPayment", 50, -1)}))}), true},
        {"range excludes P2", json::array({Row(1, 1, json::array({Cond("videoTimes", 0, 3)}))}), false},
        {"unknown name passes", json::array({Row(1, 1, json::array({Cond("other", 5, 6)}))}), true},
        {"lastPayDays 0 0 and -1", json::array({Row(1, 1, json::array({Cond("lastPayDays", 0, 0)}))}), true},
        {"lastPayDays 0 7 and -1", json::array({Row(1, 1, json::array({Cond("lastPayDays", 0, 7)}))}), true},
    };
    Ready(Profile(-1, 0), json::array({Row(1, 1)}));
    for (const Case& c : cases) {
        pb::ScreenADConfigAry table;
        // Encoded and parsed again, so the rows take the same form as a downloaded table without a
        // trip through the CDN.
        ASSERT_TRUE(table.ParseFromString(tablegen::EncodeTable("ScreenAD.bytes", json{{"ary", c.rows}}.dump())))
            << c.name;
        auto rows = std::make_shared<pb::ScreenADConfigAry>(table);
        // The fixture's own manager under another name, emptied below for each case; no second one
        // is created.
        InterstitialAdMgr* fresh = mgr_;
        // Has to come before the fetch: a ready flag left from the previous case would end the
        // wait below at once, with the old profile still in place.
        fresh->ClearDataAndStatus();
        fresh->OnLoadConfigSuccess(rows);
        ASSERT_EQ(PostDev("/dev/ads/profile", Profile(-1, 0).dump()), 200);
        // Started directly, which skips the login and its minute's wait.
        auto fetch = fresh->StartRoutine(fresh->GetScreenInfo());
        RunUntil([&] { return fresh->IsScreenInfoReady(); });
        // Ends the routine once the profile is in, so that nothing of it runs on into the next
        // case.
        fetch.Stop();
        // Asks for the verdict alone, without showing anything, so the cases do not use up plays
        // or start an interval.
        EXPECT_EQ(fresh->CheckPlayAvailable(), c.shows) << c.name;
    }
}

// The condition passes for days outside its range: with 0 to 7, a value of 6 fails while 7, 30 and
// -1 pass. The pair 0, 0 is a case of its own, where -1 passes and both 0 and 3 fail.
TEST_F(InterstitialAdMgrTest, LastPayDaysAgainstTheProfile) {
    struct Case {
        int lastPayDays, p1, p2;
        bool passes;
    } cases[] = {{-1, 0, 0, true}, {0, 0, 0, false}, {3, 0, 0, false}, {-1, 0, 7, true},
                 {0, 0, 7, false}, {6, 0, 7, false}, {7, 0, 7, true},   {30, 0, 7, true}};
    Ready(Profile(-1, 0), json::array({Row(1, 1)}));
    for (const Case& c : cases) {
        json profile = Profile(-1, 0);
        // Set after Profile has filled in its own -1, which would otherwise be used in every case.
        profile["lastPayDays"] = c.lastPayDays;
        ASSERT_EQ(PostDev("/dev/ads/profile", profile.dump()), 200);
        mgr_->ClearDataAndStatus();
        pb::ScreenADConfigAry table;
        auto* row = table.add_ary();
        row->set_groupid(1);
        row->set_isopen(1);
        auto* cond = row->add_conds();
        cond->set_name("lastPayDays");
        cond->set_param1(c.p1);
        cond->set_param2(c.p2);
        mgr_->OnLoadConfigSuccess(std::make_shared<pb::ScreenADConfigAry>(table));
        auto fetch = mgr_->StartRoutine(mgr_->GetScreenInfo());
        RunUntil([&] { return mgr_->IsScreenInfoReady(); });
        fetch.Stop();
        EXPECT_EQ(mgr_->CheckPlayAvailable(), c.passes) << c.lastPayDays << " (" << c.p1 << ", " << c.p2 << ")";
    }
}

// The same condition is treated in two ways: choosing the group passes over it, while the check
// before a show applies it.
TEST_F(InterstitialAdMgrTest, LoginTimeIsSkippedForTheGroupOnly) {
    Ready(Profile(-1, 0), json::array({Row(3, 1, json::array({Cond("loginTime", 300, -1)}))}));
    EXPECT_EQ(mgr_->GetUserGroupId(), 3) << "the group ignores the login time";
    EXPECT_LT(mgr_->GetLoginTime(), 300);
    EXPECT_FALSE(Shows(AdSceneName::Map)) << "about a minute after the login";
    EXPECT_GE(Logged("CheckPlayAvailable result: false"), 1);
    // With 300 seconds more the login time is past the 300 that the condition asks for, whatever
    // it stood at before.
    engine().RunFor(300);
    EXPECT_TRUE(Shows(AdSceneName::Map));
}

TEST_F(InterstitialAdMgrTest, NoGroupWritesNoReport) {
    // A "registDate" of 10 is outside 100 to 200, so no row fits and the group stays -1.
    Ready(Profile(-1, 0), json::array({Row(1, 1, json::array({Cond("registDate", 100, 200)}))}));
    EXPECT_EQ(mgr_->GetUserGroupId(), -1);
    engine().RunFrames(30);
    EXPECT_TRUE(ScreenReports(false).empty());
    EXPECT_EQ(Logged("GetInterstitialAdConfig "), 0);
}

TEST_F(InterstitialAdMgrTest, TenFailedFetchesLeaveItOffForTheRun) {
    // Twenty refusals outlast the request limit, so it is the limit that ends the attempts and not
    // a late success. Ready cannot be used here, as it waits for the profile to arrive.
    ASSERT_EQ(PostDev("/dev/ads/refuse", R"({"ret": 5, "times": 20})"), 200);
    PublishRows(json::array({Row(1, 1)}));
    mgr_->OnLoginSucc({});
    engine().RunFor(InterstitialAdMgr::StartDelay + 0.5);
    // Twelve rounds of a little over a minute leave time for more attempts than the limit allows;
    // the count must still stop at it.
    for (int i = 0; i < 12; ++i) engine().RunFor(61);
    EXPECT_EQ(mgr_->RequestTimes("GetScreenInfo"), InterstitialAdMgr::MaxRequestTimes);
    EXPECT_FALSE(mgr_->IsScreenInfoReady());
    // The two fetches are independent: the table arrives at the first request, yet without the
    // profile no scene may show.
    EXPECT_TRUE(mgr_->IsGetConfigReady());
    EXPECT_EQ(mgr_->RequestTimes("RequestConfig"), 1);
    EXPECT_FALSE(Shows(AdSceneName::Map));
    EXPECT_GE(Logged("config is not ready _isScreenInfoReady: False _isGetConfigReady: True"), 1);
}

}  // namespace
}  // namespace game::test
