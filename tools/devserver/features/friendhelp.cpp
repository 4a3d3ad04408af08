// Friend help: the gift list, its claims, the use of a help card, the resume request and
// the help-gift push.
//
// "friendHelp/msg": the next list posted to "/dev/friendhelp/msg" (the reply object:
// "ret", "isFull", "list", "passList"), else two claimable gifts (uids 30001 and 30004,
// spins and coins) and one claimed (30002, a repair), each with its helper's public
// record (name, remark, sex, stars, picture, head frame); a gift the player claimed joins the
// claimed ones.
// "friendHelp/reward/": the next `FriendHelpRewardRsp` posted to "/dev/friendhelp/reward"
// (protobuf JSON form; {"ret": 144908}: nothing left), else the built-in gift of "fuid"
// (with "speed": every one left) of those the player's last list offered, 1,000 coins
// each, named by its giver ("Rowena" for one the list did not show), credited once;
// 144908 when none is left.
// "friendHelp/help": the next `FriendHelpRsp` posted to "/dev/friendhelp/help", else
// 5,000 coins, multiple 1, no platform id.
// "friendHelp/getTarget": the next help-info document posted to "/dev/friendhelp/target",
// else {"ret": 0} with nothing to resume.
// "POST /dev/friendhelp/push" with the frame's fields ("name", "helpType", "isFull",
// "planet"): pushes a "frdHelp" frame carrying them as its "message" to every push client.
// "GET /dev/friendhelp/calls" lists the paths and forms received, in order.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <google/protobuf/util/json_util.h>
#include <nlohmann/json.hpp>

#include "interface.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/Balances.h"
#include "tools/devserver/features/DevRoutes.h"
#include "tools/devserver/features/JsonReplies.h"

namespace devserver {

namespace {

using json = nlohmann::ordered_json;

struct HelpState {
    std::mutex mutex;
    std::deque<json> lists;
    std::deque<pb::FriendHelpRewardRsp> rewards;
    std::deque<pb::FriendHelpRsp> helps;
    std::deque<json> targets;
    json calls = json::array();
    std::map<std::int64_t, std::set<std::int64_t>> claimed;  // by player: the givers claimed
    std::map<std::int64_t, json> shown;  // by player: the gifts the last list offered
};

// A gift names its helper with the helper's public record, as every player row does.
json Gift(std::int64_t uid, const char* name, const char* sex, int type, std::int64_t time) {
    return {{"uid", uid},       {"name", name},      {"nickName", ""}, {"sex", sex},  {"star", 40 + uid % 7},
            {"fbpic", ""},      {"cur_pic", uid % 10}, {"avatarFrame", 1}, {"type", type}, {"time", time}};
}

constexpr int kNothingLeft = 144908;

// The built-in gifts still to claim; those claimed join the claimed list.
json BuiltInList(const std::set<std::int64_t>& claimed) {
    json open = json::array();
    json passed = json::array({Gift(30002, "Ulla", "f", 4, 1767100000)});
    for (json gift : {Gift(30001, "Rowena", "f", 1, 1767200000), Gift(30004, "Tobias", "m", 2, 1767210000)})
        (claimed.count(gift["uid"].get<std::int64_t>()) ? passed : open).push_back(std::move(gift));
    return {{"ret", 0}, {"isFull", 0}, {"list", std::move(open)}, {"passList", std::move(passed)}};
}

void Note(HelpState& state, const GameCall& call) {
    json form = json::object();
    for (const auto& [key, value] : call.form) form[key] = value;
    state.calls.push_back({{"path", call.path}, {"form", form}});
}

}  // namespace

void RegisterFeature_friendhelp(FeatureServers& servers) {
    auto state = servers.Keep<HelpState>();
    Server& server = servers.server;
    GameApi& api = servers.gameApi;
    PushServer& push = servers.push;

    api.HandleForm("friendHelp/msg", [state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        Note(*state, call);
        json list = BuiltInList(state->claimed[call.CallerUid()]);
        if (!state->lists.empty()) {
            list = state->lists.front();
            state->lists.pop_front();
        }
        state->shown[call.CallerUid()] = list.value("list", json::array());
        return list;
    });

    api.HandleBareProto("friendHelp/reward/", [state, &api](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        Note(*state, call);
        pb::FriendHelpRewardRsp rsp;
        if (TakeQueued(state->rewards, rsp)) return rsp.SerializeAsString();
        // The built-in gifts: the one of "fuid", or with "speed" every one left, each once
        // and 1,000 coins.
        std::set<std::int64_t>& claimed = state->claimed[call.CallerUid()];
        auto shown = state->shown.find(call.CallerUid());
        const json open = shown != state->shown.end() ? shown->second : BuiltInList(claimed)["list"];
        const bool all = call.Field("speed").has_value();
        const std::int64_t wanted = call.UidField("fuid");
        std::int64_t coins = 0;
        for (const json& gift : open) {
            const std::int64_t giver = gift.value("uid", std::int64_t{0});
            if ((!all && giver != wanted) || !claimed.insert(giver).second) continue;
            coins += 1000;
            rsp.set_name(gift.value("name", std::string()));
            rsp.set_type(gift.value("type", 0));
        }
        // A giver the list did not show (a list scripted without it) still gives once.
        const bool listed = std::any_of(open.begin(), open.end(), [&](const json& g) { return g.value("uid", std::int64_t{0}) == wanted; });
        if (!all && !listed && claimed.insert(wanted).second) {
            coins = 1000;
            rsp.set_name("Rowena");
            rsp.set_type(1);
        }
        if (coins == 0) {
            rsp.set_ret(kNothingLeft);
            return rsp.SerializeAsString();
        }
        pb::CommonRewardItem* money = rsp.mutable_data()->add_reward();
        money->set_type("money");
        money->set_num(coins);
        CreditRewards(api, call.CallerUid(), {{"money", coins}});
        return rsp.SerializeAsString();
    });

    api.HandleBareProto("friendHelp/help", [state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        Note(*state, call);
        pb::FriendHelpRsp rsp;
        if (!TakeQueued(state->helps, rsp)) {
            pb::CommonRewardItem* coins = rsp.mutable_data()->add_reward();
            coins->set_type("money");
            coins->set_num(5000);
            rsp.set_multiple(1);
        }
        return rsp.SerializeAsString();
    });

    api.HandleForm("friendHelp/getTarget", [state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        Note(*state, call);
        if (state->targets.empty()) return json{{"ret", 0}};
        json target = state->targets.front();
        state->targets.pop_front();
        return target;
    });

    server.Handle("POST", "/dev/friendhelp/msg", [state](const Request& request) {
        json list = json::parse(request.body, nullptr, false);
        if (!list.is_object()) return Response::Text(400, "want the gift list's reply object");
        std::lock_guard lock(state->mutex);
        state->lists.push_back(std::move(list));
        return Response::Text(200, std::to_string(state->lists.size()));
    });
    HandleReplyPost(server, "/dev/friendhelp/reward", state, &HelpState::rewards);
    HandleReplyPost(server, "/dev/friendhelp/help", state, &HelpState::helps);
    server.Handle("POST", "/dev/friendhelp/target", [state](const Request& request) {
        json target = json::parse(request.body, nullptr, false);
        if (!target.is_object()) return Response::Text(400, "want a help-info document");
        std::lock_guard lock(state->mutex);
        state->targets.push_back(std::move(target));
        return Response::Text(200, std::to_string(state->targets.size()));
    });
    server.Handle("POST", "/dev/friendhelp/push", [&push](const Request& request) {
        json message = json::parse(request.body, nullptr, false);
        if (!message.is_object()) return Response::Text(400, "want the frame's fields");
        const json frame{{"msgType", "frdHelp"}, {"message", std::move(message)}};
        return Response::Text(200, std::to_string(push.Send(frame.dump())));
    });
    HandleCallsGet(server, "friendhelp", state);
}

}  // namespace devserver
