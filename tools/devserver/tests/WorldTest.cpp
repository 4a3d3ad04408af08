/*
 * Checks that a world, a JSON list of requests, is applied to a server step by step and that a bad
 * one is refused with an error naming the trouble. The fixture's small handlers record what
 * reaches them or refuse it, so order, method and body can be compared. The last test applies the
 * worlds in the fixture folder to a server with the real features registered.
 */
#include "tools/devserver/World.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "tools/devserver/AccountLogin.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"

namespace devserver {
namespace {

class WorldTest : public ::testing::Test {
protected:
    WorldTest() : server_(Options()) {
        server_.Handle("POST", "/dev/echo", [this](const Request& request) {
            seen_.push_back(request.method + " " + request.body);
            return Response::Text(200, "ok");
        });
        server_.Handle("GET", "/dev/echo", [this](const Request& request) {
            seen_.push_back(request.method + " " + request.body);
            return Response::Text(200, "ok");
        });
        server_.Handle("POST", "/dev/refuse", [](const Request&) { return Response::Text(400, "want more"); });
        // This handler would answer 200, so a world that names it can only be refused for its
        // path.
        server_.Handle("POST", "/game/thing", [](const Request&) { return Response::Text(200, "ok"); });
    }
    Server::Options Options() {
        Server::Options options;
        options.clock = &clock_;
        return options;
    }

    // Declared before server_, whose options hold its address: members are built in this order and
    // destroyed in reverse, so the clock outlives the server.
    engine::VirtualClock clock_;
    Server server_;
    std::vector<std::string> seen_;
};

TEST_F(WorldTest, RequestsApplyInOrderWithTheirMethodAndBody) {
    // One step for each form of body: an object is sent as compact JSON, a missing body as empty
    // text, and a string as it is, without quotes. A step without "method" is a POST.
    const std::size_t applied = ApplyWorld(server_, R"({"about": "two steps", "requests": [
        {"path": "/dev/echo", "body": {"uid": 1002}},
        {"method": "GET", "path": "/dev/echo"},
        {"path": "/dev/echo", "body": "as it is"}]})");
    EXPECT_EQ(applied, 3u);
    EXPECT_EQ(seen_, (std::vector<std::string>{"POST {\"uid\":1002}", "GET ", "POST as it is"}));
    EXPECT_TRUE(server_.Requests().empty()) << "a world's requests are not the run's record";
}

TEST_F(WorldTest, AWorldThatDoesNotFitItsHandlersIsRefusedNamingTheStep) {
    struct Case {
        const char* world;
        const char* named;
    };
    // The first world has a good step before the refused one, so the message must name the second
    // path. Each "named" text is a part of the expected message, not the whole of it.
    const Case cases[] = {
        {R"({"requests": [{"path": "/dev/echo"}, {"path": "/dev/refuse", "body": {}}]})", "/dev/refuse answered 400"},
        {R"({"requests": [{"path": "/dev/nowhere"}]})", "/dev/nowhere answered 404"},
        {R"({"requests": [{"path": "/game/thing"}]})", "not a control path"},
        {R"({"requests": [{"body": {}}]})", "names no path"},
        {R"({"steps": []})", "a world is"},
        {"not json", "a world is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world);
        try {
            ApplyWorld(server_, c.world);
            // Reached only when ApplyWorld did not throw.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

TEST_F(WorldTest, AMissingFileIsRefused) {
    EXPECT_THROW(ApplyWorldFile(server_, (std::filesystem::path(::testing::TempDir()) / "no-world.json").string()),
                 std::runtime_error);
}

// Every shipped world fits the features' handlers as they are.
TEST(ShippedWorlds, ApplyToTheFeaturesHandlers) {
    std::size_t worlds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(WORLD_FIXTURE_DIR)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        // Every world gets a clock, server and features of its own, so none can pass thanks to
        // state an earlier one left behind.
        engine::VirtualClock clock;
        Server::Options options;
        options.clock = &clock;
        Server server(options);
        GameApi::Options apiOptions;
        apiOptions.symKey = "0123456789abcdef";
        GameApi api(server, apiOptions);
        AccountLogin::Options loginOptions;
        loginOptions.playerPerDevice = true;
        AccountLogin login(api, loginOptions);
        PushServer::Options pushOptions;
        pushOptions.clock = &clock;
        PushServer push(pushOptions);
        FeatureServers features{.server = server, .gameApi = api, .push = push, .keep = {}, .login = &login};
        RegisterFeatures(features);
        EXPECT_GT(ApplyWorldFile(server, entry.path().string()), 0u);
        ++worlds;
    }
    // Without this, a folder with no worlds in it would pass.
    EXPECT_GE(worlds, 1u);
}

}  // namespace
}  // namespace devserver
