// The slingshot game's server side (form posts with JSON replies, and the bare protobuf
// "slingshot/getShotMsg").
//
// The game comes from the fixture "activity/slingshot.json" (or the object posted to
// "/dev/slingshot/state", which replaces it): "detail" (the own detail's "data"),
// "friends" (friend id → that friend's windbell, as the friend detail's "data", which
// adds the parts of the friend's public record the entry does not name),
// "shots" (shot results by "boxId": "-1", "1".."12", "100", else "default"), "bottle"
// (the bottle's new windbell), "targetBox" (the box "slingshot/getBox/" deals),
// "friendList" ({"data": rows, "tipTime": s}), "messages" (picture-message rows),
// "shotMessages" ({"fuid", "time", "type"} rows), "rewards" (option key → exchange
// "data"), "diamond" (the player's diamonds) and "steals" (pushes {"afterShots": n,
// "id": gift, "nextMagicTime": s}, each sent once, to the player's own windbell, when
// the n-th shot has been answered).
//
// It keeps what a flow needs: shots and bottles are spent and refused at 0 (128101,
// 128102), a shot at a gift or the dragon uses one of the detail's guided shots ("newbie")
// while any are left, a hit gift leaves its windbell, an exchange spends one of each
// piece its option names (the player's own first, then those friends sent), answers both
// piece counts as they are left, counts against "rewardLimit" (refused with 123026 beyond it) and, with
// "isPay" 1, takes the option's price in diamonds (the player's once the devserver knows
// the player, else "diamond"; refused with 128107 without them or without extras left).
// What a shot or an exchange gives joins the player's balances. "action/detail/" and "action/reward/" calls for other ids go to
// the handler the path had before. Picture sends ("slingshot/send/") are the union
// donations' path (uniondonate.cpp). "GET /dev/slingshot/state": the state as it stands;
// "GET /dev/slingshot/calls": the calls received, in order, a JSON array of {"path": ...}
// with the fields each carried; "POST /dev/slingshot/steal": pushes the posted "steal"
// frame's members ("id", "nextMagicTime") at once.

#include <memory>
#include <mutex>
#include <optional>
#include <string>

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
using ordered_json = nlohmann::ordered_json;

constexpr const char* kId = "slingshot";
constexpr int kNoShots = 128101;
constexpr int kNoBottle = 128102;
constexpr int kNoExtra = 128107;
constexpr int kLimit = 123026;

struct SlingshotState {
    std::mutex mutex;
    std::optional<ordered_json> game;
    int shots = 0;
    json calls = json::array();
};

ordered_json& Game(SlingshotState& state, const Server& server) {
    if (!state.game) state.game = FixtureObject<ordered_json>(server, "activity/slingshot.json");
    ordered_json& game = *state.game;
    if (!game.contains("detail") || !game["detail"].is_object()) game["detail"] = ordered_json::object();
    return game;
}

ordered_json Ok(ordered_json data) { return {{"ret", 0}, {"data", std::move(data)}}; }
ordered_json Refuse(int code) { return {{"ret", code}}; }

void Record(SlingshotState& state, const GameCall& call) {
    json entry = {{"path", call.path}};
    for (const auto& [name, value] : call.form)
        if (name == "id" || name == "target" || name == "fuid" || name == "boxId" || name == "picId" ||
            name == "options" || name == "isPay" || name == "uid" || name == "src")
            entry[name] = value;
    state.calls.push_back(std::move(entry));
}

int IntOf(const ordered_json& object, const char* key) {
    return object.is_object() && object.contains(key) && object[key].is_number() ? object[key].get<int>() : 0;
}

ordered_json StealFrame(std::int64_t owner, const ordered_json& steal) {
    return {{"msgType", "slingshot"},
            {"type", "steal"},
            {"fuid", owner},
            {"id", IntOf(steal, "id")},
            {"nextMagicTime", IntOf(steal, "nextMagicTime")}};
}

}  // namespace

void RegisterFeature_slingshot(FeatureServers& servers) {
    auto state = servers.Keep<SlingshotState>();
    Server& server = servers.server;
    PushServer& push = servers.push;
    GameApi& api = servers.gameApi;

    api.ShareForm("action/detail/", [&server, state](const GameCall& call) -> std::optional<ordered_json> {
        if (call.Field("id").value_or("") != kId) return std::nullopt;
        std::lock_guard lock(state->mutex);
        Record(*state, call);
        ordered_json& game = Game(*state, server);
        ordered_json& detail = game["detail"];
        const std::string target = call.Field("target").value_or("");
        if (target.empty()) return Ok(detail);
        if (!game.contains("friends") || !game["friends"].contains(target)) return Refuse(1);
        ordered_json data = game["friends"][target];
        data["snowBall"] = IntOf(detail, "snowBall");
        // The windbell's owner comes with the public record every player row carries.
        const ordered_json record{{"uid", call.UidField("target")}, {"name", "Player"}, {"nickName", ""},
                                  {"sex", "m"}, {"star", 0}, {"fbpic", ""}, {"cur_pic", 1}, {"avatarFrame", 1}};
        for (const auto& [key, value] : record.items())
            if (!data.contains(key)) data[key] = value;
        return Ok(std::move(data));
    });
    api.HandleForm("slingshot/quitFriend/", [state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        Record(*state, call);
        return ordered_json{{"ret", 0}};
    });
    api.HandleForm("slingshot/getBox/", [&server, state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        Record(*state, call);
        ordered_json& game = Game(*state, server);
        const ordered_json box = game.contains("targetBox") ? game["targetBox"] : ordered_json::array();
        game["detail"]["box"] = box;
        return ordered_json{{"ret", 0}, {"targetBox", box}};
    });
    api.HandleForm("slingshot/shot/", [&server, &api, &push, state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        Record(*state, call);
        ordered_json& game = Game(*state, server);
        // Both parts made before either is held: a member added to the game moves the others.
        for (const char* part : {"detail", "friends"})
            if (!game.contains(part) || !game[part].is_object()) game[part] = ordered_json::object();
        ordered_json& detail = game["detail"];
        const int shots = IntOf(detail, "snowBall");
        if (shots < 1) return Refuse(kNoShots);
        detail["snowBall"] = shots - 1;
        const int box = call.IntField("boxId");
        if (box >= 1 && IntOf(detail, "newbie") > 0) detail["newbie"] = IntOf(detail, "newbie") - 1;
        const std::string target = call.Field("target").value_or("");
        const bool own = target.empty() || call.UidField("target") == call.CallerUid();
        ordered_json& windbell = own ? detail : game["friends"][target];
        if (box >= 1 && box <= 12 && windbell.contains("box") && windbell["box"].is_array() &&
            windbell["box"].size() >= static_cast<std::size_t>(box))
            windbell["box"][static_cast<std::size_t>(box - 1)] = 0;
        const ordered_json& results = game.contains("shots") ? game["shots"] : ordered_json::object();
        const std::string key = std::to_string(box);
        ordered_json data = results.contains(key) ? results[key] : (results.contains("default") ? results["default"] : ordered_json::object());
        data["snowBall"] = detail["snowBall"];
        data["magicBottle"] = IntOf(detail, "magicBottle");
        for (const char* member : {"box", "canShot", "dragon", "super"})
            if (windbell.contains(member)) data[member] = windbell[member];
        if (data.contains("reward")) CreditRewards(api, call.CallerUid(), CreditsOf(data["reward"]));
        // A dragon's bombing pays every gift it names.
        if (data.contains("boomReward") && data["boomReward"].is_object())
            for (const auto& [gift, rewards] : data["boomReward"].items())
                CreditRewards(api, call.CallerUid(), CreditsOf(rewards));
        ++state->shots;
        if (game.contains("steals") && game["steals"].is_array())
            for (ordered_json& steal : game["steals"])
                if (!steal.value("sent", false) && IntOf(steal, "afterShots") == state->shots) {
                    steal["sent"] = true;
                    push.Send(StealFrame(call.CallerUid(), steal).dump());
                }
        return Ok(std::move(data));
    });
    api.HandleForm("slingshot/useMagicBottle/", [&server, state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        Record(*state, call);
        ordered_json& game = Game(*state, server);
        ordered_json& detail = game["detail"];
        const int bottles = IntOf(detail, "magicBottle");
        if (bottles < 1) return Refuse(kNoBottle);
        detail["magicBottle"] = bottles - 1;
        ordered_json data = game.contains("bottle") ? game["bottle"] : ordered_json::object();
        for (const auto& [key, value] : data.items()) detail[key] = value;
        data["magicBottle"] = detail["magicBottle"];
        return Ok(std::move(data));
    });
    api.HandleForm("slingshot/friends/", [&server, state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        Record(*state, call);
        const ordered_json& game = Game(*state, server);
        const ordered_json list = game.contains("friendList") ? game["friendList"] : ordered_json::object();
        return ordered_json{{"ret", 0},
                            {"data", list.contains("data") ? list["data"] : ordered_json::array()},
                            {"tipTime", IntOf(list, "tipTime")}};
    });
    api.HandleForm("slingshot/msgcenter/", [&server, state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        Record(*state, call);
        const ordered_json& game = Game(*state, server);
        return Ok(game.contains("messages") ? game["messages"] : ordered_json::array());
    });
    api.HandleBareProto("slingshot/getShotMsg", [&server, state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        Record(*state, call);
        const ordered_json& game = Game(*state, server);
        pb::SlingshotStealMsgRsp rsp;
        if (game.contains("shotMessages"))
            for (const ordered_json& row : game["shotMessages"]) {
                pb::SlingshotMsg* msg = rsp.add_list();
                msg->set_fuid(row.value("fuid", std::uint64_t{0}));
                msg->set_time(row.value("time", 0u));
                msg->set_type(row.value("type", 0u));
            }
        return rsp.SerializeAsString();
    });
    api.ShareForm("action/reward/", [&server, &api, state](const GameCall& call) -> std::optional<ordered_json> {
        if (call.Field("id").value_or("") != kId) return std::nullopt;
        std::lock_guard lock(state->mutex);
        Record(*state, call);
        ordered_json& game = Game(*state, server);
        ordered_json& detail = game["detail"];
        if (IntOf(detail, "rewardCount") >= IntOf(detail, "rewardLimit")) return Refuse(kLimit);
        const std::string option = call.Field("options").value_or("");
        const bool pay = call.Field("isPay").value_or("0") == "1";
        const ordered_json& rewards = game.contains("rewards") ? game["rewards"] : ordered_json::object();
        if (!rewards.contains(option)) return Refuse(1);
        ordered_json data = rewards[option];
        ordered_json& payReward = detail["payReward"];
        if (pay) {
            const int extras = IntOf(payReward, "limit");
            const ordered_json& list = payReward.contains("list") ? payReward["list"] : ordered_json::object();
            const int price = list.contains(option) ? IntOf(list[option], "price") : 0;
            // The player's own diamonds once the devserver knows the player, else the game's.
            const std::optional<std::int64_t> own = HeldOf(api, call.CallerUid(), "diamond");
            const std::int64_t diamonds = own ? *own : IntOf(game, "diamond");
            if (extras < 1 || !list.contains(option) || diamonds < price) return Refuse(kNoExtra);
            if (own)
                CreditRewards(api, call.CallerUid(), {{"diamond", -price}});
            else
                game["diamond"] = diamonds - price;
            payReward["limit"] = extras - 1;
            data["payReward"] = list[option].contains("reward") ? list[option]["reward"] : ordered_json::array();
            data["amount"] = ordered_json::array({{{"type", "diamond"}, {"num", diamonds - price}}});
            CreditRewards(api, call.CallerUid(), CreditsOf(data["payReward"]));
        }
        if (data.contains("reward")) CreditRewards(api, call.CallerUid(), CreditsOf(data["reward"]));
        data["payRewardLimit"] = IntOf(payReward, "limit");
        detail["rewardCount"] = IntOf(detail, "rewardCount") + 1;
        // The option's pieces ("1_2_3") leave the player's own ones first, then those friends
        // sent; the reply names both counts as they are left.
        // (Both members made before either is held: a member added moves the others.)
        for (const char* counts : {"pic", "lock"})
            if (!detail.contains(counts) || !detail[counts].is_object()) detail[counts] = ordered_json::object();
        ordered_json& own = detail["pic"];
        ordered_json& sent = detail["lock"];
        for (std::size_t start = 0; start <= option.size();) {
            const std::size_t end = std::min(option.find('_', start), option.size());
            const std::string piece = option.substr(start, end - start);
            if (IntOf(own, piece.c_str()) > 0)
                own[piece] = IntOf(own, piece.c_str()) - 1;
            else if (IntOf(sent, piece.c_str()) > 0)
                sent[piece] = IntOf(sent, piece.c_str()) - 1;
            start = end + 1;
        }
        data["pic"] = own;
        data["lock"] = sent;
        return Ok(std::move(data));
    });
    HandleStatePost<ordered_json>(server, "slingshot", state, "want a game object", [](auto& state, ordered_json parsed) {
        state.game = std::move(parsed);
        state.shots = 0;
    });
    HandleStateGet(server, "slingshot", state, [&server](auto& state) { return Game(state, server); });
    HandleCallsGet(server, "slingshot", state);
    server.Handle("POST", "/dev/slingshot/steal", [&push](const Request& request) {
        const ordered_json parsed = ordered_json::parse(request.body, nullptr, false);
        if (!parsed.is_object() || !parsed.contains("fuid")) return Response::Text(400, "want {\"fuid\", \"id\"}");
        push.Send(StealFrame(parsed["fuid"].get<std::int64_t>(), parsed).dump());
        return Response::Text(200, "1");
    });
}

}  // namespace devserver
