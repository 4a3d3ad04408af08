/*
 * Carries one login from the login scene through the loading-phase events into play, and takes it
 * down again at logout. What must outlive a single controller (the socket, the hooks, the serving
 * controller, the first-run flag) sits in function-local statics; the listeners belong to the
 * instance's login scope. Awake empties the event bus before Start subscribes to it, and takes the
 * services from the earlier controller before the new managers are attached. Phase 0 spreads the
 * login reply over the global state and makes the socket, and later phases read the same reply
 * again. Logout changes the scene first, so the next controller can awake while this one still
 * exists.
 */
#include "client/GameController.h"

#include <cstdio>
#include <utility>

#include "core/Services.h"
#include "state/GameCamera.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/NewDays.h"
#include "client/ClientPeers.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/island/build/BuildMgr.h"
#include "features/union/UnionManager.h"
#include "features/shop/PayController.h"
#include "features/shop/ProductMgr.h"
#include "state/PhysicalBtnBack.h"
#include "state/TaskManager.h"
#include "client/DeepLinkMgr.h"
#include "client/Features.h"
#include "client/GameGeneralMiniLogicMgr.h"
#include "client/GameSettings.h"
#include "client/GameStartTask.h"
#include "client/LoginSpineLoader.h"
#include "proto/ConfigKeys.h"
#include "client/ServerLogin.h"
#include "assets/AssetBundleManager.h"
#include "assets/AudioPlayer.h"
#include "assets/BackgroundMusic.h"
#include "assets/DolphinMgr.h"
#include "assets/GameAssets.h"
#include "assets/LightmapSetter.h"
#include "assets/PreDownloadMgr.h"
#include "core/Config.h"
#include "features/chat/message/MessageCenterMgr.h"
#include "features/rank/BeyondFriendController.h"
#include "core/ConfigCenterMgr.h"
#include "core/CoroutineProxy.h"
#include "core/DynamicConfig.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/I18NManager.h"
#include "core/KTDebug.h"
#include "core/ReportHelper.h"
#include "core/LanguageController.h"
#include "core/Scenes.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "core/Utils.Routines.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "features/ads/TrackerReportMgr.h"
#include "features/adverts/AdvertisingMgr.h"
#include "features/adverts/AdvertisingSdk.h"
#include "features/adverts/InterstitialAdMgr.h"
#include "features/chat/MyChatMgr.h"
#include "features/guide/GuideMgr.h"
#include "features/main/entrance/HornGuide.h"
#include "features/main/entrance/NotificationContext.h"
#include "features/reward/RewardMgr.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/PivotraNetworkReporter.h"
#include "net/WebSocketClient.h"
#include "table.pb.h"
#include "ui/Popup.h"
#include "ui/RichTextAssetsMgr.h"
#include "ui/WindowRegistry.h"
#include "core/URLs.h"
#include "features/island/scene/Island.h"
#include "features/shop/ShopMgr.h"
#include "features/slot/WheelButtonMgr.h"
#include "core/ProcessState.h"

ISLAND_PROCESS_STATE("GameController", &game::GameController::ResetForTests);

namespace game {

namespace {

// Holds the one push client of the process; assigning a new client destroys the one before. The
// static beside it hands the reset to ProcessState once, on the first call, however often the slot
// is asked for.
std::unique_ptr<WebSocketClient>& SocketSlot() {
    static std::unique_ptr<WebSocketClient> client;
    [[maybe_unused]] static const bool joined = ProcessState::Join("GameController", &GameController::ResetForTests);
    return client;
}

// True until the first Awake has run, so that the first controller of the process skips Reset.
bool& FirstIn() {
    static bool firstIn = true;
    [[maybe_unused]] static const bool joined = ProcessState::Join("GameController", &GameController::ResetForTests);
    return firstIn;
}

// The controller whose managers hold the services: the one before, during a logout.
engine::Ref<GameController>& ServingSlot() {
    // Awake puts itself in and takes the earlier controller out in one step; null until then.
    static engine::Ref<GameController> serving;
    [[maybe_unused]] static const bool joined = ProcessState::Join("GameController", &GameController::ResetForTests);
    return serving;
}

// Hooks stay installed across logins because they are not part of a controller. Default ones are
// empty std::functions, and calling an empty one throws, hence the test before each call.
GameController::LoginHooks& HookSlot() {
    static GameController::LoginHooks hooks;
    [[maybe_unused]] static const bool joined = ProcessState::Join("GameController", &GameController::ResetForTests);
    return hooks;
}

// The wall clock in seconds (the clock source the tests drive).
double Now() { return static_cast<double>(NewDays::LocalTimeStampMilliseconds()) / 1000.0; }

// The time of day in the configured zone, for the log lines. With TimeZone 8 and 1000000 seconds
// the sum is 1028800, the remainder of the day 78400, and the text "21:46:40".
std::string ClockText(double seconds) {
    const auto total = static_cast<long long>(seconds);
    // The second remainder keeps the result in 0 to 86399 when the sum is negative: TimeZone -5 at
    // second 3600 gives -14400, which becomes 72000, or 20:00:00.
    const long long inDay = ((total + Config::TimeZone * 3600LL) % 86400 + 86400) % 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", inDay / 3600, inDay / 60 % 60, inDay % 60);
    return text;
}

// The managers let go of their requests when the controller's object goes, at the end of
// the logout's frame and so after its clean-up: a second one follows, so that nothing they
// held or still loaded stays into the next login.
engine::Routine CleanUpAfterTheManagers() {
    co_await engine::NextFrame{};
    GameAssets::UnloadUnusedAssets();
}

}  // namespace

// The event is separate from the bus, so the RemoveAll in Reset leaves its subscribers in place
// and they can be told to subscribe again.
engine::Event<>& GameController::OnEventBusCleared() {
    static engine::Event<> event;
    return event;
}

void GameController::RegisterScenes() {
    // Each run of this callback makes a new object with its own controller, which is how a return
    // to the login scene begins a fresh login.
    engine::SceneManager::Register(Scenes::Login, Scenes::LoginSceneName, [] {
        engine::GameObject::Create("GameController")->AddComponent<GameController>();
    });
    // The main scene's objects are made by the loading steps below Global::MainScene.
    engine::SceneManager::Register(Scenes::Main, Scenes::MainSceneName, [] {});
}

// Replaces the whole set: a hook left empty in the new one is gone, even if it was installed
// before.
void GameController::InstallHooks(LoginHooks hooks) { HookSlot() = std::move(hooks); }
GameController::LoginHooks& GameController::Hooks() { return HookSlot(); }
// The slot keeps ownership. The next login success replaces the client, so the pointer must not be
// held across logins.
WebSocketClient* GameController::webSocketClient() { return SocketSlot().get(); }

const std::vector<FeatureEntry>& GameController::Managers() { return Features::Managers(); }

void GameController::Awake() {
    _gameObject = &gameObject();
    // Reset empties the whole event bus, so it has to come before anything of this login
    // subscribes; later it would drop the new managers' listeners as well.
    if (!FirstIn()) Reset();
    FirstIn() = false;
    // The object has to survive the change to the main scene, so it no longer goes with a scene
    // and Logout must destroy it explicitly.
    engine::DontDestroyOnLoad(_gameObject);
    engine::Application::set_targetFrameRate(Config::TargetFrameRate);
    engine::Screen::set_sleepTimeout(engine::SleepTimeout::NeverSleep);
    engine::Screen::set_multiTouchEnabled(false);
    PayController::Init();
    ReportHelper::Initialize();
    LanguageController::Instance()->Initialize();
    Services::Get<IShortcutOffers>().Initialize();
    TrackerReportMgr::AddListeners();
    // Left at 0, a resume with no pause before it would measure the whole clock reading and pass
    // for a very long absence.
    _pauseTime = Now();
    // The event bus is empty now, so nothing of the earlier login is heard any more: its
    // managers give up their services to ours, which would otherwise be refused.
    if (GameController* earlier = std::exchange(ServingSlot(), this).get(); earlier && earlier != this)
        earlier->WithdrawManagerServices();
    InitManager();
}

void GameController::InitManager() {
    Features::AddManagers(*_gameObject);
}

// Runs after Awake, so these subscriptions go onto a bus that has already been cleared.
void GameController::Start() {
    PhysicalBtnBack::Init();
    BackgroundMusic::Init();
    AddListeners();
}

// Phases 1 to 4 and GameStart are heard once per controller, while phase 0 and Logout stay
// subscribed. A repeated phase 0 therefore parses the reply again and replaces the socket.
void GameController::AddListeners() {
    EventCenter::AddListener(EventNames::PreGameStartLoadingPhase0, {this, &GameController::OnLoginSuccess},
                             _thisLogin);
    EventCenter::AddOneShot(EventNames::PreGameStartLoadingPhase1, {this, &GameController::OnPreGameStartLoadingPhase1},
                            _thisLogin);
    EventCenter::AddOneShot(EventNames::PreGameStartLoadingPhase2, {this, &GameController::OnPreGameStartLoadingPhase2},
                            _thisLogin);
    EventCenter::AddOneShot(EventNames::PreGameStartLoadingPhase3, {this, &GameController::OnPreGameStartLoadingPhase3},
                            _thisLogin);
    EventCenter::AddOneShot(EventNames::PreGameStartLoadingPhase4, {this, &GameController::OnPreGameStartLoadingPhase4},
                            _thisLogin);
    EventCenter::AddOneShot(EventNames::GameStart, {this, &GameController::OnGameStart}, _thisLogin);
    EventCenter::AddListener(EventNames::Logout, {this, &GameController::OnLogout}, _thisLogin);
}

void GameController::OnLoginSuccess() {
    // The shared pointer keeps the reply alive to the end of the method, whatever ServerLogin does
    // with its own.
    std::shared_ptr<const pb::AccountLoginRsp> rsp = ServerLogin::LoginRspData();
    if (!rsp) {
        KTDebug::LogError(LogTag, "PreGameStartLoadingPhase0 without a login reply");
        return;
    }
    // Comes before the other uses of userData below: IsNewer decides whether a registration is
    // reported.
    Global::userData->Parse(*rsp);
    if (Hooks().CheckAndSaveGuestData) Hooks().CheckAndSaveGuestData();
    Global::islandConfigs->dynamicConfigId = rsp->planet().cfgid();
    Global::islandData->shield = static_cast<std::int32_t>(rsp->profile().property().shield());
    UnionManager::InitUnion(rsp->profile().family());
    UnionManager::SetRecordTime(NewDays::LocalTimeStamp());
    // In hours, the unit that ClockText multiplies by 3600.
    Config::TimeZone = rsp->infosync().timezone();
    GuideMgr::Instance().InitGuideFinishData(static_cast<std::int64_t>(rsp->guide().guidemark()));
    // An absent protobuf message reads as a default one, so its absence is passed on as null to
    // keep the two apart.
    NotificationContext::Instance().ParsePushData(rsp->infosync().has_pushswitch() ? &rsp->infosync().pushswitch()
                                                                                  : nullptr);
    Global::BindEmail = rsp->infosync().bindemail();
    NewDays::init();
    if (Hooks().RegisterNotify) Hooks().RegisterNotify();
    if (Hooks().LoginPlatformAddEventListeners) Hooks().LoginPlatformAddEventListeners();
    if (Global::userData->IsNewer) TrackerReportMgr::ReportCompletedRegistration();
    TrackerReportMgr::ReportLogin();
    AdmobAdvertising::SetUsingProductionHost(GameSettings::Instance().IsUsingProductionHost());
    if (AdvertisingMgr* adverts = AdvertisingMgr::Instance()) adverts->ParseLoginInfo(rsp->infosync().adauth());
    // Interstitials wait for the game login: their fetches start a minute after it.
    if (InterstitialAdMgr* interstitials = InterstitialAdMgr::Instance()) interstitials->OnLoginSucc({});
    Global::userData->InitAndAddLoginTimes();
    PivotraNetworkReporter::Instance().ReportLogin();
    // Without the test-pack hook the client is built with false. The new client is constructed
    // before the assignment destroys that of an earlier login.
    SocketSlot() = std::make_unique<WebSocketClient>(Hooks().IsTestPack && Hooks().IsTestPack());
}

void GameController::OnPreGameStartLoadingPhase1() {
    Services::Get<ISlingshot>().Initialize();
    CoroutineProxy::Start(activity::ActivityCenterMgr::RequestData());
}

void GameController::OnPreGameStartLoadingPhase2() {
    // StartRoutine ties both requests to this component, whereas routines given to CoroutineProxy
    // are ended by the StopAll in Logout.
    StartRoutine(DynamicConfig::LoadConfig());
    StartRoutine(SyncPropertyLimit());
}

engine::Routine GameController::SyncPropertyLimit() {
    ConfigCenterMgr* centre = ConfigCenterMgr::Instance();
    if (!centre) co_return;
    co_await centre->RequestConfig(pb::ConfigKeys::SystemPropLimit, [](const ConfigCenterMgr::Table& table) {
        // A table of another kind or none at all leaves MaxEnergy as it was.
        auto rows = ConfigCenterMgr::As<pb::SystemPropLimitConfigAry>(table);
        if (!rows) return;
        for (const auto& row : rows->ary()) {
            // Without such a row the limit stays unchanged; with several, the last one counts.
            if (row.name() == "tili") Global::MaxEnergy = row.value();
        }
    });
}

void GameController::OnPreGameStartLoadingPhase3() {
    auto rsp = ServerLogin::LoginRspData();
    // Chat is set up only when the manager, the reply and its chat info are all there; otherwise
    // this phase passes without it.
    if (MyChatMgr* chat = MyChatMgr::Instance(); chat && rsp && rsp->infosync().has_chatinfo())
        chat->Init(rsp->infosync().chatinfo(), Hooks().IsTestPack && Hooks().IsTestPack());
    // The frame-rate measurement and anti-aliasing are Android-only; this build has none.
}

void GameController::OnPreGameStartLoadingPhase4() {
    if (auto rsp = ServerLogin::LoginRspData())
        HornGuide::PlayHornGuide(rsp->infosync().has_broadinfo() ? &rsp->infosync().broadinfo() : nullptr);
    // Logout's StopAll ends the heartbeat, but the connection is closed only by the Reset of the
    // next controller.
    if (WebSocketClient* socket = webSocketClient()) CoroutineProxy::Start(socket->Heartbeat());
    CoroutineProxy::Start(DolphinMgr::Init());
}

void GameController::OnGameStart() {
    // Scene fog: the headless engine draws no fog, so there is nothing to switch off.
    island::BuildMgr::CalculateBuildNum();
    CoroutineProxy::Start(Utils::RandomDelayInvoke([] { ProductMgr::InitData(); }, 1, 5));
    CoroutineProxy::Start(Utils::RandomDelayInvoke(ShopMgr::RequestConfig(), 1, 5));
    EventCenter::Invoke(EventNames::UIMainBuyActive, true);
    if (!engine::Application::isEditor()) StartRoutine(PreDownloadResource());
    StartRoutine(GameStartTask::Run());
    // A fresh loader per download, kept by the routine; it outlives the logout.
    CoroutineProxy::StartWithoutStop([]() -> engine::Routine {
        // The lambda must stay without captures: its closure is a temporary that is gone after
        // this statement, while the routine goes on using its own frame.
        LoginSpineLoader loader;
        co_await loader.DownloadSpine();
    }());
    BeyondFriendController::Instance()->InitData();
    RewardMgr::InitConfig();
    DeepLinkMgr::Instance().Init();
}

engine::Routine GameController::PreDownloadResource() {
    if (auto* logic = GameGeneralMiniLogicMgr::Instance()) logic->PreDownloadIslandAsset();
    co_await I18NManager::Instance()->WaitForInitialized();
    // Looked up after the wait, so that no pointer from before it is used.
    if (PreDownloadMgr* mgr = PreDownloadMgr::Instance()) {
        for (const std::string& path : WinConfig::s_DynamicDirectlyPreloadResource()) mgr->InsertDynamicModules(path);
    }
}

void GameController::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) PhysicalBtnBack::OnClick();
    // Read once, so that the day check and the sleep work from the same frame.
    const std::int64_t frame = engine::Time::frameCount();
    NewDays::FrameCheck(frame);
    // Nothing to look at until a frame takes up input (the back key's goes down in one)
    // or the day's check comes round: input wakes the sleeper it lists whatever the
    // sleep's own end, which the day keeper then sets.
    engine::Input::SleepUntilInput(*this);
    NewDays::SleepUntilNextCheck(*this, frame);
}

void GameController::OnApplicationPause(bool paused) {
    if (paused) {
        // The resume measures from here: a pause at 100.0 and a resume at 160.5 give 60.5 seconds
        // away.
        _pauseTime = Now();
        if (KTDebug::Enabled) KTDebug::LogInfo(LogTag, "Game Pause:" + ClockText(_pauseTime));
        return;
    }
    OnResume(SecondsSincePause());
}

double GameController::SecondsSincePause() const { return Now() - _pauseTime; }

// Both limits are inclusive and the relogin is tested first, as so long an absence would normally
// pass the update limit too. With ReloginTime 1800 and UpdateTime 300, 2000 seconds away relogs,
// 600 refreshes and 100 does nothing.
void GameController::OnResume(double secondsAway) {
    LogKeyGameState();
    if (Global::gameStatus != GameStatus::Playing || Global::userData->IsOnNoviceGuide()) return;
    if (KTDebug::Enabled) KTDebug::LogInfo(LogTag, "Game Replay:" + ClockText(Now()));
    if (secondsAway >= DynamicConfig::GetInt(DynamicConfigKeys::ReloginTime)) {
        if (Hooks().ReloginByLastLoginType) Hooks().ReloginByLastLoginType();
    } else if (secondsAway >= DynamicConfig::GetInt(DynamicConfigKeys::UpdateTime)) {
        StartRoutine(UpdateGame());
    }
}

engine::Routine GameController::UpdateGame() {
    // Tested here too, because this public routine can be started without going through OnResume.
    if (Global::userData->IsOnNoviceGuide()) co_return;
    std::shared_ptr<HTTPOperation> op = HTTP::Submit(URLs::GameUpdate, false);
    // The operation is a parameter and not a capture: a coroutine copies its parameters into its
    // frame, so it stays alive after the temporary lambda is gone.
    GameStateUtils::ActiveLoadingUntil([](std::shared_ptr<HTTPOperation> o) -> engine::Routine { co_await o; }(op));
    co_await op;
    const auto& json = op->GetJsonData();
    // A failed request, a reply without JSON or an error code ends the refresh before any data
    // changes, and GameUpdated is not raised.
    if (op->IsFailed() || !json || op->ErrorCode != 0) co_return;
    Global::userData->ParseFromUpdateGame(*json);
    // The read-back after a spin or build whose reply was lost: its energy and stars are
    // the server's too, where the reply names them.
    if (json->is_object() && json->contains("tili"))
        Global::userData->Energy()->set_Value(JsonUtils::GetLong(*json, "tili", Global::userData->Energy()->Value()));
    if (json->is_object() && json->contains("star"))
        Global::userData->Star()->set_Value(JsonUtils::GetLong(*json, "star", Global::userData->Star()->Value()));
    if (Global::selfIsland) co_await Global::selfIsland->UpdateBuildings();
    if (MessageCenterMgr* messages = MessageCenterMgr::Instance()) messages->StartRoutine(messages->ShowAuto());
    // Raised after the awaited building update, so listeners find the island refreshed; the
    // message routine was merely started and may still be running.
    EventCenter::Invoke(EventNames::GameUpdated);
}

void GameController::OnApplicationQuit() {
    KTDebug::LogInfo(LogTag, "Quit Game");
    if (Hooks().QuitGame) Hooks().QuitGame();
}

void GameController::OnLogout(const ::pb::LoginType&) { StartRoutine(Logout()); }

engine::Routine GameController::Logout() {
    // Ends the login's background routines before the scene changes. This routine was started on
    // the component and not on the proxy, so it does not stop itself.
    CoroutineProxy::StopAll();
    if (Hooks().OnLogOut) Hooks().OnLogOut();
    PivotraNetworkReporter::Instance().ReportLogout();
    // Awaited, so that the island's assets are unloaded only after the scene change has finished.
    if (Hooks().ChangeToLoginScene) co_await Hooks().ChangeToLoginScene();
    AssetBundleManager::UnInitializeAndUnloadIsland();
    GameAssets::UnloadUnusedAssets();
    engine::Destroy(_gameObject);
    // Runs on the proxy because this component is about to go, and is started after StopAll, which
    // would have ended it.
    CoroutineProxy::Start(CleanUpAfterTheManagers());
}

// The next controller's managers are made during the scene change, while ours still
// live: they must find every service free, or theirs would be refused and ours, gone
// with this object, would leave the second login with none. Until then ours answer
// what the logout itself still asks (the union's reset refreshing the activity dots).
void GameController::WithdrawManagerServices() {
    // The component is the owner key, the pointer a manager hands to Services::Provide along with
    // the service.
    for (const auto& component : _gameObject->components()) Services::RemoveAllFor(component.get());
}

void GameController::LogKeyGameState() {
    // Leaves before the lookups below, which serve only the log line.
    if (!KTDebug::Enabled) return;
    const TaskManager* tasks = TaskManager::Instance();
    const slot::WheelButtonMgr* wheel = slot::WheelButtonMgr::Instance();
    GameCamera* camera = Global::Camera();
    KTDebug::LogInfoFormat(LogTag, false, "[LogKeyGameState] {0}\nKeepAutoPlay = {1}\nCamera.Status = {2}",
                           tasks ? tasks->GetKeyStatusText() : std::string(), wheel && wheel->KeepAutoPlay,
                           camera ? pivotra::EnumExtensions::GetName(camera->Status()) : std::string("None"));
}

void GameController::Reset() {
    Global::Reset();
    // The bus is emptied before OnEventBusCleared is raised; the other way round, the renewed
    // subscriptions would be lost at once.
    EventCenter::RemoveAll();
    OnEventBusCleared().Invoke();
    LightmapSetter::RemoveAll();
    // Asked first, so that Instance() is reached only when a player already exists; playback stops
    // before its sounds are unloaded.
    if (AudioPlayer::HasInstance()) {
        AudioPlayer::Instance().StopAll();
        AudioPlayer::Instance().UnloadAll();
    }
    // Only the connection ends here. The client object stays in the slot until the next login
    // success replaces it.
    if (WebSocketClient* socket = webSocketClient()) socket->Disconnect();
}

// Restores the four slots only; the global data and the event bus are left as they are. With the
// flag true again, the next Awake skips Reset.
void GameController::ResetForTests() {
    FirstIn() = true;
    SocketSlot().reset();
    ServingSlot() = nullptr;
    HookSlot() = {};
}

}  // namespace game
