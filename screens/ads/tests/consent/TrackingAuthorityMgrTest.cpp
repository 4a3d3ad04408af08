// The tracking pre-permission prompt on the virtual clock, on an iPhone: the table from
// the configuration CDN at loading phase 3, its gates in order (device, moment, limit,
// game days), the four window layouts and the layouts that open nothing, the allow and
// later buttons, per-player counters, and the report lines the data centre receives.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ConfigCenterMgr.h"
#include "core/CdnFetch.h"
#include "core/ReportHelper.h"
#include "core/UserPrefs.h"
#include "core/tests/TextPacks.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "screens/ads/AdsPrefabs.h"
#include "features/ads/TrackingAuthorityMgr.h"
#include "screens/ads/UIPreAuthority.h"
#include "sdk/core/KTHttpClient.h"
#include "state/NewDays.h"
#include "tools/devserver/ConfigCdn.h"
#include "tools/devserver/DataCenter.h"
#include "tools/devserver/Server.h"
#include "tools/tablegen/TableGen.h"
#include "ui/UICdnImage.h"
#include "ui/tests/windows/WindowsFixture.h"
#include "ui/tests/HeldPlayer.h"

namespace game::test {
namespace {

using Strings = std::vector<std::string>;

// 2026-01-01 00:00:00 UTC; the server's zone is UTC+8, so its days end at 16:00 UTC.
constexpr std::int64_t kLoginTime = 1767225600;

// The table holds two rows for the same moment. The second uses layout 2 and a limit of 99, so a
// manager that read it instead of the first would open the wrong window or ignore the limit under
// test.
std::string Row(int type, int popType, int limit, int interval) {
    return nlohmann::json{{"Ary", {{{"type", type}, {"popType", popType}, {"picPath", "PrePic"},
                                    {"descriptionKey", "PreAuthority.Text"}, {"popLimit", limit},
                                    {"popInterval", interval}},
                                   {{"type", type}, {"popType", 2}, {"popLimit", 99}}}}}
        .dump();
}

// Runs the real path from published table to reported click against a local server. PublishTable
// puts a table on the config CDN, StartManager makes the manager that reads it, Prompt asks for a
// moment, Press answers, and Reports reads back what the data centre received. Player, clock and
// server belong to the fixture, so a test can change any of them midway.
class TrackingAuthorityMgrTest : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        RegisterAdsPrefabs();
        json bundle = Bundle("assets/trackingpreauthority", json::array());
        // Each manifest entry points at a path that RegisterAdsPrefabs has registered, so the
        // windows open through the bundle system as they do in the game.
        for (int i = 1; i <= 4; ++i) {
            const std::string name = "UIPreAuthority" + std::to_string(i);
            bundle["assets"].push_back({{"name", name}, {"kind", "Prefab"}, {"prefab", "TrackingPreAuthority/" + name}});
        }
        Pack({bundle});
        LoadManifest();

        // The keys are static and outlast a test, so they are cleared here and again in TearDown.
        ConfigCenterMgr::ResetKeys();
        pivotra::KTHttpClient::Setup();
        devserver::Server::Options options;
        // The server reads the engine's virtual clock, so both sides agree on the time when a test
        // moves it.
        options.clock = &engine().clock();
        devserver_ = std::make_unique<devserver::Server>(options);
        fs::create_directories(root_ / "configcdn");
        configCdn_ = std::make_unique<devserver::ConfigCdn>(
            *devserver_, devserver::ConfigCdn::Options{.folder = (root_ / "configcdn").string()});
        dataCenter_ = std::make_unique<devserver::DataCenter>(*devserver_);
        devserver_->Start();
        // The settler is given the requests in flight from both HTTP clients. A client left out of
        // this sum would not be waited for.
        devSettler_ = engine().AddSettler(
            devserver_->Settler([] { return CdnFetch::InFlight() + pivotra::KTHttpClient::InFlight(); }));
        ReportHelper::SetReportApi(dataCenter_->Url());
        // The functions read the fixture's members at the time of the call. A test switches player
        // by changing the uid of the shared user object.
        InstallCoreFakes({.userData = [this] { return user_; },
                          .ConfigCdnUrl = [this] { return configCdn_->BaseUrl(); },
                         });
        LanguageController::Instance()->LanguageDict()["PreAuthority.Text"] = "text of PreAuthority.Text";
        // The button captions come from the served English texts. Searching backwards from
        // position 0 is a test for the prefix, so only this window's keys are copied.
        for (const auto& [key, text] : game::test::ServedEnglishTexts())
            if (key.rfind("TrackingPreAuthority.", 0) == 0) LanguageController::Instance()->LanguageDict()[key] = text;

        // The device is the first gate, and on Android the prompt ends there; every other test
        // needs to get past it.
        engine::Application::set_platform(engine::RuntimePlatform::IPhonePlayer);
        player_.Hold(user_);
        user_->uid = 501;
        // This leaves 15 hours before the server's day ends, which is the room the game-day test
        // works in.
        Login(kLoginTime + 3600);  // 01:00 UTC, 09:00 on the server's clock
        centre_ = managers_.Add("Managers")->AddComponent<ConfigCenterMgr>();
    }
    void TearDown() override {
        // Requests still in flight are finished while the server and the objects waiting for them
        // exist. Only then is the settler removed, the objects destroyed and the server stopped.
        devserver_->Settle([] { return CdnFetch::InFlight() + pivotra::KTHttpClient::InFlight(); });
        engine().RemoveSettler(devSettler_);
        managers_.DestroyAll();
        engine().RunFrame();
        devserver_->Stop();
        ConfigCenterMgr::ResetKeys();
        player_.Restore();
        WindowsTest::TearDown();
    }

    // A login at that device time: the day keeper starts from it.
    void Login(std::int64_t now) {
        // The clock and the login time are set first, because the day keeper takes its start from
        // them. The factor turns seconds into microseconds.
        engine().virtualClock()->SetUtcNowMicros(now * 1'000'000);
        Config::TimeZone = 8;
        user_->set_LoginTimeStamp(now);
        NewDays::init();
    }
    // Moves the device clock on; passing the server's midnight starts the next game day.
    void Advance(std::int64_t seconds) {
        // The target is fixed before the loop, since the loop itself moves the clock.
        const std::int64_t target = NewDays::LocalTimeStamp() + seconds;
        // Stops at each midnight on the way and starts the new day there, so no day is skipped on
        // a long jump. Landing exactly on midnight counts as the new day. From 14:00, 11 hours
        // pass one midnight and end at 01:00. The loop ends because NewDay moves the next refresh
        // time on.
        while (NewDays::timeStampRefresh() <= target) {
            engine().virtualClock()->SetUtcNowMicros(NewDays::timeStampRefresh() * 1'000'000);
            NewDays::NewDay();
        }
        engine().virtualClock()->SetUtcNowMicros(target * 1'000'000);
    }

    // Publishes the table and makes the record name it; then the manager made for the
    // login reads it at loading phase 3.
    void PublishTable(const std::string& json) {
        // Each publication gets new names, so a second table in one test is not answered from an
        // earlier download. The first one writes TrackingPreAuthority_1.bytes and the record
        // gae_v1.json that names it.
        ++version_;
        const std::string file = "TrackingPreAuthority_" + std::to_string(version_) + ".bytes";
        configCdn_->Put(file, tablegen::EncodeTable(TrackingAuthorityMgr::ConfigKey, json));
        configCdn_->Put("gae_v" + std::to_string(version_) + ".json",
                        nlohmann::json{{TrackingAuthorityMgr::ConfigKey, file}}.dump());
        // Loads the new record and waits for it, so a manager started afterwards finds the new
        // table's name.
        auto handle = centre_->StartRoutine(centre_->InitAndPreLoad("gae_v" + std::to_string(version_) + ".json", {}));
        RunUntil([&] { return !handle.IsRunning(); });
    }
    TrackingAuthorityMgr& StartManager() {
        // The manager from the previous login is destroyed and a frame runs before the next is
        // made, so two managers do not answer the same event.
        if (mgrObject_) engine::Destroy(mgrObject_.get());
        engine().RunFrame();
        engine::GameObject* go = managers_.Add("GameController.Ads");
        mgrObject_ = go;
        auto* mgr = go->AddComponent<TrackingAuthorityMgr>();
        // The manager has to exist before the phase is announced, or it would not hear it.
        EventCenter::Invoke(EventNames::PreGameStartLoadingPhase3);
        // Either sign ends the wait: the row has been taken over, or the table is loaded. The
        // second covers a table that yields no row, and the two frames after it let the manager
        // act on the load.
        RunUntil([&] { return mgr->AuthorityData().has_value() || centre_->IsConfigLoaded(TrackingAuthorityMgr::ConfigKey); });
        Frames(2);
        return *mgr;
    }

    // Runs the prompt for the moment; the window it opened (still showing), or null.
    UIPreAuthority* Prompt(InvokeScene scene, engine::RoutineHandle* keep = nullptr) {
        // The routine runs beside the test, because it goes on for as long as the window is open.
        // The 30 frames give the window time to load and open.
        engine::RoutineHandle handle = CoroutineProxy::Start(TrackingAuthorityMgr::PopPreAuthorityWin(scene));
        Frames(30);
        if (keep) *keep = handle;
        // All four ids are tried, so a window of the wrong layout is returned too and the caller
        // can compare its ID.
        for (WinID id : {WinID::UIPreAuthorityOne, WinID::UIPreAuthorityTwo, WinID::UIPreAuthorityThree,
                         WinID::UIPreAuthorityFour})
            if (manager_->IsWinShowing(id)) return manager_->GetWinInstance<UIPreAuthority>(id);
        // The absence of a window alone could mean a slow opening; an ended routine shows that the
        // prompt was refused.
        EXPECT_FALSE(handle.IsRunning()) << "a prompt that opens nothing ends at once";
        return nullptr;
    }
    // Presses a button and lets the window close and the routine end.
    void Press(UIPreAuthority* window, bool allow, const engine::RoutineHandle& routine) {
        // A null window fails the test but returns only from this helper.
        ASSERT_NE(window, nullptr);
        (allow ? window->_allowBtn : window->_laterBtn)->Press();
        // The routine ends after the window has gone and the opening has been dealt with, so the
        // counters can be read right after Press.
        RunUntil([&] { return !routine.IsRunning(); });
    }
    // The data centre's lines for the prompt: action, icon id and extra field.
    Strings Reports() {
        // Reports are sent over HTTP, so they are read only once no request is in flight.
        RunUntil([] { return pivotra::KTHttpClient::InFlight() == 0; });
        Strings out;
        for (const auto& record : dataCenter_->Records()) {
            const Strings columns = record.Columns();
            // The content after the 13-column header: module1 is the 6th field.
            if (columns.size() < 13 + 19) continue;
            // Counts from the end of the header: field 0 is column 13 and field 5 is column 18.
            // The size check above covers all indices used here.
            const auto field = [&](int i) { return columns[static_cast<std::size_t>(13 + i)]; };
            // Records of other modules share the data centre and are left out.
            if (field(5) != "35" || field(6) != "117") continue;
            // One line of text per record keeps failures readable, for example "action 2 icon 0
            // OnLogin op 1" for an exposure.
            out.push_back("action " + field(8) + " icon " + field(10) + " " + field(16) + " op " + field(12));
        }
        return out;
    }

    // Holds references that notice a destroyed object. StartManager destroys managers that are
    // still in this list, and DestroyAll skips them.
    struct Objects {
        engine::GameObject* Add(const char* name) {
            engine::GameObject* go = engine::GameObject::Create(name);
            list.emplace_back(go);
            return go;
        }
        void DestroyAll() {
            for (const auto& go : list)
                if (go) engine::Destroy(go.get());
            list.clear();
        }
        std::vector<engine::Ref<engine::GameObject>> list;
    } managers_;

    std::shared_ptr<UserData> user_ = std::make_shared<UserData>();
    HeldPlayer player_;
    // The CDN and the data centre are built on this server. It is declared before them, so it is
    // destroyed after them.
    std::unique_ptr<devserver::Server> devserver_;
    std::unique_ptr<devserver::ConfigCdn> configCdn_;
    std::unique_ptr<devserver::DataCenter> dataCenter_;
    int devSettler_ = 0;
    int version_ = 0;
    ConfigCenterMgr* centre_ = nullptr;
    engine::Ref<engine::GameObject> mgrObject_;
};

TEST_F(TrackingAuthorityMgrTest, TheFirstRowOfTheTableConfiguresThePrompt) {
    // Four different numbers, so values read into the wrong field would show: moment 4 is OnLogin,
    // layout 3, limit 2 and interval 0.
    PublishTable(Row(4, 3, 2, 0));
    TrackingAuthorityMgr& mgr = StartManager();
    ASSERT_TRUE(mgr.AuthorityData().has_value());
    const TrackingAuthorityData& data = *mgr.AuthorityData();
    EXPECT_EQ(data.invokeScene, InvokeScene::OnLogin);
    EXPECT_EQ(data.popWinType, PopWinType::PreAuthorityWinTypeThree);
    EXPECT_EQ(data.picCdnKey, "PrePic");
    EXPECT_EQ(data.descriptionKey, "PreAuthority.Text");
    EXPECT_EQ(data.totalPopTimesLimit, 2);
    EXPECT_EQ(data.popIntervalByDay, 0);
    // A player without stored values starts with no openings, no last time and prompting allowed.
    EXPECT_EQ(mgr.PopTimes(), 0);
    EXPECT_EQ(mgr.LastPopTimeStamp(), 0);
    EXPECT_TRUE(mgr.CanPop());
}

TEST_F(TrackingAuthorityMgrTest, OnAndroidThePromptEndsAtTheFirstGate) {
    PublishTable(Row(4, 1, 5, 0));
    StartManager();
    // The platform changes only after the table has loaded, so the refusal comes from the device
    // gate and not from an empty configuration.
    engine::Application::set_platform(engine::RuntimePlatform::Android);
    EXPECT_EQ(Prompt(InvokeScene::OnLogin), nullptr);
    EXPECT_EQ(UserPrefs::GetInt(UserPrefsKeys::PreAuthorityPopTimes), 0);
}

TEST_F(TrackingAuthorityMgrTest, EachLayoutOpensItsWindowAndOtherLayoutsOpenNothing) {
    // Layouts 1 to 4 have a window; 0 and 5 are the values just outside that range.
    const struct {
        int popType;
        std::optional<WinID> window;
    } cases[] = {{0, std::nullopt},
                 {1, WinID::UIPreAuthorityOne},
                 {2, WinID::UIPreAuthorityTwo},
                 {3, WinID::UIPreAuthorityThree},
                 {4, WinID::UIPreAuthorityFour},
                 {5, std::nullopt}};
    for (const auto& c : cases) {
        // The opening count is kept per player, so a new uid gives every layout a count of zero,
        // and the check for one opening below holds in each round.
        user_->uid = 600 + c.popType;  // a fresh player each time
        PublishTable(Row(1, c.popType, 5, 0));
        TrackingAuthorityMgr& mgr = StartManager();
        engine::RoutineHandle routine;
        UIPreAuthority* window = Prompt(InvokeScene::BeforeAd, &routine);
        if (!c.window) {
            EXPECT_EQ(window, nullptr) << c.popType;
            EXPECT_EQ(mgr.PopTimes(), 0) << "a layout that opens nothing never counts";
            continue;
        }
        ASSERT_NE(window, nullptr) << c.popType;
        EXPECT_EQ(window->ID, *c.window);
        EXPECT_EQ(window->_contentText->text(), "text of PreAuthority.Text");
        // Both buttons read the shipped pack's captions; the screen check names neither.
        auto caption = [](const engine::ui::Button& button) {
            const engine::Transform* label = button.transform().Find("Text");
            return label ? label->gameObject().GetComponent<engine::ui::Text>()->text() : std::string("(no caption)");
        };
        EXPECT_EQ(caption(*window->_allowBtn), "Continue");
        EXPECT_EQ(caption(*window->_laterBtn), "Not now");
        // Other faults are passed over here; only those that mention a button fail the test.
        for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&window->gameObject(), {}))
            EXPECT_EQ(fault.what.find("button"), std::string::npos) << fault.path << " " << fault.what;
        EXPECT_TRUE(window->_cdnImage->gameObject().activeSelf()) << "shown whatever the picture's outcome";
        // The opening is counted by the time the routine ends, which is why the count is read
        // after Press.
        EXPECT_TRUE(routine.IsRunning()) << "the routine waits for the window to go";
        Press(window, false, routine);
        EXPECT_EQ(mgr.PopTimes(), 1);
    }
}

TEST_F(TrackingAuthorityMgrTest, OnlyTheConfiguredMomentOpensThePrompt) {
    PublishTable(Row(2, 1, 5, 0));
    StartManager();
    // The wrong moments come first and on the same manager, so the test also shows that a refusal
    // does not block the right moment afterwards.
    for (InvokeScene other : {InvokeScene::BeforeAd, InvokeScene::PassIsland, InvokeScene::OnLogin})
        EXPECT_EQ(Prompt(other), nullptr);
    engine::RoutineHandle routine;
    UIPreAuthority* window = Prompt(InvokeScene::AfterAd, &routine);
    ASSERT_NE(window, nullptr);
    Press(window, false, routine);
}

TEST_F(TrackingAuthorityMgrTest, ALimitOfZeroNeverOpensAndTheLimitCountsEveryOpening) {
    // A limit of zero means no openings at all, not an unlimited number.
    PublishTable(Row(4, 1, 0, 0));
    StartManager();
    EXPECT_EQ(Prompt(InvokeScene::OnLogin), nullptr);

    // A new player and a new table, so the second half starts from a count of zero.
    user_->uid = 777;
    PublishTable(Row(4, 1, 2, 0));
    TrackingAuthorityMgr& mgr = StartManager();
    for (int opening = 1; opening <= 2; ++opening) {
        engine::RoutineHandle routine;
        UIPreAuthority* window = Prompt(InvokeScene::OnLogin, &routine);
        ASSERT_NE(window, nullptr) << "interval 0: again at the next due moment";
        Press(window, false, routine);
        EXPECT_EQ(mgr.PopTimes(), opening);
        // The count must be stored as well as held in memory, or the next login would start again
        // from zero.
        EXPECT_EQ(UserPrefs::GetInt(UserPrefsKeys::PreAuthorityPopTimes), opening);
        EXPECT_EQ(UserPrefs::GetString(UserPrefsKeys::LastAuthorityPopTimeStamp), std::to_string(mgr.LastPopTimeStamp()));
        // Frames run between the opening and this check, so the times are compared with five
        // seconds of tolerance.
        EXPECT_NEAR(static_cast<double>(mgr.LastPopTimeStamp()), static_cast<double>(NewDays::LocalTimeStamp()), 5.0);
    }
    EXPECT_EQ(Prompt(InvokeScene::OnLogin), nullptr) << "the limit is reached";
}

TEST_F(TrackingAuthorityMgrTest, AnIntervalOfOneGameDayWaitsForTheNextServerDay) {
    PublishTable(Row(3, 1, 5, 1));
    TrackingAuthorityMgr& mgr = StartManager();
    engine::RoutineHandle routine;
    UIPreAuthority* window = Prompt(InvokeScene::PassIsland, &routine);
    ASSERT_NE(window, nullptr) << "a player who never saw it passes the day gate";
    Press(window, false, routine);
    // Five hours later it is still the same server day, so the limit of 5 does not matter and the
    // interval alone refuses.
    Advance(5 * 3600);  // 14:00 on the server's clock, the same game day
    EXPECT_EQ(Prompt(InvokeScene::PassIsland), nullptr);
    // Only 16 hours have passed since the first opening, so the interval counts server days and
    // not spans of 24 hours.
    Advance(11 * 3600);  // 01:00 of the next server day
    window = Prompt(InvokeScene::PassIsland, &routine);
    ASSERT_NE(window, nullptr) << "the next game day opens it again";
    Press(window, false, routine);
    EXPECT_EQ(mgr.PopTimes(), 2);
}

TEST_F(TrackingAuthorityMgrTest, AllowEndsThePromptForThisPlayerAndAnotherPlayerStartsAfresh) {
    PublishTable(Row(4, 1, 5, 0));
    TrackingAuthorityMgr* mgr = &StartManager();
    engine::RoutineHandle routine;
    UIPreAuthority* window = Prompt(InvokeScene::OnLogin, &routine);
    Press(window, true, routine);
    EXPECT_FALSE(mgr->CanPop());
    // The default of 1 stands for prompting allowed, so the 0 must really have been stored; with a
    // default of 0 this would pass without any write.
    EXPECT_EQ(UserPrefs::GetInt(UserPrefsKeys::CanPopAuthority, 1), 0);
    EXPECT_EQ(Prompt(InvokeScene::OnLogin), nullptr);

    // The next login, with a changed table: still off for this player.
    PublishTable(Row(4, 2, 9, 0));
    // The new manager has no memory of the click and can know of it only from the stored setting.
    // The new table's higher limit of 9 does not bring the prompt back.
    mgr = &StartManager();
    EXPECT_FALSE(mgr->CanPop());
    EXPECT_EQ(mgr->PopTimes(), 1);
    EXPECT_EQ(Prompt(InvokeScene::OnLogin), nullptr);

    // No table is published for the second player. The one from above still applies, which is why
    // layout 2 opens here.
    user_->uid = 502;
    mgr = &StartManager();
    EXPECT_TRUE(mgr->CanPop());
    EXPECT_EQ(mgr->PopTimes(), 0);
    EXPECT_EQ(mgr->LastPopTimeStamp(), 0);
    window = Prompt(InvokeScene::OnLogin, &routine);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ID, WinID::UIPreAuthorityTwo);
    Press(window, false, routine);
}

TEST_F(TrackingAuthorityMgrTest, ExposureAndClicksReachTheDataCentre) {
    PublishTable(Row(4, 1, 5, 0));
    StartManager();
    engine::RoutineHandle routine;
    // Press takes the handle by reference, so it sees the one Prompt stores, whichever argument is
    // evaluated first.
    Press(Prompt(InvokeScene::OnLogin, &routine), false, routine);
    Press(Prompt(InvokeScene::OnLogin, &routine), true, routine);
    // Each opening gives an exposure with no icon and then a click. Icon 6 is the later button and
    // 5 is allow, in the order they were pressed.
    EXPECT_EQ(Reports(), (Strings{"action 2 icon 0 OnLogin op 1", "action 1 icon 6 OnLogin op 1",
                                  "action 2 icon 0 OnLogin op 1", "action 1 icon 5 OnLogin op 1"}));
}

TEST_F(TrackingAuthorityMgrTest, AWindowOpenedWithTheWrongParameterClosesItself) {
    RegisterAdsPrefabs();
    // A string is not the parameter type this window accepts, so OnOpen receives no data and takes
    // its closing path.
    UIWin* window = OpenNow(WinID::UIPreAuthorityOne, {}, std::string("not the data"));
    Frames(30);
    EXPECT_FALSE(manager_->IsWinShowing(WinID::UIPreAuthorityOne));
    ASSERT_NE(window, nullptr);
    // The pointer is used after the window has closed, so this relies on a closed window's object
    // still existing after those frames.
    EXPECT_FALSE(static_cast<UIPreAuthority*>(window)->AuthorityData().has_value());
}

}  // namespace
}  // namespace game::test
