#include "client/AndroidNative.h"
#include "client/IOSNative.h"
#include "client/NativeInterface.h"
#include "client/StartScene.h"

#include "state/Global.h"
#include "client/Features.h"
#include "client/GameController.h"
#include "client/GameManager.h"
#include "client/GameSettings.h"
#include "client/GameUpdateController.h"
#include "client/LoginMgr.h"
#include "client/LoginPlatformManager.h"
#include "client/LoginReporter.h"
#include "client/PlatformInfoBase.h"
#include "client/UILogin.h"
#include "client/UIQuit.h"
#include "assets/AssetsStartup.h"
#include "assets/CGIUtil.h"
#include "core/Config.h"
#include "net/PivotraNetworkReporter.h"
#include "client/CoreServices.h"
#include "core/KTDebug.h"
#include "core/UserData.h"
#include "features/settings/GameDebuger.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/ThreadPool.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UITweens.h"
#include "net/NetSettings.h"
#include "net/WebRequest.h"
#include "ui/SharedWindowPrefabs.h"
#include "ui/WidgetPrefabs.h"
#include "ui/WindowPrefabs.h"
#include "core/ProcessState.h"
#include "proto/MessageUtil.h"

namespace game {

ISLAND_PROCESS_STATE("StartScene", &StartScene::Reset);

namespace {
constexpr const char* kTag = "StartScene";
}

void StartScene::RegisterStartup() {
    // The log's dumps of requests, replies and tables read the messages' descriptors,
    // which protobuf builds on first use, and the first request's digest and TLS set-up
    // load their libraries: workers do both while the first scene loads. The first
    // request's line prints its head, then its body, a few milliseconds in.
    engine::ThreadPool::Default().Post([] {
        pb::BuildDescriptors({"rpc.proto", "interface.proto", "cmd.proto", "chat.proto"});
    });
    engine::ThreadPool::Default().Post([] { WebRequest::LoadLibraries(); });
    RegisterAssetPrefabs();
    RegisterWindowPrefabs();
    RegisterSharedWindowPrefabs();
    RegisterWidgetPrefabs();
    UILogin::RegisterPrefab();
    UIQuit::RegisterPrefab();
    Features::RunStartup();
    ProvideSessionState();

    GameController::LoginHooks hooks;
    hooks.ChangeToLoginScene = []() -> engine::Routine {
        if (LoginMgr* login = LoginMgr::Instance()) co_await login->ChangeToLoginScene();
    };
    hooks.ReloginByLastLoginType = [] {
        if (LoginMgr* login = LoginMgr::Instance()) login->ReloginByLastLoginType();
    };
    hooks.OnLogOut = [] {
        if (GameManager* root = GameManager::Instance()) root->OnLogOut();
    };
    hooks.QuitGame = [] { GameSettings::Instance().PlatformInfo().QuitGame(); };
    hooks.CheckAndSaveGuestData = [] { GuestDataStoreHelper::CheckAndSaveCurrentUserDataToLocal(); };
    hooks.LoginPlatformAddEventListeners = [] { LoginPlatformManager::Instance().AddEventListeners(); };
    hooks.IsTestPack = [] { return !GameSettings::Instance().IsReleasePack(); };
    hooks.RegisterNotify = [] { NativeInterface::RegisterNotify(); };
    GameController::InstallHooks(std::move(hooks));

    engine::SceneManager::Register(0, SceneName, [] {
        engine::GameObject* go = engine::GameObject::Create("StartScene");
        auto* splash = engine::GameObject::Create("FirstSplash", &go->transform());
        auto* start = go->AddComponent<StartScene>();
        start->_firstSplash = splash->AddComponent<engine::ui::CanvasGroup>();
    });
}

void StartScene::Awake() {
    KTDebug::EnableDebugLog(engine::Application::isEditor());
    engine::Application::set_targetFrameRate(Config::TargetFrameRate);
    engine::DontDestroyOnLoad(&gameObject());
    if (_secondSplash) _secondSplash->gameObject().SetActive(false);
    GameSettings::Instance().PlatformInfo().InitializePlatform();
    // Before the SDK starts (with the manager root) and before any request reports.
    PivotraNetworkReporter::Instance().AddPivotraNetStatPlugin();
    LoginReporter::Instance().RecordStartTime(LoginStep::SceneToLogin);
}

void StartScene::Start() {
    CleanLastVersionCache();
    CreateManagerRoot();
    SetupDebugger();
    GameSettings::Instance().SetupCgi();
    StartRoutine(StartLogin());
}

void StartScene::CleanLastVersionCache() {
    const std::string installed = engine::PlayerPrefs::GetString(InstallVersionKey, "");
    s_clearedCache = installed != Global::FullVersion();
    if (!s_clearedCache) return;
    // The engine keeps no download cache of bundles of its own; the bundle loader's
    // cache follows the version through its own manifest.
    KTDebug::LogInfo(kTag, "new install version " + Global::FullVersion() + ": bundle cache cleared");
    engine::PlayerPrefs::SetString(InstallVersionKey, Global::FullVersion());
}

void StartScene::CreateManagerRoot() {
    // Each phone's native side answers through messages to its bridge's object; a bridge
    // off its own platform removes itself.
    if (!engine::GameObject::Find(AndroidNative::NodeName))
        engine::GameObject::Create(AndroidNative::NodeName)->AddComponent<AndroidNative>();
    if (!engine::GameObject::Find(IOSNative::NodeName))
        engine::GameObject::Create(IOSNative::NodeName)->AddComponent<IOSNative>();
    engine::GameObject* root = engine::GameObject::Create(GameManager::NodeName);
    root->AddComponent<GameManager>();
    if (GameManager* manager = GameManager::Instance()) manager->Init();
}

void StartScene::SetupDebugger() {
    GameSettings& settings = GameSettings::Instance();
    const engine::RuntimePlatform platform = engine::Application::platform();
    const bool phone = platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer;
    // The console itself refuses to exist in a release pack. Development packs also get
    // the debug button and the log viewer, which turns every log level on: the viewer
    // keeps a bounded tail, and the headless terminal still shows its own level only.
    GameDebuger* console = GameDebuger::GetInstance();
    if (console && (engine::Application::isEditor() || (phone && settings.IsWgDevPack()))) {
        console->CreateDebugButton();
        GameDebuger::ExcuteCommand("@LOGWIN");
    }
    const std::string host = engine::PlayerPrefs::GetString(GameSettings::DebugCgiKey, "");
    if (!host.empty()) {
        // A host from the console may only redirect test and pre-release builds.
        if (settings.AllowsDebugHost())
            settings.SetCustomServerHost(host);
        else
            KTDebug::LogWarning(kTag, "Debug.Cgi ignored in this pack");
    }
    if (!settings.IsReleasePack() && phone)
        if (GameManager* manager = GameManager::Instance()) manager->gameObject().AddComponent<CGIUtil>();
}

engine::Routine StartScene::StartLogin() {
    LoginMgr::SendFunnel("1_LaunchV2");
    GameUpdateController::Instance().StartUpdateService();
    if (_secondSplash && _firstSplash) {
        _secondSplash->gameObject().SetActive(true);
        engine::ui::TweenFade(*_firstSplash, 0, 0.5f);
        co_await engine::Seconds{0.6};
    }
    if (LoginMgr* login = LoginMgr::Instance()) co_await login->ChangeToLoginScene();
    LoginMgr::SendFunnel("2_LoginSceneV2");
    LoginReporter::Instance().RecordFinishTime(LoginStep::SceneToLogin);
    engine::Destroy(&gameObject());
}

}  // namespace game
