// The feature unlock's handlers, answered in-process: a player named by "uid" keeps an
// unlock list of their own, every other player shares one, and an unlock adds to the
// caller's list alone.

#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cmd.pb.h"
#include "engine/Clock.h"
#include "interface.pb.h"
#include "struct.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/tests/FormEncode.h"
#include "tools/devserver/tests/InProcessFeatures.h"

namespace devserver {
namespace {

using json = nlohmann::json;

class UnlockListTest : public test::InProcessFeatures {
protected:
    Response PostList(const std::string& body) {
        Request request;
        request.method = "POST";
        request.path = "/dev/unlock/list";
        request.body = body;
        return server_.Answer(request);
    }
    std::vector<std::string> Unlocked(std::int64_t uid) {
        pb::FuncUnlockGetRsp rsp;
        EXPECT_TRUE(rsp.ParseFromString(Rpc(uid, pb::CMD_FUNC_UNLOCK_GET_REQ, pb::FuncUnlockGetReq().SerializeAsString())));
        return {rsp.funcunlock().unlock().begin(), rsp.funcunlock().unlock().end()};
    }
    int Unlock(std::int64_t uid, const std::string& id) {
        pb::FuncUnlockSetReq req;
        req.set_id(id);
        pb::FuncUnlockSetRsp rsp;
        EXPECT_TRUE(rsp.ParseFromString(Rpc(uid, pb::CMD_FUNC_UNLOCK_SET_REQ, req.SerializeAsString())));
        return rsp.head().code();
    }

    using Ids = std::vector<std::string>;
};

TEST_F(UnlockListTest, ANamedPlayerKeepsTheirOwnListAndTheOthersShareOne) {
    ASSERT_EQ(PostList(R"({"unlock": ["bet"]})").status, 200);
    ASSERT_EQ(PostList(R"({"uid": 1001, "unlock": ["bet", "pet", "family"]})").status, 200);
    EXPECT_EQ(Unlocked(1001), (Ids{"bet", "pet", "family"}));
    EXPECT_EQ(Unlocked(3001), (Ids{"bet"})) << "a player not named uses the shared list";

    // An unlock lands in the caller's list only.
    EXPECT_EQ(Unlock(3001, "pet"), 0);
    EXPECT_EQ(Unlock(1001, "mineShell"), 0);
    EXPECT_EQ(Unlocked(3001), (Ids{"bet", "pet"}));
    EXPECT_EQ(Unlocked(1001), (Ids{"bet", "pet", "family", "mineShell"}));

    // A list without "uid" replaces the shared one, never a named player's.
    ASSERT_EQ(PostList(R"({"unlock": []})").status, 200);
    EXPECT_EQ(Unlocked(3001), Ids{});
    EXPECT_EQ(Unlocked(1001), (Ids{"bet", "pet", "family", "mineShell"}));
}

TEST_F(UnlockListTest, AMalformedListIsRefused) {
    for (const char* body : {R"({"unlock": "bet"})", R"({"uid": "ada", "unlock": []})", "[]"}) {
        SCOPED_TRACE(body);
        EXPECT_EQ(PostList(body).status, 400);
    }
}

}  // namespace
}  // namespace devserver
