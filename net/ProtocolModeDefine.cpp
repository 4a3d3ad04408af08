#include "net/ProtocolModeDefine.h"

#include <unordered_map>

#include "core/KTDebug.h"
#include "cmd.pb.h"
#include "interface.pb.h"
#include "proto/MessageUtil.h"
#include "core/URLs.h"

namespace pb {
namespace {
// A request half that the table does not register.
struct NONE {};
}  // namespace
}  // namespace pb

namespace game {

namespace {

// Request command, reply command, request message (NONE: not registered), reply message.
// clang-format off
#define NET_COMMAND_TABLE(X) \
    X(CMD_LOCAL_PAY_ORDER_REQ, CMD_LOCAL_PAY_ORDER_RSP, LocalPayOrderReq, LocalPayOrderRsp) \
    X(CMD_PET_LIST_REQ, CMD_PET_LIST_RSP, PetListRpcReq, PetListRpcRsp) \
    X(CMD_PET_INFO_REQ, CMD_PET_INFO_RSP, PetInfoReq, PetInfoRsp) \
    X(CMD_PET_UPGRADE_REQ, CMD_PET_UPGRADE_RSP, NONE, PetUpgradeRpcRsp) \
    X(CMD_PET_FEED_REQ, CMD_PET_FEED_RSP, PetFeedRpcReq, PetFeedRpcRsp) \
    X(CMD_PET_STATUS_REQ, CMD_PET_STATUS_RSP, NONE, PetStatusRpcRsp) \
    X(CMD_CHEST_REWARD_INFO_REQ, CMD_CHEST_REWARD_INFO_RSP, ChestBoxInfoReq, ChestBoxInfoRsp) \
    X(CMD_ACCOUNT_BIND_REQ, CMD_ACCOUNT_BIND_RSP, GameBindReq, GameBindRsp) \
    X(CMD_ACTION_HAMMY_INFO_REQ, CMD_ACTION_HAMMY_INFO_RSP, HammyInfoReq, HammyInfoRsp) \
    X(CMD_ACTION_HAMMY_LOTTERY_REQ, CMD_ACTION_HAMMY_LOTTERY_RSP, HammyLotteryReq, HammyLotteryRsp) \
    X(CMD_ACTION_HAMMY_STAGE_REWARD_RECEIVE_REQ, CMD_ACTION_HAMMY_STAGE_REWARD_RECEIVE_RSP, HammyStageRewardReq, HammyStageRewardRsp) \
    X(CMD_ACTION_FAMILY_TREE_INFO_REQ, CMD_ACTION_FAMILY_TREE_INFO_RSP, FamilyTreeInfoRpcReq, FamilyTreeInfoRpcRsp) \
    X(CMD_ACTION_FAMILY_TREE_REWARD_REQ, CMD_ACTION_FAMILY_TREE_REWARD_RSP, FamilyTreeRewardRpcReq, FamilyTreeRewardRpcRsp) \
    X(CMD_ACTION_FAMILY_TREE_RANK_REQ, CMD_ACTION_FAMILY_TREE_RANK_RSP, FamilyTreeRankRpcReq, FamilyTreeRankRpcRsp) \
    X(CMD_ACTION_WHEEL_EVENT_DETAIL_REQ, CMD_ACTION_WHEEL_EVENT_DETAIL_RSP, WheelEventDetailRpcReq, WheelEventDetailRpcRsp) \
    X(CMD_ACTION_WHEEL_EVENT_REWARD_REQ, CMD_ACTION_WHEEL_EVENT_REWARD_RSP, WheelEventRewardRpcReq, WheelEventRewardRpcRsp) \
    X(CMD_ACTION_EARNING_ONLINE_INFO_REQ, CMD_ACTION_EARNING_ONLINE_INFO_RSP, EarningOnlineInfoRpcReq, EarningOnlineInfoRpcRsp) \
    X(CMD_ACTION_EARNING_ONLINE_REWARD_REQ, CMD_ACTION_EARNING_ONLINE_REWARD_RSP, EarningOnlineRewardRpcReq, EarningOnlineRewardRpcRsp) \
    X(CMD_ACTION_EARNING_ONLINE_APPLY_LIST_REQ, CMD_ACTION_EARNING_ONLINE_APPLY_LIST_RSP, EarningOnlineApplyListRpcReq, EarningOnlineApplyListRpcRsp) \
    X(CMD_ACTION_EARNING_ONLINE_APPLY_REQ, CMD_ACTION_EARNING_ONLINE_APPLY_RSP, EarningOnlineApplyRpcReq, EarningOnlineApplyRpcRsp) \
    X(CMD_ACTION_EARNING_ONLINE_APPLY_CHECK_REQ, CMD_ACTION_EARNING_ONLINE_APPLY_CHECK_RSP, EarningOnlineCheckRpcReq, EarningOnlineCheckRpcRsp) \
    X(CMD_ACTION_EARNING_ONLINE_WHEEL_REQ, CMD_ACTION_EARNING_ONLINE_WHEEL_RSP, EarningOnlineWheelRpcReq, EarningOnlineWheelRpcRsp) \
    X(CMD_ACTION_LUNA_CONFIG_REQ, CMD_ACTION_LUNA_CONFIG_RSP, LunaConfigReq, LunaConfigRsp) \
    X(CMD_ACTION_LUNA_INFO_REQ, CMD_ACTION_LUNA_INFO_RSP, LunaInfoReq, LunaInfoRsp) \
    X(CMD_ACTION_LUNA_PLAY_REQ, CMD_ACTION_LUNA_PLAY_RSP, LunaPlayReq, LunaPlayRsp) \
    X(CMD_ACTION_LUNA_STAGE_REWARD_REQ, CMD_ACTION_LUNA_STAGE_REWARD_RSP, LunaStageRewardReq, LunaStageRewardRsp) \
    X(CMD_ACTION_MINECRAFT_INFO_REQ, CMD_ACTION_MINECRAFT_INFO_RSP, MineInfoReq, MineInfoRsp) \
    X(CMD_ACTION_MINECRAFT_RAND_MAP_REQ, CMD_ACTION_MINECRAFT_RAND_MAP_RSP, MineRandMapReq, MineRandMapRsp) \
    X(CMD_ACTION_MINECRAFT_REWARD_REQ, CMD_ACTION_MINECRAFT_REWARD_RSP, MineRewardReq, MineRewardRsp) \
    X(CMD_ACTION_MINECRAFT_REFRESH_MAP_REQ, CMD_ACTION_MINECRAFT_REFRESH_MAP_RSP, MineRefreshMapReq, MineRefreshMapRsp) \
    X(CMD_ACTION_MINECRAFT_NEW_REWARD_REQ, CMD_ACTION_MINECRAFT_NEW_REWARD_RSP, MineNewcomerRewardReq, MineNewcomerRewardRsp) \
    X(CMD_ACTION_MINECRAFT_EXCHANGE_REWARD_REQ, CMD_ACTION_MINECRAFT_EXCHANGE_REWARD_RSP, MineExchangeBoxReq, MineExchangeBoxRsp) \
    X(CMD_ACTION_STAR_COMP_CHECK_REQ, CMD_ACTION_STAR_COMP_CHECK_RSP, StarCompCheckReq, StarCompCheckRsp) \
    X(CMD_ACTION_STAR_COMP_REWARD_REQ, CMD_ACTION_STAR_COMP_REWARD_RSP, StarCompRewardReq, StarCompRewardRsp) \
    X(CMD_ACTION_STAR_COMP_STAGE_REWARD_REQ, CMD_ACTION_STAR_COMP_STAGE_REWARD_RSP, StarCompStageRewardReq, StarCompStageRewardRsp) \
    X(CMD_ACTION_STAR_COMP_RANK_LIST_REQ, CMD_ACTION_STAR_COMP_RANK_LIST_RSP, StarCompRankListReq, StarCompRankListRsp) \
    X(CMD_ACTION_MULTI_STAGE_PACK_INFO_REQ, CMD_ACTION_MULTI_STAGE_PACK_INFO_RSP, MultiStagePackInfoReq, MultiStagePackInfoRsp) \
    X(CMD_ACTION_MULTI_PAY_PACK_INFO_REQ, CMD_ACTION_MULTI_PAY_PACK_INFO_RSP, MultiPayPackInfoReq, MultiPayPackInfoRsp) \
    X(CMD_ACTION_MULTI_PAY_PACK_FLUSH_REQ, CMD_ACTION_MULTI_PAY_PACK_FLUSH_RSP, MultiPayPackFlushReq, MultiPayPackFlushRsp) \
    X(CMD_ACTION_ACHIEVE_PACKAGE_INTO_REQ, CMD_ACTION_ACHIEVE_PACKAGE_INTO_RSP, AchievePackageInfoReq, AchievePackageInfoRsp) \
    X(CMD_ACTION_GET_BIGITEM_STATUS_REQ, CMD_ACTION_GET_BIGITEM_STATUS_RSP, GetBigItemStatusReq, GetBigItemStatusRsp) \
    X(CMD_ACTION_PLANET_UPGRADE_CHECK_REQ, CMD_ACTION_PLANET_UPGRADE_CHECK_RSP, PlanetUpgradeCheckReq, PlanetUpgradeCheckRsp) \
    X(CMD_ACTION_PLANET_UPGRADE_REWARD_REQ, CMD_ACTION_PLANET_UPGRADE_REWARD_RSP, PlanetUpgradeRewardReq, PlanetUpgradeRewardRsp) \
    X(CMD_ACTION_BIG_PACK_INFO_REQ, CMD_ACTION_BIG_PACK_INFO_RSP, BigPackDetailReq, BigPackDetailRsp) \
    X(CMD_PAY_CENTER_DELIVERY_REQ, CMD_PAY_CENTER_DELIVERY_RSP, PayCenterDeliveryReq, PayCenterDeliveryRsp) \
    X(CMD_PAY_EXCHANGE_REQ, CMD_PAY_EXCHANGE_RSP, PayExchangeReq, PayExchangeRsp) \
    X(CMD_ACTION_GUESS_INFO_REQ, CMD_ACTION_GUESS_INFO_RSP, GuessInfoReq, GuessInfoRsp) \
    X(CMD_ACTION_GUESS_OPEN_REQ, CMD_ACTION_GUESS_OPEN_RSP, GuessOpenReq, GuessOpenRsp) \
    X(CMD_ACTION_GUESS_REVIVE_REQ, CMD_ACTION_GUESS_REVIVE_RSP, GuessReviveReq, GuessReviveRsp) \
    X(CMD_ACTION_GUESS_EXIT_REQ, CMD_ACTION_GUESS_EXIT_RSP, GuessExitReq, GuessExitRsp) \
    X(CMD_PLANET_OPERATION_REQ, CMD_PLANET_OPERATION_RSP, PlanetOperationReq, PlanetOperationRsp) \
    X(CMD_PLANET_INFO_REQ, CMD_PLANET_INFO_RSP, PlanetInfoReq, PlanetInfoRsp) \
    X(CMD_PLANET_EVALUATION_STAR_REWARD_REQ, CMD_PLANET_EVALUATION_STAR_REWARD_RSP, EvaluationStarRewardReq, EvaluationStarRewardRsp) \
    X(CMD_PLANET_SHARE_REWARD_REQ, CMD_PLANET_SHARE_REWARD_RSP, PlanetShareRewardReq, PlanetShareRewardRsp) \
    X(CMD_GM_COS_TMP_SECRET_REQ, CMD_GM_COS_TMP_SECRET_RSP, CosTmpSecretReq, CosTmpSecretRsp) \
    X(CMD_GM_COS_TMP_STATUS_REPORT_REQ, CMD_GM_COS_TMP_STATUS_REPORT_RSP, CosTmpStatusReportReq, CosTmpSecretStatusReportRsp) \
    X(CMD_SLOT_DETAIL_REQ, CMD_SLOT_DETAIL_RSP, SlotDetailRpcReq, SlotDetailRpcRsp) \
    X(CMD_SLOT_RECOVER_REQ, CMD_SLOT_RECOVER_RSP, SlotRecoverRpcReq, SlotRecoverRpcRsp) \
    X(CMD_SLOT_PLAY_REQ, CMD_SLOT_PLAY_RSP, SlotPlayRpcReq, SlotPlayRpcRsp) \
    X(CMD_SLOT_STEAL_REQ, CMD_SLOT_STEAL_RSP, SlotStealRpcReq, SlotStealRpcRsp) \
    X(CMD_SLOT_FIRE_REQ, CMD_SLOT_FIRE_RSP, SlotFireReq, SlotFireRsp) \
    X(CMD_FUNC_UNLOCK_SET_REQ, CMD_FUNC_UNLOCK_SET_RSP, FuncUnlockSetReq, FuncUnlockSetRsp) \
    X(CMD_FUNC_UNLOCK_GET_REQ, CMD_FUNC_UNLOCK_GET_RSP, FuncUnlockGetReq, FuncUnlockGetRsp) \
    X(CMD_AVATAR_FRAME_USE_REQ, CMD_AVATAR_FRAME_USE_RSP, AvatarFrameUseReq, AvatarFrameUseRsp) \
    X(CMD_AVATAR_FRAME_LIST_REQ, CMD_AVATAR_FRAME_LIST_RSP, AvatarFrameListReq, AvatarFrameListRsp) \
    X(CMD_REPORT_TOKEN_REQ, CMD_REPORT_TOKEN_RSP, ReportTokenReq, ReportTokenRsp) \
    X(CMD_USER_INVITE_INFO_REQ, CMD_USER_INVITE_INFO_RSP, UserInviteInfoReq, UserInviteInfoRsp) \
    X(CMD_USER_INVITE_REWARD_REQ, CMD_USER_INVITE_REWARD_RSP, UserInviteRewardReq, UserInviteRewardRsp) \
    X(CMD_SEND_INVITE_REWARD_REQ, CMD_SEND_INVITE_REWARD_RSP, SendInviteRewardReq, SendInviteRewardRsp) \
    X(CMD_USER_INVITE_REQ, CMD_USER_INVITE_RSP, UserInviteReq, UserInviteRsp) \
    X(CMD_MESSAGE_CENTER_LIST_REQ, CMD_MESSAGE_CENTER_LIST_RSP, MsgCenterListReq, MsgCenterListRsp) \
    X(CMD_MESSAGE_CENTER_REWARD_REQ, CMD_MESSAGE_CENTER_REWARD_RSP, MsgCenterRewardReq, MsgCenterRewardRsp) \
    X(CMD_MESSAGE_CENTER_MAIL_CHANGE_STATUS_REQ, CMD_MESSAGE_CENTER_MAIL_CHANGE_STATUS_RSP, MsgCenterMailStatusChangeReq, MsgCenterMailStatusChangeRsp) \
    X(CMD_NEW_USER_GUIDE_PROCESS_REQ, CMD_NEW_USER_GUIDE_PROCESS_RSP, NewUserGuideProcessReq, NewUserGuideProcessRsp) \
    X(CMD_NEW_USER_BIND_REWARD_REQ, CMD_NEW_USER_BIND_REWARD_RSP, NewUserGuideBindRewardReq, NewUserGuideBindRewardRsp) \
    X(CMD_PASS_INFO_REQ, CMD_PASS_INFO_RSP, PassInfoReq, PassInfoRsp) \
    X(CMD_PASS_REWARD_REQ, CMD_PASS_REWARD_RSP, PassRewardReq, PassRewardRsp) \
    X(CMD_PASS_BUY_REQ, CMD_PASS_BUY_RSP, PassBuyReq, PassBuyRsp)

// Path, reply message, whether its return code is in Head.
#define NET_URL_RESULT_TABLE(X) \
    X(URLs::AngryBirdShotMsg, SlingshotStealMsgRsp, false) \
    X(URLs::HelpFriend, FriendHelpRsp, false) \
    X(URLs::HelpGiftReward, FriendHelpRewardRsp, false) \
    X(URLs::ReportBeyondFriend, BeyondFriendResportRsp, false) \
    X(URLs::ReportTask, CSCommonRsp, false) \
    X(URLs::RequestGuardCardData, GuardCardInfoRsp, false) \
    X(URLs::GetGuardCardCompleteReward, GuardCardCompleteRsp, false) \
    X(URLs::GetGuardCardMessage, GuardCardMessageRsp, false) \
    X(URLs::GuardCardSend, GuardCardSendRsp, false) \
    X(URLs::GuardCardGetGodExpire, GuardGodCardExpireRsp, false) \
    X(URLs::PassReceiveAll, passReceiveAllResp, false) \
    X(URLs::UnionInfo, FamilyInfoRsp, false) \
    X(URLs::UnionSendInfo, FamilySecondInfoRsp, false) \
    X(URLs::UnionRank, FamilyRankRsp, false) \
    X(URLs::UnionSeasonRank, FamilyRankRsp, false) \
    X(URLs::LeaderboardListNew, RankRsp, false) \
    X(URLs::FriendList, UserfriendListRsp, false) \
    X(URLs::SceneSubsidyRequestData, VideoADPullRsp, false) \
    X(URLs::ScratchCardInfo, ScratchCardInfoRsp, false) \
    X(URLs::ScratchCardOpenReward, ScratchCardOpenRsp, false) \
    X(URLs::ScratchCardExchange, ScratchCardExchangeRsp, false) \
    X(URLs::GuardCardRequestUpgradeInfo, GuardCardUpgradeInfoRsp, false) \
    X(URLs::GuardCardGetUpgradeReward, GuardCardUpgradeRewardRsp, false) \
    X(URLs::ActionCardConfig, ActionCardConfigRsp, false) \
    X(URLs::ActionCardInfo, ActionCardInfoRsp, false) \
    X(URLs::ActionCardCompleteReward, ActionCardFinishRewardRsp, false) \
    X(URLs::GuardCardExchangeReward, GuardCardExchangeRewardRsp, false) \
    X(URLs::ActivityList, GetActivityDataRsp, true) \
    X(URLs::LimitCardBox, LimitCardBoxRsp, true) \
    X(URLs::AccountCheck, AccountCheckRsp, true) \
    X(URLs::GameLogin, AccountLoginRsp, true)
// clang-format on

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

template <class V>
using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

struct UrlResult {
    MessageParser parser;
    bool codeInHead;
};

struct Tables {
    std::unordered_map<std::int32_t, MessageParser> cmdToProtoType;
    StringMap<UrlResult> urlToProtoType;
    StringMap<MessageParser> urlReqProtoType;

    Tables() {
#define NET_REGISTER_COMMAND(req, rsp, reqType, rspType) \
    Register(pb::req, Parser<pb::reqType>());            \
    Register(pb::rsp, Parser<pb::rspType>());
        NET_COMMAND_TABLE(NET_REGISTER_COMMAND)
#undef NET_REGISTER_COMMAND
#define NET_REGISTER_URL(path, type, inHead) urlToProtoType.emplace(path, UrlResult{Parser<pb::type>(), inHead});
        NET_URL_RESULT_TABLE(NET_REGISTER_URL)
#undef NET_REGISTER_URL
        urlReqProtoType.emplace(URLs::AccountCheck, Parser<pb::AccountCheckReq>());
        urlReqProtoType.emplace(URLs::GameLogin, Parser<pb::AccountLoginReq>());
    }

    template <class T>
    static MessageParser Parser() {
        if constexpr (std::is_same_v<T, pb::NONE>)
            return nullptr;
        else
            return &T::default_instance();
    }
    void Register(std::int32_t cmd, MessageParser parser) {
        if (parser) cmdToProtoType.emplace(cmd, parser);
    }
};

const Tables& TheTables() {
    static const Tables tables;
    return tables;
}

}  // namespace

MessageParser ProtocolModeDefine::GetProtoType(std::int32_t cmd) const {
    const auto& map = TheTables().cmdToProtoType;
    if (auto it = map.find(cmd); it != map.end()) return it->second;
    KTDebug::LogError(LogTag, "GetProtoType fail for cmd : " + pb::CommandDisplayName(cmd));
    return nullptr;
}

MessageParser ProtocolModeDefine::GetUrlReqPBType(std::string_view url) const {
    const auto& map = TheTables().urlReqProtoType;
    if (auto it = map.find(url); it != map.end()) return it->second;
    KTDebug::LogError(LogTag, "unknown url req for proto:" + std::string(url));
    return nullptr;
}

MessageParser ProtocolModeDefine::GetUrlResultMessageType(std::string_view url) const {
    const auto& map = TheTables().urlToProtoType;
    auto it = map.find(url);
    return it == map.end() ? nullptr : it->second.parser;
}

bool ProtocolModeDefine::IsUrlResultCodeInHead(std::string_view url) const {
    const auto& map = TheTables().urlToProtoType;
    auto it = map.find(url);
    return it != map.end() && it->second.codeInHead;
}

bool ProtocolModeDefine::IsPBReqURL(std::string_view url) const {
    if (url.empty()) return false;
    for (const auto& path : PBReqUrlList)
        if (path == url) return true;
    return false;
}

std::size_t ProtocolModeDefine::CommandCount() { return TheTables().cmdToProtoType.size(); }
std::size_t ProtocolModeDefine::UrlResultCount() { return TheTables().urlToProtoType.size(); }

}  // namespace game
