/*
 * Keeps one macro list of window names and expands it three times: into the enum, into the number
 * of ids and into a table of name strings. The three therefore agree without hand editing. Asset
 * paths are not in the list; they are looked up by id through WinConfig, which also tells module
 * paths from packaged ones. Maps and sets keyed by id share one comparer, so they all hash and
 * compare alike.
 */
#pragma once
// Window ids and the asset path of each window. The number of an id is its position in
// GAME_WIN_IDS (None 0, UILogin 1, ...); the ids are stable across versions because
// features and analytics store them. A path's directory names its bundle: paths under
// "DynamicModules/" lie in downloadable module bundles, the others ship in the package.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "sdk/core/EnumExtensions.h"

// clang-format off
#define GAME_WIN_IDS(X) \
    X(None) X(UILogin) X(UIUpgrade) X(UISimpleRuleWin) X(UIRuleWin) X(UIMenu) X(UIMainEntrance) \
    X(UIActionActivity) X(UINoticeBoard) X(UIMessageCenter) X(UIDisplayReward3D) X(UIGainHeadFrame) \
    X(UIActivityReward) X(UIPuzzleRule) X(UIPuzzleRewardDetail) X(UIGoldCardExchange) X(UIDungeonRule) \
    X(UIDungeonReward) X(UIDungeonFriendList) X(UIDungeonFailed) X(UIDungeonRewardList) X(UITaskCenter) \
    X(UIIsland) X(UIConfirmOption) X(UIConfirmOptionWithProperty) X(UIConfirmOptionNoRole) X(PrivateChat) \
    X(UIFucUnlock) X(UIRatingPanel) X(UIQuit) X(UIGuest2Confirm) X(UIGuestLoginConfirm_ValidAccount) \
    X(UIGuestAccountBinding) X(UISocialShare) X(UIIslandMax) X(UIMaxIslandShare) X(AngryBirdFriendPanel) \
    X(AngryBirdMsgPanel) X(AngryBirdExchangePanel) X(AngryBirdRewardPanel) X(LeaderboardPanel) \
    X(UIGiftBagConfigurableNewNormal) X(UIGiftBagConfigurableNewSpecial) X(UIInviteFriend) X(UIAssistant) \
    X(BeyondFriendPanel) X(UIAttackTimesLimitTips) X(UIQuietMessageListPanel) X(UITradeFriendList) \
    X(UITradePanel) X(UIDonatePanel) X(UIPuzzleMsgPanel) X(UIBetGainAnim) X(UIGuideConsume) X(UIQuickPay) \
    X(UIFastPaymentOptional) X(UIAskForHelp) X(UIUnionTaskMyRank) X(UIUnionFlagPanel) X(UIUnionCreatePanel) \
    X(UnionRankPanel) X(UnionInfoPanel) X(UnionMainPanel) X(UnionMemberHandlePanel) X(UnionMemberInfoPanel) \
    X(UnionMessagePanel) X(UIUnionRequestDotation) X(UIUnionReceiveDotation) X(UINoUnionPanel) \
    X(UIRankRewardPanel) X(UIUnionTargetScoreTip) X(UIUnionTargetRank) X(UIGainPushReward) \
    X(UIUnionExchangePropPanel) X(UIUnionLevelUpPanel) X(CameraPhotoPanel) X(NotificationPanel) \
    X(BonusExchangePanel) X(BonusExchangeTips) X(SettingsPanel) X(FeedbackSelectPanel) X(UIFucUnlockAni) \
    X(UIUnionHelpPanel) X(UIActivityConsume) X(UIActivityConsumeCumulation) X(UIPlatformBonus) \
    X(UIUserInfoCard) X(UIUserInfoShow) X(UICheckHeadPic) X(UIShop) X(UIShopTrade) X(UIShopSimpleVerify) \
    X(UIShopCardBoxVerify) X(UIShopADBox) X(UIGuardCardMain) X(UIGuardCardGroup) X(UIGuardCardBoxAnimation) \
    X(UIGuardCardGainCard) X(UIGuardCardRule) X(UIGuardCardMessage) X(UIGuardCardDetail) \
    X(UIGuardCardSendConfirm) X(UIGuardCardTipsConfirm) X(UIGainUniversalCard) X(UIUniversalCardExpireTip) \
    X(UILuckyBox) X(UIGuardCardBoxExchange) X(UIGuardCardBoxExchangeChoosePanle) X(UIGuardCardExchangeStarTip) \
    X(UIGuardCardExchangeStrategy) X(UIGuardCardShareDialog) X(UIGuardCardUpgrade) \
    X(UIGuardCardUpgradeConfirm) X(UIConfirmAdvertising) X(UIAdvertisingStorage) X(UIAdvertisingLottery) \
    X(UIJoinFbGroup) X(UIRecruitment) X(UIRecruitmentCard) X(UILittleTip) X(UILittleTipUp) X(UILittleTipDown) \
    X(UIPlanetUpgrade) X(IslandChampionshipEntryPanel) X(IslandChampionRewardPanel) \
    X(IslandChampionshipRankPanel) X(IslandChampionshipSocialTip) X(UnionChampionshipRankPanel) \
    X(UnionChampionshipRewardPanel) X(UIGrowBox) X(UIWishTree) X(UIWishTreeEntireReward) \
    X(UIWishTreeRewardNotice) X(UIFriendHelpList) X(UIBrokeProtect) X(UIUseMiniShield) X(UIUseMiniShieldTips) \
    X(UICheckIsland) X(UIWheelEventRewardPresentation) X(UIWheelEventDetails) X(SubmitEmailPanel) \
    X(SubmitEmailSuccPanel) X(UIIndentMission) X(UIIndentMissionMsg) X(UIIndentMissionReward) \
    X(UIIndentMissionRule) X(IndentMissionEffect) X(UISmashEggs) X(UISmashEggsExitConfirm) \
    X(UISmashEggsRevive) X(UISmashEggsHammerCollectPanel) X(UISmashEggsGoPanel) X(UISmashEggsFinalRewardPanel) \
    X(UIBulletins) X(UIGuardCardGroupRewardAnimat) X(UINewIslandProgress) X(UIPass) X(UIPassBuyPass) \
    X(UIPassBuyBoost) X(UIPassEventIntroduce) X(UIPassDisplayReward) X(UIScratchCard) X(UIScratchBuyMutiple) \
    X(UIScratchLeave) X(UIScratchCardMutipleTips) X(UIScratchCardWheel) X(UINewIsland) X(UISavingPot) \
    X(UIBigPack) X(UIPet) X(UIPetDetail) X(UIPetGainExp) X(UINewPet) X(UIPetChangeTip) X(UIGainPetTrailCard) \
    X(UIHammyLotteryPanel) X(UIHammyLotteryFucUnlockTipsPanel) X(UIHammyLotteryQuickBuyPanel) \
    X(UIRushIslandRewardPanel) X(UIUpayPointCardRechargePanel) X(UIUpayPointCardRechargeConfirmPanel) \
    X(UIUpayPointCardThirdConfirmPanel) X(UIPayResultPanel) X(UIUpayPurchaseNotesPanel) X(UIUpayGuidePanel) \
    X(UIEarningOnline) X(UIEarningOnlineWithdrawCash) X(UIEarningOnlineWithdrawCashConfirm) \
    X(UIEarningOnlineWithdrawPhone) X(UIEarningOnlineWithdrawPhoneConfirm) X(UIEarningOnlineInvite) \
    X(UIEarningOnlineLog) X(UIEarningOnlineShare) X(UIEarningWaitingOnline) X(UITreasureHuntMainView) \
    X(UITreasureHuntMap) X(UITreasureHuntCardGroupPanel) X(UILimitCardBox) X(UIMinecraft) X(UIMinecraftMsg) \
    X(UIMinecraftExchangePanel) X(UIMinecraftRewardPanel) X(UIPropJumpOut) X(UIPreAuthorityOne) \
    X(UIPreAuthorityTwo) X(UIPreAuthorityThree) X(UIPreAuthorityFour) X(UIMultiStagePack) X(UICashKingHead) \
    X(UIWebView)
// clang-format on

namespace game {

// The enumerators carry no explicit values, so list order alone numbers them: None 0, UILogin 1,
// UIUpgrade 2, UISimpleRuleWin 3. Inserting, removing or moving a name shifts every id after it
// and so changes the meaning of stored numbers; a new name belongs at the end, after UIWebView.
// The fixed underlying type lets any 32-bit number be cast to WinID, so a value need not name a
// listed window.
enum class WinID : std::int32_t {
// Each expansion passes its own macro to the list and undefines it right after, so only
// GAME_WIN_IDS itself stays visible to includers. The comma left after the last name is legal in
// an enum.
#define GAME_WIN_ID_MEMBER(name) name,
    GAME_WIN_IDS(GAME_WIN_ID_MEMBER)
#undef GAME_WIN_ID_MEMBER
};

// Ids compare and hash by their number.
struct WinIDComparer {
    // Going through the unsigned 32-bit type keeps a negative number from being sign-extended: -1
    // hashes as 4294967295.
    std::size_t operator()(WinID id) const noexcept { return static_cast<std::size_t>(static_cast<std::uint32_t>(id)); }
    // The containers need equal ids to have equal hashes, so this and the hash must keep using the
    // same number.
    bool operator()(WinID a, WinID b) const noexcept { return static_cast<std::int32_t>(a) == static_cast<std::int32_t>(b); }
};

// The comparer is passed twice because the third argument is the hash and the fourth the equality;
// its two overloads differ in argument count. Iteration order is unspecified, and operator[]
// inserts a default value for an absent id, so a pure lookup should use find.
template <class V>
using WinIDMap = std::unordered_map<WinID, V, WinIDComparer, WinIDComparer>;
using WinIDSet = std::unordered_set<WinID, WinIDComparer, WinIDComparer>;

// Everything here is static, and the tables come back as const references, so callers read them
// without copying or changing them.
class WinConfig {
public:
    // The slash is part of the prefix: "DynamicModulesOld/x" does not begin with it.
    static constexpr const char* DynamicModulesPrefix = "DynamicModules/";

    // The windows loaded at every login and never released.
    static const WinIDSet& s_PreLoadPermanentWinSet();
    // Dynamic-module window assets pre-downloaded at game start, whatever the activities.
    static const std::unordered_set<std::string>& s_DynamicDirectlyPreloadResource();
    // The asset path of every id but None.
    static const WinIDMap<std::string>& WinAssetPathDict();

    // The path of `id`, or null when it has none (None, or a number outside the list).
    static const std::string* GetPath(WinID id);
    // Takes a path, not an id; a pointer from GetPath must be checked for null before it is
    // dereferenced for this call.
    static bool IsDynamicModule(std::string_view modulePath);
    // The id's name for log lines ("UIMenu"), or its number.
    static std::string Name(WinID id);
    // Expands to 0 +1 +1 and so on, one for each name with None included. A list of None, UILogin
    // and UIUpgrade would give 3 with ids 0 to 2, so a listed id satisfies 0 <= number < Count.
    static constexpr int Count = 0
#define GAME_WIN_ID_COUNT(name) +1
        GAME_WIN_IDS(GAME_WIN_ID_COUNT)
#undef GAME_WIN_ID_COUNT
        ;
};

}  // namespace game

// Stands outside namespace game because a template of another namespace cannot be specialized
// there. It must be seen before any use that would instantiate EnumInfo for WinID.
template <>
struct pivotra::EnumInfo<game::WinID> {
// The # turns the name into its own text, so UIMenu yields {game::WinID::UIMenu, "UIMenu"} and
// renaming an id also changes its string. Entries follow list order, which puts UIMenu, id 5, at
// members[5].
#define GAME_WIN_ID_INFO(name) {game::WinID::name, #name},
    static constexpr EnumMember<game::WinID> members[] = {GAME_WIN_IDS(GAME_WIN_ID_INFO)};
#undef GAME_WIN_ID_INFO
};
