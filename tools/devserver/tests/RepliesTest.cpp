// The replies that give, take or name something, answered in-process: each carries what
// the client reads, from the state the devserver holds for that player, and what it
// gives reaches the balances a later refresh reads back.

#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "chat.pb.h"
#include "cmd.pb.h"
#include "interface.pb.h"
#include "rpc.pb.h"
#include "enum.pb.h"
#include "tools/devserver/AccountLogin.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/features/Balances.h"
#include "tools/devserver/tests/FormEncode.h"
#include "tools/devserver/tests/InProcessFeatures.h"

namespace devserver {
namespace {

using json = nlohmann::json;

// Calls the game's routes in-process, by form post, login or protobuf command, and checks the
// reply and often the balances read back from /dev/balances. A typical test sets an event's state
// through a /dev route, makes the game call and then compares totals. The RepliesTest constructor
// gives this player 100,000 coins, 50 energy and no stars, and the expected figures count from
// there. SetFields and ExpectFields serve the tests that ask which protobuf fields a reply sets.
// Calls in one test share a server and its state, so their order matters, also between the cases
// of a table.
constexpr std::int64_t kUid = 1001;

// Every field MESSAGE sets, dotted from it as the reply check names them ("a.b",
// "list[].id", a map's entries as "map.*").
std::set<std::string> SetFields(const google::protobuf::Message& message, const std::string& at = {}) {
    using google::protobuf::FieldDescriptor;
    std::set<std::string> out;
    const auto* reflection = message.GetReflection();
    std::vector<const FieldDescriptor*> fields;
    // ListFields gives the fields that are present: a repeated field or map with no entries is
    // left out, and so is a plain proto3 number that is zero or a string that is empty. A case
    // must therefore bring about a nonzero value for each such field it expects to see.
    reflection->ListFields(message, &fields);
    for (const FieldDescriptor* fd : fields) {
        const std::string path = at.empty() ? fd->name() : at + "." + fd->name();
        // The parent's own path goes in before its children's, so a message that is set but empty
        // still shows by its name, as "FuncUnlock" does for a player with nothing unlocked.
        out.insert(path);
        // A map field is a list of key and value entries underneath. Looking at the value's type
        // decides whether to go deeper: a map to plain values stops at the map's name.
        const FieldDescriptor* value = fd->is_map() ? fd->message_type()->map_value() : fd;
        if (value->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
        auto add = [&](const google::protobuf::Message& sub, const std::string& subPath) {
            // The paths of all elements fall into one set. "list[].rank" is there as soon as one
            // row sets it, so a "has" needs one such row, while a "lacks" fails on a single row
            // that carries the field.
            for (std::string f : SetFields(sub, subPath)) out.insert(std::move(f));
        };
        if (fd->is_map()) {
            for (int i = 0; i < reflection->FieldSize(message, fd); ++i) {
                const auto& entry = reflection->GetRepeatedMessage(message, fd, i);
                // The entry's key is not part of the path: each value's fields go under "*", so
                // the names do not depend on which keys the reply holds.
                add(entry.GetReflection()->GetMessage(entry, value), path + ".*");
            }
        } else if (fd->is_repeated()) {
            for (int i = 0; i < reflection->FieldSize(message, fd); ++i)
                add(reflection->GetRepeatedMessage(message, fd, i), path + "[]");
        } else {
            add(reflection->GetMessage(message, fd), path);
        }
    }
    return out;
}

// A protobuf reply's case: the fields it must set and those the client never reads,
// which it must leave out.
struct ProtoCase {
    const char* name;
    std::function<std::string()> call;  // the reply's bytes
    // The generated default instance, which lives as long as the program, so a reference is
    // enough. It serves as the prototype from which the empty reply is made.
    const google::protobuf::Message& type;
    std::vector<std::string> has;
    std::vector<std::string> lacks;
};

// Makes the calls one after the other in the order of the list, each just before its own check, so
// a case may post the state it needs inside its call. It returns void because ASSERT_TRUE leaves
// the function with a bare return: a reply that does not parse ends the remaining cases.
void ExpectFields(const std::vector<ProtoCase>& cases) {
    for (const ProtoCase& c : cases) {
        // New() makes an empty message of the prototype's real type and hands over its ownership,
        // hence the unique_ptr.
        std::unique_ptr<google::protobuf::Message> reply(c.type.New());
        ASSERT_TRUE(reply->ParseFromString(c.call())) << c.name;
        const std::set<std::string> set = SetFields(*reply);
        for (const std::string& f : c.has) EXPECT_TRUE(set.count(f)) << c.name << ": " << f << " in " << reply->ShortDebugString();
        for (const std::string& f : c.lacks) EXPECT_FALSE(set.count(f)) << c.name << ": " << f << " in " << reply->ShortDebugString();
    }
}

// The fixture for most tests here: it wraps the game's ways of calling (form post, login, shop
// trade) and the read of the balances. GoogleTest builds a new fixture object for every test, so
// the constructor's balances are noted afresh each time.
class RepliesTest : public test::InProcessFeatures {
protected:
    // FIXTURE_ROOT: as InProcessFeatures.
    explicit RepliesTest(const std::string& fixtureRoot = {}) : InProcessFeatures(fixtureRoot) {
        // The login's balances, as "account/login" notes them.
        BalanceNote login{.money = 100000, .shield = 1, .planet = nullptr};
        login.energy = 50;
        login.star = 0;
        // This must come before the test's own calls, as the totals they check build on it: 300
        // bought energy, for example, is expected to read 50 + 300 = 350.
        NoteBalances(api_, kUid, login);
    }

    // The form post PATH with FIELDS by the player UID: the reply's data ("_d").
    json Form(const std::string& path, const std::vector<std::pair<std::string, std::string>>& fields = {},
              std::int64_t uid = kUid) {
        // A reply that is not a JSON object becomes an empty one, so a caller's value("ret", -1)
        // reads -1 and fails its check without a throw. Replies in bare protobuf go through Post()
        // instead.
        const json reply = json::parse(Post(path, fields, uid), nullptr, false);
        return reply.is_object() ? reply.value("_d", json::object()) : json::object();
    }

    // The same post: the reply's body as it stands (a bare protobuf reply's bytes).
    std::string Post(const std::string& path, const std::vector<std::pair<std::string, std::string>>& fields = {},
                     std::int64_t uid = kUid) {
        Request request;
        request.method = "POST";
        request.path = api_.Root() + path;
        // The header is what names the calling player; the form's own fields, such as "searchUID",
        // name somebody else.
        request.headers = {{"Vusk-Uid", std::to_string(uid)}};
        // Joins the fields in the order given, so {"goodID", "1"} and {"num", "2"} become
        // goodID=1&num=2. Just the values are encoded, so a field name must be one that needs no
        // escaping.
        for (const auto& [name, value] : fields)
            request.body += (request.body.empty() ? "" : "&") + name + "=" + test::FormEncode(value);
        const Response response = server_.Answer(request);
        EXPECT_EQ(response.status, 200) << path << ": " << response.body;
        return response.body;
    }

    // The login of the player UID: its reply.
    pb::AccountLoginRsp Login(std::int64_t uid) {
        // The login request carries no uid header: the player is chosen by this option. It keeps
        // its value after the call, which is why each login sets it again.
        login_.options().uid = uid;
        pb::AccountLoginReq req;
        req.set_logintype(pb::LoginTypeFacebook);
        pb::Rpc rpc;
        // The login request travels as the body of an Rpc envelope. The reply comes back in the
        // same two layers, which is why two parses are needed below.
        rpc.set_body(req.SerializeAsString());
        Request request;
        request.method = "POST";
        request.path = api_.Root() + AccountLogin::Path;
        // Base64 can contain "+", "/" and "=", which have a meaning of their own in a form body,
        // so the encoded text is form-encoded on top.
        request.body = "rpcData=" + test::FormEncode(GameApi::Base64Encode(rpc.SerializeAsString()));
        const Response response = server_.Answer(request);
        EXPECT_EQ(response.status, 200) << response.body;
        pb::Rpc envelope;
        pb::AccountLoginRsp rsp;
        // The envelope is parsed first, and its body is read just when that worked. The reply's
        // envelope is raw bytes, without the base64 of the request.
        EXPECT_TRUE(envelope.ParseFromString(response.body) && rsp.ParseFromString(envelope.body()));
        return rsp;
    }

    // The shop's trade of PID, COUNT times: its reply.
    pb::PayExchangeRsp Trade(std::int32_t pid, std::int32_t count = 1) {
        pb::PayExchangeReq req;
        req.set_configid(pid);
        req.set_count(count);
        pb::PayExchangeRsp rsp;
        // The trade is made for the test's main player. Only the parse is checked here; whether
        // the trade was accepted is in the reply's head code, for the caller to look at.
        EXPECT_TRUE(rsp.ParseFromString(Rpc(kUid, pb::CMD_PAY_EXCHANGE_REQ, req.SerializeAsString())));
        return rsp;
    }

    // A small catalogue: energy for cash, hearts for diamonds, shells for coins.
    void PostCatalogue() {
        // A product finds its price by PriceID. Product 204 leads to price 5, 50 diamonds for 3
        // hearts, and 206 to price 4, 100 coins for 5 shells, so a test that trades 206 once sees
        // 100 coins go. Product 104 leads to price 1, whose AndroidID is the product id a receipt
        // names.
        const json tables = {
            {"PayPrice",
             {{"ary",
               {{{"PriceID", 1}, {"AndroidID", "x.energy"}, {"Price", 99}, {"BuyType", 0}},
                {{"PriceID", 4}, {"Price", 100}, {"BuyType", 1}},
                {{"PriceID", 5}, {"Price", 50}, {"BuyType", 3}}}}}},
            {"ProductInfo",
             {{"ary",
               {{{"PID", 104}, {"PriceID", 1}, {"TradeType", 1}, {"BuyItem", {{{"type", "tili"}, {"num", 300}}}}},
                {{"PID", 204}, {"PriceID", 5}, {"TradeType", 10}, {"BuyItem", {{{"type", "heart"}, {"num", 3}}}}},
                {{"PID", 206}, {"PriceID", 4}, {"TradeType", 10}, {"BuyItem", {{{"type", "dungeongun"}, {"num", 5}}}}}}}}}};
        ASSERT_EQ(Dev("/dev/shop/tables", tables.dump()).status, 200);
    }

    // The amount of KEY a trade's reply gives as the new total, if any.
    static std::optional<std::int64_t> Total(const pb::PayExchangeRsp& rsp, const std::string& key) {
        // The entries under "amount" are balances after the trade, not what was bought; the bought
        // items are in the "reward" list beside them.
        for (const auto& amount : rsp.rewardlist().amount())
            if (amount.type() == key) return amount.num();
        // No value is different from a total of zero, and comparing it with any number is false,
        // so a reply that leaves the total out fails the check.
        return std::nullopt;
    }

    // What the devserver holds for the player.
    json Balances(std::int64_t uid = kUid) {
        // Here the uid goes in the query, not in a header. This reads the devserver's own record,
        // so a test can tell a reply that merely states a gain from one that was kept.
        Request request;
        request.method = "GET";
        request.path = "/dev/balances";
        request.query = "uid=" + std::to_string(uid);
        const Response response = server_.Answer(request);
        EXPECT_EQ(response.status, 200) << response.body;
        return json::parse(response.body, nullptr, false);
    }
};

TEST_F(RepliesTest, TheUnionStoreExchangeNamesItsRewardAndCreditsIt) {
    json reply = Form("family/exchange", {{"goodID", "1"}, {"num", "2"}});
    ASSERT_EQ(reply.value("ret", -1), 0) << reply.dump();
    EXPECT_EQ(reply["contribution"], 800);
    // Two of the good come back as one item of 100,000 coins. That sum is also what takes the held
    // coins from 100,000 to 200,000.
    EXPECT_EQ(reply["data"]["reward"], json::parse(R"([{"type": "money", "num": 100000}])")) << reply.dump();
    EXPECT_FALSE(reply["data"].contains("rewardList"));
    EXPECT_EQ(Balances()["money"], 200000);
}

TEST_F(RepliesTest, ABossRaidHelperRewardIsNamedAndCreditedOnce) {
    // The first raid waits to be claimed and has a multiple of 2, so its 20,000 coins pay 40,000.
    // The second is marked as done, so its 5,000 must not be paid again.
    const json raid = {{"rewards",
                        {{{"dungeon_id", "d1"}, {"type", "reward"}, {"multiple", 2}, {"result", {{{"type", "money"}, {"num", 20000}}}}},
                         {{"dungeon_id", "d2"}, {"type", "rewardDone"}, {"result", {{{"type", "money"}, {"num", 5000}}}}}}}};
    ASSERT_EQ(Dev("/dev/dungeon/state", raid.dump()).status, 200);
    json first = Form("dungeon/reward", {{"dungeon_id", "d1"}});
    ASSERT_EQ(first.value("ret", -1), 0) << first.dump();
    EXPECT_EQ(first["data"]["reward"], json::parse(R"([{"type": "money", "num": 40000}])")) << first.dump();
    EXPECT_EQ(Form("dungeon/reward", {{"dungeon_id", "d1"}}).value("ret", -1), 127515) << "claimed once";
    EXPECT_EQ(Form("dungeon/reward", {{"dungeon_id", "d2"}})["data"]["reward"], json::array()) << "taken already";
    // 100,000 + 40,000. A second credit of the first raid would read 180,000, and the finished
    // raid would add 5,000.
    EXPECT_EQ(Balances()["money"], 140000);
}

// The client names the raid's companion (uid 0) after the friend of that uid: the friend
// list carries it with the name the raid gives its shots.
TEST_F(RepliesTest, TheFriendListCarriesTheRaidsCompanion) {
    const json raid = {{"companion", {{"uid", "0"}, {"name", "Octo"}, {"shots", json::array()}}}};
    ASSERT_EQ(Dev("/dev/dungeon/state", raid.dump()).status, 200);
    const json list = Form("userfriend/field/");
    ASSERT_EQ(list.value("ret", -1), 0) << list.dump();
    ASSERT_TRUE(list["data"].contains("0")) << list.dump();
    // The raid's state holds the uid as text, but the friend list must give it as a number,
    // although its key in the list is the text "0".
    EXPECT_EQ(list["data"]["0"]["uid"], 0);
    EXPECT_EQ(list["data"]["0"]["name"], "Octo");
    EXPECT_EQ(list["data"]["0"]["frdSrc"], "11") << "not a platform friend: no star ranking passes it";
    EXPECT_TRUE(list["data"].contains("1002")) << "the other friends stay";

    // An empty state replaces the one before it. The list has to follow the raid as it stands at
    // the time of the call, so the companion goes with it.
    ASSERT_EQ(Dev("/dev/dungeon/state", json::object().dump()).status, 200);
    EXPECT_FALSE(Form("userfriend/field/")["data"].contains("0")) << "a raid with no companion";
}

TEST_F(RepliesTest, AScratchCardPurchaseSpendsThePlayersOwnDiamonds) {
    BalanceNote held{};
    held.diamond = 100;
    NoteBalances(api_, kUid, held);
    // The event's state has a diamond count of its own, 999, set far from the player's 100 so that
    // the figure left shows which was spent: 100 - 30 = 70, against 969.
    ASSERT_EQ(Dev("/dev/scratchcard/state", R"({"config": {"buy": {"price": 30, "defaultBuyCardNum": 5}},
                                              "diamond": 999, "remainderCard": 0})").status, 200);
    pb::ScratchCardExchangeRsp rsp;
    ASSERT_TRUE(rsp.ParseFromString(Post("watchGo/scratchCard/exchange", {{"type", "0"}})));
    EXPECT_EQ(rsp.ret(), 0);
    EXPECT_EQ(rsp.diamond(), 70u) << "the player's diamonds left, not the event's";
    // No cards held plus the 5 that one purchase brings.
    EXPECT_EQ(rsp.remaindercard(), 5u);
    EXPECT_EQ(Balances()["diamond"], 70);
    // Down to 10, then beyond them: refused, nothing spent.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(rsp.ParseFromString(Post("watchGo/scratchCard/exchange", {{"type", "0"}})));
    // The three purchases go from 70 to 40, to 10, and then fail, as 10 does not cover 30. Parsing
    // clears the message first, so this is the code of the last reply alone.
    EXPECT_EQ(rsp.ret(), 148405);
    EXPECT_EQ(Balances()["diamond"], 10);
}

TEST_F(RepliesTest, AMessageClaimGivesWhatTheMessageSaysOnce) {
    ASSERT_EQ(Dev("/dev/message/fixture", R"({"name": "all"})").status, 200);
    // Claims several messages in one request and returns the coins they gave together.
    auto claim = [this](std::vector<std::int64_t> ids) {
        pb::MsgCenterRewardReq req;
        for (std::int64_t id : ids) req.add_messageid(id);
        pb::MsgCenterRewardRsp rsp;
        EXPECT_TRUE(rsp.ParseFromString(Rpc(kUid, pb::CMD_MESSAGE_CENTER_REWARD_REQ, req.SerializeAsString())));
        // A message claimed before is no error: the reply still has code 0 and simply holds no
        // reward for it.
        EXPECT_EQ(rsp.head().code(), 0);
        std::int64_t coins = 0;
        // Items of other types count as nothing, so the sum is of coins alone.
        for (const auto& item : rsp.rewards().reward()) coins += item.type() == "money" ? item.num() : 0;
        return coins;
    };
    EXPECT_EQ(claim({1}), 1000) << "the first message's system reward";
    EXPECT_EQ(claim({1}), 0) << "claimed once";
    EXPECT_EQ(claim({9002, 9003}), 2000) << "a mail's reward; a mail claimed before gives nothing";
    // 100,000 + 1,000 for the first message + 2,000 for the mail. The repeated claim and the mail
    // already claimed add nothing.
    EXPECT_EQ(Balances()["money"], 103000);
}

TEST_F(RepliesTest, AFixturePlayersLoginCarriesTheirOwnName) {
    EXPECT_EQ(Login(1001).profile().info().name(), "Ada");
    EXPECT_EQ(Login(1003).profile().info().name(), "Chiara");
    EXPECT_EQ(Login(10001).profile().info().name(), "Guest10001") << "a player of no fixture";
}

TEST_F(RepliesTest, AUserCardNamesTheUnionThePlayerIsIn) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> form;
        // The caller goes in the header, while "searchUID" in the form says whose card is wanted;
        // with no such field the card is the caller's own.
        std::int64_t caller;
        // The underscore is there because "union" is a C++ keyword.
        std::string union_;
    };
    const std::vector<Case> cases = {
        {"a member's own card", {}, 1002, "Reef"},
        {"a member's card seen by another", {{"searchUID", "1003"}}, 10001, "Reef"},
        {"a player of no union", {{"searchUID", "10001"}}, 1002, ""},
    };
    for (const auto& c : cases) {
        json card = Form("profile/get", c.form, c.caller);
        // The default "?" tells a missing name from an empty one: the player of no union must
        // still get the field, with "" in it.
        EXPECT_EQ(card["family"].value("familyName", "?"), c.union_) << c.name;
    }
}

TEST_F(RepliesTest, AFinishedGuideIsKeptAcrossLogins) {
    ASSERT_EQ(Form("guideMark/set", {{"pos", "3"}}, 1001).value("ret", -1), 0);
    ASSERT_EQ(Form("guideMark/set", {{"pos", "5"}}, 1001).value("ret", -1), 0);
    // Position n is bit n - 1 of the mark: 3 gives 4 and 5 gives 16, together 20. The second call
    // has to add its bit to the first, since replacing the mark would leave 16.
    EXPECT_EQ(Login(1001).guide().guidemark(), (1u << 2) | (1u << 4));
    EXPECT_EQ(Login(1002).guide().guidemark(), 0u) << "another player's guides are theirs";
}

TEST_F(RepliesTest, AClaimedHelpGiftIsNotOfferedAgain) {
    // This route answers in protobuf, unlike the gift list beside it, which is JSON. An index with
    // a friend's uid claims that one gift; "speed" claims those that are left.
    auto claim = [this](std::vector<std::pair<std::string, std::string>> form) {
        Request request;
        request.method = "POST";
        request.path = api_.Root() + "friendHelp/reward/";
        request.headers = {{"Vusk-Uid", std::to_string(kUid)}};
        for (const auto& [name, value] : form)
            request.body += (request.body.empty() ? "" : "&") + name + "=" + test::FormEncode(value);
        const Response response = server_.Answer(request);
        pb::FriendHelpRewardRsp rsp;
        EXPECT_TRUE(rsp.ParseFromString(response.body)) << response.body;
        return rsp;
    };
    ASSERT_EQ(Form("friendHelp/msg")["list"].size(), 2u);
    const pb::FriendHelpRewardRsp first = claim({{"index", "0"}, {"fuid", "30001"}});
    EXPECT_EQ(first.ret(), 0);
    EXPECT_EQ(first.name(), "Rowena");
    EXPECT_EQ(claim({{"index", "0"}, {"fuid", "30001"}}).ret(), 144908) << "claimed once";
    json list = Form("friendHelp/msg");
    // The claimed gift must be gone from the list that is asked for again, leaving the one of
    // 30004, and "passList" then has two entries.
    ASSERT_EQ(list["list"].size(), 1u) << list.dump();
    EXPECT_EQ(list["list"][0]["uid"], 30004);
    EXPECT_EQ(list["passList"].size(), 2u);
    EXPECT_EQ(claim({{"speed", "1"}}).data().reward(0).num(), 1000) << "the one left";
    // With no gift left, the claim of all answers the same code as a repeated claim of one.
    EXPECT_EQ(claim({{"speed", "1"}}).ret(), 144908);
    // Two gifts of 1,000 on top of 100,000; the two refused claims leave no trace.
    EXPECT_EQ(Balances()["money"], 102000);
}

TEST_F(RepliesTest, ACashOutApplicationIsRecordedWithTheCountryAndTimeOfTheCall) {
    // The country is posted to the shop's route, but the cash-out's record must carry it too: the
    // two features read the same setting.
    ASSERT_EQ(Dev("/dev/shop/country", R"({"country": "TH"})").status, 200);
    const json state = {{"coin", 1000}, {"stages", {{{"stage", 1}, {"price", 500}, {"amount", 5}, {"personLimit", 1}}}}};
    ASSERT_EQ(Dev("/dev/cashout/state", state.dump()).status, 200);
    // The clock counts in microseconds and the record in seconds. Setting the clock before the
    // application gives a known time to compare with, 1,780,000,000, whatever the machine's own
    // clock says.
    clock_.SetUtcNowMicros(std::int64_t{1780000000} * 1'000'000);
    const std::int64_t now = clock_.UtcNowMicros() / 1'000'000;
    pb::EarningOnlineApplyRpcReq req;
    req.set_channel("Siam Bank");
    req.set_stage(1);
    pb::EarningOnlineApplyRpcRsp rsp;
    ASSERT_TRUE(rsp.ParseFromString(Rpc(kUid, 304008, req.SerializeAsString())));
    ASSERT_EQ(rsp.head().code(), 0);
    // The application is read back from the dev route, so this checks what was recorded, not just
    // the code of the reply.
    json applies = json::parse(DevGet("/dev/cashout/state"))["applies"];
    ASSERT_EQ(applies.size(), 1u);
    EXPECT_EQ(applies[0]["Country"], "TH");
    EXPECT_EQ(applies[0]["ApplyTime"], now);
}

TEST_F(RepliesTest, TheChatLogReportIsAnswered) {
    json reply = Form("report/unity/", {{"type", "chat"}, {"context", "hello"}});
    EXPECT_EQ(reply.value("ret", -1), 0);
}

TEST_F(RepliesTest, EachBuiltInSpinHasAReelPatternInTheShippedTable) {
    std::ifstream file(std::string(CONFIG_FIXTURE_DIR) + "/SlotShowType.json");
    // A file that cannot be opened or read as JSON gives a discarded value, which the next check
    // stops at before any row is looked up.
    const json table = json::parse(file, nullptr, false);
    ASSERT_TRUE(table.is_object());
    std::set<std::pair<std::string, std::uint32_t>> shown;
    // Result type and parameter together name a pattern. A row without "Param" counts as 0, the
    // same value a protobuf item gives when its parameter is unset, so the two sides compare
    // equal.
    for (const json& row : table["Ary"])
        shown.emplace(row["Result"]["Type"].get<std::string>(), row["Result"].value("Param", 0u));
    // No plays are posted in this test, so the spins are the devserver's built-in ones. Three are
    // made in a row on the same server, and each must be in the table.
    for (int spin = 0; spin < 3; ++spin) {
        pb::SlotPlayRpcReq req;
        req.set_multiple(1);
        pb::SlotPlayRpcRsp rsp;
        ASSERT_TRUE(rsp.ParseFromString(Rpc(kUid, pb::CMD_SLOT_PLAY_REQ, req.SerializeAsString())));
        const auto& item = rsp.result().item();
        EXPECT_TRUE(shown.count({item.type(), item.param()})) << "spin " << spin << ": " << item.type() << " " << item.param();
    }
}

TEST_F(RepliesTest, AQuickBuyAnswersTheBoughtPropsNewTotal) {
    PostCatalogue();
    const pb::PayExchangeRsp first = Trade(204);
    ASSERT_EQ(first.head().code(), 0);
    EXPECT_EQ(Total(first, "heart"), 3);
    // The trade before left 3 hearts; two more times 3 make 9. The reply must give that total, not
    // the 6 just bought.
    EXPECT_EQ(Total(Trade(204, 2), "heart"), 9);
    EXPECT_EQ(Total(Trade(206), "dungeongun"), 5);
    json held = Balances();
    // The record must agree with the last total the replies gave, so that a later refresh does not
    // undo a purchase.
    EXPECT_EQ(held["props"]["heart"], 9);
    EXPECT_EQ(held["props"]["dungeongun"], 5);
    // The hearts are priced in diamonds, so they leave the coins alone.
    EXPECT_EQ(held["money"], 99900) << "the shells' 100 coins";
}

TEST_F(RepliesTest, ATradesCoinsFollowWhatAnEventsClaimGave) {
    PostCatalogue();
    // One pass level, which gives 1,200 coins on the free side at 100 medals. The state posted
    // next has 150 medals, so the level is within reach.
    const json passTables = {
        {"PassReward", {{"ary", {{{"id", 1}, {"needMedal", 100}, {"reward", {{"free", {{{"type", "money"}, {"num", 1200}}}}}}}}}}}};
    ASSERT_EQ(Dev("/dev/pass/tables", passTables.dump()).status, 200);
    ASSERT_EQ(Dev("/dev/pass/state", R"({"payLock": 0, "passMedal": 150})").status, 200);
    pb::PassRewardReq claim;
    claim.set_id(1);
    claim.set_rewardtype(pb::PassTypeFree);
    pb::PassRewardRsp rsp;
    ASSERT_TRUE(rsp.ParseFromString(Rpc(kUid, pb::CMD_PASS_REWARD_REQ, claim.SerializeAsString())));
    ASSERT_EQ(rsp.head().code(), 0);
    // The claim's reply and the trade's come from different features, and the total is right only
    // if both work on the same balances: 100,000 + 1,200 - 100.
    EXPECT_EQ(Total(Trade(206), "money"), 101100) << "the login's 100,000, the claim's 1,200, less the shells' 100";
}

TEST_F(RepliesTest, TheEnergyAQuickPayDeliveryGrantsIsKept) {
    PostCatalogue();
    pb::PayCenterDeliveryReq req;
    req.set_configid(104);
    // The receipt names the product by the AndroidID that the catalogue gives for price 1, the
    // price of product 104.
    req.set_receipt(R"({"orderId": "GPA.1000-1", "productId": "x.energy"})");
    req.set_signature("sig:GPA.1000-1");
    pb::PayCenterDeliveryRsp rsp;
    ASSERT_TRUE(rsp.ParseFromString(Rpc(kUid, pb::CMD_PAY_CENTER_DELIVERY_REQ, req.SerializeAsString())));
    ASSERT_EQ(rsp.head().code(), 0);
    json update = Form("game/update/");
    // The login's 50 and the product's 300. The refresh gives the energy at the top of its body,
    // not under "data".
    EXPECT_EQ(update["tili"], 350) << "what the refresh after a lost reply reads";
}

TEST_F(RepliesTest, TheShippedCatalogueSellsEveryQuickBoughtProp) {
    std::ifstream file(std::string(CONFIG_FIXTURE_DIR) + "/ProductInfo.json");
    const json table = json::parse(file, nullptr, false);
    ASSERT_TRUE(table.is_object());
    // The props the features offer a quick buy of.
    for (const std::string prop : {"heart", "dungeongun"}) {
        bool sold = false;
        for (const json& row : table["ary"]) {
            const json& items = row["BuyItem"];
            // A product counts when its trade type is 10 and the prop is its sole item, the same
            // form as 204 and 206 in the small catalogue. A bundle that has the prop among other
            // things does not. The size is checked before the first item is read.
            sold = sold || (row.value("TradeType", 0) == 10 && items.size() == 1 && items[0]["type"] == prop);
        }
        EXPECT_TRUE(sold) << prop;
    }
}

TEST_F(RepliesTest, TheEnergyARecoveryAnswersIsKept) {
    // The amount is a total, not a gain: the player's 50 becomes 55, not 105.
    ASSERT_EQ(Dev("/dev/slot/recover", R"({"TiliAmount": 55, "NextRecoverTime": 600})").status, 200);
    pb::SlotRecoverRpcRsp rsp;
    ASSERT_TRUE(rsp.ParseFromString(Rpc(kUid, pb::CMD_SLOT_RECOVER_REQ, pb::SlotRecoverRpcReq().SerializeAsString())));
    ASSERT_EQ(rsp.tiliamount(), 55);
    EXPECT_EQ(Form("game/update/")["tili"], 55);
}

TEST_F(RepliesTest, AShareRewardAndACompensationAreCreditedOnce) {
    ASSERT_EQ(Form("share/reward", {{"type", "invite"}, {"channel", "fb"}}).value("ret", -1), 0);
    // The same claim a second time must be refused with 1. Were it paid again, the coins at the
    // end would be 100 too many.
    ASSERT_EQ(Form("share/reward", {{"type", "invite"}, {"channel", "fb"}}).value("ret", -1), 1);
    ASSERT_EQ(Form("function/compensate", {{"id", "1"}}).value("ret", -1), 0);
    ASSERT_EQ(Form("function/compensate", {{"id", "1"}}).value("ret", -1), 1);
    // 100,000 + 100 + 300, with each claim counted once although each was made twice.
    EXPECT_EQ(Balances()["money"], 100400) << "100 for the share, 300 for the compensation";
}

// Every row of the applications is read as a member object: each carries the keys the
// client's member reader asks for.
TEST_F(RepliesTest, AnApplicationsRowsAreWholeMemberObjects) {
    const json data = Form("family/begJoinList", {{"familyId", "1"}}).value("data", json::object());
    // The history must hold at least one row, or the loops below could pass without having looked
    // at anything.
    ASSERT_TRUE(data.contains("history") && data["history"].is_array() && !data["history"].empty()) << data.dump();
    // Both lists are checked by the same keys; a list that is missing is read as empty and adds no
    // checks.
    for (const char* list : {"list", "history"})
        for (const json& row : data.value(list, json::array()))
            for (const char* key : {"uid", "name", "nickName", "fbpic", "cur_pic", "avatarFrame", "sex", "star",
                                    "position", "today", "week", "joinTime", "rank", "type", "online", "lasttime"})
                EXPECT_TRUE(row.contains(key)) << list << " row lacks \"" << key << "\": " << row.dump();
}

TEST_F(RepliesTest, AnEventsClaimCreditsWhatItsReplyGives) {
    struct Case {
        const char* name;
        const char* route;
        const char* reply;
        std::int32_t cmd;
        std::string body;
        const char* key;
        // The balance after the case, not the gain. The cases share one player and nothing is put
        // back between them, so these figures run on: 100,000 becomes 103,000, stays there after
        // the refused claim and is 113,000 after the championship. Moving a case means working
        // them out again.
        std::int64_t held;
    };
    pb::StarCompStageRewardReq stage;
    // One claim body serves both championship stage cases; what differs is the reply posted before
    // each.
    stage.set_stage(2);
    const std::vector<Case> cases = {
        {"the wheel's levels", "/dev/wheel/reward",
         R"({"Head": {"Code": 0}, "Score": 2, "Rewards": [
              {"Level": 1, "Reward": {"reward": [{"type": "money", "num": 1000}]}},
              {"Level": 2, "Reward": {"reward": [{"type": "money", "num": 2000}]}}]})",
         303002, "", "money", 103000},
        {"a refused wheel claim", "/dev/wheel/reward",
         R"({"Head": {"Code": 7}, "Rewards": [{"Level": 1, "Reward": {"reward": [{"type": "money", "num": 1000}]}}]})",
         303002, "", "money", 103000},
        {"the championship's final reward", "/dev/championship/reward",
         R"({"Head": {"Code": 0}, "Reward": {"reward": [{"type": "money", "num": 10000}]}})", 306202, "", "money",
         113000},
        {"a championship stage", "/dev/championship/stage",
         R"({"Head": {"Code": 0}, "Reward": {"reward": [{"type": "star", "num": 3}]}})", 306204,
         stage.SerializeAsString(), "star", 3},
        {"a total the reply names is taken as it stands", "/dev/championship/stage",
         R"({"Head": {"Code": 0}, "Reward": {"reward": [{"type": "tili", "num": 10}], "amount": [{"type": "tili", "num": 75}]}})",
         306204, stage.SerializeAsString(), "tili", 75},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Dev(c.route, c.reply).status, 200) << c.name;
        // The reply itself is not looked at: the case is judged by the balances. The last one
        // shows why: its reward of 10 on the held 50 would give 60, but the reply names a total of
        // 75 and that is kept.
        Rpc(kUid, c.cmd, c.body);
        EXPECT_EQ(Balances()[c.key], c.held) << c.name;
    }
}

TEST_F(RepliesTest, ATreasureHuntTakesItsPriceAndCreditsItsRewardsButNotItsScore) {
    // With grid 4 as the posted play, a round gives 500 coins and 10 points of score. The stage
    // reward needs a score of 10, so it can be claimed once a round has been played.
    const json hunt = {
        {"baseConfig", {{"cost", 1000}, {"type", 3}, {"bet", 1}}},
        {"lunaReward", {{{"bet", 1}, {"gridID", 4}, {"reward", {{{"type", "money"}, {"num", 500}}, {{"type", "lunaScore"}, {"num", 10}}}}}}},
        {"lunaStageReward", {{{"levelID", 1}, {"score", 10}, {"reward", {{{"type", "diamond"}, {"num", 2}}}}}}},
        {"plays", {4}}};
    ASSERT_EQ(Dev("/dev/luna/state", hunt.dump()).status, 200);
    pb::LunaPlayReq play;
    play.set_bet(1);
    pb::LunaPlayRsp played;
    ASSERT_TRUE(played.ParseFromString(Rpc(kUid, 305004, play.SerializeAsString())));
    ASSERT_EQ(played.head().code(), 0);
    // The second play keeps the bet of 1 but is the free one shown for an advert, so it gives its
    // 500 coins and takes no price.
    play.set_type(pb::LunaPlayADFree);
    ASSERT_TRUE(played.ParseFromString(Rpc(kUid, 305004, play.SerializeAsString())));
    ASSERT_EQ(played.head().code(), 0);
    pb::LunaStageRewardReq claim;
    claim.set_levelid(1);
    pb::LunaStageRewardRsp claimed;
    ASSERT_TRUE(claimed.ParseFromString(Rpc(kUid, 305006, claim.SerializeAsString())));
    ASSERT_EQ(claimed.head().code(), 0);
    ASSERT_TRUE(claimed.ParseFromString(Rpc(kUid, 305006, claim.SerializeAsString())));
    EXPECT_EQ(claimed.head().code(), 160004) << "claimed once";
    const json held = Balances();
    // 100,000 - 1,000 + 500 + 500 comes back to the starting figure. Charging the free play as
    // well would leave 99,000.
    EXPECT_EQ(held["money"], 100000) << "two plays' 500 each, the paid one's price of 1,000";
    EXPECT_EQ(held["diamond"], 2);
    // The score is the event's own count. It must not turn up among the player's props just
    // because it stands in the same reward list as the coins.
    EXPECT_FALSE(held["props"].contains("lunaScore")) << held.dump();
}

TEST_F(RepliesTest, AnIslandsPassUpgradeAndShareRewardsAreCredited) {
    // "Money" and "Star" are the totals after the build, while the reward inside "Extra" is a
    // gain. The order counts: first the coins become 90,000, then 5,000 is added.
    const json pass = {{"replies",
                        {{{"Operation", "OperationNext"},
                          {"Money", 90000},
                          {"Star", 10},
                          {"Extra", {{"IsMark", true}, {"Reward", {{{"reward", {{{"type", "money"}, {"num", 5000}}}}}}}}}}}}};
    ASSERT_EQ(Dev("/dev/island/operations", pass.dump()).status, 200);
    pb::PlanetOperationRsp passed;
    ASSERT_TRUE(passed.ParseFromString(Rpc(kUid, pb::CMD_PLANET_OPERATION_REQ, pb::PlanetOperationReq().SerializeAsString())));
    ASSERT_EQ(passed.head().code(), 0);
    EXPECT_EQ(Balances()["money"], 95000) << "the pass's totals and its reward on top";
    EXPECT_EQ(Balances()["star"], 10);
    // No state is posted for this reward or the next, so both pay the devserver's own amounts, on
    // top of the 95,000 from the pass.
    Rpc(kUid, pb::CMD_ACTION_PLANET_UPGRADE_REWARD_REQ, "");
    EXPECT_EQ(Balances()["money"], 115000) << "the upgrade's 20,000";
    Rpc(kUid, pb::CMD_PLANET_SHARE_REWARD_REQ, "");
    EXPECT_EQ(Balances()["money"], 120000) << "the share's 5,000";
}

TEST_F(RepliesTest, TheTutorialsReportedEndStateAndRewardAreThePlayers) {
    // Step 3 is the last one, and "expect" is the end state that the client's report must match
    // before the two rewards are paid.
    const json novice = {{"final", 3},
                         {"rewards", {{{"type", "money"}, {"num", 500}}, {{"type", "tili"}, {"num", 5}}}},
                         {"expect", {{"Money", 1000}, {"Tili", 20}, {"Star", 2}}}};
    ASSERT_EQ(Dev("/dev/guide/novice", novice.dump()).status, 200);
    // Reports the last step with the energy and stars that are expected, so the coins alone decide
    // whether the report is accepted.
    auto report = [this](std::int64_t money) {
        pb::NewUserGuideProcessReq req;
        req.set_step(3);
        req.mutable_userprofile()->set_money(money);
        req.mutable_userprofile()->set_tili(20);
        req.mutable_userprofile()->set_star(2);
        pb::NewUserGuideProcessRsp rsp;
        EXPECT_TRUE(rsp.ParseFromString(Rpc(kUid, pb::CMD_NEW_USER_GUIDE_PROCESS_REQ, req.SerializeAsString())));
        return rsp;
    };
    // One coin short of the expected 1,000 is enough for a refusal, and the balances must then
    // stay as the login left them.
    EXPECT_EQ(report(999).head().code(), 3700601);
    EXPECT_EQ(Balances()["money"], 100000) << "a refused end state is not the player's";
    const pb::NewUserGuideProcessRsp done = report(1000);
    ASSERT_EQ(done.head().code(), 0);
    // Coins and energy have to come as two items within a single reward entry; as two entries, the
    // second would be lost on the client.
    ASSERT_EQ(done.completerewards_size(), 1) << "the client keeps the first reward only";
    EXPECT_EQ(done.completerewards(0).reward_size(), 2);
    const json held = Balances();
    // The reported 1,000 replaces the login's 100,000 and the reward's 500 goes on top. The energy
    // goes the same way, 20 + 5.
    EXPECT_EQ(held["money"], 1500);
    EXPECT_EQ(held["tili"], 25);
    EXPECT_EQ(held["star"], 2);
}

TEST_F(RepliesTest, ACardGroupsCompletionRewardIsCreditedOnce) {
    // Both replies are left unread: the coins afterwards tell whether the second call paid again.
    Form("guardCard/complete", {{"groupId", "11"}});
    Form("guardCard/complete", {{"groupId", "11"}});
    EXPECT_EQ(Balances()["money"], 111000) << "group 11's 11,000 coins, claimed once";
}

TEST_F(RepliesTest, AClaimedFriendsSpinAddsToTheEnergyHeld) {
    ASSERT_EQ(Dev("/dev/gifts/list", R"({"cur": 0, "max": 5, "list": [{"uid": 2001, "status": 2}]})").status, 200);
    const json reply = Form("userfriend/get/", {{"puid", "2001"}});
    ASSERT_EQ(reply.value("ret", -1), 0) << reply.dump();
    // The reply gives the new total, not the one spin gained, and the record must hold the same
    // figure.
    EXPECT_EQ(reply["tili"], 51) << "the login's 50 and the spin";
    EXPECT_EQ(Balances()["tili"], 51);
}

// The handlers on the shipped fixtures, whose reward replacement table shows 10 red coins
// as 25 coins to the client the runs start.
class ShippedRepliesTest : public test::InProcessFeatures {
protected:
    // This fixture extends the base class directly, without the RepliesTest constructor, so it has
    // to note the player's coins itself.
    ShippedRepliesTest() : InProcessFeatures(SHIPPED_FIXTURE_ROOT) {
        NoteBalances(api_, kUid, {.money = 100000, .shield = 1, .planet = nullptr});
    }
};

TEST_F(RepliesTest, AnEventsPlayKeepsWhatItGivesAndTakesInTheBalances) {
    struct Case {
        const char* name;
        // Posts the state the case needs, if any, and makes the call. The closures hold the
        // requests above by reference, which is fine while they run inside this test.
        std::function<void()> play;
        const char* key;
        std::int64_t moved;  // what the play adds to KEY of the player's balances
    };
    pb::GuessReviveReq revive;
    revive.set_revivetype(2);  // coins
    pb::SlotPlayRpcReq spin;
    spin.set_multiple(1);
    // The order of the cases is part of the test. The final reward needs the order filled before
    // it, the wish-tree box needs the wish, the dragon and the exchange use the slingshot state of
    // the shot before them, and the refused advert claim follows the one that used up the show.
    const std::vector<Case> cases = {
        {"a smash-eggs revive takes its price from the player's coins",
         [&] {
             // The event's state names 5 coins as a balance, too few for the price of 1,000. The
             // revive must look at the player's 100,000 instead and leave 99,000.
             ASSERT_EQ(Dev("/dev/smasheggs/state", R"({"state": {"Status": 2, "NextReviveType": 2, "NextReviveNum": 1000},
                                                       "balances": {"money": 5}})").status, 200);
             pb::GuessReviveRsp rsp;
             ASSERT_TRUE(rsp.ParseFromString(Rpc(kUid, 360804, revive.SerializeAsString())));
             EXPECT_EQ(rsp.reviveamount(), 99000) << "the coins the player has left";
         },
         "money", -1000},
        {"a smash-eggs exit pays what the run collected",
         [&] {
             // The run collected energy twice, 5 and 20, and the exit must pay both entries, not
             // just one.
             ASSERT_EQ(Dev("/dev/smasheggs/state", R"({"state": {"Status": 4, "TotalReward": [
                 {"type": "tili", "num": 5}, {"type": "tili", "num": 20}]}})").status, 200);
             Rpc(kUid, 360806, "");
         },
         "tili", 25},
        {"a spin that wins no coins leaves the coins as they stand",
         [&] {
             // The posted play names 5 coins as the amount left. Taken as it stands, it would wipe
             // out the player's coins after a spin that won none, so the reply must carry the held
             // figure instead.
             ASSERT_EQ(Dev("/dev/slot/plays", R"({"replies": [{"Result": {"Item": {"Type": "score"},
                                                  "Amount": {"Money": 5, "Tili": 49}}}]})").status, 200);
             pb::SlotPlayRpcRsp rsp;
             ASSERT_TRUE(rsp.ParseFromString(Rpc(kUid, 800004, spin.SerializeAsString())));
             EXPECT_EQ(rsp.result().amount().money(), Balances()["money"].get<std::int64_t>());
         },
         "money", 0},
        {"a scratch card's last open pays its reward",
         [&] {
             // The card has a single position and it is closed, so opening it finishes the card
             // and pays the reward. The extra scratch card in that reward belongs to the event.
             ASSERT_EQ(Dev("/dev/scratchcard/state", R"({"condition": {"status": 1}, "card": {
                 "positions": [{"isOpen": false}],
                 "reward": [{"type": "money", "num": 3000}, {"type": "scratchCard", "num": 1}]}})").status, 200);
             Post("watchGo/scratchCard/open", {{"positions", "0"}});
         },
         "money", 3000},
        {"the mining newcomer reward pays what is not the event's own",
         [&] {
             ASSERT_EQ(Dev("/dev/mining/state", R"({"newcomerReward": [{"type": "money", "num": 100},
                                                    {"type": "mineShovel", "num": 2}]})").status, 200);
             Rpc(kUid, 306008, "");
         },
         "money", 100},
        {"an order's reward",
         [&] {
             // The order asks for 2 and the stock has 5. It is the one order of its batch, so
             // filling it also makes the final reward of 10 energy ready for the next case.
             ASSERT_EQ(Dev("/dev/fruit/state", R"({"stock": [{"subType": 1, "num": 5}], "batch": 0, "batches": [
                 {"orders": [{"id": 1, "subType": 1, "number": 2, "reward": [{"type": "money", "num": 1000}]}],
                  "final": [{"type": "tili", "num": 10}]}]})").status, 200);
             EXPECT_EQ(Form("fruit/simpleReward", {{"id", "1"}}).value("ret", -1), 0);
         },
         "money", 1000},
        {"the orders' final reward", [&] { EXPECT_EQ(Form("fruit/finalReward").value("ret", -1), 0); }, "tili", 10},
        {"a wish's reward, its wish balls the tree's",
         [&] {
             // The posted list of wishes makes the outcome fixed: weight 7, with 1,000 coins and 3
             // wish balls. The box asks for a count of 1, which this wish reaches for the case
             // after it.
             ASSERT_EQ(Dev("/dev/wishtree/state", R"({"ballCount": 10, "button": [{"id": 1, "ballCount": 5, "wishCount": 1}],
                 "weights": [{"id": 7, "rewards": [{"type": "money", "num": 1000}, {"type": "wishBall", "num": 3}]}],
                 "wishes": [7], "privateBox": [{"id": 1, "count": 1, "rewards": [{"type": "tili", "num": 20}]}]})").status,
                       200);
             EXPECT_EQ(Form("wishTree/wish", {{"wishID", "1"}}).value("ret", -1), 0);
         },
         "money", 1000},
        {"a wish-tree box",
         [&] { EXPECT_EQ(Form("wishTree/reward", {{"boxType", "1"}, {"boxID", "1"}}).value("ret", -1), 0); }, "tili",
         20},
        {"a slingshot shot's reward",
         [&] {
             // Shots are looked up by box. Box 0 has no entry of its own here, so it takes the
             // default and its 1,500 coins; box 100 is the dragon, with a list of gifts for each
             // place it bombs.
             ASSERT_EQ(Dev("/dev/slingshot/state", R"({"detail": {"snowBall": 3, "rewardLimit": 1},
                 "shots": {"default": {"reward": [{"type": "money", "num": 1500}]},
                           "100": {"boomReward": {"2": [{"type": "money", "num": 1000}], "7": [{"type": "tili", "num": 5}]}}},
                 "rewards": {"a": {"reward": [{"type": "money", "num": 50000}]}}})").status, 200);
             EXPECT_EQ(Form("slingshot/shot/", {{"boxId", "0"}}).value("ret", -1), 0);
         },
         "money", 1500},
        {"a dragon's bombing pays every gift it names",
         [&] { EXPECT_EQ(Form("slingshot/shot/", {{"boxId", "100"}}).value("ret", -1), 0); }, "tili", 5},
        {"a slingshot exchange",
         [&] { EXPECT_EQ(Form("action/reward/", {{"id", "slingshot"}, {"options", "a"}}).value("ret", -1), 0); },
         "money", 50000},
        {"an advert's reward",
         [&] {
             ASSERT_EQ(Dev("/dev/ads/scenes", R"({"auth": 1, "list": [{"ad": 1, "cfg": {"id": 1, "name": "tili",
                 "rewardList": [{"type": "tili", "num": 30}]}}]})").status, 200);
             // The show has to be reported before its reward is claimed. The next case leaves this
             // step out and is refused with 2.
             ASSERT_EQ(Form("videoAD/pop", {{"name", "tili"}}).value("ret", -1), 0);
             const json claim = Form("videoAD/reward", {{"name", "tili"}});
             EXPECT_EQ(claim.value("ret", -1), 0) << claim.dump();
         },
         "tili", 30},
        {"an advert's reward claimed again without a show",
         [&] { EXPECT_EQ(Form("videoAD/reward", {{"name", "tili"}}).value("ret", -1), 2); }, "tili", 0},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, so a case is judged by its own change. What an earlier one
        // gave under another key, such as the dragon's 1,000 coins, does not disturb it.
        const std::int64_t before = Balances()[c.key];
        // A failed ASSERT inside a play leaves that closure alone: the loop goes on with the
        // comparison and the cases that follow.
        c.play();
        EXPECT_EQ(Balances()[c.key], before + c.moved) << c.name;
    }
    const json held = Balances();
    // These three came in rewards next to coins, and the coins were credited. They belong to their
    // events and must not show up as props of the player.
    for (const char* own : {"scratchCard", "mineShovel", "wishBall"})
        EXPECT_FALSE(held["props"].contains(own)) << own << " is the event's own count: " << held.dump();
}

TEST_F(RepliesTest, AShotAtTheWindbellOfAFriendTheGameDoesNotListIsAnswered) {
    // The state holds two shots for the player. The target below is a uid that is to be answered
    // even though the friend list does not have it, at the cost of one shot: 2 - 1.
    ASSERT_EQ(Dev("/dev/slingshot/state", R"({"detail": {"snowBall": 2, "box": [1, 1]}})").status, 200);
    const json shot = Form("slingshot/shot/", {{"boxId", "1"}, {"target", "2002"}});
    EXPECT_EQ(shot.value("ret", -1), 0) << shot.dump();
    EXPECT_EQ(shot["data"].value("snowBall", -1), 1) << "the player's own shots: " << shot.dump();
}

TEST_F(RepliesTest, AReplyCarriesTheFieldsItsReaderReadsAndNoneItNeverReads) {
    ASSERT_EQ(Dev("/dev/ads/scenes", R"({"auth": 1, "list": [{"ad": 1, "cfg": {"id": 1, "name": "tili",
                                          "rewardList": [{"type": "tili", "num": 30}]}}]})").status, 200);
    // The posted state has nothing but the slots, so the paid offer, the friend kinds and the
    // trade counts that the list must name have to be filled in by the devserver.
    ASSERT_EQ(Dev("/dev/pic/state", R"({"pic": [0, 0, 0, 0, 0, 0, 0, 0, 0]})").status, 200);
    ASSERT_EQ(Dev("/dev/recruitment/state", R"({"data": [{"type": 2, "fUid": 1003, "status": 1}]})").status, 200);
    struct Case {
        const char* name;
        std::function<json()> data;  // the reply's "data" (or the whole reply, for lists)
        std::vector<std::string> has;
        std::vector<std::string> lacks;
    };
    const std::vector<Case> cases = {
        {"a help gift names its helper's public record",
         [this] { return Form("friendHelp/msg")["list"][0]; },
         {"uid", "name", "nickName", "sex", "star", "fbpic", "cur_pic", "avatarFrame", "type", "time"}, {}},
        {"a scene's report carries its settings, every key of them",
         [this] { return Form("videoAD/pop", {{"name", "tili"}})["data"]["cfg"]; },
         {"id", "name", "param", "popLimit", "rewardLimit", "adValue", "shareValue", "rewardList"}, {}},
        {"a raid's entry without an own boss names its hit points and time as none",
         [this] { return Form("dungeon/entrance")["data"]; }, {"hp", "remain_hp", "downTime"}, {}},
        {"a recruit's confirm and firing answer their codes alone",
         [this] {
             // The recruit is confirmed and then let go, in that order. The firing is compared as
             // a whole, so any key beside "ret" fails it; the first reply is handed back for the
             // table's own check.
             const json reply = Form("recruitment/sure", {{"fUid", "1003"}});
             EXPECT_EQ(reply.value("ret", -1), 0) << reply.dump();
             const json fired = Form("recruitment/unActive", {{"fUid", "1003"}});
             EXPECT_EQ(fired, json::parse(R"({"ret": 0})"));
             return reply;
         },
         {"ret"}, {"data"}},
        {"a puzzle list names its paid offer, friend kinds and trade counts",
         [this] { return Form("pic/List/")["data"]; }, {"payExtra", "platFriend", "changeList"}, {}},
    };
    for (const Case& c : cases) {
        const json data = c.data();
        // A key counts as present whatever its value is, so a null or a zero passes here, unlike
        // in the protobuf check of SetFields.
        for (const std::string& key : c.has) EXPECT_TRUE(data.contains(key)) << c.name << ": " << key << " in " << data.dump();
        for (const std::string& key : c.lacks) EXPECT_FALSE(data.contains(key)) << c.name << ": " << key << " in " << data.dump();
    }
}

TEST_F(RepliesTest, AProtobufReplyCarriesWhatItsReaderReadsAndLeavesOutWhatItNeverReads) {
    // A player who unlocked nothing yet.
    ASSERT_EQ(Dev("/dev/unlock/list", R"({"unlock": [], "uid": 1001})").status, 200);
    const std::vector<ProtoCase> cases = {
        {"a login's chat record holds what the chat reads, not the region",
         [this] { return Login(kUid).SerializeAsString(); }, pb::AccountLoginRsp::default_instance(),
         {"InfoSync.ChatInfo.Sign", "Profile.Info.Name"}, {"InfoSync.ChatInfo.Region"}},
        {"an unlock list with nothing unlocked is an empty record, not none",
         [this] { return Rpc(kUid, pb::CMD_FUNC_UNLOCK_GET_REQ, ""); }, pb::FuncUnlockGetRsp::default_instance(),
         {"FuncUnlock"}, {}},
        {"a leaderboard's rows name their players and places, not the curse level",
         [this] { return Post("rank/get/", {{"type", "global"}}); }, pb::RankRsp::default_instance(),
         {"list", "list[].rank"}, {"list[].curseLv"}},
        {"a smash-eggs open names what the egg held, not the egg the client opened",
         [this] {
             EXPECT_EQ(Dev("/dev/smasheggs/state", R"({"state": {"Status": 1, "Level": 1}, "opens": [0],
                                                       "levels": [[{"type": "money", "num": 10}]]})").status, 200);
             pb::GuessOpenReq open;
             // A position other than zero, so that an echo of it in the reply would show up as a
             // set field.
             open.set_pos(3);
             return Rpc(kUid, 360802, open.SerializeAsString());
         },
         pb::GuessOpenRsp::default_instance(), {"Basic"}, {"Pos"}},
        {"a smash-eggs revive names the balance left, not the kind and price the client chose",
         [this] {
             EXPECT_EQ(Dev("/dev/smasheggs/state", R"({"state": {"Status": 2, "NextReviveType": 2, "NextReviveNum": 1000}})")
                           .status,
                       200);
             pb::GuessReviveReq revive;
             // The kind is again not zero: were the reply to repeat it, the check for fields left
             // out would see it.
             revive.set_revivetype(2);
             return Rpc(kUid, 360804, revive.SerializeAsString());
         },
         pb::GuessReviveRsp::default_instance(), {"ReviveAmount"}, {"ReviveType", "ReviveCost"}},
        {"a lottery draw names its reward and count, not the cakes the client counts down",
         [this] {
             EXPECT_EQ(Dev("/dev/lottery/state", R"({"cake": 50, "lottery": [{"multiple": 1, "cost": 10}],
                                                     "draws": [{"steps": [1], "reward": [{"type": "money", "num": 5}]}]})")
                           .status,
                       200);
             pb::HammyLotteryReq draw;
             // One draw at multiple 1, which costs 10 of the 50 cakes by the posted state. The
             // reply must not set the cakes left, as the client counts them down itself.
             draw.set_multiple(1);
             return Rpc(kUid, 300002, draw.SerializeAsString());
         },
         pb::HammyLotteryRsp::default_instance(), {"lotteryTimes", "reward"}, {"cake"}},
        {"a pet's feed names the pet's new state, not the id the client asked for nor the old rate",
         [this] {
             pb::PetFeedRpcReq feed;
             feed.set_id(1);  // the gold fish, a mana point short of full
             feed.set_type(3);
             feed.set_feed(1);
             return Rpc(kUid, pb::CMD_PET_FEED_REQ, feed.SerializeAsString());
         },
         pb::PetFeedRpcRsp::default_instance(), {"pet"}, {"id", "pet.upgradeInfo.oldRate"}},
        {"a cash-out list names each application, not the kind the client applied with",
         [this] {
             // A wheel prize waiting to be cashed out: an application of kind 2.
             const json state = {{"coin", 1000}, {"lotteryReward", {{"type", "thb"}, {"num", 5}}}};
             EXPECT_EQ(Dev("/dev/cashout/state", state.dump()).status, 200);
             pb::EarningOnlineApplyRpcReq apply;
             apply.set_channel("Siam Bank");
             apply.set_applytype(2);
             // The application has to be made first, or the list asked for next would have no row
             // to name. Its own reply is not what this case looks at.
             Rpc(kUid, 304008, apply.SerializeAsString());
             return Rpc(kUid, 304006, "");
         },
         pb::EarningOnlineApplyListRpcRsp::default_instance(), {"List[].ApplyID"}, {"List[].ApplyType"}},
        {"the built-in island's last build passes to the next island with its reward, unmarked",
         [this] {
             std::string reply;
             // The first nine builds are there to bring the island to its last one; each reply
             // overwrites the one before, so the tenth is what gets checked. No operations are
             // posted, so the built-in island answers.
             for (int build = 0; build < 10; ++build)
                 reply = Rpc(kUid, pb::CMD_PLANET_OPERATION_REQ, pb::PlanetOperationReq().SerializeAsString());
             return reply;
         },
         pb::PlanetOperationRsp::default_instance(), {"Operation", "Extra.Reward"}, {"Extra.IsMark"}},
        {"a scratch card's exchange names the cards and the player's diamonds left",
         [this] {
             BalanceNote held{};
             // Enough to leave something after the price: 500 - 50 = 450. A balance of exactly
             // zero could count as an unset field and fail the check.
             held.diamond = 500;
             NoteBalances(api_, kUid, held);
             EXPECT_EQ(Dev("/dev/scratchcard/state", R"({"config": {"buy": {"price": 50, "defaultBuyCardNum": 5}},
                                                         "remainderCard": 1})").status,
                       200);
             return Post("watchGo/scratchCard/exchange", {{"type", "0"}});
         },
         pb::ScratchCardExchangeRsp::default_instance(), {"remainderCard", "diamond"}, {}},
    };
    ExpectFields(cases);
}

// The handlers on the shipped fixtures, whose card table gives cards 1100, 1101 and 507
// one, two and five stars.
class CardRepliesTest : public RepliesTest {
protected:
    CardRepliesTest() : RepliesTest(SHIPPED_FIXTURE_ROOT) {
        // The base constructor notes balances for the main player alone. The friend needs a star
        // count too, since the tests read it before and after a card arrives.
        NoteBalances(api_, kFriend, {.money = 0, .shield = 0, .planet = nullptr, .star = 0});
        // Both players' own cards: the sender's spare copy of 507, the friend's none.
        const char* own = R"({"uid": 1001, "cards": [{"cardId": 507, "num": 2}], "godCardNum": 2,
                              "sendStartTime": -600, "sendEndTime": 86400})";
        // EXPECT is used because a fatal ASSERT returns from the function, which a constructor
        // does not allow. The two copies of 507 let one be sent and one kept, and the two
        // universal cards cover both exchanges of the first test.
        EXPECT_EQ(Dev("/dev/card/state", own).status, 200);
        EXPECT_EQ(Dev("/dev/card/state", R"({"uid": 1002, "cards": []})").status, 200);
    }

    // The copies of CARD the player UID holds.
    int Copies(std::int64_t uid, int card) {
        Request request;
        request.method = "GET";
        request.path = "/dev/card/state";
        request.query = "uid=" + std::to_string(uid);
        const json state = json::parse(server_.Answer(request).body, nullptr, false);
        // A card that is not in the list counts as no copies, so a test can ask for one the player
        // has yet to get.
        for (const json& one : state.value("cards", json::array()))
            if (one.value("cardId", 0) == card) return one.value("num", 0);
        return 0;
    }

    static constexpr std::int64_t kFriend = 1002;
};

TEST_F(CardRepliesTest, ACardNewToThePlayerAddsItsStarsOnce) {
    struct Case {
        const char* name;
        // Each way of getting a card is its own closure, as a shop trade, an exchange, a send and
        // a push share no call.
        std::function<void()> gain;  // one copy of the card to the player
        std::int64_t player;
        int card;
        std::int64_t stars;  // the card's
    };
    const json tables = {
        {"PayPrice", {{"ary", {{{"PriceID", 3}, {"Price", 1000}, {"BuyType", 1}}}}}},
        {"ProductInfo",
         {{"ary", {{{"PID", 201}, {"PriceID", 3}, {"BuyItem", {{{"type", "guardCardBox"}, {"num", 1}, {"param", 1}}}}}}}}}};
    ASSERT_EQ(Dev("/dev/shop/tables", tables.dump()).status, 200);
    // Fixes what box 1 holds, so the product bought gives card 1101 for certain and its two stars
    // can be expected.
    ASSERT_EQ(Dev("/dev/shop/boxes", R"({"1": [1101]})").status, 200);
    const std::vector<Case> cases = {
        {"a box bought in the shop", [this] { EXPECT_EQ(Trade(201).head().code(), 0); }, kUid, 1101, 2},
        {"a universal card exchanged",
         [this] { EXPECT_EQ(Form("guardCard/exchangeGod", {{"id", "1100"}, {"type", "0"}}).value("ret", -1), 0); }, kUid,
         1100, 1},
        {"a friend's send",
         [this] {
             pb::GuardCardSendRsp rsp;
             ASSERT_TRUE(rsp.ParseFromString(Post("guardCard/send", {{"cardId", "507"}, {"fuid", "1002"}})));
             EXPECT_EQ(rsp.ret(), 0);
         },
         kFriend, 507, 5},
        {"a friend's pushed card",
         [this] { EXPECT_EQ(Dev("/dev/card/push", R"({"uid": 1001, "fuid": 1002, "cardId": 503})").status, 200); },
         kUid, 503, 2},
        {"a card the table does not know, which the client counts no stars",
         [this] { EXPECT_EQ(Dev("/dev/card/push", R"({"uid": 1001, "fuid": 1002, "cardId": 1199})").status, 200); },
         kUid, 1199, 0},
    };
    for (const Case& c : cases) {
        // Stars are compared by their change, because the main player collects them over several
        // cases: 2 after the box, 3 after the exchange and 5 after the pushed card.
        const std::int64_t before = Balances(c.player)["star"];
        c.gain();
        // Exactly one copy shows that the card was new to the player, which is the condition for
        // its stars to count.
        EXPECT_EQ(Copies(c.player, c.card), 1) << c.name;
        EXPECT_EQ(Balances(c.player)["star"], before + c.stars) << c.name << ": a first copy";
    }
    // Second copies add none.
    EXPECT_EQ(Trade(201).head().code(), 0);
    // This spends the second of the two universal cards from the constructor.
    EXPECT_EQ(Form("guardCard/exchangeGod", {{"id", "1100"}, {"type", "0"}}).value("ret", -1), 0);
    // "uid" is the player who receives and "fuid" the one who sends, so the roles are turned round
    // from the pushes above and the friend gets a second 507.
    ASSERT_EQ(Dev("/dev/card/push", R"({"uid": 1002, "fuid": 1001, "cardId": 507})").status, 200);
    EXPECT_EQ(Copies(kUid, 1101), 2);
    EXPECT_EQ(Copies(kFriend, 507), 2);
    EXPECT_EQ(Balances()["star"], 5) << "1101's two stars, 1100's one and 503's two, once each";
    EXPECT_EQ(Balances(kFriend)["star"], 5) << "507's five, once";
}

TEST_F(CardRepliesTest, AUnionStoreCardBoxHoldsCardsOfItsKindFromTheCardTable) {
    // A middle box (kind 2): four cards, as the client counts them, of three and four stars,
    // which the shipped table has in 506, 1202 and 1203.
    const json reply = Form("family/exchange", {{"goodID", "3"}, {"num", "1"}});
    ASSERT_EQ(reply.value("ret", -1), 0) << reply.dump();
    // A reference into the reply, valid while the reply is; the box is the first and only reward
    // looked at.
    const json& box = reply["data"]["reward"][0];
    EXPECT_EQ(box["type"], "guardCardBox");
    const json inner = box.value("innerReward", json::array());
    std::vector<int> cards;
    for (const json& card : inner) {
        EXPECT_EQ(card.value("type", ""), "guardCard") << card.dump();
        EXPECT_EQ(card.value("num", 0), 1) << card.dump();
        cards.push_back(card.value("param", 0));
    }
    // Three cards in the table fit this kind, but the box deals four. They come in the table's
    // order and start again from the front, so 506 appears twice.
    EXPECT_EQ(cards, (std::vector<int>{506, 1202, 1203, 506})) << reply.dump();
    EXPECT_EQ(Copies(kUid, 506), 2);
    EXPECT_EQ(Copies(kUid, 1202), 1);
    EXPECT_EQ(Copies(kUid, 1203), 1);
    const json held = Balances();
    // Three of the four cards are new. The second 506 adds a copy but no stars, so the sum has
    // three terms.
    EXPECT_EQ(held["star"], 3 + 3 + 4) << "each new card's stars, once";
    EXPECT_FALSE(held["props"].contains("guardCardBox")) << "the box opens at once: " << held.dump();

    // A box kind the player's card info counts otherwise deals that many.
    ASSERT_EQ(Dev("/dev/card/state", R"({"uid": 1001, "cardBoxItem": [{"cardBoxId": 2, "getNum": 1}]})").status, 200);
    const json second = Form("family/exchange", {{"goodID", "3"}, {"num", "1"}});
    ASSERT_EQ(second.value("ret", -1), 0) << second.dump();
    // The kind's usual four gives way to the count posted for box 2, so a single card comes out.
    EXPECT_EQ(second["data"]["reward"][0].value("innerReward", json::array()).size(), 1u) << second.dump();
}

TEST_F(CardRepliesTest, AShopCardBoxNoTestPostedHoldsCardsOfItsKindFromTheCardTable) {
    // Both products hold a box, told apart by the item's type: 202 is a card box of kind 2, 272 a
    // limited one. No contents are posted for either, unlike in the test that fixes box 1.
    const json tables = {
        {"PayPrice", {{"ary", {{{"PriceID", 3}, {"Price", 1000}, {"BuyType", 1}}}}}},
        {"ProductInfo",
         {{"ary",
           {{{"PID", 202}, {"PriceID", 3}, {"BuyItem", {{{"type", "guardCardBox"}, {"num", 1}, {"param", 2}}}}},
            {{"PID", 272}, {"PriceID", 3}, {"BuyItem", {{{"type", "limitCardBox"}, {"num", 1}, {"param", 72}}}}}}}}}};
    ASSERT_EQ(Dev("/dev/shop/tables", tables.dump()).status, 200);
    // A middle box (kind 2): four cards of three and four stars, as the union store's.
    const pb::PayExchangeRsp rsp = Trade(202);
    ASSERT_EQ(rsp.head().code(), 0);
    // The box is one reward and its cards are nested in it, so the cards must not be counted as
    // rewards beside the box.
    ASSERT_EQ(rsp.rewardlist().reward_size(), 1);
    std::vector<int> cards;
    for (const auto& inner : rsp.rewardlist().reward(0).innerreward()) {
        EXPECT_EQ(inner.type(), "guardCard");
        cards.push_back(static_cast<int>(inner.param()));
    }
    // The same four as from the union store: both ways of getting a box must deal alike from the
    // card table.
    EXPECT_EQ(cards, (std::vector<int>{506, 1202, 1203, 506}));
    EXPECT_EQ(Copies(kUid, 1202), 1);
    EXPECT_EQ(Balances()["star"], 3 + 3 + 4) << "each new card's stars, once";
    // A limited box's cards are its event's groups: only what a test posts.
    const pb::PayExchangeRsp limited = Trade(272);
    ASSERT_EQ(limited.head().code(), 0);
    // The trade goes through even so. The box comes back empty, with no cards made up from the
    // table.
    EXPECT_EQ(limited.rewardlist().reward(0).innerreward_size(), 0);
}

// The replies on the shipped fixtures, with the form posts of RepliesTest.
class ShippedFormRepliesTest : public RepliesTest {
protected:
    ShippedFormRepliesTest() : RepliesTest(SHIPPED_FIXTURE_ROOT) {}
};

TEST_F(ShippedFormRepliesTest, TheShippedEventRepliesLeaveOutWhatTheClientNeverReads) {
    // No test state is posted, so the replies are those of the shipped fixtures. A path with "[]"
    // under the fields left out holds for all rows: one board that sets its rate is enough to
    // fail.
    const std::vector<ProtoCase> cases = {
        {"the treasure hunt's configuration gives its boards, not the server's rates and first win",
         [this] { return Rpc(kUid, 305000, ""); }, pb::LunaConfigRsp::default_instance(),
         {"baseConfig.cost", "lunaReward[].reward"}, {"baseConfig.firstWinGridID", "lunaReward[].rate"}},
        {"the wheel event's level reward pays its rewards without a score",
         [this] { return Rpc(kUid, 303002, ""); }, pb::WheelEventRewardRpcRsp::default_instance(),
         {"Rewards"}, {"Score"}},
        {"the scratch card's bar names its need and cards, not its stage",
         [this] { return Post("watchGo/scratchCard/info"); }, pb::ScratchCardInfoRsp::default_instance(),
         {"config.ticketCfg.ticket"}, {"config.ticketCfg.stage"}},
    };
    ExpectFields(cases);
}

TEST_F(ShippedRepliesTest, ARewardTheClientShowsAsAnotherIsCreditedAsShown) {
    // The reward is in red coins, a type the shipped replacement table shows to the client as
    // coins, so the record has to follow what the player sees.
    const char* wheel = R"({"Head": {"Code": 0}, "Rewards": [{"Level": 1, "Reward": {"reward": [{"type": "redCoin", "num": 50}]}}]})";
    ASSERT_EQ(Dev("/dev/wheel/reward", wheel).status, 200);
    Rpc(kUid, 303002, "");
    // The request is written out here because this fixture does not have the Balances() of
    // RepliesTest.
    Request request;
    request.method = "GET";
    request.path = "/dev/balances";
    request.query = "uid=" + std::to_string(kUid);
    const json held = json::parse(server_.Answer(request).body, nullptr, false);
    // The table's 10 red coins for 25 coins is worked out as a whole rate first: 25 / 10 is 2, and
    // 50 times 2 is 100. Multiplying before dividing would give 125.
    EXPECT_EQ(held["money"], 100100) << "50 red coins at the whole rate of 2 coins each: " << held.dump();
    EXPECT_FALSE(held["props"].contains("redCoin")) << held.dump();
}

}  // namespace
}  // namespace devserver
