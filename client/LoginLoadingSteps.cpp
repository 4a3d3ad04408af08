/*
 * Runs the loading part of a login as coroutines that LoginMgr starts stage by stage. The
 * configuration stage comes first, since it fills Global::islandData and the island tables that
 * the bundle load and the island creation read later. LoadMainScene and LoadIslandBundle are
 * started ahead of the stage that needs them; their status fields let a later caller join the
 * running load instead of starting another. Failures are recorded through SetLoginFail, and the
 * stage still reaches ExecuteLoginProgress, where the host acts on them. EnterGame closes the
 * sequence and leaves the actual start to the loading bar's callback.
 */
#include "client/LoginLoadingSteps.h"

#include <vector>

#include "state/GameCamera.h"
#include "state/Global.h"
#include "client/ClientPeers.h"
#include "core/Services.h"
#include "features/island/build/BuildMgr.h"
#include "screens/island/UIBuild.h"
#include "core/IslandData.h"
#include "assets/AssetBundleManager.h"
#include "assets/AudioPlayer.h"
#include "assets/IslandAssetsLoader.h"
#include "core/ConfigCenterMgr.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/I18NManager.h"
#include "core/IslandData.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Scenes.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "features/guide/GuideMgr.h"
#include "features/island/TotalIslandConfig.h"
#include "features/main/NavigationMgr.h"
#include "screens/main/UIMain.h"
#include "screens/main/UIMainVisible.h"
#include "features/slot/Slot.h"
#include "interface.pb.h"
#include "proto/ConfigKeys.h"
#include "ui/WindowManager.h"
#include "features/island/scene/Island.h"
#include "features/island/scene/IslandLoader.h"
#include "screens/main/UINavigationPage.h"

namespace game {

namespace {

constexpr const char* kTag = "LoginMgr";
constexpr const char* kPlanetNewbie = pb::ConfigKeys::IslandDynamicConfig;

// Registers the login-dependent tables (the country's price table, the novice guide's
// table while the guide runs) and gives the size of the centre's per-login preload set.
int SetupConfigInfoInLogin(ConfigCenterMgr& centre, const std::string& countryName, const pb::GuideInfo* guideInfo) {
    // Keys have to be registered before InitAndPreLoad runs, so that the preload and the sub-step
    // count cover them.
    ConfigCenterMgr::AddCountryConfigKey(countryName);
    if (guideInfo) {
        std::string key =
            ConfigCenterMgr::ConcatConfigIndex(pb::ConfigKeys::NoviceGuideConfig, std::to_string(guideInfo->guideid()));
        Services::Get<INoviceTutorial>().SetGuideConfigKeys(key);
        // At guide step 0 the tutorial learns its table key, but the table is not put into the
        // preload set.
        if (guideInfo->guidestep() != 0) {
            const auto& set = centre.dynamicPreLoadConfigSet();
            // The search keeps a repeated login from listing the same key twice, which would also
            // inflate the count returned below.
            if (std::find(set.begin(), set.end(), key) == set.end()) centre.AddDynamicPreLoadConfig(key);
        }
    }
    return static_cast<int>(centre.dynamicPreLoadConfigSet().size());
}

void Raise(const EventName& event) { EventCenter::Invoke(event); }

}  // namespace

// ---- loaders ----

engine::Routine AssetsLoaderOnLogin::LoadMainScene() {
    // Reported under LoadMain although it starts during the server login. The last argument is the
    // number of AddSubStep calls that follow, here 2; adding a sub-step means raising it.
    host_.AddMainStep(LoginStepStatus::LoadMain, "MainScene", 2);
    if (AudioPlayer::HasInstance()) AudioPlayer::Instance().Preload();
    if (UIManager* ui = UIManager::Instance()) ui->PreLoadWinResource();
    host_.AddSubStep(LoginStepStatus::LoadMain, "LoadScene");
    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(Scenes::Main);
    // The scene must be in place before the background is created, because the background is
    // parented to Global::MainScene().
    co_await load;
    host_.AddSubStep(LoginStepStatus::LoadMain, "LoadBackground");
    engine::GameObject* background = engine::GameObject::Create("Background");
    background->transform().SetParent(&Global::MainScene(), false);
    auto* loader = background->AddComponent<MainSceneLoader>();
    co_await loader->Initialize();
}

// Opens the main screen in five sub-steps, matching the 5 given to AddMainStep. The frame breaks
// between the synchronous Init calls spread the work, so the loading bar can be drawn in between.
engine::Routine AssetsLoaderOnLogin::InitializeUI() {
    constexpr int status = LoginStepStatus::LoadMain;
    host_.AddMainStep(status, "MainUI", 5);
    host_.AddSubStep(status, "LoadNavigationPage");
    UINavigationPage::InitNavigationPage();
    co_await engine::NextFrame{};
    host_.AddSubStep(status, "LoadUIMain");
    UIMain::Initialize();
    co_await engine::NextFrame{};
    host_.AddSubStep(status, "UIBuild");
    island::UIBuild::Init();
    co_await engine::NextFrame{};
    host_.AddSubStep(status, "LoadUIIsland");
    if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(WinID::UIIsland);
    host_.AddSubStep(status, "LoadUIMainEntrance");
    if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(WinID::UIMainEntrance);
    // Marked here and not in LoadMainScene, since both report under the same status and this is
    // the later of the two.
    host_.SetProgressDone(status);
}

engine::Routine AssetsLoaderOnLogin::InitializeModel() {
    host_.AddMainStep(LoginStepStatus::CreateModel, "CreateModel", 1);
    host_.AddSubStep(LoginStepStatus::CreateModel, "CreateModel");
    slot::Slot::Initialize();
    co_await engine::NextFrame{};
    host_.SetProgressDone(LoginStepStatus::CreateModel);
}

// ---- steps ----

void LoginLoadingSteps::Reset() {
    // LoginMgr stops its routines before calling this, so a load may have been cut off halfway.
    // Left at RequestING or Running, the fields would make the next login wait for a load that no
    // routine finishes.
    _loadMainSceneStatus = RequestStatus::Init;
    _islandLoad = IslandLoad::NotStarted;
    _islandAssetsLoader.reset();
}

engine::Routine LoginLoadingSteps::LoadMainScene() {
    // The first caller does the work and later ones wait for its success. LoadMain calls this
    // again after the start at the server login; if the scene is already in, the wait ends at
    // once.
    if (_loadMainSceneStatus != RequestStatus::Init) {
        co_await engine::Until([this] { return _loadMainSceneStatus == RequestStatus::RequestSuccess; });
        co_return;
    }
    _loadMainSceneStatus = RequestStatus::RequestING;
    co_await _assetLoader.LoadMainScene();
    _loadMainSceneStatus = RequestStatus::RequestSuccess;
}

// Timer and ExecuteLoginProgress are kept in this wrapper so that DoLoadConfig can leave early on
// a failure and the machine is still told.
engine::Routine LoginLoadingSteps::LoadConfig() {
    GuideMgr::Instance().InitData();
    host_.StartTimer("LoadConfig");
    co_await DoLoadConfig();
    host_.StopTimer("LoadConfig");
    host_.ExecuteLoginProgress();
}

engine::Routine LoginLoadingSteps::DoLoadConfig() {
    constexpr int status = LoginStepStatus::LoadConfig;
    // Holding the shared reply keeps it, and the guide data pointed to inside it, alive across the
    // waits below.
    std::shared_ptr<const pb::AccountLoginRsp> rsp = ServerLogin::LoginRspData();
    ConfigCenterMgr* centre = ConfigCenterMgr::Instance();
    if (!rsp || !centre) {
        // Only a machine run out of order gets here: no accepted reply or no controller.
        KTDebug::LogError(kTag, "Config load fail: no login reply or configuration centre");
        host_.SetLoginFail(Language::GetText("Common.LoadConfigFail"), false);
        co_return;
    }
    const int n = SetupConfigInfoInLogin(*centre, rsp->infosync().country(), rsp->has_guide() ? &rsp->guide() : nullptr);
    // With 3 per-login keys and 10 fixed ones, for example, the step would have 14 sub-steps.
    host_.AddMainStep(status, "Config", n + static_cast<int>(pb::ConfigKeys::PreloadKeys().size()) + 1);
    co_await centre->InitAndPreLoad(rsp->infosync().gaebytes(),
                                    [this](const std::string& key) { host_.AddSubStep(status, key); });
    // Success is read from the centre after the wait; the end of the coroutine alone does not mean
    // the tables are in.
    if (!centre->IsPreLoadSuccess()) {
        host_.SetLoginFail(Language::GetText("Common.LoadConfigFail"), false);
        KTDebug::LogError(kTag, "Config load fail" + centre->PreLoadFailConfigKey());
        co_return;
    }

    host_.AddMainStep(status, "I18N", 1);
    I18NManager& i18n = *I18NManager::Instance();
    // Localisation is started elsewhere and merely awaited here. The second test is needed because
    // the wait can end without success.
    if (!i18n.IsInitedSuccess()) {
        co_await i18n.WaitForInitialized();
        if (!i18n.IsInitedSuccess()) {
            host_.SetLoginFail(Language::GetText("Common.I18NDefaultLoadFail"), false);
            co_return;
        }
    }
    host_.AddSubStep(status, "I18N");

    // Raised after both the tables and the localised texts are ready, so listeners can use either.
    Raise(EventNames::PreGameStartLoadingPhase0);
    host_.SendFunnelEvent("8_LoadingPhase0V2");

    // A failure in there is recorded with the host and does not end this routine; the
    // ExecuteLoginProgress in LoadConfig picks it up.
    co_await LoadPlanetConfig();
    // The buildings come from the login reply's profile and end up in the same islandData that
    // LoadIsland hands to the island.
    Global::islandData->ParseBuildings(&rsp->profile().property().planetinfo());
    if (rsp->has_guide()) {
        GuideMgr::Instance().SkipGuideEnabled = false;
        Services::Get<INoviceTutorial>().InitGuideData(rsp->guide());
    }
    host_.SetProgressDone(status);
}

engine::Routine LoginLoadingSteps::LoadPlanetConfig() {
    ConfigCenterMgr* centre = ConfigCenterMgr::Instance();
    // The extra table is loaded when the player's dynamicConfigId is not 0; otherwise
    // TotalIslandConfig is initialised straight away.
    if (Global::islandConfigs->dynamicConfigId != 0 && centre) {
        std::vector<std::string> keys{kPlanetNewbie};
        co_await centre->PreLoadConfig(std::move(keys), [this](const std::string& key) {
            host_.AddSubStep(LoginStepStatus::LoadConfig, key);
        });
        if (!centre->IsConfigLoaded(kPlanetNewbie)) {
            host_.SetLoginFail(Language::GetText("Common.LoadConfigFail"), false);
            KTDebug::LogError(kTag, "Config load fail" + centre->PreLoadFailConfigKey());
            co_return;
        }
    }
    co_await island::TotalIslandConfig::Instance().Init();
}

// Loads the bundles once per login. A call during the load waits for its end, and a call
// afterwards returns at once. Ended says nothing about success: a failed load ends here too, and
// its failure is kept by the host.
engine::Routine LoginLoadingSteps::LoadIslandBundle() {
    if (_islandLoad == IslandLoad::Running) {
        co_await engine::Until([this] { return _islandLoad != IslandLoad::Running; });
        co_return;
    }
    if (_islandLoad == IslandLoad::Ended) co_return;
    _islandLoad = IslandLoad::Running;
    co_await RunIslandBundleLoad();
    _islandAssetsLoader.reset();
    _islandLoad = IslandLoad::Ended;
}

engine::Routine LoginLoadingSteps::RunIslandBundleLoad() {
    host_.AddMainStep(LoginStepStatus::LoadIsland, "LoadIslandBundle", 1);
    AssetBundleManager::Initialize();
    if (!AssetBundleManager::IsInitialized()) {
        KTDebug::LogError(kTag, "Login failed: Load AssetBundle manifest failed.");
        // With an empty message the host shows its general login-failure text.
        host_.SetLoginFail("", false);
        co_return;
    }
    Raise(EventNames::PreGameStartLoadingPhase2);
    host_.SendFunnelEvent("8_LoadingPhase2V2");
    _islandAssetsLoader = std::make_shared<IslandAssetsLoader>(
        Global::islandData->islandId, [this](float progress) { OnIslandLoadingProgress(progress); });
    // The local copy owns the loader for the length of the wait, independent of the member that
    // Reset clears.
    std::shared_ptr<IslandAssetsLoader> loader = _islandAssetsLoader;
    co_await loader;
    if (loader->Error().empty()) {
        Raise(EventNames::PreGameStartLoadingPhase3);
        host_.SendFunnelEvent("8_LoadingPhase3V2");
    } else {
        KTDebug::LogError(kTag, loader->Error());
        host_.SetLoginFail("", false);
    }
}

void LoginLoadingSteps::OnIslandLoadingProgress(float progress) {
    // The bundle load is a single sub-step, so the loader's own fraction moves the bar while it
    // runs. Without the login window there is nothing to move.
    if (host_.HasLoginUI()) host_.SetSpecifiedProgress(LoginStepStatus::LoadIsland, progress);
}

engine::Routine LoginLoadingSteps::LoadMain() {
    host_.StartTimer("LoadMain");
    co_await LoadMainScene();
    co_await _assetLoader.InitializeUI();
    Raise(EventNames::PreGameStartLoadingPhase1);
    host_.SendFunnelEvent("8_LoadingPhase1V2");
    host_.StopTimer("LoadMain");
    // This is the one ExecuteLoginProgress of the LoadMain stage. LoadIslandBundle, started beside
    // it, must not call it as well, or the machine would skip a stage. The bundles may still be
    // loading at this point.
    host_.ExecuteLoginProgress();
}

engine::Routine LoginLoadingSteps::CreateModel() {
    host_.StartTimer("CreateModel");
    co_await _assetLoader.InitializeModel();
    Raise(EventNames::PreGameStartLoadingPhase4);
    host_.SendFunnelEvent("8_LoadingPhase4V2");
    host_.StopTimer("CreateModel");
    host_.ExecuteLoginProgress();
}

engine::Routine LoginLoadingSteps::LoadIsland() {
    constexpr int status = LoginStepStatus::LoadIsland;
    host_.StartTimer("LoadIsland");
    // Joins the load begun at the LoadMain stage, so the LoadIsland timer covers what remains of
    // it.
    co_await LoadIslandBundle();
    host_.AddMainStep(status, "CreateIsland", 1);
    host_.AddSubStep(status, "CreateIsland");
    const int islandId = Global::islandData->islandId;
    // Without a loaded island the creation is left out and the stage completes. The data is set
    // first, as CreatIsland works on the island it belongs to.
    if (IslandLoader::GetLoadedIsland(islandId) && Global::selfIsland) {
        Global::selfIsland->set_Data(Global::islandData);
        co_await Global::selfIsland->CreatIsland();
    }
    host_.SetProgressDone(status);
    host_.StopTimer("LoadIsland");
    host_.ExecuteLoginProgress();
}

void LoginLoadingSteps::EnterGame() {
    host_.StartTimer("ProgressExtraTime");
    const UserData& user = *Global::userData;
    GameCamera* camera = Global::Camera();
    // A player past the guide gets the Wheel camera move and one at guide step 1 gets
    // NoviceIslandAppear. At guide step 3, say, neither condition holds and the camera is left
    // alone.
    if (!user.IsOnNoviceGuide() && camera) CoroutineProxy::Start(camera->Play(CameraStatus::Wheel));
    if (user.IsOnNoviceGuide() && user.GuideStep() == 1) {
        // The first guide step begins with the menu, money, stars, build parts, navigation bar and
        // island hidden.
        UIMainVisible::EventParam param;
        param.visible = false;
        param.listType = {UIMainVisible::Type::Menu, UIMainVisible::Type::Money, UIMainVisible::Type::Star};
        EventCenter::Invoke(EventNames::SetUIMainPropVisible, param);
        island::BuildMgr::SetForceHideBuildPartState(true);
        if (NavigationMgr* navigation = NavigationMgr::Instance()) navigation->SetForceHideNavigationBar(true);
        if (Global::selfIsland) CoroutineProxy::Start(Global::selfIsland->Hide(false));
        if (camera) CoroutineProxy::Start(camera->Play(CameraStatus::NoviceIslandAppear));
    }
    host_.AddMainStep(LoginStepStatus::Done, "EnterGame", 1);
    host_.AddSubStep(LoginStepStatus::Done, "EnterGame");
    // Set before Done is marked, so that the bar cannot run full without a callback in place.
    host_.SetLoadingFinishCallback([this] { StartGameOnLoginFinish(); });
    host_.SetProgressDone(LoginStepStatus::Done);
    // LoginMgr signs in automatically only while the failure count is 0, so a completed login
    // clears it.
    host_.ClearLoginFailTimes();
    if (!host_.HasLoginUI()) {
        // Without the login window there is no bar to run full; waiting for it would
        // keep the game from ever starting.
        KTDebug::LogWarning(kTag, "EnterGame: no login window, the game starts without the loading bar");
        StartGameOnLoginFinish();
    }
}

void LoginLoadingSteps::StartGameOnLoginFinish() {
    // Playing is set further down, so a listener called from this event still sees the status
    // Loading.
    Raise(EventNames::GameStart);
    // Closes the ProgressExtraTime timer that EnterGame started.
    host_.ReportLoginTimings();
    host_.FadeOutLoginUIOnLoginSuccess();
    Global::gameStatus = GameStatus::Playing;
    GuideMgr::Instance().TriggerNoviceGuide();
}

}  // namespace game
