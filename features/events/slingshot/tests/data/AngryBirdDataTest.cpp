// The slingshot game's model from its replies: gift flags, the refresh clock, red-point
// bits, trade validity, exchange options and picture counts.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/tests/ProcessFixture.h"
#include "features/events/slingshot/AngryBirdData.h"
#include "state/NewDays.h"

namespace game::test {
namespace {

using namespace slingshot;
using Json = nlohmann::ordered_json;

// Builds a detail reply that Parse accepts. Each top-level key in `extra` replaces the default
// value whole or adds a new key, and nothing is merged below that level: passing {"pic", {{"1",
// 5}}} would leave kinds 2 and 3 out. Tests that change one rule can therefore rely on the other
// defaults.
Json Detail(Json extra = Json::object()) {
    Json d = {{"pic", {{"1", 2}, {"2", 1}, {"3", 1}}},
              {"lock", {{"1", 2}}},
              {"box", {1, 0, 1}},
              {"snowBall", 5},
              {"magicBottle", 1},
              {"rewardInfo", {{"1_2_3", {{{"type", "money"}, {"num", 10}}}}}},
              {"rewardCount", 0},
              {"rewardLimit", 3},
              {"payReward", {{"list", Json::object()}, {"limit", 1}}}};
    for (auto& [k, v] : extra.items()) d[k] = v;
    return d;
}

class AngryBirdDataTest : public ProcessTest {};

TEST_F(AngryBirdDataTest, GiftFlagsTakeTheFirstTwelve) {
    // Fourteen entries, two more than the flags hold, with one 0 at index 2, so both the cut at
    // twelve and the positions are checked.
    Json j = {{"box", {1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}};
    const GiftFlags flags = ParseGifts(j, "box");
    EXPECT_TRUE(flags[0]);
    EXPECT_FALSE(flags[2]);
    EXPECT_TRUE(flags[11]);
    const GiftFlags few = ParseGifts(Json{{"box", {1}}}, "box");
    EXPECT_TRUE(few[0]);
    EXPECT_FALSE(few[1]);
    // A string in place of the array reads like a missing key: no gift flags are set and nothing
    // fails.
    EXPECT_EQ(ParseGifts(Json{{"box", "1,1"}}, "box"), GiftFlags{});
    EXPECT_EQ(ParseGifts(Json::object(), "box"), GiftFlags{});
}

TEST_F(AngryBirdDataTest, RefreshClockFallsBackToMagicTime) {
    // `keys` are laid over Detail(), `seconds` is the expected distance from now to the stored
    // refresh time, and `shows` tells whether the clock is displayed.
    struct Case {
        const char* name;
        Json keys;
        std::int64_t seconds;
        bool shows;
    } cases[] = {
        {"next first", {{"nextMagicTime", 30}, {"magicTime", 90}}, 30, true},
        {"next 0 falls back", {{"nextMagicTime", 0}, {"magicTime", 90}}, 90, true},
        {"both 0 stop", {{"nextMagicTime", 0}, {"magicTime", 0}}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AngryBirdData data;
        ASSERT_TRUE(data.Parse(Detail(c.keys)));
        // The field holds a point in time, not a duration, so the current time is taken off again.
        // The comparison is exact: the clock must not step between Parse and this line.
        EXPECT_EQ(data.windbellNextRefreshTimestamp - NewDays::LocalTimeStamp(), c.seconds);
        EXPECT_EQ(data.showWindbellRefreshTime, c.shows);
    }
}

TEST_F(AngryBirdDataTest, HasMsgNeverClearsBits) {
    AngryBirdData data;
    data.ParseUIData(Json{{"hasMsg", 0b1010}});
    EXPECT_TRUE(data.RedPoint(AngryBirdData::HasMsgStatus::SendMsg));
    EXPECT_TRUE(data.RedPoint(AngryBirdData::HasMsgStatus::TradeMsg));
    // The second mask is or-ed into the first: 0b1010 | 0b0001 = 0b1011. A mask without a bit
    // leaves that bit set, so TradeMsg is still on below.
    data.ParseUIData(Json{{"hasMsg", 0b0001}});
    EXPECT_EQ(data.MsgStatusMark(), 0b1011);
    EXPECT_TRUE(data.RedPoint(AngryBirdData::HasMsgStatus::HasBird));
    EXPECT_TRUE(data.RedPoint(AngryBirdData::HasMsgStatus::TradeMsg));
}

TEST_F(AngryBirdDataTest, ParseRulesAndFailures) {
    AngryBirdData data;
    // 7199 is one second short of two hours and gives 1, so the hours are cut and not rounded. The
    // key "bad" is no number: its entry is dropped while the parse goes on, which leaves 1001
    // alone in the dictionary.
    ASSERT_TRUE(data.Parse(Detail({{"expire", 7199}, {"changeList", {{"1001", 2}, {"bad", 3}}}, {"newbie", 2}})));
    EXPECT_EQ(data.tradeMsgValidTime, 1);
    EXPECT_EQ(data.tradeCountDict.size(), 1u);
    EXPECT_EQ(data.tradeCountDict[1001], 2);
    EXPECT_TRUE(data.NeedGuidePlay());
    EXPECT_TRUE(data.IsDataBack);
    EXPECT_EQ(data.ShotBirdCount(), 5);
    EXPECT_EQ(data.selfWindbellData().windbellGifts[2], true);
    EXPECT_TRUE(data.IsCanExchange(0));
    EXPECT_FALSE(data.IsCanExchange(1));
    // Every owned picture of kind 1 came from friends; kind 4 is not owned at all.
    EXPECT_TRUE(data.IsAllFriendSendProp(0));
    // Index 3 is kind 4, owned zero times, so even two pictures from friends do not count as "all
    // from friends". Index 6 would be kind 7, which does not exist, and answers false.
    data.friendSendProps[3] = 2;
    EXPECT_FALSE(data.IsAllFriendSendProp(3));
    EXPECT_FALSE(data.IsAllFriendSendProp(6));

    // Without "payReward"."list" the parse stops and a first detail is not back.
    AngryBirdData fresh;
    Json broken = Detail();
    // Just the inner key goes; "payReward" itself stays with its limit. A failed parse is not
    // rolled back: selfProps[0] already holds 2, so the return value and IsDataBack tell whether
    // the data is complete.
    broken["payReward"].erase("list");
    EXPECT_FALSE(fresh.Parse(broken));
    EXPECT_FALSE(fresh.IsDataBack);
    EXPECT_EQ(fresh.selfProps[0], 2);  // read before the stop
}

TEST_F(AngryBirdDataTest, PictureCountsBeforeAndAfterTheDetail) {
    AngryBirdData data;
    // Written straight into the field to show that OwnedCount answers 0 until a detail has
    // arrived, whatever is stored. Parse then overwrites the 3 with the reply's 2 instead of
    // adding to it.
    data.selfProps[0] = 3;
    EXPECT_EQ(data.OwnedCount(1), 0);  // no detail yet
    ASSERT_TRUE(data.Parse(Detail()));
    EXPECT_EQ(data.OwnedCount(1), 2);
    // Kinds count from 1 here and in OwnedCount, while selfProps counts from 0. Kind 2 goes from 1
    // to 2.
    data.AddSelfProp(2, 1);
    data.AddSelfProp(0, 5);  // no such kind
    data.AddSelfProp(7, 5);
    EXPECT_EQ(data.OwnedCount(2), 2);
    // The reply's "pic" is the whole new stock, not a difference: kind 1 drops from 2 to 1, and
    // kind 2, which is absent, drops to 0. The exchange count rises from the detail's
    // "rewardCount" of 0 to 1.
    data.OnExchange(Json{{"pic", {{"1", 1}}}, {"lock", Json::object()}});
    EXPECT_EQ(data.OwnedCount(1), 1);
    EXPECT_EQ(data.OwnedCount(2), 0);
    EXPECT_EQ(data.HasExchangeGiftCount, 1);
}

TEST_F(AngryBirdDataTest, ShotReplyReplacesTheShownWindbell) {
    AngryBirdData data;
    ASSERT_TRUE(data.Parse(Detail()));
    // "box" and "targetBox" differ at indexes 0 and 3, so the checks below can tell which of the
    // two the shown windbell took: "targetBox".
    data.OnShot(Json{{"snowBall", 4}, {"box", {1, 1, 1}}, {"targetBox", {0, 0, 0, 1}}, {"dragon", 1}});
    EXPECT_EQ(data.ShotBirdCount(), 4);
    EXPECT_FALSE(data.windbellData().windbellGifts[0]);
    EXPECT_TRUE(data.windbellData().windbellGifts[3]);
    EXPECT_TRUE(data.windbellData().isDragon);
    data.OnShot(Json::array());  // not an object: ignored
    EXPECT_EQ(data.ShotBirdCount(), 4);
}

}  // namespace
}  // namespace game::test
