// The union tree's stage table, reward states and the fill's key points, without a network.

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "features/union/target/UnionTargetLevelData.h"
#include "features/union/target/UnionTargetProgress.h"
#include "table.pb.h"

namespace game::test {

namespace {

using State = UnionTargetLevelData::RewardState;
using Context = UnionTargetLevelData::Context;

// A bare {1, 100} asks for union level 1, island 1 and plate 1. The fields are filled by position,
// so a new one belongs at the end or the short rows below change their meaning.
struct Row {
    std::int64_t stage;
    std::int64_t score;
    std::int64_t unionLevel = 1;
    std::int64_t island = 1;
    std::int64_t plate = 1;
};

// Rows go in exactly as listed, neither sorted nor merged, so a case can hand over stages out of
// order, repeated or missing. Each row gets one common reward and no lock reward; a test that
// needs a lock reward adds it to the finished table.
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

// The score in a row is the step from the stage before, while a threshold is the running sum:
// steps of 100, 200 and 300 give 100, 300 and 600. A refused case leaves thresholds empty and max
// at 0, and neither is looked at.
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
    // An entry no table here contains. After a success the size check shows that the map was
    // replaced rather than added to: "InOrder" must end with 3 entries, and a surviving 99 would
    // make it 4. After a refusal this entry must be the one still there.
    levels[99] = UnionTargetLevelData();
    // No case expects -7, so finding it again after a refusal means the output was not written.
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
        // The stages must run from 1 without a hole; at() throws for a missing one, which fails
        // the case instead of quietly inserting a default level as operator[] would.
        const auto& level = levels.at(static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(level.stage, static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(level.Score, c.thresholds[i]) << "stage " << i + 1;
    }
    EXPECT_EQ(max, c.max);
}

// Kept in 64 bits so that kMax32 + 1 and -kMax32 in the rows are exact values and the overflow is
// left to BuildLevels. "UpToTheLimit" sums 2147483646 and 1 to 2147483647, which is accepted; one
// more, in "SumsLeave32Bits", is refused.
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

// The five numbers are stage, score, union level, island and plate, each different from its
// neighbours where it is checked, so two swapped fields would show. With one common and one lock
// reward in the row, both reward lists must hold exactly one.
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

    // A level made without a row still has a reward object to ask, so callers can read its count
    // of 0 without a null check.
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

// One level goes through the steps in order, and reading a state is what moves it. The last step
// shows that the result is stored: with 0 for union level, island and score, both rewards still
// read as claimable.
TEST(UnionTargetLevel, StatesMoveForwardOnlyFromLocked) {
    UnionTargetLevelData level(Table({{1, 300, 2, 3}}).ary(0));
    // Set by hand, because the running sum comes from BuildLevels, which is not called here.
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

// The row asks for union level 1 and island 5. At {5, 5, 10} both are met, but 10 is short of 300,
// so the island reward stays locked; once the score reward is claimed, the same context opens it.
TEST(UnionTargetLevel, IslandRewardWaitsForTheScoreReward) {
    UnionTargetLevelData level(Table({{1, 300, 1, 5}}).ary(0));
    level.Score = 300;
    EXPECT_EQ(level.IslandRewardState({5, 5, 10}), State::Locked);
    EXPECT_EQ(level.IslandRewardState({5, 4, 300}), State::Locked) << "the island is below";
    level.SetScoreRewardState(State::Claimed);
    EXPECT_EQ(level.IslandRewardState({5, 5, 10}), State::CanClaim) << "a claimed score reward opens it";
}

TEST(UnionTargetLevel, MissedAndClaimedAreNeverPromoted) {
    // The row asks for union level 1, island 1 and a score step of 0, so a context of 9, 9, 9
    // meets the conditions and the stored state is what holds a reward back.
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

// ---- the fill's key points ----

namespace game::test {

namespace {

// Fills in pairs, the lower and upper edge of two markers: the first spans 0.25 to 0.375, the
// second 0.5 to 0.75. A score one short of a slot sits at the lower edge, the slot's own score at
// the upper.
constexpr std::array<float, 4> kMarkers{0.25f, 0.375f, 0.5f, 0.75f};

// No picture is attached; the fill is worked out from the keys and the stored amount alone.
ProgressImg Image(std::vector<ProgressKey> keys, float height = 300) {
    ProgressImg img(nullptr, height);
    img.SetKeys(std::move(keys));
    return img;
}

}  // namespace

TEST(UnionTargetFill, ItemKeysShareTheBorderByLengthRoundedHalfToEven) {
    struct Case {
        std::array<std::int32_t, 4> slots;
        std::int32_t border;
    };
    // r = 1 - k3 = 0.25, so the border lies half-way from s1 to s2.
    for (const Case& c : {Case{{50, 100, 103, 200}, 102}, Case{{50, 100, 105, 200}, 102}, Case{{50, 100, 107, 200}, 104},
                          Case{{50, 100, 100, 200}, 100}}) {
        // Slots 100 and 103 meet at 101.5, rounded to 102; 100 and 105 at 102.5, also 102; 100 and
        // 107 at 103.5, so 104. Rounding halves up would give 103 in the second case. Equal slots
        // give their own score.
        auto [lower, upper] = ItemKeys(10, c.slots, kMarkers);
        ASSERT_EQ(lower.size(), 6u);
        ASSERT_EQ(upper.size(), 6u);
        EXPECT_EQ(lower.front().score, 10);
        EXPECT_EQ(lower.back().score, c.border) << c.slots[2];
        // The lower picture must end on the score where the upper one starts, or the scores
        // between them would move neither.
        EXPECT_EQ(upper.front().score, c.border);
        EXPECT_EQ(upper.back().score, c.slots[3]);
        EXPECT_FLOAT_EQ(lower[1].fill, 0.25f);
        EXPECT_EQ(lower[1].score, c.slots[0] - 1);
        EXPECT_EQ(upper[3].score, c.slots[3] - 1);
    }
}

TEST(UnionTargetFill, MarkerJumpsBetweenScoreMinusOneAndScore) {
    // The border between slots 200 and 300 is 250, so the lower picture is full there and stays at
    // 1 for 5000. From 99 to 100 the fill crosses the whole first marker, 0.25 to 0.375.
    auto [lower, upper] = ItemKeys(0, {100, 200, 300, 400}, kMarkers);
    ProgressImg img = Image(lower);
    struct Step {
        std::int64_t score;
        float fill;
    };
    for (const Step& s : {Step{0, 0}, Step{99, 0.25f}, Step{100, 0.375f}, Step{199, 0.5f}, Step{200, 0.75f}, Step{250, 1.0f},
                          Step{5000, 1.0f}}) {
        EXPECT_NEAR(img.CalculateFillAmount(s.score), s.fill, 1e-6) << s.score;
    }
    // Half-way between level 0 and the first marker.
    EXPECT_NEAR(img.CalculateFillAmount(49), 0.25f * 49 / 99, 1e-6);
}

TEST(UnionTargetFill, PictureIsEmptyBelowItsScoreAndFullFromIt) {
    // Two keys on one score make a jump, and zero is the special case: with both keys at 0 a score
    // of 0 is still empty and 1 is full, while with both at 400 the score 400 itself is full.
    ProgressImg below1 = Image({{0, 0}, {1, 0}});
    EXPECT_EQ(below1.CalculateFillAmount(0), 0);
    EXPECT_EQ(below1.CalculateFillAmount(1), 1);
    ProgressImg pic = Image({{0, 400}, {1, 400}});
    EXPECT_EQ(pic.CalculateFillAmount(399), 0);
    EXPECT_EQ(pic.CalculateFillAmount(400), 1);
    EXPECT_EQ(pic.CalculateFillAmount(401), 1);
    EXPECT_EQ(Image({}).CalculateFillAmount(100), 0) << "no keys: empty";
}

TEST(UnionTargetFill, ScoreAtTheCurrentFill) {
    auto [lower, upper] = ItemKeys(0, {100, 200, 300, 400}, kMarkers);
    ProgressImg img = Image(lower);
    for (std::int64_t score : {1, 37, 99, 100, 150, 199, 200, 240}) {
        // The way back: CalculateScore reads the fill stored by SetFill. The fill is a float, so
        // the score has to be rounded to come out as the same whole number.
        img.SetFill(img.CalculateFillAmount(score));
        EXPECT_EQ(img.CalculateScore(), score);
    }
    img.SetFill(0.3125f);  // half-way up the first marker: 99.5, rounded to even
    EXPECT_EQ(img.CalculateScore(), 100);
}

// With h filled of a height H and a shade of length D, the stops are 1 - h / H, not below 0, and 1
// - (h - D) / H, not above 1. For h = 600 that is 0 and 1 - 100 / 300. At h = 0 and at h = 800,
// which is H + D, no colours are set.
TEST(UnionTargetFill, GradientRowsInOrder) {
    const float H = 300, D = 500;
    struct Case {
        float h;
        bool colors;
        float pos0, pos1;
    };
    for (const Case& c : {Case{0, false, 0, 0}, Case{800, false, 0, 0}, Case{100, true, 2.0f / 3, 1},
                          Case{600, true, 0, (300 - 100) / 300.0f}, Case{400, true, 0, 1}}) {
        const auto g = ProgressImg::GradientFor(c.h, H, D);
        EXPECT_EQ(g.setColors, c.colors) << c.h;
        EXPECT_NEAR(g.pos0, c.pos0, 1e-6) << c.h;
        EXPECT_NEAR(g.pos1, c.pos1, 1e-6) << c.h;
    }
    // D <= h <= H with a short shade.
    const auto g = ProgressImg::GradientFor(200, 300, 100);
    EXPECT_EQ(g.color0, ProgressImg::color0);
    EXPECT_EQ(g.color1, ProgressImg::color1);
    EXPECT_NEAR(g.pos0, 1.0f / 3, 1e-6);
    EXPECT_NEAR(g.pos1, 2.0f / 3, 1e-6);
    // h <= D and h <= H: the lower stop blends towards color1 by h / D.
    const auto low = ProgressImg::GradientFor(100, 300, 500);
    // 100 / 500 gives the blend of 0.2.
    EXPECT_EQ(low.color1, engine::Color::Lerp(ProgressImg::color0, ProgressImg::color1, 0.2f));
}

}  // namespace game::test
