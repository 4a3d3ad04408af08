#pragma once
// The state an event's form paths share on the devserver: the fixture object (or the
// one a test posts in its place), the calls received, and the fixture's pushes sent
// after the n-th call ("pushes": [{"afterCalls": n, "frame": {...}}], each once). The
// handlers lock `mutex` while they read or change it. `onPush`, when set, sees every frame
// the state pushes (the fixture's and the posted ones) before it goes out, so that what a
// frame gives the player is kept.

#include <functional>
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
#include "tools/devserver/features/DevRoutes.h"
#include "tools/devserver/features/JsonReplies.h"

namespace devserver {

struct FixtureState {
    explicit FixtureState(std::string fixturePath) : fixture(std::move(fixturePath)) {}

    std::string fixture;
    std::mutex mutex;
    std::optional<nlohmann::json> board;
    nlohmann::ordered_json calls = nlohmann::ordered_json::array();
    std::vector<bool> pushed;
    std::function<void(const nlohmann::json& frame, nlohmann::json& board)> onPush;

    nlohmann::json& Board(const Server& server) {
        if (!board) board = FixtureObject(server, fixture);
        return *board;
    }
    void Record(const GameCall& call) {
        nlohmann::ordered_json form = nlohmann::ordered_json::object();
        for (const auto& [name, value] : call.form) form[name] = value;
        calls.push_back(nlohmann::ordered_json{{"path", call.path}, {"form", std::move(form)}});
    }
    // Sends the pushes that are due now.
    void PushDue(PushServer& push) {
        if (!board || !board->contains("pushes") || !(*board)["pushes"].is_array()) return;
        const nlohmann::json& pushes = (*board)["pushes"];
        pushed.resize(pushes.size(), false);
        for (std::size_t i = 0; i < pushes.size(); ++i) {
            if (pushed[i] || !pushes[i].is_object()) continue;
            if (pushes[i].value("afterCalls", 0) > static_cast<int>(calls.size())) continue;
            pushed[i] = true;
            if (!pushes[i].contains("frame")) continue;
            const nlohmann::json frame = pushes[i]["frame"];
            if (onPush) onPush(frame, *board);
            push.Send(frame.dump());
        }
    }

    using Answer = std::function<nlohmann::ordered_json(const GameCall&, nlohmann::json& board)>;
    // A form path: recorded, answered from the state, then the pushes due.
    static void HandleForm(FeatureServers& servers, const std::shared_ptr<FixtureState>& state, const char* path,
                           Answer answer) {
        Server* server = &servers.server;
        PushServer* push = &servers.push;
        servers.gameApi.HandleForm(path, [server, push, state, answer = std::move(answer)](const GameCall& call) {
            std::lock_guard lock(state->mutex);
            state->Record(call);
            nlohmann::ordered_json reply = answer(call, state->Board(*server));
            state->PushDue(*push);
            return reply;
        });
    }
    // A form path other features answer too: the answer says nothing (nullopt) for the
    // calls that are not this feature's, which go on to the path's earlier handler.
    using SharedAnswer = std::function<std::optional<nlohmann::ordered_json>(const GameCall&, nlohmann::json& board)>;
    static void ShareForm(FeatureServers& servers, const std::shared_ptr<FixtureState>& state, const char* path,
                          SharedAnswer answer) {
        Server* server = &servers.server;
        PushServer* push = &servers.push;
        servers.gameApi.ShareForm(path, [server, push, state, answer = std::move(answer)](const GameCall& call) {
            std::lock_guard lock(state->mutex);
            std::optional<nlohmann::ordered_json> reply = answer(call, state->Board(*server));
            if (!reply) return reply;
            state->Record(call);
            state->PushDue(*push);
            return reply;
        });
    }
    // "POST /dev/<name>/state" (replaces the state), "GET /dev/<name>/state", "GET
    // /dev/<name>/calls" and "POST /dev/<name>/push" (pushes the frame posted).
    static void HandleControls(FeatureServers& servers, const std::shared_ptr<FixtureState>& state,
                               const std::string& name) {
        Server* server = &servers.server;
        PushServer* push = &servers.push;
        HandleBoardRoutes(*server, name, state, "want a state object", [](FixtureState& s) { s.pushed.clear(); });
        server->Handle("POST", "/dev/" + name + "/push", [server, push, state](const Request& request) {
            const auto body = nlohmann::ordered_json::parse(request.body, nullptr, false);
            if (!body.is_object() || !body.contains("msgType")) return Response::Text(400, "want a frame with \"msgType\"");
            std::lock_guard lock(state->mutex);
            if (state->onPush) state->onPush(nlohmann::json::parse(request.body), state->Board(*server));
            return Response::Text(200, std::to_string(push->Send(body.dump())));
        });
    }
};

}  // namespace devserver
