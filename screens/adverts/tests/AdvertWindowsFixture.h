/*
 * Brings up a whole client in one process for the advert window tests and gives them helpers to
 * drive it. SetUp goes from the ground up: sign-in, temporary asset folders, packed bundles, the
 * devserver's features, the scripted SDK, a fixed clock, and last the window manager and the game
 * managers, which the GameStart event then sets going. Client work advances as engine frames run,
 * so the helpers start a coroutine or raise an event and then run frames until it has ended.
 * TearDown destroys the game objects before the base fixture ends.
 */
#pragma once
// The advert windows against the devserver on loopback: a signed-in player, the real
// window prefabs packed into test bundles, the window
// manager, the game states, the scripted advert SDK, the data centre whose "t_advert"
// lines the tests read, and the advertising and scene-subsidy managers on their
// controller. Scenes come from the devserver's list, as the subsidy manager's tests post
// them.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/AssetBundleLoader.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetsStartup.h"
#include "assets/GameAssets.h"
#include "assets/tests/GameNetFixture.h"
#include "core/Config.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/LanguageController.h"
#include "core/ReportHelper.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/assets/BundlePack.h"
#include "engine/tests/TempDir.h"
#include "engine/ui/Selectable.h"
#include "features/adverts/AdvertisingMgr.h"
#include "features/adverts/AdvertisingReportData.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "core/tests/ClientSetting.h"
#include "features/adverts/tests/SceneList.h"
#include "platform/FacebookSdk.h"
#include "platform/IRewardedAds.h"
#include "screens/adverts/AdvertWindowPrefabs.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/NewDays.h"
#include "state/PhysicalBtnBack.h"
#include "tools/devserver/DataCenter.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"
#include "ui/Popup.h"
#include "ui/UntypedWindowOpen.h"
#include "ui/WindowManager.h"
#include "ui/WindowPrefabs.h"
#include "ui/tests/GameWindowStage.h"
#include "ui/tests/PopupCurves.h"

namespace game::test {

using nlohmann::json;

// 2026-01-01 01:00:00 UTC, 09:00 on the server's clock (UTC+8): its day ends at 16:00 UTC.
inline constexpr std::int64_t kLoginTime = 1767225600 + 3600;

// Stored offers of coins, one per amount, with parameters "p<amount>".
inline json Stored(std::initializer_list<int> amounts) {
    // Built as an explicit array, so no amounts give an empty "list" rather than null. Stored({5,
    // 10}) gives two offers: one of 5 coins with parameter "p5" and one of 10 with "p10".
    json list = json::array();
    for (int amount : amounts)
        list.push_back({{"reward", json::array({{{"type", "money"}, {"num", amount}}})}, {"param", "p" + std::to_string(amount)}});
    return {{"list", list}};
}

class AdvertWindowsTest : public GameNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        SignIn(903);
        namespace fs = std::filesystem;
        // Both folders exist and both paths are set before InitializeAssets, so asset code starts
        // on the test's own directory; Pack later writes under the same "package" folder.
        fs::create_directories(temp_.path() / "package");
        fs::create_directories(temp_.path() / "data");
        engine::Application::set_streamingAssetsPath((temp_.path() / "package").string());
        engine::Application::set_persistentDataPath((temp_.path() / "data").string());
        InitializeAssets();
        PhysicalBtnBack::Init();
        RegisterWindowPrefabs();
        RegisterAdvertWindowPrefabs();
        InstallPopupCurves();
        // The bundle entries refer to prefabs by their registered path, so the registrations above
        // have to come first. LoadManifest needs the packed files and follows.
        Pack({Entries("assets/advertising", {{"UIAdvertisingStorage", "Advertising/UIAdvertisingStorage"},
                                             {"UIConfirmAdvertising", "Advertising/UIConfirmAdvertising"}}),
              Entries("assets/lottery", {{"UIAdvertisingLottery", "Lottery/UIAdvertisingLottery"}})});
        LoadManifest();

        servers_ = std::make_unique<devserver::FeatureServers>(devserver::FeatureServers{*server_, *api_, push_, {}});
        devserver::RegisterFeatures(*servers_);
        // Reports are pointed at the test's data centre before the advert managers exist, so the
        // steps they write end up where Steps reads them.
        dataCenter_ = std::make_unique<devserver::DataCenter>(*server_);
        ReportHelper::SetReportApi(dataCenter_->Url());
        platform::IRewardedAds::Install(ads_);
        platform::FacebookSdkHeadless::SetCurrent(std::make_shared<platform::FacebookSdkHeadless>());
        // Offers do not wait for a loaded advert; the SDK loads one before each play.
        SetClientSetting("AdEntranceSwitchByAdStatus", "0");
        // A window test that checks other texts adds their keys itself, as the confirm window's
        // layout test does.
        auto& texts = LanguageController::Instance()->LanguageDict();
        texts["SceneSubsidy.Storage.CountDown"] = "Ends in {0}";
        texts["Common.Time.FullHMS"] = "{0}:{1}:{2}";

        // The clock takes microseconds: 1767229200 seconds become 1767229200000000. Clock, time
        // zone and login time are in place before NewDays::init and the managers, so what these
        // read at their start is already the fixed time.
        engine().virtualClock()->SetUtcNowMicros(kLoginTime * 1'000'000);
        Config::TimeZone = 8;
        user_->set_LoginTimeStamp(kLoginTime);
        NewDays::init();
        Global::gameStatus = GameStatus::Playing;

        ui_ = MakeWindowManager(&uiRoot_);
        // The states and both managers share one object, so the single Destroy in TearDown takes
        // them down together.
        managers_ = engine::GameObject::Create("GameController");
        states_ = AddGameStates(*managers_);
        adverts_ = managers_->AddComponent<AdvertisingMgr>();
        subsidies_ = managers_->AddComponent<SceneSubsidyMgr>();
        // The managers live through one frame before GameStart is raised.
        engine().RunFrame();
        EventCenter::Invoke(EventNames::GameStart);
    }
    void TearDown() override {
        // The two frames after the Destroy calls let the objects finish going away while the base
        // fixture's parts still exist; GameNetTest::TearDown therefore comes last.
        engine::Destroy(managers_);
        engine::Destroy(uiRoot_);
        engine().RunFrames(2);
        // The current SDK is global state and would otherwise carry over into the next test.
        platform::FacebookSdkHeadless::SetCurrent(nullptr);
        GameNetTest::TearDown();
    }

    static json Entries(const std::string& bundle, std::initializer_list<std::pair<const char*, const char*>> prefabs) {
        json assets = json::array();
        for (const auto& [name, path] : prefabs) assets.push_back({{"name", name}, {"kind", "Prefab"}, {"prefab", path}});
        return {{"name", bundle}, {"dependencies", json::array()}, {"assets", assets}};
    }

    // Writes the bundles below the streaming assets folder, so the loader finds them as it would
    // find those shipped with a package.
    void Pack(const std::vector<json>& bundles) {
        const json description = {{"bundles", json(bundles)}, {"manifest", AssetBundleManager::PlatformFolder}};
        const std::filesystem::path folder = temp_.path() / "package" / "AssetBundles" / "Android";
        for (const auto& packed : engine::assets::PackDescription(description, temp_.path())) {
            const std::filesystem::path path = folder / packed.name;
            // A bundle's name may hold a folder: "assets/lottery" becomes
            // AssetBundles/Android/assets/lottery, whose parent must exist before the stream
            // opens.
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(packed.bytes.data()), static_cast<std::streamsize>(packed.bytes.size()));
        }
    }
    void LoadManifest() {
        // The load is a coroutine, so frames are run here until it ends; a load that ends without
        // a manifest fails the test.
        engine::RoutineHandle h = AssetBundleManager::Loader().StartRoutine(AssetBundleManager::LoadManifest());
        RunUntil([&] { return !h.IsRunning(); });
        ASSERT_NE(AssetBundleManager::Loader().manifest(), nullptr);
    }

    // Tests the condition before each frame, so one that already holds costs no frame. The
    // condition is evaluated again for the assertion, so it must be repeatable and free of side
    // effects. On a timeout the assertion leaves only this helper: the failure is recorded and the
    // caller goes on.
    template <class P>
    void RunUntil(P done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !done(); ++i) engine().RunFrame();
        ASSERT_TRUE(done()) << "still waiting after " << maxFrames << " frames";
    }
    void Settle(int frames = 60) { engine().RunFrames(frames); }

    // The game start's pull of these scenes and the checks that follow it.
    void Pull(const std::vector<json>& list) {
        // If the devserver refuses the list, the helper returns before the event, so no pull of an
        // old list is taken for the new one.
        ASSERT_EQ(PostDev("/dev/ads/scenes", json{{"auth", 0}, {"list", json(list)}}.dump()), 200);
        EventCenter::Invoke(EventNames::PreGameStartLoadingPhase3);
        // The wait covers the request alone; the settling frames after it are for the checks that
        // follow the answer.
        RunUntil([&] { return !subsidies_->IsRequestingData(); });
        Settle();
    }
    void SetEnergy(std::int64_t value) { Global::userData->Energy()->set_RealValue(value); }

    // Opens the window by id with the offer of that scene as the advertising manager does;
    // the window, once its opening ended.
    template <class W>
    W* OpenWith(WinID id, std::shared_ptr<AdvertisingConfirmParam> param) {
        // Returns what the window manager holds under the id, which can be null when the opening
        // failed, so callers assert on it before use.
        auto handle = CoroutineProxy::Start(UntypedWindowOpen::OpenWin(*ui_, id, {}, std::move(param)));
        RunUntil([&] { return !handle.IsRunning(); });
        return ui_->GetWinInstance<W>(id);
    }
    // Finds the button by its path below the window and runs its click listeners directly, without
    // a pointer event. A wrong path fails with that path in the message.
    static void Press(engine::Component& window, const char* path) {
        engine::Transform* t = window.transform().Find(path);
        ASSERT_NE(t, nullptr) << path;
        t->gameObject().GetComponent<engine::ui::Button>()->onClick().Invoke();
    }
    bool InputEnabled() const { return states_->InputEnabled().Value(); }

    // The calls of a path as "name:field" with the field given.
    std::vector<std::string> Calls(const std::string& path, const char* field) const {
        // A field the call lacks becomes an empty text, so a call named "x" without it is listed
        // as "x:" and still counts.
        std::vector<std::string> out;
        for (const auto& call : api_->Calls(path))
            out.push_back(call.Field("name").value_or("") + ":" + call.Field(field).value_or(""));
        return out;
    }
    // The "t_advert" steps among `kept` received, waited for until there are `atLeast` (the
    // SDK's reports go out in real time, and other steps may come in between).
    std::vector<std::string> Steps(std::size_t atLeast, const std::vector<std::string>& kept) {
        // Measured on the steady clock, since the reports arrive in real time while the engine's
        // clock is virtual.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        auto steps = [&] {
            std::vector<std::string> out;
            for (const auto& record : dataCenter_->Records()) {
                const std::vector<std::string> c = record.Columns();
                // The size is checked before column 16, which holds the step, is read; shorter
                // lines and those of other tables are passed over.
                if (c.size() >= 21 && c[0] == AdvertisingReportData::TableName &&
                    std::find(kept.begin(), kept.end(), c[16]) != kept.end())
                    out.push_back(c[16]);
            }
            return out;
        };
        // Each round reads the records anew, so steps from earlier in the test count too. When
        // time runs out the steps received so far are returned, and the caller's comparison shows
        // what is missing. The result may also hold more than `atLeast`.
        while (steps().size() < atLeast && std::chrono::steady_clock::now() < giveUp) {
            engine().RunFrame();
            std::this_thread::yield();
        }
        return steps();
    }

    // Members are destroyed in reverse order, so the folder outlasts the servers, and push_
    // outlasts servers_, which is built from it.
    engine::test::TempDir temp_{"advwin"};
    std::shared_ptr<platform::RewardedAdsHeadless> ads_ = std::make_shared<platform::RewardedAdsHeadless>();
    devserver::PushServer push_;
    std::unique_ptr<devserver::FeatureServers> servers_;
    std::unique_ptr<devserver::DataCenter> dataCenter_;
    // These pointers own nothing. SetUp fills them, and they must not be used once TearDown has
    // destroyed the objects behind them.
    engine::GameObject* uiRoot_ = nullptr;
    engine::GameObject* managers_ = nullptr;
    UIManager* ui_ = nullptr;
    GameStateMgr* states_ = nullptr;
    AdvertisingMgr* adverts_ = nullptr;
    SceneSubsidyMgr* subsidies_ = nullptr;
};

}  // namespace game::test
