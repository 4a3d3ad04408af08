// The feature unlock's server side.
//
// 3700104 (unlock list): the unlocked feature ids, from the list posted to
// "/dev/unlock/list" ({"unlock": ["pet", ...]}), else the fixture "unlock/unlocked.json"
// (the same form), else none (a new player). A list posted with "uid" is that player's
// own from then on; every player not named so shares the one list, so one-player tests
// and worlds that name nobody behave as with one list.
// 3700100 (unlock one, field `ID`): answers code 0 and adds the id to the caller's list,
// unless a code is queued by "POST /dev/unlock/ret" {"ret": 127691, "times": 1}.
// "GET /dev/unlock/calls": the ids of the unlock calls received, comma-separated.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cmd.pb.h"
#include "interface.pb.h"
#include "struct.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/DevRoutes.h"

namespace devserver {

namespace {

using json = nlohmann::json;

struct UnlockState {
    std::mutex mutex;
    std::optional<std::vector<std::string>> unlocked;  // the shared list; none until posted or read
    std::map<std::int64_t, std::vector<std::string>> own;  // the players named by "uid"
    std::deque<int> scripted;
    std::vector<std::string> calls;
};

std::optional<std::vector<std::string>> ParseList(const std::string& text) {
    const json body = json::parse(text, nullptr, false);
    if (!body.is_object() || !body.contains("unlock") || !body["unlock"].is_array()) return std::nullopt;
    std::vector<std::string> ids;
    for (const json& id : body["unlock"])
        if (id.is_string()) ids.push_back(id.get<std::string>());
    return ids;
}

std::vector<std::string>& Unlocked(UnlockState& state, const Server& server, std::int64_t uid) {
    if (auto own = state.own.find(uid); own != state.own.end()) return own->second;
    if (!state.unlocked) {
        auto text = server.ReadFixture("unlock/unlocked.json");
        state.unlocked = text ? ParseList(*text).value_or(std::vector<std::string>{}) : std::vector<std::string>{};
    }
    return *state.unlocked;
}

}  // namespace

void RegisterFeature_unlock(FeatureServers& servers) {
    auto state = servers.Keep<UnlockState>();
    Server& server = servers.server;

    servers.gameApi.HandleRpc(pb::CMD_FUNC_UNLOCK_GET_REQ, [&server, state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        pb::FuncUnlockGetRsp rsp;
        rsp.mutable_head()->set_code(0);
        // The record comes with no ids too: a new player's list is empty, not missing.
        pb::FuncUnlock& unlocked = *rsp.mutable_funcunlock();
        for (const std::string& id : Unlocked(*state, server, call.CallerUid())) unlocked.add_unlock(id);
        return rsp.SerializeAsString();
    });
    servers.gameApi.HandleRpc(pb::CMD_FUNC_UNLOCK_SET_REQ, [&server, state](const GameCall& call) {
        pb::FuncUnlockSetReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        state->calls.push_back(req.id());
        int code = 0;
        TakeQueued(state->scripted, code);
        if (code == 0) Unlocked(*state, server, call.CallerUid()).push_back(req.id());
        pb::FuncUnlockSetRsp rsp;
        rsp.mutable_head()->set_code(code);
        return rsp.SerializeAsString();
    });
    server.Handle("POST", "/dev/unlock/list", [state](const Request& request) {
        auto ids = ParseList(request.body);
        if (!ids) return Response::Text(400, "want {\"unlock\": [id, ...], \"uid\": n}");
        const json body = json::parse(request.body, nullptr, false);
        const json& uid = body.contains("uid") ? body["uid"] : json();
        if (!uid.is_null() && !uid.is_number_integer()) return Response::Text(400, "uid is a number");
        std::lock_guard lock(state->mutex);
        std::vector<std::string>& list =
            uid.is_null() ? state->unlocked.emplace() : state->own[uid.get<std::int64_t>()];
        list = std::move(*ids);
        return Response::Text(200, std::to_string(list.size()));
    });
    server.Handle("POST", "/dev/unlock/ret", [state](const Request& request) {
        const json body = json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("ret") || !body["ret"].is_number_integer())
            return Response::Text(400, "want {\"ret\": n, \"times\": n}");
        std::lock_guard lock(state->mutex);
        const int times = body.value("times", 1);
        for (int i = 0; i < times; ++i) state->scripted.push_back(body["ret"].get<int>());
        return Response::Text(200, std::to_string(state->scripted.size()));
    });
    server.Handle("GET", "/dev/unlock/calls", [state](const Request&) {
        std::lock_guard lock(state->mutex);
        std::string out;
        for (const std::string& id : state->calls) out += (out.empty() ? "" : ",") + id;
        return Response::Text(200, out);
    });
}

}  // namespace devserver
