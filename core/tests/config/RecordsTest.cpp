#include <gtest/gtest.h>

#include "core/SortNick.h"
#include "core/StealData.h"
#include "interface.pb.h"

namespace game::test {
namespace {

TEST(SortNickTest, EarlierMatchFirst) {
    SortNick sort("an");
    EXPECT_EQ(sort.Sort("Anna", "Joan"), -1);
    EXPECT_EQ(sort.Sort("Joan", "ANNA"), 1);
    EXPECT_EQ(sort.Sort("Dan", "Jan"), 0);
    EXPECT_EQ(sort.Sort("Bob", "Dan"), -1);  // no match counts as -1
    // Positions count UTF-16 units: "é" is one unit.
    EXPECT_EQ(sort.Sort("\xc3\xa9"
                        "an",
                        "xxan"),
              -1);
}

TEST(StealDataTest, ReadsThePick) {
    pb::SlotStealResultItem item;
    item.set_type(pb::SlotStealResultItemTypeBig);
    item.set_money(5000);
    item.mutable_reward();
    const StealData pick(item);
    EXPECT_EQ(pick.money, 5000);
    EXPECT_EQ(pick.SteelResultType, pb::SlotStealResultItemTypeBig);
    ASSERT_TRUE(pick.RewardData);
}

// A pick the reply gives no extra reward has none to show: its coins fly, or an empty
// pick tells so, with no empty reward window between.
TEST(StealDataTest, APickWithoutAnExtraRewardHasNone) {
    pb::SlotStealResultItem item;
    item.set_type(pb::SlotStealResultItemTypeLittle);
    item.set_money(2500);
    EXPECT_FALSE(StealData(item).RewardData);
    item.clear_money();
    item.set_type(pb::SlotStealResultItemTypeEmpty);
    EXPECT_FALSE(StealData(item).RewardData);
}

}  // namespace
}  // namespace game::test
