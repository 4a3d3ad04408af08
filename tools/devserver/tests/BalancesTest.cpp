// The balances "game/update/" reads back, answered in-process: a spin leaves the shields
// where the login put them unless its reply speaks of them, and sets the energy; a build
// sets the stars; the coin exchange spends the same coins.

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

    // A remote call of `cmd` with `req`: the reply message's bytes.
    std::string Call(std::int32_t cmd, const google::protobuf::Message& req) {
        pb::Rpc rpc;
        rpc.mutable_head()->set_cmd(cmd);
        rpc.set_body(req.SerializeAsString());
        const Response response =
            Post("gateway/rpc", "rpcData=" + test::FormEncode(GameApi::Base64Encode(rpc.SerializeAsString())));
        EXPECT_EQ(response.status, 200) << response.body;
        pb::Rpc envelope;
        EXPECT_TRUE(envelope.ParseFromString(response.body));
        return envelope.body();
    }

    void Spin() {
        pb::SlotPlayRpcReq req;
        req.set_multiple(1);
        Call(pb::CMD_SLOT_PLAY_REQ, req);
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
        std::int64_t energy;
    };
    const std::vector<Case> cases = {
        {"a coin spin without shields",
         {{"Result", {{"Item", {{"Type", "money"}}}, {"Amount", {{"Money", 103000}, {"Tili", 49}}}}}}, 103000, 1, 49},
        {"an energy spin", {{"Result", {{"Item", {{"Type", "tili"}}}, {"Amount", {{"Money", 100000}, {"Tili", 58}}}}}},
         100000, 1, 58},
        {"the shield spin",
         {{"Result", {{"Item", {{"Type", "shield"}}}, {"Amount", {{"Money", 100000}, {"Tili", 57}, {"Shield", 2}}}}}},
         100000, 2, 57},
        {"a coin spin that sets them",
         {{"Result", {{"Item", {{"Type", "money"}}}, {"Amount", {{"Money", 100000}, {"Shield", 3}}}}}}, 100000, 3, 0},
        {"a shield spin that leaves none",
         {{"Result", {{"Item", {{"Type", "shield"}}}, {"Amount", {{"Money", 100000}, {"Tili", 9}}}}}}, 100000, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The login's balances: 100,000 coins, 50 energy, 4 stars and one shield.
        BalanceNote login{.money = 100000, .shield = 1, .planet = nullptr};
        login.energy = 50;
        login.star = 4;
        NoteBalances(api_, kUid, login);
        ASSERT_EQ(Dev("/dev/slot/plays", json{{"replies", {c.reply}}}.dump()).status, 200);
        Spin();
        const json update = Update();
        EXPECT_EQ(update.value("ret", -1), 0) << update.dump();
        EXPECT_EQ(update.value("money", std::int64_t{-1}), c.money) << update.dump();
        EXPECT_EQ(update.value("shield", -1), c.shield) << update.dump();
        EXPECT_EQ(update.value("tili", std::int64_t{-1}), c.energy) << update.dump();
        EXPECT_EQ(update.value("star", std::int64_t{-1}), 4) << "a spin leaves the stars";
    }
}

TEST_F(BalancesTest, ABuildSetsTheStarsAndTheCoinExchangeSpendsTheSameCoins) {
    BalanceNote login{.money = 100000, .shield = 1, .planet = nullptr};
    login.energy = 50;
    login.star = 0;
    NoteBalances(api_, kUid, login);
    // The built-in first build: building 1 to level 1 for 1,000 coins, one star.
    Call(pb::CMD_PLANET_OPERATION_REQ, pb::PlanetOperationReq());
    json update = Update();
    EXPECT_EQ(update.value("money", std::int64_t{-1}), 99000);
    EXPECT_EQ(update.value("star", std::int64_t{-1}), 1);
    EXPECT_EQ(update.value("tili", std::int64_t{-1}), 50) << "a build leaves the energy";

    // A product at 1,000 coins, bought twice: its price comes off the coins the build left,
    // and the reply tells the coins left.
    const json tables = {{"PayPrice", {{"ary", {{{"PriceID", 3}, {"Price", 1000}, {"BuyType", 1}}}}}},
                         {"ProductInfo", {{"ary", {{{"PID", 203}, {"PriceID", 3}, {"BuyItem", {{{"type", "tili"}, {"num", 30}}}}}}}}}};
    ASSERT_EQ(Dev("/dev/shop/tables", tables.dump()).status, 200);
    pb::PayExchangeReq req;
    req.set_configid(203);
    req.set_count(2);
    pb::PayExchangeRsp rsp;
    ASSERT_TRUE(rsp.ParseFromString(Call(pb::CMD_PAY_EXCHANGE_REQ, req)));
    ASSERT_EQ(rsp.head().code(), 0);
    ASSERT_EQ(rsp.rewardlist().amount_size(), 1);
    EXPECT_EQ(rsp.rewardlist().amount(0).type(), "money");
    EXPECT_EQ(rsp.rewardlist().amount(0).num(), 97000);
    EXPECT_EQ(Update().value("money", std::int64_t{-1}), 97000);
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
