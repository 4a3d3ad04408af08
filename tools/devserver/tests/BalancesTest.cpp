// The balances "game/update/" reads back, answered in-process: a spin leaves the shields
// where the login put them unless its reply speaks of them.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cmd.pb.h"
#include "interface.pb.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/features/Balances.h"
#include "tools/devserver/tests/FormEncode.h"
#include "tools/devserver/tests/InProcessFeatures.h"

namespace devserver {
namespace {

using json = nlohmann::json;

constexpr std::int64_t kUid = 1001;

class BalancesTest : public test::InProcessFeatures {
protected:
    Response Post(const std::string& path, const std::string& body) {
        Request request;
        request.method = "POST";
        request.path = api_.Root() + path;
        request.headers = {{"Vusk-Uid", std::to_string(kUid)}};
        request.body = body;
        return server_.Answer(request);
    }

    void Spin() {
        pb::SlotPlayRpcReq req;
        req.set_multiple(1);
        pb::Rpc rpc;
        rpc.mutable_head()->set_cmd(pb::CMD_SLOT_PLAY_REQ);
        rpc.set_body(req.SerializeAsString());
        const Response response =
            Post("gateway/rpc", "rpcData=" + test::FormEncode(GameApi::Base64Encode(rpc.SerializeAsString())));
        ASSERT_EQ(response.status, 200) << response.body;
    }

    // The reply's data ("_d" of the game API's envelope).
    json Update() {
        const Response response = Post("game/update/", "");
        EXPECT_EQ(response.status, 200) << response.body;
        const json reply = json::parse(response.body, nullptr, false);
        return reply.is_object() ? reply.value("_d", json::object()) : json::object();
    }
};

TEST_F(BalancesTest, ASpinLeavesTheShieldsItsReplyDoesNotSet) {
    struct Case {
        const char* name;
        json reply;  // a SlotPlayRpcRsp in JSON form
        std::int64_t money;
        std::int32_t shield;
    };
    const std::vector<Case> cases = {
        {"a coin spin without shields", {{"Result", {{"Item", {{"Type", "money"}}}, {"Amount", {{"Money", 103000}}}}}},
         103000, 1},
        {"an energy spin", {{"Result", {{"Item", {{"Type", "tili"}}}, {"Amount", {{"Money", 100000}, {"Tili", 58}}}}}},
         100000, 1},
        {"the shield spin", {{"Result", {{"Item", {{"Type", "shield"}}}, {"Amount", {{"Money", 100000}, {"Shield", 2}}}}}},
         100000, 2},
        {"a coin spin that sets them",
         {{"Result", {{"Item", {{"Type", "money"}}}, {"Amount", {{"Money", 100000}, {"Shield", 3}}}}}}, 100000, 3},
        {"a shield spin that leaves none",
         {{"Result", {{"Item", {{"Type", "shield"}}}, {"Amount", {{"Money", 100000}}}}}}, 100000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The login's balances: 100,000 coins and one shield.
        NoteBalances(api_, kUid, {.money = 100000, .shield = 1, .planet = nullptr});
        ASSERT_EQ(Dev("/dev/slot/plays", json{{"replies", {c.reply}}}.dump()).status, 200);
        Spin();
        const json update = Update();
        EXPECT_EQ(update.value("ret", -1), 0) << update.dump();
        EXPECT_EQ(update.value("money", std::int64_t{-1}), c.money) << update.dump();
        EXPECT_EQ(update.value("shield", -1), c.shield) << update.dump();
    }
}

TEST_F(BalancesTest, CoinsGivenOnTopJoinAKnownPlayersBalanceOnly) {
    // A purchase's coins, before the login has noted the player: nobody to give them to.
    BalanceNote bought;
    bought.moneyAdded = 30000;
    NoteBalances(api_, kUid, bought);
    EXPECT_NE(Update().value("ret", 0), 0);
    NoteBalances(api_, kUid, {.money = 100000, .shield = 1, .planet = nullptr});
    NoteBalances(api_, kUid, bought);
    EXPECT_EQ(Update().value("money", std::int64_t{-1}), 130000);
}

}  // namespace
}  // namespace devserver
