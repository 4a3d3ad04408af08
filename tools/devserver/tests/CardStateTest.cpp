// The card handlers' players, answered in-process: each named player's own cards, the
// shared cards of every player not named, and sends (union donations among them) that
// take a copy from the sender alone.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "interface.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/tests/InProcessFeatures.h"

namespace devserver {
namespace {

using json = nlohmann::json;

class CardStateTest : public test::InProcessFeatures {
protected:
    // This hides the base class's Dev, which takes a path and a body. A call with two strings here
    // means method and path, so the method must always come first.
    Response Dev(const std::string& method, const std::string& path, const std::string& body = {},
                 const std::string& query = {}) {
        Request request;
        request.method = method;
        request.path = path;
        request.query = query;
        request.body = body;
        return server_.Answer(request);
    }
    // A failed ASSERT leaves only this helper; the test that called it carries on.
    void PostState(const json& state) { ASSERT_EQ(Dev("POST", "/dev/card/state", state.dump()).status, 200); }
    // A game call of the player, its form unencrypted.
    std::string Call(std::int64_t uid, const std::string& path, const std::string& form = {}) {
        Request request;
        request.method = "POST";
        request.path = api_.Root() + path;
        // The header alone tells the server who is calling.
        request.headers = {{"Vusk-Uid", std::to_string(uid)}};
        request.body = form;
        const Response response = server_.Answer(request);
        EXPECT_EQ(response.status, 200) << path << ": " << response.body;
        return response.body;
    }
    // The player's cards as "guardCard/info" tells them: id to (num, recv).
    std::map<int, std::pair<int, int>> Cards(std::int64_t uid) {
        pb::GuardCardInfoRsp rsp;
        EXPECT_TRUE(rsp.ParseFromString(Call(uid, "guardCard/info")));
        // A map makes the comparisons independent of the order in which the reply lists the cards.
        std::map<int, std::pair<int, int>> out;
        for (const auto& item : rsp.cardlist())
            out[static_cast<int>(item.cardid())] = {static_cast<int>(item.num()), static_cast<int>(item.recv())};
        return out;
    }
    // A refused send still answers with status 200, which Call checks; the outcome is in the
    // reply's ret. A donation id turns the send into a union donation.
    pb::GuardCardSendRsp Send(int from, int to, int cardId, const std::string& donation = {}) {
        std::string form = "fuid=" + std::to_string(to) + "&cardId=" + std::to_string(cardId);
        if (!donation.empty()) form += "&src=family&fysendMsgID=" + donation;
        pb::GuardCardSendRsp rsp;
        EXPECT_TRUE(rsp.ParseFromString(Call(from, "guardCard/send", form)));
        return rsp;
    }
    // Opens a donation request for one card and returns its id. Without a "msgId" in the answer
    // the result is empty, and Send would then make an ordinary send of it.
    std::string Ask(std::int64_t uid, int cardId) {
        const Response issued = Dev("POST", "/dev/uniondonate/request",
                                    json{{"uid", uid}, {"mode", "guard"}, {"subKey", cardId}}.dump());
        EXPECT_EQ(issued.status, 200) << issued.body;
        return json::parse(issued.body).value("msgId", std::string());
    }

    using Held = std::map<int, std::pair<int, int>>;
};

TEST_F(CardStateTest, NamedPlayersHoldTheirOwnCardsAndTheOthersShareOne) {
    PostState({{"cards", {{{"cardId", 1100}, {"num", 4}}}}});
    PostState({{"uid", 1001}, {"cards", {{{"cardId", 500}, {"num", 1}}}}});
    PostState({{"uid", 1002}, {"cards", {{{"cardId", 501}, {"num", 3}, {"recv", 1}}}}});
    // The posted card had no "recv", which counts as 0.
    EXPECT_EQ(Cards(1001), (Held{{500, {1, 0}}}));
    EXPECT_EQ(Cards(1002), (Held{{501, {3, 1}}}));
    EXPECT_EQ(Cards(1003), (Held{{1100, {4, 0}}})) << "a player not named uses the shared cards";
    EXPECT_EQ(Cards(0), (Held{{1100, {4, 0}}}));
    // A request without "uid" still sets the shared cards, not a named player's.
    PostState({{"cards", {{{"cardId", 1101}, {"num", 2}}}}});
    // A post replaces the whole set: card 1100 is gone, not joined by 1101.
    EXPECT_EQ(Cards(1003), (Held{{1101, {2, 0}}}));
    EXPECT_EQ(Cards(1001), (Held{{500, {1, 0}}}));
    // The state route shows the player's, or the shared cards.
    struct Case {
        std::string query;
        int status;
        json cards;
    };
    // The route writes "recv" out even where the post left it off. The null in the last row is
    // never compared, since only replies with status 200 are read.
    const std::vector<Case> cases = {
        {"uid=1002", 200, json::array({{{"cardId", 501}, {"num", 3}, {"recv", 1}}})},
        {"uid=1003", 200, json::array({{{"cardId", 1101}, {"num", 2}, {"recv", 0}}})},
        {"", 200, json::array({{{"cardId", 1101}, {"num", 2}, {"recv", 0}}})},
        {"uid=ada", 400, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const Response shown = Dev("GET", "/dev/card/state", {}, c.query);
        ASSERT_EQ(shown.status, c.status);
        if (c.status == 200) {
            EXPECT_EQ(json::parse(shown.body)["cards"], c.cards);
        }
    }
}

TEST_F(CardStateTest, ASendTakesTheCopyFromTheSenderAlone) {
    PostState({{"cards", {{{"cardId", 501}, {"num", 5}}}}});
    PostState({{"uid", 1001}, {"cards", {{{"cardId", 500}, {"num", 1}}}}});
    PostState({{"uid", 1002}, {"cards", {{{"cardId", 501}, {"num", 3}}}}});
    // The asker holds no spare copy of the card the other has.
    EXPECT_EQ(Send(1001, 1002, 501).ret(), 145604);
    EXPECT_EQ(Cards(1002), (Held{{501, {3, 0}}}));
    const pb::GuardCardSendRsp sent = Send(1002, 1001, 501);
    EXPECT_EQ(sent.ret(), 0);
    EXPECT_EQ(sent.issuc(), 1);
    EXPECT_EQ(sent.fysendaddctb(), 0) << "only a union donation earns contribution";
    // One copy moved: 1002 goes from 3 to 2, and 1001 gains card 501 with one copy, counted as
    // received.
    EXPECT_EQ(Cards(1002), (Held{{501, {2, 0}}}));
    EXPECT_EQ(Cards(1001), (Held{{500, {1, 0}}, {501, {1, 1}}})) << "the receiver holds it as received";
    EXPECT_EQ(Cards(1003), (Held{{501, {5, 0}}})) << "the shared cards are untouched";
    pb::GuardCardMessageRsp messages;
    ASSERT_TRUE(messages.ParseFromString(Call(1001, "guardCard/message")));
    ASSERT_EQ(messages.list_size(), 1);
    EXPECT_EQ(messages.list(0).fuid(), 1002u);
    EXPECT_EQ(messages.list(0).type(), 1u);
    // A player not named sends from the shared cards, to a named one as to anyone.
    EXPECT_EQ(Send(1003, 1001, 501).ret(), 0);
    // The shared cards went from 5 to 4. Player 1004 is not named either, so it sees what 1003
    // spent.
    EXPECT_EQ(Cards(1004), (Held{{501, {4, 0}}}));
    // Two copies by now, one from 1002 and one from the shared cards, both received.
    EXPECT_EQ(Cards(1001).at(501), std::make_pair(2, 2));
}

TEST_F(CardStateTest, AUnionDonationIsCheckedAndTakesNothingWhenRefused) {
    // An empty list still names the player, so 1001 starts with no cards of its own instead of
    // using the shared ones.
    PostState({{"uid", 1001}, {"cards", json::array()}});
    PostState({{"uid", 1002}, {"cards", {{{"cardId", 501}, {"num", 3}}, {{"cardId", 502}, {"num", 3}}}}});
    const std::string asked = Ask(1001, 501);
    struct Case {
        const char* what;
        int from, to, cardId;
        std::string msgId;
        int ret, contribution, left;
    };
    // The rows build on each other: the third fulfils the request, and only then can the fourth be
    // refused as given already. The count left is that of card 501 in every row, 3 until the third
    // row takes one.
    const std::vector<Case> cases = {
        {"an id never issued", 1002, 1001, 501, "4242", 120170, 0, 3},
        {"another card than asked", 1002, 1001, 502, asked, 120142, 0, 3},
        {"the request's card", 1002, 1001, 501, asked, 0, 5, 2},
        {"the request given already", 1002, 1001, 501, asked, 120168, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const pb::GuardCardSendRsp rsp = Send(c.from, c.to, c.cardId, c.msgId);
        EXPECT_EQ(rsp.ret(), c.ret);
        EXPECT_EQ(rsp.fysendaddctb(), c.contribution);
        EXPECT_EQ(Cards(1002).at(501).first, c.left);
    }
    // Of the four sends only the accepted one arrived.
    EXPECT_EQ(Cards(1001), (Held{{501, {1, 1}}}));
    // The requester's next second information reports the donor once.
    pb::FamilySecondInfoRsp info;
    ASSERT_TRUE(info.ParseFromString(Call(1001, "family/secondInfo", "familyId=77")));
    int given = 0;
    // Each entry adds 1 only if it is a guard card, sent by 1002, with id 501; anything else in
    // the list adds 0.
    for (const auto& kind : info.sendinfolist())
        for (const auto& item : kind.infolist()) given += kind.mode() == "guard" && item.senduid() == 1002 && item.id() == 501;
    EXPECT_EQ(given, 1);
}

TEST_F(CardStateTest, APushAddsToTheNamedPlayerOrTheSharedCards) {
    PostState({{"uid", 1002}, {"cards", json::array()}});
    // The uid is the player who receives and fuid the one it comes from. Both copies count as
    // received, which gives {2, 2}.
    ASSERT_EQ(Dev("POST", "/dev/card/push", R"({"uid": 1002, "fuid": 1001, "cardId": 500, "num": 2})").status, 200);
    // No uid means the shared cards, and no "num" means one copy. Player 1001 is not named in this
    // test, so its cards below are the shared ones.
    ASSERT_EQ(Dev("POST", "/dev/card/push", R"({"fuid": 1001, "cardId": 1100})").status, 200);
    EXPECT_EQ(Cards(1002), (Held{{500, {2, 2}}}));
    EXPECT_EQ(Cards(1001), (Held{{1100, {1, 1}}}));
    // Valid JSON, but an array and not an object.
    EXPECT_EQ(Dev("POST", "/dev/card/push", "[]").status, 400);
}

}  // namespace
}  // namespace devserver
