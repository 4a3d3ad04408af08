#pragma once
// The login's loading steps after the server login: the main scene (loaded beside the
// server login), the configuration tables and localisation, the main screen with the
// island's bundles loading beside it, the slot model, the island, and the end of the
// login. Each step raises its loading-phase event, reports to the state machine's
// bookkeeping (LoginStepHost) and ends with ExecuteLoginProgress; a failure is only
// recorded there and shown by the machine at its next transition.
//
// Event order of one login: "PreGameStartLoadingPhase0", "PreGameStartLoadingPhase2",
// then "PreGameStartLoadingPhase1" and "PreGameStartLoadingPhase3" in either order
// (phase 3 may follow phase 4), "PreGameStartLoadingPhase4", and "GameStart" once the
// loading bar is full. Engine thread only; every routine runs on the machine's
// component.

#include <memory>
#include <string>

#include "client/ServerLogin.h"
#include "engine/Routine.h"

namespace game {

class IslandAssetsLoader;

// The main-scene, main-screen and model loaders; keeps no state of its own.
class AssetsLoaderOnLogin {
public:
    explicit AssetsLoaderOnLogin(LoginStepHost& host) : host_(host) {}

    engine::Routine LoadMainScene();
    engine::Routine InitializeUI();
    engine::Routine InitializeModel();

private:
    LoginStepHost& host_;
};

class LoginLoadingSteps {
public:
    enum class RequestStatus : int { Init = 0, RequestING = 1, RequestFAIL = 2, RequestSuccess = 3, Max = 4 };

    explicit LoginLoadingSteps(LoginStepHost& host) : host_(host), _assetLoader(host) {}

    // A new login: the main scene and the island bundles load again.
    void Reset();

    // Started at LoginServer beside the server login; a second call joins the first.
    engine::Routine LoadMainScene();
    // At LoadConfig.
    engine::Routine LoadConfig();
    engine::Routine DoLoadConfig();
    engine::Routine LoadPlanetConfig();
    // At LoadMain: LoadIslandBundle first, then LoadMain, both at once.
    engine::Routine LoadIslandBundle();
    engine::Routine LoadMain();
    // At CreateModel and LoadIsland.
    engine::Routine CreateModel();
    engine::Routine LoadIsland();
    // At Done.
    void EnterGame();
    // The loading bar's finish callback: "GameStart" and the game status Playing.
    void StartGameOnLoginFinish();
    void OnIslandLoadingProgress(float progress);

    RequestStatus loadMainSceneStatus() const { return _loadMainSceneStatus; }
    bool IsIslandBundleLoading() const { return _islandLoad == IslandLoad::Running; }

private:
    enum class IslandLoad { NotStarted, Running, Ended };

    engine::Routine RunIslandBundleLoad();

    LoginStepHost& host_;
    AssetsLoaderOnLogin _assetLoader;
    RequestStatus _loadMainSceneStatus = RequestStatus::Init;
    IslandLoad _islandLoad = IslandLoad::NotStarted;
    std::shared_ptr<IslandAssetsLoader> _islandAssetsLoader;
};

}  // namespace game
