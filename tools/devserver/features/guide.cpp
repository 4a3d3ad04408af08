// The guide's finish reports: "guideMark/set" (form field "pos", the guide id) answers
// {"ret": 0} and records the id, unless a scripted code is queued.
//
// - "POST /dev/guide/ret" {"ret": 1, "times": 1}: the next reports answer that code;
//   {"omit": true} answers a reply without "ret".
// - "GET /dev/guide/reported": the reported ids, comma-separated, in order.

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/Server.h"

namespace devserver {

namespace {

using ordered_json = nlohmann::ordered_json;

struct GuideState {
    std::mutex mutex;
    std::deque<std::optional<int>> scripted;  // nullopt: no "ret"
    std::vector<std::string> reported;
};

}  // namespace

void RegisterFeature_guide(FeatureServers& servers) {
    auto state = std::make_shared<GuideState>();
    servers.keep.push_back(state);
    servers.gameApi.HandleForm("guideMark/set", [state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        std::optional<int> ret = 0;
        if (!state->scripted.empty()) {
            ret = state->scripted.front();
            state->scripted.pop_front();
        }
        if (!ret) return ordered_json{{"msg", "no code"}};
        if (*ret == 0) state->reported.push_back(std::string(call.Field("pos").value_or("")));
        return ordered_json{{"ret", *ret}};
    });
    servers.server.Handle("POST", "/dev/guide/ret", [state](const Request& request) {
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object() || (!body.contains("ret") && !body.value("omit", false)))
            return Response::Text(400, "want {\"ret\": n, \"times\": n} or {\"omit\": true}");
        std::lock_guard lock(state->mutex);
        const int times = body.value("times", 1);
        for (int i = 0; i < times; ++i)
            state->scripted.push_back(body.value("omit", false) ? std::nullopt : std::optional<int>(body.value("ret", 0)));
        return Response::Text(200, std::to_string(state->scripted.size()));
    });
    servers.server.Handle("GET", "/dev/guide/reported", [state](const Request&) {
        std::lock_guard lock(state->mutex);
        std::string out;
        for (const std::string& id : state->reported) out += (out.empty() ? "" : ",") + id;
        return Response::Text(200, out);
    });
}

}  // namespace devserver
