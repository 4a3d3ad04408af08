// The recall of lapsed friends' server side, per player ("Vusk-Uid").
//
// "callBackAction/getcallBackList" answers the player's state: "isCall", the recallable
// "friend" list and "callReward" ({"succCallCount", "round", "step1".."step3",
// "callReward": [{"uid", "id"}]}). A new player's state comes from the fixture
// "social/callback.json" (the same shape, without "ret"), else the built-in one: 120
// recallable friends (the built-in friend list's platform friends 1001, 1002 and the
// invited 1004 first, then 20001 to 20117), 7 successful recalls in round 0, stage 1
// claimable, and one returned friend (1003, reward id 9001).
// "POST /dev/recall/list" posts list replies instead (one or an array, served in turn,
// the last repeating).
//
// "callBackAction/callBack" ("fuid", "isSendAll"): the named uids leave the list; with
// "isSendAll" 1 the day's all-recall is marked and 30 energy come as "data".
// "callBackAction/callReward" ("num" 0..2): a claimable stage becomes claimed and answers
// "success" true, "round", "step" and 100 coins as "data"; claiming the last claimable
// stage of a round whose three stages are claimed starts the next round (all stages
// back to 0). Any other stage answers "success" false (ret 0).
// "callBackAction/backReward" ("id"): the returned friend of that reward leaves the list;
// 20 energy as "data", "totalCall" (claims so far) and "maxCall" 20; an unknown id
// answers ret 1.
//
// - "POST /dev/recall/ret" {"path", "ret", "times"}: the next replies of the path.
// - "POST /dev/recall/push": the push frame {"msgType": "NewMessage", "userMsgType": 104}
//   to every push session (the reply: how many).
// - "GET /dev/recall/calls": every recorded call, [{"path", "uid", "form": {...}}].

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/Balances.h"
#include "tools/devserver/features/ScriptedReplies.h"
#include "tools/devserver/features/DevRoutes.h"

namespace devserver {

namespace {

using ordered_json = nlohmann::ordered_json;

constexpr int StageCount = 3;
constexpr int MaxCall = 20;

struct Player {
    bool isCall = false;
    std::vector<long long> friends;
    int succCallCount = 0;
    int round = 0;
    int steps[StageCount] = {0, 0, 0};
    std::vector<std::pair<long long, long long>> returned;  // uid, reward id
    int claimedReturns = 0;
};

Player BuiltInPlayer() {
    Player player;
    player.friends = {1001, 1002, 1004};
    for (long long uid = 20001; player.friends.size() < 120; ++uid) player.friends.push_back(uid);
    player.succCallCount = 7;
    player.steps[0] = 1;
    player.returned = {{1003, 9001}};
    return player;
}

long long Number(const ordered_json& json, const char* key) {
    if (!json.is_object() || !json.contains(key)) return 0;
    const ordered_json& value = json[key];
    if (value.is_number()) return value.get<long long>();
    if (value.is_string()) return std::atoll(value.get<std::string>().c_str());
    return 0;
}

Player FromFixture(const ordered_json& body) {
    Player player;
    player.isCall = Number(body, "isCall") == 1;
    if (body.contains("friend") && body["friend"].is_array())
        for (const auto& one : body["friend"]) player.friends.push_back(Number(one, "uid"));
    const ordered_json rewards = body.value("callReward", ordered_json::object());
    player.succCallCount = static_cast<int>(Number(rewards, "succCallCount"));
    player.round = static_cast<int>(Number(rewards, "round"));
    for (int i = 0; i < StageCount; ++i)
        player.steps[i] = static_cast<int>(Number(rewards, ("step" + std::to_string(i + 1)).c_str()));
    if (rewards.contains("callReward") && rewards["callReward"].is_array())
        for (const auto& one : rewards["callReward"]) player.returned.emplace_back(Number(one, "uid"), Number(one, "id"));
    return player;
}

ordered_json Steps(const Player& player) {
    ordered_json steps = ordered_json::object();
    for (int i = 0; i < StageCount; ++i) steps["step" + std::to_string(i + 1)] = player.steps[i];
    return steps;
}

ordered_json ListReply(const Player& player) {
    ordered_json friends = ordered_json::array();
    for (long long uid : player.friends) friends.push_back({{"uid", uid}});
    ordered_json returned = ordered_json::array();
    for (const auto& [uid, id] : player.returned) returned.push_back({{"uid", uid}, {"id", id}});
    ordered_json rewards{{"succCallCount", player.succCallCount}, {"round", player.round}};
    rewards.update(Steps(player));
    rewards["callReward"] = std::move(returned);
    return {{"ret", 0}, {"isCall", player.isCall ? 1 : 0}, {"friend", std::move(friends)}, {"callReward", std::move(rewards)}};
}

ordered_json Reward(const char* type, int num) {
    return {{"reward", ordered_json::array({{{"type", type}, {"num", num}}})}};
}

struct RecallState {
    std::mutex mutex;
    std::map<std::string, Player> players;
    ScriptedCodes codes;
    ReplyQueue lists;
    ordered_json calls = ordered_json::array();

    Player& Of(const GameCall& call, const Server& server) {
        const std::string uid = call.Header("Vusk-Uid");
        auto it = players.find(uid);
        if (it != players.end()) return it->second;
        Player player = BuiltInPlayer();
        if (auto text = server.ReadFixture("social/callback.json")) {
            const auto body = ordered_json::parse(*text, nullptr, false);
            if (body.is_object()) player = FromFixture(body);
        }
        return players.emplace(uid, std::move(player)).first->second;
    }
    void Record(const GameCall& call) {
        ordered_json form = ordered_json::object();
        for (const auto& [name, value] : call.form)
            if (name == "fuid" || name == "isSendAll" || name == "num" || name == "id") form[name] = value;
        calls.push_back(ordered_json{{"path", call.path}, {"uid", call.Header("Vusk-Uid")}, {"form", std::move(form)}});
    }
};

std::vector<long long> Uids(const std::string& text) {
    std::vector<long long> uids;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        if (end > start) uids.push_back(std::atoll(text.substr(start, end - start).c_str()));
        start = end + 1;
    }
    return uids;
}

}  // namespace

void RegisterFeature_recall(FeatureServers& servers) {
    auto state = servers.Keep<RecallState>();
    Server& server = servers.server;

    servers.gameApi.HandleForm("callBackAction/getcallBackList", [state, &server](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        state->Record(call);
        if (const int ret = state->codes.Take(call.path); ret != 0) return ordered_json{{"ret", ret}};
        if (!state->lists.empty()) {
            const auto posted = ordered_json::parse(NextReply(state->lists, server, "", "list"), nullptr, false);
            if (posted.is_object()) return posted;
        }
        return ListReply(state->Of(call, server));
    });
    GameApi& api = servers.gameApi;
    servers.gameApi.HandleForm("callBackAction/callBack", [state, &server, &api](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        state->Record(call);
        if (const int ret = state->codes.Take(call.path); ret != 0) return ordered_json{{"ret", ret}};
        Player& player = state->Of(call, server);
        for (long long uid : Uids(call.Field("fuid").value_or(""))) std::erase(player.friends, uid);
        ordered_json reply{{"ret", 0}};
        if (call.Field("isSendAll").value_or("0") == "1") {
            player.isCall = true;
            reply["data"] = Reward("tili", 30);
            CreditRewards(api, call.CallerUid(), CreditsOf(reply["data"]["reward"]));
        }
        return reply;
    });
    servers.gameApi.HandleForm("callBackAction/callReward", [state, &server, &api](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        state->Record(call);
        if (const int ret = state->codes.Take(call.path); ret != 0) return ordered_json{{"ret", ret}};
        Player& player = state->Of(call, server);
        const int num = std::atoi(call.Field("num").value_or("-1").c_str());
        if (num < 0 || num >= StageCount || player.steps[num] != 1) return ordered_json{{"ret", 0}, {"success", false}};
        player.steps[num] = 2;
        if (std::all_of(std::begin(player.steps), std::end(player.steps), [](int s) { return s == 2; })) {
            ++player.round;
            std::fill(std::begin(player.steps), std::end(player.steps), 0);
        }
        CreditRewards(api, call.CallerUid(), {{"money", 100}});
        return ordered_json{{"ret", 0}, {"success", true}, {"round", player.round}, {"step", Steps(player)},
                            {"data", Reward("money", 100)}};
    });
    servers.gameApi.HandleForm("callBackAction/backReward", [state, &server, &api](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        state->Record(call);
        if (const int ret = state->codes.Take(call.path); ret != 0) return ordered_json{{"ret", ret}};
        Player& player = state->Of(call, server);
        const long long id = std::atoll(call.Field("id").value_or("0").c_str());
        auto it = std::find_if(player.returned.begin(), player.returned.end(),
                               [id](const auto& entry) { return entry.second == id; });
        if (it == player.returned.end()) return ordered_json{{"ret", 1}};
        player.returned.erase(it);
        ++player.claimedReturns;
        CreditRewards(api, call.CallerUid(), {{"tili", 20}});
        return ordered_json{{"ret", 0}, {"data", Reward("tili", 20)}, {"totalCall", player.claimedReturns},
                            {"maxCall", MaxCall}};
    });

    HandleRepliesPost(server, "/dev/recall/list", state, "want a reply or an array",
                      [](auto& s) -> ReplyQueue& { return s.lists; });
    HandleRetPost(server, "recall", state);
    PushServer& push = servers.push;
    server.Handle("POST", "/dev/recall/push", [&push](const Request&) {
        return Response::Text(200, std::to_string(push.Send(R"({"msgType":"NewMessage","userMsgType":104})")));
    });
    HandleCallsGet(server, "recall", state);
}

}  // namespace devserver
