// The guide's finish reports: "guideMark/set" (form field "pos", the guide id) answers
// {"ret": 0} and records the id, unless a scripted code is queued; the player's later
// logins carry it in their guide mark (bit id-1).
//
// - "POST /dev/guide/ret" {"ret": 1, "times": 1}: the next reports answer that code;
//   {"omit": true} answers a reply without "ret".
// - "GET /dev/guide/reported": the reported ids, comma-separated, in order.
//
// The novice tutorial's progress (3700600) answers code 0 and records each step; the
// final step's reply carries `completeRewards` (one reward of the posted items, credited)
// and its `userProfile` is compared with the expected end state (a profile that differs
// is refused with code 3700601); an accepted profile is the player's balances from then on.
// Which accounts are in the tutorial is set by:
//
// - "POST /dev/guide/novice" {"step": 1, "id": 3, "final": 13, "expect": {"Money": 1150,
//   "Tili": 0, "Shield": 0, "Star": 6, "Buildings": [1, 2, 0, 0, 0]}, "rewards": [{"type":
//   "money", "num": 500}]}: the logins from now on carry GuideInfo with that step and
//   table id (a new account in the tutorial); every field is optional. With "uid" only
//   that player's logins do (a world of new and returning players). {"refuse": 9,
//   "times": 2} answers the next reports with that code; {"drop": 3} closes the
//   connection of the next reports without a reply.
// - "GET /dev/guide/novice": {"steps": [...], "final": {...the final userProfile...},
//   "matched": true|false|null, "calls": {"800004": n, ...}} (the tutorial's local
//   commands that reached the server).

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <google/protobuf/util/json_util.h>

#include "cmd.pb.h"
#include "interface.pb.h"
#include "tools/devserver/AccountLogin.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/Balances.h"
#include "tools/devserver/features/DevRoutes.h"

namespace devserver {

namespace {

using ordered_json = nlohmann::ordered_json;

struct GuideState {
    std::mutex mutex;
    std::deque<std::optional<int>> scripted;  // nullopt: no "ret"
    std::vector<std::string> reported;
    std::map<std::int64_t, std::uint64_t> marks;  // by player: bit id-1 for each guide finished
};

constexpr int kProfileRefused = 3700601;

struct NoviceState {
    std::mutex mutex;
    std::optional<std::uint32_t> loginStep;
    std::optional<std::int64_t> uid;  // none: every player
    std::uint32_t guideId = 0;
    int finalStep = 0;
    nlohmann::json expect;   // null: nothing compared
    nlohmann::json rewards = nlohmann::json::array();
    std::deque<int> refusals;
    std::vector<int> steps;
    nlohmann::json finalProfile;  // null until the final report
    std::optional<bool> matched;
};

// Whether the reported end state is the expected one, field by field.
bool Matches(const pb::UserProfileProperty& profile, const nlohmann::json& expect) {
    const auto same = [&](const char* key, std::int64_t value) {
        return !expect.contains(key) || expect[key].get<std::int64_t>() == value;
    };
    if (!same("Money", profile.money()) || !same("Tili", profile.tili()) || !same("Shield", profile.shield()) ||
        !same("Star", profile.star()))
        return false;
    if (expect.contains("Buildings")) {
        const nlohmann::json& levels = expect["Buildings"];
        if (static_cast<int>(levels.size()) != profile.planetinfo().buildings_size()) return false;
        for (int i = 0; i < profile.planetinfo().buildings_size(); ++i)
            if (levels[static_cast<std::size_t>(i)].get<std::uint32_t>() != profile.planetinfo().buildings(i).level())
                return false;
    }
    return true;
}

void RegisterNovice(FeatureServers& servers) {
    auto state = servers.Keep<NoviceState>();
    if (servers.login)
        servers.login->OnLogin([state](std::int64_t uid, pb::AccountLoginRsp& reply) {
            std::lock_guard lock(state->mutex);
            if (!state->loginStep || (state->uid && *state->uid != uid)) return;
            reply.mutable_guide()->set_guidestep(*state->loginStep);
            reply.mutable_guide()->set_guideid(state->guideId);
        });
    GameApi& api = servers.gameApi;
    servers.gameApi.HandleRpc(pb::CMD_NEW_USER_GUIDE_PROCESS_REQ, [state, &api](const GameCall& call) {
        pb::NewUserGuideProcessReq req;
        req.ParseFromString(call.body);
        pb::NewUserGuideProcessRsp rsp;
        std::lock_guard lock(state->mutex);
        state->steps.push_back(req.step());
        if (!state->refusals.empty()) {
            rsp.mutable_head()->set_code(state->refusals.front());
            state->refusals.pop_front();
            return rsp.SerializeAsString();
        }
        rsp.mutable_head()->set_code(0);
        if (req.has_userprofile()) {
            std::string text;
            (void)google::protobuf::util::MessageToJsonString(req.userprofile(), &text);
            state->finalProfile = nlohmann::json::parse(text, nullptr, false);
            if (!state->expect.is_null()) state->matched = Matches(req.userprofile(), state->expect);
            // A server bounds the reported end state by the script: another one is refused.
            if (state->matched == false) {
                rsp.mutable_head()->set_code(kProfileRefused);
                return rsp.SerializeAsString();
            }
            // The tutorial played on the device: the state it reports is the player's from now on.
            const pb::UserProfileProperty& profile = req.userprofile();
            BalanceNote note{.money = profile.money(),
                             .shield = static_cast<std::int32_t>(profile.shield()),
                             .planet = profile.has_planetinfo() ? &profile.planetinfo() : nullptr};
            note.energy = profile.tili();
            note.star = profile.star();
            NoteBalances(api, call.CallerUid(), note);
        }
        // The completion reward is one reward of every item (the client keeps the first).
        if (state->finalStep != 0 && static_cast<int>(req.step()) == state->finalStep && !state->rewards.empty()) {
            pb::CommonRewardData* complete = rsp.add_completerewards();
            for (const nlohmann::json& reward : state->rewards) {
                pb::CommonRewardItem* item = complete->add_reward();
                item->set_type(reward.value("type", "money"));
                item->set_num(reward.value("num", 0));
            }
            CreditReward(api, call.CallerUid(), *complete);
        }
        return rsp.SerializeAsString();
    });
    Server& server = servers.server;
    server.Handle("POST", "/dev/guide/novice", [state, &api](const Request& request) {
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Response::Text(400, "want a JSON object");
        std::lock_guard lock(state->mutex);
        if (body.contains("step")) state->loginStep = body["step"].get<std::uint32_t>();
        if (body.contains("uid")) state->uid = body["uid"].get<std::int64_t>();
        if (body.contains("id")) state->guideId = body["id"].get<std::uint32_t>();
        if (body.contains("final")) state->finalStep = body["final"].get<int>();
        if (body.contains("expect")) state->expect = body["expect"];
        if (body.contains("rewards") && body["rewards"].is_array()) state->rewards = body["rewards"];
        const int times = body.value("times", 1);
        if (body.contains("refuse"))
            for (int i = 0; i < times; ++i) state->refusals.push_back(body["refuse"].get<int>());
        if (body.contains("drop")) api.Inject("gateway/rpc", Fault::Refuse(), body["drop"].get<int>());
        return Response::Text(200, "ok");
    });
    server.Handle("GET", "/dev/guide/novice", [state, &api](const Request&) {
        nlohmann::json calls = nlohmann::json::object();
        for (std::int32_t cmd : {pb::CMD_SLOT_PLAY_REQ, pb::CMD_SLOT_FIRE_REQ, pb::CMD_SLOT_STEAL_REQ,
                                 pb::CMD_PLANET_OPERATION_REQ})
            calls[std::to_string(cmd)] = 0;
        for (const GameCall& call : api.Calls("gateway/rpc"))
            if (calls.contains(std::to_string(call.cmd))) calls[std::to_string(call.cmd)] = calls[std::to_string(call.cmd)].get<int>() + 1;
        std::lock_guard lock(state->mutex);
        nlohmann::json out{{"steps", state->steps}, {"final", state->finalProfile}, {"calls", calls}};
        out["matched"] = state->matched ? nlohmann::json(*state->matched) : nlohmann::json();
        return Response::Text(200, out.dump());
    });
}

}  // namespace

void RegisterFeature_guide(FeatureServers& servers) {
    RegisterNovice(servers);
    auto state = servers.Keep<GuideState>();
    servers.gameApi.HandleForm("guideMark/set", [state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        std::optional<int> ret = 0;
        TakeQueued(state->scripted, ret);
        if (!ret) return ordered_json{{"msg", "no code"}};
        if (*ret == 0) {
            state->reported.push_back(std::string(call.Field("pos").value_or("")));
            const int id = call.IntField("pos");
            if (id >= 1 && id <= 64) state->marks[call.CallerUid()] |= std::uint64_t{1} << (id - 1);
        }
        return ordered_json{{"ret", *ret}};
    });
    // The player's later logins carry the guides finished, so none is offered again.
    if (servers.login)
        servers.login->OnLogin([state](std::int64_t uid, pb::AccountLoginRsp& reply) {
            std::lock_guard lock(state->mutex);
            auto it = state->marks.find(uid);
            if (it != state->marks.end()) reply.mutable_guide()->set_guidemark(reply.guide().guidemark() | it->second);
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
