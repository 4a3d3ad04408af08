#include "core/ProcessState.h"

#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/Gestures.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/SavedFile.h"
#include "engine/Screen.h"
#include "engine/anim/Tween.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Prefab.h"
#include "sdk/core/KTDeviceInfo.h"
#include "sdk/core/KTHttpClient.h"
#include "sdk/core/KTLogger.h"

namespace game {

// The application and the console put back what the game changed and keep what their
// host set up (a fixture's own folders, its capture of the log). The network statistics'
// settings join from net, which links them.
void ProcessState::JoinLowerLayers() {
    Join("engine::Application", &engine::Application::ResetGameChanges);
    Join("engine::Console", &engine::Console::ResetGameChanges);
    Join("engine::Input", &engine::Input::Reset);
    Join("engine::Gestures", &engine::Gestures::Reset);
    Join("pivotra::KTHttpClient", &pivotra::KTHttpClient::Reset);
    Join("pivotra::KTDeviceInfo", &pivotra::KTDeviceInfo::Reset);
    Join("pivotra::KTLogger", &pivotra::KTLogger::Reset);
    Join("engine::PlayerPrefs", &engine::PlayerPrefs::Reset);
    Join("engine::SavedFile", &engine::SavedFile::WaitForBackgroundWrites);
    Join("engine::Screen", &engine::Screen::Reset);
    Join("engine::anim::Tweens", &engine::anim::Tweens::Reset);
    Join("engine::assets::PrefabRegistry", &engine::assets::PrefabRegistry::Reset);
    Join("engine::assets::AssetBundle", [] { engine::assets::AssetBundle::UnloadAllAssetBundles(true); });
}

}  // namespace game
