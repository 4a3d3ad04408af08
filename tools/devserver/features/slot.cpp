// The slot machine's remote calls.
//
// 800000 (detail): the fixture "slot/detail.json" (a `SlotDetailRpcRsp` in protobuf's JSON
// form: "CK", "NextRecoverTime", "UnusedType" with "UnusedFire" or "UnusedSteal"), read at
// each request, or a built-in reply with a cash king and nothing left over; an attack a
// spin gave the caller and no shot has used yet is its "UnusedFire" either way, and a
// raid a spin gave the caller and no steal has played yet its "UnusedSteal".
//
// 800004 (spin): the next reply of the fixture list "slot/plays.json" ({"replies":
// [SlotPlayRpcRsp, ...]}) taken in order and wrapping round, or of a built-in list of
// three (coins by `Param`, energy, shields). A reply without `Result.Multiple` gets the
// request's multiple; `Head.Code` 0 is filled in. A spin of another result than coins
// answers the coins the caller holds (it wins none). A spin answered with code 0 leaves the
// caller's coins at its `Result.Amount`, and its shields too where the reply sets them or
// the spin is a shield's (Balances.h: what "game/update/" reads).
//
// 800002 (energy recovery): the next posted reply, else `NextRecoverTime` 600 and
// `TiliAmount` 50 (a new player's maximum); `Head.Code` 0 unless the posted reply sets it.
// The energy it answers is the caller's balance from then on.
//
// Dev routes, for a person or a test driving the client:
// - "POST /dev/slot/fail" {"code": 130009, "tili": 25, "times": 1}: the next spins are
//   answered with that head code (and `Result.Amount.Tili` when given).
// - "POST /dev/slot/hold" {"seconds": 3} or {"drop": true}: the next remote call's
//   reply is held that long on the server's clock, or never sent.
// - "POST /dev/slot/plays" with the fixture list's form: replaces the list (and the
//   fixture) until the devserver stops; the next spin takes its first reply.
// - "POST /dev/slot/recover" with a `SlotRecoverRpcRsp` in JSON form ({"Head": {"Code": 5}}
//   refuses): the reply to the next recovery request.

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <google/protobuf/util/json_util.h>
#include <nlohmann/json.hpp>

#include "cmd.pb.h"
#include "engine/Clock.h"
#include "interface.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/ProtoFromJson.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/Balances.h"
#include "tools/devserver/features/DevRoutes.h"

namespace devserver {

namespace {

using json = nlohmann::json;

struct ScriptedFailure {
    std::int32_t code = 0;
    std::optional<std::int64_t> tili;
};

struct SlotState {
    std::mutex mutex;
    std::optional<std::vector<pb::SlotPlayRpcRsp>> posted;  // from "/dev/slot/plays"
    std::size_t next = 0;
    std::deque<ScriptedFailure> failures;
    std::deque<pb::SlotRecoverRpcRsp> recovers;  // from "/dev/slot/recover"
};

pb::SlotPlayRpcRsp Play(const char* type, std::uint32_t param, std::int64_t value, std::int64_t money,
                        std::int64_t tili, std::int64_t shield) {
    pb::SlotPlayRpcRsp rsp;
    pb::SlotResult& result = *rsp.mutable_result();
    result.mutable_item()->set_type(type);
    result.mutable_item()->set_param(param);
    result.mutable_item()->set_value(value);
    result.set_total(value);
    result.mutable_amount()->set_money(money);
    result.mutable_amount()->set_tili(tili);
    result.mutable_amount()->set_shield(shield);
    return rsp;
}

// A new player's first spins at multiple 1: coins, energy, a shield (the login gives 100,000 coins and 50 energy).
std::vector<pb::SlotPlayRpcRsp> BuiltInPlays() {
    // Each result one the shipped reel patterns ("SlotShowType") show: energy and shields
    // come with parameter 0.
    return {Play("money", 2, 3000, 103000, 49, 0), Play("tili", 0, 10, 103000, 58, 0),
            Play("shield", 0, 1, 103000, 57, 1)};
}

std::optional<std::vector<pb::SlotPlayRpcRsp>> ParsePlays(const std::string& text) {
    const json list = json::parse(text, nullptr, false);
    if (!list.is_object() || !list.contains("replies") || !list["replies"].is_array()) return std::nullopt;
    std::vector<pb::SlotPlayRpcRsp> plays;
    for (const json& item : list["replies"]) {
        pb::SlotPlayRpcRsp rsp;
        if (!ProtoFromJson(item, rsp)) return std::nullopt;
        plays.push_back(std::move(rsp));
    }
    if (plays.empty()) return std::nullopt;
    return plays;
}

pb::SlotDetailRpcRsp BuiltInDetail() {
    pb::SlotDetailRpcRsp rsp;
    pb::SlotStealCK& ck = *rsp.mutable_ck();
    ck.mutable_profile()->set_uid(20002);
    ck.mutable_profile()->mutable_info()->set_name("Kingsley");
    ck.set_lockmoney(250000);
    rsp.set_nextrecovertime(3600);  // seconds from now, as the client counts them
    return rsp;
}

std::string Serialised(google::protobuf::Message& rsp) {
    std::string bytes;
    rsp.SerializeToString(&bytes);
    return bytes;
}

}  // namespace

void RegisterFeature_slot(FeatureServers& servers) {
    auto state = servers.Keep<SlotState>();
    Server& server = servers.server;
    GameApi& api = servers.gameApi;

    api.HandleRpc(pb::CMD_SLOT_DETAIL_REQ, [&server, &api](const GameCall& call) {
        pb::SlotDetailRpcRsp rsp;
        const auto text = server.ReadFixture("slot/detail.json");
        if (!text || !google::protobuf::util::JsonStringToMessage(*text, &rsp).ok())
            rsp = BuiltInDetail();
        if (auto fire = UnusedFire(api, call.CallerUid())) {
            rsp.set_unusedtype("fire");
            *rsp.mutable_unusedfire() = std::move(*fire);
            rsp.clear_unusedsteal();
        } else if (auto steal = UnusedSteal(api, call.CallerUid())) {
            rsp.set_unusedtype("steal");
            *rsp.mutable_unusedsteal() = std::move(*steal);
            rsp.clear_unusedfire();
        }
        rsp.mutable_head()->set_code(0);
        return Serialised(rsp);
    });

    api.HandleRpc(pb::CMD_SLOT_PLAY_REQ, [&server, &api, state](const GameCall& call) {
        pb::SlotPlayRpcReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        std::vector<pb::SlotPlayRpcRsp> plays;
        if (state->posted) {
            plays = *state->posted;
        } else if (auto text = server.ReadFixture("slot/plays.json"); text && ParsePlays(*text)) {
            plays = *ParsePlays(*text);
        } else {
            plays = BuiltInPlays();
        }
        pb::SlotPlayRpcRsp rsp = plays[state->next++ % plays.size()];
        if (rsp.has_result() && rsp.result().multiple() == 0) rsp.mutable_result()->set_multiple(req.multiple());
        rsp.mutable_head()->set_code(0);
        if (!state->failures.empty()) {
            const ScriptedFailure failure = state->failures.front();
            state->failures.pop_front();
            rsp.mutable_head()->set_code(failure.code);
            if (failure.tili) rsp.mutable_result()->mutable_amount()->set_tili(*failure.tili);
        }
        if (rsp.head().code() == 0) {
            // A spin that wins no coins leaves the player's coins as they stand; the scripted
            // total would undo what other calls moved since.
            if (rsp.result().item().type() != "money")
                if (const auto held = MoneyOf(api, call.CallerUid()))
                    rsp.mutable_result()->mutable_amount()->set_money(*held);
            const pb::SlotAmount& amount = rsp.result().amount();
            // A reply that leaves the shield unset (0 on the wire) says nothing of the shields,
            // unless it is the shield spin itself: the player keeps what the login gave.
            std::optional<std::int32_t> shield;
            if (amount.shield() != 0 || rsp.result().item().type() == "shield")
                shield = static_cast<std::int32_t>(amount.shield());
            BalanceNote note{amount.money(), shield, nullptr};
            note.energy = amount.tili();
            NoteBalances(api, call.CallerUid(), note);
            if (rsp.result().item().type() == "fire") NoteUnusedFire(api, call.CallerUid(), &rsp.fireinfo());
            if (rsp.result().item().type() == "steal") NoteUnusedSteal(api, call.CallerUid(), &rsp.stealtarget());
        }
        return Serialised(rsp);
    });

    api.HandleRpc(pb::CMD_SLOT_RECOVER_REQ, [state, &api](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        pb::SlotRecoverRpcRsp rsp;
        if (!TakeQueued(state->recovers, rsp)) {
            rsp.set_nextrecovertime(600);
            rsp.set_tiliincr(5);
            rsp.set_tiliamount(50);
        }
        if (!rsp.has_head()) rsp.mutable_head()->set_code(0);
        // The energy the recovery leaves is the player's from now on.
        if (rsp.head().code() == 0) {
            BalanceNote note;
            note.energy = rsp.tiliamount();
            NoteBalances(api, call.CallerUid(), note);
        }
        return Serialised(rsp);
    });

    server.Handle("POST", "/dev/slot/recover", [state](const Request& request) {
        pb::SlotRecoverRpcRsp rsp;
        if (!google::protobuf::util::JsonStringToMessage(request.body, &rsp).ok())
            return Response::Text(400, "want a SlotRecoverRpcRsp in JSON form");
        std::lock_guard lock(state->mutex);
        state->recovers.push_back(std::move(rsp));
        return Response::Text(200, std::to_string(state->recovers.size()));
    });

    server.Handle("POST", "/dev/slot/fail", [state](const Request& request) {
        const json body = json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("code") || !body["code"].is_number_integer())
            return Response::Text(400, "want {\"code\": n, \"tili\": n, \"times\": n}");
        ScriptedFailure failure{body["code"].get<std::int32_t>(), std::nullopt};
        if (body.contains("tili") && body["tili"].is_number_integer()) failure.tili = body["tili"].get<std::int64_t>();
        const int times = body.value("times", 1);
        std::lock_guard lock(state->mutex);
        for (int i = 0; i < times; ++i) state->failures.push_back(failure);
        return Response::Text(200, std::to_string(state->failures.size()));
    });

    server.Handle("POST", "/dev/slot/hold", [&api](const Request& request) {
        const json body = json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Response::Text(400, "want {\"seconds\": s} or {\"drop\": true}");
        if (body.value("drop", false)) {
            api.Inject("gateway/rpc", Fault::Drop());
        } else {
            api.Inject("gateway/rpc", Fault::Delay(body.value("seconds", 1.0)));
        }
        return Response::Text(200, "held");
    });

    server.Handle("POST", "/dev/slot/plays", [state](const Request& request) {
        auto plays = ParsePlays(request.body);
        if (!plays) return Response::Text(400, "want {\"replies\": [SlotPlayRpcRsp, ...]}");
        std::lock_guard lock(state->mutex);
        state->posted = std::move(plays);
        state->next = 0;
        return Response::Text(200, std::to_string(state->posted->size()));
    });
}

}  // namespace devserver
