// The star exchange, the upgrade announcement and the universal card's expiry.

#include "features/card/tests/CardFixture.h"

#include "core/UserData.h"

namespace game::test {
namespace {

// Checks the card manager's star exchange, its upgrade window and its universal card against the
// devserver. Apart from the card-info test, which calls static functions, the tests publish the
// tables and post a server state before LoadCards, since the load is what brings that state into
// cards_. They then run a request or let time pass, and compare the manager's counts, the recorded
// calls and the window hooks with what was posted.
class CardExchangeTest : public CardTest {
protected:
    // The offers the devserver's card state holds: it lists them as the exchange's detail
    // and checks the exchanges against them.
    void ServeOffers(nlohmann::json offers) { PostState({{"offers", offers}}); }
    static nlohmann::json Offer(int id, int star, int limit, int times) {
        return {{"id", id}, {"star", star}, {"limit", limit}, {"times", times},
                {"reward", {{{"type", "money"}, {"num", 100 * id}}}}};
    }
};

// Shows which copies are spare: of five 1203 copies two were received, which leaves three at four
// stars, 12 in all. 1202 has nothing but received copies and 1100 a single copy, so neither enters
// the list.
TEST_F(CardExchangeTest, SpareCopiesAreWorthTheirStars) {
    PublishCardTables();
    PostState({{"cards", {{{"cardId", 1203}, {"num", 5}, {"recv", 2}},
                          {{"cardId", 1202}, {"num", 2}, {"recv", 2}},
                          {{"cardId", 1100}, {"num", 1}}}}});
    LoadCards();
    cards_->SetupExchangeCardData();
    ASSERT_EQ(cards_->ExchangeCardDataList().size(), 1u);
    EXPECT_EQ(cards_->ExchangeCardDataList()[0]->Id(), 1203);
    EXPECT_EQ(cards_->ExtraStarNum, 4 * 3);
}

// An offer counts while its price is strictly below the spare stars and it has uses left. At 50
// stars that is offer 1 alone, which costs 40 and has spent one of three uses; offers 2 and 3 cost
// 50 and 60.
TEST_F(CardExchangeTest, TheNoticeCountsOffersBelowTheSpareStarsWithUsesLeft) {
    PublishCardTables();
    // 50 spare stars: card 507 (5 stars) with 11 copies.
    PostState({{"cards", {{{"cardId", 507}, {"num", 11}}}}});
    // PostState changes the keys it is given and keeps the rest, so the cards posted before stay.
    ServeOffers({Offer(1, 40, 3, 1), Offer(2, 50, 3, 0), Offer(3, 60, 3, 0)});
    LoadCards();
    Run(cards_->RequestExchangeData());
    ASSERT_TRUE(cards_->IsExchangeDataBack());
    EXPECT_EQ(cards_->ExchangeItems().size(), 3u);
    EXPECT_EQ(cards_->ExtraStarNum, 50);
    EXPECT_TRUE(cards_->ShowNotice());
    // 40 spare stars: the offer of 40 no longer counts.
    Card(507)->RefreshNum(-2, 0);
    // Nine of the eleven copies remain and one of them is kept, so 8 * 5 = 40.
    EXPECT_EQ(cards_->ExtraStarNum, 40);
    EXPECT_FALSE(cards_->ShowNotice());
    EXPECT_EQ(cards_->ExchangeItems().at(1)->exhangeCurrentNum, 1);
    Run(cards_->RequestExchangeData());
    EXPECT_EQ(CallsTo("action/detail/"), 1u);  // once per manager
}

// The dictionary key joins the card id and a second number, and the request puts the count between
// the two: 1203_0 with 2 becomes 1203:2:0. A count of zero is still written, and an empty choice
// gives an empty string.
TEST_F(CardExchangeTest, CardInfoListsTheChosenCardsInOrder) {
    EXPECT_EQ(GuardCardMgr::BuildExchangeCardInfo({{"1203_0", 2}, {"507_0", 1}}), "1203:2:0_507:1:0");
    EXPECT_EQ(GuardCardMgr::BuildExchangeCardInfo({{"1501_0", 0}}), "1501:0:0");
    EXPECT_EQ(GuardCardMgr::BuildExchangeCardInfo({}), "");
    pb::GuardCardItemCfg row;
    GuardCardCardData_GuardCard card(12, 3, &row);
    EXPECT_EQ(GuardCardMgr::GetExchangeCardDictKey(card), "1203_0");
}

TEST_F(CardExchangeTest, AnExchangeRemovesTheCopiesAfterTheRewardIsShown) {
    PublishCardTables();
    PostState({{"cards", {{{"cardId", 1203}, {"num", 4}}, {{"cardId", 507}, {"num", 3}}}}});
    ServeOffers({Offer(2, 3, 2, 0), Offer(3, 60, 2, 0)});
    LoadCards();
    Run(cards_->RequestExchangeData());
    std::vector<int> changed;
    std::vector<int> exchanged;
    const EventCenter::TypedListener<std::shared_ptr<GuardCardCardData>> changeListener(
        [&](const std::shared_ptr<GuardCardCardData>& card) { changed.push_back(card->Id()); });
    const EventCenter::TypedListener<GuardCardExchangeItemPtr> exchangeListener(
        [&](const GuardCardExchangeItemPtr& offer) { exchanged.push_back(offer->exchangeId); });
    // Both listeners write to local vectors, so they are removed before the test ends; the same
    // named objects serve to add and to remove them.
    EventCenter::AddListener(EventNames::GuardCardNumChange, changeListener, this);
    EventCenter::AddListener(EventNames::GuardCardExchangeSucc, exchangeListener, this);
    const int before = cards_->ExtraStarNum;
    // The chosen copies are worth 2 * 4 + 5 = 13 stars and offer 2 costs 3, so paying more than
    // the price is accepted.
    Run(cards_->RequestExchangeReward({{"1203_0", 2}, {"507_0", 1}}, 2));
    auto calls = api_->Calls("guardCard/exchangeReward");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Field("cardInfo"), "1203:2:0_507:1:0");
    EXPECT_EQ(calls[0].Field("exchangeID"), "2");
    EXPECT_EQ(Card(1203)->TotalNum, 2);
    EXPECT_EQ(Card(507)->TotalNum, 2);
    // One event comes per card, not per copy: 1203 loses two copies and appears once. The cards
    // change in the reverse of the request's order.
    EXPECT_EQ(changed, (std::vector<int>{507, 1203}));
    EXPECT_EQ(exchanged, (std::vector<int>{2}));
    EXPECT_EQ(cards_->ExchangeItems().at(2)->exhangeCurrentNum, 1);
    EXPECT_LT(cards_->ExtraStarNum, before);

    // Short of stars: the server refuses and nothing changes.
    Run(cards_->RequestExchangeReward({{"1203_0", 1}}, 3));
    EXPECT_EQ(Card(1203)->TotalNum, 2);
    EXPECT_EQ(exchanged.size(), 1u);
    EventCenter::RemoveListener(EventNames::GuardCardNumChange, changeListener);
    EventCenter::RemoveListener(EventNames::GuardCardExchangeSucc, exchangeListener);
}

TEST_F(CardExchangeTest, AnUpgradeFlagWithNothingToUpgradeOpensNothing) {
    PublishCardTables();
    int shown = 0;
    windows_.showUpgrade = [&](std::shared_ptr<RewardData>, std::vector<int>) { ++shown; };
    PostState({{"ext", 1}, {"upgrade", {{"cards", nlohmann::json::array()}, {"rewards", {{{"type", "star"}, {"num", 0}}}}}}});
    LoadCards();
    RunUntil([&] { return CallsTo("guardCard/upgradeList") == 1; });
    // RunUntil stops once the request is recorded, when its answer may not have been handled yet;
    // the extra frames give a window time to appear.
    for (int i = 0; i < 60; ++i) engine().RunFrame();
    EXPECT_EQ(shown, 0);

    PostState({{"ext", 1}, {"upgrade", {{"cards", {1203, 507}}, {"rewards", {{{"type", "star"}, {"num", 5}}}}}}});
    std::vector<int> ids;
    windows_.showUpgrade = [&](std::shared_ptr<RewardData>, std::vector<int> cards) { ids = cards; };
    Restart();
    LoadCards();
    RunUntil([&] { return !ids.empty(); });
    EXPECT_EQ(ids, (std::vector<int>{1203, 507}));
}

TEST_F(CardExchangeTest, AUniversalCardExpiresAfterItsTime) {
    PublishCardTables();
    PostState({{"godCardNum", 2}, {"godCardRemainTime", 10}, {"godCardExpire", 30}});
    LoadCards();
    EXPECT_EQ(cards_->UniversalCardNum(), 2);
    EXPECT_TRUE(cards_->IsUniversalCardCountingDown());
    const int messages = cards_->MsgNoticeNum();
    engine().RunFor(9.0);
    EXPECT_EQ(cards_->UniversalCardNum(), 2);
    engine().RunFor(2.0);
    EXPECT_EQ(cards_->UniversalCardNum(), 1);
    EXPECT_EQ(cards_->MsgNoticeNum(), messages + 1);
    EXPECT_FALSE(cards_->IsUniversalCardCountingDown());
    EXPECT_EQ(cards_->UniversalCardReduceTime(), 0);
    // The second card does not start a countdown on its own, so 20 more seconds cost nothing until
    // TriggerUniversalCardCountDown is called.
    engine().RunFor(20.0);
    EXPECT_EQ(cards_->UniversalCardNum(), 1);
    // The next expiry comes from the server when asked.
    Run(cards_->TriggerUniversalCardCountDown());
    EXPECT_EQ(CallsTo("guardCard/getGodCardExpire"), 1u);
    EXPECT_TRUE(cards_->IsUniversalCardCountingDown());
    EXPECT_EQ(cards_->UniversalCardReduceTime(), 30);
}

TEST_F(CardExchangeTest, AUniversalCardBecomesTheChosenCard) {
    PublishCardTables();
    PostState({{"godCardNum", 1}});
    LoadCards();
    int used = 0;
    const EventCenter::SignalListener onUse([&] { ++used; });
    EventCenter::AddListener(EventNames::OnUniversalCardUseSuccess, onUse, this);
    bool done = false;
    Run(cards_->ExchangeUniversalCard(Card(1203), [&] { done = true; }));
    EXPECT_TRUE(done);
    EXPECT_EQ(used, 1);
    EXPECT_EQ(cards_->UniversalCardNum(), 0);
    auto call = api_->Calls("guardCard/exchangeGod");
    ASSERT_EQ(call.size(), 1u);
    EXPECT_EQ(call[0].Field("id"), "1203");
    EXPECT_EQ(call[0].Field("type"), "0");
    // Resetting done before the second call lets the test see that a refusal leaves the callback
    // uncalled.
    done = false;
    Run(cards_->ExchangeUniversalCard(Card(1203), [&] { done = true; }));
    EXPECT_FALSE(done);  // refused: none left
    EventCenter::RemoveListener(EventNames::OnUniversalCardUseSuccess, onUse);
}

}  // namespace
}  // namespace game::test
