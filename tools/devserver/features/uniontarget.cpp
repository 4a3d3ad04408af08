// The union target (the union tree): the tree's score, the player's stage rewards and the
// members' ranking, from the fixture "activity/familyTree.json" ({"score", "stages",
// "rank"}) or what a test posts. A stage is {"stage", "threshold", "commonStatus",
// "lockStatus", "commonReward", "lockReward"} (statuses 0 open, 1 claimed, 2 skipped;
// rewards as CommonRewardItem lists in protobuf's JSON form).
//
// - 301000 (FamilyTreeInfoRpcReq): the score and every stage with its statuses.
// - 301002 (FamilyTreeRewardRpcReq): a single claim marks that stage's score reward
//   (isLock false) or island reward (isLock true) claimed and grants it; a claim of a
//   claimed or skipped reward is refused (301002 head code 130001). A bulk claim marks
//   every open reward of the stages whose threshold the score has reached, and grants
//   them together; with none open it is refused the same way. The reply carries the
//   score.
// - 301004 (FamilyTreeRankRpcReq): "rank" as FamilyTreeRankItem entries, in order.
// - "POST /dev/uniontarget/set" {"score": 250} and/or {"stages": [...]}, {"rank": [...]},
//   {"code": {"301000": 5}} (that call answers the code until set again; 0 clears).
// - "POST /dev/uniontarget/push" {"message": 700}: a "familyTreeScore" frame ({} sends
//   one without "message").
// - "GET /dev/uniontarget/calls": the calls received, [{"cmd", "stage", "isLock", "isBulk"}].
// - "POST /dev/uniontarget/reset": the fixture again, no calls.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "interface.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/ProtoFromJson.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/DevRoutes.h"

namespace devserver {

namespace {

using json = nlohmann::json;

constexpr std::int32_t kInfo = 301000;
constexpr std::int32_t kReward = 301002;
constexpr std::int32_t kRank = 301004;
constexpr std::int32_t kNothingToClaim = 130001;

struct TreeState {
    std::mutex mutex;
    std::int64_t score = 0;
    json stages = json::array();
    json rank = json::array();
    std::map<std::int32_t, std::int32_t> codes;
    json calls = json::array();

    void Load(const Server& server) {
        score = 0;
        stages = json::array();
        rank = json::array();
        codes.clear();
        calls = json::array();
        if (auto fixture = server.ReadFixture("activity/familyTree.json")) Apply(json::parse(*fixture, nullptr, false));
    }
    void Apply(const json& body) {
        if (!body.is_object()) return;
        if (body.contains("score") && body["score"].is_number_integer()) score = body["score"].get<std::int64_t>();
        if (body.contains("stages") && body["stages"].is_array()) stages = body["stages"];
        if (body.contains("rank") && body["rank"].is_array()) rank = body["rank"];
        if (body.contains("code") && body["code"].is_object())
            for (const auto& [cmd, code] : body["code"].items())
                if (code.is_number_integer()) codes[std::stoi(cmd)] = code.get<std::int32_t>();
    }
    std::int32_t CodeOf(std::int32_t cmd) const {
        auto it = codes.find(cmd);
        return it == codes.end() ? 0 : it->second;
    }
};

template <class Message>
void FromJson(const json& value, Message& message) {
    (void)ProtoFromJson(value, message, /*ignoreUnknown=*/true);
}

int StatusOf(const json& stage, const char* key) { return stage.value(key, 0); }

void Grant(const json& stage, const char* rewardKey, pb::CommonRewardData& out) {
    if (!stage.contains(rewardKey) || !stage[rewardKey].is_array()) return;
    for (const json& item : stage[rewardKey]) FromJson(item, *out.add_reward());
}

std::string Info(TreeState& s) {
    pb::FamilyTreeInfoRpcRsp rsp;
    rsp.mutable_head()->set_code(s.CodeOf(kInfo));
    if (rsp.head().code() != 0) return rsp.SerializeAsString();
    rsp.set_score(s.score);
    for (const json& stage : s.stages) {
        auto* item = rsp.add_stagesreward();
        item->set_stage(stage.value("stage", 0));
        if (stage.contains("commonReward"))
            for (const json& r : stage["commonReward"]) FromJson(r, *item->add_commonreward());
        if (stage.contains("lockReward"))
            for (const json& r : stage["lockReward"]) FromJson(r, *item->add_lockreward());
        item->set_commonstatus(static_cast<pb::RewardStatus>(StatusOf(stage, "commonStatus")));
        item->set_lockstatus(static_cast<pb::RewardStatus>(StatusOf(stage, "lockStatus")));
    }
    return rsp.SerializeAsString();
}

std::string Reward(TreeState& s, const pb::FamilyTreeRewardRpcReq& req) {
    pb::FamilyTreeRewardRpcRsp rsp;
    rsp.mutable_head()->set_code(s.CodeOf(kReward));
    if (rsp.head().code() != 0) return rsp.SerializeAsString();
    bool granted = false;
    for (json& stage : s.stages) {
        if (req.isbulk()) {
            if (stage.value("threshold", std::int64_t{0}) > s.score) continue;
            for (auto [status, reward] : {std::pair{"commonStatus", "commonReward"}, std::pair{"lockStatus", "lockReward"}}) {
                if (StatusOf(stage, status) != 0) continue;
                stage[status] = 1;
                Grant(stage, reward, *rsp.mutable_reward());
                granted = true;
            }
        } else if (stage.value("stage", 0) == req.stage()) {
            const char* status = req.islock() ? "lockStatus" : "commonStatus";
            if (StatusOf(stage, status) != 0) break;
            stage[status] = 1;
            Grant(stage, req.islock() ? "lockReward" : "commonReward", *rsp.mutable_reward());
            granted = true;
        }
    }
    if (!granted) {
        rsp.Clear();
        rsp.mutable_head()->set_code(kNothingToClaim);
        return rsp.SerializeAsString();
    }
    rsp.set_score(s.score);
    return rsp.SerializeAsString();
}

std::string Rank(TreeState& s) {
    pb::FamilyTreeRankRpcRsp rsp;
    rsp.mutable_head()->set_code(s.CodeOf(kRank));
    if (rsp.head().code() != 0) return rsp.SerializeAsString();
    for (const json& entry : s.rank) FromJson(entry, *rsp.add_list());
    return rsp.SerializeAsString();
}

}  // namespace

void RegisterFeature_uniontarget(FeatureServers& servers) {
    auto state = servers.Keep<TreeState>();
    Server& server = servers.server;
    PushServer* push = &servers.push;
    state->Load(server);

    HandleRecordedRpc(servers.gameApi, kInfo, state, [](const auto& state) { return Info(*state); });
    servers.gameApi.HandleRpc(kReward, [state](const GameCall& call) {
        pb::FamilyTreeRewardRpcReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        state->calls.push_back({{"cmd", kReward}, {"stage", req.stage()}, {"isLock", req.islock()}, {"isBulk", req.isbulk()}});
        return Reward(*state, req);
    });
    HandleRecordedRpc(servers.gameApi, kRank, state, [](const auto& state) { return Rank(*state); });
    server.Handle("POST", "/dev/uniontarget/set", [state](const Request& request) {
        const json body = json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Response::Text(400, "want a JSON object");
        std::lock_guard lock(state->mutex);
        state->Apply(body);
        return Response::Text(200, std::to_string(state->score));
    });
    server.Handle("POST", "/dev/uniontarget/push", [push](const Request& request) {
        json body = json::parse(request.body.empty() ? "{}" : request.body, nullptr, false);
        if (!body.is_object()) return Response::Text(400, "want a JSON object");
        json frame = {{"msgType", "familyTreeScore"}};
        if (body.contains("message")) frame["message"] = body["message"];
        return Response::Text(200, std::to_string(push->Send(frame.dump())));
    });
    HandleCallsGet(server, "uniontarget", state);
    server.Handle("POST", "/dev/uniontarget/reset", [state, &server](const Request&) {
        std::lock_guard lock(state->mutex);
        state->Load(server);
        return Response::Text(200, "ok");
    });
}

}  // namespace devserver
