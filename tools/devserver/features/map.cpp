// The world map's server side.
//
// "bigMap/getData": the friends standing on each island, {"ret": 0, "friend": {"<island
// id>": [{"uid": n, "star": n}, ...], ...}}. The reply is the one posted to
// "/dev/map/friends" (the whole reply object), else the fixture "map/friends.json", else
// a built-in table with the gaps a real one has: islands without a member, an empty
// member, a member cut by a null, a key above the island count and a 64-bit uid.
//
// The island visits' 370002 (planet info) is the attack feature's handler (attack.cpp):
// one server answers one command.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/Server.h"

namespace devserver {

namespace {

using ordered_json = nlohmann::ordered_json;

struct MapApi {
    std::mutex mutex;
    std::optional<ordered_json> friends;  // from "/dev/map/friends"
};

ordered_json BuiltInFriends() {
    return ordered_json{
        {"ret", 0},
        {"friend",
         {{"1", ordered_json::array({{{"uid", 5001}, {"star", 12}}})},
          {"2", ordered_json::array({{{"uid", 5002}, {"star", 30}}, nullptr, {{"uid", 5003}, {"star", 2}}})},
          {"3", ordered_json::array()},
          {"4", ordered_json::array({nullptr, {{"uid", 5004}, {"star", 1}}})},
          {"5", ordered_json::array({{{"uid", 5001}, {"star", 12}},
                                     {{"uid", 5002}, {"star", 30}},
                                     {{"uid", std::int64_t{8589934597}}, {"star", 7}}})},
          {"100000", ordered_json::array({{{"uid", 5009}, {"star", 99}}})}}}};
}

}  // namespace

void RegisterFeature_map(FeatureServers& servers) {
    auto state = servers.Keep<MapApi>();
    Server& server = servers.server;
    GameApi& api = servers.gameApi;

    api.HandleForm("bigMap/getData", [&server, state](const GameCall&) {
        std::lock_guard lock(state->mutex);
        if (state->friends) return *state->friends;
        if (auto text = server.ReadFixture("map/friends.json")) {
            ordered_json reply = ordered_json::parse(*text, nullptr, false);
            if (reply.is_object()) return reply;
        }
        return BuiltInFriends();
    });

    server.Handle("POST", "/dev/map/friends", [state](const Request& request) {
        ordered_json body = ordered_json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Response::Text(400, "want the reply's object");
        std::lock_guard lock(state->mutex);
        state->friends = std::move(body);
        return Response::Text(200, "ok");
    });
}

}  // namespace devserver
