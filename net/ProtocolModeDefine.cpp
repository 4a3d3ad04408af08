#include "net/ProtocolModeDefine.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <unordered_map>
#include <utility>

#include "CommandTraits.h"
#include "core/KTDebug.h"
#include "cmd.pb.h"
#include "interface.pb.h"
#include "proto/MessageUtil.h"
#include "core/URLs.h"

namespace game {

namespace {

// The commands are the paired ones (CommandTraits.h), each registered with its request and
// reply messages, but for the two lists below.
// Paired commands the client never sends, so neither half is decoded.
constexpr std::int32_t kUnregisteredCommands[] = {
    pb::CMD_PAY_ORDER_REQ,
    pb::CMD_ACTION_EARNING_ONLINE_INVITE_REQ,
    pb::CMD_ACTION_GET_ACTIVITY_DATA_REQ,
};
// Commands registered by their reply only: the send log shows no dump of their requests.
constexpr std::int32_t kReplyOnlyCommands[] = {
    pb::CMD_PET_UPGRADE_REQ,
    pb::CMD_PET_STATUS_REQ,
};

constexpr bool Lists(std::span<const std::int32_t> commands, std::int32_t cmd) {
    return std::find(commands.begin(), commands.end(), cmd) != commands.end();
}

// clang-format off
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
        RegisterCommands(std::make_index_sequence<std::size(pb::kPairedCommands)>());
#define NET_REGISTER_URL(path, type, inHead) urlToProtoType.emplace(path, UrlResult{Parser<pb::type>(), inHead});
        NET_URL_RESULT_TABLE(NET_REGISTER_URL)
#undef NET_REGISTER_URL
        urlReqProtoType.emplace(URLs::AccountCheck, Parser<pb::AccountCheckReq>());
        urlReqProtoType.emplace(URLs::GameLogin, Parser<pb::AccountLoginReq>());
    }

    template <class T>
    static MessageParser Parser() {
        return &T::default_instance();
    }
    template <std::int32_t Cmd>
    void RegisterCommand() {
        if constexpr (Lists(kUnregisteredCommands, Cmd)) return;
        using C = pb::Command<Cmd>;
        if constexpr (!Lists(kReplyOnlyCommands, Cmd)) cmdToProtoType.emplace(Cmd, Parser<typename C::Request>());
        cmdToProtoType.emplace(C::ReplyCmd, Parser<typename C::Reply>());
    }
    template <std::size_t... I>
    void RegisterCommands(std::index_sequence<I...>) {
        (RegisterCommand<pb::kPairedCommands[I]>(), ...);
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
