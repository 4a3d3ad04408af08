// The treasure hunt's model: the bet rules, the stage ladder, the boards and the chest
// looks, from configuration and info replies built here.

#include <gtest/gtest.h>

#include "core/PrefsKeys.h"
#include "core/UserPrefs.h"
#include "features/events/treasurehunt/tests/TreasureHuntFixture.h"
#include "interface.pb.h"

namespace game::test {
namespace {

using treasurehunt::LunaTreasureHuntData;

pb::LunaConfigRsp Config(const nlohmann::json& event) { return LunaConfig(event); }
pb::LunaData Progress(std::vector<int> claimed, int score) { return LunaProgress(claimed, score); }

// Works on a model of its own, separate from the manager's. Each test starts with the default
// ladder parsed and no progress applied: targets 100, 250 and 400, opening bets up to 2, 2 and 5,
// over a base bet of 1.
class LunaTreasureHuntDataTest : public TreasureHuntTest {
protected:
    void SetUp() override {
        TreasureHuntTest::SetUp();
        data_.DownloadChests = false;
        data_.ParseConfig(Config(LunaEvent(DefaultLunaStages(), {3})));
    }
    LunaTreasureHuntData data_;
};

TEST_F(LunaTreasureHuntDataTest, TheStoredBetIsClampedAndWrittenOnlyWhenItDiffers) {
    // Stage 2 claimed: bets up to 2 open.
    const pb::LunaData progress = Progress({1, 2}, 260);
    data_.ParseInfoData(&progress);
    ASSERT_EQ(data_.MaxOpenBet(), 2);
    struct Case {
        const char* name;
        int stored;
        int reads;
    };
    // The open range is 1 to 2 here, so -3 reads as 1 and 5 reads as 2. The clamp applies to the
    // value read; the second check proves that the stored number survives it.
    for (const Case& c : {Case{"below the base", -3, 1}, Case{"above the open bets", 5, 2}, Case{"within", 2, 2}}) {
        UserPrefs::SetInt(PrefsKeys::LunaTreasureHuntBet, c.stored);
        EXPECT_EQ(data_.CurrentBet(), c.reads) << c.name;
        EXPECT_EQ(UserPrefs::GetInt(PrefsKeys::LunaTreasureHuntBet, 0), c.stored) << c.name << ": reading writes nothing";
    }
    // Writing what it reads leaves the stored value alone; another value is stored as given.
    UserPrefs::SetInt(PrefsKeys::LunaTreasureHuntBet, 9);
    // The stored 9 reads as 2, so setting 2 counts as no change and 9 stays. Setting 1 differs
    // from what is read and is written.
    data_.SetCurrentBet(2);
    EXPECT_EQ(UserPrefs::GetInt(PrefsKeys::LunaTreasureHuntBet, 0), 9);
    data_.SetCurrentBet(1);
    EXPECT_EQ(UserPrefs::GetInt(PrefsKeys::LunaTreasureHuntBet, 0), 1);
}

TEST_F(LunaTreasureHuntDataTest, OpenBetsFollowTheClaimedStage) {
    struct Case {
        const char* name;
        std::vector<int> claimed;
        int maxBet;
        std::vector<int> bets;
    };
    // The boards exist for bets 1, 2 and 5. The last claimed stage sets the ceiling, and the
    // switch list is the part of those bets up to it; with nothing claimed only the base bet is
    // left.
    for (const Case& c : {Case{"none claimed", {}, 1, {1}}, Case{"stage 2", {1, 2}, 2, {1, 2}},
                          // The big reward claimed keeps the bet it opened.
                          Case{"all claimed", {1, 2, 3}, 5, {1, 2, 5}}}) {
        // A fresh model for each case, so no progress carries over from the one before.
        LunaTreasureHuntData data;
        data.DownloadChests = false;
        data.ParseConfig(Config(LunaEvent(DefaultLunaStages(), {3})));
        const pb::LunaData progress = Progress(c.claimed, 0);
        data.ParseInfoData(&progress);
        EXPECT_EQ(data.MaxOpenBet(), c.maxBet) << c.name;
        EXPECT_EQ(data.GetSwitchBetList(), c.bets) << c.name;
    }
}

TEST_F(LunaTreasureHuntDataTest, ScoresFallInTheirStages) {
    // A target belongs to the stage it completes: 100 is still stage 1 and 101 is already stage 2.
    // Scores past the last target stay in stage 3, and zero or less is level 0.
    for (auto [score, level] : {std::pair{100, 1}, {101, 2}, {400, 3}, {900, 3}, {0, 0}, {-5, 0}})
        EXPECT_EQ(data_.GetCurrentLevelByScore(score), level) << score;
    // The reverse lookup has the same ends: level 0 needs 0 points, and level 7, beyond the
    // ladder, gives the last target, 400.
    for (auto [level, score] : {std::pair{0, 0}, {1, 100}, {2, 250}, {3, 400}, {7, 400}})
        EXPECT_EQ(data_.GetStageScoreByLevel(level), score) << level;
}

TEST_F(LunaTreasureHuntDataTest, StagesAreTakenInLevelOrder) {
    // The rows arrive as 2, 1, 3 on purpose. PreScore is the target of the stage before, so it
    // comes out as 0, 100, 250 only if the sorting happens before it is filled in. The last stage
    // in level order becomes the big reward.
    data_.ParseConfig(Config(LunaEvent(LunaStages({{2, 250, 2}, {1, 100, 2}, {3, 400, 5}}), {3})));
    ASSERT_EQ(data_.LunaStageRewardDataList.size(), 3u);
    std::vector<std::pair<int, int>> seen;
    for (const auto& stage : data_.LunaStageRewardDataList) seen.emplace_back(stage->LevelID, stage->PreScore);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 0}, {2, 100}, {3, 250}}));
    ASSERT_NE(data_.BigRewardData, nullptr);
    EXPECT_EQ(data_.BigRewardData->LevelID, 3);
}

TEST_F(LunaTreasureHuntDataTest, ARepeatedBetAndGridReplacesTheEarlierCell) {
    nlohmann::json event = LunaEvent(DefaultLunaStages(), {3});
    // Bet 1 already has twelve cells, and its grid 2 pays 20 coins. The added row has the same bet
    // and grid, so the count must stay 12 and the cell must hold this reward alone, not both.
    event["lunaReward"].push_back({{"bet", 1}, {"gridID", 2}, {"reward", {{{"type", "tili"}, {"num", 77}}}}});
    data_.ParseConfig(Config(event));
    const auto& slots = data_.LunaGridDataDict();
    ASSERT_EQ(slots.size(), 12u);
    const auto& cell = slots.at(2);
    ASSERT_EQ(cell.Reward->RewardCount(), 1);
    EXPECT_EQ(cell.Reward->GetRewardByIndex(0)->PropertyKey(), "tili");
    EXPECT_EQ(cell.Reward->GetRewardByIndex(0)->Num(), 77);
    EXPECT_TRUE(slots.at(12).IsNeedBroadcast);
    EXPECT_FALSE(slots.at(11).IsNeedBroadcast);
}

TEST_F(LunaTreasureHuntDataTest, ChestLooksComeFromTheSourceId) {
    // A numeric id is kept and its bundle is numbered one lower, so "3" gives luckybox_2. Source 1
    // has no bundle name.
    data_.ParseConfig(Config(LunaEvent(LunaStages({{1, 100, 2, "1"}, {2, 250, 2, "3"}, {3, 400, 5, "box"}}), {3})));
    std::vector<std::pair<int, std::string>> looks;
    for (const auto& stage : data_.LunaStageRewardDataList) looks.emplace_back(stage->SourceID, stage->BundleName());
    // Not a number: the standard chest, nothing to download.
    EXPECT_EQ(looks, (std::vector<std::pair<int, std::string>>{{1, ""}, {3, "luckybox_2"}, {1, ""}}));
}

TEST_F(LunaTreasureHuntDataTest, ClaimsAdvanceOneStageAndAnnounceNewBets) {
    const pb::LunaData none = Progress({}, 0);
    data_.ParseInfoData(&none);
    // With a score of 0 the first target, 100, is not reached, so nothing waits to be claimed.
    EXPECT_FALSE(data_.HasStageRewardUnClaimed());
    // Each call stands for one claim: it moves the level up by one and marks that stage as
    // rewarded. The ceiling rises from the base bet 1 to 2 at stage 1, then stays at 2 for stage
    // 2.
    data_.SetCurrentLevel();
    EXPECT_EQ(data_.CurrentStageLevel, 1);
    EXPECT_TRUE(data_.LunaStageRewardDataList[0]->HasReward);
    EXPECT_TRUE(data_.IsAbleToUpgradeBet()) << "stage 1 opens bet 2";
    data_.SetCurrentLevel();
    EXPECT_FALSE(data_.IsAbleToUpgradeBet()) << "stage 2 opens nothing new";
    // Two calls from level 2: the first reaches stage 3 and the second has nowhere to go.
    data_.SetCurrentLevel();
    data_.SetCurrentLevel();
    EXPECT_EQ(data_.CurrentStageLevel, 3) << "never beyond the big reward";
    // The question is put to each stage against the one before it, whatever the current level: 1
    // to 2 is new, 2 to 2 is not, 2 to 5 is.
    EXPECT_TRUE(data_.IsUnlockNewBetStage(*data_.LunaStageRewardDataList[0]));
    EXPECT_FALSE(data_.IsUnlockNewBetStage(*data_.LunaStageRewardDataList[1]));
    EXPECT_TRUE(data_.IsUnlockNewBetStage(*data_.LunaStageRewardDataList[2]));
    // No progress at all: level and score 0.
    data_.ParseInfoData(nullptr);
    EXPECT_EQ(data_.CurrentStageLevel, 0);
    EXPECT_EQ(data_.Score(), 0);
}

}  // namespace
}  // namespace game::test
