// The shared score rules: rows to groups in first-met order, the lookup by raised name,
// the online query by behaviour type and the gain at a bet multiple.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/activity/wheel/WheelEventScoreItemConfig.h"
#include "table.pb.h"

namespace game::test {
namespace {

using activity::ScoreConfigDict;
using activity::ScoreItem;
using activity::WheelEventScoreItemConfig;

// Rows are online unless a test says otherwise.
pb::BaseEventScoreConfig Row(int id, int score, const std::string& group, int online = 1) {
    pb::BaseEventScoreConfig row;
    row.set_id(id);
    row.set_score(score);
    row.set_group(group);
    row.set_online(online);
    return row;
}

// Adds the rows in the order given, which matters because groups are kept in first-met order.
ScoreConfigDict Dict(const std::vector<pb::BaseEventScoreConfig>& rows) {
    ScoreConfigDict dict;
    for (const auto& row : rows) dict.Add(row);
    return dict;
}

TEST(ScoreRulesTest, EveryBehaviourTypeMapsToItsRaisedName) {
    const struct {
        int id;
        const char* name;
    } cases[] = {{6, "SimpleFire"}, {7, "StealSimple"}, {5, "SlotScore"},   {8, "SlotTili"},
                 {1, "FireDestroy"}, {2, "FireDefend"}, {4, "StealNormal"}, {3, "StealCashKing"}};
    for (const auto& c : cases) EXPECT_EQ(ScoreItem(Row(c.id, 1, "fire")).EventType(), c.name) << c.id;
    // Fails when a behaviour is added to the map without a case above.
    EXPECT_EQ(ScoreItem::IdMapTypeDict().size(), 8u);
    EXPECT_EQ(ScoreItem(Row(3, 1, "steal")).DescriptionKey(), "WheelEvent.Description.Score.3");
}

// Such an item's type is the empty string, so comparing names alone would make GetScore("") return
// 9. The lookup has to refuse the empty name. HasId compares ids, so the row is still found there.
TEST(ScoreRulesTest, AnIdWithoutABehaviourHasNoTypeYetCountsAsOnline) {
    for (int id : {0, 42}) {
        const ScoreConfigDict dict = Dict({Row(id, 9, "score")});
        EXPECT_EQ(dict.Groups()[0].itemList[0].EventType(), "") << id;
        EXPECT_EQ(dict.GetScore(""), 0) << "an empty name matches nothing";
        EXPECT_TRUE(dict.HasId(static_cast<activity::BehaviorType>(id))) << id;
    }
}

// SimpleFire scores 4 in "fire" and 9 in "shark"; the lookup stops at "fire", the earlier group.
// The last row joins the existing "fire" group instead of opening a fourth.
TEST(ScoreRulesTest, OneBehaviourInTwoGroupsTakesTheGroupMetFirst) {
    const ScoreConfigDict dict = Dict({Row(6, 4, "fire"), Row(7, 2, "steal"), Row(6, 9, "shark"), Row(1, 5, "fire")});
    ASSERT_EQ(dict.Size(), 3u);
    EXPECT_EQ(dict.Groups()[0].WheelType(), "fire");
    EXPECT_EQ(dict.Groups()[1].WheelType(), "steal");
    EXPECT_EQ(dict.Groups()[2].WheelType(), "shark");
    EXPECT_EQ(dict.Find("fire")->itemList.size(), 2u);
    EXPECT_EQ(dict.GetScore("SimpleFire"), 4);
    EXPECT_EQ(dict.GetScore("FireDestroy"), 5);
}

// The last name differs from a mapped one only in case, so the lookup is case-sensitive.
TEST(ScoreRulesTest, NamesNoRuleMapsGiveNothing) {
    const ScoreConfigDict dict = Dict({Row(6, 4, "fire"), Row(7, 2, "steal"), Row(5, 3, "score")});
    for (const char* name : {"AttackNoPet", "AttackShark", "AttackElectricEel", "simplefire"})
        EXPECT_EQ(dict.GetScore(name), 0) << name;
}

// A negative score gives no gain instead of a loss: -2 at 5 is 0, not -10.
TEST(ScoreRulesTest, TheGainIsTheScoreTimesTheBetMultiple) {
    const struct {
        int score, multiple, gain;
    } cases[] = {{3, 5, 15}, {1, 1, 1}, {0, 5, 0}, {-2, 5, 0}, {7, 0, 0}};
    for (const auto& c : cases) EXPECT_EQ(activity::ScoreGain(c.score, c.multiple), c.gain) << c.score << "x" << c.multiple;
}

// The first row fixes the group's name, and later rows join only on an exact match, so "Fire" is
// dropped as well as "steal". A wrapped row is judged by the group in its base.
TEST(ScoreRulesTest, ARowOfAnotherGroupIsIgnored) {
    WheelEventScoreItemConfig group(Row(6, 4, "fire"));
    group.AddConfig(Row(7, 2, "steal"));
    group.AddConfig(Row(1, 2, "Fire"));
    ASSERT_EQ(group.itemList.size(), 1u);
    pb::WheelEventScoreConfig wrapped;
    *wrapped.mutable_base() = Row(2, 8, "fire");
    wrapped.set_type(5);
    group.AddConfig(wrapped);
    ASSERT_EQ(group.itemList.size(), 2u);
    EXPECT_EQ(group.itemList[1].Score(), 8);
    EXPECT_EQ(WheelEventScoreItemConfig(wrapped).WheelType(), "fire");
}

// Lookups on an empty map answer 0 and false without needing a check first.
TEST(ScoreRulesTest, AnEmptyTableGivesAnEmptyMap) {
    const ScoreConfigDict dict;
    EXPECT_TRUE(dict.Empty());
    EXPECT_EQ(dict.GetScore("SimpleFire"), 0);
    EXPECT_FALSE(dict.HasId(pb::BehaviorTypeScore));
}

}  // namespace
}  // namespace game::test
