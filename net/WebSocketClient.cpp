/*
 * Checks the push address, connects, and turns socket events into frames and dispatch calls. The
 * constructor accepts the address before connecting, and that result also decides whether the
 * heartbeat routine runs. Each time the socket opens, a login frame is built from the current
 * session user. Incoming text passes through the base class, then is parsed as JSON and handed to
 * the push dispatch.
 */
#include "net/WebSocketClient.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/ISessionState.h"
#include "core/Services.h"
#include "core/JsonUtils.h"
#include "core/KTDebug.h"
#include "core/StringUtils.h"
#include "core/UserData.h"
#include "net/Base64.h"
#include "net/IPetGains.h"
#include "net/PushDispatch.h"
#include "sdk/core/KTTimeUtils.h"
#include "engine/JsonParse.h"
#include "struct.pb.h"

namespace game {

WebSocketClient::WebSocketClient(bool isTestPack) {
    const auto user = Services::Get<ISessionState>().userData();
    std::string url = user ? user->socketUrl : std::string();
    if (url.empty()) {
        LogError("socket url is empty!!");
        return;
    }
    try {
        // ParseUri throws for an address that is not ws or wss, so the catch below handles those,
        // while this test handles plain ws.
        if (!WebSocket::ParseUri(url).secure() && !isTestPack) {
            LogError("socket url refused: the push login needs wss:// outside a test pack: " + url);
            return;
        }
    } catch (const std::invalid_argument& e) {
        LogError(std::string("socket url refused: ") + e.what());
        return;
    }
    _url = std::move(url);
    // The early returns above leave this false, which makes Heartbeat finish without starting the
    // loop.
    addressAccepted_ = true;
    ConnectSocket();
}

std::string WebSocketClient::LoginFrame(UserId uid, std::string_view mtkey) {
    return StringUtils::Format("{{\"msgType\":\"login\", \"uid\":{0}, \"mtkey\":\"{1}\"}}", uid, mtkey);
}

std::string WebSocketClient::HeartbeatFrame(std::int32_t time) {
    return StringUtils::Format("{{\"msgType\":\"hb\", \"time\":{0}}}", time);
}

engine::Routine WebSocketClient::Heartbeat() {
    if (!addressAccepted_) co_return;
    // Milliseconds become whole seconds by integer division: 1999 gives 1.
    const auto time = static_cast<std::int32_t>(pivotra::KTTimeUtils::CurrentUnixMs() / 1000);
    engine::Routine loop = StartHeartbeat(std::make_shared<const SocketMsgInfo>(HeartbeatFrame(time)));
    co_await std::move(loop);
}

void WebSocketClient::OnSocketOpen(WebSocket& /*socket*/) {
    const auto user = Services::Get<ISessionState>().userData();
    // The user is read anew at each open, so a reconnect logs in with the current key. Without a
    // user the frame carries uid 0 and an empty key.
    SendSocketMsg(SocketMsgInfo(LoginFrame(user ? user->uid : 0, user ? user->mtkey : std::string())), false);
}

void WebSocketClient::OnReceiveMessage(WebSocket& socket, const std::string& message) {
    MarrowbyWebSocketBase::OnReceiveMessage(socket, message);
    PushDispatch::Dispatch(engine::ParseJson<Json>(message));
}

void WebSocketClient::AttackGainExp(const Json& json) {
    // A message without a "pet" array is ignored silently; bad entries inside one are logged.
    if (!json.is_object() || !json.contains("pet") || !json["pet"].is_array()) return;
    for (const Json& entry : json["pet"]) {
        if (!entry.is_object() || !entry.contains("petItem") || !entry["petItem"].is_string()) {
            KTDebug::LogWarning(Tag, "an attack's pet entry without \"petItem\" is skipped");
            continue;
        }
        pb::PetItem item;
        try {
            // Bad Base64 throws and undecodable bytes return false; either way the loop goes on to
            // the next entry.
            if (!item.ParseFromString(Base64::Decode(entry["petItem"].get<std::string>()))) {
                KTDebug::LogWarning(Tag, "an attack's \"petItem\" is not a pet item; skipped");
                continue;
            }
        } catch (const std::invalid_argument&) {
            KTDebug::LogWarning(Tag, "an attack's \"petItem\" is not Base64; skipped");
            continue;
        }
        Services::Get<IPetGains>().GainExpTask(item, item.upgradeinfo().awardstars());
    }
}

void WebSocketClient::LogPBMessage(std::string_view msgType, const google::protobuf::Message& pbObj) {
    PushDispatch::LogPBMessage(msgType, pbObj);
}

}  // namespace game
