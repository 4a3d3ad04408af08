// The wheel event's server side.
//
// 303000 (WheelEventDetailRpcReq) and 303002 (WheelEventRewardRpcReq) answer from
// replies in protobuf's JSON form: "POST /dev/wheel/detail" and "POST /dev/wheel/reward"
// take one reply or an array of them, served in turn (the last one repeats); without a
// posted reply the fixture "activity/wheelEvent.json" ({"detail": ..., "reward": ...})
// answers, else a reply with head code 1. "GET /dev/wheel/calls": the calls received,
// a JSON array of {"cmd": 303000, "mode": "..."}.

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <google/protobuf/util/json_util.h>
#include <nlohmann/json.hpp>

#include "interface.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/Balances.h"
#include "tools/devserver/features/JsonReplies.h"
#include "tools/devserver/features/ScriptedReplies.h"
#include "tools/devserver/features/DevRoutes.h"

namespace devserver {

namespace {

using json = nlohmann::json;

constexpr std::int32_t kDetail = 303000;
constexpr std::int32_t kWheelReward = 303002;

struct WheelState {
    std::mutex mutex;
    ReplyQueue detail;
    ReplyQueue reward;
    json calls = json::array();
};

std::string Next(ReplyQueue& queue, const Server& server, const char* member) {
    return NextReply(queue, server, "activity/wheelEvent.json", member);
}

}  // namespace

void RegisterFeature_wheel(FeatureServers& servers) {
    auto state = servers.Keep<WheelState>();
    Server& server = servers.server;

    servers.gameApi.HandleRpc(kDetail, [&server, state](const GameCall& call) {
        pb::WheelEventDetailRpcReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        state->calls.push_back({{"cmd", kDetail}, {"mode", req.mode()}});
        return EncodeJsonText<pb::WheelEventDetailRpcRsp>(Next(state->detail, server, "detail"));
    });
    const GameApi& api = servers.gameApi;
    servers.gameApi.HandleRpc(kWheelReward, [&server, &api, state](const GameCall& call) {
        pb::WheelEventRewardRpcReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        state->calls.push_back({{"cmd", kWheelReward}, {"mode", req.mode()}});
        const std::string reply = EncodeJsonText<pb::WheelEventRewardRpcRsp>(Next(state->reward, server, "reward"));
        // The levels' rewards are the player's once the reply names them.
        pb::WheelEventRewardRpcRsp rsp;
        if (rsp.ParseFromString(reply) && rsp.head().code() == 0)
            for (const auto& level : rsp.rewards()) CreditReward(api, call.CallerUid(), level.reward());
        return reply;
    });
    HandleRepliesPost(server, "/dev/wheel/detail", state, "want a WheelEventDetailRpcRsp or an array",
                      [](auto& s) -> ReplyQueue& { return s.detail; });
    HandleRepliesPost(server, "/dev/wheel/reward", state, "want a WheelEventRewardRpcRsp or an array",
                      [](auto& s) -> ReplyQueue& { return s.reward; });
    HandleCallsGet(server, "wheel", state);
}

}  // namespace devserver
