// The island championship's server side.
//
// 306200 (check), 306202 (final reward), 306204 (stage reward) and 306206 (rank list)
// answer from replies in protobuf's JSON form: "POST /dev/championship/<kind>" with kind
// "check", "reward", "stage" or "rank" takes one reply or an array of them, served in
// turn (the last one repeats); without a posted reply the fixture
// "activity/starComp.json" ({"check": ..., "reward": ..., "stage": ..., "rank": ...})
// answers, else a reply with head code 1. In the fixture's rank list a row whose uid is
// 0 stands for the calling player. "GET /dev/championship/calls": the calls received, a
// JSON array of {"cmd": 306204, "stage": 2} ("stage" only for stage rewards).

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <google/protobuf/util/json_util.h>
#include <nlohmann/json.hpp>

#include "interface.pb.h"
#include "rpc.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/Balances.h"
#include "tools/devserver/features/ScriptedReplies.h"
#include "tools/devserver/features/DevRoutes.h"

namespace devserver {

namespace {

using json = nlohmann::json;

constexpr std::int32_t kCheck = 306200;
constexpr std::int32_t kReward = 306202;
constexpr std::int32_t kStage = 306204;
constexpr std::int32_t kRank = 306206;

struct ChampionshipState {
    std::mutex mutex;
    std::map<std::string, ReplyQueue> replies;  // JSON texts by kind
    json calls = json::array();
};

std::string Next(ChampionshipState& state, const Server& server, const std::string& kind) {
    return NextReply(state.replies[kind], server, "activity/starComp.json", kind);
}

// The caller's uid from its envelope's head; 0 without one.
std::int64_t CallerUid(const GameCall& call) {
    pb::Rpc rpc;
    if (!call.envelope || !rpc.ParseFromString(*call.envelope)) return 0;
    try {
        return std::stoll(rpc.head().uid());
    } catch (const std::exception&) {
        return 0;
    }
}

template <class Rsp>
bool Parse(const std::string& text, Rsp& rsp) {
    if (!text.empty() && google::protobuf::util::JsonStringToMessage(text, &rsp).ok()) return true;
    rsp.Clear();
    rsp.mutable_head()->set_code(1);
    return false;
}

template <class Rsp>
std::string Answer(const std::string& text) {
    Rsp rsp;
    Parse(text, rsp);
    return rsp.SerializeAsString();
}

}  // namespace

void RegisterFeature_championship(FeatureServers& servers) {
    auto state = servers.Keep<ChampionshipState>();
    Server& server = servers.server;

    HandleRecordedRpc(servers.gameApi, kCheck, state, [&server](const auto& state) {
        return Answer<pb::StarCompCheckRsp>(Next(*state, server, "check"));
    });
    const GameApi& api = servers.gameApi;
    servers.gameApi.HandleRpc(kReward, [&server, &api, state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        state->calls.push_back({{"cmd", kReward}});
        pb::StarCompRewardRsp rsp;
        if (Parse(Next(*state, server, "reward"), rsp) && rsp.head().code() == 0)
            CreditReward(api, call.CallerUid(), rsp.reward());
        return rsp.SerializeAsString();
    });
    servers.gameApi.HandleRpc(kStage, [&server, &api, state](const GameCall& call) {
        pb::StarCompStageRewardReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        state->calls.push_back({{"cmd", kStage}, {"stage", req.stage()}});
        pb::StarCompStageRewardRsp rsp;
        if (Parse(Next(*state, server, "stage"), rsp) && rsp.head().code() == 0)
            CreditReward(api, call.CallerUid(), rsp.reward());
        return rsp.SerializeAsString();
    });
    servers.gameApi.HandleRpc(kRank, [&server, state](const GameCall& call) {
        const std::int64_t uid = CallerUid(call);
        std::lock_guard lock(state->mutex);
        state->calls.push_back({{"cmd", kRank}});
        pb::StarCompRankListRsp rsp;
        Parse(Next(*state, server, "rank"), rsp);
        for (pb::StarCompRank& row : *rsp.mutable_starcomprank())
            if (row.basicinfo().uid() == 0) row.mutable_basicinfo()->set_uid(uid);
        return rsp.SerializeAsString();
    });
    for (const char* kind : {"check", "reward", "stage", "rank"})
        HandleRepliesPost(server, std::string("/dev/championship/") + kind, state, "want a reply or an array",
                          [kind](auto& s) -> ReplyQueue& { return s.replies[kind]; });
    HandleCallsGet(server, "championship", state);
}

}  // namespace devserver
