/*
 * Keeps one long-lived WebSocket connection working for a subclass. Socket() makes and wires the
 * connection on demand, ConnectSocket opens it, and the heartbeat loop sends a beat or, when the
 * connection is not open, drops it and connects again. Events come back through Guard and are
 * ignored unless they belong to the current socket; open, text and binary events then reach
 * virtual hooks. Two members tie this together: _socket decides which events count, and
 * _connectionID labels the reports, so it has to be set before the first one.
 */
#include "net/MarrowbyWebSocketBase.h"

#include <exception>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/ISessionState.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "core/JsonUtils.h"
#include "core/KTDebug.h"
#include "core/Yielders.h"
#include "sdk/core/KTTimeUtils.h"
#include "engine/JsonParse.h"

ISLAND_PROCESS_STATE("MarrowbyWebSocketBase.connectionID", &game::MarrowbyWebSocketBase::ResetSocketConnectionID);

namespace game {

MarrowbyWebSocketBase::~MarrowbyWebSocketBase() { Drop(_socket); }

std::int32_t MarrowbyWebSocketBase::SocketConnectionID() { return ++s_socketConnectionID; }
void MarrowbyWebSocketBase::ResetSocketConnectionID() { s_socketConnectionID = 0; }

void MarrowbyWebSocketBase::Drop(std::shared_ptr<WebSocket>& socket) {
    if (!socket) return;
    // Moving out empties the caller's pointer before Close runs, while the local keeps the
    // connection alive until the end. The handlers are cleared first because they hold a raw this,
    // which the destructor is about to invalidate.
    std::shared_ptr<WebSocket> dropped = std::move(socket);
    dropped->OnOpen = nullptr;
    dropped->OnMessage = nullptr;
    dropped->OnBinary = nullptr;
    dropped->OnError = nullptr;
    dropped->OnClosed = nullptr;
    dropped->Close();
}

WebSocket* MarrowbyWebSocketBase::Socket() {
    if (_socket) return _socket.get();
    KTDebug::LogInfoFormat(LogTag(), true, "new socket: {0}", _url);
    // Taken before Create because the destination report below uses it. An address that is refused
    // still uses up a number: after 4, the failed try takes 5 and the next try takes 6.
    _connectionID = SocketConnectionID();
    std::shared_ptr<WebSocket> socket;
    try {
        socket = WebSocket::Create(_url, Services::Get<ISessionState>().CgiBaseUrl());
    } catch (const std::invalid_argument& e) {
        LogError(std::string("Socket: ") + e.what());
        return nullptr;
    }
    ReportSetLCDestination(socket->uri());
    socket->OnOpen = [this](WebSocket& s) { Guard("OnOpen", [&] { OnOpen(s); }); };
    socket->OnClosed = [this](WebSocket& s, std::uint16_t code, const std::string& message) {
        Guard("OnClosed", [&] { OnClosed(s, code, message); });
    };
    socket->OnError = [this](WebSocket& s, const std::string& error) { Guard("OnError", [&] { OnError(s, error); }); };
    // The current-socket test sits here because OnBinary is virtual: an override need not repeat
    // it. The other events make the test in their private handlers.
    socket->OnBinary = [this](WebSocket& s, const std::vector<std::uint8_t>& data) {
        Guard("OnBinary", [&] {
            if (_socket.get() == &s) OnBinary(s, data);
        });
    };
    socket->OnMessage = [this](WebSocket& s, const std::string& message) { Guard("OnMessage", [&] { OnMessage(s, message); }); };
    _socket = std::move(socket);
    return _socket.get();
}

void MarrowbyWebSocketBase::ConnectSocket() {
    Log("Socket.Open", true);
    WebSocket* socket = Socket();
    if (!socket) return;
    socket->Open();
    ReportLCConnectStatus(PivotraNetworkReporter::LCConnectStatus::StartConnect);
}

void MarrowbyWebSocketBase::DisconnectSocket() {
    if (!_socket) return;
    // Drop clears OnClosed, so closing brings no report through that handler; the one below takes
    // its place, still under the dropped connection's id.
    Drop(_socket);
    ReportLCConnectStatus(PivotraNetworkReporter::LCConnectStatus::DisConnected);
}

void MarrowbyWebSocketBase::SendSocketMsg(const SocketMsgInfo& msgInfo, bool isHeartBeat) {
    ReportInitiativeOperation(isHeartBeat);
    WebSocket* socket = Socket();
    if (!socket) return;
    if (msgInfo.IsBytesMsg()) {
        socket->Send(msgInfo.BytesMsg);
        return;
    }
    socket->Send(msgInfo.Msg);
    if (isHeartBeat) KTDebug::LogInfoFormat(LogTag(), false, "Hearbeat sended: {0}", msgInfo.Msg);
}

engine::Routine MarrowbyWebSocketBase::StartHeartbeat(std::shared_ptr<const SocketMsgInfo> msginfo) {
    // The lambda shares ownership of the message, so it lasts as long as the loop that copies it
    // for each beat.
    return StartHeartbeat(std::function<SocketMsgInfo()>([msginfo] { return *msginfo; }));
}

// With the default 5 second pause, a loss found at the 30 second check leads to a new connection
// at about 35 and the next check at about 50.
engine::Routine MarrowbyWebSocketBase::StartHeartbeat(std::function<SocketMsgInfo()> makeMsg) {
    const std::weak_ptr<char> alive = alive_;
    const engine::Seconds& heartbeatWait = Yielders::GetWaitForSeconds(static_cast<float>(HeartBeatGapTime));
    const engine::Seconds& reconnectWait = Yielders::GetWaitForSeconds(WaitConnectGapTime());
    for (;;) {
        co_await heartbeatWait;
        // The object may have gone during the wait. The weak pointer is a local of the coroutine,
        // so it can be tested without touching this; no member may be used before the test.
        if (alive.expired()) co_return;
        if (_socket && _socket->IsOpen()) {
            SendSocketMsg(makeMsg(), true);
            _beatSendTimestamp = pivotra::KTTimeUtils::CurrentUnixMs();
            continue;
        }
        // Must come before DisconnectSocket, which empties _socket. After OnClosed the pointer is
        // already null, so that loss is not counted as a time-out and DisconnectSocket does
        // nothing.
        if (_socket) PivotraNetworkReporter::Instance().ReportHeartBeatTimeOut(_connectionID);
        DisconnectSocket();
        co_await reconnectWait;
        if (alive.expired()) co_return;
        Log("Reconnect", true);
        ConnectSocket();
    }
}

void MarrowbyWebSocketBase::OnOpen(WebSocket& socket) {
    if (_socket.get() != &socket) return;
    KTDebug::LogInfoFormat(LogTag(), true, "OnOpen: {0}", socket.IsOpen());
    if (socket.IsOpen()) ReportLCConnectStatus(PivotraNetworkReporter::LCConnectStatus::Connected);
    OnSocketOpen(socket);
}

void MarrowbyWebSocketBase::OnClosed(WebSocket& socket, std::uint16_t /*code*/, const std::string& message) {
    if (_socket.get() != &socket) return;
    // This may release the last reference, so socket must not be used afterwards. Nothing
    // reconnects here: a running heartbeat loop finds the pointer empty at its next check and
    // opens a new connection.
    _socket.reset();
    ReportLCConnectStatus(PivotraNetworkReporter::LCConnectStatus::DisConnected);
    KTDebug::LogInfoFormat(LogTag(), true, "OnClosed: {0}", message);
}

void MarrowbyWebSocketBase::OnError(WebSocket& socket, const std::string& error) {
    if (_socket.get() != &socket) return;
    // An error leaves _socket in place; OnClosed or the heartbeat loop's check removes it later.
    ReportLCConnectStatus(PivotraNetworkReporter::LCConnectStatus::ConnectError);
    KTDebug::LogInfoFormat(LogTag(), true, "OnError: {0}", error);
}

std::string MarrowbyWebSocketBase::FrameForLog(std::string_view message) {
    if (message.size() <= LoggedFrameHead) return std::string(message);
    // The size test above makes message[512] a valid index. If a three-byte character starts at
    // byte 511, byte 512 is a continuation, so the cut moves back to 511 and the whole character
    // is left out.
    std::size_t cut = LoggedFrameHead;
    // Back off continuation bytes to the lead byte of the character the cut splits.
    while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) --cut;
    return std::string(message.substr(0, cut)) + "... (" + std::to_string(message.size()) + " bytes)";
}

void MarrowbyWebSocketBase::OnMessage(WebSocket& socket, const std::string& message) {
    if (_socket.get() != &socket) return;
    KTDebug::LogInfoFormat(LogTag(), true, "OnMessage: {0}", FrameForLog(message));
    OnReceiveMessage(socket, message);
}

void MarrowbyWebSocketBase::OnReceiveMessage(WebSocket& /*socket*/, const std::string& message) {
    const Json frame = engine::ParseJson<Json>(message);
    if (JsonUtils::GetString(frame, "msgType") != "hb") return;
    // Measured from the latest beat: one sent at 1000 ms and echoed at 1045 ms gives 45. An echo
    // that arrives after the following beat is measured from that later beat.
    const std::int64_t latency = pivotra::KTTimeUtils::CurrentUnixMs() - _beatSendTimestamp;
    PivotraNetworkReporter::Instance().ReportHeartBeatSuccess(_connectionID, static_cast<std::int32_t>(latency));
}

template <class F>
void MarrowbyWebSocketBase::Guard(std::string_view event, F&& handle) {
    try {
        handle();
    } catch (const std::exception& e) {
        LogError(std::string(event) + " failed: " + e.what());
    }
}

void MarrowbyWebSocketBase::Log(std::string_view log, bool needCollect) const { KTDebug::LogInfo(LogTag(), log, needCollect); }

void MarrowbyWebSocketBase::LogError(std::string_view log) const { KTDebug::LogError(LogTag(), log); }

void MarrowbyWebSocketBase::ReportLCConnectStatus(PivotraNetworkReporter::LCConnectStatus status) {
    PivotraNetworkReporter::Instance().ReportLCConnectStatus(_connectionID, status);
}

void MarrowbyWebSocketBase::ReportInitiativeOperation(bool isHeartBeat) {
    if (!isHeartBeat) PivotraNetworkReporter::Instance().ReportSinglePacketSent(_connectionID);
}

void MarrowbyWebSocketBase::ReportSetLCDestination(const WebSocket::Uri& uri) {
    PivotraNetworkReporter::Instance().ReportSetLCDestination(_connectionID, uri.host, uri.port);
}

}  // namespace game
