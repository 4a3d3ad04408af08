/*
 * Logs devices in over HTTP against a server the test starts itself, and checks which player id
 * each one gets. A test first calls Start, which builds the game API on a new server and the login
 * handler on that API, then starts the server. Login posts one login and hands back the parsed
 * reply, while Round carries the plain requests to the dev path. Pins, ids given out and hooks
 * live in the login handler, so the order of logins within a test decides the ids expected.
 */
#include "tools/devserver/AccountLogin.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "interface.pb.h"
#include "rpc.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/tests/LoopbackServerTest.h"
#include "tools/devserver/tests/FormEncode.h"

namespace devserver {
namespace {

using test::LoopbackClient;

using test::FormEncode;

class AccountLoginTest : public test::LoopbackServerTest {
protected:
    // The login handler was built on the API, and the API on the server, so they go in the reverse
    // order before the base class tears down the rest.
    void TearDown() override {
        login_.reset();
        api_.reset();
        LoopbackServerTest::TearDown();
    }

    // A test may call this again to begin afresh: the old handler and API go before a new server
    // is made, and ids count from 10001 again. Both new objects exist before the server starts, so
    // no request can come in ahead of them.
    void Start(bool perDevice) {
        login_.reset();
        api_.reset();
        GameApi::Options apiOptions;
        apiOptions.symKey = "0123456789abcdef";
        api_ = std::make_unique<GameApi>(MakeServer(), apiOptions);
        AccountLogin::Options loginOptions;
        loginOptions.playerPerDevice = perDevice;
        login_ = std::make_unique<AccountLogin>(*api_, loginOptions);
        server_->Start();
    }

    LoopbackClient::Result Round(const std::string& method, const std::string& path, std::string body = {}) {
        return Fetch(method, server_->BaseUrl() + path, std::move(body));
    }

    // A login of that device (a guest's unless told otherwise), unencrypted.
    pb::AccountLoginRsp Login(const std::string& device, pb::LoginType type = pb::LoginTypeGuest) {
        pb::AccountLoginReq req;
        req.set_logintype(type);
        req.set_openudid(device);
        // Only the body is filled in, no command number: the path posted to says which call this
        // is.
        pb::Rpc rpc;
        rpc.set_body(req.SerializeAsString());
        // Base64 may hold "+", "/" and "=", which have meanings of their own in a form, so the
        // text is form-encoded on top.
        const auto reply = Round("POST", api_->Root() + AccountLogin::Path,
                                 "rpcData=" + FormEncode(GameApi::Base64Encode(rpc.SerializeAsString())));
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
        // method returns one. After a failure the caller goes on with whatever was parsed, so its
        // own checks are likely to fail too.
        EXPECT_EQ(reply.status, 200) << reply.body;
        pb::Rpc envelope;
        pb::AccountLoginRsp rsp;
        EXPECT_TRUE(envelope.ParseFromString(reply.body) && rsp.ParseFromString(envelope.body()));
        return rsp;
    }

    std::unique_ptr<GameApi> api_;
    // Declared after api_, so that default destruction would also drop it first.
    std::unique_ptr<AccountLogin> login_;
};

TEST_F(AccountLoginTest, EachGuestDeviceIsAPlayerOfItsOwnAndAPinnedOneIsTheFixturePlayer) {
    struct Case {
        const char* name;
        bool perDevice;
        std::vector<std::pair<std::string, std::int32_t>> pins;
        std::vector<std::string> devices;
        std::vector<std::int64_t> uids;
    };
    // In "pinned to a fresh uid", x holds 10002 by its pin, so a gets 10001, b skips to 10003 and
    // x logs in as 10002. In "no device id" the empty device plays as 10001 without using the
    // number up, so a still gets 10001. A pin outside the counted range, such as 1001, leaves no
    // gap in it.
    const Case cases[] = {
        {"one player", false, {}, {"a", "b", "a"}, {10001, 10001, 10001}},
        {"per device", true, {}, {"a", "b", "a", "c"}, {10001, 10002, 10001, 10003}},
        {"pinned", true, {{"b", 1001}}, {"a", "b", "c"}, {10001, 1001, 10002}},
        {"pinned first", true, {{"a", 1001}}, {"a", "b"}, {1001, 10001}},
        {"pinned to a fresh uid", true, {{"x", 10002}}, {"a", "b", "x"}, {10001, 10003, 10002}},
        {"no device id", true, {}, {"", "a"}, {10001, 10001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own start, or the ids and pins of the case before would shift its
        // numbers.
        Start(c.perDevice);
        for (const auto& [device, uid] : c.pins) EXPECT_TRUE(login_->Pin(device, uid));
        std::vector<std::int64_t> uids;
        for (const std::string& device : c.devices) {
            const pb::AccountLoginRsp rsp = Login(device);
            EXPECT_EQ(rsp.head().code(), 0);
            EXPECT_EQ(rsp.infosync().chatinfo().id(), std::to_string(rsp.profile().uid()));
            EXPECT_EQ(rsp.profile().info().name(), "Guest" + std::to_string(rsp.profile().uid()));
            uids.push_back(rsp.profile().uid());
        }
        EXPECT_EQ(uids, c.uids);
    }
}

TEST_F(AccountLoginTest, APlatformLoginStaysTheOnePlayerUnlessItsDeviceIsPinned) {
    Start(true);
    EXPECT_EQ(Login("a").profile().uid(), 10001);
    EXPECT_EQ(Login("b", pb::LoginTypeFacebook).profile().uid(), 10001);
    // The platform login above did not tie b to 10001, so as a guest b is new and gets the next
    // number.
    EXPECT_EQ(Login("b").profile().uid(), 10002);
    // Friends on the social network each sign in through it, on their own devices.
    ASSERT_TRUE(login_->Pin("ada", 1001));
    ASSERT_TRUE(login_->Pin("bruno", 1002));
    EXPECT_EQ(Login("ada", pb::LoginTypeFacebook).profile().uid(), 1001);
    EXPECT_EQ(Login("bruno", pb::LoginTypeFacebook).profile().uid(), 1002);
    EXPECT_EQ(Login("c", pb::LoginTypeFacebook).profile().uid(), 10001) << "an unpinned device: the one player";
    // The guests a and b took 10001 and 10002; neither the pins nor the platform logins moved the
    // count, which makes c 10003.
    EXPECT_EQ(Login("c").profile().uid(), 10003) << "a platform login assigns no fresh player";
}

TEST_F(AccountLoginTest, TheDevPathPinsADeviceAndListsThePlayers) {
    Start(true);
    EXPECT_EQ(Round("POST", "/dev/login", R"({"device": "phone-b", "uid": 1001})").status, 200);
    // The uid must be a whole JSON number above zero. Cut to 32 bits, -3000000000 would turn into
    // 1294967296 and pass as positive, so this row shows that the sign is checked on the full
    // value.
    for (const char* bad : {"", "{}", R"({"device": "", "uid": 1})", R"({"device": "x", "uid": "1"})",
                            R"({"device": "x", "uid": 0})", R"({"device": "x", "uid": -3000000000})",
                            R"({"device": "x", "uid": 1.5})"})
        EXPECT_EQ(Round("POST", "/dev/login", bad).status, 400) << bad;
    // Player ids are 64-bit: one past 32 bits is pinned and comes back whole.
    EXPECT_EQ(Round("POST", "/dev/login", R"({"device": "phone-c", "uid": 4294967296})").status, 200);
    EXPECT_EQ(Login("phone-a").profile().uid(), 10001);
    EXPECT_EQ(Login("phone-b").profile().uid(), 1001);
    // Cut to 32 bits this id would be 0.
    EXPECT_EQ(Login("phone-c").profile().uid(), 4294967296);
    // Compared as text, so key order and spacing count. The list holds assigned players as well as
    // pinned ones, and no "x", since the refused bodies pinned nothing.
    EXPECT_EQ(Round("GET", "/dev/login").body, R"({"phone-a":10001,"phone-b":1001,"phone-c":4294967296})");

    // With one player for all devices a pin has nothing to act on: it is refused with 409 and the
    // device stays 10001.
    Start(false);
    EXPECT_EQ(Round("POST", "/dev/login", R"({"device": "phone-b", "uid": 1001})").status, 409);
    EXPECT_EQ(Login("phone-b").profile().uid(), 10001);
}

TEST_F(AccountLoginTest, LoginHooksSeeThePlayerAndFillTheReply) {
    Start(true);
    std::vector<std::int64_t> seen;
    login_->OnLogin([&seen](std::int64_t uid, pb::AccountLoginRsp& reply) {
        seen.push_back(uid);
        reply.mutable_profile()->mutable_info()->set_name("Player " + std::to_string(uid));
    });
    // The next login alone fails. It never reaches the hook, which is why seen ends with two ids
    // after three logins.
    login_->FailNext(100001);
    EXPECT_EQ(Login("a").head().code(), 100001);
    // The hook runs once the profile is filled, so its name replaces the "Guest" one.
    EXPECT_EQ(Login("a").profile().info().name(), "Player 10001");
    EXPECT_EQ(Login("b").profile().info().name(), "Player 10002");
    EXPECT_EQ(seen, (std::vector<std::int64_t>{10001, 10002}));
}

// The union's fixture members log in with their union and position; others without one.
TEST_F(AccountLoginTest, AUnionMemberLogsInWithTheUnion) {
    Start(true);
    PushServer push;
    FeatureServers features{.server = *server_, .gameApi = *api_, .push = push, .keep = {}, .login = login_.get()};
    RegisterFeatures(features);
    // The device names mean nothing by themselves; the pins tie them to the ids of union members.
    // The newcomer has no pin and logs in as a fresh player without a union.
    login_->Pin("chief", 1001);
    login_->Pin("elder", 1003);
    struct Case {
        const char* device;
        int unionId;
        int position;
    };
    for (const Case& c : {Case{"chief", 77, 1}, Case{"elder", 77, 3}, Case{"newcomer", 0, 0}}) {
        SCOPED_TRACE(c.device);
        const pb::AccountLoginRsp rsp = Login(c.device);
        EXPECT_EQ(rsp.profile().family().familyid(), c.unionId);
        EXPECT_EQ(rsp.profile().family().position(), c.position);
        EXPECT_EQ(rsp.profile().family().familyname(), c.unionId ? "Reef" : "");
    }
}

}  // namespace
}  // namespace devserver
