// The scratch-card state from its replies: what the info reply replaces and keeps, the
// configuration's first-time-only parts, the end of a card and the card tip.

#include <gtest/gtest.h>

#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "features/events/scratchcard/tests/ScratchFixture.h"
#include "interface.pb.h"

namespace game::test {
namespace {

using scratchcard::ScratchCardData;
using scratchcard::ScratchCardStatus;

// Names "attack" twice, with the given points first and 99 second, so a parser that let the later
// entry win would show 99. "spin" is there as a name the parser is expected to skip.
pb::ScratchCardCfg Config(std::uint32_t attack, std::uint32_t price, bool showMultiple) {
    pb::ScratchCardCfg config;
    auto* item = config.add_eventcfg();
    item->set_event("attack");
    item->set_ticket(attack);
    auto* other = config.add_eventcfg();
    other->set_event("spin");
    other->set_ticket(3);
    auto* twice = config.add_eventcfg();
    twice->set_event("attack");
    twice->set_ticket(99);
    config.mutable_ticketcfg()->set_ticket(100);
    config.mutable_ticketcfg()->set_card(2);
    config.mutable_buy()->set_price(price);
    config.mutable_buy()->set_defaultbuycardnum(5);
    config.set_showmultiple(showMultiple);
    return config;
}

// A full reply: 40 of 100 points, multiplier 2, and a card of six positions of which the first
// `open` are open. `cards` is the number of cards remaining.
pb::ScratchCardInfoRsp Info(int open, std::uint32_t cards = 4) {
    pb::ScratchCardInfoRsp rsp;
    *rsp.mutable_config() = Config(5, 50, true);
    rsp.mutable_condition()->set_status(pb::ScratchCardStatusOpen);
    rsp.mutable_condition()->set_iscollectticket(true);
    auto* data = rsp.mutable_data();
    data->set_multiple(2);
    data->set_ticket(40);
    data->set_remaindercard(cards);
    data->mutable_card()->add_wins(7);
    data->mutable_card()->add_wins(9);
    for (int i = 0; i < 6; ++i) {
        auto* position = data->mutable_card()->add_positions();
        position->set_position(static_cast<std::uint32_t>(i));
        position->set_isopen(i < open);
    }
    auto* news = rsp.add_scrolls();
    news->set_uid(3);
    news->set_name("Ann");
    news->mutable_reward()->set_type("money");
    news->mutable_reward()->set_num(1500);
    return rsp;
}

// These tests feed replies straight into a local ScratchCardData and never start the event. The
// base fixture is still needed, because the remaining card count is kept in a user property and
// not only in the object under test.
class ScratchCardDataTest : public ScratchTest {};

TEST_F(ScratchCardDataTest, TheInfoReplyReplacesTheCardAndCountsItsOpenPositions) {
    ScratchCardData data;
    data.ParseInfo(Info(3));
    EXPECT_EQ(data.nowStatue, ScratchCardStatus::Open);
    EXPECT_EQ(data.hasOpendNum, 3);
    EXPECT_EQ(data.luckyNums, (std::vector<std::int32_t>{7, 9}));
    EXPECT_EQ(data.scratchItems.size(), 6u);
    EXPECT_EQ(data.mutiple, 2);
    EXPECT_EQ(data.processData.hasPoints, 40);
    // The shown points start level with the held ones, so points already held at the info reply
    // are not animated as newly collected.
    EXPECT_EQ(data.processData.lastPointsForCollect, 40);
    EXPECT_EQ(data.processData.needPoints, 100);
    EXPECT_EQ(data.RemainCardNum(), 4);
    ASSERT_EQ(data.scrollItems.size(), 1u);
    EXPECT_EQ(data.scrollItems[0].Name, "Ann");
    EXPECT_EQ(data.scrollItems[0].Reward->Num(), 1500);
    // Unknown names are skipped and a kind named twice keeps its first points.
    EXPECT_EQ(data.eventCfg, (std::map<std::string, std::int32_t>{{"fire", 5}}));
    // Open with 4 cards in the property: 5 of 5; Default: 4 of 4.
    data.FreshCardTip();
    EXPECT_EQ(data.cardTip.orginCardNum, 5);
    EXPECT_EQ(data.cardTip.nowNum, 5);
    data.nowStatue = ScratchCardStatus::Default;
    data.FreshCardTip();
    EXPECT_EQ(data.cardTip.nowNum, 4);
}

// The state is built in two steps: an info reply brings the card, then an End reply brings a
// reward. Only then does the reply without data arrive, so the checks can tell what it keeps
// (winning numbers, positions, card count) from what it clears.
TEST_F(ScratchCardDataTest, AnInfoReplyWithoutDataKeepsTheCardButClearsTheReward) {
    ScratchCardData data;
    data.ParseInfo(Info(2));
    pb::ScratchCardOpenRsp end;
    end.mutable_condition()->set_status(pb::ScratchCardStatusEnd);
    end.mutable_rewarddata()->add_reward()->set_type("money");
    data.ParseOpenRsp(end);
    // Proves there is a reward to clear; without this the last check could pass on a reward that
    // was never set.
    ASSERT_TRUE(data.rewardItem);

    pb::ScratchCardInfoRsp bare = Info(0);
    // Clearing the field makes it absent from the message, which differs from data that is present
    // but empty.
    bare.clear_data();
    data.ParseInfo(bare);
    EXPECT_EQ(data.luckyNums, (std::vector<std::int32_t>{7, 9}));
    EXPECT_EQ(data.scratchItems.size(), 6u);
    EXPECT_EQ(data.RemainCardNum(), 4);
    EXPECT_EQ(data.hasOpendNum, 0);
    EXPECT_FALSE(data.rewardItem);
}

// The second configuration differs in every argument: attack 9 against 5, price 0 against 50,
// switch off against on. The points and the switch keep their first values while the price follows
// the second.
TEST_F(ScratchCardDataTest, OnlyTheFirstConfigurationSetsThePointsAndTheMultiplierSwitch) {
    ScratchCardData data;
    pb::ScratchCardCfg first = Config(5, 50, true);
    data.ParseConfig(&first);
    pb::ScratchCardCfg second = Config(9, 0, false);
    data.ParseConfig(&second);
    EXPECT_EQ(data.eventCfg.at("fire"), 5);
    EXPECT_TRUE(data.showMutiple);
    // Prices are copied, 0 included.
    ASSERT_TRUE(data.PriceConfig);
    EXPECT_EQ(data.PriceConfig->NormalPrice, 0);
    EXPECT_EQ(data.PriceConfig->DefaultBuyNum, 5);
    // A null configuration is accepted and leaves the earlier values in place.
    data.ParseConfig(nullptr);
    EXPECT_EQ(data.processData.needPoints, 100);
}

// The same message is parsed twice with only its status changed. While Open, its price of 77 and
// its reward are both ignored and the price stays 50; with End, both are taken.
TEST_F(ScratchCardDataTest, OnlyTheLastOpenOfACardTakesItsState) {
    ScratchCardData data;
    data.ParseInfo(Info(0));
    pb::ScratchCardOpenRsp open;
    open.mutable_condition()->set_status(pb::ScratchCardStatusOpen);
    *open.mutable_config() = Config(5, 77, true);
    open.mutable_rewarddata()->add_reward()->set_type("money");
    data.ParseOpenRsp(open);
    EXPECT_FALSE(data.rewardItem);
    EXPECT_EQ(data.PriceConfig->NormalPrice, 50);

    open.mutable_condition()->set_status(pb::ScratchCardStatusEnd);
    data.ParseOpenRsp(open);
    EXPECT_EQ(data.nowStatue, ScratchCardStatus::End);
    EXPECT_EQ(data.PriceConfig->NormalPrice, 77);
    EXPECT_TRUE(data.CardPays());
    // Amounts without reward items pay nothing.
    open.mutable_rewarddata()->clear_reward();
    open.mutable_rewarddata()->add_amount()->set_type("money");
    // A further End reply replaces the reward of the one before, so CardPays turns from true to
    // false.
    data.ParseOpenRsp(open);
    EXPECT_FALSE(data.CardPays());
}

TEST_F(ScratchCardDataTest, WritingTheCurrentCardCountLeavesThePropertyAlone) {
    ScratchCardData data;
    // Set before the listener is added, so that this first write cannot be counted.
    data.SetRemainCardNum(3);
    int changes = 0;
    // Registered under the test object as owner, by which TearDown removes it. The lambda refers
    // to a local of this test, so it must not be called after the body returns.
    EventCenter::AddListener(EventNames::AfterPropertyChanged.With("scratchCard"),
                             [&changes](std::int64_t) { ++changes; }, this);
    data.SetRemainCardNum(3);
    EXPECT_EQ(changes, 0);
    data.SetRemainCardNum(4);
    EXPECT_EQ(data.RemainCardNum(), 4);
}

}  // namespace
}  // namespace game::test
