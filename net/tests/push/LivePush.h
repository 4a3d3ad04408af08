#pragma once
// The devserver's push WebSocket on loopback, settled before every frame, and the game's
// push client of the player logged in on it: for tests of what a pushed frame does once
// the client has it.

#include <memory>

#include "core/UserData.h"
#include "engine/Engine.h"
#include "net/WebSocketClient.h"
#include "net/tests/push/SocketProbe.h"
#include "tools/devserver/PushServer.h"

namespace game::test {

class LivePush {
public:
    // Starts the server, points `user` (player 1001) at it and connects a client; the
    // login is in once LoggedIn().
    void Open(engine::Engine& engine, UserData& user) {
        server_ = std::make_unique<devserver::PushServer>(devserver::PushServer::Options{.clock = &engine.clock()});
        server_->Start();
        settler_ = engine.AddSettler(server_->Settler(&WebSocketConnections));
        user.uid = 1001;
        user.mtkey = "mk-1001";
        user.socketUrl = server_->Url();
        client_ = std::make_unique<WebSocketClient>(true);
    }
    bool LoggedIn() const {
        return client_->IsConnected() && server_->Sessions().size() == 1 && server_->Sessions()[0].loggedIn;
    }
    // Closes the client (a frame lets the close go out) and stops the server.
    void Close(engine::Engine& engine) {
        client_.reset();
        engine.RunFrame();
        engine.RemoveSettler(settler_);
        server_->Stop();
    }
    devserver::PushServer& server() { return *server_; }

private:
    std::unique_ptr<devserver::PushServer> server_;
    std::unique_ptr<WebSocketClient> client_;
    int settler_ = 0;
};

}  // namespace game::test
