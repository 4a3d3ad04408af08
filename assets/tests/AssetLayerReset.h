#pragma once
// Resets every process-wide state (ProcessState: the engine's bundles, prefabs, tweens,
// screen and preferences among it) and the core fakes, so fixtures of this layer and of
// those above start from the same clean state.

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
#include "core/ProcessState.h"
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
    test::ResetCoreFakes();
    ProcessState::ResetAll();
}

}  // namespace game::test
