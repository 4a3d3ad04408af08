#pragma once
// The devserver's feature handlers on a server answered in-process (no socket), on a
// virtual clock: the base of tests of one feature's routes.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/Clock.h"
#include "rpc.pb.h"
#include "tools/devserver/AccountLogin.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/tests/FormEncode.h"

namespace devserver::test {

class InProcessFeatures : public ::testing::Test {
protected:
    // FIXTURE_ROOT: the folder the handlers read their fixtures from (none when empty).
    explicit InProcessFeatures(const std::string& fixtureRoot = {})
        : server_(ServerOptions(fixtureRoot)), api_(server_, {}), push_(Options<PushServer::Options>()),
          login_(api_, {}) {
        RegisterFeatures(features_);
    }

    // A POST of BODY to the control route PATH.
    Response Dev(const std::string& path, const std::string& body) {
        Request request;
        request.method = "POST";
        request.path = path;
        request.body = body;
        return server_.Answer(request);
    }

    // The player's remote call, unencrypted: the reply's body.
    std::string Rpc(std::int64_t uid, std::int32_t cmd, const std::string& body) {
        pb::Rpc rpc;
        rpc.mutable_head()->set_cmd(cmd);
        rpc.set_body(body);
        Request request;
        request.method = "POST";
        request.path = api_.Root() + "gateway/rpc";
        request.headers = {{"Vusk-Uid", std::to_string(uid)}};
        request.body = "rpcData=" + FormEncode(GameApi::Base64Encode(rpc.SerializeAsString()));
        const Response response = server_.Answer(request);
        EXPECT_EQ(response.status, 200) << response.body;
        pb::Rpc envelope;
        EXPECT_TRUE(envelope.ParseFromString(response.body));
        return envelope.body();
    }

    // A GET of the control route PATH: its body.
    std::string DevGet(const std::string& path) {
        Request request;
        request.method = "GET";
        request.path = path;
        const Response response = server_.Answer(request);
        EXPECT_EQ(response.status, 200) << path;
        return response.body;
    }

    engine::VirtualClock clock_;
    Server server_;
    GameApi api_;
    PushServer push_;
    AccountLogin login_;  // "account/login", whose replies the features fill in
    FeatureServers features_{.server = server_, .gameApi = api_, .push = push_, .keep = {}, .login = &login_};

private:
    Server::Options ServerOptions(const std::string& fixtureRoot) {
        Server::Options options = Options<Server::Options>();
        options.fixtureRoot = fixtureRoot;
        return options;
    }

    template <class O>
    O Options() {
        O options;
        options.clock = &clock_;
        return options;
    }
};

}  // namespace devserver::test
