// The invite-friends activity's server side.
//
// 3700401 (info), 3700403 (invite reward) and 3700405 (send reward) answer from replies
// in protobuf's JSON form: "POST /dev/invite/<kind>" with kind "info", "reward" or
// "send" takes one reply or an array of them, served in turn (the last one repeats);
// without a posted reply the fixture "activity/inviteNew.json" ({"info": ..., "reward":
// ..., "send": ...}) answers, else a reply with head code 1. "POST /dev/invite/push"
// sends the push frame {"msgType": "invite"} to every client (the reply: how many).
// 3700409 (an invitation link opened) answers code 0 and is kept with the caller.
// "GET /dev/invite/calls": the calls received, a JSON array of {"cmd": 3700405,
// "type": 1} ("type" only for send rewards; an opened link: {"cmd": 3700409, "uid",
// "loginType", "deepLink"}).

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <google/protobuf/util/json_util.h>
#include <nlohmann/json.hpp>

#include "interface.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/JsonReplies.h"
#include "tools/devserver/features/ScriptedReplies.h"
#include "tools/devserver/features/DevRoutes.h"

namespace devserver {

namespace {

using json = nlohmann::json;

constexpr std::int32_t kInfo = 3700401;
constexpr std::int32_t kReward = 3700403;
constexpr std::int32_t kSend = 3700405;
constexpr std::int32_t kOpened = 3700409;

struct InviteState {
    std::mutex mutex;
    std::map<std::string, ReplyQueue> replies;
    json calls = json::array();
};

std::string Next(InviteState& state, const Server& server, const std::string& kind) {
    return NextReply(state.replies[kind], server, "activity/inviteNew.json", kind);
}

}  // namespace

void RegisterFeature_invite(FeatureServers& servers) {
    auto state = servers.Keep<InviteState>();
    Server& server = servers.server;
    PushServer* push = &servers.push;

    HandleRecordedRpc(servers.gameApi, kInfo, state, [&server](const auto& state) {
        return EncodeJsonText<pb::UserInviteInfoRsp>(Next(*state, server, "info"));
    });
    HandleRecordedRpc(servers.gameApi, kReward, state, [&server](const auto& state) {
        return EncodeJsonText<pb::UserInviteRewardRsp>(Next(*state, server, "reward"));
    });
    servers.gameApi.HandleRpc(kSend, [&server, state](const GameCall& call) {
        pb::SendInviteRewardReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        state->calls.push_back({{"cmd", kSend}, {"type", req.sendinvitetype()}});
        return EncodeJsonText<pb::SendInviteRewardRsp>(Next(*state, server, "send"));
    });
    // An opened invitation link, reported by the new player: each report is kept.
    servers.gameApi.HandleRpc(kOpened, [state](const GameCall& call) {
        pb::UserInviteReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        state->calls.push_back(
            {{"cmd", kOpened}, {"uid", call.CallerUid()}, {"loginType", req.logintype()}, {"deepLink", req.deeplink()}});
        pb::UserInviteRsp rsp;
        rsp.mutable_head()->set_code(0);
        return rsp.SerializeAsString();
    });
    for (const char* kind : {"info", "reward", "send"})
        HandleRepliesPost(server, std::string("/dev/invite/") + kind, state, "want a reply or an array",
                          [kind](auto& s) -> ReplyQueue& { return s.replies[kind]; });
    server.Handle("POST", "/dev/invite/push", [push](const Request&) {
        return Response::Text(200, std::to_string(push->Send(R"({"msgType":"invite"})")));
    });
    HandleCallsGet(server, "invite", state);
}

}  // namespace devserver
