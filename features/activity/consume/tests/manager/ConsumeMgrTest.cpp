// The spend-and-draw manager against the devserver: the detail (dates, thresholds,
// prices, counts), the achievement bits of the first and the tenth draw, thresholds that
// need nothing, claims and their mask, failures, and a count without a price.

#include <gtest/gtest.h>

#include "features/activity/consume/tests/ConsumeFixture.h"

namespace game::test {
namespace {

// Six counted draws against thresholds 0, 5 and 10 separate the three cases: a zero entry, one
// reached and one still ahead. The 0 stays in the list, so the count is 3 and the threshold of 5
// keeps index 1.
TEST_F(ConsumeTest, TheRecordAsksForTheDetailWhichFillsTheModel) {
    LoadConsume(ConsumeDetail({0, 5, 10}, 6, 1, 0));
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].value("path", ""), "action/detail/");
    EXPECT_EQ(calls[0].value("id", ""), "happy");
    EXPECT_EQ(Mgr()->ActivityDate(), "2026-03-01~2026-03-15");
    EXPECT_EQ(Mgr()->CumulationRewardsCount(), 3);
    EXPECT_EQ(Mgr()->CumulationTimes(), 6);
    EXPECT_EQ(Mgr()->RareRewardsCount(), 3);
    EXPECT_TRUE(Mgr()->HasLottery1());
    EXPECT_FALSE(Mgr()->HasLottery10());
    EXPECT_EQ(Mgr()->GetConsumePrice(1), 10);
    EXPECT_EQ(Mgr()->GetConsumePrice(10), 90);
    // A threshold of 0 is never achieved; 5 is, 10 is not yet.
    EXPECT_FALSE(Mgr()->IsAchieve(0));
    EXPECT_TRUE(Mgr()->IsAchieve(1));
    EXPECT_FALSE(Mgr()->IsAchieve(2));
    // The threshold of 5 is reached and not yet claimed, which is enough for a claim to be on
    // offer.
    EXPECT_TRUE(Mgr()->CanClaimCumulation());
    EXPECT_EQ(Mgr()->GetCumulationReward(7).CumulationTimes, 0);  // outside the list
}

// The tenth-draw flag has to follow from ten single draws, not only from one draw of ten. The loop
// checks it after each answer, so a flag set at draw 9 would fail as well.
TEST_F(ConsumeTest, TheFirstDrawSetsBitZeroAndTheTenthBitOne) {
    LoadConsume(ConsumeDetail({10}));
    PostDraws(Draw(1));
    int answers = 0;
    for (int draw = 1; draw <= 10; ++draw) {
        Run(Mgr()->RequestLottery(1, [&](RewardDisplayInfoPtr info, std::vector<bool> rare) {
            ++answers;
            EXPECT_NE(info, nullptr);
            EXPECT_EQ(rare.size(), 1u);
        }));
        EXPECT_TRUE(Mgr()->HasLottery1()) << draw;
        EXPECT_EQ(Mgr()->HasLottery10(), draw == 10) << draw;
    }
    EXPECT_EQ(answers, 10);
    EXPECT_TRUE(Mgr()->IsAchieve(0));
    EXPECT_EQ(Calls().back().value("type", ""), "1");
}

// The reply holds ten results with the first two rare, so the flags must keep the order of the
// draws and not just their number.
TEST_F(ConsumeTest, ATenDrawCountsTenAndFlagsItsRares) {
    LoadConsume(ConsumeDetail({10}));
    PostDraws(Draw(10, 2));
    std::vector<bool> flags;
    Run(Mgr()->RequestLottery(10, [&](RewardDisplayInfoPtr, std::vector<bool> rare) { flags = std::move(rare); }));
    EXPECT_EQ(Mgr()->CumulationTimes(), 10);
    EXPECT_TRUE(Mgr()->HasLottery10());
    ASSERT_EQ(flags.size(), 10u);
    EXPECT_TRUE(flags[0] && flags[1] && !flags[2]);
}

// Starting from 3 instead of 0 tells a count left alone from one that was reset.
TEST_F(ConsumeTest, AFailedDrawAnswersNothingAndCountsNothing) {
    LoadConsume(ConsumeDetail({10}, 3));
    PostDraws({{"ret", 5}});
    bool answered = false;
    // The callback still runs on a failure, with a null reward and no flags, so a caller can end
    // its wait.
    Run(Mgr()->RequestLottery(1, [&](RewardDisplayInfoPtr info, std::vector<bool> rare) {
        answered = true;
        EXPECT_EQ(info, nullptr);
        EXPECT_TRUE(rare.empty());
    }));
    EXPECT_TRUE(answered);
    EXPECT_EQ(Mgr()->CumulationTimes(), 3);
    EXPECT_FALSE(Mgr()->HasLottery1());
}

// Claims are numbered from 1 and bits from 0: claiming 2 sends Index "2" and sets the bit read by
// IsClaimed(1). The first reply fails and the second succeeds, so the same claim can be tried
// again.
TEST_F(ConsumeTest, AClaimSetsItsBitAndAFailureLeavesIt) {
    LoadConsume(ConsumeDetail({1, 2, 3}, 5));
    PostRewards(nlohmann::json::array({{{"ret", 7}}, {{"ret", 0}, {"data", {{"money", 100}}}}}));
    bool ok = true;
    Run(Mgr()->RequestCumulationRewards(2, [&](bool success) { ok = success; }));
    EXPECT_FALSE(ok);
    EXPECT_FALSE(Mgr()->IsClaimed(1));
    Run(Mgr()->RequestCumulationRewards(2, [&](bool success) { ok = success; }));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(Mgr()->IsClaimed(1));
    EXPECT_FALSE(Mgr()->IsClaimed(0));
    // A negative index answers false instead of reaching the mask.
    EXPECT_FALSE(Mgr()->IsClaimed(-1));
    EXPECT_EQ(Calls().back().value("Index", ""), "2");
}

// Only the count 1 has a price here, so 10 falls back to 0. A reply that lacks "data" must leave
// the loaded price of 25 in place.
TEST_F(ConsumeTest, ACountWithoutAPriceCostsZeroAndADetailWithoutDataChangesNothing) {
    LoadConsume(ConsumeDetail({1}, 0, 0, 0, 1, {{"1", 25}}));
    EXPECT_EQ(Mgr()->GetConsumePrice(1), 25);
    EXPECT_EQ(Mgr()->GetConsumePrice(10), 0);
    Mgr()->ReadDetail({{"ret", 0}});
    EXPECT_EQ(Mgr()->GetConsumePrice(1), 25);
    // Without "db" the counts and masks start again from 0.
    Mgr()->ReadDetail({{"ret", 0}, {"data", {{"cumu", nlohmann::json::array()}}}});
    EXPECT_EQ(Mgr()->CumulationTimes(), 0);
}

}  // namespace
}  // namespace game::test
