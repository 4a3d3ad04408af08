// Sending cards against the devserver: the daily maximum and the new day, an ended send
// period, the friend list staying or closing, and the card messages.

#include "core/UserId.h"
#include "features/card/tests/CardFixture.h"

#include "features/social/FriendData.h"
#include "interface.pb.h"

namespace game::test {
namespace {

// Sends cards through the manager to the devserver and checks both ends: the local copies, limits
// and window hooks, and the calls the server recorded. Send finishes one request and hands its
// callback's arguments back as a value, so a test can compare several sends in a row. Limits
// depend on the posted state and on the clock, which Advance moves; after a later change of state
// the tests use Restart and LoadCards to take it in.
class CardSendTest : public CardTest {
protected:
    // calls tells a refusal from a callback that did not come, as both leave ok false.
    struct Result {
        int calls = 0;
        bool ok = false;
        int ret = -1;
        int contribution = -1;
    };
    // The callback writes to the local result by reference, so it has to run before Send returns;
    // Run finishes the request first. With src and msgId empty this is a plain send to a friend.
    Result Send(UserId fuid, int cardId, std::string src = "", std::string msgId = "") {
        Result result;
        GuardCardMgr::SendCallback callback = [&result](bool ok, int ret, int contribution) {
            ++result.calls;
            result.ok = ok;
            result.ret = ret;
            result.contribution = contribution;
        };
        Run(cards_->RequestSendCard(std::make_shared<FriendData>(fuid), cardId, callback, std::move(src),
                                    std::move(msgId)));
        return result;
    }
    int closes_ = 0;
};

TEST_F(CardSendTest, TheDailyMaximumHoldsUntilTheNewDay) {
    PublishCardTables();
    PostState({{"cards", {{{"cardId", 1203}, {"num", 6}}}}, {"sendMax", 2}, {"sendTimes", 0}});
    LoadCards();
    EXPECT_TRUE(Card(1203)->IsSendable());
    EXPECT_TRUE(Send(901, 1203).ok);
    EXPECT_TRUE(Send(902, 1203).ok);
    EXPECT_EQ(Card(1203)->TotalNum, 4);
    EXPECT_TRUE(cards_->IsSendLimit());
    EXPECT_FALSE(Card(1203)->IsSendable());
    // The server refuses a third send as well; nothing changes here.
    Result refused = Send(903, 1203);
    EXPECT_EQ(refused.calls, 1);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.ret, GuardCardMgr::E_GUARD_CARD_SEND_OVER_SEND_LIMIT);
    EXPECT_EQ(Card(1203)->TotalNum, 4);
    EXPECT_EQ(cards_->SendTimesToday(), 2);

    // A full day crosses the day change whatever hour the clock starts at.
    Advance(24 * 3600);
    EXPECT_FALSE(cards_->IsSendLimit());
    EXPECT_TRUE(Card(1203)->IsSendable());
    EXPECT_TRUE(Send(903, 1203).ok);
    const auto calls = api_->Calls("guardCard/send");
    // Two sends, the refused third and the one of the new day make four, so index 3 is the last.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[3].Field("fuid"), "903");
    EXPECT_EQ(calls[3].Field("cardId"), "1203");
    EXPECT_EQ(calls[3].Field("src"), "");
}

TEST_F(CardSendTest, AnEndedPeriodStopsEverySend) {
    PublishCardTables();
    // The times are offsets in seconds from now, so -900 to -1 is a period that was already over
    // before the load.
    PostState({{"cards", {{{"cardId", 1203}, {"num", 6}}}}, {"sendStartTime", -900}, {"sendEndTime", -1}});
    LoadCards();
    EXPECT_FALSE(cards_->IsSendable());
    // A closed period and the daily maximum are separate states, though both answer a send with
    // the same code; SendBlock is what names the period as the reason.
    EXPECT_FALSE(cards_->IsSendLimit());
    EXPECT_EQ(dynamic_cast<GuardCardCardData_GuardCard&>(*Card(1203)).SendBlock(), GuardCardSendBlock::PeriodClosed);
    Result refused = Send(901, 1203);
    EXPECT_EQ(refused.ret, GuardCardMgr::E_GUARD_CARD_SEND_OVER_SEND_LIMIT);
    EXPECT_EQ(Card(1203)->TotalNum, 6);

    // A period of the next 15 minutes opens sending; it ends with them.
    PostState({{"sendStartTime", -600}, {"sendEndTime", 900}});
    Restart();
    LoadCards();
    EXPECT_TRUE(Card(1203)->IsSendable());
    Advance(901);
    EXPECT_FALSE(Card(1203)->IsSendable());
}

// The list closes once the card has nothing left to send. 1203 goes from 3 copies to 2 and the
// list stays, then to 1, which is kept. 1100 starts with 4 copies, 2 of them received; two sends
// use up the others, and received copies cannot be sent on.
TEST_F(CardSendTest, TheFriendListStaysWhileTheCardCanBeSentAgain) {
    PublishCardTables();
    windows_.closeTradeFriendList = [this] { ++closes_; };
    PostState({{"cards", {{{"cardId", 1203}, {"num", 3}}, {{"cardId", 1100}, {"num", 4}, {"recv", 2}}}},
               {"sendMax", 10}, {"friendHas", {905}}});
    LoadCards();
    EXPECT_TRUE(Send(901, 1203).ok);
    EXPECT_EQ(closes_, 0);
    EXPECT_TRUE(Send(902, 1203).ok);  // one copy left
    EXPECT_EQ(closes_, 1);
    EXPECT_TRUE(Send(901, 1100).ok);
    EXPECT_TRUE(Send(902, 1100).ok);  // only received copies left
    EXPECT_EQ(closes_, 2);
    EXPECT_TRUE(Card(1100)->IsAllReceiveCard());
    // A friend who has the card already: refused, the list stays.
    PostState({{"cards", {{{"cardId", 1203}, {"num", 3}}}}});
    Restart();
    LoadCards();
    // Friend 905 is still in friendHas, because posting the cards left that key as it was.
    Result refused = Send(905, 1203);
    EXPECT_EQ(refused.ret, GuardCardMgr::E_GUARD_CARD_SEND_FRD_HAD_CARD);
    EXPECT_EQ(closes_, 2);
    // A union donation earns a contribution; it answers the union's request.
    ASSERT_EQ(PostDev("/dev/uniondonate/request", R"({"uid": 906, "mode": "guard", "subKey": 1203, "msgId": "77"})"), 200);
    Result donated = Send(906, 1203, "family", "77");
    EXPECT_TRUE(donated.ok);
    EXPECT_EQ(donated.contribution, 5);
    EXPECT_EQ(api_->Calls("guardCard/send").back().Field("fysendMsgID"), "77");
}

TEST_F(CardSendTest, MessagesComeNewestFirstWithTheirAge) {
    PublishCardTables();
    SetText("UI.msg.minute", "{0} min");
    SetText("UI.msg.hour", "{0} h");
    SetText("UI.msg.day", "{0} d");
    SetText("GuardCard.Msg.ReceiveFriendCard", "{0} gave {1}");
    SetText("GuardCard.Msg.SendFriendCard", "to {0}: {1}");
    SetText("GuardCard.CardName_12_3", "Kraken");
    // The posted time is an age in seconds: 90000 is a day and an hour, 4000 is just over an hour,
    // and 30 still reads as 1 min, not 0. The ages are posted out of order, so newest first is not
    // simply the order of posting.
    PostState({{"messages", {{{"fuid", 901}, {"cardId", 1203}, {"time", 90000}, {"type", 0}},
                             {{"fuid", 901}, {"cardId", 1203}, {"time", 30}, {"type", 1}},
                             {{"fuid", 0}, {"cardId", 1}, {"time", 4000}, {"type", 1}}}}});
    LoadCards();
    GuardCardMgr::MessageList list;
    bool back = false;
    Run(cards_->RequestGuardCardMessageList([&](GuardCardMgr::MessageList l) {
        list = std::move(l);
        back = true;
    }));
    ASSERT_TRUE(back);
    ASSERT_EQ(list.size(), 3u);
    const auto first = cards_->DescribeMessage(*list[0]);
    const auto second = cards_->DescribeMessage(*list[1]);
    const auto third = cards_->DescribeMessage(*list[2]);
    EXPECT_EQ(first.timeText, "1 min");
    EXPECT_EQ(second.timeText, "1 h");
    EXPECT_EQ(third.timeText, "1 d");
    EXPECT_FALSE(first.universalCard);
    EXPECT_NE(first.content.find("gave Kraken"), std::string::npos);
    // The message posted with fuid 0 and cardId 1 is a universal card's and has no content.
    EXPECT_TRUE(second.universalCard);
    EXPECT_EQ(second.content, "");
    EXPECT_NE(third.content.find(": Kraken"), std::string::npos);

    // A failed request calls back with nothing.
    api_->Inject("guardCard/message", devserver::Fault::Status(500), 2);
    // back is reset while list still holds three messages, so the checks below cannot pass on
    // leftovers.
    back = false;
    Run(cards_->RequestGuardCardMessageList([&](GuardCardMgr::MessageList l) {
        list = std::move(l);
        back = true;
    }));
    EXPECT_TRUE(back);
    EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace game::test
