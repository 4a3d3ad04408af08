#pragma once
// What the chat server's files share: its state, and one connection from accept to end.
// Beast's templates sit in ChatServer.Accept.cpp (the upgrade) and ChatServer.Frames.cpp
// (frames in and out); the commands in ChatServer.Commands.cpp; the API, the settle and
// the ends in ChatServer.cpp. Only those include this header.

// Before Asio: its headers use std::exchange without including it.
#include <utility>

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

#include "engine/Clock.h"
#include "tools/devserver/ChatServer.h"
#include "tools/devserver/WsServerBase.h"

namespace devserver::chat {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

enum class Phase { Handshake, Open, Done };

struct Conn;

}  // namespace devserver::chat

namespace devserver {

// One frame: the two length words, the head (the uid and the command) and the body.
std::string EncodeChatFrame(const std::string& uid, std::int32_t cmd, const std::string& body);

struct ChatServer::Impl : WsServerBase<ChatServer::Session, chat::Conn> {
    using Conn = chat::Conn;

    explicit Impl(Options o) : WsServerBase("chat server"), options(std::move(o)) {}

    engine::Clock& clock() const { return options.clock ? *options.clock : engine::Clock::Current(); }
    void Accept();
    bool SettledLocked(const std::vector<ClientConnection>& client) const;
    // Queues a binary message to a connection; counts it as pending first.
    void PostLocked(const std::shared_ptr<Conn>& conn, std::string bytes);
    // Handles one received binary message of `conn`, under the lock.
    void OnFrameLocked(const std::shared_ptr<Conn>& conn, const std::string& data);

    Options options;
    std::map<std::string, std::string> keys;   // uid -> login key
    int refuseLogins = 0;
    int withholdEnter = 0;
    std::uint64_t nextMessageId = 1;
    std::vector<std::string> messages;
};

}  // namespace devserver

namespace devserver::chat {

// One TCP connection. Fields under "guarded" belong to the server's mutex; the rest to
// the I/O thread.
struct Conn : std::enable_shared_from_this<Conn> {
    Conn(tcp::socket socket, ChatServer::Impl* server) : ws(std::move(socket)), server(server) {}

    void Start() { ReadRequest(); }
    void ReadRequest();
    void Accept();
    void ReadLoop();
    void Enqueue(std::string bytes);
    void WriteNext();
    void Finish(const char* endedBy);
    void Abort();

    ChatServer::Session* RecordLocked() { return record >= 0 ? &server->records[static_cast<std::size_t>(record)] : nullptr; }

    websocket::stream<tcp::socket, false> ws;
    ChatServer::Impl* server;
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    std::deque<std::string> outbox;
    bool writing = false;
    bool done = false;

    // guarded
    Phase phase = Phase::Handshake;
    std::uint16_t remotePort = 0;
    int record = -1;
    std::size_t framesRead = 0;
    std::size_t framesWritten = 0;
    std::size_t writesPending = 0;
};

}  // namespace devserver::chat
