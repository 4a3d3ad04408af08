// The adverts' server side. "screenAD/get" answers the player's advert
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
// - "GET /dev/ads/calls": the paths received, one a line, with "agree" for consent answers
//   and the fields of the scene subsidies' calls.
//
// Scene subsidies: the offers of the scene list a test posted, else of the fixture
// "ads/scenes.json": {"auth": n, "list": [scene, ...]}, each scene a `VideoADPullItemRsp`
// in JSON form plus the members the server answers with: "check" (the code of a
// "justCheck" 1 report, default 0), "extra" (the status's "extra" of a report) and
// "claim" (members added to a paid claim's "data": "lotteryID", "petData", ...).
// - "videoAD/pullNew": the `VideoADPullRsp` of the list (bare protobuf).
// - "videoAD/pop" ("name", "justCheck", "shiftList"): a check answers "check"; a show is
//   counted ("popCount"), the oldest stored offer goes with "shiftList" 1, and the scene
//   owes one claim. Data: the scene's status (with its "cfg", as every scene reply
//   carries it). An unknown scene answers ret 1.
// - "videoAD/reward" ("name", "param"): pays only a show reported and not yet paid
//   (ret 2 without one, with the status); a paid claim counts "rewardCount" and answers
//   the status, the scene's first configured reward as "reward" (credited to the
//   player's balances) and "claim".
// - "videoAD/prePop" ("name", "param"): stores the scene's reward as an offer
//   ("curRewards").
// - "POST /dev/ads/scenes" {"auth", "list"}: the scene list from now on.
// - "POST /dev/ads/pullRefuse" {"times"}: the next pulls answer ret 1.
// - "POST /dev/ads/push" {"scenes": [names]}: sends the push "adsTopic" with those scenes.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "interface.pb.h"

#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/ProtoFromJson.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/Balances.h"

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
    std::optional<ordered_json> scenes;  // {"auth", "list"}
    std::map<std::string, int> unpaidShows;
    int pullRefusals = 0;
};

ordered_json& Scenes(AdsState& state, Server& server) {
    if (!state.scenes) {
        ordered_json loaded;
        if (const auto text = server.ReadFixture("ads/scenes.json")) loaded = ordered_json::parse(*text, nullptr, false);
        if (!loaded.is_object()) loaded = ordered_json::object();
        if (!loaded.contains("list") || !loaded["list"].is_array()) loaded["list"] = ordered_json::array();
        state.scenes = std::move(loaded);
    }
    return *state.scenes;
}

ordered_json* FindScene(ordered_json& scenes, const std::string& name) {
    for (ordered_json& scene : scenes["list"])
        if (scene.contains("cfg") && scene["cfg"].value("name", "") == name) return &scene;
    return nullptr;
}

// The scene's status as the replies carry it.
ordered_json Status(const ordered_json& scene) {
    ordered_json status{{"ad", scene.value("ad", 0)},
                        {"share", scene.value("share", 0)},
                        {"popCount", scene.value("popCount", 0)},
                        {"rewardCount", scene.value("rewardCount", 0)}};
    // The scene's settings, which each of its replies carries (a key present replaces the
    // client's).
    if (scene.contains("cfg")) {
        // Every key of the settings: the fixture's protobuf JSON form leaves out those at 0.
        ordered_json cfg = scene["cfg"];
        const ordered_json none{{"id", 0},          {"name", ""},      {"param", ""},     {"popLimit", 0},
                                {"rewardLimit", 0}, {"adValue", 0},    {"shareValue", 0}, {"rewardList", ordered_json::array()}};
        for (const auto& [key, value] : none.items())
            if (!cfg.contains(key)) cfg[key] = value;
        status["cfg"] = std::move(cfg);
    }
    if (scene.contains("extra")) status["extra"] = scene["extra"];
    return status;
}

ordered_json FirstReward(const ordered_json& scene) {
    const ordered_json& cfg = scene.value("cfg", ordered_json::object());
    const ordered_json& list = cfg.value("rewardList", ordered_json::array());
    return list.empty() ? ordered_json::array() : ordered_json::array({list.front()});
}

bool ToPull(const ordered_json& scenes, pb::VideoADPullRsp& rsp) {
    rsp.set_auth(scenes.value("auth", 0));
    for (const ordered_json& scene : scenes["list"])
        if (!ProtoFromJson(scene, *rsp.add_list(), /*ignoreUnknown=*/true)) return false;
    return true;
}

}  // namespace

void RegisterFeature_ads(FeatureServers& servers) {
    auto state = servers.Keep<AdsState>();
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
    servers.gameApi.HandleBareProto("videoAD/pullNew", [state, &server](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        state->calls.push_back(call.path);
        pb::VideoADPullRsp rsp;
        if (state->pullRefusals > 0) {
            --state->pullRefusals;
            rsp.set_ret(1);
            return rsp.SerializeAsString();
        }
        state->unpaidShows.clear();
        if (!ToPull(Scenes(*state, server), rsp)) rsp.clear_list();
        return rsp.SerializeAsString();
    });
    servers.gameApi.HandleForm("videoAD/pop", [state, &server](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        const std::string name(call.Field("name").value_or(""));
        const int justCheck = call.IntField("justCheck");
        const int shiftList = call.IntField("shiftList");
        state->calls.push_back(call.path + " name=" + name + " justCheck=" + std::to_string(justCheck) +
                               " shiftList=" + std::to_string(shiftList));
        ordered_json* scene = FindScene(Scenes(*state, server), name);
        if (!scene) return ordered_json{{"ret", 1}};
        if (justCheck == 1) return ordered_json{{"ret", scene->value("check", 0)}, {"data", Status(*scene)}};
        (*scene)["popCount"] = scene->value("popCount", 0) + 1;
        if (shiftList == 1 && scene->contains("adList")) {
            ordered_json& stored = (*scene)["adList"]["list"];
            if (stored.is_array() && !stored.empty()) stored.erase(stored.begin());
        }
        ++state->unpaidShows[name];
        return ordered_json{{"ret", 0}, {"data", Status(*scene)}};
    });
    servers.gameApi.HandleForm("videoAD/reward", [state, &server, &api = servers.gameApi](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        const std::string name(call.Field("name").value_or(""));
        state->calls.push_back(call.path + " name=" + name + " param=" + call.Field("param").value_or(""));
        ordered_json* scene = FindScene(Scenes(*state, server), name);
        if (!scene) return ordered_json{{"ret", 1}};
        // Only a show the client reported is paid, once.
        if (state->unpaidShows[name] <= 0) return ordered_json{{"ret", 2}, {"data", Status(*scene)}};
        --state->unpaidShows[name];
        (*scene)["rewardCount"] = scene->value("rewardCount", 0) + 1;
        ordered_json data = Status(*scene);
        data.erase("extra");
        data["reward"] = FirstReward(*scene);
        // What the claim pays joins the player's balances, as the client adds it.
        CreditRewards(api, call.CallerUid(), CreditsOf(data["reward"]));
        if (scene->contains("claim") && (*scene)["claim"].is_object())
            for (const auto& [key, value] : (*scene)["claim"].items()) data[key] = value;
        return ordered_json{{"ret", 0}, {"data", std::move(data)}};
    });
    servers.gameApi.HandleForm("videoAD/prePop", [state, &server](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        const std::string name(call.Field("name").value_or(""));
        const std::string param(call.Field("param").value_or(""));
        state->calls.push_back(call.path + " name=" + name + " param=" + param);
        ordered_json* scene = FindScene(Scenes(*state, server), name);
        if (!scene) return ordered_json{{"ret", 1}};
        const ordered_json reward = FirstReward(*scene);
        (*scene)["adList"]["list"].push_back({{"reward", reward}, {"param", param}});
        ordered_json data = Status(*scene);
        data["curRewards"] = reward;
        return ordered_json{{"ret", 0}, {"data", std::move(data)}};
    });
    server.Handle("POST", "/dev/ads/scenes", [state](const Request& request) {
        ordered_json body = ordered_json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("list") || !body["list"].is_array())
            return Response::Text(400, "want {\"auth\", \"list\": [scene, ...]}");
        pb::VideoADPullRsp check;
        if (!ToPull(body, check)) return Response::Text(400, "a scene is no VideoADPullItemRsp in JSON form");
        std::lock_guard lock(state->mutex);
        state->scenes = std::move(body);
        state->unpaidShows.clear();
        return Response::Text(200, std::to_string(check.list_size()));
    });
    server.Handle("POST", "/dev/ads/pullRefuse", [state](const Request& request) {
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        std::lock_guard lock(state->mutex);
        state->pullRefusals = body.is_object() ? body.value("times", 1) : 1;
        return Response::Text(200, "ok");
    });
    server.Handle("POST", "/dev/ads/push", [&push = servers.push](const Request& request) {
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("scenes") || !body["scenes"].is_array())
            return Response::Text(400, "want {\"scenes\": [names]}");
        nlohmann::json scenes = nlohmann::json::array();
        for (const auto& name : body["scenes"]) scenes.push_back({{"name", name}});
        const nlohmann::json frame{{"msgType", "adsTopic"}, {"data", {{"scenes", scenes}}}};
        return Response::Text(200, std::to_string(push.Send(frame.dump())));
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
