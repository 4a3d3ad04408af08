// Pushed entries and their groups: what adds up, what joins, what starts a group of its
// own, and the order a group shows in.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/reward/PropertyNames.h"
#include "features/reward/PushRewardInfo.h"

namespace game::test {
namespace {

// Both ends get the same amount, so the entry is not a range. Key, sub-key and image together
// decide in these tests whether two entries add up.
RewardDetailPtr Entry(const std::string& key, std::int64_t num, int subKey = 0, const std::string& img = {}) {
    auto entry = std::make_shared<RewardDetailData>();
    entry->propertyItem = {key, subKey};
    entry->minNum = entry->maxNum = num;
    entry->set_SpecialImg(img);
    return entry;
}

PushRewardInfoPtr Info(RewardDetailPtr entry, std::function<void()> done = {}) {
    return std::make_shared<PushRewardInfo>(std::move(entry), std::move(done));
}

// Reads the list of infos, which Sort reorders, and not the group's reward, which keeps the order
// of arrival.
std::vector<std::string> Order(const PushRewardShowParam& param) {
    std::vector<std::string> out;
    for (const auto& info : param.infoList)
        out.push_back(info->Reward->PropertyKey() + "/" + std::to_string(info->Reward->SubKey()));
    return out;
}

TEST(PushRewardGroupTest, EntriesOfOneTypeAddUpAndTheLaterCallbackRuns) {
    int first = 0, second = 0;
    PushRewardShowParam group(Info(Entry("money", 100), [&] { ++first; }));
    EXPECT_TRUE(group.TryMerge(Info(Entry("money", 50), [&] { ++second; })));
    ASSERT_EQ(group.infoList.size(), 1u);
    EXPECT_EQ(group.infoList[0]->Reward->Num(), 150);
    EXPECT_EQ(group.infoList[0]->Reward->maxNum, 150);
    EXPECT_EQ(group.rewardData.RewardCount(), 1);
    // The merged info holds a single callback. The newcomer's has replaced the first one, so the
    // earlier caller is not told when the sum has been shown.
    group.infoList[0]->InvokeShowDoneAction();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(PushRewardGroupTest, EntriesDifferingOnlyInTheirImageAreTwoInfosOfOneGroup) {
    PushRewardShowParam group(Info(Entry("money", 100, 0, "coinA")));
    // TryMerge returns true both when amounts add up and when an entry joins as a new info, so the
    // list size is needed to tell the two apart.
    EXPECT_TRUE(group.TryMerge(Info(Entry("money", 50, 0, "coinB"))));
    ASSERT_EQ(group.infoList.size(), 2u);
    EXPECT_EQ(group.infoList[0]->Reward->Num(), 100);
    EXPECT_EQ(group.infoList[1]->Reward->Num(), 50);
    EXPECT_EQ(group.rewardData.RewardCount(), 2);
}

TEST(PushRewardGroupTest, ASeventhDifferentEntryDoesNotJoin) {
    PushRewardShowParam group(Info(Entry("money", 1)));
    // Together with the money entry these five make six infos, the most a group takes.
    for (const char* key : {"tili", "star", "diamond", "hammy", "wishBall"}) EXPECT_TRUE(group.TryMerge(Info(Entry(key, 1)))) << key;
    EXPECT_EQ(group.infoList.size(), 6u);
    EXPECT_FALSE(group.TryMerge(Info(Entry("fruit", 1))));
    EXPECT_TRUE(group.TryMerge(Info(Entry("star", 4)))) << "an entry that adds up still joins a full group";
    EXPECT_EQ(group.infoList.size(), 6u);
    // Star was the third to arrive, at index 2, and now holds 1 + 4 = 5.
    EXPECT_EQ(group.infoList[2]->Reward->Num(), 5);
}

TEST(PushRewardGroupTest, GuardAndActionCardsStayAloneInTheirGroups) {
    // The last column is the amount of the group's first info after the attempt: 1 + 2 = 3 where
    // the cards match, unchanged where the newcomer is refused.
    struct Case {
        RewardDetailPtr first, second;
        bool joins;
        std::int64_t firstNum;
    };
    const Case cases[] = {
        {Entry("actionCard", 1, 7), Entry("money", 10), false, 1},
        {Entry("money", 10), Entry("actionCard", 1, 7), false, 10},
        {Entry("actionCard", 1, 7), Entry("actionCard", 2, 7), true, 3},
        {Entry("actionCard", 1, 7), Entry("actionCard", 1, 8), false, 1},
        {Entry("guardCard", 1, 3), Entry("guardCard", 1, 3), true, 2},
        {Entry("guardCard", 1, 3), Entry("star", 1), false, 1},
    };
    // The refusal works both ways: a card group takes no money, and a money group takes no card.
    // Cards add up only with the same sub-key, so 7 and 8 stay apart. In every case the group
    // still has one info.
    for (const Case& c : cases) {
        const std::string label = c.first->PropertyKey() + " then " + c.second->PropertyKey();
        PushRewardShowParam group(Info(c.first));
        EXPECT_EQ(group.TryMerge(Info(c.second)), c.joins) << label;
        EXPECT_EQ(group.infoList.size(), 1u) << label;
        EXPECT_EQ(group.infoList[0]->Reward->Num(), c.firstNum) << label;
    }
    // A card group reports that it is not open to merging, although TryMerge still adds the same
    // card to it, as the table above shows.
    EXPECT_FALSE(PushRewardShowParam(Info(Entry("guardCard", 1))).IsMergeAble());
    EXPECT_TRUE(PushRewardShowParam(Info(Entry("money", 1))).IsMergeAble());
}

TEST(PushRewardGroupTest, PiecesComeFirstBySubKeyThenSubKeysOfOneOrMoreThenTheRest) {
    struct Case {
        std::vector<RewardDetailPtr> entries;
        std::vector<std::string> order;
    };
    // In the second case the two pets trade places by sub-key, 2 before 5, while avatarFrame keeps
    // the middle position it arrived in. Entries with sub-key 0 follow in arrival order.
    const Case cases[] = {
        {{Entry("piece", 1, 3), Entry("money", 1), Entry("piece", 1, 1), Entry("star", 1)},
         {"piece/1", "piece/3", "money/0", "star/0"}},
        // Ties between keys keep their arrival order; one key's entries go by sub-key.
        {{Entry("money", 1), Entry("pet", 1, 5), Entry("avatarFrame", 1, 3), Entry("pet", 1, 2), Entry("hammy", 1)},
         {"pet/2", "avatarFrame/3", "pet/5", "money/0", "hammy/0"}},
        {{Entry("star", 1), Entry("money", 1, 0, "a"), Entry("money", 1, 0, "b")}, {"star/0", "money/0", "money/0"}},
    };
    for (const Case& c : cases) {
        PushRewardShowParam group(Info(c.entries[0]));
        // Each entry must join, not add up, for the counts below to hold; this is why the two
        // money entries carry different images.
        for (std::size_t i = 1; i < c.entries.size(); ++i) ASSERT_TRUE(group.TryMerge(Info(c.entries[i])));
        group.Sort();
        EXPECT_EQ(Order(group), c.order);
        // The reward keeps the arrival order.
        ASSERT_EQ(group.rewardData.RewardCount(), static_cast<int>(c.entries.size()));
        // Compares pointers: the reward holds the very entries passed in, still in the order in
        // which they were merged.
        for (std::size_t i = 0; i < c.entries.size(); ++i) EXPECT_EQ(group.rewardData.DetailRwardList[i], c.entries[i]);
    }
}

TEST(PushRewardGroupTest, EventPropsFlyToTheirEventsEntrance) {
    using D = PushRewardInfo::PropFlyDestination;
    struct Case {
        const char* key;
        D destination;
        const char* param;
    };
    const Case cases[] = {
        {"minePiece", D::MainEntrance, "minecraft"}, {"baby", D::MainEntrance, "slingshot"},
        {"wishBall", D::MainEntrance, "wishTree"},   {"fruit", D::MainEntrance, "fruit"},
        {"powPic", D::MainEntrance, "pic"},          {"money", D::None, ""},
    };
    for (const Case& c : cases) {
        // The destination is set on construction from the entry's key, with no callback needed.
        // Money has no entrance and gets None with an empty parameter.
        const PushRewardInfo info(Entry(c.key, 1), {});
        EXPECT_EQ(info.FlyDestination.Destination, c.destination) << c.key;
        EXPECT_EQ(info.FlyDestination.Param, c.param) << c.key;
    }
}

}  // namespace
}  // namespace game::test
