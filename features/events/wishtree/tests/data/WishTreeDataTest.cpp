// The wish tree's record from the server's JSON: the ladders' order and next target, the
// rewards won, the takers and the refresh event.

#include <gtest/gtest.h>

#include "core/PlayerBaseData.h"
#include "features/events/wishtree/tests/WishTreeFixture.h"
#include "features/reward/RewardData.h"

namespace game::test {
namespace {

using wishtree::WishTreeData;
using wishtree::WishTreeTargetInfo;

// Keeps the boxes in the order given, so any sorting seen later is the ladder's own. Each box pays
// ten times its id in money: {7, 30} becomes box 7 at 30 wishes with 70 money.
Json Boxes(std::vector<std::pair<int, int>> idCounts) {
    Json boxes = Json::array();
    for (const auto& [id, count] : idCounts)
        boxes.push_back({{"id", id}, {"count", count}, {"rewards", Json::array({{{"type", "money"}, {"num", id * 10}}})}});
    return boxes;
}

class WishTreeDataTest : public WishTreeTest {};

TEST_F(WishTreeDataTest, LaddersSortByCountAndNameTheFirstBoxNotReached) {
    // The counts arrive as 30, 2, 10. Sorted upwards they are 2, 10, 30, which puts the ids in the
    // order 5, 6, 7.
    WishTreeTargetInfo ladder(Boxes({{7, 30}, {5, 2}, {6, 10}}));
    std::vector<int> order;
    for (const auto& box : ladder.targetList) order.push_back(box->Id);
    EXPECT_EQ(order, (std::vector<int>{5, 6, 7}));

    struct Case {
        int wishCount;
        std::vector<bool> next;
    };
    // The wish counts sit on both sides of the thresholds. At 1 the box of 2 is still next; at
    // exactly 2 it counts as reached and the box of 10 is next; 29 is one short of the last box,
    // and from 30 on no box is next.
    for (const Case& c : {Case{0, {true, false, false}}, Case{1, {true, false, false}}, Case{2, {false, true, false}},
                          Case{29, {false, false, true}}, Case{30, {false, false, false}}, Case{99, {false, false, false}}}) {
        ladder.SetWishCount(c.wishCount);
        std::vector<bool> next;
        for (std::size_t i = 0; i < ladder.targetList.size(); ++i) next.push_back(ladder.IsNextTarget(i));
        EXPECT_EQ(next, c.next) << "wish count " << c.wishCount;
    }
    // Index 3 is one past the last box and answers false instead of failing.
    EXPECT_FALSE(ladder.IsNextTarget(3));

    // An id outside the ladder: a placeholder with count 0 and no rewards, not added.
    auto missing = ladder.GetTargetData(42);
    EXPECT_EQ(missing->Id, 42);
    EXPECT_EQ(missing->Value(), 0);
    EXPECT_EQ(missing->reward->RewardCount(), 0);
    EXPECT_EQ(ladder.targetList.size(), 3u);

    // Claimable ids from numbers or numeric texts, each once.
    ladder.ParseCanGetBox(Json::array({5, "6", 5}));
    EXPECT_TRUE(ladder.CanGetReward(5));
    EXPECT_TRUE(ladder.CanGetReward(6));
    // One removal for each id must empty the set. Had the repeated 5 been stored twice, a
    // claimable box would remain and the last check would fail.
    ladder.RemoveCanGetRewardId(5);
    ladder.RemoveCanGetRewardId(6);
    EXPECT_FALSE(ladder.IsAnyBoxCanGet());
}

TEST_F(WishTreeDataTest, RewardsWonCountOnlyConfiguredWeightsWithWins) {
    WishTreeData data;
    data.ParseConfig({{"weights",
                       {{{"id", 1}, {"rewards", {{{"type", "money"}, {"num", 1000}}}}},
                        {{"id", 2}, {"rewards", {{{"type", "tili"}, {"num", 5}}}}}}}});
    // Id 1 won three times at 1000 money, giving 3000. Id 2 has no wins and id 9 has no configured
    // weight, so neither adds an entry and a single reward is left.
    data.ParseHasWishReward(Json::array({{{"id", 1}, {"num", 3}}, {{"id", 2}, {"num", 0}}, {{"id", 9}, {"num", 4}}}));
    auto total = data.GetTotalHasWishReward();
    ASSERT_EQ(total->RewardCount(), 1);
    EXPECT_EQ(total->GetRewardByIndex(0)->PropertyKey(), "money");
    EXPECT_EQ(total->GetRewardByIndex(0)->Num(), 3000);

    // A later "rewarded" without id 1 keeps its count; id 2 now wins twice.
    data.ParseDetail({{"private", {{"rewarded", {{{"id", 2}, {"num", 2}}}}}}});
    // The new list is merged by id, not swapped in for the old one: three wins of 1000 money stay,
    // and two wins of 5 tili add 10.
    EXPECT_EQ(data.HasWishRewardNumDict().at(1), 3);
    total = data.GetTotalHasWishReward();
    EXPECT_EQ(total->GetRewardNumByType("money"), 3000);
    EXPECT_EQ(total->GetRewardNumByType("tili"), 10);
}

TEST_F(WishTreeDataTest, ADetailFillsTheLaddersAndAlwaysRaisesTheRefresh) {
    int refreshes = 0;
    EventCenter::AddListener(EventNames::WishTreeRefreshData, [&] { ++refreshes; }, this);
    WishTreeData data;
    data.ParseConfig({{"privateBox", Boxes({{1, 2}, {2, 10}})}, {"publicBox", Boxes({{1, 100}, {2, 1000}})}});
    // An empty detail has neither "private" nor "public", yet listeners are still told once and
    // the wish count reads 0.
    data.ParseDetail(Json::object());
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(data.selfTargetInfo->WishCount, 0);
    EXPECT_FALSE(data.IsAnyBoxCanGet());

    // Twelve wishes pass both personal boxes (2 and 10), while the list sent names box 1 alone as
    // claimable. The taker list holds box 1 twice, so three entries leave two takers.
    data.ParseDetail({{"private", {{"wishCount", 12}, {"privateBox", {1}}, {"publicBox", Json::array()}}},
                      {"public",
                       {{"wishCount", 1500},
                        {"userList",
                         {{{"id", 1}, {"uid", 7}, {"name", "Old"}, {"fpic", "http://h/1.png"}},
                          {{"id", 2}, {"uid", 8}, {"name", "Cy"}},
                          {{"id", 1}, {"uid", 9}, {"name", "New"}, {"fpic", "http://h/9.png"}}}}}}});
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(data.selfTargetInfo->WishCount, 12);
    EXPECT_EQ(data.entireTargetInfo->WishCount, 1500);
    EXPECT_TRUE(data.selfTargetInfo->CanGetReward(1));
    EXPECT_TRUE(data.IsAnyBoxCanGet());
    // A later taker of one box replaces the earlier; one without "fpic" gets the built-in head.
    ASSERT_EQ(data.entireBoxPlayerDict.size(), 2u);
    EXPECT_EQ(data.entireBoxPlayerDict.at(1).PlayerData->Name, "New");
    EXPECT_EQ(data.entireBoxPlayerDict.at(1).PlayerData->HeadUrl(), "http://h/9.png");
    EXPECT_EQ(data.entireBoxPlayerDict.at(2).PlayerData->Uid, 8);
    // The expected address is built by the same RefreshHeadUrl call with an empty address, so the
    // test does not spell out the built-in picture's URL.
    PlayerBaseData builtIn;
    builtIn.RefreshHeadUrl("", 2);
    EXPECT_EQ(data.entireBoxPlayerDict.at(2).PlayerData->HeadUrl(), builtIn.HeadUrl());

    // "public" without takers clears them.
    data.ParseDetail({{"public", {{"wishCount", 1600}}}});
    EXPECT_TRUE(data.entireBoxPlayerDict.empty());
    EXPECT_EQ(refreshes, 3);
}

TEST_F(WishTreeDataTest, ButtonsPayWhenTheBallsReachAnyCost) {
    // Four balls are one short of the cheaper button, which costs 5. Setting 5 below is enough
    // although the other button costs 45.
    StartTree(WishTree(4));
    auto data = Data();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->buttonConfigList.size(), 2u);
    EXPECT_EQ(data->buttonConfigList[1].Count, 10);
    EXPECT_EQ(data->buttonConfigList[1].Cost, 45);
    EXPECT_FALSE(data->IsEnoughWishProp());
    tree_->SetWishPropNum(5);
    EXPECT_TRUE(data->IsEnoughWishProp());
    // With no buttons there is no cost to reach, so the answer is false even with 5 balls in hand.
    data->buttonConfigList.clear();
    EXPECT_FALSE(data->IsEnoughWishProp());
}

}  // namespace
}  // namespace game::test
