/*
 * Connects the client's core modules at start-up. The Start functions register prefabs, install
 * sources and provide services without using the object they receive, while the Add functions,
 * apart from the guide's, attach a manager component to it. Small adapter classes sit between:
 * each implements an interface that a feature asks for and forwards the call to the client class
 * that has the answer, so the feature depends on the interface alone. Adapters are published
 * through Services, either as process-wide statics or as shared objects with a manager named as
 * owner.
 */
#include "client/Features.Core.h"

#include "assets/AssetsStartup.h"
#include "assets/PreDownloadMgr.h"
#include "client/CoreServices.h"
#include "client/DeepLinkMgr.h"
#include "client/DeviceEffectSupportUtils.h"
#include "client/GameGeneralMiniLogicMgr.h"
#include "client/GameSettings.h"
#include "client/LoginMgr.h"
#include "client/ServerLogin.h"
#include "client/StartupWiring.h"
#include "core/ConfigCenterMgr.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "features/ads/AIHelpFacade.h"
#include "features/ads/AdjustEventReportParams.h"
#include "features/ads/IAttributionSink.h"
#include "features/ads/TrackingAuthorityMgr.h"
#include "features/guide/GuideMgr.h"
#include "screens/guide/UIGuide.h"
#include "features/main/INavigationButtons.h"
#include "features/main/NavigationMgr.h"
#include "screens/main/NavigationGroup.h"
#include "screens/main/UINavigationPage.h"
#include "screens/main/NavigationPagePrefab.h"
#include "screens/main/CoinMinePrefabs.h"
#include "features/main/coinmine/IPassedFriends.h"
#include "features/main/coinmine/SavingPotMgr.h"
#include "screens/main/EntrancePrefabs.h"
#include "features/main/entrance/Horn.h"
#include "features/main/entrance/ServerNotices.h"
#include "screens/main/HudPrefabs.h"
#include "features/settings/GameDebuger.h"
#include "features/settings/ISettingsHost.h"
#include "features/settings/Settings.h"
#include "features/slot/SlotPeers.h"
#include "features/rank/BeyondFriendController.h"
#include "features/guide/coinmine/OreIslandGuide.h"
#include "features/unlock/FucUnlockMgr.h"
#include "screens/unlock/UIFucUnlock.h"
#include "net/NetProviders.h"
#include "net/ServerHostConfig.h"
#include "screens/ads/AdsPrefabs.h"
#include "screens/reward/PropJumpOutPrefab.h"
#include "screens/settings/SettingsPrefabs.h"
#include "state/GameStateMgr.h"
#include "state/TaskManager.h"
#include "ui/CloudManage.h"
#include "ui/Popup.h"
#include "ui/RichTextAssetsMgr.h"

namespace game::features {

namespace {

// The attribution SDK's deferred deep links go through the client's checked deep-link
// handling; its identifiers fill the login request's attribution fields.
class AttributionSink final : public IAttributionSink {
public:
    void OnDeepLink(const std::string& content) override { DeepLinkMgr::Instance().OnDeepLink(content); }
    void OnAttributionParams(const AdjustEventReportParams& params) override {
        // The parameters arrive const, so AdjustId is called on a local copy and the caller's
        // object stays as it was. The four fields then go to the login in the order its structure
        // declares them.
        AdjustEventReportParams copy = params;
        ServerLogin::SetAttributionParams(
            AttributionParams{copy.googleAdid, copy.idfa, copy.AdjustId(), copy.trackerName});
    }
};

// The settings' and the console's view of the build and the login.
class SettingsHost final : public ISettingsHost {
public:
    // The console has no setting of its own here: the answer that allows a debug host also allows
    // the console.
    bool AllowsConsole() override { return GameSettings::Instance().AllowsDebugHost(); }
    std::string CurrentPlatformName() override {
        return pivotra::EnumExtensions::GetName(GameSettings::Instance().CurrentPlatform());
    }
    void SetCustomServerHost(const std::string& host) override { GameSettings::Instance().SetCustomServerHost(host); }
    std::string TestHost() override { return ServerHostConfig::GetWgHost(); }
    std::string PreHost() override { return ServerHostConfig::GetPreHost(); }
    std::string ProductionHost() override { return ServerHostConfig::GetProductionHost(); }
    void ReloginByLastLoginType() override {
        // Without a login manager there is nothing to log in again, so the request is dropped.
        if (LoginMgr* login = LoginMgr::Instance()) login->ReloginByLastLoginType();
    }
    int VersionCode() override { return GameSettings::Instance().VersionCode(); }
};

}  // namespace

// ---- start-up ----

void StartAssets(engine::GameObject*) { InitializeAssets(); }
void StartGameSettings(engine::GameObject*) { GameSettings::InstallSources(); }
void StartCloudManage(engine::GameObject*) { CloudManage::Provide(); }
void StartCoreServices(engine::GameObject*) { ProvideCoreServices(); }
void StartNativeServices(engine::GameObject*) { InstallNativeServices(); }
void StartReportHelper(engine::GameObject*) { InstallReportContext(); }
void StartHttp(engine::GameObject*) { ProvideRemoteCall(); }
void StartDownloadHelper(engine::GameObject*) { ProvideCdnDownloader(); }
void StartLoginMgr(engine::GameObject*) { LoginMgr::ProvideLogin(); }
void StartNavigationPrefabs(engine::GameObject*) { RegisterNavigationPrefabs(); }

// The HUD entry also brings in the coin mine's prefabs and its guide and the prop jump-out effect,
// so none of these has an entry of its own in this group.
void StartHudPrefabs(engine::GameObject*) {
    RegisterHudPrefabs();
    RegisterCoinMinePrefabs();
    OreIslandGuide::Register();
    RegisterPropJumpOutPrefab();
}

void StartEntrancePrefabs(engine::GameObject*) { RegisterEntrancePrefabs(); }

void StartHorn(engine::GameObject*) { Horn::ListenToLogouts(); }

void StartAdsStartup(engine::GameObject*) {
    // The sink is static because Services is given a reference to it rather than a share in its
    // ownership; it has to stay at one address for as long as the entry is in use.
    static AttributionSink sink;
    // A static initialiser runs once per process, so Join is called once however often this entry
    // runs. The function handed over assigns a fresh sink over the old one in place, which keeps
    // references to it valid.
    [[maybe_unused]] static const bool joined = ProcessState::Join("Features StartAdsStartup", [] { sink = {}; });
    // An attribution sink that is already provided stays in place, so running the entry again does
    // not add a second one. The sink's own address serves as the owner key.
    if (!Services::Has<IAttributionSink>()) Services::Provide<IAttributionSink>(sink, &sink);
    RegisterAdsPrefabs();
}

void StartGuidePrefabs(engine::GameObject*) {
    // Only the address of this variable matters: being static, it gives the overlay service an
    // owner key that is the same on each run. The value is not read.
    static const int owner = 0;
    RegisterGuidePrefabs();
    ProvideGuideOverlay(&owner);
}

namespace {

// The spin button's light is one of the effects a device rated below Medium goes without.
class DeviceEffectsOfQuality final : public slot::IDeviceEffects {
public:
    // Asked anew on each call, so the answer follows the device rating as it stands at that
    // moment.
    bool SupportsLightEffect() override {
        return DeviceEffectSupportUtils::IsDeviceSupportEffect(DeviceQuality::Level::Medium);
    }
};

}  // namespace

// The settings host and the device effects are provided before the settings, their prefabs and the
// console, so code in those later steps that looks either service up can find it. Keep new
// services above that point for the same reason.
void StartSettings(engine::GameObject*) {
    static SettingsHost host;
    if (!Services::Has<ISettingsHost>()) Services::Provide<ISettingsHost>(host, &host);
    static DeviceEffectsOfQuality effects;
    // One Join covers both statics of this function. It comes after both declarations because the
    // function it passes names both; it needs no capture, since they have static storage.
    [[maybe_unused]] static const bool joined =
        ProcessState::Join("Features StartSettings", [] { host = {}; effects = {}; });
    // Tested separately from the host above, so either service may have been provided elsewhere
    // without keeping the other out.
    if (!Services::Has<slot::IDeviceEffects>()) Services::Provide<slot::IDeviceEffects>(effects, &effects);
    Settings::Provide();
    RegisterSettingsPrefabs();
    // The console exists from the start in the packs that allow it.
    GameDebuger::GetInstance();
}

void StartUnlockPrefabs(engine::GameObject*) { RegisterUnlockPrefabs(); }

// ---- managers ----

void AddConfigCenterMgr(engine::GameObject* go) { go->AddComponent<ConfigCenterMgr>(); }
void AddGameStateMgr(engine::GameObject* go) { go->AddComponent<GameStateMgr>(); }
void AddTaskManager(engine::GameObject* go) { go->AddComponent<TaskManager>(); }
// Its own persistent object, made anew after each logout by its next use.
void AddGuideMgr(engine::GameObject*) { GuideMgr::Instance(); }
void AddPopupMgr(engine::GameObject* go) { go->AddComponent<PopupMgr>(); }
void AddGameGeneralMiniLogicMgr(engine::GameObject* go) { go->AddComponent<GameGeneralMiniLogicMgr>(); }
void AddPreDownloadMgr(engine::GameObject* go) { go->AddComponent<PreDownloadMgr>(); }
namespace {
// Where the bottom bar's buttons stand, for the windows that fly to them.
class NavigationButtons final : public INavigationButtons {
public:
    // An empty result means the page has no button at present, and a caller needs another target
    // for its flight. The position is read at the call, so it should be asked for when the flight
    // starts rather than kept.
    std::optional<engine::Vector3> ButtonPosition(NavigationPageIndex page) override {
        NavigationButtonBase* button = UINavigationPage::GetBtn(page);
        if (!button) return std::nullopt;
        return button->transform().position();
    }
};
}  // namespace

// The adapter is made without the manager, because it finds buttons through the navigation page's
// static lookup. The manager serves only as the owner of the entry and therefore has to be
// attached first.
void AddNavigationMgr(engine::GameObject* go) {
    auto* navigation = go->AddComponent<NavigationMgr>();
    Services::Provide<INavigationButtons>(std::make_shared<NavigationButtons>(), navigation);
}
void AddFucUnlockMgr(engine::GameObject* go) { go->AddComponent<FucUnlockMgr>(); }
void AddServerNotices(engine::GameObject* go) { go->AddComponent<ServerNotices>(); }
void AddRichTextAssetsMgr(engine::GameObject* go) { go->AddComponent<RichTextAssetsMgr>(); }
namespace {

// The coin mine's level-up asks the passed-friend popup, as a build step does.
class PassedFriends final : public IPassedFriends {
public:
    void ShowBeyondFriendRank() override { BeyondFriendController::Instance()->ShowBeyondFriendRank(); }
};

}  // namespace

// The manager is attached before the service is provided because it is the entry's owner; the
// adapter itself holds nothing and looks the controller up when asked.
void AddSavingPotMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<SavingPotMgr>();
    Services::Provide<IPassedFriends>(std::make_shared<PassedFriends>(), mgr);
}
void AddTrackingAuthorityMgr(engine::GameObject* go) { go->AddComponent<TrackingAuthorityMgr>(); }
void AddAIHelpFacade(engine::GameObject* go) { go->AddComponent<AIHelpFacade>(); }

}  // namespace game::features
