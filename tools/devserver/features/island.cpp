// The island's server side (PlanetApi): building, mini shields, the planet-upgrade offer
// and the returning player's protection reward.
//
// 370000 (planet operation): the next reply of the list posted to "/dev/island/operations"
// or of the fixture "island/operations.json" ({"replies": [entry, ...]}), taken in order
// and wrapping round, else of a built-in list for a new player's island 1 (its ten builds
// in the build window's order, the last answered with the pass to island 2). An entry is a `PlanetOperationRsp` in protobuf's JSON
// form; its optional "_time" (milliseconds) stamps the envelope head instead of the
// server's clock, so a test can make a reply that arrives first carry the newer stamp.
// `Head.Code` 0 is filled in when the entry has no head. A reply with code 0 leaves the
// caller's coins and island at its own (Balances.h).
//
// "userplanet/protect/" (field "id", the building's number): protects the building,
// one mini shield less; {"ret": 1} without a shield left or for a protected building.
// "POST /dev/island/shields" {"miniShield": n, "mini_p": [...], ...} sets the state.
//
// 306500 (planet-upgrade check): the reply posted to "/dev/island/upgrade" (a
// `PlanetUpgradeCheckRsp` in JSON form), else islands 1 to 20, an hour left, no reward
// waiting and 5000 coins as the next island's reward. 306502 (claim): 20000 coins, and
// the same next reward; the check reply's `Count` drops to 0 once claimed.
//
// "backUser/protectReward": the reply posted to "/dev/island/protect" (the reply's "_d"
// object), else {"ret": 0} with 50,000 coins and the login's island 1, nothing repaired.
//
// "GET /dev/island/calls" lists the commands of the planet operations received, in order.
//
// "POST /dev/island/player" {"uid": 1001, "island": 5}: that player's logins put them on
// the island (its buildings unbuilt), a returning player further on than a new one.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <google/protobuf/util/json_util.h>
#include <nlohmann/json.hpp>

#include "cmd.pb.h"
#include "interface.pb.h"
#include "tools/devserver/AccountLogin.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/ProtoFromJson.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/Balances.h"

namespace devserver {

namespace {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

struct Operation {
    pb::PlanetOperationRsp reply;
    std::optional<std::int64_t> time;
};

struct PlanetApi {
    std::mutex mutex;
    std::optional<std::vector<Operation>> posted;  // from "/dev/island/operations"
    std::size_t next = 0;
    std::vector<std::string> operations;  // "Index/Level/Status" or "pass", in arrival order
    // Mini shields.
    int miniShield = 2;
    int usedToday = 0;
    int dailyMax = 3;
    int maxProtect = 2;
    std::vector<int> protectedBuildings;
    // The planet-upgrade offer.
    std::optional<pb::PlanetUpgradeCheckRsp> check;
    bool claimed = false;
    std::optional<ordered_json> protectReward;
    std::map<std::int64_t, std::uint32_t> loginIslands;  // by player, from "/dev/island/player"
};

pb::UserPlanetInfo Island(std::uint32_t id, std::vector<std::uint32_t> levels) {
    pb::UserPlanetInfo info;
    info.set_planet(id);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        auto* building = info.add_buildings();
        building->set_index(static_cast<std::uint32_t>(i + 1));
        building->set_level(levels[i]);
    }
    return info;
}

// A new player's island 1 built in the order of the build window's parts: buildings 1 to
// 5 to level 1, then again to level 2 (the login gives 100,000 coins; the prices are
// those of the configuration's island 1 after the first two), one star a level; the last
// build finishes the island and is answered with the pass to island 2 and a reward. The
// server's clock stamps them.
std::vector<Operation> BuiltInOperations() {
    constexpr int kBuildings = 5;
    constexpr std::int64_t kPrices[2][kBuildings] = {{1000, 1500, 140, 160, 180}, {200, 240, 280, 320, 360}};
    std::vector<Operation> list;
    std::vector<std::uint32_t> levels(kBuildings, 0);
    std::int64_t money = 100000;
    for (int step = 0; step < 2 * kBuildings; ++step) {
        const int building = step % kBuildings;
        const int level = step / kBuildings;
        levels[static_cast<std::size_t>(building)] = static_cast<std::uint32_t>(level + 1);
        money -= kPrices[level][building];
        Operation entry;
        entry.reply.set_operation(pb::OperationBuild);
        entry.reply.set_money(money);
        entry.reply.set_star(step + 1);
        *entry.reply.mutable_planetinfo() = Island(1, levels);
        list.push_back(std::move(entry));
    }
    pb::PlanetOperationRsp& pass = list.back().reply;
    pass.set_operation(pb::OperationNext);
    *pass.mutable_planetinfo() = Island(2, std::vector<std::uint32_t>(kBuildings, 0));
    auto* reward = pass.mutable_extra()->add_reward()->add_reward();
    reward->set_type("money");
    reward->set_num(5000);
    return list;
}

std::optional<std::vector<Operation>> ParseOperations(const std::string& text) {
    const json list = json::parse(text, nullptr, false);
    if (!list.is_object() || !list.contains("replies") || !list["replies"].is_array()) return std::nullopt;
    std::vector<Operation> out;
    for (json item : list["replies"]) {
        if (!item.is_object()) return std::nullopt;
        Operation entry;
        if (item.contains("_time")) {
            if (!item["_time"].is_number_integer()) return std::nullopt;
            entry.time = item["_time"].get<std::int64_t>();
            item.erase("_time");
        }
        if (!ProtoFromJson(item, entry.reply)) return std::nullopt;
        out.push_back(std::move(entry));
    }
    if (out.empty()) return std::nullopt;
    return out;
}

pb::PlanetUpgradeCheckRsp BuiltInCheck() {
    pb::PlanetUpgradeCheckRsp rsp;
    rsp.mutable_cfg()->set_minplanet(1);
    rsp.mutable_cfg()->set_maxplanet(20);
    rsp.set_remaintime(3600);
    auto* reward = rsp.add_rewardlist();
    reward->set_type("money");
    reward->set_num(5000);
    return rsp;
}

ordered_json ShieldData(const PlanetApi& state) {
    return ordered_json{{"miniShield", state.miniShield},
                        {"mini_d_s", state.usedToday},
                        {"daily_max", state.dailyMax},
                        {"max_protect", state.maxProtect},
                        {"mini_p", state.protectedBuildings}};
}

ordered_json BuiltInProtectReward() {
    ordered_json buildings = ordered_json::array();
    for (int i = 0; i < 5; ++i) buildings.push_back({{"lv", 0}, {"hp", 1}});
    return ordered_json{{"ret", 0},
                        {"data", {{"reward", ordered_json::array({{{"type", "money"}, {"num", 50000}}})}}},
                        {"planet", {{"star", 0}, {"cur_planet", 1}, {"building", buildings}, {"shield", 1}}},
                        {"friendHelpList", ordered_json::array()}};
}

std::string Serialised(const google::protobuf::Message& rsp) { return rsp.SerializeAsString(); }

}  // namespace

void RegisterFeature_island(FeatureServers& servers) {
    auto state = servers.Keep<PlanetApi>();
    Server& server = servers.server;
    GameApi& api = servers.gameApi;

    api.HandleRpc(pb::CMD_PLANET_OPERATION_REQ, [&server, &api, state](const GameCall& call) {
        pb::PlanetOperationReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        if (req.has_operatorbuilding()) {
            const auto& b = req.operatorbuilding();
            state->operations.push_back(std::to_string(b.index()) + "/" + std::to_string(b.level()) + "/" +
                                        std::to_string(static_cast<int>(b.status())));
        } else {
            state->operations.push_back("pass");
        }
        std::vector<Operation> list;
        if (state->posted) {
            list = *state->posted;
        } else if (auto text = server.ReadFixture("island/operations.json"); text && ParseOperations(*text)) {
            list = *ParseOperations(*text);
        } else {
            list = BuiltInOperations();
        }
        Operation entry = list[state->next++ % list.size()];
        if (!entry.reply.has_head()) entry.reply.mutable_head()->set_code(0);
        if (entry.reply.head().code() == 0) {
            BalanceNote note{entry.reply.money(), std::nullopt,
                             entry.reply.has_planetinfo() ? &entry.reply.planetinfo() : nullptr};
            note.star = entry.reply.star();
            NoteBalances(api, call.CallerUid(), note);
            // A pass's reward is given on top of the totals it carries.
            for (const auto& reward : entry.reply.extra().reward()) CreditReward(api, call.CallerUid(), reward);
        }
        call.replyTime = entry.time;
        return Serialised(entry.reply);
    });

    server.Handle("POST", "/dev/island/operations", [state](const Request& request) {
        auto list = ParseOperations(request.body);
        if (!list) return Response::Text(400, "want {\"replies\": [PlanetOperationRsp, ...]}");
        std::lock_guard lock(state->mutex);
        const auto size = list->size();
        state->posted = std::move(list);
        state->next = 0;
        return Response::Text(200, std::to_string(size));
    });

    server.Handle("GET", "/dev/island/calls", [state](const Request&) {
        std::lock_guard lock(state->mutex);
        return Response::Text(200, json(state->operations).dump());
    });

    api.HandleForm("userplanet/protect/", [state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        int id = -1;
        if (auto field = call.Field("id")) id = std::atoi(field->c_str());
        const bool known = id >= 1 && id <= 5;
        const bool taken = std::find(state->protectedBuildings.begin(), state->protectedBuildings.end(), id) !=
                           state->protectedBuildings.end();
        if (!known || taken || state->miniShield < 1 ||
            static_cast<int>(state->protectedBuildings.size()) >= state->maxProtect)
            return ordered_json{{"ret", 1}};
        --state->miniShield;
        ++state->usedToday;
        state->protectedBuildings.push_back(id);
        return ordered_json{{"ret", 0}, {"data", ShieldData(*state)}};
    });

    server.Handle("POST", "/dev/island/shields", [state](const Request& request) {
        const json body = json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Response::Text(400, "want {\"miniShield\": n, \"mini_p\": [...]}");
        std::lock_guard lock(state->mutex);
        state->miniShield = body.value("miniShield", state->miniShield);
        state->usedToday = body.value("mini_d_s", state->usedToday);
        state->dailyMax = body.value("daily_max", state->dailyMax);
        state->maxProtect = body.value("max_protect", state->maxProtect);
        if (body.contains("mini_p") && body["mini_p"].is_array())
            state->protectedBuildings = body["mini_p"].get<std::vector<int>>();
        return Response::Text(200, "ok");
    });

    api.HandleRpc(pb::CMD_ACTION_PLANET_UPGRADE_CHECK_REQ, [state](const GameCall&) {
        std::lock_guard lock(state->mutex);
        pb::PlanetUpgradeCheckRsp rsp = state->check ? *state->check : BuiltInCheck();
        if (state->claimed) rsp.set_count(0);
        if (!rsp.has_head()) rsp.mutable_head()->set_code(0);
        return Serialised(rsp);
    });

    api.HandleRpc(pb::CMD_ACTION_PLANET_UPGRADE_REWARD_REQ, [&api, state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        state->claimed = true;
        pb::PlanetUpgradeRewardRsp rsp;
        rsp.mutable_head()->set_code(0);
        auto* granted = rsp.mutable_data()->add_reward();
        granted->set_type("money");
        granted->set_num(20000);
        const pb::PlanetUpgradeCheckRsp check = state->check ? *state->check : BuiltInCheck();
        *rsp.mutable_nextreward() = check.rewardlist();
        CreditReward(api, call.CallerUid(), rsp.data());
        return Serialised(rsp);
    });

    server.Handle("POST", "/dev/island/upgrade", [state](const Request& request) {
        pb::PlanetUpgradeCheckRsp rsp;
        if (!google::protobuf::util::JsonStringToMessage(request.body, &rsp).ok())
            return Response::Text(400, "want a PlanetUpgradeCheckRsp in JSON form");
        std::lock_guard lock(state->mutex);
        state->check = std::move(rsp);
        state->claimed = false;
        return Response::Text(200, "ok");
    });

    api.HandleForm("backUser/protectReward", [state](const GameCall&) {
        std::lock_guard lock(state->mutex);
        return state->protectReward ? *state->protectReward : BuiltInProtectReward();
    });

    server.Handle("POST", "/dev/island/protect", [state](const Request& request) {
        const ordered_json body = ordered_json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Response::Text(400, "want the reply's object");
        std::lock_guard lock(state->mutex);
        state->protectReward = body;
        return Response::Text(200, "ok");
    });

    server.Handle("POST", "/dev/island/player", [state](const Request& request) {
        const json body = json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("uid") || !body["uid"].is_number_integer() ||
            !body.contains("island") || !body["island"].is_number_unsigned() || body["island"].get<std::uint32_t>() == 0)
            return Response::Text(400, "want {\"uid\": n, \"island\": n (from 1)}");
        std::lock_guard lock(state->mutex);
        state->loginIslands[body["uid"].get<std::int64_t>()] = body["island"].get<std::uint32_t>();
        return Response::Text(200, "ok");
    });
    if (servers.login)
        servers.login->OnLogin([state](std::int64_t uid, pb::AccountLoginRsp& reply) {
            std::lock_guard lock(state->mutex);
            const auto found = state->loginIslands.find(uid);
            if (found == state->loginIslands.end()) return;
            reply.mutable_profile()->mutable_info()->set_curplanet(found->second);
            reply.mutable_profile()->mutable_property()->mutable_planetinfo()->set_planet(found->second);
        });
}

}  // namespace devserver
