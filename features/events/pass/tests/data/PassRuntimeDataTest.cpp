// The pass's model: the level walk, the claim marks of the server's record, the counts
// and gatherings over the reached levels, and the medal score rules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ProcessState.h"
#include "core/UserData.h"
#include "features/events/pass/PassRuntimeData.h"
#include "features/reward/RewardData.h"
#include "interface.pb.h"
#include "state/Global.h"
#include "struct.pb.h"
#include "table.pb.h"

namespace game::test {
namespace {

using pass::PassRuntimeData;

void AddItem(google::protobuf::RepeatedPtrField<pb::CommonRewardItem>* list, const std::string& key, int num) {
    pb::CommonRewardItem* item = list->Add();
    item->set_type(key);
    item->set_num(num);
}

// Level i pays i diamonds free and 10 * i hearts on the paid track.
pb::PassRewardConfigAry Ladder(const std::vector<int>& needs, const std::vector<int>& order = {}) {
    pb::PassRewardConfigAry ary;
    // An empty order means ids 1..n in sequence. A given order must use ids from 1 to the size of
    // needs, since the id indexes that list.
    std::vector<int> ids = order;
    if (ids.empty())
        for (int i = 1; i <= static_cast<int>(needs.size()); ++i) ids.push_back(i);
    for (int id : ids) {
        pb::PassRewardConfig* row = ary.add_ary();
        row->set_id(id);
        // The need is looked up by id, not by row position, so a shuffled table still describes
        // the same ladder: with order {3, 1, 4, 2} the first row takes needs[2].
        row->set_needmedal(needs[static_cast<std::size_t>(id - 1)]);
        AddItem(row->mutable_reward()->mutable_free(), "diamond", id);
        AddItem(row->mutable_reward()->mutable_pay(), "heart", 10 * id);
        row->set_bigprize(id == 2 ? 1 : 0);
        row->set_popup(id == 3 ? 1 : 0);
    }
    return ary;
}

// Leaves the reward sub-message unset, which ParseData treats differently from one that is present
// but empty.
pb::passDetail Record(int medals, int payLock = 0) {
    pb::passDetail record;
    record.set_paylock(static_cast<std::uint32_t>(payLock));
    record.set_passmedal(static_cast<std::uint32_t>(medals));
    return record;
}

pb::BaseEventScoreConfig ScoreRow(int id, int score, const std::string& group, int online = 1) {
    pb::BaseEventScoreConfig row;
    row.set_id(id);
    row.set_score(score);
    row.set_online(online);
    row.set_group(group);
    return row;
}

class PassRuntimeDataTest : public ::testing::Test {
protected:
    // The medal total is written to the global user data, outside the model, so state is reset on
    // both sides of a test to keep its medals from the next one.
    void SetUp() override { ProcessState::ResetAll(); }
    void TearDown() override { ProcessState::ResetAll(); }

    PassRuntimeData LadderOf(const std::vector<int>& needs, const std::vector<int>& order = {}) {
        PassRuntimeData data;
        const pb::PassRewardConfigAry ary = Ladder(needs, order);
        data.ParseLevelConfig(&ary);
        return data;
    }
    static int Medals() { return Global::userData->PassMedal()->ValueInt(); }
};

// With no ladder the level is 0, so neither level accessor has a row to point at.
// GetMinRewardLevel still answers 1, because its result is a 1-based position.
TEST_F(PassRuntimeDataTest, ANewModelIsEmpty) {
    PassRuntimeData data;
    EXPECT_EQ(data.MaxLevel(), 0);
    EXPECT_EQ(data.RewardsNumToCliam(), 0);
    EXPECT_EQ(data.GetMinRewardLevel(), 1);
    EXPECT_EQ(data.NextLevelData(), nullptr);
    EXPECT_EQ(data.CurrentLevelData(), nullptr);
    EXPECT_FALSE(data.UpgradeProp);
    EXPECT_FALSE(data.AllPassReward);
    EXPECT_TRUE(data.GetScoreItems().empty());
}

// The walk pays each level's need out of the total until the next one can't be paid. For 250 it
// pays 0, 100 and 100, reaching level 3 with 50 left. At the top the rest is kept and not cut:
// 1000 pays 300 for all four levels and leaves 700 in CurrentExp.
TEST_F(PassRuntimeDataTest, TheLevelWalk) {
    const struct {
        int medals;
        int level;
        int exp;
        bool top;
    } cases[] = {{0, 1, 0, false}, {99, 1, 99, false}, {250, 3, 50, false}, {300, 4, 0, true}, {1000, 4, 700, true}};
    for (const auto& c : cases) {
        PassRuntimeData data = LadderOf({0, 100, 100, 100});
        data.CalculateLevelAndExp(c.medals);
        EXPECT_EQ(data.CurrentLevel, c.level) << c.medals;
        EXPECT_EQ(data.CurrentExp, c.exp) << c.medals;
        EXPECT_EQ(data.IsReachMaxLevel(), c.top) << c.medals;
        EXPECT_EQ(data.NextLevelData() == nullptr, c.top) << c.medals;
        EXPECT_EQ(data.TotalExp(), c.medals);
        EXPECT_EQ(Medals(), c.medals) << "the total is the player's property";
    }
    PassRuntimeData data = LadderOf({0, 100, 100, 100});
    data.CalculateLevelAndExp(250);
    ASSERT_NE(data.NextLevelData(), nullptr);
    // On level 3 the completed level sits at index 2 and the one being filled at index 3, hence
    // ids 3 and 4.
    EXPECT_EQ(data.NextLevelData()->ID(), 4);
    EXPECT_EQ(data.CurrentLevelData()->ID(), 3);
}

// Callers index LevelData by level minus one and the walk adds the needs in list order, so parsing
// must put the rows in id order. Unsorted, the free first level would come second here and the 250
// medals would be walked wrongly.
TEST_F(PassRuntimeDataTest, RowsOutOfOrderGiveTheSameLadder) {
    PassRuntimeData data = LadderOf({0, 100, 100, 100}, {3, 1, 4, 2});
    std::vector<int> ids;
    for (const auto& level : data.LevelData) ids.push_back(level.ID());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4}));
    data.CalculateLevelAndExp(250);
    EXPECT_EQ(data.CurrentLevel, 3);
    EXPECT_EQ(data.CurrentExp, 50);
    EXPECT_TRUE(data.LevelData[1].IsBigReward());
    EXPECT_TRUE(data.LevelData[2].IsNeedPopup());
    EXPECT_FALSE(data.LevelData[0].IsBigReward());
}

// Each walk saves the pair it replaces. The total 150 moves 1/50 to the last pair and makes 2/50
// current; 250 then moves 2/50 to the last pair and makes 3/50 current. ParseData differs in
// bringing both pairs level, so loading a record doesn't look like a level gained.
TEST_F(PassRuntimeDataTest, TheLastPairKeepsTheFirstOfTwoChanges) {
    PassRuntimeData data = LadderOf({0, 100, 100, 100});
    data.ParseData(Record(50));
    EXPECT_EQ(data.LastLevel, 1);
    EXPECT_EQ(data.LastExp, 50);
    EXPECT_FALSE(data.IsLvUp()) << "a fresh record starts no animation";
    data.CalculateLevelAndExp(150);
    data.CalculateLevelAndExp(250);
    EXPECT_EQ(data.LastLevel, 2);
    EXPECT_EQ(data.LastExp, 50);
    EXPECT_TRUE(data.IsLvUp());
    data.ApplyLevelAndExp();
    EXPECT_EQ(data.LastLevel, 3);
    EXPECT_FALSE(data.IsLvUp());
}

TEST_F(PassRuntimeDataTest, TheRecordSetsUnlockAndClaimMarks) {
    const struct {
        int payLock;
        // Only the value 1 unlocks the pass; 2 counts as locked, so the field can't be read as a
        // plain non-zero flag.
        bool unlocked;
    } locks[] = {{0, false}, {1, true}, {2, false}};
    for (const auto& c : locks) {
        PassRuntimeData data = LadderOf({0, 100, 100, 100});
        data.ParseData(Record(250, c.payLock));
        EXPECT_EQ(data.PassUnlock, c.unlocked) << c.payLock;
    }

    PassRuntimeData data = LadderOf({0, 100, 100, 100});
    // The claim maps are keyed by level id, so key 1 lands on LevelData[0]. An entry set to false
    // means the same as no entry.
    pb::passDetail record = Record(250, 1);
    (*record.mutable_reward()->mutable_free())[1] = true;
    (*record.mutable_reward()->mutable_pay())[2] = true;
    (*record.mutable_reward()->mutable_pay())[3] = false;
    // Marks level 4 beforehand to show that a record with claim maps replaces the marks instead of
    // adding to them.
    data.LevelData[3].SetRewardStatus(true, true);
    data.ParseData(record);
    EXPECT_TRUE(data.LevelData[0].GotFreeReward());
    EXPECT_FALSE(data.LevelData[0].GotPassReward());
    EXPECT_TRUE(data.LevelData[1].GotPassReward());
    EXPECT_FALSE(data.LevelData[2].GotPassReward());
    EXPECT_FALSE(data.LevelData[3].GotFreeReward()) << "missing from the maps: overwritten as unclaimed";
    // The 250 medals of this first record put the player on level 3, and that is the value taken.
    EXPECT_EQ(data.LastShowLv, 3);
    ASSERT_TRUE(data.AllPassReward);
    // The sum is 10 + 20 + 30 + 40, so it also takes in level 4, which isn't reached yet, and
    // level 2, which is already claimed.
    EXPECT_EQ(data.AllPassReward->GetRewardNumByType("heart"), 100) << "every paid reward, claimed or not";
    EXPECT_EQ(data.AllPassReward->GetRewardNumByType("diamond"), 0);

    // A record without claim maps leaves the marks as they stand; empty maps clear them.
    data.ParseData(Record(250, 1));
    EXPECT_TRUE(data.LevelData[0].GotFreeReward());
    pb::passDetail empty = Record(250, 1);
    // Touching the sub-message makes it present with both maps empty, and that presence is what
    // clears the marks.
    empty.mutable_reward();
    data.ParseData(empty);
    EXPECT_FALSE(data.LevelData[0].GotFreeReward());
    // Three reached levels with two unclaimed tracks each; level 4 doesn't count.
    EXPECT_EQ(data.RewardsNumToCliam(), 6);
    EXPECT_EQ(data.LastShowLv, 3) << "set once from the first record";
}

TEST_F(PassRuntimeDataTest, ClaimCountsAndTheFirstScrollTarget) {
    PassRuntimeData data = LadderOf({0, 100, 100, 100});
    data.ParseData(Record(250));
    // Only the free rewards of levels 1 to 3 count while the pass is locked. Unlocking adds the
    // paid ones of the same levels, making 6.
    EXPECT_EQ(data.RewardsNumToCliam(), 3);
    EXPECT_EQ(data.GetMinRewardLevel(), 1);
    data.ActivePass();
    EXPECT_EQ(data.RewardsNumToCliam(), 6);

    // The argument picks the track, true for free and false for paid. Level 1 is now fully claimed
    // and level 2 only on its free side.
    data.LevelData[0].SetGotReward(true);
    data.LevelData[0].SetGotReward(false);
    data.LevelData[1].SetGotReward(true);
    EXPECT_EQ(data.GetMinRewardLevel(), 2) << "level 2's paid reward waits";
    data.ClaimAllRewards();
    EXPECT_EQ(data.RewardsNumToCliam(), 0);
    EXPECT_FALSE(data.LevelData[3].GotFreeReward()) << "not reached";
    EXPECT_EQ(data.GetMinRewardLevel(), 3) << "everything claimed: the current level";

    PassRuntimeData locked = LadderOf({0, 100, 100, 100});
    locked.ParseData(Record(250));
    locked.ClaimAllRewards();
    EXPECT_FALSE(locked.LevelData[0].GotPassReward()) << "the paid track stays without the pass";
    // The unclaimed paid rewards are passed over without the pass, so nothing is left to scroll to
    // and the current level is the answer.
    EXPECT_EQ(locked.GetMinRewardLevel(), 3);

    // Here the first level costs 100, so a player without medals stays on level 0. The scroll
    // target is still at least 1, and there is no completed level to return.
    PassRuntimeData none = LadderOf({100, 100});
    none.CalculateLevelAndExp(0);
    EXPECT_EQ(none.CurrentLevel, 0);
    EXPECT_EQ(none.GetMinRewardLevel(), 1);
    EXPECT_EQ(none.CurrentLevelData(), nullptr);
}

TEST_F(PassRuntimeDataTest, GatheringRewardsOverListPositions) {
    PassRuntimeData data = LadderOf({0, 100, 100, 100});
    data.ParseData(Record(250, 1));
    data.LevelData[1].SetGotReward(false);
    // Positions count from 0, so on level 3 the range 0..2 covers levels 1 to 3. With checkIsGot
    // set, the claimed paid reward of level 2 drops out.
    auto unclaimedPaid = data.GetAllRewardByLevel(data.CurrentLevel - 1, 0, true, false);
    EXPECT_EQ(unclaimedPaid->GetRewardNumByType("heart"), 10 + 30) << "level 2's paid reward is out";
    EXPECT_EQ(unclaimedPaid->GetRewardNumByType("diamond"), 0);
    // Starting at position 1 leaves out level 1. With checkIsGot off, level 2's claimed 20 hearts
    // count again, and the free track adds 2 + 3 diamonds.
    auto withFree = data.GetAllRewardByLevel(data.CurrentLevel - 1, 1, false, true);
    EXPECT_EQ(withFree->GetRewardNumByType("heart"), 20 + 30);
    EXPECT_EQ(withFree->GetRewardNumByType("diamond"), 2 + 3);
    // An end past the list is cut to its last position, so 99 gathers all four levels.
    EXPECT_EQ(data.GetAllRewardByLevel(99, 0, false, false)->GetRewardNumByType("heart"), 100);
}

TEST_F(PassRuntimeDataTest, TheBaseRow) {
    PassRuntimeData data;
    pb::PassBaseConfigAry empty;
    // A table without rows leaves the defaults in place.
    data.ParseBaseConfig(&empty);
    EXPECT_EQ(data.MaxPopTime, 0);

    pb::PassBaseConfigAry ary;
    pb::PassBaseConfig* row = ary.add_ary();
    row->set_poptime(2);
    AddItem(row->mutable_specialreward(), "heart", 5);
    AddItem(row->mutable_specialreward(), "diamond", 7);
    row->mutable_upgradeprops()->set_upgradeprice(30);
    // Only the first row is read: the 9 here must not replace the 2.
    ary.add_ary()->set_poptime(9);
    data.ParseBaseConfig(&ary);
    EXPECT_EQ(data.MaxPopTime, 2);
    ASSERT_EQ(data.SpecialRewardList.size(), 2u);
    EXPECT_EQ(data.SpecialRewardList[1]->type(), "diamond");
    ASSERT_TRUE(data.UpgradeProp);
    EXPECT_EQ(data.UpgradeProp->upgradeprice(), 30);

    // A table of another kind is ignored.
    const pb::PassRewardConfigAry wrong = Ladder({0});
    data.ParseBaseConfig(&wrong);
    data.ParseExpConfig(&wrong);
    EXPECT_EQ(data.MaxPopTime, 2);
}

// Two of the six rows are dropped for being online 0 or 2, which leaves scores 3, 7, 9 and 2. Id 5
// then stands in both groups, and "SlotScore" takes 3 from "score", the group met first, not 9
// from "fire". The list keeps both of its rows, while the dictionary holds just the two groups.
TEST_F(PassRuntimeDataTest, ScoreRules) {
    PassRuntimeData data;
    pb::PassMedalScoreConfigAry ary;
    *ary.add_ary() = ScoreRow(5, 3, "score");
    *ary.add_ary() = ScoreRow(1, 4, "fire", 0);
    *ary.add_ary() = ScoreRow(1, 6, "fire", 2);
    *ary.add_ary() = ScoreRow(6, 7, "fire");
    *ary.add_ary() = ScoreRow(5, 9, "fire");
    *ary.add_ary() = ScoreRow(7, 2, "score");
    data.ParseExpConfig(&ary);
    EXPECT_EQ(data.GetEventScore("SlotScore"), 3) << "an event in two groups scores by the first";
    EXPECT_EQ(data.GetEventScore("FireDestroy"), 0) << "offline rows are ignored";
    EXPECT_EQ(data.GetEventScore("SimpleFire"), 7);
    EXPECT_EQ(data.GetEventScore("StealSimple"), 2);
    EXPECT_EQ(data.GetEventScore("Nothing"), 0);
    std::vector<int> scores;
    for (const auto& item : data.GetScoreItems()) scores.push_back(item.Score());
    EXPECT_EQ(scores, (std::vector<int>{3, 7, 9, 2})) << "online rows in table order";
    EXPECT_EQ(data.ScoreConfigDict.Size(), 2u);
    EXPECT_EQ(data.ScoreConfigDict.Groups()[0].WheelType(), "score");
    EXPECT_EQ(activity::ScoreGain(data.GetEventScore("SlotScore"), 4), 12) << "medals = score x bet";
}

}  // namespace
}  // namespace game::test
