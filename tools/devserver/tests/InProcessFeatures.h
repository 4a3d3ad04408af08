#pragma once
// The devserver's feature handlers on a server answered in-process (no socket), on a
// virtual clock: the base of tests of one feature's routes.

#include <gtest/gtest.h>

#include <string>

#include "engine/Clock.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"

namespace devserver::test {

class InProcessFeatures : public ::testing::Test {
protected:
    InProcessFeatures() : server_(Options<Server::Options>()), api_(server_, {}), push_(Options<PushServer::Options>()) {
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

    engine::VirtualClock clock_;
    Server server_;
    GameApi api_;
    PushServer push_;
    FeatureServers features_{.server = server_, .gameApi = api_, .push = push_, .keep = {}, .login = nullptr};

private:
    template <class O>
    O Options() {
        O options;
        options.clock = &clock_;
        return options;
    }
};

}  // namespace devserver::test
