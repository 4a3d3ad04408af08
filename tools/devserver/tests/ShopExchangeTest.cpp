// The shop's coin exchange (360703) and store delivery (360701), answered in-process: a
// card box carries the cards posted for its type as inner rewards, once per box bought; a
// delivery grants the product the request names, of those its receipt's store id sells.

#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cmd.pb.h"
#include "engine/Clock.h"
#include "enum.pb.h"
#include "error.pb.h"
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

// Covers the exchange path: the constructor posts the price and product tables, a test may then
// post card lists for box types, and Exchange buys a product as player 1001 and hands back the
// decoded reply.
class ShopExchangeTest : public test::InProcessFeatures {
protected:
    // Failures are reported with EXPECT because a fatal ASSERT returns from its function, which a
    // constructor does not allow.
    ShopExchangeTest() {
        // All four products hang on price row 3, so the cases differ by BuyItem alone. 201 and 202
        // are the same kind of box with types 1 and 2 in "param"; 203 has param 1 as 201 does but
        // is no box; 204 is a limited box whose param is 72.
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

    // Sends one exchange as a gateway call: the request is serialized into the body of a pb::Rpc,
    // which goes Base64 and form-encoded into the "rpcData" field. The answer's body is a plain
    // serialized pb::Rpc, whose own body is the reply. A step that fails is recorded but does not
    // stop the helper, so callers check reward_size() before they read reward(0).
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
        // The player is named by this header; the envelope's head carries just the command.
        request.headers = {{"Vusk-Uid", "1001"}};
        // Base64 text can hold '+', '/' and '=', and a form body reads '+' as a space, so the text
        // has to be form-encoded on top.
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
    // Types 1 and 72 get a list and type 2 gets none, which is what the case for product 202
    // relies on.
    ASSERT_EQ(Dev("/dev/shop/boxes", R"({"1": [1100, 1101], "72": [1200]})").status, 200);
    struct Case {
        const char* name;
        std::int32_t pid, count;
        std::int64_t num;        // the item's amount
        std::vector<int> cards;  // the inner rewards' card ids, in order
    };
    // The item's amount is the product's num times the count, and the inner list is repeated per
    // box, not summed. Product 201 bought twice gives num 1 * 2 = 2 and the cards 1100, 1101,
    // 1100, 1101, each with num 1. Product 203 keeps its num of 30 and no cards, although its
    // param 1 equals a posted type.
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
        // These two are fatal because reward(0) must not be read from an empty list. A failure
        // here ends the whole test, so the cases after it do not run.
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
        // Comparing whole vectors checks the number of cards, their ids and their order at once.
        EXPECT_EQ(cards, c.cards);
    }
}

TEST_F(ShopExchangeTest, APostedBoxReplacesItsTypeAloneAndBadListsAreRefused) {
    ASSERT_EQ(Dev("/dev/shop/boxes", R"({"1": [1100], "2": [500]})").status, 200);
    // Names type 2 alone: its list goes from 500 to 501 and 502, while type 1 must keep 1100.
    ASSERT_EQ(Dev("/dev/shop/boxes", R"({"2": [501, 502]})").status, 200);
    // One wrong shape each: an array in place of the object, a key that is no number, a value that
    // is no list, and a card id given as text.
    for (const char* bad : {R"([1100])", R"({"one": [1100]})", R"({"1": 1100})", R"({"1": ["1100"]})"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Dev("/dev/shop/boxes", bad).status, 400);
    }
    // Product 201 is the type 1 box, so its one card 1100 shows both that the post for type 2 left
    // it alone and that the refused posts did.
    const pb::PayExchangeRsp first = Exchange(201, 1);
    ASSERT_EQ(first.rewardlist().reward_size(), 1);
    ASSERT_EQ(first.rewardlist().reward(0).innerreward_size(), 1);
    EXPECT_EQ(first.rewardlist().reward(0).innerreward(0).param(), 1100) << "a refused list changes nothing";
    // Product 202 is the type 2 box. Two cards ending in 502 mean the second post replaced the
    // first; a merge with 500 would have given three.
    const pb::PayExchangeRsp second = Exchange(202, 1);
    ASSERT_EQ(second.rewardlist().reward_size(), 1);
    ASSERT_EQ(second.rewardlist().reward(0).innerreward_size(), 2);
    EXPECT_EQ(second.rewardlist().reward(0).innerreward(1).param(), 502);
}

// Price rows 1 and 7 sell under one store id, and row 1 serves two products.
class ShopDeliveryTest : public test::InProcessFeatures {
protected:
    ShopDeliveryTest() {
        // The store id leads to products through the price rows: "coins1" is on rows 1 and 7 and
        // so sells 101, 104 and 103, while "coins2" is on row 2 and sells 102. Product 102 is
        // therefore the one a "coins1" receipt does not cover.
        const json tables = {
            {"PayPrice",
             {{"ary",
               {{{"PriceID", 1}, {"AndroidID", "coins1"}, {"Price", 99}, {"BuyType", 0}},
                {{"PriceID", 2}, {"AndroidID", "coins2"}, {"Price", 499}, {"BuyType", 0}},
                {{"PriceID", 7}, {"AndroidID", "coins1"}, {"Price", 99}, {"BuyType", 0}}}}}},
            {"ProductInfo",
             {{"ary",
               {{{"PID", 101}, {"PriceID", 1}, {"BuyItem", {{{"type", "money"}, {"num", 30000}}}}},
                {{"PID", 104}, {"PriceID", 1}, {"BuyItem", {{{"type", "diamond"}, {"num", 50}}}}},
                {{"PID", 102}, {"PriceID", 2}, {"BuyItem", {{{"type", "money"}, {"num", 200000}}}}},
                {{"PID", 103}, {"PriceID", 7}, {"BuyItem", {{{"type", "tili"}, {"num", 40}}}}}}}}}};
        EXPECT_EQ(Dev("/dev/shop/tables", tables.dump()).status, 200);
    }

    // A store purchase of STORE_ID with the order ORDER, delivered for the product PID.
    pb::PayCenterDeliveryRsp Deliver(std::int32_t pid, const std::string& storeId, int order) {
        // The order number is what tells receipts apart: the same number and store id build the
        // same receipt and signature again, which a test uses to present one purchase several
        // times.
        const std::string orderId = "GPA.1000-" + std::to_string(order);
        pb::PayCenterDeliveryReq req;
        req.set_paychannel(pb::PayChannelTypeAndroidPay);
        req.set_configid(pid);
        req.set_productid(storeId);
        req.set_receipt(json{{"orderId", orderId}, {"productId", storeId}}.dump());
        req.set_signature("sig:" + orderId);
        pb::PayCenterDeliveryRsp rsp;
        EXPECT_TRUE(rsp.ParseFromString(Rpc(1001, pb::CMD_PAY_CENTER_DELIVERY_REQ, req.SerializeAsString())));
        return rsp;
    }

    // Flattens the rewards to "type:num" joined by commas, such as "money:30000", so that a case
    // can state them as one string. A reply without rewards gives "".
    static std::string Rewards(const pb::PayCenterDeliveryRsp& rsp) {
        std::string text;
        for (const pb::CommonRewardItem& item : rsp.rewardlist().reward())
            text += (text.empty() ? "" : ",") + item.type() + ":" + std::to_string(item.num());
        return text;
    }
};

TEST_F(ShopDeliveryTest, EachProductOfAStoreIdGetsItsOwnReward) {
    struct Case {
        const char* name;
        std::int32_t pid;
        const char* storeId;
        std::int32_t code, grantedPid;
        const char* rewards;
    };
    // A refused request has the pid 0 and no rewards besides its error code. With the pid 0 in the
    // request, "coins1" falls to 101, the first of its three products in the table.
    const std::vector<Case> cases = {
        {"the first product of a shared price row", 101, "coins1", 0, 101, "money:30000"},
        {"the second product of that row", 104, "coins1", 0, 104, "diamond:50"},
        {"a product of another row with the same store id", 103, "coins1", 0, 103, "tili:40"},
        {"a request naming no product: the store id's first", 0, "coins1", 0, 101, "money:30000"},
        {"a product the receipt does not pay for", 102, "coins1", pb::E_PAYCENTER_BUYITEM_EMPTY, 0, ""},
        {"a product the tables do not have", 999, "coins1", pb::E_PAYCENTER_BUYITEM_EMPTY, 0, ""},
    };
    // Each case needs an order of its own, since a receipt that has been delivered is not
    // delivered again.
    int order = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const pb::PayCenterDeliveryRsp rsp = Deliver(c.pid, c.storeId, order++);
        EXPECT_EQ(rsp.head().code(), c.code);
        EXPECT_EQ(rsp.pid(), c.grantedPid);
        EXPECT_EQ(Rewards(rsp), c.rewards);
    }
}

// All three calls carry order 5 and so the same receipt. The first is refused for its product and
// must not use the receipt up, the second is granted, and only then does the third find it already
// rewarded.
TEST_F(ShopDeliveryTest, ARefusedProductLeavesTheReceiptToBeDelivered) {
    EXPECT_EQ(Deliver(102, "coins1", 5).head().code(), pb::E_PAYCENTER_BUYITEM_EMPTY);
    const pb::PayCenterDeliveryRsp rsp = Deliver(104, "coins1", 5);
    EXPECT_EQ(rsp.head().code(), 0);
    EXPECT_EQ(rsp.pid(), 104);
    EXPECT_EQ(Deliver(104, "coins1", 5).head().code(), pb::E_MALL_PAY_ALREADY_REWARD);
}

// This purchase carries no receipt or signature, so the store id comes from the request's product
// id alone. Product 103 is not the first of "coins1" (that is 101), so getting 103 back shows that
// the named product was honoured.
TEST_F(ShopDeliveryTest, TheEditorStoreDeliversTheNamedProductOfItsStoreId) {
    ASSERT_EQ(Dev("/dev/shop/testpack", R"({"on": true})").status, 200);
    pb::PayCenterDeliveryReq req;
    req.set_paychannel(pb::PayChannelTypeEngineEditor);
    req.set_configid(103);
    req.set_productid("coins1");
    pb::PayCenterDeliveryRsp rsp;
    ASSERT_TRUE(rsp.ParseFromString(Rpc(1001, pb::CMD_PAY_CENTER_DELIVERY_REQ, req.SerializeAsString())));
    EXPECT_EQ(rsp.head().code(), 0);
    EXPECT_EQ(rsp.pid(), 103);
    EXPECT_EQ(Rewards(rsp), "tili:40");
}

}  // namespace
}  // namespace devserver
