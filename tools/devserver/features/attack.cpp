// Attacks and raids: the remote calls of a shot, of a raid's picks and of a target's
// island, and the cash king's push.
//
// 800006 (raid): the next reply posted to "/dev/attack/steal", else the fixture
// "attack/steal.json" (a `SlotStealRpcRsp` in protobuf's JSON form), else a built-in
// reply of three picks (2,000, 0 with 300 diamonds, 5,000 coins), 150,000 coins after the
// raid and the cash king unchanged. `Head.Code` 0 is filled in when the reply has no
// head; a posted {"Head": {"Code": 128500}} refuses. A steal answered with code 0 plays
// the caller's raid, leaves its coins at `MoneyAmount` when the reply gives it and adds
// the picks' extra rewards to the balances (Balances.h).
//
// 800008 (shot): the next reply posted to "/dev/attack/fire" (a `SlotFireRsp` in JSON
// form), else the next of the fixture list "attack/fires.json" ({"replies": [SlotFireRsp,
// ...]}, taken in order and wrapping round), else a hit (`ResultType` 2) for 20,000
// coins; a listed or built-in reply without `Multiple` gets the request's (a posted one
// is sent as it is). A shot answered with code 0 uses the caller's attack and leaves its
// coins at `GlobalMoney` (Balances.h).
//
// 370002 (a player's island): the island of the uid in the fixture
// "attack/targets.json" ({"targets": {"<uid>": UserPlanetInfo, ...}, "limited": [uid,
// ...]}), else of the built-in targets: 30001 island 2 with five buildings (levels 3, 2,
// 1, 4, 0), 30002 refused with 130000 (attacked too often), 30003 an island 1 with no
// buildings. A limited uid is refused with 130000; any other uid gets island 1 with one
// building at level 1.
//
// "POST /dev/attack/ckchange" with a `SlotStealCK` in JSON form: pushes a "CKChange"
// frame carrying it to every push client.
// "GET /dev/attack/calls" lists the commands of the attack calls received, in order.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cmd.pb.h"
#include "interface.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/ProtoFromJson.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/Balances.h"
#include "tools/devserver/features/DevRoutes.h"
#include "tools/devserver/features/JsonReplies.h"

namespace devserver {

namespace {

using json = nlohmann::json;

constexpr std::int32_t FireLimitCode = 130000;

struct AttackState {
    std::mutex mutex;
    std::deque<pb::SlotStealRpcRsp> steals;  // from "/dev/attack/steal"
    std::deque<pb::SlotFireRsp> fires;       // from "/dev/attack/fire"
    std::vector<std::int32_t> calls;
    std::size_t nextFire = 0;  // into the fixture list
};

std::vector<pb::SlotFireRsp> ReadFires(const Server& server) {
    std::vector<pb::SlotFireRsp> fires;
    const auto text = server.ReadFixture("attack/fires.json");
    if (!text) return fires;
    const json doc = json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.contains("replies") || !doc["replies"].is_array()) return fires;
    for (const json& reply : doc["replies"]) {
        pb::SlotFireRsp rsp;
        if (ProtoFromJson(reply, rsp)) fires.push_back(std::move(rsp));
    }
    return fires;
}

pb::SlotStealRpcRsp BuiltInSteal() {
    pb::SlotStealRpcRsp rsp;
    auto add = [&rsp](pb::SlotStealResultItemType type, std::int64_t money) {
        pb::SlotStealResultItem* item = rsp.add_resultlist();
        item->set_type(type);
        item->set_money(money);
        return item;
    };
    add(pb::SlotStealResultItemTypeLittle, 2000);
    pb::SlotStealResultItem* diamonds = add(pb::SlotStealResultItemTypeEmpty, 0);
    pb::CommonRewardItem* reward = diamonds->mutable_reward()->add_reward();
    reward->set_type("diamond");
    reward->set_num(300);
    add(pb::SlotStealResultItemTypeBig, 5000);
    rsp.set_moneyamount(150000);
    rsp.set_isselectedck(false);
    return rsp;
}

pb::UserPlanetInfo Planet(std::int32_t id, const std::vector<std::int32_t>& levels) {
    pb::UserPlanetInfo planet;
    planet.set_planet(static_cast<std::uint32_t>(id));
    for (std::size_t i = 0; i < levels.size(); ++i) {
        pb::UserPlanetBuilding* building = planet.add_buildings();
        building->set_index(static_cast<std::uint32_t>(i + 1));
        building->set_level(static_cast<std::uint32_t>(levels[i]));
    }
    return planet;
}

struct Targets {
    std::map<std::int64_t, pb::UserPlanetInfo> islands;
    std::set<std::int64_t> limited;
};

Targets BuiltInTargets() {
    Targets targets;
    targets.islands[30001] = Planet(2, {3, 2, 1, 4, 0});
    targets.islands[30003] = Planet(1, {});
    targets.limited.insert(30002);
    return targets;
}

Targets ReadTargets(const Server& server) {
    const auto text = server.ReadFixture("attack/targets.json");
    if (!text) return BuiltInTargets();
    const json doc = json::parse(*text, nullptr, false);
    if (!doc.is_object()) return BuiltInTargets();
    Targets targets;
    if (doc.contains("targets") && doc["targets"].is_object()) {
        for (const auto& [uid, planet] : doc["targets"].items()) {
            pb::UserPlanetInfo info;
            if (ProtoFromJson(planet, info)) targets.islands[std::stoll(uid)] = info;
        }
    }
    if (doc.contains("limited") && doc["limited"].is_array())
        for (const json& uid : doc["limited"])
            if (uid.is_number_integer()) targets.limited.insert(uid.get<std::int64_t>());
    return targets;
}

}  // namespace

void RegisterFeature_attack(FeatureServers& servers) {
    auto state = servers.Keep<AttackState>();
    Server& server = servers.server;
    GameApi& api = servers.gameApi;
    PushServer& push = servers.push;

    api.HandleRpc(pb::CMD_SLOT_STEAL_REQ, [&server, &api, state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        state->calls.push_back(pb::CMD_SLOT_STEAL_REQ);
        pb::SlotStealRpcRsp rsp;
        if (!TakeQueued(state->steals, rsp)) {
            if (auto text = server.ReadFixture("attack/steal.json"); !text || !FromJson(*text, rsp))
                rsp = BuiltInSteal();
        }
        if (!rsp.has_head()) rsp.mutable_head()->set_code(0);
        if (rsp.head().code() == 0) {
            NoteUnusedSteal(api, call.CallerUid(), nullptr);
            // A scripted reply without the coins after the raid leaves the balance as it was.
            const std::optional<std::int64_t> money =
                rsp.moneyamount() > 0 ? std::optional<std::int64_t>(rsp.moneyamount()) : std::nullopt;
            NoteBalances(api, call.CallerUid(), {.money = money, .shield = std::nullopt, .planet = nullptr});
            // A pick's extra reward joins the balances, so a refresh reads what the raid showed.
            std::vector<Credit> extras;
            for (const pb::SlotStealResultItem& pick : rsp.resultlist())
                for (const pb::CommonRewardItem& item : pick.reward().reward()) extras.emplace_back(item.type(), item.num());
            if (!extras.empty()) CreditRewards(api, call.CallerUid(), extras);
        }
        return rsp.SerializeAsString();
    });

    api.HandleRpc(pb::CMD_SLOT_FIRE_REQ, [&server, &api, state](const GameCall& call) {
        pb::SlotFireReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        state->calls.push_back(pb::CMD_SLOT_FIRE_REQ);
        pb::SlotFireRsp rsp;
        if (!TakeQueued(state->fires, rsp)) {
            if (const auto listed = ReadFires(server); !listed.empty()) {
                rsp = listed[state->nextFire++ % listed.size()];
            } else {
                rsp.set_money(20000);
                rsp.set_globalmoney(120000);
                rsp.set_resulttype(pb::SlotFireResultTypeDamage);
            }
            if (rsp.multiple() == 0) rsp.set_multiple(req.multiple());
        }
        if (!rsp.has_head()) rsp.mutable_head()->set_code(0);
        if (rsp.head().code() == 0) {
            // The shot used the attack; the caller's coins are the reply's total.
            NoteUnusedFire(api, call.CallerUid(), nullptr);
            NoteBalances(api, call.CallerUid(), {.money = rsp.globalmoney(), .shield = std::nullopt, .planet = nullptr});
        }
        return rsp.SerializeAsString();
    });

    api.HandleRpc(pb::CMD_PLANET_INFO_REQ, [&server, state](const GameCall& call) {
        pb::PlanetInfoReq req;
        req.ParseFromString(call.body);
        {
            std::lock_guard lock(state->mutex);
            state->calls.push_back(pb::CMD_PLANET_INFO_REQ);
        }
        const Targets targets = ReadTargets(server);
        pb::PlanetInfoRsp rsp;
        if (targets.limited.contains(req.uid())) {
            rsp.mutable_head()->set_code(FireLimitCode);
            return rsp.SerializeAsString();
        }
        const auto it = targets.islands.find(req.uid());
        *rsp.mutable_planetinfo() = it != targets.islands.end() ? it->second : Planet(1, {1});
        rsp.mutable_head()->set_code(0);
        return rsp.SerializeAsString();
    });

    HandleReplyPost(server, "/dev/attack/steal", state, &AttackState::steals);

    HandleReplyPost(server, "/dev/attack/fire", state, &AttackState::fires);

    server.Handle("POST", "/dev/attack/ckchange", [&push](const Request& request) {
        pb::BroadcastCKChange change;
        if (!FromJson(request.body, *change.mutable_ck())) return Response::Text(400, "want a SlotStealCK in JSON form");
        const json frame{{"msgType", "CKChange"}, {"message", GameApi::Base64Encode(change.SerializeAsString())}};
        return Response::Text(200, std::to_string(push.Send(frame.dump())));
    });

    server.Handle("GET", "/dev/attack/calls", [state](const Request&) {
        std::lock_guard lock(state->mutex);
        return Response::Text(200, json(state->calls).dump());
    });
}

}  // namespace devserver
