// Smash eggs' server side (remote calls 360800, 360802, 360804, 360806).
//
// The run comes from the fixture "activity/guess.json" (or the object posted to
// "/dev/smasheggs/state", which replaces it): "state" (the GuessBasicSync in its JSON
// form), "levels" (per level, the prizes of its list in order, as CommonRewardItems;
// the tables' lists for the loot index the state names), "opens" (the reward indexes
// the opens are dealt, in order, the last repeating; one at or past the level's prize
// count, or 4294967295, is the troublemaker), "revives" (per troublemaker, in turn, the
// last repeating: {"type", "num"}, the kind and cost of the next revive) and "balances"
// (the player's "diamond", "tili" and "money").
//
// An open outside a run (status 0 or 4, or 2 before a revive) is refused with 100040; a
// prize joins "TotalReward" and moves to the next level, or, past the last, to status 4;
// the troublemaker sets status 2 and the next revive's kind and cost. A revive charges
// the kind sent, from the player's balances once the devserver knows the player (else
// the run's "balances"), refused with 100040 when the balance is short, with 100041
// outside status 2, and answers the balance left. The exit pays "TotalReward", into the
// player's balances, and starts a new round collecting from zero. With "over" set, every call is refused with 110003.
// "spinHammers" (default 0): the hammers each spin (800004) earns the player while the
// run collects; reaching "NeedTicket" stops there and sets status 1. Spins received
// before the run was posted do not count.
// "GET /dev/smasheggs/state": the run as it stands; "GET /dev/smasheggs/calls": the
// calls received, a JSON array of {"cmd": 360802, "pos": 1} ({"type": n} for revives).

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <google/protobuf/util/json_util.h>
#include <nlohmann/json.hpp>

#include "interface.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/Balances.h"
#include "tools/devserver/features/JsonReplies.h"
#include "tools/devserver/features/DevRoutes.h"

namespace devserver {

namespace {

using json = nlohmann::json;

constexpr std::int32_t kInfo = 360800;
constexpr std::int32_t kOpen = 360802;
constexpr std::int32_t kRevive = 360804;
constexpr std::int32_t kExit = 360806;
constexpr std::int32_t kSpin = 800004;
constexpr std::int32_t kNotEnough = 100040;
constexpr std::int32_t kNotReached = 100041;
constexpr std::int32_t kEventOver = 110003;

constexpr int kCollecting = 0;
constexpr int kWaitStart = 1;
constexpr int kWaitRevive = 2;
constexpr int kReviveSuccess = 3;
constexpr int kRemainReward = 4;

struct SmashState {
    std::mutex mutex;
    std::optional<json> run;
    std::size_t opened = 0;
    std::size_t revived = 0;
    std::size_t spins = 0;  // spins counted into the run
    json calls = json::array();
};

std::size_t SpinsReceived(const GameApi& api) {
    std::size_t n = 0;
    for (const GameCall& call : api.Calls("gateway/rpc")) n += call.cmd == kSpin;
    return n;
}

// The hammers of the spins since the last count, as the server counts its own.
void CountSpins(SmashState& state, const GameApi& api, json& run) {
    const std::size_t received = SpinsReceived(api);
    const std::size_t fresh = received > state.spins ? received - state.spins : 0;
    state.spins = received;
    const std::int64_t each = run.value("spinHammers", std::int64_t{0});
    json& basic = run["state"];
    if (fresh == 0 || each <= 0 || basic.value("Status", 0) != kCollecting) return;
    const std::int64_t need = basic.value("NeedTicket", std::int64_t{0});
    const std::int64_t held = basic.value("CurTicket", std::int64_t{0}) + each * static_cast<std::int64_t>(fresh);
    basic["CurTicket"] = std::min(held, need);
    if (held >= need) basic["Status"] = kWaitStart;
}

json& Run(SmashState& state, const Server& server) {
    if (!state.run) state.run = FixtureObject(server, "activity/guess.json");
    json& run = *state.run;
    if (!run.contains("state") || !run["state"].is_object()) run["state"] = json::object();
    return run;
}

json Member(const json& object, const char* name) {
    return object.contains(name) && object[name].is_array() ? object[name] : json::array();
}

json Reply(const json& run, json extra = json::object()) {
    extra["Head"] = {{"Code", 0}};
    extra["Basic"] = run["state"];
    return extra;
}

const char* PropertyOf(std::int64_t type) {
    switch (type) {
        case 0: return "diamond";
        case 1: return "tili";
        case 2: return "money";
        default: return nullptr;
    }
}

}  // namespace

void RegisterFeature_smasheggs(FeatureServers& servers) {
    auto state = servers.Keep<SmashState>();
    Server& server = servers.server;
    GameApi& api = servers.gameApi;

    HandleRecordedRpc(servers.gameApi, kInfo, state, [&server, &api](const auto& state) {
        json& run = Run(*state, server);
        CountSpins(*state, api, run);
        if (run.value("over", false)) return RefuseReply<pb::GuessInfoRsp>(kEventOver);
        return EncodeJsonReply<pb::GuessInfoRsp>(Reply(run));
    });
    servers.gameApi.HandleRpc(kOpen, [&server, &api, state](const GameCall& call) {
        pb::GuessOpenReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        state->calls.push_back({{"cmd", kOpen}, {"pos", req.pos()}});
        json& run = Run(*state, server);
        CountSpins(*state, api, run);
        if (run.value("over", false)) return RefuseReply<pb::GuessOpenRsp>(kEventOver);
        json& basic = run["state"];
        const int status = basic.value("Status", 0);
        if (status != kWaitStart && status != kReviveSuccess) return RefuseReply<pb::GuessOpenRsp>(kNotEnough);
        const json levels = Member(run, "levels");
        const std::int64_t level = std::max<std::int64_t>(1, basic.value("Level", std::int64_t{1}));
        const json prizes = level <= static_cast<std::int64_t>(levels.size()) && levels[level - 1].is_array()
                                ? levels[level - 1]
                                : json::array();
        const json dealt = Deal(Member(run, "opens"), state->opened).value_or(nullptr);
        const std::uint32_t index = dealt.is_number() ? dealt.get<std::uint32_t>() : 0xFFFFFFFFu;
        basic["LastOpen"] = req.pos();
        if (index < prizes.size()) {
            if (!basic.contains("TotalReward") || !basic["TotalReward"].is_array()) basic["TotalReward"] = json::array();
            basic["TotalReward"].push_back(prizes[index]);
            if (level >= static_cast<std::int64_t>(levels.size())) {
                basic["Status"] = kRemainReward;
            } else {
                basic["Level"] = level + 1;
                basic["Status"] = kWaitStart;
            }
        } else {
            basic["Status"] = kWaitRevive;
            const json revive = Deal(Member(run, "revives"), state->revived).value_or(nullptr);
            if (revive.is_object()) {
                basic["NextReviveType"] = revive.value("type", 0);
                basic["NextReviveNum"] = revive.value("num", std::int64_t{0});
            }
        }
        return EncodeJsonReply<pb::GuessOpenRsp>(Reply(run, {{"RewardIndex", index}}));
    });
    servers.gameApi.HandleRpc(kRevive, [&server, &api, state](const GameCall& call) {
        pb::GuessReviveReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        state->calls.push_back({{"cmd", kRevive}, {"type", req.revivetype()}});
        json& run = Run(*state, server);
        CountSpins(*state, api, run);
        if (run.value("over", false)) return RefuseReply<pb::GuessReviveRsp>(kEventOver);
        json& basic = run["state"];
        if (basic.value("Status", 0) != kWaitRevive) return RefuseReply<pb::GuessReviveRsp>(kNotReached);
        const char* property = PropertyOf(req.revivetype());
        if (!property) return RefuseReply<pb::GuessReviveRsp>(kNotEnough);
        if (!run.contains("balances") || !run["balances"].is_object()) run["balances"] = json::object();
        json& balances = run["balances"];
        const std::int64_t cost = basic.value("NextReviveNum", std::int64_t{0});
        // The player's own balance once the devserver knows the player, else the run's.
        const std::optional<std::int64_t> own = HeldOf(api, call.CallerUid(), property);
        const std::int64_t held = own ? *own : balances.value(property, std::int64_t{0});
        if (held < cost) return RefuseReply<pb::GuessReviveRsp>(kNotEnough);
        if (own)
            CreditRewards(api, call.CallerUid(), {{property, -cost}});
        else
            balances[property] = held - cost;
        basic["Status"] = kReviveSuccess;
        return EncodeJsonReply<pb::GuessReviveRsp>(Reply(run, {{"ReviveAmount", held - cost}}));
    });
    servers.gameApi.HandleRpc(kExit, [&server, &api, state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        state->calls.push_back({{"cmd", kExit}});
        json& run = Run(*state, server);
        CountSpins(*state, api, run);
        if (run.value("over", false)) return RefuseReply<pb::GuessExitRsp>(kEventOver);
        json& basic = run["state"];
        const int status = basic.value("Status", 0);
        if (status == kCollecting) return RefuseReply<pb::GuessExitRsp>(kNotReached);
        const json paid = Member(basic, "TotalReward");
        basic["Round"] = basic.value("Round", 0) + 1;
        basic["Level"] = 1;
        basic["Status"] = kCollecting;
        basic["CurTicket"] = 0;
        basic["LastOpen"] = 0;
        basic["TotalReward"] = json::array();
        CreditRewards(api, call.CallerUid(), CreditsOf(paid));
        return EncodeJsonReply<pb::GuessExitRsp>(Reply(run, {{"Reward", {{"reward", paid}}}}));
    });
    HandleStatePost(server, "smasheggs", state, "want a run object", [&api](auto& state, json parsed) {
        state.run = std::move(parsed);
        state.opened = 0;
        state.revived = 0;
        state.spins = SpinsReceived(api);
        state.calls = json::array();
    });
    server.Handle("GET", "/dev/smasheggs/state", [&server, &api, state](const Request&) {
        std::lock_guard lock(state->mutex);
        json& run = Run(*state, server);
        CountSpins(*state, api, run);
        return Response::Text(200, run.dump());
    });
    HandleCallsGet(server, "smasheggs", state);
}

}  // namespace devserver
