// The coin mine's server side (MineApi). One mine for every account, at grade 1 of 5
// with no coins stored; the grades are those of "Shell.json" (the level-up price is
// rate x product rounded up, 500 coins from grade 1). The mine does not fill by itself:
// a test sets what it stores.
//
// "mineShell/list/": {"ret": 0, "nowGrade", "maxGrade", "getMoney", "totalMoney"}.
// "mineShell/buy/": one grade up for its price; {"ret": 100018, "money": coins} when the
// coins fall short, {"ret": 1} at the top grade.
// "mineShell/money/" (field "money"): claims that many coins, at most the stored coins;
// {"ret": 0, "totalMoney", "retain"}, {"ret": 1} for more than stored.
//
// - "POST /dev/coinmine/state" {"nowGrade", "getMoney", "coins", "ret"}: sets any of
//   them; "ret" (with "times") refuses the next list requests with that code.
// - "GET /dev/coinmine/calls": the paths received, one a line, in order.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/Server.h"

namespace devserver {

namespace {

using ordered_json = nlohmann::ordered_json;

struct Grade {
    float rate;
    std::int64_t product;
};
constexpr Grade kGrades[] = {{5, 100}, {5, 200}, {5, 300}, {5, 400}, {0, 500}};
constexpr int kMaxGrade = 5;

struct MineState {
    std::mutex mutex;
    int grade = 1;
    double stored = 0;
    std::int64_t coins = 100000;
    int refuseCode = 0;
    int refuseTimes = 0;
    std::vector<std::string> calls;

    ordered_json List() const {
        return ordered_json{{"ret", 0}, {"nowGrade", grade}, {"maxGrade", kMaxGrade}, {"getMoney", stored},
                            {"totalMoney", coins}};
    }
    std::int64_t Price() const {
        const Grade& g = kGrades[grade - 1];
        return static_cast<std::int64_t>(std::ceil(g.rate * static_cast<float>(g.product)));
    }
};

}  // namespace

void RegisterFeature_coinmine(FeatureServers& servers) {
    auto state = servers.Keep<MineState>();
    servers.gameApi.HandleForm("mineShell/list/", [state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        state->calls.push_back(call.path);
        if (state->refuseTimes > 0) {
            --state->refuseTimes;
            return ordered_json{{"ret", state->refuseCode}};
        }
        return state->List();
    });
    servers.gameApi.HandleForm("mineShell/buy/", [state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        state->calls.push_back(call.path);
        if (state->grade >= kMaxGrade) return ordered_json{{"ret", 1}};
        const std::int64_t price = state->Price();
        if (state->coins < price) return ordered_json{{"ret", 100018}, {"money", state->coins}};
        state->coins -= price;
        ++state->grade;
        return state->List();
    });
    servers.gameApi.HandleForm("mineShell/money/", [state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        state->calls.push_back(call.path);
        const std::string field(call.Field("money").value_or("0"));
        const std::int64_t money = std::strtoll(field.c_str(), nullptr, 10);
        if (money < 0 || static_cast<double>(money) > state->stored) return ordered_json{{"ret", 1}};
        state->stored -= static_cast<double>(money);
        state->coins += money;
        return ordered_json{{"ret", 0}, {"totalMoney", state->coins},
                            {"retain", static_cast<std::int64_t>(state->stored)}};
    });
    servers.server.Handle("POST", "/dev/coinmine/state", [state](const Request& request) {
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Response::Text(400, "want {\"nowGrade\", \"getMoney\", \"coins\", \"ret\"}");
        std::lock_guard lock(state->mutex);
        if (body.contains("nowGrade")) state->grade = std::clamp(body.value("nowGrade", 1), 1, kMaxGrade);
        if (body.contains("getMoney")) state->stored = body.value("getMoney", 0.0);
        if (body.contains("coins")) state->coins = body.value("coins", std::int64_t{0});
        if (body.contains("ret")) {
            state->refuseCode = body.value("ret", 1);
            state->refuseTimes = body.value("times", 1);
        }
        return Response::Text(200, "ok");
    });
    servers.server.Handle("GET", "/dev/coinmine/calls", [state](const Request&) {
        std::lock_guard lock(state->mutex);
        std::string out;
        for (const std::string& path : state->calls) out += path + "\n";
        return Response::Text(200, out);
    });
}

}  // namespace devserver
