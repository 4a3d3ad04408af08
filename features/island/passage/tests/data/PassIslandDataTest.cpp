// The pass rewards by island: rows by id, a missing row, empty lists, a repeated id, a
// reload, and the devserver's table as shipped.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "features/island/passage/PassIslandData.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDetailData.h"
#include "table.pb.h"
#include "tools/tablegen/TableGen.h"

namespace game::island::test {
namespace {

// Encodes the JSON as table bytes and parses those, so the tests feed ParseConfig a message that
// went through the wire format. The check is an EXPECT because gtest's ASSERT macros cannot be
// used in a function that returns a value.
pb::GoPlanetRewardConfigAry Table(const std::string& json) {
    pb::GoPlanetRewardConfigAry table;
    EXPECT_TRUE(table.ParseFromString(tablegen::EncodeTable(PassIslandData::ConfigKey, json)));
    return table;
}

// Flattens a reward to "key:number" strings in list order, so one comparison covers kinds, amounts
// and order.
std::vector<std::string> Entries(const RewardData& reward) {
    std::vector<std::string> out;
    for (const auto& detail : reward.DetailRwardList) out.push_back(detail->PropertyKey() + ":" + std::to_string(detail->Num()));
    return out;
}

TEST(PassIslandDataTest, RowsAreKeptByIsland) {
    PassIslandData data;
    data.ParseConfig(Table(R"({"ary": [
        {"planetId": 1, "reward": [{"type": "money", "num": 300}], "shareReward": [{"type": "tili", "num": 5}]},
        {"planetId": 2, "reward": [{"type": "money", "num": 600}, {"type": "tili", "num": 20}]}]})"));
    auto one = data.GetPassIslandRewardDataByIslandID(1);
    EXPECT_EQ(one->PlanetID, 1);
    EXPECT_EQ(Entries(*one->PassIslandReward), (std::vector<std::string>{"money:300"}));
    EXPECT_EQ(Entries(*one->ShareReward), (std::vector<std::string>{"tili:5"}));
    auto two = data.GetPassIslandRewardDataByIslandID(2);
    EXPECT_EQ(Entries(*two->PassIslandReward), (std::vector<std::string>{"money:600", "tili:20"}));
    // Row 2 leaves shareReward out altogether; the record must still hold a reward object that can
    // be asked for its count.
    EXPECT_EQ(two->ShareReward->RewardCount(), 0) << "an empty list is no share reward";
}

TEST(PassIslandDataTest, AnIslandWithoutARowHasNeitherReward) {
    PassIslandData data;
    // Nothing was parsed, so each id misses. The id 0 is also what the empty record carries, and
    // -1 shows that a negative id is an ordinary miss.
    for (int id : {0, 3, -1}) {
        auto none = data.GetPassIslandRewardDataByIslandID(id);
        ASSERT_NE(none, nullptr);
        EXPECT_EQ(none->PlanetID, 0);
        EXPECT_EQ(none->PassIslandReward->RewardCount(), 0);
        EXPECT_EQ(none->ShareReward->RewardCount(), 0);
    }
}

TEST(PassIslandDataTest, TheLaterOfTwoRowsWithOneIdWinsAndAReloadReplacesEveryRow) {
    PassIslandData data;
    data.ParseConfig(Table(R"({"ary": [
        {"planetId": 4, "reward": [{"type": "money", "num": 1}]},
        {"planetId": 5, "reward": [{"type": "money", "num": 5}]},
        {"planetId": 4, "reward": [{"type": "money", "num": 2}]}]})"));
    // Three rows, but id 4 comes twice, so two records remain, and the amount 2 of the last row
    // replaces the 1 of the first.
    EXPECT_EQ(data.Count(), 2u);
    EXPECT_EQ(Entries(*data.GetPassIslandRewardDataByIslandID(4)->PassIslandReward),
              (std::vector<std::string>{"money:2"}));
    // A row with nothing but an id still counts as a record, which is why the count is 1 and not
    // 0.
    data.ParseConfig(Table(R"({"ary": [{"planetId": 6}]})"));
    EXPECT_EQ(data.Count(), 1u);
    EXPECT_EQ(data.GetPassIslandRewardDataByIslandID(5)->PlanetID, 0) << "nothing of the earlier load survives";
}

// Tied to the contents of the JSON file: island 1 must share 5000 money and island 3 nothing, so a
// change to those rows has to be made here too.
TEST(PassIslandDataTest, TheDevserverTableDecodes) {
    std::ifstream in(std::string(PASSAGE_CONFIG_DIR) + "/GoPlanetReward.json");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    PassIslandData data;
    data.ParseConfig(Table(text.str()));
    EXPECT_EQ(Entries(*data.GetPassIslandRewardDataByIslandID(1)->ShareReward), (std::vector<std::string>{"money:5000"}));
    EXPECT_EQ(data.GetPassIslandRewardDataByIslandID(3)->ShareReward->RewardCount(), 0);
}

}  // namespace
}  // namespace game::island::test
