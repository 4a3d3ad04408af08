// The interstitial adverts' server side. "screenAD/get" answers the player's advert
// profile: the one a test posted, else the fixture "ads/screenAD.json", else an empty
// profile allowing nothing; "screenAD/incryPop" counts one more interstitial shown.
// The rewarded adverts' consent answer "videoAD/auth" is taken and acknowledged.
//
// "screenAD/get": {"ret": 0, "data": {"weekPayment", ..., "popCount", "condCfg": {...}}}.
// "screenAD/incryPop": {"ret": 0, "data": {"popCount": n}}.
// "videoAD/auth" (field "agree"): {"ret": 0}.
//
// - "POST /dev/ads/profile" {profile}: the profile "screenAD/get" answers from now on.
// - "POST /dev/ads/refuse" {"ret", "times"}: the next "screenAD/get" calls answer that code.
// - "GET /dev/ads/calls": the paths received, one a line, with "agree" for consent answers.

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

struct AdsState {
    std::mutex mutex;
    std::optional<ordered_json> profile;
    int popCount = 0;
    bool popCountSet = false;
    int refuseCode = 0;
    int refuseTimes = 0;
    std::vector<std::string> calls;
};

}  // namespace

void RegisterFeature_ads(FeatureServers& servers) {
    auto state = std::make_shared<AdsState>();
    servers.keep.push_back(state);
    Server& server = servers.server;
    servers.gameApi.HandleForm("screenAD/get", [state, &server](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        state->calls.push_back(call.path);
        if (state->refuseTimes > 0) {
            --state->refuseTimes;
            return ordered_json{{"ret", state->refuseCode}};
        }
        ordered_json profile = ordered_json::object();
        if (state->profile) {
            profile = *state->profile;
        } else if (const auto text = server.ReadFixture("ads/screenAD.json")) {
            profile = ordered_json::parse(*text, nullptr, false);
            if (!profile.is_object()) profile = ordered_json::object();
        }
        if (!state->popCountSet) {
            state->popCount = profile.value("popCount", 0);
            state->popCountSet = true;
        }
        profile["popCount"] = state->popCount;
        return ordered_json{{"ret", 0}, {"data", profile}};
    });
    servers.gameApi.HandleForm("screenAD/incryPop", [state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        state->calls.push_back(call.path);
        ++state->popCount;
        state->popCountSet = true;
        return ordered_json{{"ret", 0}, {"data", {{"popCount", state->popCount}}}};
    });
    servers.gameApi.HandleForm("videoAD/auth", [state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        state->calls.push_back(call.path + " agree=" + std::string(call.Field("agree").value_or("")));
        return ordered_json{{"ret", 0}};
    });
    server.Handle("POST", "/dev/ads/profile", [state](const Request& request) {
        ordered_json body = ordered_json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Response::Text(400, "want a profile object");
        std::lock_guard lock(state->mutex);
        state->popCount = body.value("popCount", 0);
        state->popCountSet = true;
        state->profile = std::move(body);
        return Response::Text(200, "ok");
    });
    server.Handle("POST", "/dev/ads/refuse", [state](const Request& request) {
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Response::Text(400, "want {\"ret\", \"times\"}");
        std::lock_guard lock(state->mutex);
        state->refuseCode = body.value("ret", 1);
        state->refuseTimes = body.value("times", 1);
        return Response::Text(200, "ok");
    });
    server.Handle("GET", "/dev/ads/calls", [state](const Request&) {
        std::lock_guard lock(state->mutex);
        std::string out;
        for (const std::string& path : state->calls) out += path + "\n";
        return Response::Text(200, out);
    });
}

}  // namespace devserver
