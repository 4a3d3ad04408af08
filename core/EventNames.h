#pragma once
// The names of the events on the bus, in declaration order. A constant's value is its
// name, except for the few whose name on the bus differs; `AfterPropertyChanged` is a
// pattern that takes the property key in place of "{0}".
//
// Each constant is an `EventName`: its text with the text's hash, both fixed at compile
// time, so raising or hearing a named event never hashes its name. Only this table makes
// them, so an event the bus carries is always one listed here: a mistyped name does not
// compile. A name that comes as data (`OwnedEventName::FromRuntimeText`) is an
// `OwnedEventName`; a typed pattern's concrete name (`AfterPropertyChanged.With("gold")`)
// a `TypedOwnedEventName`.
//
// An event that carries anything names its payload type in a third column and is a
// `TypedEventName<Payload>`: raised only with that payload, heard only by listeners that
// take it, so a raiser and a listener cannot disagree on it. An event without one carries
// nothing: it is raised bare and heard by listeners that take nothing. The payload types are only
// declared here (the records live in the layers above; a platform's JSON document is
// nlohmann's forward-declared `json`).
//
// GAME_EVENT_NAMES(X) lists them as X(constant, value[, payload]), for code that needs all
// of them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/EngineFwd.h"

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
    X(Logout, "Logout", ::pb::LoginType) \
    X(CameraStatus, "CameraStatus", ::game::CameraStatus) \
    X(GameUpdated, "GameUpdated") \
    X(OpenWindow, "WindowChange", BackInfo) \
    X(CloseWindow, "CloseWindow", BackInfo) \
    X(NewDays, "NewDays") \
    X(UserCardDataBack, "UserCardDataBack") \
    X(UpdateNoticeNum, "UpdateNoticeNum") \
    X(UpdateMenuNotice, "UpdateMenuNotice", bool) \
    X(OnLineLoss, "OnlineLoss") \
    X(OnGainPushReward, "OnGainPushReward", std::shared_ptr<PushRewardShowParam>) \
    X(OnSetupDynamicConfig, "OnSetupDynamicConfig") \
    X(FontReloaded, "FontReloaded") \
    X(RequestFail, "RequestFail", std::string) \
    X(RefreshSafeArea, "RefreshSafeArea") \
    X(OnButtonClick, "OnButtonClick") \
    X(OnPropIconBundleLoaded, "OnPropIconBundleLoaded", PropertyItem) \
    X(OnHeadFrameBundleLoaded, "OnHeadFrameBundleLoaded") \
    X(HeadFrameChanged, "HeadFrameChanged") \
    X(OnSelectHeadFrame, "OnSelectHeadFrame", std::int32_t) \
    X(OnConstructGotReward, "OnConstructGotReward", std::shared_ptr<RewardDisplayInfo>) \
    X(OnRewardDisplayComplete, "OnRewardDisplayComplete", std::shared_ptr<RewardDisplayInfo>) \
    X(BeforePropertyChanged, "BeforePropertyChanged", ValueChangedInfo) \
    X(AfterPropertyChanged, "AfterPropertyChanged_{0}", std::int64_t) \
    X(CashKingChange, "CashKingChange", CashKingUpdateParam) \
    X(ShieldGainRotateFinish, "ShieldGainRotateFinish") \
    X(ShieldFly, "ShieldFly", engine::Vector3) \
    X(StarFly, "StarFly", engine::Vector3) \
    X(WheelShieldToSpin, "WheelShieldToSpin", std::int32_t) \
    X(RefreshWheelPower, "RefreshWheelPower") \
    X(WheelMultipleChange, "WheelMultipleChange", std::int32_t) \
    X(BetGainDrop, "BetGainDrop", UIBetDropParam) \
    X(OnWheelRotateFinish, "OnWheelRotateFinish", std::string) \
    X(WheelEngryNotEnough, "WheelEngryNotEnough") \
    X(WheelAutoPlayStateChanged, "WheelAutoPlayStateChanged", slot::WheelButtonState) \
    X(AttackStatus, "AttackStatus", ::game::AttackStatus) \
    X(AttackSwitchTarget, "AttackSwitchTarget", std::shared_ptr<InteractTargetDataBase>) \
    X(AttackSelect, "AttackSelect") \
    X(AttackBearEmerge, "AttackBearEmerge") \
    X(AttackShellHitLand, "AttackShellHitLand") \
    X(ToSteal, "ToSteal") \
    X(StealStatus, "StealStatus", ::game::StealStatus) \
    X(ShowStealEffectOnWheel, "ShowStealEffectOnWheel") \
    X(ShowAttackEffectOnWheel, "ShowAttackEffectOnWheel") \
    X(CashKingHeadFlyingOver, "CashKingHeadFlyingOver") \
    X(SelfBeAttacked, "SelfBeAttacked", std::shared_ptr<const pb::BroadcastFired>) \
    X(Build, "Build", island::ShowBuildInfo) \
    X(RecoverBuilding, "RecoverBuilding", std::int32_t) \
    X(BuildEffect, "BuildEffect") \
    X(BuildCloseActive, "BuildCloseActive", bool) \
    X(GetShield, "GetShield") \
    X(ShieldAttacked, "ShieldAttacked") \
    X(InsetMiniShield, "InsetMiniShield") \
    X(HideMiniShieldUseUI, "HideMiniShieldUseUI", island::MiniShieldUseEnded) \
    X(MiniShieldBeAttacked, "MiniShieldBeAttacked", std::int32_t) \
    X(MiniShieldViewUpdate, "MiniShieldViewUpdate") \
    X(BuildingNumChanged, "BuildingNumChanged") \
    X(BuildingComplete, "BuildingComplete") \
    X(BuildRequestAllComplete, "BuildRequestAllComplete") \
    X(NewIsland, "NewIsland") \
    X(ToSelfIsland, "ToSelfIsland", std::int32_t) \
    X(ToFriendIsland, "ToFriendIsland", std::int64_t) \
    X(FriendIslandDataBack, "FriendIslandDataBack", std::shared_ptr<IslandData>) \
    X(HideFriendIsland, "HideFriendIsland") \
    X(IslandButtonClick, "IslandButtonClick", std::int32_t) \
    X(NewbieGuideFinish, "NewbieGuideFinish") \
    X(GuideStepChanged, "GuideStepChanged", std::int32_t) \
    X(BetMultipleGuidePlayFinish, "BetMultipleGuidePlayFinish") \
    X(BetMultipleNewGuideStarting, "BetMultipleNewGuideStarting") \
    X(BetMultipleChangeSignal, "BetMultipleChangeSignal") \
    X(ProductInfoBack, "ProductInfoBack", nlohmann::json) \
    X(PlatformDelivery, "PaymentDelivery", nlohmann::json) \
    X(TradeGoodsSucc, "TradeGoodsSucc", std::shared_ptr<ShopListItem>) \
    X(TradeSuccessBeforeShowReward, "TradeSuccessBeforeShowReward", std::shared_ptr<ShopListItem>) \
    X(TradeFailed, "TradeFailed", std::shared_ptr<ShopListItem>) \
    X(PaySucc, "PaySucc", std::shared_ptr<ShopListItem>) \
    X(PaySuccessBeforeShowReward, "PaySuccessBeforeShowReward", std::shared_ptr<ShopListItem>) \
    X(PaymentStoped, "PaymentStoped", PayResult) \
    X(ProductCfgRspBack, "ProductCfgRspBack") \
    X(PayOfficalPriceBack, "PayOfficalPriceBack") \
    X(FreshShopPosition, "FreshShopPosition") \
    X(FreshDisAndSendState, "FreshDisAndSendState") \
    X(PetUseSkill, "PetUseSkill", std::int32_t) \
    X(PetRawImg, "PetRawImg", pet::PetRawImgAction) \
    X(PetCarryEffect, "PetCarryEffect", bool) \
    X(PetEnergyUpdate, "PetEnergyUpdate", std::int32_t) \
    X(MyFriendDataChange, "MyFriendDataChange", FriendDataChange) \
    X(MyFriendClaimSpinUpdate, "MyFriendClaimSpinUpdate") \
    X(FriendListChanged, "OnRefreshFriendList") \
    X(RefreshFriendStatus, "RefreshFriendStatus") \
    X(RefreshFriendHelpRedDot, "RefreshFriendHelpRedDot") \
    X(ChatNewMsg, "MyFriendNewMsg", std::shared_ptr<NewMsgInfo>) \
    X(OpenPrivateChat, "OpenPrivateChat") \
    X(ChatJoinRoomSucc, "ChatJoinRoomSucc", ChatRoomType) \
    X(DungeonShellBomb, "DungeonShellBomb", dungeon::DungeonShellBombInfo) \
    X(DungeonBattleViewUpdate, "DungeonBattleViewUpdate") \
    X(DungeonBossWeak, "DungeonBossWeak") \
    X(ExitDungeon, "ExitDungeon") \
    X(ExitDungeonBattle, "ExitDungeonBattle") \
    X(DungeonFriendAttack, "DungeonFriendAttack", std::int32_t) \
    X(EnterDungeonBattle, "EnterDungeonBattle") \
    X(DungeonGetAssistReward, "DungeonGetAssistReward") \
    X(DungeonRage, "DungeonRage") \
    X(DungeonMiss, "DungeonMiss") \
    X(OnPuzzleDataBack, "OnPuzzleDataBack") \
    X(UnloadPuzzle, "UnloadPuzzle", std::int32_t) \
    X(UnloadPuzzleFinish, "UnloadPuzzleFinish", std::int32_t) \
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
    X(UpdateMessageSize, "UpdateUIMessageSize", engine::GameObject*) \
    X(UpdateMailSize, "UpdateMailSize", engine::GameObject*) \
    X(RefreshMessageCenterRedPoint, "RefreshMessageCenterRedPoint") \
    X(OnHandleMessageData, "OnHandleMessageData") \
    X(OnHandleMailData, "OnHandleMailData") \
    X(UpdateMailRewardStatus, "UpdateMailRewardStatus", std::vector<std::int32_t>) \
    X(ActivityDataReady, "ActivityDataReady") \
    X(RefreshActivityStatus, "RefreshActivityStatus", std::string) \
    X(RefreshActivityNotice, "RefreshActivityNotice", std::string) \
    X(MoveToActivityItem, "ToActivityItem", std::string) \
    X(OnActionActivityPanelClose, "OnActionActivityPanelClose") \
    X(AttachMainEntranceHangItem, "AttachMainEntranceHangItem", MainEntranceHangItemInfo) \
    X(UnlockIconUpdate, "UnlockIconUpdate") \
    X(ActivityStatistic, "ActivityStatistic", std::string) \
    X(UnionFlagChange, "UnionFlagChange", std::int32_t) \
    X(UnionApplyBack, "UnionApplyBack", std::int32_t) \
    X(UnionMemberExit, "UnionMemberExit", std::int64_t) \
    X(UnionQuit, "UnionQuit", bool) \
    X(UnionJoin, "UnionJoin", std::int32_t) \
    X(UnionMemberJoin, "UnionMemberJoin") \
    X(UnionMemberCountchange, "UnionMemberCountchange") \
    X(PositionChangeSelf, "PositionChangeSelf", UnionMemberType) \
    X(PositionChangeMember, "PositionChangeMember", UnionPositionChange) \
    X(OpenUnion, "OpenUnion", std::int32_t) \
    X(CloseUnion, "CloseUnion") \
    X(ToUnionPanel, "ToUnionPanel", std::int32_t) \
    X(UnionModify, "UnionModify") \
    X(UnionAgreeJoin, "UnionAgreeJoin", std::vector<std::int32_t>) \
    X(UnionRed, "UnionRed", UnionRedPair) \
    X(UnionInfoUpdate, "UnionInfoUpdate") \
    X(UnionGroupRewardUpdate, "UnionGroupRewardUpdate") \
    X(UnionLevelUp, "UnionLevelUp") \
    X(UnionStoreExchangeSuc, "UnionStoreExchangeSuc") \
    X(UnionStroePropSoldOut, "UnionStroePropSoldOut") \
    X(UnionTimeLimitTips, "UnionTimeLimitTips") \
    X(MapGoldClaim, "GoldClaim", engine::Transform*) \
    X(RefreshUIMain, "RefreshUIMain") \
    X(UIMainBuyActive, "UIMainBuyActive", bool) \
    X(SetUIMainPropVisible, "SetUIMainPropVisible", UIMainVisibleParam) \
    X(SelectWheelHelpCard, "SelectWheelHelpCard", std::int32_t) \
    X(ClaimConsumeCumulationReward, "ClaimConsumeCumulationReward") \
    X(GuardCardDataBack, "GuardCardDataBack") \
    X(ActionCardDataBack, "ActionCardDataBack") \
    X(GuardCardNumChange, "GuardCardNumChange", std::shared_ptr<GuardCardCardData>) \
    X(GuardCardChooseAllCard, "GuardCardChooseAllCard", std::shared_ptr<std::vector<std::pair<std::string, int>>>) \
    X(GuardCardExchangeSucc, "GuardCardExchangeSucc", std::shared_ptr<GuardCardExchangeItemData>) \
    X(GuardCardRefreshGroupNewStatus, "GuardCardRefreshGroupNewStatus", std::shared_ptr<GuardCardGroupData>) \
    X(OnUniversalCardUseSuccess, "OnUniversalCardUseSuccess") \
    X(OnChangeGuardCardShowMode, "OnChangeGuardCardShowMode", GuardCardItemShowMode) \
    X(RefreshSceneSubsidyStatus, "RefreshSceneSubsidy") \
    X(AdvertisingLotteryReward, "AdvertisingLotteryReward", ::game::AdvertisingLotteryReward) \
    X(OnGetSceneSubsidyReward, "OnGetSceneSubsidyReward", std::string) \
    X(OnADBoxFreshed, "OnADBoxFreshed") \
    X(WishTreeRefreshData, "WishTreeRefreshData") \
    X(WishTreeGetTargetRewardResult, "WishTreeGetTargetRewardResult", wishtree::WishTreeTargetType) \
    X(WishTreeEnireBroadcast, "WishTreeEnireBroadcast", std::shared_ptr<const wishtree::EntireBoxPlayerInfo>) \
    X(WishTreeWishResult, "WishTreeWishResult", std::shared_ptr<RewardDisplayInfo>) \
    X(TradeSystemExchangeStateChanged, "TradeSystemExchangeStateChanged") \
    X(RefreshRecruitment, "RefreshRecruitment") \
    X(IslandChampionRankChange, "IslandChampionRankChange", std::int32_t) \
    X(IslandChampionStatusChange, "IslandChampionStatusChange", std::int32_t) \
    X(IslandChampionStageRewardChange, "IslandChampionStageRewardChange", bool) \
    X(IslandChampionStageGainScore, "IslandChampionStageGainScore") \
    X(SpriteFly, "SpriteFly", std::shared_ptr<PropFlyParam>) \
    X(NewIntentLink, "NewIntentLink", std::string) \
    X(ShareRewardUpdate, "ShareRewardUpdate") \
    X(EnterSmashEggs, "EnterSmashEggs") \
    X(ExitSmashEggs, "ExitSmashEggs") \
    X(GainOneHammer, "GainOneHammer") \
    X(GainHammerAnimatFinish, "GainHammerAnimatFinish") \
    X(UIDisplayReward3dClickClaimBtn, "UIDisplayReward3dClickClaimBtn") \
    X(MapIslandClick, "MapIslandClick", std::int32_t) \
    X(PassActivePass, "PassActivePass") \
    X(PassActivePassTips, "PassActivePassTips") \
    X(PassActivePassUpdateItem, "PassActivePassUpdateItem") \
    X(PassBuyPassBoost, "PassBuyPassBoost", std::int32_t) \
    X(PassGotReward, "PassGotReward", ::game::pass::PassGetRewardParam) \
    X(PassClaimAllRewards, "PassClaimAllRewards", ::game::pass::PassGetRewardParam) \
    X(PassHideListItemLight, "PassHideListItemLight") \
    X(PassUnlockListItemLight, "PassUnlockListItemLight") \
    X(PassShowListItemLight, "PassShowListItemLight") \
    X(PassRefreshListItem, "PassRefreshListItem") \
    X(OnIndentMissionDataBack, "OnIndentMissionDataBack") \
    X(OnIndentMissionNumChange, "OnIndentMissionNumChange") \
    X(OnScratchInfoDataBack, "OnScratchInfoDataBack") \
    X(OnScratchRewardDataBack, "OnScratchRewardDataBack") \
    X(OnScratchBuyQuestBack, "OnScratchBuyQuestBack", scratchcard::MyScratchCardBuyType) \
    X(ScratchFreshBuyBtn, "ScratchFreshBuyBtn", scratchcard::MyScratchCardBuyType) \
    X(OnUIScratchItemChanged, "OnUIScratchItemChanged", scratchcard::ScratchItemRewardEffectParam) \
    X(ScratchFreshRemainNum, "ScratchFreshRemainNum") \
    X(OnScratchNoRewardDataBack, "OnScratchNoRewardDataBack") \
    X(SkinUIDownloadComplete, "SkinUIDownloadComplete", std::string) \
    X(HideNewIslandPanel, "HideNewIslandPanel") \
    X(BigPackBuyTimesChange, "BigPackBuyTimesChange", BigPackBuyTimeChangeParam) \
    X(UIBigPackInputState, "UIBigPackInputState", bool) \
    X(ShowGuideStory, "ShowGuideStory") \
    X(FucConfigBack, "FucConfigBack") \
    X(FucUnlockGuideComplete, "FucUnlockGuideComplete") \
    X(FucTimeToChangeIcon, "FucTimeToChangeIcon") \
    X(HammyPartyClaimStageReward, "HammyPartyClaimStageReward", bool) \
    X(HammyPartyLotteryResult, "HammyPartyLotteryResult", std::shared_ptr<lottery::HammyLotteryRspData>) \
    X(HammyPartyUpdateProgress, "HammyPartyUpdateProgress") \
    X(HammyPartyHanderBroadcast, "HammyPartyHanderBroadcast", std::vector<lottery::HammyBoardItemData>) \
    X(HammyPartyActIsDone, "HammyPartyActIsDone") \
    X(HammyPartyPlayEnterAni, "HammyPartyPlayEnterAni") \
    X(StarFlyComplete, "StarFlyComplete") \
    X(RefreshNavigationNoticeStatus, "RefreshNavigationNoticeStatus", std::string) \
    X(RefreshNavigationSpecialStatus, "RefreshNavigationSpecialStatus", std::string) \
    X(ShowNavigationBubble, "ShowNavigationBubble", std::string) \
    X(OnSelectedPageChange, "OnSelectedPageChange", SelectPageChangeParam) \
    X(JumpToAssignedPage, "JumpToAssignedPage", NavigationPageIndex) \
    X(JumpToDefaultPage, "JumpToDefaultPage", std::int32_t) \
    X(OnClickCurrentSelectTabAgain, "OnClickCurrentSelectTabAgain", std::int32_t) \
    X(PlayNavigationIconHitAni, "PlayNavigationIconHitAni", std::int32_t) \
    X(PlayNavigationUnlockAni, "PlayNavigationUnlockAni") \
    X(WheelAutoPlayGuideChange, "WheelAutoPlayGuideChange", bool) \
    X(LocalPaymentCfgBack, "LocalPaymentCfgBack") \
    X(LocalPaymentChannelChange, "LocalPaymentChannelChange") \
    X(EarningOnlineRefreshUI, "EarningOnlineRefreshUI", std::shared_ptr<cashout::EarningOnlineApplyData>) \
    X(EarningOnlineApplySucc, "EarningOnlineApplySucc", std::shared_ptr<cashout::EarningOnlineApplyData>) \
    X(FreshEarningOnlineInviteItems, "FreshEarningOnlineInviteItems", bool) \
    X(EarningOnlineSkinBack, "EarningOnlineSkinBack") \
    X(LunaTreasureHuntBetChange, "LunaTreasureHuntBetChange") \
    X(LunaTreasureHuntBroadcastMsg, "LunaTreasureHuntBroadcastMsg", std::string) \
    X(LimitCardBoxDataBack, "LimitCardBoxDataBack") \
    X(LimitCardBoxItemsChange, "LimitCardBoxItemsChange") \
    X(MinecraftUpdateProp, "MinecraftUpdateProp") \
    X(MinecraftRefreshPropNum, "MinecraftRefreshPropNum", std::shared_ptr<RewardDetailData>) \
    X(MinecraftRefreshRedPoint, "MinecraftRefreshRedPoint") \
    X(MultiStagePackBuyTimeChange, "MultiStagePackBuyTimeChange", bool) \
    X(UIMultiStagePackInputState, "UIMultiStagePackInputState", bool) \
    X(CheckInviteStageReward, "GetInviteStageReward", bool) \
    X(GiftCodeRedeemed, "GiftCodeRedeemed", std::string) \
    X(GuideEventWheelPlaying, "GuideEvent.WheelPlaying", bool) \
    X(MessageCenterContentShown, "MessageCenterContentShown") \
    X(LeaderboardListShown, "LeaderboardListShown", std::string) \
    X(TaskCenterRecallShown, "TaskCenterRecallShown")
// clang-format on

namespace pb {
class BroadcastFired;
enum LoginType : int;
}  // namespace pb

namespace game {

// What the typed events carry.
class AdvertisingLotteryReward;
struct BackInfo;
struct BigPackBuyTimeChangeParam;
class CashKingUpdateParam;
struct FriendDataChange;
class GuardCardCardData;
class GuardCardExchangeItemData;
class GuardCardGroupData;
class IslandData;
class InteractTargetDataBase;
class NewMsgInfo;
class PropFlyParam;
class PushRewardShowParam;
class RewardDisplayInfo;
class ShopListItem;
struct MainEntranceHangItemInfo;
struct PayResult;
struct PropertyItem;
class RewardDetailData;
struct SelectPageChangeParam;
struct UIBetDropParam;
struct UIMainVisibleParam;
struct UnionPositionChange;
struct ValueChangedInfo;
enum class AttackStatus : std::int32_t;
enum class CameraStatus : std::int32_t;
enum class ChatRoomType : std::int32_t;
enum class GuardCardItemShowMode : std::int32_t;
enum class NavigationPageIndex : std::int32_t;
enum class StealStatus : std::int32_t;
enum class UnionMemberType : std::int32_t;
enum class UnionRedType : std::int32_t;
using UnionRedPair = std::pair<UnionRedType, bool>;
namespace cashout {
class EarningOnlineApplyData;
}  // namespace cashout
namespace dungeon {
struct DungeonShellBombInfo;
}  // namespace dungeon
namespace island {
struct MiniShieldUseEnded;
struct ShowBuildInfo;
}  // namespace island
namespace lottery {
struct HammyBoardItemData;
struct HammyLotteryRspData;
}  // namespace lottery
namespace pass {
class PassGetRewardParam;
}  // namespace pass
namespace pet {
struct PetRawImgAction;
}  // namespace pet
namespace slot {
enum class WheelButtonState : std::int32_t;
}  // namespace slot
namespace scratchcard {
enum class MyScratchCardBuyType : std::int32_t;
struct ScratchItemRewardEffectParam;
}  // namespace scratchcard
namespace wishtree {
struct EntireBoxPlayerInfo;
enum class WishTreeTargetType : std::int32_t;
}  // namespace wishtree

class OwnedEventName;
template <class Payload>
class TypedEventName;
template <class Payload>
class TypedOwnedEventName;

// A constant event name: reads as the string view, C string and string it holds, as the
// plain text constants it replaces did, and carries the hash the bus files its
// listeners under. Made only by the tables that befriend it.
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

    constexpr std::uint32_t hash() const noexcept { return hash_; }
    constexpr operator const char*() const noexcept { return data(); }  // NOLINT: literals are terminated
    operator std::string() const { return std::string(data(), size()); }  // NOLINT

    // A pattern's concrete name: `arg` in place of "{0}" (appended when there is none).
    OwnedEventName With(std::string_view arg) const;

    // Text comparisons, where the view and the pointer would both fit.
    friend constexpr bool operator==(const EventName& a, const EventName& b) noexcept {
        return std::string_view(a) == std::string_view(b);
    }
    friend constexpr bool operator==(const EventName& a, const char* b) noexcept {
        return b && std::string_view(a) == std::string_view(b);
    }

private:
    friend struct EventNames;
    friend struct TestEventNames;  // the bus's own tests name events of their own
    template <class>
    friend class TypedEventName;
    consteval EventName(const char* text) : std::string_view(text), hash_(Hash(text)) {}  // NOLINT

    std::uint32_t hash_;
};

// An event name made at run time, owning its text: a pattern's concrete name, or a name
// that arrives as data.
class OwnedEventName {
public:
    // The one way from free text to an event name, for names that come from a table or a
    // server. Code that knows its event names uses the constants.
    static OwnedEventName FromRuntimeText(std::string text) { return OwnedEventName(std::move(text)); }

    OwnedEventName() : OwnedEventName(std::string()) {}

    const std::string& str() const noexcept { return text_; }
    std::string_view view() const noexcept { return text_; }
    const char* c_str() const noexcept { return text_.c_str(); }
    std::uint32_t hash() const noexcept { return hash_; }
    bool empty() const noexcept { return text_.empty(); }
    operator std::string_view() const noexcept { return text_; }  // NOLINT: reads as its text
    operator const std::string&() const noexcept { return text_; }  // NOLINT

    friend bool operator==(const OwnedEventName& a, const OwnedEventName& b) noexcept {
        return a.hash_ == b.hash_ && a.text_ == b.text_;
    }
    friend bool operator==(const OwnedEventName& a, std::string_view b) noexcept { return a.text_ == b; }

private:
    friend class EventName;
    explicit OwnedEventName(std::string text) : text_(std::move(text)), hash_(EventName::Hash(text_)) {}

    std::string text_;
    std::uint32_t hash_;
};

inline OwnedEventName EventName::With(std::string_view arg) const {
    std::string text(data(), size());
    if (auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, arg);
    else
        text.append(arg);
    return OwnedEventName(std::move(text));
}

// A constant event name whose events carry a `Payload`. It reads as its text, as an
// EventName does, but is no EventName: the untyped raise and listeners do not take it, so
// its payload goes only through EventCenter's typed overloads.
template <class Payload>
class TypedEventName {
public:
    static_assert(!std::is_reference_v<Payload> && !std::is_const_v<Payload>, "a payload is a plain value type");

    constexpr std::string_view name() const noexcept { return name_; }
    constexpr std::uint32_t hash() const noexcept { return name_.hash(); }
    constexpr operator std::string_view() const noexcept { return name_; }  // NOLINT: reads as its text
    constexpr const char* c_str() const noexcept { return name_.data(); }

    friend constexpr bool operator==(const TypedEventName& a, const TypedEventName& b) noexcept {
        return a.name_ == b.name_;
    }

    // A pattern's concrete name, carrying the same payload.
    TypedOwnedEventName<Payload> With(std::string_view arg) const { return TypedOwnedEventName<Payload>(name_.With(arg)); }

private:
    friend struct EventNames;
    friend struct TestEventNames;
    friend class EventKey;
    consteval TypedEventName(const char* text) : name_(text) {}  // NOLINT

    EventName name_;
};

// The concrete name of a typed pattern (`AfterPropertyChanged.With("gold")`): owns its
// text as an OwnedEventName does, and its events carry the pattern's `Payload`, so it
// goes only through the bus's typed overloads, as the pattern does.
template <class Payload>
class TypedOwnedEventName {
public:
    TypedOwnedEventName() = default;

    const std::string& str() const noexcept { return name_.str(); }
    std::string_view view() const noexcept { return name_.view(); }
    const char* c_str() const noexcept { return name_.c_str(); }
    std::uint32_t hash() const noexcept { return name_.hash(); }
    bool empty() const noexcept { return name_.empty(); }
    operator std::string_view() const noexcept { return name_.view(); }  // NOLINT: reads as its text
    // The untyped name, for code that hears events by their text (a script's waits).
    const OwnedEventName& untyped() const noexcept { return name_; }

    friend bool operator==(const TypedOwnedEventName& a, const TypedOwnedEventName& b) noexcept {
        return a.name_ == b.name_;
    }
    friend bool operator==(const TypedOwnedEventName& a, std::string_view b) noexcept { return a.name_ == b; }

private:
    template <class>
    friend class TypedEventName;
    friend class EventKey;
    explicit TypedOwnedEventName(OwnedEventName name) : name_(std::move(name)) {}

    OwnedEventName name_;
};

namespace detail {
template <class... Payload>
struct EventNameFor {
    using type = EventName;
};
template <class Payload>
struct EventNameFor<Payload> {
    using type = TypedEventName<Payload>;
};
}  // namespace detail

struct EventNames {
#define GAME_EVENT_NAME_CONSTANT(name, value, ...) \
    static constexpr detail::EventNameFor<__VA_ARGS__>::type name{value};
    GAME_EVENT_NAMES(GAME_EVENT_NAME_CONSTANT)
#undef GAME_EVENT_NAME_CONSTANT
};

}  // namespace game
