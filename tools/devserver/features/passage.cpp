// The passage to a new island's server side.
//
// 370020 (planet share reward): the reply posted to "/dev/passage/share" (a
// `PlanetShareRewardRsp` in JSON form), else `Head.Code` 0 with one bundle of 5000 coins.
// "GET /dev/passage/shares" counts the share-reward calls received.
//
// "userplanet/showRank" (the last island's rank): the reply posted to
// "/dev/passage/rank" (the reply's object), else {"ret": 0, "data": {"rank": 0,
// "leftDay": 3}}: no rank among the finishers yet, a new island in three days.

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <google/protobuf/util/json_util.h>
#include <nlohmann/json.hpp>

#include "cmd.pb.h"
#include "interface.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/Balances.h"

namespace devserver {

namespace {

using ordered_json = nlohmann::ordered_json;

struct PassageApi {
    std::mutex mutex;
    std::optional<pb::PlanetShareRewardRsp> share;
    std::optional<ordered_json> rank;
    int shares = 0;
};

pb::PlanetShareRewardRsp BuiltInShare() {
    pb::PlanetShareRewardRsp rsp;
    rsp.mutable_head()->set_code(0);
    auto* item = rsp.add_rewards()->add_reward();
    item->set_type("money");
    item->set_num(5000);
    return rsp;
}

}  // namespace

void RegisterFeature_passage(FeatureServers& servers) {
    auto state = servers.Keep<PassageApi>();
    Server& server = servers.server;
    GameApi& api = servers.gameApi;

    api.HandleRpc(pb::CMD_PLANET_SHARE_REWARD_REQ, [&api, state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        ++state->shares;
        pb::PlanetShareRewardRsp rsp = state->share ? *state->share : BuiltInShare();
        if (rsp.head().code() == 0)
            for (const auto& reward : rsp.rewards()) CreditReward(api, call.CallerUid(), reward);
        return rsp.SerializeAsString();
    });

    server.Handle("POST", "/dev/passage/share", [state](const Request& request) {
        pb::PlanetShareRewardRsp rsp;
        if (!google::protobuf::util::JsonStringToMessage(request.body, &rsp).ok())
            return Response::Text(400, "want a PlanetShareRewardRsp in JSON form");
        std::lock_guard lock(state->mutex);
        state->share = std::move(rsp);
        return Response::Text(200, "ok");
    });

    server.Handle("GET", "/dev/passage/shares", [state](const Request&) {
        std::lock_guard lock(state->mutex);
        return Response::Text(200, std::to_string(state->shares));
    });

    api.HandleForm("userplanet/showRank", [state](const GameCall&) {
        std::lock_guard lock(state->mutex);
        if (state->rank) return *state->rank;
        return ordered_json{{"ret", 0}, {"data", {{"rank", 0}, {"leftDay", 3}}}};
    });

    server.Handle("POST", "/dev/passage/rank", [state](const Request& request) {
        const ordered_json body = ordered_json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Response::Text(400, "want the reply's object");
        std::lock_guard lock(state->mutex);
        state->rank = body;
        return Response::Text(200, "ok");
    });
}

}  // namespace devserver
