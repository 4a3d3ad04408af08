#pragma once
// The control paths a test drives an event's devserver state through: "POST
// /dev/<name>/state" (an object in place of the fixture's), "GET /dev/<name>/state" and
// "GET /dev/<name>/calls". Each runs under the state's `mutex`; `calls` is the state's
// record of the calls received.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "tools/devserver/GameApi.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/JsonReplies.h"

namespace devserver {

// An event's devserver state: its object from a fixture file (or the one a test posts in
// its place), how far its lists have been dealt, and the calls received.
struct EventBoard {
    explicit EventBoard(std::string fixturePath) : fixture(std::move(fixturePath)) {}

    nlohmann::json& Board(const Server& server) {
        if (!board) board = FixtureObject(server, fixture);
        return *board;
    }

    std::string fixture;
    std::mutex mutex;
    std::optional<nlohmann::json> board;
    std::size_t dealt = 0;
    nlohmann::json calls = nlohmann::json::array();
};

// Records a call in `calls` (what "GET /dev/<name>/calls" shows): its path, and those of
// `fields` it was sent.
template <class Json>
void RecordCall(Json& calls, const GameCall& call, std::initializer_list<const char*> fields) {
    Json entry = {{"path", call.path}};
    for (const char* field : fields)
        if (auto value = call.Field(field)) entry[field] = *value;
    calls.push_back(std::move(entry));
}

// An RPC an event's state answers: under the state's lock the call is recorded in its
// `calls` as {"cmd": cmd}, then `answer(state)` (the shared state) gives the reply.
template <class State, class Answer>
void HandleRecordedRpc(GameApi& api, std::int32_t cmd, std::shared_ptr<State> state, Answer answer) {
    api.HandleRpc(cmd, [cmd, state = std::move(state), answer = std::move(answer)](const GameCall&) {
        std::lock_guard lock(state->mutex);
        state->calls.push_back({{"cmd", cmd}});
        return answer(state);
    });
}

// Moves the first of what a test queued into `out`; false when nothing is queued.
template <class Queue>
bool TakeQueued(Queue& queue, typename Queue::value_type& out) {
    if (queue.empty()) return false;
    out = std::move(queue.front());
    queue.pop_front();
    return true;
}

// "POST <path>": a reply posted in its protobuf JSON form joins the state's `queue` (under
// its mutex), answered with how many the queue holds; a body that is not one is refused.
template <class State, class Queue>
void HandleReplyPost(Server& server, const std::string& path, std::shared_ptr<State> state, Queue State::*queue) {
    server.Handle("POST", path, [state = std::move(state), queue](const Request& request) {
        typename Queue::value_type rsp;
        if (!FromJson(request.body, rsp))
            return Response::Text(400, "want a " + std::string(rsp.GetDescriptor()->name()) + " in JSON form");
        std::lock_guard lock(state->mutex);
        Queue& held = (*state).*queue;
        held.push_back(std::move(rsp));
        return Response::Text(200, std::to_string(held.size()));
    });
}

// `take(state, object)` puts the posted object in place; a body that is not an object
// is refused with `want`.
template <class Json = nlohmann::json, class State, class Take>
void HandleStatePost(Server& server, const std::string& name, std::shared_ptr<State> state, std::string want, Take take) {
    server.Handle("POST", "/dev/" + name + "/state",
                  [state = std::move(state), want = std::move(want), take = std::move(take)](const Request& request) {
                      Json parsed = Json::parse(request.body, nullptr, false);
                      if (!parsed.is_object()) return Response::Text(400, want);
                      std::lock_guard lock(state->mutex);
                      take(*state, std::move(parsed));
                      return Response::Text(200, "1");
                  });
}

// `show(state)`: the JSON the state stands at.
template <class State, class Show>
void HandleStateGet(Server& server, const std::string& name, std::shared_ptr<State> state, Show show) {
    server.Handle("GET", "/dev/" + name + "/state", [state = std::move(state), show = std::move(show)](const Request&) {
        std::lock_guard lock(state->mutex);
        return Response::Text(200, show(*state).dump());
    });
}

template <class State>
void HandleCallsGet(Server& server, const std::string& name, std::shared_ptr<State> state) {
    server.Handle("GET", "/dev/" + name + "/calls", [state = std::move(state)](const Request&) {
        std::lock_guard lock(state->mutex);
        return Response::Text(200, state->calls.dump());
    });
}

// "GET <path>": what the state keeps per player (`perPlayer`, a map by uid), as
// {"<uid>": value}.
template <class State, class Map>
void HandlePerPlayerGet(Server& server, const std::string& path, std::shared_ptr<State> state, Map State::*perPlayer) {
    server.Handle("GET", path, [state = std::move(state), perPlayer](const Request&) {
        std::lock_guard lock(state->mutex);
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [uid, value] : (*state).*perPlayer) out[std::to_string(uid)] = value;
        return Response::Text(200, out.dump());
    });
}

// The three routes of an event board: the posted object replaces the board (and `reset`
// clears what the state dealt from the old one), the board as it stands, the calls.
template <class State, class Reset>
void HandleBoardRoutes(Server& server, const std::string& name, const std::shared_ptr<State>& state, std::string want,
                       Reset reset) {
    HandleStatePost(server, name, state, std::move(want), [reset](State& s, nlohmann::json parsed) {
        s.board = std::move(parsed);
        reset(s);
    });
    HandleStateGet(server, name, state, [&server](State& s) -> nlohmann::json& { return s.Board(server); });
    HandleCallsGet(server, name, state);
}

}  // namespace devserver
