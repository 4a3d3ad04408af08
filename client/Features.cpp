#include "client/Features.h"

#include "client/Features.Activity.h"
#include "client/Features.Core.h"
#include "client/Features.Island.h"
#include "client/Features.Pet.h"
#include "client/Features.Shop.h"
#include "client/Features.Social.h"
#include "client/Features.Union.h"

// Each entry's start lives with its feature group (Features.<Group>.cpp), so this file
// holds only the order and costs nothing to compile when a feature changes.
namespace game {

const std::vector<FeatureEntry>& Features::Startup() {
    static const std::vector<FeatureEntry> list = {
        {"AssetsStartup", &features::StartAssets, {"ITopTip", "IClickSound"}},
        {"GameSettings", &features::StartGameSettings, {"IStartSource", "IHostSettings"}},
        {"CloudManage", &features::StartCloudManage, {"ICloudCover"}},
        {"TotalIslandConfig", &features::StartTotalIslandConfig, {"IIslandConfigs", "IIslandCoefficient"}},
        {"CoreServices",
         &features::StartCoreServices,
         {"ISessionState", "ILoadingCover", "IConfirmNotice", "ITexts", "IAssetFacade", "IScreenLayers", "ISoundPlayer",
          "IGameStateSwitches", "IBackKey", "IServerTime"}},
        // Platform's implementations handed down to core, not a service.
        {"NativeServices", &features::StartNativeServices, {}},
        {"ReportHelper", &features::StartReportHelper, {"IReportEnvironment"}},
        {"HTTP", &features::StartHttp, {"IRemoteCall"}},
        {"DownloadHelper", &features::StartDownloadHelper, {"ICdnDownloader"}},
        {"LoginMgr", &features::StartLoginMgr, {"ILogin", "IGuestLogin"}},
        {"SocialPrefabs", &features::StartSocialPrefabs, {}},
        // The trade windows and the profile cards.
        {"SocialWindowPrefabs", &features::StartSocialWindowPrefabs, {}},
        {"PlatformBonusReward", &features::StartPlatformBonusReward, {"IPlatformBonusReward"}},
        {"SlotPrefabs", &features::StartSlotPrefabs, {"ITestSlotPanel", "IBetTips"}},
        {"NavigationPrefabs", &features::StartNavigationPrefabs, {}},
        {"BuildPrefabs", &features::StartBuildPrefabs, {"IBuildPage"}},
        {"RewardPrefabs", &features::StartRewardPrefabs, {}},
        {"RewardPreviewPrefabs", &features::StartRewardPreviewPrefabs, {}},
        {"AdsStartup", &features::StartAdsStartup, {"IAttributionSink"}},
        {"WheelPageServices", &features::StartWheelPageServices, {"IWheelAutoPlay", "IFlyTargets"}},
        {"PetPrefabs", &features::StartPetPrefabs, {}},
        {"StoreBilling", &features::StartStoreBilling, {"IStoreBilling"}},
        {"IslandScene", &features::StartIslandScene, {}},
        // After the island scene's: the raid's assets replace its placeholder.
        {"AttackPrefabs", &features::StartAttackPrefabs, {}},
        {"GuidePrefabs", &features::StartGuidePrefabs, {"IGuideOverlay"}},
        {"Settings", &features::StartSettings, {"ISettingsHost", "ISettings"}},
        {"UnlockPrefabs", &features::StartUnlockPrefabs, {}},
        // The world map: its assets, the visit island, the theme range the asset layer hands down.
        {"MapServices", &features::StartMapServices, {"IIsland", "IWorldMap"}},
        {"HudPrefabs", &features::StartHudPrefabs, {}},
        {"EntrancePrefabs", &features::StartEntrancePrefabs, {}},
        {"UnionPrefabs", &features::StartUnionPrefabs, {}},
        // The union championship's windows, the union level-up and help windows, the union guide.
        {"UnionChampionshipPrefabs", &features::StartUnionChampionshipPrefabs, {}},
        // The union donations' windows (request 66, received 67), their guide, the union chat area.
        {"UnionDonatePrefabs", &features::StartUnionDonatePrefabs, {}},
        // The union page's tree tab, the tree's ranking window and score tip.
        {"UnionTargetPrefabs", &features::StartUnionTargetPrefabs, {}},
        // The union page's store tab, the exchange window and the members' contribution ranking.
        {"UnionStorePrefabs", &features::StartUnionStorePrefabs, {}},
        // The leaderboard window and the union ranking windows.
        {"RankPrefabs", &features::StartRankPrefabs, {}},
        {"MessagePrefabs", &features::StartMessagePrefabs, {}},
        // The task centre and its recall page.
        {"RecallPrefabs", &features::StartRecallPrefabs, {}},
        // The private chat window and the friends window.
        {"ChatViewPrefabs", &features::StartChatViewPrefabs, {}},
        // The invite-friends window, the passed-friend popup and the friend help list.
        {"FriendWindowPrefabs", &features::StartFriendWindowPrefabs, {}},
        {"ActivityPrefabs", &features::StartActivityPrefabs, {}},
        {"WheelEventPrefabs", &features::StartWheelEventPrefabs, {}},
        {"ChampionshipPrefabs", &features::StartChampionshipPrefabs, {}},
        // Spend-and-draw: a plain singleton made on first use; its record class and windows.
        {"ConsumePrefabs", &features::StartConsumePrefabs, {}},
        {"ShopPrefabs", &features::StartShopPrefabs, {}},
        // The limited card box window, the group preview, the card messages and the share dialog.
        {"CardPrefabs", &features::StartCardPrefabs, {}},
    };
    return list;
}

// Managers of features not built yet take their place in this list when they land (the
// comments hold their places); what they will provide is the completeness test's list of
// what is not built.
const std::vector<FeatureEntry>& Features::Managers() {
    static const std::vector<FeatureEntry> list = {
        {"ConfigCenterMgr", &features::AddConfigCenterMgr, {}},
        {"GameStateMgr", &features::AddGameStateMgr, {}},
        {"TaskManager", &features::AddTaskManager, {}},
        // Its own persistent object, made anew after each logout by its next use.
        {"GuideMgr", &features::AddGuideMgr, {"IGuide", "IForceGuide", "IGuideActivity"}},
        {"PopupMgr", &features::AddPopupMgr, {"IPopupState"}},
        {"GameGeneralMiniLogicMgr", &features::AddGameGeneralMiniLogicMgr, {"IQuit"}},
        {"PreDownloadMgr", &features::AddPreDownloadMgr, {}},
        {"NavigationMgr", &features::AddNavigationMgr, {"INavigation"}},
        {"SlotMgr", &features::AddSlotMgr, {"ISlot"}},
        {"WheelButtonMgr", &features::AddWheelButtonMgr, {"IWheelButton"}},
        {"BuildMgr", &features::AddBuildMgr, {"IBuildHost", "IBuildOffers"}},
        {"FriendSendEnergyMgr", &features::AddFriendSendEnergyMgr, {"IFriendsWindow", "IMyFriendsWindow"}},
        {"MyChatMgr", &features::AddMyChatMgr, {"IChat", "ISocialChat"}},
        // The union core, then its windows' root (models, recruit taps, sign-in state).
        {"UnionManager", &features::AddUnionManager, {"IChatUnion", "ISocialUnion", "IUnionPage", "IUnionJumps"}},
        {"UnionUIManager", &features::AddUnionUIManager, {"IUnionInfoPanel"}},
        // The union tree: its score push, the behaviours it scores, its activity record and
        // the score rules the union help window lists.
        {"UnionTargetMgr", &features::AddUnionTargetMgr, {"IUnionTargetScores"}},
        // The passage to the next island; the map's IIsland answers its flag.
        {"FindNewIslandMgr", &features::AddFindNewIslandMgr, {}},
        // The message centre; the side menu's badge and entry ask it.
        {"MessageCenterMgr", &features::AddMessageCenterMgr, {"IMenuNotices"}},
        // The attack's panels as the attack and the friend help reach them.
        {"AttackPanels", &features::AddAttackPanels, {"IAttackPanels"}},
        {"AttackMgr", &features::AddAttackMgr, {}},
        {"StealController", &features::AddStealController, {"ISlotStealHandOver"}},
        {"AttackController", &features::AddAttackController, {"ISlotAttackHandOver"}},
        // The reward model, and its widgets' preview items and collect effect.
        {"RewardMgr", &features::AddRewardMgr,
         {"IPropertyDeferral", "IRewardDisplay", "IRewards", "IRewardPreview", "IRewardCollectEffect"}},
        {"FriendMgr", &features::AddFriendMgr, {"IFriends", "ISocial"}},
        // The recall of lapsed friends: its activity record, and the recall state the
        // message centre's recall-reward push resets.
        {"RecallMgr", &features::AddRecallMgr, {"IRecallState", "ITaskCenter"}},
        {"FucUnlockMgr", &features::AddFucUnlockMgr, {"IFucUnlock"}},
        {"PetMgr", &features::AddPetMgr, {"IPetGains"}},
        // The skill bar of attacks, the species' strikes and the trial-card window.
        {"PetSkillServices", &features::AddPetSkillServices, {"IAttackPets", "IRewardPetWindows"}},
        // The seabed's windows: the dolphins, the jump, the reward flight and the pet guide.
        {"PetWindowServices", &features::AddPetWindowServices, {"IPets"}},
        {"SocialShareMgr", &features::AddSocialShareMgr, {}},
        // GiftBagMgr, SuperGiftBagMgr, AchieveGiftBagMgr,
        // The leaderboards; their union boards read the union rankings.
        {"LeaderboardMgr", &features::AddLeaderboardMgr, {}},
        {"ActivityCenterMgr", &features::AddActivityCenterMgr, {"IActivity", "IActivityRegistry", "IUnlockEntrance"}},
        {"TradeSystemMgr", &features::AddTradeSystemMgr, {"IBindAccountPrompt"}},
        // The invite-friends activity; the invite widgets' counts, rewards and panel.
        {"InviteMgr", &features::AddInviteMgr, {"IInvites"}},
        {"FriendHelpMgr", &features::AddFriendHelpMgr, {}},
        {"IslandBuildEffect", &features::AddIslandBuildEffect, {}},
        {"IslandPushes", &features::AddIslandPushes, {}},
        {"ServerNotices", &features::AddServerNotices, {}},
        // DungeonMgr,
        // The card collection; the layers below ask it as IGuardCard, the push "guardCard".
        {"GuardCardMgr", &features::AddGuardCardMgr, {"IGuardCard", "IShopGuardCardBoxes"}},
        {"UserCardMgr", &features::AddUserCardMgr, {}},
        // AdvertisingMgr, SceneSubsidyMgr, RecruitmentMgr,
        {"PlanetUpgradeMgr", &features::AddPlanetUpgradeMgr, {}},
        {"IslandChampionshipMgr", &features::AddIslandChampionshipMgr, {"IIslandChampionship", "IEntranceSources"}},
        // The union championship; it registers its activity record with the activity centre.
        {"UnionChampionshipMgr", &features::AddUnionChampionshipMgr, {}},
        // GrowBoxMgr, WishTreeMgr,
        {"NoticeBoardMgr", &features::AddNoticeBoardMgr, {}},
        {"SimpleActivityMgr", &features::AddSimpleActivityMgr, {}},
        // IndentMissionMgr,
        {"PlatformSocialMgr", &features::AddPlatformSocialMgr, {"IPlatformSocial", "IAccountBinding"}},
        // SmashEggsMgr,
        {"BulletinPictureMgr", &features::AddBulletinPictureMgr, {"IPictureBulletins"}},
        // PassMgr, InterstitialAdMgr
        {"RichTextAssetsMgr", &features::AddRichTextAssetsMgr, {}},
        // SkinUIMgr, ScratchCardMgr,
        {"SavingPotMgr", &features::AddSavingPotMgr, {"IPassedFriends"}},
        // BigPackMgr, HammyLotteryMgr, PuzzleMgr,
        {"ProductMgr", &features::AddProductMgr, {"IShopItems"}},
        // The shop model after the catalogue it groups; the pager opens its page.
        {"ShopMgr", &features::AddShopMgr, {"IShopPage", "IPetQuickBuy", "IShopItemDesc", "IShopWindows"}},
        // The wheel event; the slot's "score" symbols show while its rules count them.
        {"WheelEventMgr", &features::AddWheelEventMgr, {}},
        // LocalPayManager, EarningOnlineMgr,
        // LunaTreasureHuntMgr,
        {"LimitCardBoxMgr", &features::AddLimitCardBoxMgr, {"ILimitCardBox", "IShopLimitCardBoxes"}},
        // MinecraftMgr,
        {"TrackingAuthorityMgr", &features::AddTrackingAuthorityMgr, {}},
        // MultiStagePackMgr, MutiPayGiftBagMgr
        {"AIHelpFacade", &features::AddAIHelpFacade, {"ISupportDesk"}},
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
