#include "core/ProcessState.h"

#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/anim/Tween.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Prefab.h"
#include "sdk/core/KTLogger.h"

namespace game {

// What fixtures set up on the engine itself (the application's folders, the console,
// input) stays with the engine's own test fixture.
void ProcessState::JoinLowerLayers() {
    Join("pivotra::KTLogger", &pivotra::KTLogger::Reset);
    Join("engine::PlayerPrefs", &engine::PlayerPrefs::Reset);
    Join("engine::Screen", &engine::Screen::Reset);
    Join("engine::anim::Tweens", &engine::anim::Tweens::Reset);
    Join("engine::assets::PrefabRegistry", &engine::assets::PrefabRegistry::Reset);
    Join("engine::assets::AssetBundle", [] { engine::assets::AssetBundle::UnloadAllAssetBundles(true); });
}

}  // namespace game
