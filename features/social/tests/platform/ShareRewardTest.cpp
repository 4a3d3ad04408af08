// The share-reward records as the share-reward requests read them: defaults for what is
// missing, and whether another reward can be taken.

#include <gtest/gtest.h>

#include "features/social/ShareReward.h"

namespace game::test {
namespace {

// A reward can be taken while rewardCount is below rewardLimit and the list holds a usable item: 1
// of 2 passes, 2 of 2 does not. A missing limit reads as 0, so even a count of 0 leaves no room.
// An object without a type and a bare 7 both count as no item, and JSON of the wrong shape has to
// give false, not throw.
TEST(ShareRewardTest, ARewardNeedsAConfigWithAnItemAndRoomBelowTheLimit) {
    const Json coins = Json::parse(R"([{"type": "money", "value": 100}])");
    struct Case {
        const char* name;
        Json json;
        bool canReward;
    } cases[] = {
        {"taken once of two", {{"rewardCount", 1}, {"cfg", {{"rewardLimit", 2}, {"rewardList", coins}}}}, true},
        {"taken as often as allowed",
         {{"rewardCount", 2}, {"cfg", {{"rewardLimit", 2}, {"rewardList", coins}}}},
         false},
        {"an empty reward list",
         {{"rewardCount", 0}, {"cfg", {{"rewardLimit", 2}, {"rewardList", Json::array()}}}},
         false},
        {"items without a property",
         {{"cfg", {{"rewardLimit", 2}, {"rewardList", Json::parse(R"([{"value": 1}, 7])")}}}},
         false},
        {"no limit given", {{"cfg", {{"rewardList", coins}}}}, false},
        {"no config", {{"rewardCount", 0}}, false},
        {"a config that is not an object", {{"cfg", "recruitment"}}, false},
        {"not an object", Json::array(), false},
    };
    // The streamed name tells which row failed, and EXPECT lets the remaining rows run.
    for (const Case& c : cases) EXPECT_EQ(ShareReward(c.json).CanReward(), c.canReward) << c.name;
}

TEST(ShareRewardTest, TheConfigReadsItsKeysWithDefaults) {
    const ShareRewardConfig full(Json::parse(
        R"({"name": "passFriend", "rewardLimit": 3, "channel": "fb", "rewardList": [{"type": "tili", "value": 5}]})"));
    EXPECT_EQ(full.typeName, ShareRewardName::PassFriend);
    EXPECT_EQ(full.rewardLimit, 3);
    EXPECT_EQ(full.shareRewardChannel, ShareChannel::Facebook);
    EXPECT_EQ(full.RewardItemCount(), 1);
    // An empty object still has to give rewardList as an array, not null.
    const ShareRewardConfig empty(Json::object());
    EXPECT_EQ(empty.typeName, "");
    EXPECT_EQ(empty.rewardLimit, 0);
    EXPECT_EQ(empty.shareRewardChannel, "");
    EXPECT_TRUE(empty.rewardList.is_array());
    const ShareReward reward(Json::parse(R"({"cfg": {"name": "recruitment", "channel": "message"}})"));
    EXPECT_EQ(reward.rewardCount, 0);
    // ASSERT ends the test here when the config is absent, since the next line dereferences the
    // optional.
    ASSERT_TRUE(reward.shareRewardCfg.has_value());
    EXPECT_EQ(reward.shareRewardCfg->shareRewardChannel, ShareChannel::Messager);
    // A default-built reward, with no JSON at all, has to answer rewardData() with something
    // empty.
    EXPECT_TRUE(ShareReward().rewardData().empty());
}

}  // namespace
}  // namespace game::test
