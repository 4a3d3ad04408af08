#include "tools/devserver/Server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/Clock.h"
#include "engine/Console.h"
#include "engine/ConsoleOutput.h"
#include "engine/tests/TempDir.h"
#include "tools/devserver/tests/LoopbackServerTest.h"

namespace devserver {
namespace {

using test::LoopbackClient;

class ServerTest : public test::LoopbackServerTest {
protected:
    void SetUp() override {
        MakeServer();
        server_->Handle("POST", "/echo", [](const Request& r) {
            return Response::Text(200, r.method + " " + r.path + " " + r.query + " " + r.body);
        });
        server_->Start();
    }

    std::string Url(const std::string& path) { return server_->BaseUrl() + path; }

    LoopbackClient::Result Round(const std::string& method, const std::string& path, std::string body = {}) {
        return Fetch(method, Url(path), std::move(body));
    }
};

TEST_F(ServerTest, RoutesByMethodAndPathAndRecordsWhatWasSent) {
    server_->Handle("GET", "/cdn/*", [](const Request& r) { return Response::Text(200, "file " + r.path); });

    auto echo = Round("POST", "/echo?a=1&b=x%20y", "payload");
    EXPECT_EQ(echo.status, 200);
    EXPECT_EQ(echo.body, "POST /echo a=1&b=x%20y payload");
    EXPECT_EQ(Round("GET", "/cdn/tables/a.bytes").body, "file /cdn/tables/a.bytes");
    EXPECT_EQ(Round("GET", "/echo").status, 404);   // wrong method
    EXPECT_EQ(Round("POST", "/echo/x").status, 404);  // exact paths do not match below them

    auto sent = server_->Requests("POST", "/echo");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "payload");
    EXPECT_EQ(sent[0].QueryParam("b"), "x y");
    EXPECT_EQ(sent[0].QueryParam("c"), std::nullopt);
    EXPECT_FALSE(sent[0].Header("host").empty());
    EXPECT_EQ(server_->Requests().size(), 4u);
}

// The program's server says which request no route answered, so a run's log check names
// what the client asked of a path the server lacks; a test's server stays quiet.
TEST_F(ServerTest, ARequestNoRouteAnswersIsAWarningOfTheProgramsServer) {
    // The server's thread writes its lines to the program's standard error.
    std::mutex mutex;
    std::vector<std::string> warnings;
    engine::Console::SetStderrEnabled(true);
    engine::SetConsoleOutput([&](engine::LogType type, std::string_view text) {
        std::lock_guard lock(mutex);
        if (type == engine::LogType::Warning) warnings.emplace_back(text.substr(0, text.find('\n')));
    });
    EXPECT_EQ(Round("POST", "/nowhere").status, 404);
    Server::Options options = ServerOptions();
    options.warnUnrouted = true;
    server_ = std::make_unique<Server>(options);
    server_->Handle("POST", "/echo", [](const Request& r) { return Response::Text(200, r.path); });
    server_->Start();
    EXPECT_EQ(Round("POST", "/echo").status, 200);
    EXPECT_EQ(Round("POST", "/report/nowhere/?token=secret").status, 404);
    engine::SetConsoleOutput({});
    EXPECT_EQ(warnings, std::vector<std::string>{"[Warning] devserver: no route for POST /report/nowhere/"});
}

// A record kept from the observer holds a request before its reply leaves, so a
// script that reads it once the client has its reply finds the request there.
TEST_F(ServerTest, TheObserverSeesEachRequestBeforeItIsAnsweredAndTheEarlierOnesAtOnce) {
    std::vector<std::string> seen;  // the observer's calls hold the server's lock
    bool seenBeforeAnswer = false;
    server_->Handle("POST", "/check", [&](const Request&) {
        seenBeforeAnswer = !seen.empty() && seen.back() == "/check";
        return Response::Text(200, "ok");
    });
    Round("POST", "/echo", "before");
    server_->OnReceived([&](const Request& r) { seen.push_back(r.path); });
    EXPECT_EQ(seen, (std::vector<std::string>{"/echo"})) << "the requests kept so far come at once";
    Round("POST", "/check");
    EXPECT_TRUE(seenBeforeAnswer) << "the observer sees a request before its handler answers it";
    Round("GET", "/nowhere");
    EXPECT_EQ(seen, (std::vector<std::string>{"/echo", "/check", "/nowhere"})) << "unrouted requests too";
    server_->OnReceived({});
    Round("POST", "/echo", "after");
    EXPECT_EQ(seen.size(), 3u) << "an empty observer ends the calls";
}

TEST_F(ServerTest, LaterRouteOverridesAndAThrowingHandlerAnswers500) {
    server_->Handle("POST", "/echo", [](const Request&) -> Response { throw std::runtime_error("broken"); });
    auto r = Round("POST", "/echo");
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.body, "broken");
}

TEST_F(ServerTest, FaultsAndScriptsApplyToTheNextRequestsInOrder) {
    server_->Inject("POST", "/echo", Fault::Refuse());
    server_->Inject("POST", "/echo", Fault::Status(503));
    server_->Script("POST", "/echo", Response::Text(201, "scripted"));

    auto refused = Round("POST", "/echo");
    EXPECT_NE(refused.code, CURLE_OK);
    auto unavailable = Round("POST", "/echo");
    EXPECT_EQ(unavailable.status, 503);
    EXPECT_EQ(unavailable.body, "");
    auto scripted = Round("POST", "/echo");
    EXPECT_EQ(scripted.status, 201);
    EXPECT_EQ(scripted.body, "scripted");
    EXPECT_EQ(Round("POST", "/echo", "x").body, "POST /echo  x");
    // Refused and faulted requests are recorded too.
    EXPECT_EQ(server_->RequestCount("POST", "/echo"), 4u);
}

TEST_F(ServerTest, AStandingFaultLastsUntilCleared) {
    server_->Inject("POST", "/echo", Fault::Status(500), -1);
    EXPECT_EQ(Round("POST", "/echo").status, 500);
    EXPECT_EQ(Round("POST", "/echo").status, 500);
    server_->ClearFaults();
    EXPECT_EQ(Round("POST", "/echo").status, 200);
}

TEST_F(ServerTest, ADelayedReplyLeavesOnceItsTimeHasComeOnTheServerClock) {
    server_->Settler([this] { return client_.Pump(); });  // settle-only release
    server_->Inject("POST", "/echo", Fault::Delay(2.0));
    int id = client_.Send("POST", Url("/echo"), "late");

    EXPECT_FALSE(Exchange(id));  // held: the settle does not wait for it
    clock_.Advance(1.9);
    EXPECT_FALSE(Exchange(id));
    clock_.Advance(0.1);
    auto r = Exchange(id);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, "POST /echo  late");
}

TEST_F(ServerTest, ADroppedRequestIsHeldUntilTheClientGivesUp) {
    server_->Inject("POST", "/echo", Fault::Drop());
    int dropped = client_.Send("POST", Url("/echo"));
    EXPECT_FALSE(Exchange(dropped));
    clock_.Advance(3600);
    EXPECT_FALSE(Exchange(dropped));

    // Once the client closes its end, a new request is waited for again.
    client_.Abort(dropped);
    int next = client_.Send("POST", Url("/echo"), "again");
    auto r = Exchange(next);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, "POST /echo  again");
}

// Sequential requests share one kept connection; a client's "Connection: close" and the
// faults that end a connection still end it, and the next request finds a fresh one.
TEST_F(ServerTest, AConnectionIsKeptForTheNextRequestUntilAskedOrFaultedToClose) {
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Round("POST", "/echo", "x").status, 200);
    EXPECT_EQ(server_->Accepted(), 1u);

    server_->Inject("POST", "/echo", Fault::Status(503));
    EXPECT_EQ(Round("POST", "/echo").status, 503);
    EXPECT_EQ(Round("POST", "/echo").status, 200);
    EXPECT_EQ(server_->Accepted(), 1u);  // an error status is still a whole reply

    struct Case {
        const char* what;
        Fault fault;
    };
    for (const Case& c : {Case{"refused", Fault::Refuse()}, Case{"cut", Fault::CutBody()}}) {
        SCOPED_TRACE(c.what);
        const std::size_t before = server_->Accepted();
        const std::size_t logged = server_->RequestCount("POST", "/echo");
        server_->Inject("POST", "/echo", c.fault);
        EXPECT_NE(Round("POST", "/echo", "y").code, CURLE_OK);
        EXPECT_EQ(server_->RequestCount("POST", "/echo"), logged + 1);  // the faulted request, once
        auto next = Round("POST", "/echo", "z");
        EXPECT_EQ(next.code, CURLE_OK);
        EXPECT_EQ(next.body, "POST /echo  z");
        EXPECT_GT(server_->Accepted(), before);
    }

    const std::size_t before = server_->Accepted();
    auto id = client_.Send("POST", Url("/echo"), "bye", {"Connection: close"});
    ASSERT_TRUE(Exchange(id));
    EXPECT_EQ(Round("POST", "/echo").status, 200);
    EXPECT_EQ(server_->Accepted(), before + 1);  // the closed one was not reused
}

TEST_F(ServerTest, FixturesAreReadOnlyFromBelowTheirFolder) {
    namespace fs = std::filesystem;
    const engine::test::TempDir temp("devserver-fixtures");
    const fs::path base = temp.path();
    fs::path root = base / "root";
    fs::create_directories(root / "sub");
    std::ofstream(root / "sub" / "a.json") << "{}";
    std::ofstream(base / "outside.json") << "secret";

    Server::Options options = ServerOptions();
    options.fixtureRoot = root.string();
    Server server(options);
    EXPECT_EQ(server.ReadFixture("sub/a.json"), "{}");
    EXPECT_EQ(server.ReadFixture("missing.json"), std::nullopt);
    EXPECT_EQ(server.ReadFixture("../outside.json"), std::nullopt);
    EXPECT_EQ(server.ReadFixture("sub/../../outside.json"), std::nullopt);
    EXPECT_EQ(server.ReadFixture((root / "sub" / "a.json").string()), std::nullopt);
}

}  // namespace
}  // namespace devserver
