// The treasure hunt's server side (remote calls 305000, 305002, 305004, 305006).
//
// The event comes from the fixture "activity/luna.json" (or the object posted to
// "/dev/luna/state", which replaces it): "baseConfig", "lunaReward" and "lunaStageReward"
// in the configuration reply's JSON form, the player's "stageReward" (claimed levels) and
// "score", "plays" (the grid ids dealt in order, the last repeating) and "winner" (the
// name of the 4000 broadcast pushed after a grid marked "broadcast": 1); "infoCode", when
// set, refuses the info with that code. A play pays the
// grid's reward of its bet; the score the reward carries ("lunaScore") joins the kept
// score, and the reply's amounts carry the new total. A stage below its score is refused
// with 160005, a claimed one with 160004. A paid play takes its price ("cost" times the
// bet, in the property of "type") from the player's balances; its reward and a stage's,
// but for the score, join them. "GET /dev/luna/state": the state as it stands;
// "GET /dev/luna/calls": the calls received, a JSON array of {"cmd": 305004, "bet": 1,
// "type": 0} ({"levelID": n} for stage claims).

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "enum.pb.h"
#include "interface.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/Balances.h"
#include "tools/devserver/features/JsonReplies.h"
#include "tools/devserver/features/DevRoutes.h"

namespace devserver {

namespace {

using json = nlohmann::json;

constexpr std::int32_t kConfig = 305000;
constexpr std::int32_t kInfo = 305002;
constexpr std::int32_t kPlay = 305004;
constexpr std::int32_t kStage = 305006;
constexpr std::int32_t kStageClaimed = 160004;
constexpr std::int32_t kScoreNotEnough = 160005;
constexpr std::int32_t kBroadcast = 4000;

// The grid's row for this bet; none when the board has no such grid.
std::optional<json> Grid(const json& event, std::int64_t bet, std::int64_t gridId) {
    for (const json& row : MemberOr(event, "lunaReward"))
        if (row.value("bet", 0) == bet && row.value("gridID", 0) == gridId) return row;
    return std::nullopt;
}

// The property key a play is paid in (the configuration's "type"); null for none.
const char* CostKey(const json& event) {
    const json base = MemberOr(event, "baseConfig");
    switch (base.is_object() ? base.value("type", 0) : 0) {
        case pb::LunaPlayPropDiamond: return "diamond";
        case pb::LunaPlayPropTili: return "tili";
        case pb::LunaPlayPropMoney: return "money";
        default: return nullptr;
    }
}

// What a reward gives the balances: all of it but the hunt's own score, which the event
// keeps.
std::vector<Credit> BeyondScore(const json& reward) {
    std::vector<Credit> credits;
    for (const Credit& credit : CreditsOf(reward))
        if (credit.first != "lunaScore") credits.push_back(credit);
    return credits;
}

}  // namespace

void RegisterFeature_treasurehunt(FeatureServers& servers) {
    auto state = servers.Keep<EventBoard>("activity/luna.json");
    Server& server = servers.server;
    PushServer& push = servers.push;
    const GameApi& api = servers.gameApi;

    HandleRecordedRpc(servers.gameApi, kConfig, state, [&server](const auto& state) {
        const json& event = state->Board(server);
        json reply = {{"Head", {{"Code", 0}}},
                      {"lunaReward", MemberOr(event, "lunaReward")},
                      {"lunaStageReward", MemberOr(event, "lunaStageReward")}};
        if (event.contains("baseConfig")) reply["baseConfig"] = event["baseConfig"];
        return EncodeJsonReply<pb::LunaConfigRsp>(reply, true);
    });
    HandleRecordedRpc(servers.gameApi, kInfo, state, [&server](const auto& state) {
        const json& event = state->Board(server);
        if (const int code = event.value("infoCode", 0); code != 0) return RefuseReply<pb::LunaInfoRsp>(code);
        return EncodeJsonReply<pb::LunaInfoRsp>(
            {{"Head", {{"Code", 0}}},
             {"data", {{"stageReward", MemberOr(event, "stageReward")}, {"score", event.value("score", 0)}}}});
    });
    servers.gameApi.HandleRpc(kPlay, [&server, &push, &api, state](const GameCall& call) {
        pb::LunaPlayReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        state->calls.push_back({{"cmd", kPlay}, {"bet", req.bet()}, {"type", static_cast<int>(req.type())}});
        json& event = state->Board(server);
        const std::optional<json> play = Deal(MemberOr(event, "plays"), state->dealt);
        if (!play) return RefuseReply<pb::LunaPlayRsp>(1);
        const std::int64_t gridId = play->get<std::int64_t>();
        const std::optional<json> grid = Grid(event, req.bet(), gridId);
        const json reward = grid && grid->contains("reward") ? (*grid)["reward"] : json::array();
        std::int64_t score = event.value("score", std::int64_t{0});
        bool scored = false;
        for (const json& item : reward)
            if (item.value("type", "") == "lunaScore") {
                score += item.value("num", std::int64_t{0});
                scored = true;
            }
        event["score"] = score;
        // A paid play costs the base price times its bet in the event's property; a free
        // play (after a video advert) costs nothing.
        std::vector<Credit> given = BeyondScore(reward);
        if (req.type() == pb::LunaPlayNormal)
            if (const char* key = CostKey(event)) {
                const json base = MemberOr(event, "baseConfig");
                const std::int64_t cost = base.is_object() ? base.value("cost", std::int64_t{0}) : 0;
                given.emplace_back(key, -cost * std::max(req.bet(), 1));
            }
        CreditRewards(api, call.CallerUid(), given);
        json data = {{"reward", reward}};
        if (scored) data["amount"] = json::array({{{"type", "lunaScore"}, {"num", score}}});
        if (grid && grid->value("broadcast", 0) == 1 && !reward.empty()) {
            push.Send(
                BroadcastFrame<json>(kBroadcast, {{"name", event.value("winner", "Lucky")}, {"item", {reward[0]}}})
                    .dump());
        }
        return EncodeJsonReply<pb::LunaPlayRsp>({{"Head", {{"Code", 0}}}, {"reward", data}, {"gridID", gridId}});
    });
    servers.gameApi.HandleRpc(kStage, [&server, &api, state](const GameCall& call) {
        pb::LunaStageRewardReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        state->calls.push_back({{"cmd", kStage}, {"levelID", req.levelid()}});
        json& event = state->Board(server);
        if (!event.contains("stageReward") || !event["stageReward"].is_array()) event["stageReward"] = json::array();
        for (const json& level : event["stageReward"])
            if (level.get<std::int64_t>() == req.levelid()) return RefuseReply<pb::LunaStageRewardRsp>(kStageClaimed);
        for (const json& stage : MemberOr(event, "lunaStageReward")) {
            if (stage.value("levelID", 0) != req.levelid()) continue;
            if (event.value("score", std::int64_t{0}) < stage.value("score", std::int64_t{0}))
                return RefuseReply<pb::LunaStageRewardRsp>(kScoreNotEnough);
            event["stageReward"].push_back(req.levelid());
            const json reward = stage.contains("reward") ? stage["reward"] : json::array();
            CreditRewards(api, call.CallerUid(), BeyondScore(reward));
            return EncodeJsonReply<pb::LunaStageRewardRsp>({{"Head", {{"Code", 0}}}, {"reward", {{"reward", reward}}}});
        }
        return RefuseReply<pb::LunaStageRewardRsp>(kScoreNotEnough);
    });
    HandleBoardRoutes(server, "luna", state, "want an event object", [](EventBoard& s) { s.dealt = 0; });
}

}  // namespace devserver
