#pragma once
// What the chat server's files share: its state, and one connection from accept to end.
// Beast's templates sit in ChatServer.Accept.cpp (the upgrade) and ChatServer.Frames.cpp
// (frames in and out); the commands in ChatServer.Commands.cpp; the API and the settle
// in ChatServer.cpp. Only those include this header.

#include <map>
#include <string>

#include "engine/Clock.h"
#include "tools/devserver/ChatServer.h"
#include "tools/devserver/WsConn.h"
#include "tools/devserver/WsServerBase.h"

namespace devserver::chat {

using namespace wsnames;

enum class Phase { Handshake, Open, Done };

struct Conn;

}  // namespace devserver::chat

namespace devserver {

// One frame: the two length words, the head (the uid and the command) and the body.
std::string EncodeChatFrame(const std::string& uid, std::int32_t cmd, const std::string& body);

struct ChatServerImpl : WsServerBase<ChatServer::Session, chat::Conn> {
    using Conn = chat::Conn;
    using Options = ChatServer::Options;
    using ClientConnection = WsClientConnection;

    explicit ChatServerImpl(Options o) : WsServerBase("chat"), options(std::move(o)) {}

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

// One TCP connection.
struct Conn : WsConn<Conn, ChatServerImpl, tcp::socket, std::string, Phase> {
    using WsConn::WsConn;

    static bool Counted(const std::string&) { return true; }
    tcp::socket& socket() { return ws.next_layer(); }

    void ReadRequest();
    void Answer();
    void ReadLoop();
    void WriteNext();

    // guarded
    std::size_t framesRead = 0;
};

}  // namespace devserver::chat
