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
// it lowers the stock by the need and pays the order's reward into the player's balances.
// The final reward is refused with 148602 until every order is claimed; it is paid so too
// and moves to the next batch, which waits "totalTime" seconds. A skip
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
#include "tools/devserver/features/Balances.h"
#include "tools/devserver/features/FixtureState.h"

namespace devserver {

namespace {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

constexpr int kRefreshLimit = 148601;
constexpr int kData = 148602;
constexpr int kHasReceive = 148603;
constexpr int kNumber = 148604;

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

}  // namespace

void RegisterFeature_ordermission(FeatureServers& servers) {
    auto state = servers.Keep<FixtureState>("activity/fruit.json");
    auto handle = [&servers, &state](const char* path, FixtureState::Answer answer) {
        FixtureState::HandleForm(servers, state, path, std::move(answer));
    };

    handle("fruit/list", [](const GameCall&, json& board) { return ordered_json{{"ret", 0}, {"data", BatchData(board)}}; });
    const GameApi* api = &servers.gameApi;
    handle("fruit/simpleReward", [api](const GameCall& call, json& board) {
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
            CreditRewards(*api, call.CallerUid(), CreditsOf(Member(order, "reward")));
            return ordered_json{{"ret", 0},
                                {"data", {{"num", (*stock)["num"]}, {"tradeNum", (*stock)["tradeNum"]},
                                          {"receive", {{"reward", Member(order, "reward")}}}}}};
        }
        return ordered_json{{"ret", kHasReceive}};
    });
    handle("fruit/finalReward", [api](const GameCall& call, json& board) {
        json* batch = Current(board);
        if (!batch) return ordered_json{{"ret", kData}};
        for (const json& order : Member(*batch, "orders"))
            if (!order.value("claimed", false)) return ordered_json{{"ret", kData}};
        const json final = Member(*batch, "final");
        board["batch"] = board.value("batch", 0) + 1;
        board["cdTime"] = Current(board) ? board.value("totalTime", 0) : 0;
        // The next batch and its reward; the trade lists are the list's, not the claim's.
        json data = BatchData(board);
        for (const char* trade : {"expired", "platFriend", "tradeList"}) data.erase(trade);
        data["receive"] = {{"reward", final}};
        CreditRewards(*api, call.CallerUid(), CreditsOf(final));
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
    FixtureState::ShareForm(servers, state, "userMsg/get",
                            [](const GameCall& call, json& board) -> std::optional<ordered_json> {
                                if (call.Field("modName").value_or("") != "fruit") return std::nullopt;
                                return ordered_json{{"ret", 0}, {"data", Member(board, "messages")}};
                            });

    FixtureState::HandleControls(servers, state, "fruit");
}

}  // namespace devserver
