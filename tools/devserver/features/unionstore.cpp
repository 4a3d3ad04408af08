// The union store: one fixture list of goods with prices, limits and union levels, and per
// player the contribution (1000 at first) and the units exchanged of each good. The
// union's level is the fixture union's (2) unless set. The server refuses what a real one
// would: an unknown good (120131), a count below 1 (120132), a good above the union's
// level (120133), more units than the limit leaves (120134), a price over the player's
// contribution (120135).
//
// - "family/mall": "contribution" and "goodList" (id, goodID, goodName, level,
//   contribution, limit, exchanged, rewardList).
// - "family/exchange" (goodID = the good's id, num): "exchanged" (the player's new count),
//   "contribution" (after paying) and "data" (the reward document of the units:
//   {"reward": [...]}, credited to the player's balances; a guard-card box carries the
//   cards it holds as its "innerReward", dealt from the card table, which join the
//   player's collection, a new card's stars the balances: CardGains.h).
// - "POST /dev/unionstore/set" {"uid": 1002, "contribution": 50} or {"level": 3}.
// - "POST /dev/unionstore/ret" {"path": "family/mall", "ret": 5, "times": 1}: the next
//   replies of the path answer that code ({"omit": true}: without "ret").
// - "GET /dev/unionstore/exchanges": every accepted exchange, {"uid", "id", "num"}.
// - "POST /dev/unionstore/reset": the fixture as above.

#include <charconv>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/Balances.h"
#include "tools/devserver/features/CardGains.h"
#include "tools/devserver/features/ScriptedReplies.h"

namespace devserver {

namespace {

using ordered_json = nlohmann::ordered_json;

constexpr int kUnknownGood = 120131;
constexpr int kBadCount = 120132;
constexpr int kLocked = 120133;
constexpr int kOverLimit = 120134;
constexpr int kShort = 120135;
constexpr int kStartContribution = 1000;
constexpr int kUnionLevel = 2;

struct Good {
    int id = 0;
    int goodId = 0;
    std::string name;
    int level = 1;
    int price = 0;
    int limit = 0;
    ordered_json reward;  // one unit's reward list
};

const std::vector<Good>& Goods() {
    static const std::vector<Good> goods = {
        {1, 0, "money", 1, 100, 5, ordered_json::array({{{"type", "money"}, {"num", 50000}}})},
        {2, 0, "tili", 1, 150, 3, ordered_json::array({{{"type", "tili"}, {"num", 20}}})},
        {3, 222, "guardBox", 2, 300, 2, ordered_json::array({{{"type", "guardCardBox"}, {"num", 1}, {"param", 2}}})},
        {4, 220, "taskRefresh", 2, 200, 1, ordered_json::array()},
        {5, 0, "diamond", 3, 500, 1, ordered_json::array({{{"type", "diamond"}, {"num", 30}}})},
    };
    return goods;
}

const Good* FindGood(int id) {
    for (const auto& g : Goods())
        if (g.id == id) return &g;
    return nullptr;
}

struct Player {
    int contribution = kStartContribution;
    std::map<int, int> exchanged;  // good id -> units
};

struct StoreState {
    std::mutex mutex;
    std::map<std::int64_t, Player> players;
    int level = kUnionLevel;
    ordered_json log = ordered_json::array();
    ScriptedRets rets;

    void Reset() {
        players.clear();
        level = kUnionLevel;
        log = ordered_json::array();
        rets.Clear();
    }
};

ordered_json Code(int ret) { return ordered_json{{"ret", ret}}; }

ordered_json Record(const Good& g, const Player& p) {
    auto it = p.exchanged.find(g.id);
    ordered_json record{{"id", g.id}, {"goodID", g.goodId}, {"goodName", g.name}, {"level", g.level},
                        {"contribution", g.price}, {"limit", g.limit}, {"exchanged", it == p.exchanged.end() ? 0 : it->second},
                        {"rewardList", g.reward}};
    return record;
}

}  // namespace

void RegisterFeature_unionstore(FeatureServers& servers) {
    auto state = servers.Keep<StoreState>();
    GameApi& api = servers.gameApi;

    api.HandleForm("family/mall", [state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        if (auto scripted = state->rets.Reply("family/mall")) return *scripted;
        const Player& p = state->players[call.CallerUid()];
        ordered_json list = ordered_json::array();
        for (const auto& g : Goods()) list.push_back(Record(g, p));
        return ordered_json{{"ret", 0}, {"contribution", p.contribution}, {"goodList", std::move(list)}};
    });
    api.HandleForm("family/exchange", [state, &api](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        if (auto scripted = state->rets.Reply("family/exchange")) return *scripted;
        const std::int64_t uid = call.CallerUid();
        Player& p = state->players[uid];
        const Good* g = FindGood(call.IntField("goodID"));
        const int num = call.IntField("num");
        if (!g) return Code(kUnknownGood);
        if (num < 1) return Code(kBadCount);
        if (g->level > state->level) return Code(kLocked);
        int& done = p.exchanged[g->id];
        if (done + num > g->limit) return Code(kOverLimit);
        if (static_cast<long long>(g->price) * num > p.contribution) return Code(kShort);
        done += num;
        p.contribution -= g->price * num;
        state->log.push_back({{"uid", uid}, {"id", g->id}, {"num", num}});
        ordered_json rewards = ordered_json::array();
        std::vector<Credit> credits;
        std::vector<std::int32_t> cards;
        for (ordered_json one : g->reward) {
            one["num"] = one.value("num", 0) * num;
            if (one.value("type", "") == "guardCardBox") {
                // A box opens at once: the client deals the cards it holds from its inner
                // rewards, and they (not the box) join the player's collection.
                ordered_json inner = ordered_json::array();
                for (int box = 0; box < one.value("num", 0); ++box)
                    for (const std::int32_t card : BoxCards(api, uid, one.value("param", 0))) {
                        inner.push_back({{"type", "guardCard"}, {"num", 1}, {"param", card}});
                        cards.push_back(card);
                    }
                one["innerReward"] = std::move(inner);
            } else {
                const std::vector<Credit> some = CreditsOf(ordered_json::array({one}));
                credits.insert(credits.end(), some.begin(), some.end());
            }
            rewards.push_back(std::move(one));
        }
        CreditRewards(api, uid, credits);
        GainCards(api, uid, cards);
        return ordered_json{{"ret", 0},
                            {"exchanged", done},
                            {"contribution", p.contribution},
                            {"data", {{"reward", std::move(rewards)}}}};
    });

    servers.server.Handle("POST", "/dev/unionstore/set", [state](const Request& request) {
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Response::Text(400, "want {\"uid\": n, \"contribution\": n} or {\"level\": n}");
        std::lock_guard lock(state->mutex);
        if (body.contains("level")) state->level = body.value("level", kUnionLevel);
        if (body.contains("uid") && body.contains("contribution"))
            state->players[body.value("uid", std::int64_t{0})].contribution = body.value("contribution", 0);
        return Response::Text(200, "ok");
    });
    HandleRetOrOmitPost(servers.server, "unionstore", state);
    servers.server.Handle("GET", "/dev/unionstore/exchanges", [state](const Request&) {
        std::lock_guard lock(state->mutex);
        return Response::Text(200, state->log.dump());
    });
    servers.server.Handle("POST", "/dev/unionstore/reset", [state](const Request&) {
        std::lock_guard lock(state->mutex);
        state->Reset();
        return Response::Text(200, "ok");
    });
}

}  // namespace devserver
