// The wish tree's server side (form posts with JSON replies).
//
// The tree comes from the fixture "activity/wishTree.json" (or the object posted to
// "/dev/wishtree/state", which replaces it and starts over): "ballCount" (the player's
// wish balls), "basic", "button", "weights", "privateBox" and "publicBox" (the
// configuration as "action/detail/" with the id "wishTree" serves it), "wishes" (the
// weight ids wishes draw, in turn, the last repeating), "entireWishCount" (all players'
// count), "publicCanGet" (the server-wide boxes this player is named for), "userList"
// (their takers so far), "playerName" (the name a claim records) and "broadcast"
// ({"after": seconds, "param": {...}}: the 2001 broadcast pushed with the first
// wish-tree call at least that long after the configuration was served) and
// "entryReward" (a reward list handed out once, by the first check).
//
// "wishTree/check" and "wishTree/progress" answer the detail: the player's wish count,
// balls, claimable boxes (reached and not yet claimed; server-wide ones also named and
// not taken), rewards won by weight id, and all players' count with the takers. The
// first check also answers the entry reward as "reward", with the wish-ball total that
// counts it.
// "wishTree/wish" ("wishID") spends the button's balls, makes its wishes (each adds one
// to both counts and draws the next weight id) and answers the detail with "reward" (the
// rewards drawn, and the new wish-ball total); fewer balls than the cost is refused
// (ret 1, the detail's "private" still carrying the balls). "wishTree/reward" ("boxType"
// 1 or 2, "boxID") answers the box's rewards, refused (ret 1) below its count, once
// claimed or taken, or for a server-wide box the player is not named for; a server-wide
// claim records the player as its taker. "POST /dev/wishtree/broadcast" pushes a 2001
// broadcast with the posted "param" at once. "GET /dev/wishtree/state": the state;
// "GET /dev/wishtree/calls": the calls received, [{"path": ..., "wishID"/"boxType"/
// "boxID": ...}]. What the entry reward, a wish or a box gives besides wish balls joins
// the player's balances.

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/Balances.h"
#include "tools/devserver/features/DevRoutes.h"

namespace devserver {

namespace {

// What a reward gives the player's balances: its wish balls are the tree's own count.
std::vector<Credit> Credits(const nlohmann::ordered_json& items) {
    std::vector<Credit> credits;
    for (const Credit& credit : CreditsOf(items))
        if (credit.first != "wishBall") credits.push_back(credit);
    return credits;
}

using ordered_json = nlohmann::ordered_json;

constexpr const char* kFixture = "activity/wishTree.json";

struct WishTreeState {
    std::mutex mutex;
    std::optional<ordered_json> tree;  // the fixture or the posted object
    int balls = 0;
    int ownCount = 0;
    int allCount = 0;
    std::size_t dealt = 0;
    std::map<int, int> rewarded;
    std::set<int> claimed;
    std::map<int, ordered_json> takers;
    std::optional<double> broadcastDue;  // server seconds
    bool entryRewardGiven = false;
    ordered_json calls = ordered_json::array();
};

double Seconds(const Server& server) { return static_cast<double>(server.clock().UtcNowMicros()) / 1e6; }

void Start(WishTreeState& state, ordered_json tree) {
    state.tree = tree.is_object() ? std::move(tree) : ordered_json::object();
    const ordered_json& t = *state.tree;
    state.balls = t.value("ballCount", 0);
    state.ownCount = t.value("wishCount", 0);
    state.allCount = t.value("entireWishCount", 0);
    state.dealt = 0;
    state.rewarded.clear();
    state.claimed.clear();
    state.takers.clear();
    state.broadcastDue.reset();
    state.entryRewardGiven = false;
    if (t.contains("userList") && t["userList"].is_array())
        for (const ordered_json& user : t["userList"]) state.takers[user.value("id", 0)] = user;
}

ordered_json& Tree(WishTreeState& state, const Server& server) {
    if (!state.tree) {
        ordered_json parsed;
        if (auto text = server.ReadFixture(kFixture)) parsed = ordered_json::parse(*text, nullptr, false);
        Start(state, parsed.is_discarded() ? ordered_json::object() : parsed);
    }
    return *state.tree;
}

const ordered_json* Box(const ordered_json& tree, const char* ladder, int id) {
    if (!tree.contains(ladder) || !tree[ladder].is_array()) return nullptr;
    for (const ordered_json& box : tree[ladder])
        if (box.value("id", 0) == id) return &box;
    return nullptr;
}

bool Named(const ordered_json& tree, int id) {
    if (!tree.contains("publicCanGet") || !tree["publicCanGet"].is_array()) return false;
    for (const ordered_json& one : tree["publicCanGet"])
        if (one.is_number_integer() && one.get<int>() == id) return true;
    return false;
}

ordered_json Detail(WishTreeState& state, const ordered_json& tree) {
    ordered_json own = ordered_json::array();
    ordered_json all = ordered_json::array();
    for (const char* ladder : {"privateBox", "publicBox"}) {
        if (!tree.contains(ladder) || !tree[ladder].is_array()) continue;
        const bool isOwn = std::string(ladder) == "privateBox";
        for (const ordered_json& box : tree[ladder]) {
            const int id = box.value("id", 0);
            if (isOwn && state.ownCount >= box.value("count", 0) && !state.claimed.count(id)) own.push_back(id);
            if (!isOwn && state.allCount >= box.value("count", 0) && Named(tree, id) && !state.takers.count(id))
                all.push_back(id);
        }
    }
    ordered_json rewarded = ordered_json::array();
    for (const auto& [id, num] : state.rewarded) rewarded.push_back({{"id", id}, {"num", num}});
    ordered_json users = ordered_json::array();
    for (const auto& [id, user] : state.takers) users.push_back(user);
    return {{"private",
             {{"wishCount", state.ownCount},
              {"ballCount", state.balls},
              {"privateBox", own},
              {"publicBox", all},
              {"rewarded", rewarded}}},
            {"public", {{"wishCount", state.allCount}, {"userList", users}}}};
}

// The wish tree's broadcast, as the fixture or a test gives its parameters.
ordered_json TreeBroadcast(const ordered_json& param) { return BroadcastFrame<ordered_json>(2001, param); }

// The fixture's broadcast, once it is due.
void PushDue(WishTreeState& state, const ordered_json& tree, const Server& server, PushServer& push) {
    if (!state.broadcastDue || Seconds(server) < *state.broadcastDue) return;
    state.broadcastDue.reset();
    if (tree.contains("broadcast") && tree["broadcast"].contains("param"))
        push.Send(TreeBroadcast(tree["broadcast"]["param"]).dump());
}

void Record(WishTreeState& state, const GameCall& call) {
    RecordCall(state.calls, call, {"id", "wishID", "boxType", "boxID"});
}

ordered_json Ok(ordered_json data) { return {{"ret", 0}, {"data", std::move(data)}}; }
ordered_json Refused(ordered_json data = ordered_json::object()) { return {{"ret", 1}, {"data", std::move(data)}}; }

}  // namespace

void RegisterFeature_wishtree(FeatureServers& servers) {
    auto state = servers.Keep<WishTreeState>();
    Server& server = servers.server;
    PushServer& push = servers.push;
    const GameApi* api = &servers.gameApi;

    servers.gameApi.ShareForm("action/detail/", [&server, state](const GameCall& call) -> std::optional<ordered_json> {
        if (call.Field("id").value_or("") != "wishTree") return std::nullopt;
        std::lock_guard lock(state->mutex);
        Record(*state, call);
        ordered_json& tree = Tree(*state, server);
        if (tree.contains("broadcast") && tree["broadcast"].is_object())
            state->broadcastDue = Seconds(server) + tree["broadcast"].value("after", 0.0);
        ordered_json config = ordered_json::object();
        for (const char* key : {"basic", "button", "weights", "privateBox", "publicBox"})
            if (tree.contains(key)) config[key] = tree[key];
        return Ok({{"ballCount", state->balls}, {"cfgList", config}});
    });
    for (const std::string path : {"wishTree/check", "wishTree/progress"}) {
        const bool isCheck = path == "wishTree/check";
        servers.gameApi.HandleForm(path, [&server, &push, api, state, isCheck](const GameCall& call) {
            std::lock_guard lock(state->mutex);
            Record(*state, call);
            ordered_json& tree = Tree(*state, server);
            PushDue(*state, tree, server, push);
            ordered_json entry;
            if (isCheck && !state->entryRewardGiven && tree.contains("entryReward") && tree["entryReward"].is_array()) {
                state->entryRewardGiven = true;
                entry = tree["entryReward"];
                for (const ordered_json& item : entry)
                    if (item.value("type", "") == "wishBall") state->balls += item.value("num", 0);
            }
            ordered_json data = Detail(*state, tree);
            if (!entry.is_null()) data["reward"] = {{"reward", entry}, {"wishBall", state->balls}};
            if (!entry.is_null()) CreditRewards(*api, call.CallerUid(), Credits(entry));
            return Ok(std::move(data));
        });
    }
    servers.gameApi.HandleForm("wishTree/wish", [&server, &push, api, state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        Record(*state, call);
        ordered_json& tree = Tree(*state, server);
        PushDue(*state, tree, server, push);
        const int wishId = call.IntField("wishID");
        const ordered_json* button = Box(tree, "button", wishId);
        if (!button || state->balls < button->value("ballCount", 0)) return Refused(Detail(*state, tree));
        state->balls -= button->value("ballCount", 0);
        ordered_json items = ordered_json::array();
        const ordered_json wishes = tree.value("wishes", ordered_json::array());
        for (int i = 0; i < button->value("wishCount", 0); ++i) {
            ++state->ownCount;
            ++state->allCount;
            if (wishes.empty()) continue;
            const int weight = wishes[std::min(state->dealt++, wishes.size() - 1)].get<int>();
            ++state->rewarded[weight];
            if (const ordered_json* drawn = Box(tree, "weights", weight); drawn && drawn->contains("rewards"))
                for (const ordered_json& item : (*drawn)["rewards"]) items.push_back(item);
        }
        ordered_json data = Detail(*state, tree);
        data["reward"] = {{"reward", items}, {"wishBall", state->balls}};
        CreditRewards(*api, call.CallerUid(), Credits(items));
        return Ok(std::move(data));
    });
    servers.gameApi.HandleForm("wishTree/reward", [&server, &push, api, state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        Record(*state, call);
        ordered_json& tree = Tree(*state, server);
        PushDue(*state, tree, server, push);
        const int type = call.IntField("boxType");
        const int id = call.IntField("boxID");
        const bool own = type == 1;
        const ordered_json* box = type == 1 || type == 2 ? Box(tree, own ? "privateBox" : "publicBox", id) : nullptr;
        if (!box) return Refused();
        const int count = own ? state->ownCount : state->allCount;
        if (count < box->value("count", 0)) return Refused();
        if (own ? state->claimed.count(id) != 0 : (state->takers.count(id) != 0 || !Named(tree, id))) return Refused();
        if (own) {
            state->claimed.insert(id);
        } else {
            state->takers[id] = {{"id", id}, {"uid", call.CallerUid()}, {"name", tree.value("playerName", "Player")}, {"fpic", ""}};
        }
        const ordered_json rewards = box->value("rewards", ordered_json::array());
        CreditRewards(*api, call.CallerUid(), Credits(rewards));
        return Ok({{"reward", rewards}});
    });
    HandleStatePost<ordered_json>(server, "wishtree", state, "want a tree object", [](auto& state, ordered_json parsed) {
        Start(state, std::move(parsed));
    });
    server.Handle("POST", "/dev/wishtree/broadcast", [&push](const Request& request) {
        ordered_json parsed = ordered_json::parse(request.body, nullptr, false);
        if (!parsed.is_object()) return Response::Text(400, "want a broadcast param object");
        return Response::Text(200, std::to_string(push.Send(TreeBroadcast(parsed).dump())));
    });
    server.Handle("GET", "/dev/wishtree/state", [&server, state](const Request&) {
        std::lock_guard lock(state->mutex);
        ordered_json& tree = Tree(*state, server);
        ordered_json out = Detail(*state, tree);
        out["ballCount"] = state->balls;
        return Response::Text(200, out.dump());
    });
    HandleCallsGet(server, "wishtree", state);
}

}  // namespace devserver
