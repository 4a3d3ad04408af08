// The spend-and-draw activity's server side (form posts with JSON replies).
//
// "action/detail/" answers by its "id": for "happy", the object posted to
// "/dev/consume/detail", else the fixture "activity/happy.json"'s "detail", else a
// detail with no draws; another id goes to the features that serve it on the same path,
// else gets {"ret": 1}. "happy/lottery" and "action/reward/" (id "happy") answer from the
// replies posted to "/dev/consume/lottery" and "/dev/consume/reward" (one or an array,
// served in turn, the last one repeating), else the fixture's "lottery" and "reward",
// else {"ret": 1}. "GET /dev/consume/calls": the calls received, a JSON array of
// {"path": ..., "type": ..., "Index": ...} (the fields the call carried).

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/DevRoutes.h"
#include "tools/devserver/features/ScriptedReplies.h"

namespace devserver {

namespace {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

struct ConsumeState {
    std::mutex mutex;
    std::optional<ordered_json> detail;
    std::deque<ordered_json> lottery;
    std::deque<ordered_json> reward;
    json calls = json::array();
};

bool Take(const std::string& body, std::deque<ordered_json>& queue) {
    const ordered_json parsed = ordered_json::parse(body, nullptr, false);
    if (parsed.is_discarded()) return false;
    queue.clear();
    if (parsed.is_array())
        for (const ordered_json& one : parsed) queue.push_back(one);
    else
        queue.push_back(parsed);
    return true;
}

std::optional<ordered_json> Fixture(const Server& server, const char* member) {
    auto text = server.ReadFixture("activity/happy.json");
    if (!text) return std::nullopt;
    const ordered_json parsed = ordered_json::parse(*text, nullptr, false);
    if (!parsed.is_object() || !parsed.contains(member)) return std::nullopt;
    return parsed[member];
}

ordered_json Next(std::deque<ordered_json>& queue, const Server& server, const char* member) {
    if (!queue.empty()) {
        ordered_json reply = queue.front();
        if (queue.size() > 1) queue.pop_front();
        return reply;
    }
    return Fixture(server, member).value_or(ordered_json{{"ret", 1}});
}

ordered_json EmptyDetail() {
    return {{"ret", 0},
            {"data",
             {{"action", {{"startDate", "20260301"}, {"endDate", "20260331"}}},
              {"rare", ordered_json::array()},
              {"cumu", ordered_json::array()},
              {"price", {{"1", 10}, {"10", 90}}}}}};
}

void Record(ConsumeState& state, const GameCall& call) { RecordCall(state.calls, call, {"id", "type", "Index"}); }

}  // namespace

void RegisterFeature_consume(FeatureServers& servers) {
    auto state = servers.Keep<ConsumeState>();
    Server& server = servers.server;

    servers.gameApi.HandleForm("action/detail/", [&server, state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        Record(*state, call);
        // Another id is another feature's (or nobody's: {"ret": 1}).
        if (call.Field("id").value_or("") != "happy") return ordered_json();
        if (state->detail) return *state->detail;
        return Fixture(server, "detail").value_or(EmptyDetail());
    });
    servers.gameApi.HandleForm("happy/lottery", [&server, state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        Record(*state, call);
        return Next(state->lottery, server, "lottery");
    });
    servers.gameApi.HandleForm("action/reward/", [&server, state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        Record(*state, call);
        if (call.Field("id").value_or("") != "happy") return ordered_json{{"ret", 1}};
        return Next(state->reward, server, "reward");
    });
    server.Handle("POST", "/dev/consume/detail", [state](const Request& request) {
        ordered_json parsed = ordered_json::parse(request.body, nullptr, false);
        if (!parsed.is_object()) return Response::Text(400, "want a detail reply object");
        std::lock_guard lock(state->mutex);
        state->detail = std::move(parsed);
        return Response::Text(200, "1");
    });
    const auto lottery = [](ConsumeState& s) -> std::deque<ordered_json>& { return s.lottery; };
    const auto reward = [](ConsumeState& s) -> std::deque<ordered_json>& { return s.reward; };
    HandleRepliesPost(server, "/dev/consume/lottery", state, "want a reply or an array", lottery, &Take);
    HandleRepliesPost(server, "/dev/consume/reward", state, "want a reply or an array", reward, &Take);
    HandleCallsGet(server, "consume", state);
}

}  // namespace devserver
