// The shop's coin exchange (360703), answered in-process: a card box carries the cards
// posted for its type as inner rewards, once per box bought.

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

using test::FormEncode;

class ShopExchangeTest : public test::InProcessFeatures {
protected:
    ShopExchangeTest() {
        const json tables = {
            {"PayPrice", {{"ary", {{{"PriceID", 3}, {"Price", 1000}, {"BuyType", 1}}}}}},
            {"ProductInfo",
             {{"ary",
               {{{"PID", 201}, {"PriceID", 3}, {"BuyItem", {{{"type", "guardCardBox"}, {"num", 1}, {"param", 1}}}}},
                {{"PID", 202}, {"PriceID", 3}, {"BuyItem", {{{"type", "guardCardBox"}, {"num", 1}, {"param", 2}}}}},
                {{"PID", 203}, {"PriceID", 3}, {"BuyItem", {{{"type", "tili"}, {"num", 30}, {"param", 1}}}}},
                {{"PID", 204}, {"PriceID", 3}, {"BuyItem", {{{"type", "limitCardBox"}, {"num", 1}, {"param", 72}}}}}}}}}};
        EXPECT_EQ(Dev("/dev/shop/tables", tables.dump()).status, 200);
    }

    pb::PayExchangeRsp Exchange(std::int32_t pid, std::int32_t count) {
        pb::PayExchangeReq req;
        req.set_configid(pid);
        req.set_count(count);
        pb::Rpc rpc;
        rpc.mutable_head()->set_cmd(pb::CMD_PAY_EXCHANGE_REQ);
        rpc.set_body(req.SerializeAsString());
        Request request;
        request.method = "POST";
        request.path = api_.Root() + "gateway/rpc";
        request.headers = {{"Vusk-Uid", "1001"}};
        request.body = "rpcData=" + FormEncode(GameApi::Base64Encode(rpc.SerializeAsString()));
        const Response response = server_.Answer(request);
        EXPECT_EQ(response.status, 200) << response.body;
        pb::Rpc envelope;
        EXPECT_TRUE(envelope.ParseFromString(response.body));
        pb::PayExchangeRsp rsp;
        EXPECT_TRUE(rsp.ParseFromString(envelope.body()));
        return rsp;
    }

};

TEST_F(ShopExchangeTest, ACardBoxCarriesThePostedCardsOfItsType) {
    ASSERT_EQ(Dev("/dev/shop/boxes", R"({"1": [1100, 1101], "72": [1200]})").status, 200);
    struct Case {
        const char* name;
        std::int32_t pid, count;
        std::int64_t num;        // the item's amount
        std::vector<int> cards;  // the inner rewards' card ids, in order
    };
    const std::vector<Case> cases = {
        {"a box of a posted type", 201, 1, 1, {1100, 1101}},
        {"two boxes, each with its cards", 201, 2, 2, {1100, 1101, 1100, 1101}},
        {"a box type nothing was posted for", 202, 1, 1, {}},
        {"an item that is no box, of the same sub-key", 203, 1, 30, {}},
        {"a limited card box, by its box id", 204, 1, 1, {1200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const pb::PayExchangeRsp rsp = Exchange(c.pid, c.count);
        ASSERT_EQ(rsp.head().code(), 0);
        ASSERT_EQ(rsp.rewardlist().reward_size(), 1);
        const pb::CommonRewardItem& item = rsp.rewardlist().reward(0);
        EXPECT_EQ(item.num(), c.num) << "the item itself as the product gives it";
        std::vector<int> cards;
        for (const pb::CommonRewardItem& inner : item.innerreward()) {
            EXPECT_EQ(inner.type(), "guardCard");
            EXPECT_EQ(inner.num(), 1);
            cards.push_back(inner.param());
        }
        EXPECT_EQ(cards, c.cards);
    }
}

TEST_F(ShopExchangeTest, APostedBoxReplacesItsTypeAloneAndBadListsAreRefused) {
    ASSERT_EQ(Dev("/dev/shop/boxes", R"({"1": [1100], "2": [500]})").status, 200);
    ASSERT_EQ(Dev("/dev/shop/boxes", R"({"2": [501, 502]})").status, 200);
    for (const char* bad : {R"([1100])", R"({"one": [1100]})", R"({"1": 1100})", R"({"1": ["1100"]})"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Dev("/dev/shop/boxes", bad).status, 400);
    }
    const pb::PayExchangeRsp first = Exchange(201, 1);
    ASSERT_EQ(first.rewardlist().reward_size(), 1);
    ASSERT_EQ(first.rewardlist().reward(0).innerreward_size(), 1);
    EXPECT_EQ(first.rewardlist().reward(0).innerreward(0).param(), 1100) << "a refused list changes nothing";
    const pb::PayExchangeRsp second = Exchange(202, 1);
    ASSERT_EQ(second.rewardlist().reward_size(), 1);
    ASSERT_EQ(second.rewardlist().reward(0).innerreward_size(), 2);
    EXPECT_EQ(second.rewardlist().reward(0).innerreward(1).param(), 502);
}

}  // namespace
}  // namespace devserver
