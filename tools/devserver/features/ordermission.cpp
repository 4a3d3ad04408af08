// The order missions' paths: "fruit/list", "fruit/simpleReward", "fruit/finalReward",
// "fruit/refresh", and their trade messages through "userMsg/get" ("modName" "fruit";
// another module gets an empty list).
//
// The state comes from the fixture "activity/fruit.json" (or the object posted to
// "/dev/fruit/state", which replaces it): "platFriend", "tradeList", "expired", "stock"
// ([{"subType", "num", "tradeNum"}], the fruit held), "batches" ([{"orders": [{"id",
// "subType", "number", "reward"}], "final": [items]}]), "batch" (the current one's
// index), "cdTime" (seconds to the next batch), "totalTime", "cdNum" (paid skips left),
// "price", "messages" (the message rows) and "pushes" ([{"afterCalls": n, "frame"}]: each
// pushed once, right after the n-th call of these paths). A claim is refused with 148603
// for an order claimed or not in the batch and with 148604 while the stock falls short;
// it lowers the stock by the need. The final reward is refused with 148602 until every
// order is claimed; it moves to the next batch, which waits "totalTime" seconds. A skip
// is refused with 148601 without paid skips left; it ends the wait. "GET
// /dev/fruit/state": the state as it stands; "GET /dev/fruit/calls": [{"path", "form"}];
// "POST /dev/fruit/push": pushes the frame posted.

#include <charconv>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"

namespace devserver {

namespace {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

constexpr int kRefreshLimit = 148601;
constexpr int kData = 148602;
constexpr int kHasReceive = 148603;
constexpr int kNumber = 148604;

struct FruitState {
    std::mutex mutex;
    std::optional<json> board;
    ordered_json calls = ordered_json::array();
    std::vector<bool> pushed;

    void Record(const GameCall& call) {
        ordered_json form = ordered_json::object();
        for (const auto& [name, value] : call.form) form[name] = value;
        calls.push_back(ordered_json{{"path", call.path}, {"form", std::move(form)}});
    }
};

json& Board(FruitState& state, const Server& server) {
    if (!state.board) {
        json parsed;
        if (auto text = server.ReadFixture("activity/fruit.json")) parsed = json::parse(*text, nullptr, false);
        state.board = parsed.is_object() ? parsed : json::object();
    }
    return *state.board;
}

json Member(const json& board, const char* name, json fallback = json::array()) {
    return board.contains(name) ? board[name] : fallback;
}

int BatchCount(const json& board) { return static_cast<int>(Member(board, "batches").size()); }

// The current batch, or null past the last.
json* Current(json& board) {
    const int index = board.value("batch", 0);
    if (!board.contains("batches") || index < 0 || index >= BatchCount(board)) return nullptr;
    return &board["batches"][static_cast<std::size_t>(index)];
}

json* StockOf(json& board, int subType) {
    if (!board.contains("stock") || !board["stock"].is_array()) board["stock"] = json::array();
    for (json& item : board["stock"])
        if (item.value("subType", 0) == subType) return &item;
    board["stock"].push_back({{"subType", subType}, {"num", 0}, {"tradeNum", 0}});
    return &board["stock"].back();
}

json BatchData(json& board) {
    json orders = json::array();
    json final = json::array();
    if (json* batch = Current(board)) {
        for (const json& order : Member(*batch, "orders")) {
            json row = order;
            row["status"] = order.value("claimed", false) ? 2 : 0;
            row.erase("claimed");
            orders.push_back(row);
        }
        final = Member(*batch, "final");
    }
    return {{"platFriend", board.value("platFriend", "")},
            {"tradeList", Member(board, "tradeList", json::object())},
            {"expired", board.value("expired", 24)},
            {"extra", Member(board, "stock")},
            {"remainNum", std::max(0, BatchCount(board) - board.value("batch", 0))},
            {"cdTime", board.value("cdTime", 0)},
            {"totalTime", board.value("totalTime", 0)},
            {"cdNum", board.value("cdNum", 0)},
            {"price", board.value("price", 0)},
            {"reward", {{"simple", orders}, {"final", {{"reward", final}}}}}};
}

int ToInt(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void PushDue(FruitState& state, json& board, PushServer& push) {
    const json pushes = Member(board, "pushes");
    state.pushed.resize(pushes.size(), false);
    for (std::size_t i = 0; i < pushes.size(); ++i) {
        if (state.pushed[i] || !pushes[i].is_object()) continue;
        if (pushes[i].value("afterCalls", 0) > static_cast<int>(state.calls.size())) continue;
        state.pushed[i] = true;
        if (pushes[i].contains("frame")) push.Send(pushes[i]["frame"].dump());
    }
}

}  // namespace

void RegisterFeature_ordermission(FeatureServers& servers) {
    auto state = std::make_shared<FruitState>();
    servers.keep.push_back(state);
    Server& server = servers.server;
    PushServer& push = servers.push;

    auto handle = [&](const char* path, std::function<ordered_json(const GameCall&, json&)> answer) {
        servers.gameApi.HandleForm(path, [&server, &push, state, answer](const GameCall& call) {
            std::lock_guard lock(state->mutex);
            state->Record(call);
            json& board = Board(*state, server);
            ordered_json reply = answer(call, board);
            PushDue(*state, board, push);
            return reply;
        });
    };

    handle("fruit/list", [](const GameCall&, json& board) { return ordered_json{{"ret", 0}, {"data", BatchData(board)}}; });
    handle("fruit/simpleReward", [](const GameCall& call, json& board) {
        const int id = ToInt(call.Field("id").value_or(""));
        json* batch = Current(board);
        if (!batch || !batch->contains("orders")) return ordered_json{{"ret", kHasReceive}};
        for (json& order : (*batch)["orders"]) {
            if (order.value("id", 0) != id) continue;
            if (order.value("claimed", false)) return ordered_json{{"ret", kHasReceive}};
            json* stock = StockOf(board, order.value("subType", 0));
            const int need = order.value("number", 0);
            if (stock->value("num", 0) < need) return ordered_json{{"ret", kNumber}};
            (*stock)["num"] = stock->value("num", 0) - need;
            (*stock)["tradeNum"] = std::min(stock->value("tradeNum", 0), (*stock)["num"].get<int>());
            order["claimed"] = true;
            return ordered_json{{"ret", 0},
                                {"data", {{"num", (*stock)["num"]}, {"tradeNum", (*stock)["tradeNum"]},
                                          {"receive", {{"reward", Member(order, "reward")}}}}}};
        }
        return ordered_json{{"ret", kHasReceive}};
    });
    handle("fruit/finalReward", [](const GameCall&, json& board) {
        json* batch = Current(board);
        if (!batch) return ordered_json{{"ret", kData}};
        for (const json& order : Member(*batch, "orders"))
            if (!order.value("claimed", false)) return ordered_json{{"ret", kData}};
        const json final = Member(*batch, "final");
        board["batch"] = board.value("batch", 0) + 1;
        board["cdTime"] = Current(board) ? board.value("totalTime", 0) : 0;
        json data = BatchData(board);
        data["receive"] = {{"reward", final}};
        return ordered_json{{"ret", 0}, {"data", data}};
    });
    handle("fruit/refresh", [](const GameCall&, json& board) {
        if (board.value("cdNum", 0) < 1) return ordered_json{{"ret", kRefreshLimit}};
        board["cdNum"] = board.value("cdNum", 0) - 1;
        board["cdTime"] = 0;
        const json data = BatchData(board);
        return ordered_json{{"ret", 0},
                            {"data", {{"remainNum", data["remainNum"]}, {"cdTime", 0}, {"totalTime", data["totalTime"]},
                                      {"cdNum", data["cdNum"]}}}};
    });
    handle("userMsg/get", [](const GameCall& call, json& board) {
        if (call.Field("modName").value_or("") != "fruit") return ordered_json{{"ret", 0}, {"data", json::array()}};
        return ordered_json{{"ret", 0}, {"data", Member(board, "messages")}};
    });

    server.Handle("POST", "/dev/fruit/state", [state](const Request& request) {
        json parsed = json::parse(request.body, nullptr, false);
        if (!parsed.is_object()) return Response::Text(400, "want an order-mission object");
        std::lock_guard lock(state->mutex);
        state->board = std::move(parsed);
        state->pushed.clear();
        return Response::Text(200, "1");
    });
    server.Handle("GET", "/dev/fruit/state", [&server, state](const Request&) {
        std::lock_guard lock(state->mutex);
        return Response::Text(200, Board(*state, server).dump());
    });
    server.Handle("GET", "/dev/fruit/calls", [state](const Request&) {
        std::lock_guard lock(state->mutex);
        return Response::Text(200, state->calls.dump());
    });
    server.Handle("POST", "/dev/fruit/push", [&push](const Request& request) {
        const auto body = ordered_json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("msgType")) return Response::Text(400, "want a frame with \"msgType\"");
        return Response::Text(200, std::to_string(push.Send(body.dump())));
    });
}

}  // namespace devserver
