#include "client/Features.h"
#include "client/EntranceSources.h"

#include "assets/AssetsStartup.h"
#include "client/CoreServices.h"
#include "client/GameGeneralMiniLogicMgr.h"
#include "client/GameSettings.h"
#include "client/IslandController.h"
#include "client/NativeInterface.h"
#include "client/LoginMgr.h"
#include "client/StartupWiring.h"
#include "net/NetProviders.h"
#include "net/ServerHostConfig.h"
#include "state/GameStateMgr.h"
#include "state/TaskManager.h"
#include "assets/PreDownloadMgr.h"
#include "core/ConfigCenterMgr.h"
#include "core/KTDebug.h"
#include "core/ReportDataBase.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "client/DeepLinkMgr.h"
#include "client/ServerLogin.h"
#include "features/ads/AIHelpFacade.h"
#include "features/ads/AdjustEventReportParams.h"
#include "features/ads/AdsPrefabs.h"
#include "features/ads/IAttributionSink.h"
#include "features/ads/TrackingAuthorityMgr.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityPrefabs.h"
#include "features/activity/BulletinPictureMgr.h"
#include "features/activity/NoticeBoardMgr.h"
#include "features/activity/SimpleActivityMgr.h"
#include "features/activity/championship/ChampionshipPrefabs.h"
#include "features/activity/championship/IslandChampionshipMgr.h"
#include "features/activity/consume/ConsumeMgr.h"
#include "features/activity/consume/ConsumePrefabs.h"
#include "features/activity/invite/InviteMgr.h"
#include "features/activity/wheel/WheelEventMgr.h"
#include "features/activity/wheel/WheelEventPrefabs.h"
#include "features/attack/AttackController.h"
#include "features/attack/AttackMgr.h"
#include "features/attack/help/FriendHelpMgr.h"
#include "features/attack/AttackPrefabs.h"
#include "features/attack/raid/StealController.h"
#include "features/card/GuardCardMgr.h"
#include "features/card/LimitCardBoxMgr.h"
#include "features/card/CardPrefabs.h"
#include "features/chat/MyChatMgr.h"
#include "features/chat/message/MessageCenterMgr.h"
#include "features/chat/message/UIMessageCenter.h"
#include "features/chat/ui/UIChatPrivate.h"
#include "features/social/friends/UIMyFriends.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/UIGuide.h"
#include "features/island/TotalIslandConfig.h"
#include "features/island/scene/BuildEffects.h"
#include "features/island/scene/IslandPushes.h"
#include "features/island/scene/IslandScenePrefabs.h"
#include "features/island/build/BuildMgr.h"
#include "features/island/build/BuildPrefabs.h"
#include "features/island/build/IBuildHost.h"
#include "features/island/build/PlanetUpgradeMgr.h"
#include "features/island/passage/FindNewIslandMgr.h"
#include "features/island/passage/PassagePrefabs.h"
#include "client/GameController.h"
#include "client/PendingFeatures.h"
#include "state/Global.h"
#include "features/main/IFlyTargets.h"
#include "features/map/MapServices.h"
#include "features/main/INavigationPageContent.h"
#include "features/main/IWheelButton.h"
#include "features/main/NavigationMgr.h"
#include "features/main/NavigationPagePrefab.h"
#include "features/main/coinmine/CoinMinePrefabs.h"
#include "features/main/coinmine/SavingPotMgr.h"
#include "features/main/hud/HudPrefabs.h"
#include "features/main/hud/IFriendsWindow.h"
#include "features/main/hud/IIslandChampionship.h"
#include "features/main/hud/ILimitCardBox.h"
#include "features/main/hud/IPictureBulletins.h"
#include "features/main/entrance/EntrancePrefabs.h"
#include "features/main/entrance/NotificationContext.h"
#include "features/main/entrance/ServerNotices.h"
#include "features/pet/PetMgr.h"
#include "features/unlock/FucUnlockMgr.h"
#include "features/unlock/UIFucUnlock.h"
#include "client/AndroidNative.h"
#include "features/shop/IStoreBilling.h"
#include "features/shop/ProductMgr.h"
#include "features/shop/QuickBuyProp.h"
#include "features/shop/ShopListItem.h"
#include "features/shop/ShopMgr.h"
#include "features/shop/ShopPrefabs.h"
#include "features/pet/model/PetPrefabs.h"
#include "features/pet/ui/PetQuickBuy.h"
#include "features/pet/ui/PetSkillServices.h"
#include "features/pet/ui/PetWindowServices.h"
#include "features/pet/ui/PetUIPrefabs.h"
#include "features/reward/RewardMgr.h"
#include "features/reward/RewardCollectEffect.h"
#include "features/reward/PropJumpOutPrefab.h"
#include "features/reward/RewardPreviewPrefabs.h"
#include "features/reward/SpecialRewardWindows.h"
#include "features/slot/SlotPrefabs.h"
#include "features/slot/SlotMgr.h"
#include "features/slot/spin/BrokeProtectPrefabs.h"
#include "features/slot/reels/WheelButtonMgr.h"
#include "features/settings/GameDebuger.h"
#include "features/settings/ISettingsHost.h"
#include "features/settings/Settings.h"
#include "features/settings/SettingsPrefabs.h"
#include "features/social/FriendMgr.h"
#include "features/social/SocialPrefabs.h"
#include "features/social/UserCardMgr.h"
#include "features/social/friends/FriendSendEnergyMgr.h"
#include "features/social/trade/IBindAccountPrompt.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "features/social/platform/IPlatformBonusReward.h"
#include "features/social/platform/PlatformSocialMgr.h"
#include "features/social/platform/SocialShareMgr.h"
#include "features/social/rank/LeaderboardMgr.h"
#include "features/social/rank/LeaderboardPrefabs.h"
#include "features/union/rank/ui/UnionRankWindows.h"
#include "features/union/UnionManager.h"
#include "features/union/championship/UnionChampionshipMgr.h"
#include "features/union/championship/ui/UnionChampionshipWindows.h"
#include "features/union/ui/UIUnionInfoPanel.h"
#include "features/union/ui/UnionGuide.h"
#include "features/union/ui/UnionHelpPrefabs.h"
#include "features/union/ui/UnionUIManager.h"
#include "features/social/profile/IUnionInfoPanel.h"
#include "features/social/profile/ProfilePrefabs.h"
#include "features/social/trade/TradePrefabs.h"
#include "features/union/ui/UnionUIPrefabs.h"
#include "features/union/target/UnionTargetPrefabs.h"
#include "features/union/target/UnionTargetSession.h"
#include "ui/CloudManage.h"
#include "ui/Popup.h"
#include "ui/RichTextAssetsMgr.h"

namespace game {

namespace {

template <class T>
void Add(engine::GameObject* go) {
    go->AddComponent<T>();
}

// The attribution SDK's deferred deep links go through the client's checked deep-link
// handling; its identifiers fill the login request's attribution fields.
class AttributionSink final : public IAttributionSink {
public:
    void OnDeepLink(const std::string& content) override { DeepLinkMgr::Instance().OnDeepLink(content); }
    void OnAttributionParams(const AdjustEventReportParams& params) override {
        AdjustEventReportParams copy = params;
        ServerLogin::SetAttributionParams(
            AttributionParams{copy.googleAdid, copy.idfa, copy.AdjustId(), copy.trackerName});
    }
};

void ProvideAttributionSink() {
    static AttributionSink sink;
    if (!Services::Has<IAttributionSink>()) Services::Provide<IAttributionSink>(sink, &sink);
    RegisterAdsPrefabs();
}

// The reward windows wait while the spin button is in auto-play; the button belongs to
// the wheel page, and the wheel page and the reward feature do not use each other.
class WheelAutoPlay final : public IWheelAutoPlay {
public:
    bool IsAutoPlay() override { return Services::Get<IWheelButton>().IsAutoPlay(); }
};

// The main page's counters are the reward collect effect's fly targets.
class FlyTargets final : public IFlyTargets {
public:
    void RegisterTarget(const std::string& propName, engine::Transform* trans,
                        std::function<void()> arriveAction) override {
        RewardCollectEffect::RegisterTarget(propName, trans, std::move(arriveAction));
    }
};

void ProvideWheelPageServices() {
    static WheelAutoPlay autoPlay;
    static FlyTargets flyTargets;
    if (!Services::Has<IWheelAutoPlay>()) Services::Provide<IWheelAutoPlay>(autoPlay, &autoPlay);
    if (!Services::Has<IFlyTargets>()) Services::Provide<IFlyTargets>(flyTargets, &flyTargets);
}

// The platform bonus shows its reward through the reward feature, which sits above social.
class PlatformBonusReward final : public IPlatformBonusReward {
public:
    void DisplayReward(const pb::CommonRewardData& reward) override {
        RewardMgr::DisplayRewardOf(RewardMgr::GetRewardDisplayInfo(&reward));
    }
};

// The island scene's assets; the main scene's own island carries the client's island
// controller, and attack pushes vibrate through the native bridge.
void RegisterIslandScene() {
    IslandScenePrefabs::decorateSelfIsland = [](engine::GameObject& island) {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas", &island.transform());
        island.AddComponent<IslandController>()->canvas = &canvas->transform();
    };
    IslandScenePrefabs::Register();
    IslandPushes::vibrate = [] { NativeInterface::VibrateShort(); };
}

void ProvidePlatformBonusReward() {
    static PlatformBonusReward display;
    if (!Services::Has<IPlatformBonusReward>()) Services::Provide<IPlatformBonusReward>(display, &display);
}

// The store payment channels reach the store's billing through the Android bridge.
class StoreBilling final : public IStoreBilling {
public:
    void PaymentInit() override { AndroidNative::PaymentInit(); }
    bool IsSupported() override { return AndroidNative::IsSupported(); }
    void QueryProductInfo(const std::vector<std::string>& ids) override { AndroidNative::QueryProductInfo(ids); }
    void PayGoogle(const std::map<std::string, std::string>& ht) override { AndroidNative::PayGoogle(ht); }
    void FinishTransaction(const std::string& token, bool isSubscr) override {
        AndroidNative::FinishTransaction(token, isSubscr);
    }
};

void ProvideStoreBilling() {
    static StoreBilling billing;
    if (!Services::Has<IStoreBilling>()) Services::Provide<IStoreBilling>(billing, &billing);
}

// The build manager's neighbours above it: the game controller's data refresh, and the
// island scene as the client holds it until the scene and the passage land.
class BuildHost final : public island::IBuildHost {
public:
    explicit BuildHost(engine::GameObject* controller) : controller_(controller) {}
    engine::Routine UpdateGame() override {
        GameController* game = controller_ ? controller_->GetComponent<GameController>() : nullptr;
        if (game) co_await game->UpdateGame();
    }
    void TryFindNewIsland(std::shared_ptr<const pb::PlanetOperationRsp> reply) override {
        if (auto* passage = island::FindNewIslandMgr::Instance()) passage->TryFindNewIsland(std::move(reply));
    }
    engine::Routine CreatBuilding(std::int32_t index) override {
        if (Global::selfIsland) co_await Global::selfIsland->CreatBuilding(index, true);
    }
    engine::Routine UpdateBuildings() override {
        if (Global::selfIsland) co_await Global::selfIsland->UpdateBuildings();
    }
    void PlayShieldInsetEffect(std::int32_t) override {}
    bool IsIslandLoaded(std::int32_t islandId) override { return IslandLoader::GetLoadedIsland(islandId) != nullptr; }
    std::string GetIslandNameById(std::int32_t) override { return {}; }
    std::shared_ptr<engine::assets::Sprite> GetBuildingIcon(std::int32_t, const std::string&) override {
        return nullptr;
    }

private:
    engine::Ref<engine::GameObject> controller_;
};

// What may follow a build: the push-permission prompt; the coin shortcut (shop) and the
// passed-a-friend notice are not built yet.
class BuildOffers final : public island::IBuildOffers {
public:
    void OfferCoins(std::int64_t) override {
        KTDebug::LogInfo(island::BuildMgr::LogTag, "OfferCoins: the coin shortcut is not built yet");
    }
    void ShowNotification(std::int32_t level) override { NotificationContext::Instance().ShowNotification(level); }
    void ShowBeyondFriendRank() override {
        KTDebug::LogInfo(island::BuildMgr::LogTag, "ShowBeyondFriendRank: the passed-a-friend notice is not built yet");
    }
};

void AddBuildMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<island::BuildMgr>();
    Services::Provide<island::IBuildHost>(std::make_shared<BuildHost>(go), mgr);
    Services::Provide<island::IBuildOffers>(std::make_shared<BuildOffers>(), mgr);
}

// The trade hub asks the guest bind-account prompt's rule of the mini-logic manager.
class TradeBindPrompt final : public IBindAccountPrompt {
public:
    bool IsNeedShowBindAccount(std::string_view sceneKey, DynamicConfigKeys limitKey) override {
        auto* mgr = GameGeneralMiniLogicMgr::Instance();
        return mgr && mgr->IsNeedShowBindAccount(sceneKey, limitKey);
    }
    void RecordPopBindAccountTimes(std::string_view sceneKey) override {
        if (auto* mgr = GameGeneralMiniLogicMgr::Instance()) mgr->RecordPopBindAccountTimes(sceneKey);
    }
};

// The profile cards' union block opens the union-life window.
class UnionInfoPanel final : public IUnionInfoPanel {
public:
    void ShowUnionInfo(std::int32_t unionID, std::shared_ptr<UnionInfoData> unionData, bool needFreshInfo) override {
        UIUnionInfoPanel::ShowUnionInfo(unionID, std::move(unionData), needFreshInfo);
    }
};

// The union page holds the union window, or the finder for a player without a union.
class UnionPage final : public IUnionPage {
public:
    void ShowUnionPage() override {
        if (UnionManager* mgr = UnionManager::Instance()) mgr->Add2Navigation();
    }
};

void AddUnionManager(engine::GameObject* go) {
    auto* mgr = go->AddComponent<UnionManager>();
    Services::Provide<IUnionPage>(std::make_shared<UnionPage>(), mgr);
}

// The pets buy hearts and pet experience through the shop's quick purchase.
class PetQuickBuy final : public pet::IPetQuickBuy {
public:
    void Buy(const std::string& propertyName, int reportModule, const std::string& skin,
             std::function<void()> onHidden) override {
        QuickBuyProp::Buy(propertyName, ReportModules(static_cast<pb::ReportMod1>(reportModule)),
                          skin == OrangeSkin ? QuickBuyProp::SkinType::Orange : QuickBuyProp::SkinType::Red, nullptr,
                          std::move(onHidden));
    }
    bool IsQuickBuyOf(const std::any& boughtItem, const std::string& propertyName) override {
        const auto* item = std::any_cast<ShopListItemPtr>(&boughtItem);
        return item && *item && (*item)->ProductInfo && (*item)->ProductInfo->TradeType == pb::TradeTypeFastPayProp &&
               (*item)->PropName() == propertyName;
    }
};

void AddShopMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<ShopMgr>();
    Services::Provide<pet::IPetQuickBuy>(std::make_shared<PetQuickBuy>(), mgr);
}

// The jump helper's friends jump opens the friends window on its first tab.
class FriendsWindow final : public IFriendsWindow {
public:
    engine::Routine ShowFriendsWindow() override { return UIMyFriends::Show(UIMyFriends::ShowType::none, true); }
};

void AddFriendSendEnergyMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<FriendSendEnergyMgr>();
    Services::Provide<IFriendsWindow>(std::make_shared<FriendsWindow>(), mgr);
}

// The jump helper's championship jump enters the running championship.
class IslandChampionshipEntry final : public IIslandChampionship {
public:
    explicit IslandChampionshipEntry(activity::IslandChampionshipMgr& mgr) : mgr_(mgr) {}
    engine::Routine Enter() override { return mgr_.Enter(); }

private:
    activity::IslandChampionshipMgr& mgr_;
};

void AddIslandChampionshipMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<activity::IslandChampionshipMgr>();
    Services::Provide<IIslandChampionship>(std::make_shared<IslandChampionshipEntry>(*mgr), mgr);
    // The entrances' sources of several features, asked of each one's manager at the time.
    ProvideEntranceSources(mgr);
}

// The jump helper's limited card box jump opens the box's window.
class LimitCardBoxWindow final : public ILimitCardBox {
public:
    explicit LimitCardBoxWindow(LimitCardBoxMgr& mgr) : mgr_(mgr) {}
    void OpenWin() override { mgr_.OpenWin(); }

private:
    LimitCardBoxMgr& mgr_;
};

void AddLimitCardBoxMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<LimitCardBoxMgr>();
    Services::Provide<ILimitCardBox>(std::make_shared<LimitCardBoxWindow>(*mgr), mgr);
}

// The jump helper's picture-bulletin jump shows them all, as their entrance does.
class PictureBulletins final : public IPictureBulletins {
public:
    void ShowAllBulletins() override {
        if (auto* mgr = activity::BulletinPictureMgr::Instance()) mgr->OnClickEntrance();
    }
};

void AddBulletinPictureMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<activity::BulletinPictureMgr>();
    Services::Provide<IPictureBulletins>(std::make_shared<PictureBulletins>(), mgr);
}

void AddUnionUIManager(engine::GameObject* go) {
    auto* mgr = go->AddComponent<UnionUIManager>();
    Services::Provide<IUnionInfoPanel>(std::make_shared<UnionInfoPanel>(), mgr);
}

void AddTradeSystemMgr(engine::GameObject* go) {
    auto* hub = go->AddComponent<TradeSystemMgr>();
    Services::Provide<IBindAccountPrompt>(std::make_shared<TradeBindPrompt>(), hub);
}

// The settings' and the console's view of the build and the login.
class SettingsHost final : public ISettingsHost {
public:
    bool AllowsConsole() override { return GameSettings::Instance().AllowsDebugHost(); }
    std::string CurrentPlatformName() override {
        return pivotra::EnumExtensions::GetName(GameSettings::Instance().CurrentPlatform());
    }
    void SetCustomServerHost(const std::string& host) override { GameSettings::Instance().SetCustomServerHost(host); }
    std::string TestHost() override { return ServerHostConfig::GetWgHost(); }
    std::string PreHost() override { return ServerHostConfig::GetPreHost(); }
    std::string ProductionHost() override { return ServerHostConfig::GetProductionHost(); }
    void ReloginByLastLoginType() override {
        if (LoginMgr* login = LoginMgr::Instance()) login->ReloginByLastLoginType();
    }
    int VersionCode() override { return GameSettings::Instance().VersionCode(); }
};

void StartSettings() {
    static SettingsHost host;
    if (!Services::Has<ISettingsHost>()) Services::Provide<ISettingsHost>(host, &host);
    Settings::Provide();
    RegisterSettingsPrefabs();
    // The console exists from the start in the packs that allow it.
    GameDebuger::GetInstance();
}

}  // namespace

const std::vector<FeatureEntry>& Features::Startup() {
    static const std::vector<FeatureEntry> list = {
        {"AssetsStartup", [](engine::GameObject*) { InitializeAssets(); }, {"ITopTip", "IClickSound"}},
        {"GameSettings", [](engine::GameObject*) { GameSettings::InstallSources(); }, {"IStartSource", "IHostSettings"}},
        {"CloudManage", [](engine::GameObject*) { CloudManage::Provide(); }, {"ICloudCover"}},
        {"TotalIslandConfig", [](engine::GameObject*) { island::TotalIslandConfig::Provide(); }, {"IIslandConfigs"}},
        {"CoreServices",
         [](engine::GameObject*) { ProvideCoreServices(); },
         {"ISessionState", "ILoadingCover", "IConfirmNotice", "ITexts", "IAssetFacade", "IScreenLayers",
          "ISoundPlayer", "IGameStateSwitches", "IBackKey", "IServerTime"}},
        // Platform's implementations handed down to core, not a service.
        {"NativeServices", [](engine::GameObject*) { InstallNativeServices(); }, {}},
        {"ReportHelper", [](engine::GameObject*) { InstallReportContext(); }, {"IReportEnvironment"}},
        {"HTTP", [](engine::GameObject*) { ProvideRemoteCall(); }, {"IRemoteCall"}},
        {"DownloadHelper", [](engine::GameObject*) { ProvideCdnDownloader(); }, {"ICdnDownloader"}},
        {"LoginMgr", [](engine::GameObject*) { LoginMgr::ProvideLogin(); }, {"ILogin", "IGuestLogin"}},
        {"SocialPrefabs", [](engine::GameObject*) { RegisterSocialPrefabs(); }, {}},
        // The trade windows and the profile cards.
        {"SocialWindowPrefabs",
         [](engine::GameObject*) {
             RegisterTradePrefabs();
             RegisterProfilePrefabs();
         },
         {}},
        {"PlatformBonusReward", [](engine::GameObject*) { ProvidePlatformBonusReward(); }, {"IPlatformBonusReward"}},
        {"SlotPrefabs", [](engine::GameObject*) { slot::RegisterSlotPrefabs(); }, {}},
        {"NavigationPrefabs", [](engine::GameObject*) { RegisterNavigationPrefabs(); }, {}},
        {"BuildPrefabs",
         [](engine::GameObject*) {
             island::RegisterBuildPrefabs();
             slot::RegisterBrokeProtectPrefabs();
         },
         {}},
        {"RewardPreviewPrefabs", [](engine::GameObject*) { RegisterRewardPreviewPrefabs(); }, {}},
        {"AdsStartup", [](engine::GameObject*) { ProvideAttributionSink(); }, {"IAttributionSink"}},
        {"WheelPageServices", [](engine::GameObject*) { ProvideWheelPageServices(); }, {"IWheelAutoPlay", "IFlyTargets"}},
        {"PetPrefabs",
         [](engine::GameObject*) {
             pet::RegisterPetPrefabs();
             pet::RegisterPetUIPrefabs();
         },
         {}},
        {"StoreBilling", [](engine::GameObject*) { ProvideStoreBilling(); }, {"IStoreBilling"}},
        {"IslandScene", [](engine::GameObject*) { RegisterIslandScene(); }, {}},
        // After the island scene's: the raid's assets replace its placeholder.
        {"AttackPrefabs", [](engine::GameObject*) { RegisterAttackPrefabs(); }, {}},
        {"GuidePrefabs", [](engine::GameObject*) { RegisterGuidePrefabs(); }, {}},
        {"Settings", [](engine::GameObject*) { StartSettings(); }, {"ISettingsHost", "ISettings"}},
        {"UnlockPrefabs", [](engine::GameObject*) { RegisterUnlockPrefabs(); }, {}},
        // The world map: its assets, the visit island, the theme range the asset layer hands down.
        {"MapServices",
         [](engine::GameObject*) {
             static const int owner = 0;
             map::RegisterMapPrefabs();
             map::ProvideMapServices(&owner);
             island::RegisterPassagePrefabs();
         },
         {"IIsland"}},
        {"HudPrefabs",
         [](engine::GameObject*) {
             RegisterHudPrefabs();
             RegisterCoinMinePrefabs();
             RegisterPropJumpOutPrefab();
         },
         {}},
        {"EntrancePrefabs", [](engine::GameObject*) { RegisterEntrancePrefabs(); }, {}},
        {"UnionPrefabs", [](engine::GameObject*) { RegisterUnionUIPrefabs(); }, {}},
        // The union championship's windows, the union level-up and help windows, the union guide.
        {"UnionChampionshipPrefabs",
         [](engine::GameObject*) {
             RegisterUnionChampionshipPrefabs();
             RegisterUnionHelpPrefabs();
             UnionGuide::Register();
         },
         {}},
        // The union page's tree tab, the tree's ranking window and score tip.
        {"UnionTargetPrefabs", [](engine::GameObject*) { RegisterUnionTargetPrefabs(); }, {}},
        // The leaderboard window and the union ranking windows.
        {"RankPrefabs",
         [](engine::GameObject*) {
             RegisterLeaderboardPrefabs();
             RegisterUnionRankPrefabs();
         },
         {}},
        {"MessagePrefabs", [](engine::GameObject*) { RegisterMessagePrefabs(); }, {}},
        // The private chat window and the friends window.
        {"ChatViewPrefabs",
         [](engine::GameObject*) {
             RegisterChatPrefabs();
             RegisterMyFriendsPrefabs();
         },
         {}},
        {"ActivityPrefabs", [](engine::GameObject*) { activity::RegisterActivityPrefabs(); }, {}},
        {"WheelEventPrefabs", [](engine::GameObject*) { activity::RegisterWheelEventPrefabs(); }, {}},
        {"ChampionshipPrefabs", [](engine::GameObject*) { activity::RegisterChampionshipPrefabs(); }, {}},
        // Spend-and-draw: a plain singleton made on first use; its record class and windows.
        {"ConsumePrefabs",
         [](engine::GameObject*) {
             activity::RegisterConsumePrefabs();
             activity::ActDataConsume::RegisterKind();
         },
         {}},
        {"ShopPrefabs", [](engine::GameObject*) { RegisterShopPrefabs(); }, {}},
        // The limited card box window, the group preview, the card messages and the share dialog.
        {"CardPrefabs", [](engine::GameObject*) { RegisterCardPrefabs(); }, {}},
    };
    return list;
}

// Managers of features not built yet take their place in this list when they land (the
// comments hold their places); what they will provide is the completeness test's list of
// what is not built.
const std::vector<FeatureEntry>& Features::Managers() {
    static const std::vector<FeatureEntry> list = {
        {"ConfigCenterMgr", &Add<ConfigCenterMgr>, {}},
        {"GameStateMgr", &Add<GameStateMgr>, {}},
        {"TaskManager", &Add<TaskManager>, {}},
        // Its own persistent object, made anew after each logout by its next use.
        {"GuideMgr", [](engine::GameObject*) { GuideMgr::Instance(); }, {"IGuide", "IForceGuide"}},
        {"PopupMgr", &Add<PopupMgr>, {"IPopupState"}},
        {"GameGeneralMiniLogicMgr", &Add<GameGeneralMiniLogicMgr>, {"IQuit"}},
        {"PreDownloadMgr", &Add<PreDownloadMgr>, {}},
        {"NavigationMgr", &Add<NavigationMgr>, {"INavigation"}},
        {"SlotMgr", &Add<slot::SlotMgr>, {"ISlot"}},
        {"WheelButtonMgr", &Add<slot::WheelButtonMgr>, {"IWheelButton"}},
        {"BuildMgr", &AddBuildMgr, {"IBuildHost", "IBuildOffers"}},
        {"FriendSendEnergyMgr", &AddFriendSendEnergyMgr, {"IFriendsWindow"}},
        {"MyChatMgr", &Add<MyChatMgr>, {"IChat", "ISocialChat"}},
        // The union core, then its windows' root (models, recruit taps, sign-in state).
        {"UnionManager", &AddUnionManager, {"IChatUnion", "ISocialUnion", "IUnionPage"}},
        {"UnionUIManager", &AddUnionUIManager, {"IUnionInfoPanel"}},
        // The union tree: its score push, the behaviours it scores, its activity record and
        // the score rules the union help window lists.
        {"UnionTargetMgr", &Add<UnionTargetSession>, {"IUnionTargetScores"}},
        // The passage to the next island; the map's IIsland answers its flag.
        {"FindNewIslandMgr",
         [](engine::GameObject* go) {
             go->AddComponent<island::FindNewIslandMgr>();
             map::isPlayingFindIsland = [] {
                 auto* passage = island::FindNewIslandMgr::Instance();
                 return passage && passage->IsPlayingFindIsland();
             };
         },
         {}},
        // The message centre; the side menu's badge and entry ask it.
        {"MessageCenterMgr", &Add<MessageCenterMgr>, {"IMenuNotices"}},
        {"AttackMgr", &Add<AttackMgr>, {}},
        {"StealController", &Add<StealController>, {"ISlotStealHandOver"}},
        {"AttackController", &Add<AttackController>, {"ISlotAttackHandOver"}},
        {"RewardMgr", &Add<RewardMgr>, {"IPropertyDeferral", "IRewardDisplay", "IRewards"}},
        {"FriendMgr", &Add<FriendMgr>, {"IFriends", "ISocial"}},
        // RecallMgr,
        {"FucUnlockMgr", &Add<FucUnlockMgr>, {"IFucUnlock"}},
        {"PetMgr", &Add<pet::PetMgr>, {"IPetGains"}},
        // The skill bar of attacks, the species' strikes and the trial-card window.
        {"PetSkillServices", &Add<pet::PetSkillServices>, {"IAttackPets", "IRewardPetWindows"}},
        // The seabed's windows: the dolphins, the jump, the reward flight and the pet guide.
        {"PetWindowServices", &Add<pet::PetWindowServices>, {"IPets"}},
        {"SocialShareMgr", &Add<SocialShareMgr>, {}},
        // GiftBagMgr, SuperGiftBagMgr, AchieveGiftBagMgr,
        // The leaderboards; their union boards read the union rankings.
        {"LeaderboardMgr", &Add<LeaderboardMgr>, {}},
        {"ActivityCenterMgr", &Add<activity::ActivityCenterMgr>, {"IActivity", "IActivityRegistry"}},
        {"TradeSystemMgr", &AddTradeSystemMgr, {"IBindAccountPrompt"}},
        // The invite-friends activity; the invite widgets' counts, rewards and panel.
        {"InviteMgr",
         [](engine::GameObject* go) {
             auto* mgr = go->AddComponent<activity::InviteMgr>();
             Services::Provide<IInvites>(activity::InviteMgr::MakeInvites(), mgr);
         },
         {"IInvites"}},
        {"FriendHelpMgr", &Add<FriendHelpMgr>, {}},
        {"IslandBuildEffect", &Add<IslandBuildEffect>, {}},
        {"IslandPushes", &Add<IslandPushes>, {}},
        {"ServerNotices", &Add<ServerNotices>, {}},
        // DungeonMgr,
        // The card collection; the layers below ask it as IGuardCard, the push "guardCard".
        {"GuardCardMgr", &Add<GuardCardMgr>, {"IGuardCard"}},
        {"UserCardMgr", &Add<UserCardMgr>, {}},
        // AdvertisingMgr, SceneSubsidyMgr, RecruitmentMgr,
        {"PlanetUpgradeMgr", &Add<island::PlanetUpgradeMgr>, {}},
        {"IslandChampionshipMgr", &AddIslandChampionshipMgr, {"IIslandChampionship", "IEntranceSources"}},
        // The union championship; it registers its activity record with the activity centre.
        {"UnionChampionshipMgr", &Add<UnionChampionshipMgr>, {}},
        // GrowBoxMgr, WishTreeMgr,
        {"NoticeBoardMgr", &Add<activity::NoticeBoardMgr>, {}},
        {"SimpleActivityMgr", &Add<activity::SimpleActivityMgr>, {}},
        // IndentMissionMgr,
        {"PlatformSocialMgr", &Add<PlatformSocialMgr>, {"IPlatformSocial", "IAccountBinding"}},
        // SmashEggsMgr,
        {"BulletinPictureMgr", &AddBulletinPictureMgr, {"IPictureBulletins"}},
        // PassMgr, InterstitialAdMgr
        {"RichTextAssetsMgr", &Add<RichTextAssetsMgr>, {}},
        // SkinUIMgr, ScratchCardMgr,
        {"SavingPotMgr", &Add<SavingPotMgr>, {}},
        // BigPackMgr, HammyLotteryMgr, PuzzleMgr,
        {"ProductMgr", &Add<ProductMgr>, {"IShopItems"}},
        // The shop model after the catalogue it groups; the pager opens its page.
        {"ShopMgr", &AddShopMgr, {"IShopPage", "IPetQuickBuy"}},
        // The wheel event; the slot's "score" symbols show while its rules count them.
        {"WheelEventMgr",
         [](engine::GameObject* go) {
             go->AddComponent<activity::WheelEventMgr>();
             if (slot::SlotMgr* slots = slot::SlotMgr::Instance())
                 slots->isScoreEventOnline = [] {
                     activity::WheelEventMgr* wheel = activity::WheelEventMgr::Instance();
                     activity::IslandChampionshipMgr* champion = activity::IslandChampionshipMgr::Instance();
                     return (wheel && wheel->IsScoreConfigOnline(pb::BehaviorTypeScore)) ||
                            (champion && champion->IsSocialTypeActive("score"));
                 };
         },
         {}},
        // LocalPayManager, EarningOnlineMgr,
        // LunaTreasureHuntMgr,
        {"LimitCardBoxMgr", &AddLimitCardBoxMgr, {"ILimitCardBox"}},
        // MinecraftMgr,
        {"TrackingAuthorityMgr", &Add<TrackingAuthorityMgr>, {}},
        // MultiStagePackMgr, MutiPayGiftBagMgr
        {"AIHelpFacade", &Add<AIHelpFacade>, {"ISupportDesk"}},
    };
    return list;
}

void Features::RunStartup() {
    for (const FeatureEntry& entry : Startup()) entry.start(nullptr);
}

void Features::AddManagers(engine::GameObject& controller) {
    for (const FeatureEntry& entry : Managers()) entry.start(&controller);
}

}  // namespace game
