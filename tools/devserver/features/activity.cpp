// The activity centre's server side.
//
// "activity/get" (bare GetActivityDataRsp): the rows posted to "/dev/activity/list" (a
// JSON array of ActData in protobuf's JSON form), else the fixture
// "activity/list.json" (the same form), else no row. Start and end times are seconds
// from the reply, as the game server sends them. A row's "detail" {"type": "ActBigItemData",
// "value": {...}} (a message of the schemas in protobuf's JSON form) becomes its
// detailData. "POST /dev/activity/refuse"
// {"times": n, "code": c} answers the next n requests with head code c (default 1);
// {"noHead": true} leaves the head out. "GET /dev/activity/calls": requests received.
// "dailyPack/getInfo": the object posted to "/dev/activity/dailyPack" ({"ret": 0,
// "data": {...}}), else a pack of product 9001 bought 0 of 2 times, ending in a day.
// 203000 (ChestBoxInfoReq): the box posted to "/dev/activity/chestBox" as
// {"id": 7, "sourceID": "", "code": 0, "rewards": [{"type": "money", "num": 10}],
// "special": {"type": "pet", "param": 2, "num": 100, "winNum": 3}} (the special prize
// optional), else an empty box with code 0; "GET /dev/activity/chestBox/calls": "id@milliseconds" per
// call, comma-separated, on the server's clock.
// "changeLog/get": the object posted to "/dev/activity/changeLog", else the fixture
// "activity/changeLog.json", else {"ret": 0, "changeLog": []}.
// "GET /cdn/img/changeLog/Bulletin_<letters>.png": a bulletin's picture (1 x 1), as the
// language CDN's "CdnImageUrl" names it by the bulletin's image key ("Bulletin.<name>").

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <nlohmann/json.hpp>

#include "cmd.pb.h"
#include "engine/Clock.h"
#include "interface.pb.h"
#include "struct.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/ProtoFromJson.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/TinyPng.h"

namespace devserver {

namespace {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

struct ActivityState {
    std::mutex mutex;
    std::optional<std::string> rows;  // JSON array text
    std::deque<std::optional<int>> refusals;  // nullopt: no head
    int calls = 0;
    std::optional<ordered_json> dailyPack;
    std::map<int, json> boxes;
    std::vector<std::string> boxCalls;
    std::optional<ordered_json> changeLog;
};

bool AddRows(const std::string& text, pb::GetActivityDataRsp& rsp) {
    const json rows = json::parse(text, nullptr, false);
    if (!rows.is_array()) return false;
    for (json row : rows) {
        // A detail payload in readable form: {"type": "ActBigItemData", "value": {...}}.
        std::string detail;
        if (row.is_object() && row.contains("detail")) {
            const json& given = row["detail"];
            const auto* type = given.is_object() && given.contains("type") && given["type"].is_string()
                                   ? google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(
                                         "pb." + given["type"].get<std::string>())
                                   : nullptr;
            if (!type) return false;
            std::unique_ptr<google::protobuf::Message> message(
                google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
            const json value = given.value("value", json::object());
            if (!ProtoFromJson(value, *message)) return false;
            detail = message->SerializeAsString();
            row.erase("detail");
        }
        pb::ActData* data = rsp.add_activitylist();
        if (!ProtoFromJson(row, *data)) return false;
        if (!detail.empty()) data->set_detaildata(detail);
    }
    return true;
}

ordered_json DefaultDailyPack() {
    return {{"ret", 0},
            {"data", {{"product", {{"pid", 9001}}}, {"buy", 0}, {"dailyMaxBuy", 2}, {"modeID", 3}, {"endTime", 86400}}}};
}

}  // namespace

void RegisterFeature_activity(FeatureServers& servers) {
    auto state = servers.Keep<ActivityState>();
    Server& server = servers.server;

    constexpr std::string_view bulletinPrefix = "/cdn/img/changeLog/Bulletin_";
    server.Handle("GET", std::string(bulletinPrefix) + "*", [bulletinPrefix](const Request& request) {
        std::string_view path = request.path;
        if (!path.starts_with(bulletinPrefix) || !IsLettersPng(path.substr(bulletinPrefix.size())))
            return Response::Text(404, "no such picture");
        return Response::Bytes(TinyPng(), "image/png");
    });

    servers.gameApi.HandleBareProto("activity/get", [&server, state](const GameCall&) {
        std::lock_guard lock(state->mutex);
        ++state->calls;
        pb::GetActivityDataRsp rsp;
        if (!state->refusals.empty()) {
            const std::optional<int> code = state->refusals.front();
            state->refusals.pop_front();
            if (code) rsp.mutable_head()->set_code(*code);
            return rsp.SerializeAsString();
        }
        rsp.mutable_head()->set_code(0);
        std::optional<std::string> rows = state->rows;
        if (!rows) rows = server.ReadFixture("activity/list.json");
        if (rows && !AddRows(*rows, rsp)) rsp.clear_activitylist();
        return rsp.SerializeAsString();
    });
    server.Handle("POST", "/dev/activity/list", [state](const Request& request) {
        pb::GetActivityDataRsp check;
        if (!AddRows(request.body, check)) return Response::Text(400, "want a JSON array of ActData rows");
        std::lock_guard lock(state->mutex);
        state->rows = request.body;
        return Response::Text(200, std::to_string(check.activitylist_size()));
    });
    server.Handle("POST", "/dev/activity/refuse", [state](const Request& request) {
        const json body = json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Response::Text(400, "want {\"times\": n, \"code\": c}");
        std::lock_guard lock(state->mutex);
        const int times = body.value("times", 1);
        for (int i = 0; i < times; ++i)
            state->refusals.push_back(body.value("noHead", false) ? std::nullopt
                                                                  : std::optional<int>(body.value("code", 1)));
        return Response::Text(200, std::to_string(state->refusals.size()));
    });
    server.Handle("GET", "/dev/activity/calls", [state](const Request&) {
        std::lock_guard lock(state->mutex);
        return Response::Text(200, std::to_string(state->calls));
    });

    servers.gameApi.HandleForm("dailyPack/getInfo", [state](const GameCall&) {
        std::lock_guard lock(state->mutex);
        return state->dailyPack.value_or(DefaultDailyPack());
    });
    server.Handle("POST", "/dev/activity/dailyPack", [state](const Request& request) {
        ordered_json body = ordered_json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Response::Text(400, "want {\"ret\": 0, \"data\": {...}}");
        std::lock_guard lock(state->mutex);
        state->dailyPack = std::move(body);
        return Response::Text(200, "ok");
    });

    servers.gameApi.HandleRpc(pb::CMD_CHEST_REWARD_INFO_REQ, [&server, state](const GameCall& call) {
        pb::ChestBoxInfoReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        state->boxCalls.push_back(std::to_string(req.chestid()) + "@" +
                                  std::to_string(server.clock().UtcNowMicros() / 1000));
        pb::ChestBoxInfoRsp rsp;
        const auto found = state->boxes.find(req.chestid());
        const json box = found == state->boxes.end() ? json::object() : found->second;
        rsp.mutable_head()->set_code(box.value("code", 0));
        rsp.set_sourceid(box.value("sourceID", ""));
        if (box.contains("rewards") && box["rewards"].is_array())
            for (const json& reward : box["rewards"]) {
                pb::CommonRewardItem* item = rsp.add_reward();
                item->set_type(reward.value("type", ""));
                item->set_num(reward.value("num", 0));
            }
        if (box.contains("special") && box["special"].is_object()) {
            const json& special = box["special"];
            pb::SpecialReward* prize = rsp.mutable_specialreward();
            prize->mutable_reward()->set_type(special.value("type", ""));
            prize->mutable_reward()->set_param(special.value("param", 0));
            prize->mutable_reward()->set_num(1);
            prize->set_num(special.value("num", 0));
            prize->set_winnum(special.value("winNum", 0));
        }
        return rsp.SerializeAsString();
    });
    server.Handle("POST", "/dev/activity/chestBox", [state](const Request& request) {
        json body = json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("id")) return Response::Text(400, "want {\"id\": n, ...}");
        std::lock_guard lock(state->mutex);
        state->boxes[body.value("id", 0)] = body;
        return Response::Text(200, "ok");
    });
    server.Handle("GET", "/dev/activity/chestBox/calls", [state](const Request&) {
        std::lock_guard lock(state->mutex);
        std::string out;
        for (const std::string& call : state->boxCalls) out += (out.empty() ? "" : ",") + call;
        return Response::Text(200, out);
    });

    servers.gameApi.HandleForm("changeLog/get", [&server, state](const GameCall&) {
        std::lock_guard lock(state->mutex);
        if (state->changeLog) return *state->changeLog;
        if (auto text = server.ReadFixture("activity/changeLog.json")) {
            ordered_json body = ordered_json::parse(*text, nullptr, false);
            if (body.is_object()) return body;
        }
        return ordered_json{{"ret", 0}, {"changeLog", ordered_json::array()}};
    });
    server.Handle("POST", "/dev/activity/changeLog", [state](const Request& request) {
        ordered_json body = ordered_json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Response::Text(400, "want {\"ret\": 0, \"changeLog\": [...]}");
        std::lock_guard lock(state->mutex);
        state->changeLog = std::move(body);
        return Response::Text(200, "ok");
    });
}

}  // namespace devserver
