#pragma once
// The windows that are opened with parameters or close with a result, and the types of
// both.
//
// Each entry is a `WindowId<Params, Result>`: a window id (WinConfig's WinID) bound at
// compile time to the one type its open parameters have (void: none) and the one type
// its window closes with (void: none; GAME_WIN_RESULTS). Only this table makes them, so
// `UIManager::OpenWin(WindowIds::UIUpgrade, onClose, params)` compiles only with the
// parameters UIUpgrade takes and a callback that reads the bool it answers
// (`WinClosed<bool>`); a typed window (`UIWinOf<Params, Result>`) receives them as
// `const Params&` and closes with `Close(result)`. A window without an entry is opened by
// its bare WinID, takes no parameters and closes without a result.
//
// The parameter types are only declared here (the records live in the layers above,
// beside their windows or their features). An open by the bare WinID (a jump from a
// table) delivers `Params{}`: a null shared_ptr, a default record, or std::nullopt. So a
// window that must tell that open apart takes `std::optional<Record>` (most refuse it),
// while its openers still pass the record itself.
//
// A prefab builder that places a typed window for an id asserts WindowFitsIdV<Window, Id>.
//
// GAME_WIN_PARAMS(X) lists them as X(window, Params), for code that needs all of them;
// GAME_WIN_RESULTS(X) as X(window, Result) the windows among them that close with a value.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "ui/WindowId.h"
#include "ui/WindowRegistry.h"

// clang-format off
#define GAME_WIN_PARAMS(X) \
    X(UIUpgrade, std::optional<UpgradeOpenParam>) \
    X(UISimpleRuleWin, std::optional<SimpleRuleWinOpenParam>) \
    X(UIRuleWin, std::optional<SimpleRuleWinOpenParam>) \
    X(UIActivityReward, std::shared_ptr<ActivityRewardWinParams>) \
    X(UIDisplayReward3D, std::shared_ptr<RewardDisplayInfo>) \
    X(UIGainHeadFrame, std::shared_ptr<RewardDetailData>) \
    X(UIDungeonReward, std::optional<dungeon::DungeonRewardInfoItem>) \
    X(UIDungeonFailed, std::optional<dungeon::DungeonFailInfo>) \
    X(UITaskCenter, std::optional<TaskCenterOpenParam>) \
    X(UIConfirmOption, std::shared_ptr<ConfirmOptionParam>) \
    X(UIConfirmOptionWithProperty, std::optional<PropertyConfirmParam>) \
    X(UIConfirmOptionNoRole, std::optional<SimpleTipsParam>) \
    X(PrivateChat, std::optional<PrivateChatWinParams>) \
    X(UIFucUnlock, std::optional<FucUnlockWinParams>) \
    X(UIFucUnlockAni, std::optional<FucUnlockWinParams>) \
    X(UIGuest2Confirm, std::shared_ptr<const GuestAccountBindingWinParams>) \
    X(UIGuestAccountBinding, std::shared_ptr<const GuestAccountBindingWinParams>) \
    X(UIGuestLoginConfirm_ValidAccount, std::shared_ptr<const GuestLoginConfirmParam>) \
    X(UISocialShare, std::optional<SocailShareShowInfo>) \
    X(UIMaxIslandShare, std::optional<island::MaxIslandShareParam>) \
    X(AngryBirdMsgPanel, std::optional<slingshot::AngryBirdMsgType>) \
    X(AngryBirdRewardPanel, std::optional<int>) \
    X(LeaderboardPanel, std::optional<int>) \
    X(UIGiftBagConfigurableNewNormal, std::shared_ptr<GiftBagData>) \
    X(UIGiftBagConfigurableNewSpecial, std::shared_ptr<GiftBagData>) \
    X(UIInviteFriend, std::optional<ShareType>) \
    X(UIAssistant, std::optional<AssistantScene>) \
    X(UIAttackTimesLimitTips, std::shared_ptr<InteractTargetDataBase>) \
    X(UIQuietMessageListPanel, std::optional<UIQuietMessageListPanelData>) \
    X(UITradeFriendList, std::optional<TradeFriendsInfo>) \
    X(UITradePanel, std::optional<TradeInfo>) \
    X(UIDonatePanel, std::optional<TradeInfo>) \
    X(UIQuickPay, std::shared_ptr<QuickPaymentOpenParam>) \
    X(UIFastPaymentOptional, std::optional<FastPaymentOptionalOpenParam>) \
    X(UIAskForHelp, std::optional<AskHelpWinParams>) \
    X(UIUnionCreatePanel, std::shared_ptr<UnionInfoData>) \
    X(UnionInfoPanel, std::optional<UnionInfoOpenParam>) \
    X(UnionMemberInfoPanel, std::shared_ptr<UnionMemberData>) \
    X(UIUnionReceiveDotation, std::shared_ptr<UnionDotationData>) \
    X(UIUnionTargetScoreTip, std::optional<std::int32_t>) \
    X(UIGainPushReward, std::shared_ptr<PushRewardShowParam>) \
    X(UIUnionExchangePropPanel, std::shared_ptr<UnionStoreProperty>) \
    X(UIUnionHelpPanel, int) \
    X(UIUserInfoShow, std::optional<UserInfoShow>) \
    X(UICheckHeadPic, std::optional<CheckHeadImgData>) \
    X(UIShopTrade, std::optional<ShopTradeParam>) \
    X(UIShopSimpleVerify, std::optional<ShopTradeParam>) \
    X(UIShopCardBoxVerify, std::optional<ShopTradeParam>) \
    X(UIShopADBox, std::optional<ShopADBoxConfig>) \
    X(UIGuardCardBoxAnimation, std::shared_ptr<RewardDetailData>) \
    X(UIGuardCardGainCard, std::shared_ptr<GainGuardCardShowParam>) \
    X(UIGuardCardGroup, std::shared_ptr<GuardCardGroupOpenParam>) \
    X(UIGuardCardDetail, std::optional<GuardCardDetailOpenParam>) \
    X(UIGuardCardUpgrade, std::shared_ptr<GuardCardUpgradeParam>) \
    X(UIGainUniversalCard, std::shared_ptr<GainUniversalCardParam>) \
    X(UIUniversalCardExpireTip, std::optional<std::function<void()>>) \
    X(UIGuardCardSendConfirm, std::optional<GuardCardSendInfo>) \
    X(UIGuardCardTipsConfirm, std::shared_ptr<GuardCardTipsConfirmParam>) \
    X(UILuckyBox, std::shared_ptr<LuckyBoxWinParams>) \
    X(UIGuardCardBoxExchangeChoosePanle, std::shared_ptr<GuardCardExchangeItemData>) \
    X(UIGuardCardExchangeStarTip, std::shared_ptr<GuardCardExchangeStarTipData>) \
    X(UIGuardCardShareDialog, std::shared_ptr<GuardCardCardData>) \
    X(UIGuardCardUpgradeConfirm, std::shared_ptr<RewardData>) \
    X(UIConfirmAdvertising, std::shared_ptr<AdvertisingConfirmParam>) \
    X(UIAdvertisingLottery, std::shared_ptr<AdvertisingConfirmParam>) \
    X(UIRecruitmentCard, std::shared_ptr<recruitment::RecruitCardData>) \
    X(UILittleTip, std::optional<LittleTipParam>) \
    X(UILittleTipUp, std::optional<LittleTipParam>) \
    X(UILittleTipDown, std::optional<LittleTipParam>) \
    X(UIPlanetUpgrade, std::optional<bool>) \
    X(UnionChampionshipRankPanel, std::optional<bool>) \
    X(UIWheelEventRewardPresentation, std::shared_ptr<activity::WheelRewardPresentationParam>) \
    X(UIWishTreeEntireReward, std::shared_ptr<RewardDisplayInfo>) \
    X(UIBrokeProtect, std::shared_ptr<slot::BrokeProtectParam>) \
    X(UIUseMiniShield, std::optional<island::UseMiniShieldParam>) \
    X(UIUseMiniShieldTips, std::optional<island::UIUseMiniShieldTipsOpenParam>) \
    X(UICheckIsland, std::optional<CheckIslandInfo>) \
    X(SubmitEmailPanel, std::optional<SubmitEmailWinParams>) \
    X(UISmashEggs, smasheggs::SmashEggsData*) \
    X(UISmashEggsExitConfirm, std::optional<std::int32_t>) \
    X(UISmashEggsRevive, smasheggs::SmashEggsData*) \
    X(UISmashEggsHammerCollectPanel, smasheggs::SmashEggsData*) \
    X(UISmashEggsFinalRewardPanel, smasheggs::SmashEggsData*) \
    X(UIBulletins, std::shared_ptr<activity::UIBulletinsOpenParam>) \
    X(UIGuardCardGroupRewardAnimat, std::shared_ptr<GuardCardRewardAnimatData>) \
    X(UINewIslandProgress, std::optional<island::NewIslandProgressWinParams>) \
    X(UIPassDisplayReward, std::shared_ptr<RewardDisplayInfo>) \
    X(UIIndentMissionReward, std::optional<ordermission::IndentMissionData>) \
    X(UIScratchBuyMutiple, std::optional<scratchcard::UIScratchBuyMutipleOpenParam>) \
    X(UIScratchLeave, std::optional<std::function<void(bool)>>) \
    X(UIScratchCardWheel, std::optional<scratchcard::ScratchWheelOpenParam>) \
    X(UINewIsland, std::optional<std::function<void()>>) \
    X(UIPetDetail, std::optional<int>) \
    X(UIPetGainExp, std::optional<pet::PetGainExpOpenParam>) \
    X(UINewPet, std::optional<int>) \
    X(UIGainPetTrailCard, std::shared_ptr<RewardDetailData>) \
    X(UIHammyLotteryFucUnlockTipsPanel, std::shared_ptr<lottery::HammyFucunlockTipData>) \
    X(UIRushIslandRewardPanel, std::shared_ptr<RewardDisplayInfo>) \
    X(UIUpayPointCardRechargePanel, std::shared_ptr<VieLocalPayParam>) \
    X(UIUpayPointCardRechargeConfirmPanel, std::shared_ptr<VieLocalPayParam>) \
    X(UIUpayPointCardThirdConfirmPanel, std::shared_ptr<VieLocalPayParam>) \
    X(UIPayResultPanel, std::optional<UPayResultData>) \
    X(UIEarningOnlineWithdrawCash, std::shared_ptr<cashout::EarningOnlineApplyClientReq>) \
    X(UIEarningOnlineWithdrawCashConfirm, std::shared_ptr<cashout::EarningOnlineApplyClientReq>) \
    X(UIEarningOnlineWithdrawPhone, std::shared_ptr<cashout::EarningOnlineApplyClientReq>) \
    X(UIEarningOnlineWithdrawPhoneConfirm, std::shared_ptr<cashout::EarningOnlinePhoneInfo>) \
    X(UIEarningOnlineShare, std::shared_ptr<cashout::EarningOnlineApplyData>) \
    X(UITreasureHuntCardGroupPanel, std::shared_ptr<GuardCardGroupData>) \
    X(UIPropJumpOut, std::optional<PropJumpOutParam>) \
    X(UIMinecraftRewardPanel, std::optional<int>) \
    X(UIPreAuthorityOne, std::optional<TrackingAuthorityData>) \
    X(UIPreAuthorityTwo, std::optional<TrackingAuthorityData>) \
    X(UIPreAuthorityThree, std::optional<TrackingAuthorityData>) \
    X(UIPreAuthorityFour, std::optional<TrackingAuthorityData>) \
    X(UIWebView, std::optional<std::string>) \
    X(UIPassBuyPass, void) \
    X(UIMultiStagePack, void)

#define GAME_WIN_RESULTS(X) \
    X(UIUpgrade, bool) \
    X(UIUnionExchangePropPanel, int) \
    X(UIInviteFriend, bool) \
    X(UIQuietMessageListPanel, QuietFriendList) \
    X(UISocialShare, ShareParam) \
    X(UIScratchBuyMutiple, bool) \
    X(UISmashEggsExitConfirm, bool) \
    X(UISmashEggsRevive, bool) \
    X(UIPassBuyPass, bool) \
    X(UIQuickPay, bool) \
    X(UIGiftBagConfigurableNewNormal, bool) \
    X(UIGiftBagConfigurableNewSpecial, bool) \
    X(UIMultiStagePack, bool) \
    X(UIShopSimpleVerify, ShopTradeParam) \
    X(UIShopCardBoxVerify, ShopTradeParam) \
    X(UIShopTrade, ShopTradeParam) \
    X(UIUpayPointCardRechargePanel, std::shared_ptr<VieLocalPayParam>)
// clang-format on

namespace game {

// What the typed windows take.
class ActivityRewardWinParams;
class AdvertisingConfirmParam;
class AskHelpWinParams;
struct CheckHeadImgData;
class CheckIslandInfo;
struct ConfirmOptionParam;
struct FastPaymentOptionalOpenParam;
struct FucUnlockWinParams;
struct GainGuardCardShowParam;
struct GainUniversalCardParam;
class GiftBagData;
class GuardCardCardData;
struct GuardCardDetailOpenParam;
class GuardCardExchangeItemData;
struct GuardCardExchangeStarTipData;
struct GuardCardGroupOpenParam;
class GuardCardGroupData;
struct GuardCardRewardAnimatData;
struct GuardCardSendInfo;
struct GuardCardTipsConfirmParam;
struct GuardCardUpgradeParam;
struct GuestAccountBindingWinParams;
struct GuestLoginConfirmParam;
class InteractTargetDataBase;
struct LittleTipParam;
struct LuckyBoxWinParams;
struct PrivateChatWinParams;
struct PropertyConfirmParam;
struct PropJumpOutParam;
class PushRewardShowParam;
class QuickPaymentOpenParam;
class RewardData;
class RewardDetailData;
class RewardDisplayInfo;
class ShareParam;
struct ShopADBoxConfig;
struct ShopTradeParam;
struct SimpleRuleWinOpenParam;
struct SimpleTipsParam;
class SocailShareShowInfo;
struct SubmitEmailWinParams;
struct TaskCenterOpenParam;
struct TrackingAuthorityData;
class TradeFriendsInfo;
class TradeInfo;
struct UIQuietMessageListPanelData;
class UnionDotationData;
class UnionInfoData;
struct UnionInfoOpenParam;
class UnionMemberData;
class UnionStoreProperty;
struct UPayResultData;
struct UpgradeOpenParam;
class UserInfoShow;
struct VieLocalPayParam;
class FriendData;
using QuietFriendList = std::vector<std::shared_ptr<FriendData>>;
enum class AssistantScene : int;
enum class ShareType : std::int32_t;
namespace activity {
struct UIBulletinsOpenParam;
struct WheelRewardPresentationParam;
}  // namespace activity
namespace cashout {
class EarningOnlineApplyClientReq;
class EarningOnlineApplyData;
struct EarningOnlinePhoneInfo;
}  // namespace cashout
namespace dungeon {
struct DungeonFailInfo;
struct DungeonRewardInfoItem;
}  // namespace dungeon
namespace island {
struct MaxIslandShareParam;
struct NewIslandProgressWinParams;
struct UIUseMiniShieldTipsOpenParam;
struct UseMiniShieldParam;
}  // namespace island
namespace lottery {
struct HammyFucunlockTipData;
}  // namespace lottery
namespace ordermission {
class IndentMissionData;
}  // namespace ordermission
namespace pet {
struct PetGainExpOpenParam;
}  // namespace pet
namespace recruitment {
class RecruitCardData;
}  // namespace recruitment
namespace scratchcard {
struct ScratchWheelOpenParam;
struct UIScratchBuyMutipleOpenParam;
}  // namespace scratchcard
namespace slingshot {
enum class AngryBirdMsgType : std::int32_t;
}  // namespace slingshot
namespace slot {
struct BrokeProtectParam;
}  // namespace slot
namespace smasheggs {
class SmashEggsData;
}  // namespace smasheggs

// The result `Id`'s window closes with: its GAME_WIN_RESULTS entry's type, void for an id
// without one.
template <WinID Id>
struct WinResultOf {
    using type = void;
};
#define GAME_WIN_RESULT_OF(name, ...)  \
    template <>                        \
    struct WinResultOf<WinID::name> {  \
        using type = __VA_ARGS__;      \
    };
GAME_WIN_RESULTS(GAME_WIN_RESULT_OF)
#undef GAME_WIN_RESULT_OF

template <WinID Id>
using WinResultOfT = typename WinResultOf<Id>::type;

struct WindowIds {
#define GAME_WIN_PARAM_CONSTANT(name, ...) \
    static constexpr WindowId<__VA_ARGS__, WinResultOfT<WinID::name>> name{WinID::name};
    GAME_WIN_PARAMS(GAME_WIN_PARAM_CONSTANT)
#undef GAME_WIN_PARAM_CONSTANT
};

// The parameters of `Id`'s opens: its table entry's type, void for an id without one.
template <WinID Id>
struct WinParamsOf {
    using type = void;
};
#define GAME_WIN_PARAMS_OF(name, ...) \
    template <>                       \
    struct WinParamsOf<WinID::name> { \
        using type = __VA_ARGS__;     \
    };
GAME_WIN_PARAMS(GAME_WIN_PARAMS_OF)
#undef GAME_WIN_PARAMS_OF

template <WinID Id>
using WinParamsOfT = typename WinParamsOf<Id>::type;

// Whether `Window` may be the window of `Id`: a typed window takes exactly the
// parameters of its id's entry, and every window closes with exactly the result its id
// names (what the opener's WinClosed reads it as). A builder that places a window for an
// id asserts it.
template <class Window, WinID Id, class = void>
struct WindowParamsFitId : std::true_type {};  // an untyped window reads whatever it is given
template <class Window, WinID Id>
struct WindowParamsFitId<Window, Id, std::void_t<typename Window::OpenParams>>
    : std::is_same<typename Window::OpenParams, WinParamsOfT<Id>> {};
template <class Window, WinID Id>
inline constexpr bool WindowFitsIdV =
    WindowParamsFitId<Window, Id>::value && std::is_same_v<typename Window::CloseResult, WinResultOfT<Id>>;

}  // namespace game
