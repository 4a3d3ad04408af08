// The mining event's server side (remote calls 306000 to 306010, the form "userMsg/get").
//
// The event comes from the fixture "activity/minecraft.json" (or the object posted to
// "/dev/mining/state", which starts it afresh): "shovel", "bomb", "firework" (props held),
// "pieces" (pieces held by index), "map" (the rows, each {"row": n, "cells": [{"type":
// 1 empty | 2 cement | 3 normal, "num": hit points, "reward": [...items]}]}), "dealRows"
// (rows the info deals; each 306002 deals "moreRows" more), "finalReward", "wait" (the
// countdown after a finished map, seconds), "exchange" ({"num", "limit"}),
// "exchangeReward" (the box of every exchange), "newcomerReward", "isReward" (claimed)
// and "messages" (the trade messages). It keeps the hits of every cell dealt: a report
// naming more props than held, or a cell not dealt, is refused with 162001 and changes
// nothing; a cell whose hits reach its points pays its props and pieces, and the reply's
// amounts carry the new totals. What a cell, the newcomer reward or an exchange pays
// besides the event's props and pieces joins the player's balances. When the first row
// without an open cell (never above row 7) holds only cement the map is finished and the
// countdown runs on the server's clock;
// a new map (306006) before it ends is refused with 162002. Exchanges beyond the limit
// are refused with 162009, with a piece missing with 162003; the newcomer reward is paid
// once (then 162004). "GET /dev/mining/state": the state as it stands; "GET
// /dev/mining/calls": the calls received, a JSON array of {"cmd": n, ...} (reports carry
// "consume" and "grid", exchanges "exchangeID", refused ones "refused": code).

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <google/protobuf/util/json_util.h>
#include <nlohmann/json.hpp>

#include "engine/Clock.h"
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

constexpr std::int32_t kInfo = 306000;
constexpr std::int32_t kRandMap = 306002;
constexpr std::int32_t kReward = 306004;
constexpr std::int32_t kRefreshMap = 306006;
constexpr std::int32_t kNewcomer = 306008;
constexpr std::int32_t kExchange = 306010;
constexpr std::int32_t kReportRefused = 162001;
constexpr std::int32_t kWaitNotOver = 162002;
constexpr std::int32_t kPieceMissing = 162003;
constexpr std::int32_t kClaimed = 162004;
constexpr std::int32_t kOverLimit = 162009;
constexpr int kCement = 2;
constexpr int kFront = 7;
constexpr const char* kProps[] = {"mineShovel", "mineBomb", "mineFirework"};

struct Cell {
    int type = 0;
    int num = 0;
    json reward = json::array();
    int hits = 0;
    bool paid = false;
    bool Excavated() const { return hits > 0; }
    bool Open() const { return type != kCement && Excavated() && hits >= num; }
};

struct MiningState {
    std::mutex mutex;
    std::optional<json> config;
    std::map<int, std::vector<Cell>> rows;  // the rows dealt
    int dealtTo = 0;
    std::map<std::string, std::int64_t> props;
    std::vector<std::int64_t> pieces;
    std::optional<double> finishedAt;
    int exchangeNum = 0;
    int exchangeLimit = 0;
    bool isReward = false;
    json calls = json::array();
};

std::int64_t Prop(const MiningState& state, const std::string& name) {
    auto it = state.props.find(name);
    return it == state.props.end() ? 0 : it->second;
}

void Deal(MiningState& state, int upTo) {
    for (const json& row : MemberOr(*state.config, "map")) {
        const int number = row.value("row", 0);
        if (number <= state.dealtTo || number > upTo) continue;
        std::vector<Cell>& cells = state.rows[number];
        for (const json& cell : MemberOr(row, "cells"))
            cells.push_back({cell.value("type", 0), cell.value("num", 0), MemberOr(cell, "reward")});
    }
    state.dealtTo = std::max(state.dealtTo, upTo);
}

void NewMap(MiningState& state) {
    state.rows.clear();
    state.dealtTo = 0;
    state.finishedAt.reset();
    Deal(state, state.config->value("dealRows", 8));
}

void Start(MiningState& state, json config) {
    state.config = std::move(config);
    state.pieces.clear();
    state.calls = json::array();
    const json& c = *state.config;
    state.props = {{"mineShovel", c.value("shovel", 0)}, {"mineBomb", c.value("bomb", 0)},
                   {"mineFirework", c.value("firework", 0)}};
    for (const json& n : MemberOr(c, "pieces")) state.pieces.push_back(n.get<std::int64_t>());
    const json exchange = c.contains("exchange") ? c["exchange"] : json::object();
    state.exchangeNum = exchange.value("num", 0);
    state.exchangeLimit = exchange.value("limit", 3);
    state.isReward = c.value("isReward", false);
    NewMap(state);
}

MiningState& Ensure(MiningState& state, const Server& server) {
    if (!state.config) {
        Start(state, FixtureObject(server, "activity/minecraft.json"));
    }
    return state;
}

std::int64_t RemainTime(const MiningState& state, const Server& server) {
    if (!state.finishedAt) return 0;
    const double left = state.config->value("wait", 30) - (server.clock().MonotonicSeconds() - *state.finishedAt);
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil(left)));
}

json Rows(const MiningState& state, int from) {
    json rows = json::array();
    for (const auto& [number, cells] : state.rows) {
        if (number < from) continue;
        json row = {{"row", number}, {"mapColumn", json::array()}};
        for (const Cell& cell : cells)
            row["mapColumn"].push_back(
                {{"type", cell.type}, {"num", std::max(0, cell.num - cell.hits)}, {"isExcavate", cell.Excavated()},
                 {"reward", cell.paid ? json::array() : cell.reward}});
        rows.push_back(std::move(row));
    }
    return rows;
}

json Amounts(const MiningState& state) {
    json amounts = json::array();
    for (const char* name : kProps) amounts.push_back({{"type", name}, {"num", Prop(state, name)}});
    for (std::size_t i = 0; i < state.pieces.size(); ++i)
        amounts.push_back({{"type", "minePiece"}, {"num", state.pieces[i]}, {"param", i}});
    return amounts;
}

// The event's props and pieces are its own; anything else joins the player's balances.
void Pay(MiningState& state, const json& reward, const GameApi& api, std::int64_t uid) {
    std::vector<Credit> credits;
    for (const json& item : reward) {
        const std::string type = item.value("type", "");
        const std::int64_t num = item.value("num", std::int64_t{0});
        if (type == "minePiece") {
            const auto index = static_cast<std::size_t>(item.value("param", 0));
            if (state.pieces.size() <= index) state.pieces.resize(index + 1, 0);
            state.pieces[index] += num;
        } else if (std::find(std::begin(kProps), std::end(kProps), type) != std::end(kProps)) {
            state.props[type] += num;
        } else if (!type.empty()) {
            credits.emplace_back(type, num);
        }
    }
    CreditRewards(api, uid, credits);
}

// The client's rule: the first dealt row with no open cell, never above row 7.
bool Finished(const MiningState& state) {
    int front = state.rows.empty() ? 0 : state.rows.begin()->first;
    for (const auto& [number, cells] : state.rows)
        if (std::none_of(cells.begin(), cells.end(), [](const Cell& c) { return c.Open(); })) {
            front = number;
            break;
        }
    auto it = state.rows.find(std::max(front, kFront));
    if (it == state.rows.end()) return true;
    return std::all_of(it->second.begin(), it->second.end(), [](const Cell& c) { return c.type == kCement; });
}

template <class Rsp>
std::string Refuse(MiningState& state, std::int32_t code) {
    state.calls.back()["refused"] = code;
    return RefuseReply<Rsp>(code);
}

json Ok() { return {{"Code", 0}}; }

}  // namespace

void RegisterFeature_mining(FeatureServers& servers) {
    auto state = servers.Keep<MiningState>();
    Server& server = servers.server;
    GameApi& api = servers.gameApi;

    api.HandleRpc(kInfo, [&server, state](const GameCall&) {
        std::lock_guard lock(state->mutex);
        MiningState& s = Ensure(*state, server);
        s.calls.push_back({{"cmd", kInfo}});
        json data = {{"bombNum", Prop(s, "mineBomb")},
                     {"shovelNum", Prop(s, "mineShovel")},
                     {"fireworkNum", Prop(s, "mineFirework")},
                     {"minePiece", s.pieces},
                     {"map", Rows(s, 1)},
                     {"remainTime", RemainTime(s, server)},
                     {"isReward", s.isReward},
                     {"refreshInterval", s.config->value("wait", 30)},
                     {"exchangeData", {{"exchangeNum", s.exchangeNum}, {"exchangeLimit", s.exchangeLimit}}}};
        int maxRow = 0;
        for (const json& row : MemberOr(*s.config, "map")) maxRow = std::max(maxRow, row.value("row", 0));
        return EncodeJsonReply<pb::MineInfoRsp>({{"Head", Ok()},
                                        {"data", data},
                                        {"reward", MemberOr(*s.config, "finalReward")},
                                        {"mapRowNum", maxRow}});
    });
    api.HandleRpc(kRandMap, [&server, state](const GameCall&) {
        std::lock_guard lock(state->mutex);
        MiningState& s = Ensure(*state, server);
        s.calls.push_back({{"cmd", kRandMap}});
        const int from = s.dealtTo + 1;
        Deal(s, s.dealtTo + s.config->value("moreRows", 6));
        return EncodeJsonReply<pb::MineRandMapRsp>({{"Head", Ok()}, {"map", Rows(s, from)}});
    });
    api.HandleRpc(kReward, [&server, &api, state](const GameCall& call) {
        pb::MineRewardReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        MiningState& s = Ensure(*state, server);
        json consume = json::object();
        for (const auto& item : req.consumeitem()) consume[item.type()] = item.num();
        json grid = json::array();
        for (const auto& g : req.grid()) grid.push_back({g.row(), g.column(), g.consumeblood()});
        s.calls.push_back({{"cmd", kReward}, {"consume", consume}, {"grid", grid}});
        for (const auto& item : req.consumeitem())
            if (std::find(std::begin(kProps), std::end(kProps), item.type()) == std::end(kProps) || item.num() < 0 ||
                item.num() > Prop(s, item.type()))
                return Refuse<pb::MineRewardRsp>(s, kReportRefused);
        std::set<std::pair<int, int>> seen;
        for (const auto& g : req.grid()) {
            auto row = s.rows.find(g.row());
            if (row == s.rows.end() || g.column() < 0 || g.column() >= static_cast<int>(row->second.size()) ||
                g.consumeblood() < 1 || !seen.insert({g.row(), g.column()}).second)
                return Refuse<pb::MineRewardRsp>(s, kReportRefused);
        }
        for (const auto& item : req.consumeitem()) s.props[item.type()] -= item.num();
        for (const auto& g : req.grid()) {
            Cell& cell = s.rows[g.row()][static_cast<std::size_t>(g.column())];
            cell.hits += g.consumeblood();
            if (cell.type != kCement && cell.hits >= cell.num && !cell.paid) {
                cell.paid = true;
                Pay(s, cell.reward, api, call.CallerUid());
            }
        }
        if (!s.finishedAt && Finished(s)) s.finishedAt = server.clock().MonotonicSeconds();
        return EncodeJsonReply<pb::MineRewardRsp>(
            {{"Head", Ok()}, {"reward", {{"amount", Amounts(s)}}}, {"remainTime", RemainTime(s, server)}});
    });
    api.HandleRpc(kRefreshMap, [&server, state](const GameCall&) {
        std::lock_guard lock(state->mutex);
        MiningState& s = Ensure(*state, server);
        s.calls.push_back({{"cmd", kRefreshMap}});
        // One second of slack: the client counts down on its own clock.
        if (!s.finishedAt || RemainTime(s, server) > 1) return Refuse<pb::MineRefreshMapRsp>(s, kWaitNotOver);
        NewMap(s);
        return EncodeJsonReply<pb::MineRefreshMapRsp>({{"Head", Ok()}, {"map", Rows(s, 1)}});
    });
    api.HandleRpc(kNewcomer, [&server, &api, state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        MiningState& s = Ensure(*state, server);
        s.calls.push_back({{"cmd", kNewcomer}});
        if (s.isReward) return Refuse<pb::MineNewcomerRewardRsp>(s, kClaimed);
        s.isReward = true;
        const json reward = MemberOr(*s.config, "newcomerReward");
        Pay(s, reward, api, call.CallerUid());
        return EncodeJsonReply<pb::MineNewcomerRewardRsp>({{"Head", Ok()}, {"reward", {{"reward", reward}}}});
    });
    api.HandleRpc(kExchange, [&server, &api, state](const GameCall& call) {
        pb::MineExchangeBoxReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        MiningState& s = Ensure(*state, server);
        s.calls.push_back({{"cmd", kExchange}, {"exchangeID", req.exchangeid()}});
        if (s.exchangeNum >= s.exchangeLimit) return Refuse<pb::MineExchangeBoxRsp>(s, kOverLimit);
        std::set<std::size_t> needed;
        std::size_t start = 0;
        const std::string& id = req.exchangeid();
        while (true) {
            const std::size_t end = id.find('_', start);
            const std::string part = id.substr(start, end == std::string::npos ? std::string::npos : end - start);
            const int number = std::all_of(part.begin(), part.end(), ::isdigit) && !part.empty() && part.size() < 6
                                   ? std::stoi(part) : 0;
            if (number < 1 || static_cast<std::size_t>(number) > s.pieces.size() || s.pieces[number - 1] < 1)
                return Refuse<pb::MineExchangeBoxRsp>(s, kPieceMissing);
            needed.insert(static_cast<std::size_t>(number - 1));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        for (const std::size_t index : needed) --s.pieces[index];
        ++s.exchangeNum;
        const json reward = MemberOr(*s.config, "exchangeReward");
        Pay(s, reward, api, call.CallerUid());
        return EncodeJsonReply<pb::MineExchangeBoxRsp>(
            {{"Head", Ok()},
             {"reward", {{"reward", reward}}},
             {"count", {{"exchangeNum", s.exchangeNum}, {"exchangeLimit", s.exchangeLimit}}}});
    });
    api.ShareForm("userMsg/get", [&server, state](const GameCall& call) -> std::optional<nlohmann::ordered_json> {
        if (call.Field("modName").value_or("") != "minePiece") return std::nullopt;
        std::lock_guard lock(state->mutex);
        MiningState& s = Ensure(*state, server);
        s.calls.push_back({{"path", "userMsg/get"}, {"modName", "minePiece"}});
        return nlohmann::ordered_json{{"ret", 0}, {"data", nlohmann::ordered_json::parse(MemberOr(*s.config, "messages").dump())}};
    });

    HandleStatePost(server, "mining", state, "want an event object", [](auto& state, json parsed) {
        Start(state, std::move(parsed));
    });
    server.Handle("GET", "/dev/mining/state", [&server, state](const Request&) {
        std::lock_guard lock(state->mutex);
        MiningState& s = Ensure(*state, server);
        json out = {{"props", s.props},       {"pieces", s.pieces},       {"dealtTo", s.dealtTo},
                    {"finished", s.finishedAt.has_value()}, {"remainTime", RemainTime(s, server)},
                    {"exchangeNum", s.exchangeNum}, {"exchangeLimit", s.exchangeLimit}, {"isReward", s.isReward},
                    {"map", Rows(s, 1)}};
        return Response::Text(200, out.dump());
    });
    HandleCallsGet(server, "mining", state);
}

}  // namespace devserver
