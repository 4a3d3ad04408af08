#pragma once
// The common base of the client's long-lived WebSocket connections (the push channel
// and the chat socket). It owns one connection object at a time, made on first use,
// wires its events, opens and closes it, sends text and binary messages, and runs the
// heartbeat loop that keeps the connection alive and replaces it after a loss.
// Everything that happens to the connection is reported to the SDK's long-connection
// statistics under the id of the connection object, and logged under the subclass's tag.
//
// A subclass supplies the address (`_url`), its tag, the pause before a reconnect, what
// to send on open and what to do with frames; it decides when to connect, when to run
// the heartbeat and when to disconnect:
//
//   _url = address; ConnectSocket();          // send the first message from OnSocketOpen
//   host.StartRoutine(StartHeartbeat(msg));   // keeps it alive
//   DisconnectSocket();                       // and stop the heartbeat routine
//
// Only events of the current connection object are handled: a connection dropped or
// replaced is closed and its late events (a slow close outlasting the reconnect gap)
// are ignored, so they never touch its successor. Engine thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"
#include "net/PivotraNetworkReporter.h"
#include "net/SocketMsgInfo.h"
#include "net/WebSocket.h"

namespace game {

class MarrowbyWebSocketBase {
public:
    static constexpr std::int32_t HeartBeatGapTime = 15;
    // Bytes of a received frame a log line keeps: a frame may be megabytes.
    static constexpr std::size_t LoggedFrameHead = 512;

    // The frame's size and its first LoggedFrameHead bytes at most, cut before a UTF-8
    // sequence that would not fit whole.
    static std::string FrameForLog(std::string_view message);

    MarrowbyWebSocketBase() = default;
    // Closes a connection still held, without reports.
    virtual ~MarrowbyWebSocketBase();
    MarrowbyWebSocketBase(const MarrowbyWebSocketBase&) = delete;
    MarrowbyWebSocketBase& operator=(const MarrowbyWebSocketBase&) = delete;

    // The current connection; when there is none, makes one (not opened) under a new
    // connection id. Null, logged, when `_url` is not a WebSocket address.
    WebSocket* Socket();
    // Opens the connection of Socket() (made when there is none), then reports
    // StartConnect.
    void ConnectSocket();
    // Closes and drops the current connection and reports DisConnected; nothing without
    // one.
    void DisconnectSocket();
    // Counts a sent packet unless it is a heartbeat, and sends the message on Socket();
    // a connection that is not open drops it.
    void SendSocketMsg(const SocketMsgInfo& msgInfo, bool isHeartBeat);
    // The heartbeat loop, not started: every HeartBeatGapTime seconds it sends `msginfo`
    // while the connection is open, and otherwise drops the connection (a time-out when
    // one was there) and opens a new one WaitConnectGapTime() seconds later. It never
    // ends by itself; it ends when this object goes.
    engine::Routine StartHeartbeat(std::shared_ptr<const SocketMsgInfo> msginfo);
    // The same loop with a message made anew for each beat (one that carries state).
    engine::Routine StartHeartbeat(std::function<SocketMsgInfo()> makeMsg);

    std::int32_t connectionID() const { return _connectionID; }
    const std::string& url() const { return _url; }
    bool IsConnected() const { return _socket && _socket->IsOpen(); }

    // The next long-connection id: one counter for every long connection of the run,
    // the first read gives 1.
    static std::int32_t SocketConnectionID();
    static void ResetSocketConnectionID();  // tests

protected:
    virtual std::string_view LogTag() const { return {}; }
    // Seconds between finding the connection lost and opening a new one; asked once per
    // heartbeat loop.
    virtual float WaitConnectGapTime() const { return 5; }
    // Called on every open event, whatever the connection says of its state.
    virtual void OnSocketOpen(WebSocket& /*socket*/) {}
    virtual void OnBinary(WebSocket& /*webSocket*/, const std::vector<std::uint8_t>& /*data*/) {}
    // The base counts the heartbeat echo ({"msgType":"hb"}). An override calls it first:
    // a frame that is not JSON throws here and is not handled further.
    virtual void OnReceiveMessage(WebSocket& socket, const std::string& message);

    void Log(std::string_view log, bool needCollect = false) const;
    void LogError(std::string_view log) const;
    void ReportLCConnectStatus(PivotraNetworkReporter::LCConnectStatus status);
    void ReportInitiativeOperation(bool isHeartBeat);
    void ReportSetLCDestination(const WebSocket::Uri& uri);

    std::int32_t _connectionID = 0;
    std::string _url;
    // UTC ms when the last heartbeat frame was sent; 0 before the first.
    std::int64_t _beatSendTimestamp = 0;
    std::shared_ptr<WebSocket> _socket;

private:
    void OnOpen(WebSocket& socket);
    void OnClosed(WebSocket& socket, std::uint16_t code, const std::string& message);
    void OnError(WebSocket& socket, const std::string& error);
    void OnMessage(WebSocket& socket, const std::string& message);
    // Runs one event's handling; an exception ends that event only, logged.
    template <class F>
    void Guard(std::string_view event, F&& handle);
    // Stops event delivery to this object and closes the connection.
    static void Drop(std::shared_ptr<WebSocket>& socket);

    // Routines of this object check it before touching it after a wait.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    static inline std::int32_t s_socketConnectionID = 0;
};

}  // namespace game
