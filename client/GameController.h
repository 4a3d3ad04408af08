#pragma once
// The component of the login scene that holds the feature managers and carries the
// game from login into play: a new one per login. When it is created it clears what
// the previous login left (an earlier controller existed), applies the process-wide
// settings and attaches the managers in their fixed order; it then answers the
// loading-phase events, runs the per-frame back-key and day checks, relogs or
// refreshes after a long pause, and at "Logout" goes back to the login scene and
// destroys itself with every manager.
//
// The login state machine and the manager root sit beside this class; what it calls of
// them goes through LoginHooks, which the start-up installs.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/EventNames.h"
#include "core/LoginScope.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace game {

class WebSocketClient;
struct FeatureEntry;

class GameController : public engine::Component {
public:
    static constexpr const char* LogTag = "GameController";

    // What the controller calls of the login state machine, the manager root and the
    // build platform. An absent hook is skipped.
    struct LoginHooks {
        std::function<engine::Routine()> ChangeToLoginScene;    // LoginMgr.ChangeToLoginScene
        std::function<void()> ReloginByLastLoginType;           // LoginMgr.ReloginByLastLoginType
        std::function<void()> OnLogOut;                         // GameManager.OnLogOut
        std::function<void()> QuitGame;                         // PlatformInfo.QuitGame
        std::function<void()> CheckAndSaveGuestData;            // GuestDataStoreHelper
        std::function<void()> LoginPlatformAddEventListeners;   // LoginPlatformManager.AddEventListeners
        std::function<void()> RegisterNotify;                   // NativeInterface.RegisterNotify
        std::function<bool()> IsTestPack;                       // the push client's test-pack switch
    };
    static void InstallHooks(LoginHooks hooks);
    static LoginHooks& Hooks();

    // Raised right after a new controller has cleared the event bus: objects kept across
    // logins that listen on the bus subscribe again here.
    static engine::Event<>& OnEventBusCleared();

    // The push-channel client of the current login; null before the first login success.
    static WebSocketClient* webSocketClient();

    // The feature managers in attach order (Features::Managers).
    static const std::vector<FeatureEntry>& Managers();

    engine::Routine UpdateGame();
    engine::Routine SyncPropertyLimit();
    engine::Routine PreDownloadResource();
    engine::Routine Logout();
    void LogKeyGameState();

    // Engine callbacks.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // The seconds since the last pause (or since creation); what a resume measures.
    double SecondsSincePause() const;
    // The resume decision, on the time away (seconds).
    void OnResume(double secondsAway);

    // Registers the login scene (it holds the controller) and the main scene.
    static void RegisterScenes();

    // Back to the first state of the process: no controller yet (tests).
    static void ResetForTests();

private:
    void InitManager();
    void AddListeners();
    void WithdrawManagerServices();
    void OnLoginSuccess();
    void OnPreGameStartLoadingPhase1();
    void OnPreGameStartLoadingPhase2();
    void OnPreGameStartLoadingPhase3();
    void OnPreGameStartLoadingPhase4();
    void OnGameStart();
    void OnLogout(const ::pb::LoginType&);
    static void Reset();

    engine::GameObject* _gameObject = nullptr;
    double _pauseTime = 0;  // the clock's seconds at the last pause, or at creation
    // Its listeners last the login: the logout starts the controller's end.
    LoginScope _thisLogin;
};

}  // namespace game
