#pragma once
// Resets every process-wide state of the asset layer and of what it reads (the layers
// below, the engine's bundles, prefabs, tweens, screen and preferences), so fixtures of
// this layer and of those above start from the same clean state.

#include "core/Services.h"
#include "state/Global.h"
#include "assets/AssetBundleManager.h"
#include "assets/AudioPlayer.h"
#include "assets/CanvasSingleton.h"
#include "assets/GameAssets.h"
#include "assets/SafeAreaAdaptiver.h"
#include "assets/TopTip.h"
#include "core/CdnFetch.h"
#include "core/tests/CoreFakes.h"
#include "core/EventCenter.h"
#include "core/I18NManager.h"
#include "core/KTDebug.h"
#include "core/LanguageController.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/anim/Tween.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Prefab.h"
#include "net/DownloadHelper.h"
#include "net/NetSettings.h"
#include "sdk/core/KTLogger.h"

namespace game::test {

inline void ResetAssetLayerState() {
    DownloadHelper::Clear();
    GameAssets::Reset();
    test::ResetCoreFakes();
    AssetBundleManager::Reset();
    AudioPlayer::Reset();
    TopTip::Reset();
    SafeAreaAdaptiver::Reset();
    CanvasSingleton::Reset();
    CdnFetch::Reset();
    engine::assets::AssetBundle::UnloadAllAssetBundles(true);
    engine::assets::PrefabRegistry::Reset();
    engine::anim::Tweens::Reset();
    engine::Screen::Reset();
    engine::PlayerPrefs::Reset();
    Global::ResetToDefaults();
    EventCenter::Reset();
    I18NManager::Reset();
    LanguageController::Reset();
    pivotra::KTLogger::Reset();
    KTDebug::Reset();
    // What the downloader and the start-up read and install.
    NetSettings::Reset();
    Services::ResetForTests();
}

}  // namespace game::test
