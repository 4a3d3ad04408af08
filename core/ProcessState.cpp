/*
 * Enters the engine, SDK and platform layers into the process-wide reset registry, one name and
 * one reset function per piece of state. Nothing is reset here: the functions run later, when
 * ProcessState::ResetAll walks the registry from the newest entry to the oldest. The order of the
 * lines is therefore the reverse of the order of the resets. Calling the method again adds
 * nothing, since Join ignores a name it already holds.
 */
#include "core/ProcessState.h"

#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/Gestures.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/SavedFile.h"
#include "engine/Screen.h"
#include "engine/anim/Tween.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Renderer.h"
#include "platform/AndroidActivity.h"
#include "platform/IAnalytics.h"
#include "platform/IAttribution.h"
#include "platform/ICrashReporter.h"
#include "platform/IObjectStorage.h"
#include "platform/IPushAuthorization.h"
#include "platform/IPushMessaging.h"
#include "platform/IRewardedAds.h"
#include "platform/ISoftKeyboard.h"
#include "platform/ISupportSdk.h"
#include "platform/StoreBillingHeadless.h"
#include "sdk/core/KTDeviceInfo.h"
#include "sdk/core/KTHttpClient.h"
#include "sdk/core/KTLogger.h"
#include "sdk/core/PivotraCoreConfig.h"

namespace game {

// The application and the console put back what the game changed and keep what their
// host set up (a fixture's own folders, its capture of the log). The network statistics'
// settings join from net, which links them.
void ProcessState::JoinLowerLayers() {
    // Being first in this list, it is reset after the entries added below it, so their resets
    // still run with the application's changes in place.
    Join("engine::Application", &engine::Application::ResetGameChanges);
    Join("engine::Console", &engine::Console::ResetGameChanges);
    Join("engine::Input", &engine::Input::Reset);
    Join("engine::Gestures", &engine::Gestures::Reset);
    // The SDK's client, device info and logger are reset after PivotraCoreConfig, which joins
    // further down.
    Join("pivotra::KTHttpClient", &pivotra::KTHttpClient::Reset);
    Join("pivotra::KTDeviceInfo", &pivotra::KTDeviceInfo::Reset);
    Join("pivotra::KTLogger", &pivotra::KTLogger::Reset);
    Join("engine::PlayerPrefs", &engine::PlayerPrefs::Reset);
    // Not a reset but a wait. Because it joins after PlayerPrefs it runs before that reset, so
    // background writes have ended by then.
    Join("engine::SavedFile", &engine::SavedFile::WaitForBackgroundWrites);
    Join("engine::Screen", &engine::Screen::Reset);
    Join("engine::anim::Tweens", &engine::anim::Tweens::Reset);
    Join("engine::assets::PrefabRegistry", &engine::assets::PrefabRegistry::Reset);
    // Wrapped in a lambda because a registered reset takes no arguments and this call needs one.
    Join("engine::assets::AssetBundle", [] { engine::assets::AssetBundle::UnloadAllAssetBundles(true); });
    Join("engine::Random", &engine::Random::Reset);
    Join("engine::Physics", &engine::Physics::Reset);
    Join("engine::LightmapSettings", &engine::LightmapSettings::Reset);
    Join("engine::Shader", &engine::Shader::Reset);
    Join("pivotra::PivotraCoreConfig", &pivotra::PivotraCoreConfig::Reset);
    // The phone's stand-ins: back to the headless ones, with nothing recorded.
    Join("platform::IAnalytics", &platform::IAnalytics::Reset);
    Join("platform::IAttribution", &platform::IAttribution::Reset);
    Join("platform::ICrashReporter", &platform::ICrashReporter::Reset);
    Join("platform::IObjectStorage", &platform::IObjectStorage::Reset);
    Join("platform::IPushAuthorization", &platform::IPushAuthorization::Reset);
    Join("platform::IPushMessaging", &platform::IPushMessaging::Reset);
    Join("platform::IRewardedAds", &platform::IRewardedAds::Reset);
    Join("platform::ISoftKeyboard", &platform::ISoftKeyboard::Reset);
    Join("platform::ISupportSdk", &platform::ISupportSdk::Reset);
    Join("platform::StoreBillingHeadless", &platform::StoreBillingHeadless::Reset);
    Join("platform::StorePageHeadless", &platform::StorePageHeadless::Reset);
    // Last in the list, so it is the first of these to be reset.
    Join("platform::AppleSignInHeadless", &platform::AppleSignInHeadless::Reset);
}

}  // namespace game
