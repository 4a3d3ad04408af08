// The main screen's entrances and notices: the push time windows' switch
// "userinfo/pushSwitch" (form fields "id" and "value") answers {"ret": 0} and records
// each change, and the push channel takes scripted frames ("ServerMsg", "ReLogin", ...).
//
// - "GET /dev/entrance/pushSwitch": the recorded changes as "id=value", comma-separated,
//   in order.
// - Remote call 3700300 (the device's push token) answers code 0 and keeps the caller's
//   token, the last one reported; "GET /dev/entrance/pushTokens": {"<uid>": "<token>"}.
// - "POST /dev/entrance/push" with a frame's JSON text as the body: sends it to every
//   session on the push channel; answers the number of sessions it reached.
// - "GET /cdn/img/changeLog/Icon_<id>.png" (the CDN root's entrance icons, which the
//   language CDN's "CdnImageUrl" names by the keys "Icon_<id>"): a 1 x 1 picture for an
//   id of letters only; anything else is not there.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cmd.pb.h"
#include "interface.pb.h"
#include "tools/devserver/features/DevRoutes.h"
#include "tools/devserver/features/TinyPng.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"

namespace devserver {

namespace {

constexpr const char* IconPrefix = "/cdn/img/changeLog/Icon_";
// The pictures the language CDN's picture table names "Pic_<name>.png" (activity insets,
// card and group pictures, login buttons): letters, digits and underscores.
constexpr const char* PicturePrefix = "/cdn/img/changeLog/Pic_";

bool IsPictureName(std::string_view name) {
    constexpr std::string_view suffix = ".png";
    if (name.size() <= suffix.size() || !name.ends_with(suffix)) return false;
    name.remove_suffix(suffix.size());
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

struct EntranceState {
    std::mutex mutex;
    std::vector<std::string> switches;
    std::map<std::int64_t, std::string> pushTokens;  // by player: the last reported
};

}  // namespace

void RegisterFeature_entrance(FeatureServers& servers) {
    auto state = servers.Keep<EntranceState>();
    servers.gameApi.HandleForm("userinfo/pushSwitch", [state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        state->switches.push_back(std::string(call.Field("id").value_or("")) + "=" +
                                  std::string(call.Field("value").value_or("")));
        return nlohmann::ordered_json{{"ret", 0}};
    });
    servers.gameApi.HandleRpc(pb::CMD_REPORT_TOKEN_REQ, [state](const GameCall& call) {
        pb::ReportTokenReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        state->pushTokens[call.CallerUid()] = req.token();
        pb::ReportTokenRsp rsp;
        rsp.mutable_head()->set_code(0);
        return rsp.SerializeAsString();
    });
    HandlePerPlayerGet(servers.server, "/dev/entrance/pushTokens", state, &EntranceState::pushTokens);
    servers.server.Handle("GET", "/dev/entrance/pushSwitch", [state](const Request&) {
        std::lock_guard lock(state->mutex);
        std::string out;
        for (const std::string& change : state->switches) out += (out.empty() ? "" : ",") + change;
        return Response::Text(200, out);
    });
    servers.server.Handle("GET", std::string(IconPrefix) + "*", [](const Request& request) {
        std::string_view path = request.path;
        if (!path.starts_with(IconPrefix) || !IsLettersPng(path.substr(std::string_view(IconPrefix).size())))
            return Response::Text(404, "no such icon");
        return Response::Bytes(TinyPng(), "image/png");
    });
    servers.server.Handle("GET", std::string(PicturePrefix) + "*", [](const Request& request) {
        std::string_view path = request.path;
        if (!path.starts_with(PicturePrefix) || !IsPictureName(path.substr(std::string_view(PicturePrefix).size())))
            return Response::Text(404, "no such picture");
        return Response::Bytes(TinyPng(), "image/png");
    });
    PushServer* push = &servers.push;
    servers.server.Handle("POST", "/dev/entrance/push", [push](const Request& request) {
        if (!nlohmann::json::accept(request.body)) return Response::Text(400, "want a frame's JSON text");
        return Response::Text(200, std::to_string(push->Send(request.body)));
    });
}

}  // namespace devserver
