#pragma once
// The client's entry point: the start scene's component. When created it prepares the
// process (logging, frame rate, build platform, SDK plugins); when it starts it clears
// stale bundles, creates the manager root, sets up the debug host and the game-server
// base address and runs the login routine: a warm-up update check, the splashes, and
// the login scene.
//
//   game::StartScene::RegisterStartup();   // prefabs, hooks, scene 0
//   engine::SceneManager::LoadScene(0);   // the start scene boots the client

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class StartScene : public engine::Component {
public:
    static constexpr const char* InstallVersionKey = "InstallVersion";
    static constexpr const char* SceneName = "Start_Marrowby";

    engine::Ref<engine::ui::CanvasGroup> _firstSplash;
    engine::Ref<engine::ui::CanvasGroup> _secondSplash;

    void Awake() override;
    void Start() override;

    // What the client needs before the start scene: the window and button assets, the
    // hooks of the layers below and of the game controller, and scene 0.
    static void RegisterStartup();
    // Whether the last start cleared the bundle cache (a first launch or an update).
    static bool ClearedCacheAtLastStart() { return s_clearedCache; }
    // Back to the first state (the process reset).
    static void Reset() { s_clearedCache = false; }

private:
    void CleanLastVersionCache();
    void CreateManagerRoot();
    void SetupDebugger();
    engine::Routine StartLogin();

    static inline bool s_clearedCache = false;
};

}  // namespace game
