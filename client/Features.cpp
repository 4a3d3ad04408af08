#include "client/Features.h"

#include "client/Features.Activity.h"
#include "client/Features.Adverts.h"
#include "client/Features.Core.h"
#include "client/Features.Events.h"
#include "client/Features.Island.h"
#include "client/Features.Pet.h"
#include "client/Features.Shop.h"
#include "client/Features.Social.h"
#include "client/Features.Union.h"
#include "client/NoviceTutorial.h"
#include "assets/IActivity.h"
#include "assets/IDungeon.h"
#include "features/chat/IChatDungeon.h"
#include "features/chat/message/IDungeonMessages.h"
#include "assets/IFucUnlock.h"
#include "assets/IGuardCard.h"
#include "assets/IPets.h"
#include "assets/ISettings.h"
#include "core/IAssetFacade.h"
#include "core/IBackKey.h"
#include "core/ICdnDownloader.h"
#include "core/ILocalisationBundles.h"
#include "core/IFeatureQueries.h"
#include "core/IForceGuide.h"
#include "core/IGameStateSwitches.h"
#include "core/ILoadingCover.h"
#include "core/INotices.h"
#include "core/IRemoteCall.h"
#include "core/IReportEnvironment.h"
#include "core/IScreenLayers.h"
#include "core/IServerTime.h"
#include "core/ISessionState.h"
#include "core/ISoundPlayer.h"
#include "core/GiftBagReport.h"
#include "core/ShopItemReport.h"
#include "core/UserPropertyData.h"
#include "features/activity/IActivityShop.h"
#include "features/activity/wheel/ICollectionEndHold.h"
#include "features/ads/IAttributionSink.h"
#include "features/ads/ISpinBet.h"
#include "features/main/coinmine/IMineInterstitial.h"
#include "features/map/IMapInterstitial.h"
#include "features/pet/PetInterstitial.h"
#include "features/attack/AttackPets.h"
#include "features/attack/IAttackPanels.h"
#include "features/attack/IRecruitEarnings.h"
#include "features/chat/ChatPeers.h"
#include "features/chat/message/IRecallState.h"
#include "features/guide/IGuideOverlay.h"
#include "features/reward/IPropIconFlights.h"
#include "features/guide/island/IIdleGuide.h"
#include "features/events/ordermission/IIndentMissionPanel.h"
#include "features/events/bossraid/IDungeonOverlays.h"
#include "features/events/puzzle/PuzzleBoard.h"
#include "features/hud/IEventJumps.h"
#include "features/hud/IFriendsWindow.h"
#include "features/hud/IGiftBagJumps.h"
#include "features/main/INavigationButtons.h"
#include "features/hud/IIslandChampionship.h"
#include "features/card/ICardWindows.h"
#include "features/hud/ILimitCardBox.h"
#include "features/reward/IMinecraftProps.h"
#include "features/adverts/IMinecraftExchangeLimit.h"
#include "features/adverts/IPuzzleRewardLimit.h"
#include "features/adverts/ISlingshotExchangeLimit.h"
#include "features/hud/IMenuNotices.h"
#include "features/hud/IPictureBulletins.h"
#include "features/hud/IUnionJumps.h"
#include "features/hud/ITaskCenter.h"
#include "features/island/IWorldMap.h"
#include "features/island/build/IBuildHost.h"
#include "features/island/build/IBuildPage.h"
#include "features/island/passage/IPassagePrompts.h"
#include "features/island/scene/IBuildFinishVoice.h"
#include "features/island/scene/IslandSceneHosts.h"
#include "features/map/IFindIslandPassage.h"
#include "features/main/IFlyTargets.h"
#include "features/main/IGuideActivity.h"
#include "features/main/INavigationPageContent.h"
#include "screens/card/ICardVibration.h"
#include "ui/IUnionMembership.h"
#include "ui/IVibration.h"
#include "features/main/IWheelButton.h"
#include "features/main/coinmine/IPassedFriends.h"
#include "features/main/entrance/IActivityRegistry.h"
#include "features/main/entrance/IEntranceSources.h"
#include "features/main/entrance/IUnlockProgress.h"
#include "features/main/entrance/ServerNotices.h"
#include "features/pet/PetQuickBuy.h"
#include "features/rank/IShareRewards.h"
#include "features/reward/IIslandCoefficient.h"
#include "features/reward/ILuckyBoxes.h"
#include "features/reward/IPayDeliveries.h"
#include "features/reward/IRewardCollectEffect.h"
#include "features/reward/SpecialRewardWindows.h"
#include "features/adverts/IFreeDrawCakes.h"
#include "features/reward/IHammyLottery.h"
#include "features/reward/IRedCoins.h"
#include "features/adverts/ISceneSubsidyState.h"
#include "features/settings/IAdvertTestScreen.h"
#include "features/settings/ISettingsHost.h"
#include "features/settings/ISubmitEmail.h"
#include "features/shop/ILoadingText.h"
#include "features/shop/IPayChannelPicker.h"
#include "features/shop/IShopAchievePack.h"
#include "features/shop/IShopCardBoxes.h"
#include "features/shop/IShopSubsidies.h"
#include "features/shop/IShopWindows.h"
#include "features/shop/IPlatformBonusOffer.h"
#include "features/shop/IStoreBilling.h"
#include "features/slot/IBetTips.h"
#include "features/slot/ITestSlotPanel.h"
#include "features/slot/SlotHandOvers.h"
#include "features/slot/SlotPeers.h"
#include "net/IGuideServer.h"
#include "features/guide/novice/INoviceGuideScreens.h"
#include "client/ClientPeers.h"
#include "screens/adverts/ISlingshotGuide.h"
#include "screens/union/ISlingshotData.h"
#include "features/social/IGuestLogin.h"
#include "features/social/IMyFriendsWindow.h"
#include "features/social/IPlatformBonusReward.h"
#include "features/social/ISceneSubsidyReward.h"
#include "features/social/SocialPeers.h"
#include "features/social/profile/IUnionInfoPanel.h"
#include "features/social/trade/IBindAccountPrompt.h"
#include "features/union/IShopItemDesc.h"
#include "features/union/IUnionTargetScores.h"
#include "features/union/IUnionWindows.h"
#include "features/unlock/IUnlockEntrance.h"
#include "net/IHostSettings.h"
#include "net/IPetGains.h"
#include "net/ISupportDesk.h"
#include "state/IClickSound.h"
#include "state/ICloudCover.h"
#include "state/IGuide.h"
#include "state/IIsland.h"
#include "state/INavigation.h"
#include "state/IPopupState.h"
#include "state/IGameRefresh.h"
#include "state/IQuit.h"
#include "state/ISlot.h"
#include "state/IStartSource.h"
#include "ui/IAccountBinding.h"
#include "ui/IAppUpdate.h"
#include "ui/IInvites.h"
#include "ui/ILogin.h"
#include "ui/IPlatformSocial.h"
#include "ui/IRewardPreview.h"
#include "ui/IRewards.h"
#include "ui/ISocial.h"

// Each entry's start lives with its feature group (Features.<Group>.cpp), so this file
// holds only the order and the interfaces each entry provides (their headers alone).
namespace game {

const std::vector<FeatureEntry>& Features::Startup() {
    static const std::vector<FeatureEntry> list = {
        // The bundle loader provides the localised bundles on first use.
        {"AssetsStartup", &features::StartAssets, Provides<ITopTip, IClickSound, ILocalisationBundles, IBundleCache>()},
        {"GameSettings", &features::StartGameSettings, Provides<IStartSource, IHostSettings>()},
        {"CloudManage", &features::StartCloudManage, Provides<ICloudCover>()},
        {"TotalIslandConfig", &features::StartTotalIslandConfig, Provides<IIslandConfigs, IIslandCoefficient>()},
        {"CoreServices",
         &features::StartCoreServices,
         Provides<ISessionState, ILoadingCover, IConfirmNotice, IAssetFacade, IScreenLayers, ISoundPlayer,
                  IGameStateSwitches, IBackKey, IServerTime>()},
        // Platform's implementations handed down to core, not a service.
        {"NativeServices", &features::StartNativeServices, {}},
        {"ReportHelper", &features::StartReportHelper, Provides<IReportEnvironment>()},
        {"HTTP", &features::StartHttp, Provides<IRemoteCall>()},
        {"DownloadHelper", &features::StartDownloadHelper, Provides<ICdnDownloader>()},
        // The login's update check brings the game update controller.
        {"LoginMgr", &features::StartLoginMgr, Provides<ILogin, IGuestLogin, IAppUpdate>()},
        {"SocialPrefabs", &features::StartSocialPrefabs, {}},
        // The trade windows and the profile cards.
        {"SocialWindowPrefabs", &features::StartSocialWindowPrefabs, {}},
        {"PlatformBonusReward", &features::StartPlatformBonusReward, Provides<IPlatformBonusReward>()},
        {"SlotPrefabs", &features::StartSlotPrefabs, Provides<slot::ITestSlotPanel, slot::IBetTips>()},
        {"NavigationPrefabs", &features::StartNavigationPrefabs, {}},
        {"BuildPrefabs", &features::StartBuildPrefabs, Provides<island::IBuildPage>()},
        {"RewardPrefabs", &features::StartRewardPrefabs, {}},
        {"RewardPreviewPrefabs", &features::StartRewardPreviewPrefabs, {}},
        {"AdsStartup", &features::StartAdsStartup, Provides<IAttributionSink>()},
        {"AdvertWindowPrefabs", &features::StartAdvertWindowPrefabs, {}},
        {"SubsidyEntrancePrefabs", &features::StartSubsidyEntrancePrefabs, {}},
        {"WheelPageServices", &features::StartWheelPageServices, Provides<IWheelAutoPlay, IFlyTargets>()},
        {"PetPrefabs", &features::StartPetPrefabs, {}},
        {"StoreBilling", &features::StartStoreBilling, Provides<IStoreBilling>()},
        // The shortcut chain: the game controller starts it, the wheel asks it when energy runs short.
        {"ShortCutManager", &features::StartShortcutOffers, Provides<IShortcutOffers, slot::IEnergyShortcut, IPlatformBonusOffer>()},
        {"IslandScene", &features::StartIslandScene, Provides<ISelfIslandHost>()},
        // After the island scene's: the raid's assets replace its placeholder.
        {"AttackPrefabs", &features::StartAttackPrefabs, {}},
        {"GuidePrefabs", &features::StartGuidePrefabs, Provides<IGuideOverlay>()},
        // The novice tutorial's local server, its login seams and its guide.
        {"NoviceTutorial", &features::StartNoviceTutorial,
         Provides<INoviceTutorial, island::IPassagePrompts, IGuideServer, slot::ISlotTutorial, INoviceGuideScreens,
                  island::IBuildFinishVoice>()},
        {"Settings", &features::StartSettings, Provides<ISettingsHost, ISettings, slot::IDeviceEffects>()},
        {"UnlockPrefabs", &features::StartUnlockPrefabs, {}},
        // The world map: its assets, the visit island, the theme range the asset layer hands down.
        {"MapServices", &features::StartMapServices, Provides<IIsland, IWorldMap, IVisitIslandHost>()},
        {"HudPrefabs", &features::StartHudPrefabs, {}},
        {"EntrancePrefabs", &features::StartEntrancePrefabs, {}},
        // The broadcast banner hears every logout from here on, so each login counts it alike.
        {"Horn", &features::StartHorn, {}},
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
        {"CardPrefabs", &features::StartCardPrefabs, Provides<ICardWindows, IRewardCardWindows, ICardPage, ICardVibration, IShopCardPreview>()},
        // The lottery board party's board, quick buy and unlock tip.
        {"LotteryPrefabs", &features::StartLotteryPrefabs, {}},
        // The treasure hunt's main view, map and card group window, and its three guides.
        {"TreasureHuntPrefabs", &features::StartTreasureHuntPrefabs, {}},
        // The boss raid's battle view, its hit texts and weak effect.
        {"DungeonPrefabs", &features::StartDungeonPrefabs, Provides<dungeon::IDungeonOverlays>()},
        // The slingshot game's start at the first loading phase, and its guided shots.
        {"Slingshot", &features::StartSlingshot, Provides<ISlingshot, ISlingshotGuide, ISlingshotData, ISlingshotExchangeLimit>()},
        // The scratch-card windows, their board and the entrance slider.
        {"ScratchCardPrefabs", &features::StartScratchCardPrefabs, Provides<IVibration>()},
        // The battle pass's windows and ladder rows.
        {"PassPrefabs", &features::StartPassPrefabs, {}},
        // The mining windows and the mining guide.
        {"MiningPrefabs", &features::StartMiningPrefabs, {}},
        // The puzzle's board, reward detail, rules and messages.
        {"PuzzlePrefabs", &features::StartPuzzlePrefabs, {}},
        // The order missions' windows.
        {"IndentMissionPrefabs", &features::StartIndentMissionPrefabs, {}},
        // The wish tree's windows and boxes; recruitment's windows and earnings tip.
        {"WishTreePrefabs", &features::StartWishTreePrefabs, {}},
        {"RecruitmentPrefabs", &features::StartRecruitmentPrefabs, {}},
        // The cash-out event's windows.
        {"CashoutPrefabs", &features::StartCashoutPrefabs, {}},
        // Smash eggs: the play window with its eggs and the windows around a run.
        {"SmashEggsPrefabs", &features::StartSmashEggsPrefabs, {}},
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
        {"GuideMgr", &features::AddGuideMgr, Provides<IGuide, IForceGuide, IGuideActivity>()},
        {"PopupMgr", &features::AddPopupMgr, Provides<IPopupState>()},
        {"GameGeneralMiniLogicMgr", &features::AddGameGeneralMiniLogicMgr, Provides<IQuit, IClientLogUpload, IShareRewards, IIdleGuide, ILoadingText, ISubmitEmail>()},
        {"PreDownloadMgr", &features::AddPreDownloadMgr, {}},
        {"NavigationMgr", &features::AddNavigationMgr, Provides<INavigation, INavigationButtons>()},
        {"SlotMgr", &features::AddSlotMgr, Provides<ISlot, IGameRefresh, ISpinBet>()},
        {"WheelButtonMgr", &features::AddWheelButtonMgr, Provides<IWheelButton, slot::IAutoPlayGuide>()},
        {"BuildMgr", &features::AddBuildMgr, Provides<island::IBuildHost, island::IBuildOffers>()},
        {"FriendSendEnergyMgr", &features::AddFriendSendEnergyMgr, Provides<IFriendsWindow, IMyFriendsWindow>()},
        {"MyChatMgr", &features::AddMyChatMgr, Provides<IChat, ISocialChat>()},
        // The union core, then its windows' root (models, recruit taps, sign-in state).
        {"UnionManager", &features::AddUnionManager, Provides<IChatUnion, ISocialUnion, IUnionPage, IUnionJumps, IUnionMembership>()},
        {"UnionUIManager", &features::AddUnionUIManager, Provides<IUnionInfoPanel, IUnionWindows>()},
        // The union tree: its score push, the behaviours it scores, its activity record and
        // the score rules the union help window lists.
        {"UnionTargetMgr", &features::AddUnionTargetMgr, Provides<IUnionTargetScores>()},
        // The passage to the next island; the map's IIsland answers its flag.
        {"FindNewIslandMgr", &features::AddFindNewIslandMgr, Provides<map::IFindIslandPassage>()},
        // The message centre; the side menu's badge and entry ask it.
        {"MessageCenterMgr", &features::AddMessageCenterMgr, Provides<IMenuNotices>()},
        // The attack's panels as the attack and the friend help reach them.
        {"AttackPanels", &features::AddAttackPanels, Provides<IAttackPanels>()},
        {"AttackMgr", &features::AddAttackMgr, {}},
        {"StealController", &features::AddStealController, Provides<ISlotStealHandOver>()},
        {"AttackController", &features::AddAttackController, Provides<ISlotAttackHandOver>()},
        // The reward model, and its widgets' preview items and collect effect.
        {"RewardMgr", &features::AddRewardMgr,
         Provides<IPropertyDeferral, IRewardDisplay, IRewards, IRewardPreview, IRewardCollectEffect>()},
        {"FriendMgr", &features::AddFriendMgr, Provides<IFriends, ISocial>()},
        // The recall of lapsed friends: its activity record, and the recall state the
        // message centre's recall-reward push resets.
        {"RecallMgr", &features::AddRecallMgr, Provides<IRecallState, ITaskCenter>()},
        {"FucUnlockMgr", &features::AddFucUnlockMgr, Provides<IFucUnlock, IUnlockProgress>()},
        {"PetMgr", &features::AddPetMgr, Provides<IPetGains>()},
        // The skill bar of attacks, the species' strikes and the trial-card window.
        {"PetSkillServices", &features::AddPetSkillServices, Provides<IAttackPets, IAttackPetChoice, IRewardPetWindows>()},
        // The seabed's windows: the dolphins, the jump, the reward flight and the pet guide.
        {"PetWindowServices", &features::AddPetWindowServices, Provides<IPets>()},
        {"SocialShareMgr", &features::AddSocialShareMgr, {}},
        // The gift bags: the registry (the bags' reports, the start-up greeting, the
        // passage's island offer and the jump links), the super and achievement bags.
        {"GiftBagMgr", &features::AddGiftBagMgr, Provides<IGiftBagReports, IGiftBags, IGiftBagJumps>()},
        {"SuperGiftBagMgr", &features::AddSuperGiftBagMgr, {}},
        {"AchieveGiftBagMgr", &features::AddAchieveGiftBagMgr, Provides<IShopAchievePack>()},
        // The leaderboards; their union boards read the union rankings.
        {"LeaderboardMgr", &features::AddLeaderboardMgr, {}},
        {"ActivityCenterMgr", &features::AddActivityCenterMgr, Provides<IActivity, IActivityRegistry, IUnlockEntrance>()},
        {"TradeSystemMgr", &features::AddTradeSystemMgr, Provides<IBindAccountPrompt>()},
        // The invite-friends activity; the invite widgets' counts, rewards and panel.
        {"InviteMgr", &features::AddInviteMgr, Provides<IInvites>()},
        {"FriendHelpMgr", &features::AddFriendHelpMgr, {}},
        {"IslandBuildEffect", &features::AddIslandBuildEffect, {}},
        {"IslandPushes", &features::AddIslandPushes, {}},
        {"ServerNotices", &features::AddServerNotices, {}},
        // The timed events' broadcasts and jumps, handed to the event that registered each.
        {"EventDispatch", &features::AddEventDispatch, Provides<IEventBroadcasts, IEventJumps>()},
        // The boss raid; the dolphins ask whether its battle view is open, the message
        // centre's raid messages enter it.
        {"DungeonMgr", &features::AddDungeonMgr, Provides<IDungeon, IDungeonMessages, IChatDungeon>()},
        // The card collection; the layers below ask it as IGuardCard, the push "guardCard".
        {"GuardCardMgr", &features::AddGuardCardMgr, Provides<IGuardCard, IShopGuardCardBoxes>()},
        {"UserCardMgr", &features::AddUserCardMgr, {}},
        // The rewarded adverts' plays, consent and today's count.
        {"AdvertisingMgr", &features::AddAdvertisingMgr, Provides<IAdvertTestScreen>()},
        // The scene subsidies: offers, shows, claims and stored offers; the push "adsTopic".
        {"SceneSubsidyMgr", &features::AddSceneSubsidyMgr,
         Provides<ISceneSubsidy, ISceneSubsidyReward, ISceneSubsidyState, IShopSubsidies>()},
        // Recruitment; the push "recruitment", the attack result's earnings tip.
        {"RecruitmentMgr", &features::AddRecruitmentMgr, Provides<IRecruitEarnings>()},
        {"PlanetUpgradeMgr", &features::AddPlanetUpgradeMgr, {}},
        {"IslandChampionshipMgr", &features::AddIslandChampionshipMgr,
         Provides<IIslandChampionship, IEntranceSources, activity::ICollectionEndHold>()},
        // The union championship; it registers its activity record with the activity centre.
        {"UnionChampionshipMgr", &features::AddUnionChampionshipMgr, {}},
        // The grow box; it registers its activity record with the activity centre.
        {"GrowBoxMgr", &features::AddGrowBoxMgr, {}},
        // The wish tree; its broadcast 2001 reaches it through the events' dispatcher.
        {"WishTreeMgr", &features::AddWishTreeMgr, {}},
        {"NoticeBoardMgr", &features::AddNoticeBoardMgr, {}},
        {"SimpleActivityMgr", &features::AddSimpleActivityMgr, Provides<ILuckyBoxes>()},
        // The order missions; the trade hub and the union's donation rows count their fruit.
        {"IndentMissionMgr", &features::AddIndentMissionMgr, {}},
        // What the order manager asks of its order window.
        {"IndentMissionPanelPeer", &features::AddIndentMissionPanelPeer, Provides<ordermission::IIndentMissionPanel>()},
        {"PlatformSocialMgr", &features::AddPlatformSocialMgr, Provides<IPlatformSocial, IAccountBinding>()},
        // Smash eggs; the entrance's hammer hanger reads its model.
        {"SmashEggsMgr", &features::AddSmashEggsMgr, {}},
        {"BulletinPictureMgr", &features::AddBulletinPictureMgr, Provides<IPictureBulletins>()},
        // The battle pass; the slot's "score" symbols also show while its rules count them.
        {"PassMgr", &features::AddPassMgr, {}},
        // The interstitials of the map, the seabed and the coin mine; the card page asks directly.
        {"InterstitialAdMgr", &features::AddInterstitialAdMgr,
         Provides<map::IMapInterstitial, pet::IPetInterstitial, IMineInterstitial>()},
        {"RichTextAssetsMgr", &features::AddRichTextAssetsMgr, {}},
        // SkinUIMgr,
        // The scratch-card event; it registers its record class and jump type 93.
        {"ScratchCardMgr", &features::AddScratchCardMgr, {}},
        {"SavingPotMgr", &features::AddSavingPotMgr, Provides<IPassedFriends>()},
        // The big pack; the start-up greetings reach both staged packs through it.
        {"BigPackMgr", &features::AddBigPackMgr, Provides<IStartupPacks>()},
        // The lottery board party; the free-draw subsidy raises its cakes.
        {"HammyLotteryMgr", &features::AddHammyLotteryMgr, Provides<IFreeDrawCakes, IHammyLottery>()},
        // The slingshot game's plain context goes with the game controller.
        {"AngryBirdContextHost", &features::AddAngryBirdContextHost, {}},
        // The picture puzzle; the pushes "Action" and "picChange", its pieces in the trade hub.
        {"PuzzleMgr", &features::AddPuzzleMgr, Provides<IPuzzleRewardLimit>()},
        // What the puzzle's model asks of its board.
        {"PuzzleBoardPeer", &features::AddPuzzleBoardPeer, Provides<puzzle::IPuzzleBoard>()},
        {"ProductMgr", &features::AddProductMgr, Provides<IShopItems>()},
        // The shop model after the catalogue it groups; the pager opens its page.
        {"ShopMgr", &features::AddShopMgr,
         Provides<IShopPage, pet::IPetQuickBuy, IShopItemDesc, IShopWindows, IPayChannelPicker, IPayDeliveries,
                  activity::IDailyPackShop>()},
        // The wheel event; the slot's "score" symbols show while its rules count them.
        {"WheelEventMgr", &features::AddWheelEventMgr, Provides<slot::IScoreEvent>()},
        // The local payment channels' records and the pushes that end a web payment.
        {"LocalPayManager", &features::AddLocalPayManager, {}},
        // The cash-out event; it registers its activity record and the audit push.
        {"EarningOnlineMgr", &features::AddEarningOnlineMgr, Provides<IEarningOnline, IRedCoins>()},
        // The treasure hunt; broadcast 4000 and jump 103; its score icons' flights.
        {"LunaTreasureHuntMgr", &features::AddLunaTreasureHuntMgr, Provides<IPropIconFlights>()},
        {"LimitCardBoxMgr", &features::AddLimitCardBoxMgr, Provides<ILimitCardBox, IShopLimitCardBoxes>()},
        {"MinecraftMgr", &features::AddMinecraftMgr, Provides<IMinecraftProps, IMinecraftExchangeLimit>()},
        {"TrackingAuthorityMgr", &features::AddTrackingAuthorityMgr, {}},
        {"MultiStagePackMgr", &features::AddMultiStagePackMgr, {}},
        {"MutiPayGiftBagMgr", &features::AddMutiPayGiftBagMgr, {}},
        {"AIHelpFacade", &features::AddAIHelpFacade, Provides<ISupportDesk>()},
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
