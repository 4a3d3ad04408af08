#pragma once
// Set-up for the push channel's tests: a fresh engine on a virtual clock stepping 20 ms
// per frame (so milliseconds come out whole), the devserver's push WebSocket on
// loopback whose settle runs before every frame (a frame sent is there at the next
// frame), a player record pointing at it, and the SDK's long-connection statistics
// recorded as short texts ("start/1", "connected/1", "hb/1/120", ...).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/tests/CoreFakes.h"
#include "core/CoroutineProxy.h"
#include "core/UserData.h"
#include "core/Yielders.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/Engine.h"
#include "net/MarrowbyWebSocketBase.h"
#include "net/NetSettings.h"
#include "net/PivotraNetworkReporter.h"
#include "net/PushDispatch.h"
#include "net/ServerHostConfig.h"
#include "net/WebSocket.h"
#include "net/WebSocketClient.h"
#include "net/tests/push/RecordedStats.h"
#include "net/tests/push/SocketProbe.h"
#include "tools/devserver/PushServer.h"

namespace game::test {

class PushTest : public ServicesTest {
protected:
    static constexpr double kFrame = 0.02;

    void SetUp() override {
        ServicesTest::SetUp();
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(engine::Engine::Options{.fastDeltaSeconds = kFrame});
        ResetState();
        stats_ = std::make_shared<RecordedStats>();
        PivotraNetworkReporter::Instance().SetNetStat(stats_, stats_);
        push_ = std::make_unique<devserver::PushServer>(devserver::PushServer::Options{.clock = &engine().clock()});
        push_->Start();
        settler_ = engine().AddSettler(push_->Settler(&ClientConnections));
        user_ = Services::Get<ISessionState>().userData();
        user_->uid = 1001;
        user_->mtkey = "mk-1001";
        user_->socketUrl = push_->Url();
    }

    void TearDown() override {
        client_.reset();
        engine().RunFrame();  // lets the closes go out
        engine().RemoveSettler(settler_);
        push_->Stop();
        engine_.reset();
        ResetState();
        ServicesTest::TearDown();
    }

    static void ResetState() {
        Yielders::ClearWaitForSeconds();
        test::ResetCoreFakes();
    }

    static std::vector<devserver::PushServer::ClientConnection> ClientConnections() { return WebSocketConnections(); }

    // A push client of the test player; test-pack rules unless told otherwise.
    WebSocketClient& Connect(bool isTestPack = true) {
        client_ = std::make_unique<WebSocketClient>(isTestPack);
        return *client_;
    }
    // Connects and runs a frame, so the connection is open and the login is in.
    WebSocketClient& Connected() {
        Connect();
        engine().RunFrames(2);
        EXPECT_TRUE(client_->IsConnected());
        return *client_;
    }
    // Starts the heartbeat as the game controller does; returns the clock at its start.
    double StartHeartbeat() {
        CoroutineProxy::Start(client_->Heartbeat());
        return Now();
    }

    double Now() { return engine().clock().MonotonicSeconds(); }
    // Runs frames until `seconds` of virtual time have passed since `from`.
    void RunUntil(double from, double seconds) {
        while (Now() < from + seconds - 1e-9) engine().RunFrame();
    }

    devserver::PushServer::Session Session(std::size_t index) {
        auto sessions = push_->Sessions();
        if (index >= sessions.size()) {
            ADD_FAILURE() << "no session " << index;
            return {};
        }
        return sessions[index];
    }

    std::unique_ptr<devserver::PushServer> push_;
    std::shared_ptr<RecordedStats> stats_;
    std::shared_ptr<UserData> user_;
    std::unique_ptr<WebSocketClient> client_;
    int settler_ = 0;
};

}  // namespace game::test
