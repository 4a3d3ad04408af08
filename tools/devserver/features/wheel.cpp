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

namespace devserver {

namespace {

using json = nlohmann::json;

constexpr std::int32_t kDetail = 303000;
constexpr std::int32_t kReward = 303002;

struct Replies {
    std::deque<std::string> queue;  // JSON texts
};

struct WheelState {
    std::mutex mutex;
    Replies detail;
    Replies reward;
    json calls = json::array();
};

bool Take(const std::string& body, Replies& replies) {
    const json parsed = json::parse(body, nullptr, false);
    if (parsed.is_discarded()) return false;
    replies.queue.clear();
    if (parsed.is_array())
        for (const json& one : parsed) replies.queue.push_back(one.dump());
    else
        replies.queue.push_back(parsed.dump());
    return !replies.queue.empty();
}

// The next posted reply (the last one stays), else the fixture's member, else none.
std::string Next(Replies& replies, const Server& server, const char* member) {
    if (!replies.queue.empty()) {
        std::string text = replies.queue.front();
        if (replies.queue.size() > 1) replies.queue.pop_front();
        return text;
    }
    if (auto fixture = server.ReadFixture("activity/wheelEvent.json")) {
        const json parsed = json::parse(*fixture, nullptr, false);
        if (parsed.is_object() && parsed.contains(member)) return parsed[member].dump();
    }
    return {};
}

template <class Rsp>
std::string Answer(const std::string& text) {
    Rsp rsp;
    if (text.empty() || !google::protobuf::util::JsonStringToMessage(text, &rsp).ok()) {
        rsp.Clear();
        rsp.mutable_head()->set_code(1);
    }
    return rsp.SerializeAsString();
}

}  // namespace

void RegisterFeature_wheel(FeatureServers& servers) {
    auto state = std::make_shared<WheelState>();
    servers.keep.push_back(state);
    Server& server = servers.server;

    servers.gameApi.HandleRpc(kDetail, [&server, state](const GameCall& call) {
        pb::WheelEventDetailRpcReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        state->calls.push_back({{"cmd", kDetail}, {"mode", req.mode()}});
        return Answer<pb::WheelEventDetailRpcRsp>(Next(state->detail, server, "detail"));
    });
    servers.gameApi.HandleRpc(kReward, [&server, state](const GameCall& call) {
        pb::WheelEventRewardRpcReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        state->calls.push_back({{"cmd", kReward}, {"mode", req.mode()}});
        return Answer<pb::WheelEventRewardRpcRsp>(Next(state->reward, server, "reward"));
    });
    server.Handle("POST", "/dev/wheel/detail", [state](const Request& request) {
        std::lock_guard lock(state->mutex);
        if (!Take(request.body, state->detail)) return Response::Text(400, "want a WheelEventDetailRpcRsp or an array");
        return Response::Text(200, std::to_string(state->detail.queue.size()));
    });
    server.Handle("POST", "/dev/wheel/reward", [state](const Request& request) {
        std::lock_guard lock(state->mutex);
        if (!Take(request.body, state->reward)) return Response::Text(400, "want a WheelEventRewardRpcRsp or an array");
        return Response::Text(200, std::to_string(state->reward.queue.size()));
    });
    server.Handle("GET", "/dev/wheel/calls", [state](const Request&) {
        std::lock_guard lock(state->mutex);
        return Response::Text(200, state->calls.dump());
    });
}

}  // namespace devserver
