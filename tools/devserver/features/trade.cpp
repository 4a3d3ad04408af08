// The trade hub's paths: exchanges ("pic/change/", "slingshot/change",
// "tradeSystem/exchange"), answers ("pic/changeState/", "slingshot/changeState",
// "tradeSystem/operate") and gifts ("tradeSystem/send"). Every call is recorded and
// answers {"ret": 0} unless a code is scripted; a gift answers "fySendAddCtb" 5 for a
// union donation (a "src" of "family") that the union's donation requests accept
// (UnionDonations.h), and their refusal code otherwise.
//
// A gift of a copy received from a friend is refused with code 2301: the fixture
// "social/trade_received.json" ({"fruit": [3], "minePiece": [0]}, property key to sub
// keys) names those copies; without it fruit 3 and mine piece 0 are.
//
// - "POST /dev/trade/ret" {"path", "ret", "times"}: the next replies of the path.
// - "GET /dev/trade/calls": every recorded call, [{"path", "form": {...}}].
// - "POST /dev/trade/push" {"msgType": "trade_send" or "trade_exchange", "modName",
//   "params": [...]}: pushes the frame as it is to every push session.

#include <algorithm>
#include <charconv>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/ScriptedReplies.h"
#include "tools/devserver/features/UnionDonations.h"
#include "tools/devserver/features/DevRoutes.h"

namespace devserver {

namespace {

using ordered_json = nlohmann::ordered_json;

constexpr int ReceivedCopyRefused = 2301;

struct TradeState {
    std::mutex mutex;
    ScriptedCodes codes;
    ordered_json calls = ordered_json::array();
    std::map<std::string, std::set<int>, std::less<>> received;

    void Record(const GameCall& call) {
        ordered_json form = ordered_json::object();
        for (const auto& [name, value] : call.form) form[name] = value;
        calls.push_back(ordered_json{{"path", call.path}, {"form", std::move(form)}});
    }
};

void LoadReceived(TradeState& state, const Server& server) {
    state.received = {{"fruit", {3}}, {"minePiece", {0}}};
    const auto text = server.ReadFixture("social/trade_received.json");
    if (!text) return;
    const auto body = nlohmann::json::parse(*text, nullptr, false);
    if (!body.is_object()) return;
    state.received.clear();
    for (const auto& [key, list] : body.items())
        if (list.is_array())
            for (const auto& subKey : list)
                if (subKey.is_number_integer()) state.received[key].insert(subKey.get<int>());
}

}  // namespace

void RegisterFeature_trade(FeatureServers& servers) {
    auto state = servers.Keep<TradeState>();
    LoadReceived(*state, servers.server);

    for (const char* path : {"pic/change/", "slingshot/change", "tradeSystem/exchange", "pic/changeState/",
                             "slingshot/changeState", "tradeSystem/operate"}) {
        servers.gameApi.HandleForm(path, [state, name = std::string(path)](const GameCall& call) {
            std::lock_guard lock(state->mutex);
            state->Record(call);
            return ordered_json{{"ret", state->codes.Take(name)}};
        });
    }
    const GameApi* shared = &servers.gameApi;
    servers.gameApi.HandleForm("tradeSystem/send", [state, shared](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        state->Record(call);
        if (const int ret = state->codes.Take("tradeSystem/send"); ret != 0) return ordered_json{{"ret", ret}};
        const std::string key = call.Field("modName").value_or("");
        const std::string param = call.Field("param").value_or("");
        int subKey = 0;
        const bool parsed = std::from_chars(param.data(), param.data() + param.size(), subKey).ec == std::errc();
        auto it = state->received.find(key);
        if (parsed && it != state->received.end() && it->second.count(subKey))
            return ordered_json{{"ret", ReceivedCopyRefused}};
        ordered_json reply{{"ret", 0}};
        if (call.Field("src").value_or("") == "family") {
            const std::string mode = key == "guardCard" ? "guard" : key;
            const int ret = CheckUnionDonation(*shared, {call.CallerUid(), call.UidField("fuid"), mode, subKey,
                                                         call.Field("fysendMsgID").value_or("")});
            if (ret != 0) return ordered_json{{"ret", ret}};
            reply["fySendAddCtb"] = 5;
        }
        return reply;
    });

    HandleRetPost(servers.server, "trade", state);
    HandleCallsGet(servers.server, "trade", state);
    PushServer& push = servers.push;
    servers.server.Handle("POST", "/dev/trade/push", [&push](const Request& request) {
        const auto body = ordered_json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("msgType"))
            return Response::Text(400, "want {\"msgType\", \"modName\", \"params\": [...]}");
        return Response::Text(200, std::to_string(push.Send(body.dump())));
    });
}

}  // namespace devserver
