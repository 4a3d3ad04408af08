#pragma once
// The base of the devserver's tests that talk to a Server over loopback: the server on
// a virtual clock and a client the test pumps, so a request is answered when the test
// settles the server, as a frame of the real client would see it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/Clock.h"
#include "engine/tests/TempDir.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/tests/LoopbackClient.h"

namespace devserver::test {

class LoopbackServerTest : public ::testing::Test {
protected:
    void TearDown() override { server_.reset(); }

    Server::Options ServerOptions() {
        Server::Options options;
        options.clock = &clock_;
        return options;
    }
    // A new server in place of the one before (not started).
    Server& MakeServer() {
        server_.reset();
        server_ = std::make_unique<Server>(ServerOptions());
        return *server_;
    }

    // Settles, then hands back the result of request `id`, if it has one by then.
    std::optional<LoopbackClient::Result> Exchange(int id) {
        EXPECT_TRUE(server_->Settle([this] { return client_.Pump(); }));
        return client_.Take(id);
    }
    // A request to URL, settled; throws when it got no reply.
    LoopbackClient::Result Fetch(const std::string& method, const std::string& url, std::string body = {}) {
        auto result = Exchange(client_.Send(method, url, std::move(body)));
        if (!result) throw std::runtime_error("no reply for " + url);
        return *result;
    }
    LoopbackClient::Result Get(const std::string& url) { return Fetch("GET", url); }

    engine::VirtualClock clock_;
    LoopbackClient client_;
    std::unique_ptr<Server> server_;
};

// With a temporary folder `base_` for the files a test serves.
class LoopbackFolderTest : public LoopbackServerTest {
protected:
    explicit LoopbackFolderTest(const char* name) : temp_(name) {}

    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path path = base_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    engine::test::TempDir temp_;
    std::filesystem::path base_ = temp_.path();
};

}  // namespace devserver::test
