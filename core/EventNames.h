#pragma once
// The names of the events on the bus, in declaration order. A constant's value is its
// name, except for the few whose name on the bus differs; `AfterPropertyChanged` is a
// pattern that takes the property key in place of "{0}".
//
// Each constant is an `EventName`: its text with the text's hash, both fixed at compile
// time, so raising or hearing a named event never hashes its name.
//
// GAME_EVENT_NAMES(X) lists them as X(constant, value), for code that needs all of them.

#include <cstdint>
#include <string>
#include <string_view>

// clang-format off
#define GAME_EVENT_NAMES(X) \
    X(RequestSuccess, "RequestSuccess") \
    X(LoginSuccess, "LoginSuccess") \
    X(PreGameStartLoadingPhase0, "PreGameStartLoadingPhase0") \
    X(PreGameStartLoadingPhase1, "PreGameStartLoadingPhase1") \
    X(PreGameStartLoadingPhase2, "PreGameStartLoadingPhase2") \
    X(PreGameStartLoadingPhase3, "PreGameStartLoadingPhase3") \
    X(PreGameStartLoadingPhase4, "PreGameStartLoadingPhase4") \
    X(GameStart, "GameStart") \
    X(Logout, "Logout") \
    X(CameraStatus, "CameraStatus") \
    X(GameUpdated, "GameUpdated") \
    X(OpenWindow, "WindowChange") \
    X(CloseWindow, "CloseWindow") \
    X(NewDays, "NewDays") \
    X(UserCardDataBack, "UserCardDataBack") \
    X(UpdateNoticeNum, "UpdateNoticeNum") \
    X(UpdateMenuNotice, "UpdateMenuNotice") \
    X(OnLineLoss, "OnlineLoss") \
    X(OnGainPushReward, "OnGainPushReward") \
    X(OnSetupDynamicConfig, "OnSetupDynamicConfig") \
    X(FontReloaded, "FontReloaded") \
    X(RequestFail, "RequestFail") \
    X(RefreshSafeArea, "RefreshSafeArea") \
    X(OnButtonClick, "OnButtonClick") \
    X(OnPropIconBundleLoaded, "OnPropIconBundleLoaded") \
    X(OnHeadFrameBundleLoaded, "OnHeadFrameBundleLoaded") \
    X(HeadFrameChanged, "HeadFrameChanged") \
    X(OnSelectHeadFrame, "OnSelectHeadFrame") \
    X(OnConstructGotReward, "OnConstructGotReward") \
    X(OnRewardDisplayComplete, "OnRewardDisplayComplete") \
    X(BeforePropertyChanged, "BeforePropertyChanged") \
    X(AfterPropertyChanged, "AfterPropertyChanged_{0}") \
    X(CashKingChange, "CashKingChange") \
    X(ShieldGainRotateFinish, "ShieldGainRotateFinish") \
    X(ShieldFly, "ShieldFly") \
    X(StarFly, "StarFly") \
    X(WheelShieldToSpin, "WheelShieldToSpin") \
    X(RefreshWheelPower, "RefreshWheelPower") \
    X(WheelMultipleChange, "WheelMultipleChange") \
    X(BetGainDrop, "BetGainDrop") \
    X(OnWheelRotateFinish, "OnWheelRotateFinish") \
    X(WheelEngryNotEnough, "WheelEngryNotEnough") \
    X(WheelAutoPlayStateChanged, "WheelAutoPlayStateChanged") \
    X(AttackStatus, "AttackStatus") \
    X(AttackSwitchTarget, "AttackSwitchTarget") \
    X(AttackSelect, "AttackSelect") \
    X(AttackBearEmerge, "AttackBearEmerge") \
    X(AttackShellHitLand, "AttackShellHitLand") \
    X(ToSteal, "ToSteal") \
    X(StealStatus, "StealStatus") \
    X(ShowStealEffectOnWheel, "ShowStealEffectOnWheel") \
    X(ShowAttackEffectOnWheel, "ShowAttackEffectOnWheel") \
    X(CashKingHeadFlyingOver, "CashKingHeadFlyingOver") \
    X(SelfBeAttacked, "SelfBeAttacked") \
    X(Build, "Build") \
    X(RecoverBuilding, "RecoverBuilding") \
    X(BuildEffect, "BuildEffect") \
    X(BuildCloseActive, "BuildCloseActive") \
    X(GetShield, "GetShield") \
    X(ShieldAttacked, "ShieldAttacked") \
    X(InsetMiniShield, "InsetMiniShield") \
    X(HideMiniShieldUseUI, "HideMiniShieldUseUI") \
    X(MiniShieldBeAttacked, "MiniShieldBeAttacked") \
    X(MiniShieldViewUpdate, "MiniShieldViewUpdate") \
    X(BuildingNumChanged, "BuildingNumChanged") \
    X(BuildingComplete, "BuildingComplete") \
    X(BuildRequestAllComplete, "BuildRequestAllComplete") \
    X(NewIsland, "NewIsland") \
    X(ToSelfIsland, "ToSelfIsland") \
    X(ToFriendIsland, "ToFriendIsland") \
    X(FriendIslandDataBack, "FriendIslandDataBack") \
    X(HideFriendIsland, "HideFriendIsland") \
    X(IslandButtonClick, "IslandButtonClick") \
    X(NewbieGuideFinish, "NewbieGuideFinish") \
    X(GuideStepChanged, "GuideStepChanged") \
    X(BetMultipleGuidePlayFinish, "BetMultipleGuidePlayFinish") \
    X(BetMultipleNewGuideStarting, "BetMultipleNewGuideStarting") \
    X(BetMultipleChangeSignal, "BetMultipleChangeSignal") \
    X(ProductInfoBack, "ProductInfoBack") \
    X(PlatformDelivery, "PaymentDelivery") \
    X(TradeGoodsSucc, "TradeGoodsSucc") \
    X(TradeSuccessBeforeShowReward, "TradeSuccessBeforeShowReward") \
    X(TradeFailed, "TradeFailed") \
    X(PaySucc, "PaySucc") \
    X(PaySuccessBeforeShowReward, "PaySuccessBeforeShowReward") \
    X(PaymentStoped, "PaymentStoped") \
    X(ProductCfgRspBack, "ProductCfgRspBack") \
    X(PayOfficalPriceBack, "PayOfficalPriceBack") \
    X(FreshShopPosition, "FreshShopPosition") \
    X(FreshDisAndSendState, "FreshDisAndSendState") \
    X(PetUseSkill, "PetUseSkill") \
    X(PetRawImg, "PetRawImg") \
    X(PetCarryEffect, "PetCarryEffect") \
    X(PetEnergyUpdate, "PetEnergyUpdate") \
    X(MyFriendDataChange, "MyFriendDataChange") \
    X(MyFriendClaimSpinUpdate, "MyFriendClaimSpinUpdate") \
    X(FriendListChanged, "OnRefreshFriendList") \
    X(RefreshFriendStatus, "RefreshFriendStatus") \
    X(RefreshFriendHelpRedDot, "RefreshFriendHelpRedDot") \
    X(ChatNewMsg, "MyFriendNewMsg") \
    X(OpenPrivateChat, "OpenPrivateChat") \
    X(ChatJoinRoomSucc, "ChatJoinRoomSucc") \
    X(DungeonShellBomb, "DungeonShellBomb") \
    X(DungeonBattleViewUpdate, "DungeonBattleViewUpdate") \
    X(DungeonBossWeak, "DungeonBossWeak") \
    X(ExitDungeon, "ExitDungeon") \
    X(ExitDungeonBattle, "ExitDungeonBattle") \
    X(DungeonFriendAttack, "DungeonFriendAttack") \
    X(EnterDungeonBattle, "EnterDungeonBattle") \
    X(DungeonGetAssistReward, "DungeonGetAssistReward") \
    X(DungeonRage, "DungeonRage") \
    X(DungeonMiss, "DungeonMiss") \
    X(OnPuzzleDataBack, "OnPuzzleDataBack") \
    X(UnloadPuzzle, "UnloadPuzzle") \
    X(UnloadPuzzleFinish, "UnloadPuzzleFinish") \
    X(PuzzleRewardLimitRefresh, "PuzzleRewardLimitRefresh") \
    X(OnSendPuzzleSuccess, "OnSendPuzzleSuccess") \
    X(OnAngryBirdDataBack, "OnAngryBirdDataBack") \
    X(AngryBirdEnter, "AngryBirdEnter") \
    X(AngryBirdUpdateProp, "AngryBirdUpdateProp") \
    X(RefreshAngryBirdMsg, "RefreshAngryBirdMsg") \
    X(RefreshAngryBirdMsgRedPoint, "RefreshAngryBirdMsgRedPoint") \
    X(OnTaskCenterClose, "OnTaskCenterClose") \
    X(RefreshRecallPanel, "RefreshRecallPanel") \
    X(GetInviteRewardSuccess, "GetInviteRewardSuccess") \
    X(UpdateMessageSize, "UpdateUIMessageSize") \
    X(UpdateMailSize, "UpdateMailSize") \
    X(RefreshMessageCenterRedPoint, "RefreshMessageCenterRedPoint") \
    X(OnHandleMessageData, "OnHandleMessageData") \
    X(OnHandleMailData, "OnHandleMailData") \
    X(UpdateMailRewardStatus, "UpdateMailRewardStatus") \
    X(ActivityDataReady, "ActivityDataReady") \
    X(RefreshActivityStatus, "RefreshActivityStatus") \
    X(RefreshActivityNotice, "RefreshActivityNotice") \
    X(MoveToActivityItem, "ToActivityItem") \
    X(OnActionActivityPanelClose, "OnActionActivityPanelClose") \
    X(AttachMainEntranceHangItem, "AttachMainEntranceHangItem") \
    X(UnlockIconUpdate, "UnlockIconUpdate") \
    X(ActivityStatistic, "ActivityStatistic") \
    X(UnionFlagChange, "UnionFlagChange") \
    X(UnionApplyBack, "UnionApplyBack") \
    X(UnionMemberExit, "UnionMemberExit") \
    X(UnionQuit, "UnionQuit") \
    X(UnionJoin, "UnionJoin") \
    X(UnionMemberJoin, "UnionMemberJoin") \
    X(UnionMemberCountchange, "UnionMemberCountchange") \
    X(PositionChangeSelf, "PositionChangeSelf") \
    X(PositionChangeMember, "PositionChangeMember") \
    X(OpenUnion, "OpenUnion") \
    X(CloseUnion, "CloseUnion") \
    X(ToUnionPanel, "ToUnionPanel") \
    X(UnionModify, "UnionModify") \
    X(UnionAgreeJoin, "UnionAgreeJoin") \
    X(UnionRed, "UnionRed") \
    X(UnionInfoUpdate, "UnionInfoUpdate") \
    X(UnionGroupRewardUpdate, "UnionGroupRewardUpdate") \
    X(UnionLevelUp, "UnionLevelUp") \
    X(UnionStoreExchangeSuc, "UnionStoreExchangeSuc") \
    X(UnionStroePropSoldOut, "UnionStroePropSoldOut") \
    X(UnionTimeLimitTips, "UnionTimeLimitTips") \
    X(MapGoldClaim, "GoldClaim") \
    X(RefreshUIMain, "RefreshUIMain") \
    X(UIMainBuyActive, "UIMainBuyActive") \
    X(SetUIMainPropVisible, "SetUIMainPropVisible") \
    X(SelectWheelHelpCard, "SelectWheelHelpCard") \
    X(ClaimConsumeCumulationReward, "ClaimConsumeCumulationReward") \
    X(GuardCardDataBack, "GuardCardDataBack") \
    X(ActionCardDataBack, "ActionCardDataBack") \
    X(GuardCardNumChange, "GuardCardNumChange") \
    X(GuardCardChooseAllCard, "GuardCardChooseAllCard") \
    X(GuardCardExchangeSucc, "GuardCardExchangeSucc") \
    X(GuardCardRefreshGroupNewStatus, "GuardCardRefreshGroupNewStatus") \
    X(OnUniversalCardUseSuccess, "OnUniversalCardUseSuccess") \
    X(OnChangeGuardCardShowMode, "OnChangeGuardCardShowMode") \
    X(RefreshSceneSubsidyStatus, "RefreshSceneSubsidy") \
    X(AdvertisingLotteryReward, "AdvertisingLotteryReward") \
    X(OnGetSceneSubsidyReward, "OnGetSceneSubsidyReward") \
    X(OnADBoxFreshed, "OnADBoxFreshed") \
    X(WishTreeRefreshData, "WishTreeRefreshData") \
    X(WishTreeGetTargetRewardResult, "WishTreeGetTargetRewardResult") \
    X(WishTreeEnireBroadcast, "WishTreeEnireBroadcast") \
    X(WishTreeWishResult, "WishTreeWishResult") \
    X(TradeSystemExchangeStateChanged, "TradeSystemExchangeStateChanged") \
    X(RefreshRecruitment, "RefreshRecruitment") \
    X(IslandChampionRankChange, "IslandChampionRankChange") \
    X(IslandChampionStatusChange, "IslandChampionStatusChange") \
    X(IslandChampionStageRewardChange, "IslandChampionStageRewardChange") \
    X(IslandChampionStageGainScore, "IslandChampionStageGainScore") \
    X(SpriteFly, "SpriteFly") \
    X(NewIntentLink, "NewIntentLink") \
    X(ShareRewardUpdate, "ShareRewardUpdate") \
    X(EnterSmashEggs, "EnterSmashEggs") \
    X(ExitSmashEggs, "ExitSmashEggs") \
    X(GainOneHammer, "GainOneHammer") \
    X(GainHammerAnimatFinish, "GainHammerAnimatFinish") \
    X(UIDisplayReward3dClickClaimBtn, "UIDisplayReward3dClickClaimBtn") \
    X(MapIslandClick, "MapIslandClick") \
    X(PassActivePass, "PassActivePass") \
    X(PassActivePassTips, "PassActivePassTips") \
    X(PassActivePassUpdateItem, "PassActivePassUpdateItem") \
    X(PassBuyPassBoost, "PassBuyPassBoost") \
    X(PassGotReward, "PassGotReward") \
    X(PassClaimAllRewards, "PassClaimAllRewards") \
    X(PassHideListItemLight, "PassHideListItemLight") \
    X(PassUnlockListItemLight, "PassUnlockListItemLight") \
    X(PassShowListItemLight, "PassShowListItemLight") \
    X(PassRefreshListItem, "PassRefreshListItem") \
    X(OnIndentMissionDataBack, "OnIndentMissionDataBack") \
    X(OnIndentMissionNumChange, "OnIndentMissionNumChange") \
    X(OnScratchInfoDataBack, "OnScratchInfoDataBack") \
    X(OnScratchRewardDataBack, "OnScratchRewardDataBack") \
    X(OnScratchBuyQuestBack, "OnScratchBuyQuestBack") \
    X(ScratchFreshBuyBtn, "ScratchFreshBuyBtn") \
    X(OnUIScratchItemChanged, "OnUIScratchItemChanged") \
    X(ScratchFreshRemainNum, "ScratchFreshRemainNum") \
    X(OnScratchNoRewardDataBack, "OnScratchNoRewardDataBack") \
    X(SkinUIDownloadComplete, "SkinUIDownloadComplete") \
    X(HideNewIslandPanel, "HideNewIslandPanel") \
    X(BigPackBuyTimesChange, "BigPackBuyTimesChange") \
    X(UIBigPackInputState, "UIBigPackInputState") \
    X(ShowGuideStory, "ShowGuideStory") \
    X(FucConfigBack, "FucConfigBack") \
    X(FucUnlockGuideComplete, "FucUnlockGuideComplete") \
    X(FucTimeToChangeIcon, "FucTimeToChangeIcon") \
    X(HammyPartyClaimStageReward, "HammyPartyClaimStageReward") \
    X(HammyPartyLotteryResult, "HammyPartyLotteryResult") \
    X(HammyPartyUpdateProgress, "HammyPartyUpdateProgress") \
    X(HammyPartyHanderBroadcast, "HammyPartyHanderBroadcast") \
    X(HammyPartyActIsDone, "HammyPartyActIsDone") \
    X(HammyPartyPlayEnterAni, "HammyPartyPlayEnterAni") \
    X(StarFlyComplete, "StarFlyComplete") \
    X(RefreshNavigationNoticeStatus, "RefreshNavigationNoticeStatus") \
    X(RefreshNavigationSpecialStatus, "RefreshNavigationSpecialStatus") \
    X(ShowNavigationBubble, "ShowNavigationBubble") \
    X(OnSelectedPageChange, "OnSelectedPageChange") \
    X(JumpToAssignedPage, "JumpToAssignedPage") \
    X(JumpToDefaultPage, "JumpToDefaultPage") \
    X(OnClickCurrentSelectTabAgain, "OnClickCurrentSelectTabAgain") \
    X(PlayNavigationIconHitAni, "PlayNavigationIconHitAni") \
    X(PlayNavigationUnlockAni, "PlayNavigationUnlockAni") \
    X(WheelAutoPlayGuideChange, "WheelAutoPlayGuideChange") \
    X(LocalPaymentCfgBack, "LocalPaymentCfgBack") \
    X(LocalPaymentChannelChange, "LocalPaymentChannelChange") \
    X(EarningOnlineRefreshUI, "EarningOnlineRefreshUI") \
    X(EarningOnlineApplySucc, "EarningOnlineApplySucc") \
    X(FreshEarningOnlineInviteItems, "FreshEarningOnlineInviteItems") \
    X(EarningOnlineSkinBack, "EarningOnlineSkinBack") \
    X(LunaTreasureHuntBetChange, "LunaTreasureHuntBetChange") \
    X(LunaTreasureHuntBroadcastMsg, "LunaTreasureHuntBroadcastMsg") \
    X(LimitCardBoxDataBack, "LimitCardBoxDataBack") \
    X(LimitCardBoxItemsChange, "LimitCardBoxItemsChange") \
    X(MinecraftUpdateProp, "MinecraftUpdateProp") \
    X(MinecraftRefreshPropNum, "MinecraftRefreshPropNum") \
    X(MinecraftRefreshRedPoint, "MinecraftRefreshRedPoint") \
    X(MultiStagePackBuyTimeChange, "MultiStagePackBuyTimeChange") \
    X(UIMultiStagePackInputState, "UIMultiStagePackInputState") \
    X(CheckInviteStageReward, "GetInviteStageReward") \
    X(GiftCodeRedeemed, "GiftCodeRedeemed")
// clang-format on

namespace game {

// A constant event name: reads as the string view, C string and string it holds, as the
// plain text constants it replaces did, and carries the hash the bus files its
// listeners under.
class EventName : public std::string_view {
public:
    // FNV-1a over the bytes; the bus hashes texts from elsewhere the same way.
    static constexpr std::uint32_t Hash(std::string_view text) noexcept {
        std::uint32_t hash = 2166136261u;
        for (char c : text) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        return hash;
    }

    consteval EventName(const char* text) : std::string_view(text), hash_(Hash(text)) {}  // NOLINT

    constexpr std::uint32_t hash() const noexcept { return hash_; }
    constexpr operator const char*() const noexcept { return data(); }  // NOLINT: literals are terminated
    operator std::string() const { return std::string(data(), size()); }  // NOLINT

    // Text comparisons, where the view and the pointer would both fit.
    friend constexpr bool operator==(const EventName& a, const EventName& b) noexcept {
        return std::string_view(a) == std::string_view(b);
    }
    friend constexpr bool operator==(const EventName& a, const char* b) noexcept {
        return b && std::string_view(a) == std::string_view(b);
    }

private:
    std::uint32_t hash_;
};

struct EventNames {
#define GAME_EVENT_NAME_CONSTANT(name, value) static constexpr EventName name{value};
    GAME_EVENT_NAMES(GAME_EVENT_NAME_CONSTANT)
#undef GAME_EVENT_NAME_CONSTANT
};

}  // namespace game
