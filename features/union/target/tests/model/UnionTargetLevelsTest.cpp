// The union tree's stage table and reward states, without a network.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "features/union/target/UnionTargetLevelData.h"
#include "table.pb.h"

namespace game::test {

namespace {

using State = UnionTargetLevelData::RewardState;
using Context = UnionTargetLevelData::Context;

struct Row {
    std::int64_t stage;
    std::int64_t score;
    std::int64_t unionLevel = 1;
    std::int64_t island = 1;
    std::int64_t plate = 1;
};

pb::FamilyTreeRewardConfigAry Table(const std::vector<Row>& rows) {
    pb::FamilyTreeRewardConfigAry table;
    for (const Row& r : rows) {
        auto* row = table.add_ary();
        row->set_stage(r.stage);
        row->set_score(r.score);
        row->set_unlockfamilylevel(r.unionLevel);
        row->set_unlockplanet(r.island);
        row->set_platelevel(r.plate);
        auto* reward = row->add_commonreward();
        reward->set_type("money");
        reward->set_num(10 * r.stage);
    }
    return table;
}

}  // namespace

struct ThresholdCase {
    const char* name;
    std::vector<Row> rows;
    bool accepted;
    std::vector<std::int32_t> thresholds;  // by stage, from 1
    std::int32_t max;
};

class UnionTargetThresholds : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(UnionTargetThresholds, SumsOrRefuses) {
    const ThresholdCase& c = GetParam();
    UnionTargetLevelData::LevelMap levels;
    levels[99] = UnionTargetLevelData();
    std::int32_t max = -7;
    std::string error;
    const bool ok = UnionTargetLevelData::BuildLevels(Table(c.rows), levels, max, &error);
    ASSERT_EQ(ok, c.accepted) << error;
    if (!ok) {
        EXPECT_FALSE(error.empty());
        // Nothing changed.
        EXPECT_EQ(levels.size(), 1u);
        EXPECT_EQ(max, -7);
        return;
    }
    ASSERT_EQ(levels.size(), c.thresholds.size());
    for (std::size_t i = 0; i < c.thresholds.size(); ++i) {
        const auto& level = levels.at(static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(level.stage, static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(level.Score, c.thresholds[i]) << "stage " << i + 1;
    }
    EXPECT_EQ(max, c.max);
}

constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Tables, UnionTargetThresholds,
    ::testing::Values(
        ThresholdCase{"InOrder", {{1, 100}, {2, 200}, {3, 300}}, true, {100, 300, 600}, 600},
        ThresholdCase{"OutOfOrder", {{3, 300}, {1, 100}, {2, 200}}, true, {100, 300, 600}, 600},
        ThresholdCase{"RepeatedStageTakesTheLaterRow", {{1, 100}, {2, 999}, {2, 200}}, true, {100, 300}, 300},
        ThresholdCase{"OneStage", {{1, 50}}, true, {50}, 50},
        ThresholdCase{"UpToTheLimit", {{1, kMax32 - 1}, {2, 1}}, true, {static_cast<std::int32_t>(kMax32 - 1), static_cast<std::int32_t>(kMax32)}, static_cast<std::int32_t>(kMax32)},
        ThresholdCase{"SumsLeave32Bits", {{1, kMax32}, {2, 1}}, false, {}, 0},
        ThresholdCase{"NegativeSumsLeave32Bits", {{1, -kMax32}, {2, -kMax32}}, false, {}, 0},
        ThresholdCase{"NoStageOne", {{2, 100}, {3, 100}}, false, {}, 0},
        ThresholdCase{"Gap", {{1, 100}, {2, 100}, {4, 100}}, false, {}, 0},
        ThresholdCase{"StageBeyond32Bits", {{1, 100}, {kMax32 + 1, 100}}, false, {}, 0},
        ThresholdCase{"Empty", {}, false, {}, 0}),
    [](const ::testing::TestParamInfo<ThresholdCase>& info) { return std::string(info.param.name); });

TEST(UnionTargetLevel, ReadsTheRowAndStartsLocked) {
    auto table = Table({{1, 100, 3, 4, 2}});
    table.mutable_ary(0)->add_lockreward()->set_type("tili");
    UnionTargetLevelData level(table.ary(0));
    EXPECT_EQ(level.unlockUnionLevel, 3);
    EXPECT_EQ(level._unlockIslandId, 4);
    EXPECT_EQ(level.islandId, 4);
    EXPECT_EQ(level.group, 2);
    EXPECT_EQ(level.ScoreReward->RewardCount(), 1);
    EXPECT_EQ(level.IslandReward->RewardCount(), 1);
    EXPECT_EQ(level._scoreRewardState, State::Locked);
    EXPECT_EQ(level._islandRewardState, State::Locked);

    UnionTargetLevelData empty;
    EXPECT_EQ(empty.Score, 0);
    EXPECT_EQ(empty.ScoreReward->RewardCount(), 0);
}

// Union level, island and score of each read; what each reward reads then.
struct StateStep {
    Context context;
    State score;
    State island;
};

TEST(UnionTargetLevel, StatesMoveForwardOnlyFromLocked) {
    UnionTargetLevelData level(Table({{1, 300, 2, 3}}).ary(0));
    level.Score = 300;
    const std::vector<StateStep> steps = {
        // The union is below the level: nothing moves, whatever the score.
        {{1, 9, 1000}, State::Locked, State::Locked},
        // Score one short.
        {{2, 9, 299}, State::Locked, State::Locked},
        // Score reached, island below: only the score reward.
        {{2, 2, 300}, State::CanClaim, State::Locked},
        // Island reached.
        {{2, 3, 300}, State::CanClaim, State::CanClaim},
        // A later drop changes nothing that moved.
        {{0, 0, 0}, State::CanClaim, State::CanClaim},
    };
    for (const StateStep& step : steps) {
        EXPECT_EQ(level.ScoreRewardState(step.context), step.score);
        EXPECT_EQ(level.IslandRewardState(step.context), step.island);
    }
}

TEST(UnionTargetLevel, IslandRewardWaitsForTheScoreReward) {
    UnionTargetLevelData level(Table({{1, 300, 1, 5}}).ary(0));
    level.Score = 300;
    EXPECT_EQ(level.IslandRewardState({5, 5, 10}), State::Locked);
    EXPECT_EQ(level.IslandRewardState({5, 4, 300}), State::Locked) << "the island is below";
    level.SetScoreRewardState(State::Claimed);
    EXPECT_EQ(level.IslandRewardState({5, 5, 10}), State::CanClaim) << "a claimed score reward opens it";
}

TEST(UnionTargetLevel, MissedAndClaimedAreNeverPromoted) {
    UnionTargetLevelData level(Table({{1, 0}}).ary(0));
    level.SetScoreRewardState(State::Missed);
    level.SetIslandRewardState(State::Claimed);
    EXPECT_EQ(level.ScoreRewardState({9, 9, 9}), State::Missed);
    EXPECT_EQ(level.IslandRewardState({9, 9, 9}), State::Claimed);
    // A missed score reward keeps the island reward shut.
    level.SetIslandRewardState(State::Locked);
    EXPECT_EQ(level.IslandRewardState({9, 9, 9}), State::Locked);
}

}  // namespace game::test
