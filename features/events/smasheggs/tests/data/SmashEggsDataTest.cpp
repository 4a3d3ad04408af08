// The model: server states read against the level, prize and hammer tables, and the
// revive's kind and cost.

#include <gtest/gtest.h>

#include <google/protobuf/util/json_util.h>
#include <nlohmann/json.hpp>

#include "core/IslandData.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "features/events/smasheggs/ActDataSmashEggs.h"
#include "features/events/smasheggs/SmashEggsData.h"
#include "interface.pb.h"
#include "state/Global.h"
#include "table.pb.h"

namespace game::test {
namespace {

using smasheggs::SmashEggsData;
using smasheggs::SmashEggsReviveType;
using smasheggs::SmashEggsStatus;
using json = nlohmann::json;

// The config messages keep their rows in a repeated field named ary, so the row array is wrapped
// under that key before protobuf reads it. A key T lacks, or a value of the wrong kind, makes the
// parse fail and the EXPECT records it, though the message is still returned.
template <class T>
ConfigCenterMgr::Table Table(const json& rows) {
    auto message = std::make_shared<T>();
    EXPECT_TRUE(google::protobuf::util::JsonStringToMessage(json{{"ary", rows}}.dump(), message.get()).ok());
    return message;
}

// Fields left out keep their protobuf defaults, so a state without CurLootIndex reads loot index
// 0. EXPECT rather than ASSERT, since gtest's fatal asserts cannot be used in a function that
// returns a value.
pb::GuessBasicSync Basic(const json& fields) {
    pb::GuessBasicSync basic;
    EXPECT_TRUE(google::protobuf::util::JsonStringToMessage(fields.dump(), &basic).ok());
    return basic;
}

json Prize(const char* type, int num) { return {{"type", type}, {"num", num}}; }

// gtest builds a new fixture object per test, so data_ starts with these two tables and no state
// from an earlier test.
class SmashEggsDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Levels 1..4: the second special, a level whose loot index 1 has no list.
        data_.ParseLevelConfig(Table<pb::GuessLevelsConfigAry>(json::array({
            {{"ID", 1}, {"lootID", {7}}},
            {{"ID", 2}, {"special", 1}, {"lootID", {8, 9}}},
            {{"ID", 3}, {"special", 2}, {"lootID", {8, 99}}},
            {{"ID", 4}, {"lootID", {7}}},
        })));
        // List 7 interleaved with 8: A, B, C.
        data_.ParseLootConfig(Table<pb::GuessLootConfigAry>(json::array({
            {{"lootID", 7}, {"rewards", Prize("money", 1000)}},
            {{"lootID", 8}, {"rewards", Prize("diamond", 3)}},
            {{"lootID", 7}, {"rewards", Prize("tili", 5)}},
            {{"lootID", 7}, {"rewards", Prize("money", 10)}},
        })));
    }
    SmashEggsData data_;
};

// Level 0 and level 1 both mean the first row. From there level 2 is the nearest special one, so
// it is the next welfare level and also directly ahead. NextReviveType 1 with NextReviveNum 30
// becomes a cost of 30 tili.
TEST_F(SmashEggsDataTest, AStateReadsItsLevelPrizesAndRevive) {
    const pb::GuessBasicSync basic = Basic({{"Round", 3}, {"Level", 0}, {"Status", 2}, {"CurTicket", 20},
                                            {"NeedTicket", 20}, {"NextReviveType", 1}, {"NextReviveNum", 30},
                                            {"LastOpen", 4}, {"TotalReward", json::array({Prize("money", 1000)})}});
    data_.RefreshInfo(&basic);
    EXPECT_EQ(data_.CurLevel, 1);  // level 0 is level 1
    EXPECT_EQ(data_.CurRound, 3);
    EXPECT_EQ(data_.CurStatus, SmashEggsStatus::WaitRevive);
    EXPECT_EQ(data_.MaxLevel, 4);
    EXPECT_FALSE(data_.IsWelfareLevel);
    EXPECT_EQ(data_.NextWelfareLevel, 2);
    EXPECT_TRUE(data_.IsNextWelfare());
    EXPECT_EQ(data_.LastSmashEggPos, smasheggs::EggPosition::Left);
    EXPECT_EQ(data_.ReviveNeedPropertyName, "tili");
    EXPECT_EQ(data_.ReviveConsume, 30);
    ASSERT_TRUE(data_.CumulativeReward);
    EXPECT_EQ(data_.CumulativeReward->DetailRwardList.size(), 1u);
    // List 7 comes back in table order although a row of list 8 sits between its rows: money 1000,
    // tili 5, money 10.
    const auto rewards = data_.GetCurrentRewardList();
    ASSERT_EQ(rewards.size(), 3u);
    EXPECT_EQ(rewards[0]->PropertyKey(), "money");
    EXPECT_EQ(rewards[1]->PropertyKey(), "tili");
    EXPECT_EQ(rewards[2]->Num(), 10);
    ASSERT_TRUE(data_.CurLevelMaxReward);
    EXPECT_EQ(data_.CurLevelMaxReward->Num(), 1000);
}

// Going from level 1 to 2 to 9 shows what a refresh replaces and what it leaves. At level 2 the
// search ahead finds nothing: level 3 has special 2, which does not count as welfare, and level 4
// has none, so NextWelfareLevel stays 2.
TEST_F(SmashEggsDataTest, ALevelPastTheTableKeepsItsMarksAndHasNoPrizes) {
    const pb::GuessBasicSync first = Basic({{"Level", 1}});
    data_.RefreshInfo(&first);
    const auto maxReward = data_.CurLevelMaxReward;
    const pb::GuessBasicSync second = Basic({{"Level", 2}});
    data_.RefreshInfo(&second);
    EXPECT_TRUE(data_.IsWelfareLevel);
    EXPECT_EQ(data_.NextWelfareLevel, 2);  // none special ahead: the earlier number stands
    EXPECT_FALSE(data_.IsNextWelfare());
    // Compared by pointer here and below: a different object after level 2 is read, the same one
    // after level 9.
    const auto atTwo = data_.CurLevelMaxReward;
    EXPECT_NE(atTwo, maxReward);
    // Level 9 has no row among the four. The level number still moves to 9, while the welfare mark
    // and the top prize remain those of level 2.
    const pb::GuessBasicSync beyond = Basic({{"Level", 9}});
    data_.RefreshInfo(&beyond);
    EXPECT_TRUE(data_.IsWelfareLevel);
    EXPECT_EQ(data_.CurLevelMaxReward, atTwo);
    EXPECT_TRUE(data_.GetCurrentRewardList().empty());
    EXPECT_EQ(data_.NextWelfareLevel, 2);
    // The kept number now lies behind the player, 2 - 9 = -7, so code that takes this difference
    // as levels to go must expect a negative value.
    EXPECT_LT(data_.NextWelfareLevel - data_.CurLevel, 0);
    // An absent state changes nothing.
    data_.RefreshInfo(nullptr);
    EXPECT_EQ(data_.CurLevel, 9);
}

TEST_F(SmashEggsDataTest, ALootIndexOrIdOutsideTheTablesGivesNoLoot) {
    struct Case {
        int level, lootIndex;
        bool hasLoot;
    };
    // Level 1 has one loot id, so index 1 is past its end. Index 1 of level 2 names list 9 and of
    // level 3 list 99, neither of which has rows. The last case returns to a valid pair to show
    // that a miss does not stick.
    for (const Case c : {Case{1, 0, true}, Case{1, 1, false}, Case{2, 1, false}, Case{3, 1, false}, Case{2, 0, true}}) {
        const pb::GuessBasicSync basic = Basic({{"Level", c.level}, {"CurLootIndex", c.lootIndex}});
        data_.RefreshInfo(&basic);
        EXPECT_EQ(data_.GetCurrentLootConfig() != nullptr, c.hasLoot) << c.level << "/" << c.lootIndex;
        EXPECT_EQ(data_.GetCurrentRewardList().empty(), !c.hasLoot);
    }
    EXPECT_FALSE(data_.LevelList()[0].GetMaxReward(5, data_.LootTable()));
    ASSERT_TRUE(data_.LevelList()[0].GetMaxReward(0, data_.LootTable()));
}

// A row counts when online is exactly 1, so ids 7 (online 0) and 8 (online 2) drop out. Id 1 is in
// force twice, and its score is 5 from the fire group, met before steal with its 8.
TEST_F(SmashEggsDataTest, HammerRulesCountOnlyRowsInForceGroupMetFirstWins) {
    data_.ParseEventScoreConfig(Table<pb::GuessEventConfigAry>(json::array({
        {{"id", 6}, {"score", 2}, {"online", 1}, {"group", "fire"}},
        {{"id", 7}, {"score", 9}, {"online", 0}, {"group", "steal"}},
        {{"id", 1}, {"score", 5}, {"online", 1}, {"group", "fire"}},
        {{"id", 1}, {"score", 8}, {"online", 1}, {"group", "steal"}},
        {{"id", 8}, {"score", 4}, {"online", 2}, {"group", "tili"}},
    })));
    EXPECT_EQ(data_.GetEventScore("SimpleFire"), 2);
    EXPECT_EQ(data_.GetEventScore("FireDestroy"), 5);
    EXPECT_EQ(data_.GetEventScore("StealSimple"), 0);
    EXPECT_EQ(data_.GetEventScore("SlotTili"), 0);
    EXPECT_FALSE(data_.IsScoreConfigOnline("tili"));
    EXPECT_FALSE(data_.IsScoreConfigOnline("score"));
    // Three rows are in force, in two groups: fire with ids 6 and 1, then steal with the second id
    // 1 alone.
    ASSERT_EQ(data_.GetScoreConfigList().size(), 2u);
    EXPECT_EQ(data_.GetScoreConfigList()[0]->WheelType(), "fire");
    EXPECT_EQ(data_.GetScoreConfigList()[1]->itemList.size(), 1u);
    // Another table's message is not read.
    data_.ParseEventScoreConfig(Table<pb::GuessLevelsConfigAry>(json::array()));
    // Were this empty message taken as a level table, the list would shrink to nothing; the four
    // levels loaded in SetUp remain.
    data_.ParseLevelConfig(Table<pb::GuessEventConfigAry>(json::array()));
    EXPECT_EQ(data_.LevelList().size(), 4u);
}

TEST_F(SmashEggsDataTest, AReviveKindNamesItsPropertyAndTheBalanceDecides) {
    auto user = std::make_shared<UserData>();
    // Global::userData is shared by the whole test process, so the old pointer is put back at the
    // end. The checks in between are EXPECTs, which do not return early and so cannot skip that.
    auto saved = Global::userData;
    Global::userData = user;
    user->GetUserPropertyData("diamond")->set_Value(10);
    struct Case {
        int type;
        std::int64_t cost;
        const char* key;
        bool enough;
    };
    // With 10 diamonds, a cost of 10 is enough and 11 is not. Kinds -1 and 3 name no property,
    // which counts as a balance of zero: cost 0 passes, cost 1 fails. Money was never set here and
    // still covers a cost of 0.
    for (const Case c : {Case{0, 10, "diamond", true}, Case{0, 11, "diamond", false}, Case{-1, 0, "", true},
                         Case{3, 1, "", false}, Case{2, 0, "money", true}}) {
        data_.SetupReviveInfo(static_cast<SmashEggsReviveType>(c.type), c.cost);
        EXPECT_EQ(data_.ReviveNeedPropertyName, c.key) << c.type;
        EXPECT_EQ(data_.IsReviveProptyEnough(), c.enough) << c.type << "/" << c.cost;
        EXPECT_EQ(data_.GetReviveConsume()->PropertyKey(), c.key);
        EXPECT_EQ(data_.GetReviveConsume()->maxNum, c.cost);
    }
    Global::userData = saved;
}

TEST(ActDataSmashEggsTest, TheClosingIslandHoldsOnlyPlayersWithoutData) {
    auto island = std::make_shared<IslandData>();
    auto saved = Global::islandData;
    Global::islandData = island;
    struct Case {
        int unlock, close, island, hasData;
        bool shown;
    };
    // Having data does not lift the unlock island: 2 is below 3, so the event stays hidden. A
    // closing island of 0 means none, so island 9 shows. Island 5 is still open when closing is 5;
    // island 6 is past it and shows just for a player with data.
    for (const Case c : {Case{3, 0, 2, 1, false}, Case{3, 0, 9, 0, true}, Case{1, 5, 5, 0, true}, Case{1, 5, 6, 0, false},
                         Case{1, 5, 6, 1, true}}) {
        pb::ActData row;
        row.set_id("guess");
        row.set_unlockplanet(c.unlock);
        row.set_closeplanet(c.close);
        row.set_endtime(3600);
        pb::ActGuessData detail;
        detail.set_hasdata(c.hasData);
        // The data flag travels as a second message serialized into the row's detaildata, so it
        // must be set before this line.
        row.set_detaildata(detail.SerializeAsString());
        island->islandId = c.island;
        const smasheggs::ActDataSmashEggs record(row);
        EXPECT_EQ(record.HasData, c.hasData == 1);
        EXPECT_EQ(record.IsShowAble(), c.shown) << c.unlock << "/" << c.close << "/" << c.island << "/" << c.hasData;
        EXPECT_EQ(record.ReportModuleID, 100);
    }
    Global::islandData = saved;
}

}  // namespace
}  // namespace game::test
