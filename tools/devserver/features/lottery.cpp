// The lottery board party's server side (remote calls 300000, 300002, 300004).
//
// The board comes from the fixture "activity/hammyParty.json" (or the object posted to
// "/dev/lottery/state", which replaces it): "cake", "lotteryTimes", "lottery" (the draw
// configurations), "broad", "tableReward", "stageReward", "product", "draws" (the draw
// results dealt in order, the last repeating: {"steps": [...], "reward": [...items],
// "replaceReward": [...], "isBigPrize": bool}) and "winner" (the name of the 2002
// broadcast pushed after a big prize). It keeps the cakes, the draw count and the claimed
// stages: a draw beyond the cakes is refused with 100040, a stage the count has not
// reached with 100041, a claimed one with 100029; with "over" set, both are refused with
// 110003 (the event has ended). A draw with the scene "Ads" (after the
// video) costs nothing here. Cakes a reward pays join the count, and the reply's amounts
// carry the new total. "GET /dev/lottery/state": the state as it stands; "GET
// /dev/lottery/calls": the calls received, a JSON array of {"cmd": 300002, "multiPle": 1,
// "scene": 0} ({"stage": n} for stage rewards).

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "interface.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/Balances.h"
#include "tools/devserver/features/JsonReplies.h"
#include "tools/devserver/features/DevRoutes.h"

namespace devserver {

namespace {

using json = nlohmann::json;

constexpr std::int32_t kInfo = 300000;
constexpr std::int32_t kLottery = 300002;
constexpr std::int32_t kStage = 300004;
constexpr std::int32_t kRewardFailed = 100029;
constexpr std::int32_t kNotEnough = 100040;
constexpr std::int32_t kNotReached = 100041;
constexpr std::int32_t kEventOver = 110003;

// What a reward gives beyond the board's cakes: the player's coins, energy and props.
std::vector<Credit> BeyondCakes(const json& reward) {
    std::vector<Credit> credits;
    for (const Credit& credit : CreditsOf(reward))
        if (credit.first != "hammy") credits.push_back(credit);
    return credits;
}

// The reward's cakes join the board's; the reply's amounts carry the new total, as the
// server's do for every property a reward changes.
json WithAmounts(json& board, const json& reward) {
    json data = {{"reward", reward}};
    std::int64_t cakes = 0;
    bool any = false;
    for (const json& item : reward)
        if (item.value("type", "") == "hammy") {
            cakes += item.value("num", std::int64_t{0});
            any = true;
        }
    if (any) {
        board["cake"] = board.value("cake", std::int64_t{0}) + cakes;
        data["amount"] = json::array({{{"type", "hammy"}, {"num", board["cake"]}}});
    }
    return data;
}

json InfoReply(const json& board) {
    return {{"Head", {{"Code", 0}}},
            {"cake", board.value("cake", 0)},
            {"lotteryTimes", board.value("lotteryTimes", 0)},
            {"lottery", MemberOr(board, "lottery")},
            {"broad", MemberOr(board, "broad")},
            {"tableReward", MemberOr(board, "tableReward")},
            {"stageReward", MemberOr(board, "stageReward")},
            {"product", MemberOr(board, "product")}};
}

// The configured cost of a draw at this multiple; none when no configuration has it.
std::optional<std::int64_t> CostOf(const json& board, std::int64_t multiple) {
    for (const json& config : MemberOr(board, "lottery"))
        if (config.value("multiple", 0) == multiple) return config.value("cost", 0);
    return std::nullopt;
}

}  // namespace

void RegisterFeature_lottery(FeatureServers& servers) {
    auto state = servers.Keep<EventBoard>("activity/hammyParty.json");
    Server& server = servers.server;
    PushServer& push = servers.push;

    HandleRecordedRpc(servers.gameApi, kInfo, state, [&server](const auto& state) {
        return EncodeJsonReply<pb::HammyInfoRsp>(InfoReply(state->Board(server)));
    });
    GameApi& api = servers.gameApi;
    servers.gameApi.HandleRpc(kLottery, [&server, &push, state, &api](const GameCall& call) {
        pb::HammyLotteryReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        state->calls.push_back({{"cmd", kLottery}, {"multiPle", req.multiple()}, {"scene", static_cast<int>(req.scene())}});
        json& board = state->Board(server);
        if (board.value("over", false)) return RefuseReply<pb::HammyLotteryRsp>(kEventOver);
        const std::int64_t cakes = board.value("cake", std::int64_t{0});
        const std::int64_t cost = req.scene() == pb::HammyLotteryReq::Ads ? 0 : CostOf(board, req.multiple()).value_or(cakes + 1);
        if (cost > cakes) return RefuseReply<pb::HammyLotteryRsp>(kNotEnough);
        const std::optional<json> dealt = Deal(MemberOr(board, "draws"), state->dealt);
        if (!dealt) return RefuseReply<pb::HammyLotteryRsp>(1);
        const json& draw = *dealt;
        board["cake"] = cakes - cost;
        board["lotteryTimes"] = board.value("lotteryTimes", std::int64_t{0}) + std::max<std::int64_t>(req.multiple(), 1);
        const json reward = draw.contains("reward") ? draw["reward"] : json::array();
        const json rewardData = WithAmounts(board, reward);
        CreditRewards(api, call.CallerUid(), BeyondCakes(reward));
        // The draw's reply leaves the cakes out: the client counts them down itself.
        json reply = {{"Head", {{"Code", 0}}},
                      {"lotteryTimes", board["lotteryTimes"]},
                      {"reward", rewardData},
                      {"lotterySteps", draw.contains("steps") ? draw["steps"] : json::array()},
                      {"replaceReward", draw.contains("replaceReward") ? draw["replaceReward"] : json::array()},
                      {"isBigPrize", draw.value("isBigPrize", false)}};
        if (draw.value("isBigPrize", false)) {
            push.Send(
                BroadcastFrame<json>(2002, {{"username", board.value("winner", "Lucky")}, {"reward", reward}}).dump());
        }
        return EncodeJsonReply<pb::HammyLotteryRsp>(reply);
    });
    servers.gameApi.HandleRpc(kStage, [&server, state, &api](const GameCall& call) {
        pb::HammyStageRewardReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        state->calls.push_back({{"cmd", kStage}, {"stage", req.stage()}});
        json& board = state->Board(server);
        if (board.value("over", false)) return RefuseReply<pb::HammyStageRewardRsp>(kEventOver);
        if (!board.contains("stageReward")) return RefuseReply<pb::HammyStageRewardRsp>(kNotReached);
        for (json& stage : board["stageReward"]) {
            if (stage.value("id", std::int64_t{0}) != req.stage()) continue;
            if (stage.value("received", false)) return RefuseReply<pb::HammyStageRewardRsp>(kRewardFailed);
            if (board.value("lotteryTimes", std::int64_t{0}) < stage.value("num", std::int64_t{0}))
                return RefuseReply<pb::HammyStageRewardRsp>(kNotReached);
            stage["received"] = true;
            const json reward = stage.contains("reward") ? stage["reward"] : json::array();
            CreditRewards(api, call.CallerUid(), BeyondCakes(reward));
            return EncodeJsonReply<pb::HammyStageRewardRsp>({{"Head", {{"Code", 0}}}, {"reward", WithAmounts(board, reward)}});
        }
        return RefuseReply<pb::HammyStageRewardRsp>(kNotReached);
    });
    HandleBoardRoutes(server, "lottery", state, "want a board object", [](EventBoard& s) { s.dealt = 0; });
}

}  // namespace devserver
