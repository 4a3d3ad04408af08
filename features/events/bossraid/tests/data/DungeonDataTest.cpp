// The boss raid's model: the attack payload and its signature, stale replies and pushes,
// the push frames' damage ranking, and the parsers' edge cases.

#include <gtest/gtest.h>

#include <any>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "features/events/bossraid/DungeonData.h"
#include "features/events/bossraid/DungeonSettings.h"
#include "features/events/bossraid/tests/BossRaidFixture.h"

namespace game::test {
namespace {

using dungeon::DungeonData;

// Adds to the base fixture a record of the DungeonFriendAttack events, so a test can tell an
// accepted push from an ignored one by what was raised, and not only by the model's values.
class DungeonDataTest : public BossRaidTest {
protected:
    void SetUp() override {
        BossRaidTest::SetUp();
        // The listener captures the fixture, so TearDown has to remove it before the fixture goes
        // away; passing `this` as the owner lets one call do that.
        EventCenter::AddListener(
            EventNames::DungeonFriendAttack, [this](const std::int32_t& d) { friendShots_.push_back(d); }, this);
    }
    void TearDown() override {
        EventCenter::RemoveListenersOf(this);
        BossRaidTest::TearDown();
    }
    // Wraps the data in the envelope of a successful reply, with `ret` 0, as the parsers of whole
    // replies expect it.
    static Json Reply(Json data) { return Json{{"ret", 0}, {"data", std::move(data)}}; }

    // The damage of each raised event, in order of arrival.
    std::vector<std::int32_t> friendShots_;
};

TEST_F(DungeonDataTest, ThePayloadIsTheSubstitutedDigitsOfDamageMultipleAndTime) {
    EXPECT_EQ(dungeon::DungeonSettings::DigitTable, dungeon::DungeonSettings::BuildDigitTable());
    EXPECT_TRUE(dungeon::DungeonSettings::IsValidDigitTable(dungeon::DungeonSettings::BuildDigitTable()));
    EXPECT_EQ(dungeon::DungeonSettings::BuildSalt().size(), 9u);
    // Here 8 stands twice and 9 is missing, so two digits would be replaced by the same one and
    // the payload could not be read back.
    EXPECT_FALSE(dungeon::DungeonSettings::IsValidDigitTable("0123456788"));
    // Settings of the test's own, whatever the build's.
    dungeon::DungeonSettings::DigitTable = "3847261950";
    dungeon::DungeonSettings::Salt = "abcdefghi";
    // A miss at four times: "1", "0000", "04", the time.
    EXPECT_EQ(DungeonData::AttackClearText(0, 4, 1767000000), "10000041767000000");
    // Damage is padded to four digits and the multiple to two: "1", "0095", "01", then the time.
    EXPECT_EQ(DungeonData::AttackClearText(95, 1, 1767000000), "10095011767000000");
    // Position and length stay.
    EXPECT_EQ(DungeonData::Replace("10000041767000000"), "83333328919333333");
    // Each digit is the index of its replacement in the table, so the ten digits in order give the
    // table itself: 0 becomes 3, 1 becomes 8, and "0098" becomes "3305".
    EXPECT_EQ(DungeonData::Replace("0123456789"), "3847261950");
    EXPECT_EQ(DungeonData::AttackDataEncryption(98, 1),
              DungeonData::Replace(DungeonData::AttackClearText(98, 1, NewDays::LocalTimeStamp())));
    // MD5 of payload + boss id + salt.
    EXPECT_EQ(DungeonData::Replace("10098011767000000"), "83305388919333333");
    EXPECT_EQ(DungeonData::Sign("83305388919333333", "d501-1"), "fc5f7141788e7c07d4167ac1bb8ae8e9");
}

TEST_F(DungeonDataTest, AnAttackReplyAboveTheHeldHitPointsChangesNothing) {
    DungeonData& data = mgr_->Data;
    data.joinId = "d1";
    data.joinRemainHp = 500;
    DungeonData::set_shellNum(7);
    // A boss's hit points only fall, so a reply with 600 while 500 are held must be older than
    // what is known. It is dropped as a whole, before any of its fields is taken.
    data.ParseAttackData(Reply({{"remain_hp", 600}, {"hp", 1000}, {"remain_attack", 3},
                                {"player_list", {{{"uid", "9"}, {"name", "X"}, {"damage", 5}}}}}));
    EXPECT_EQ(data.joinRemainHp, 500);
    EXPECT_EQ(DungeonData::shellNum(), 7) << "not even the shell count";
    EXPECT_TRUE(data.damageList.empty());

    const std::string own = std::to_string(Global::userData->uid);
    // Three blank entries against a reply of two show that the list also shrinks.
    data.damageList.resize(3);
    data.ParseAttackData(Reply({{"remain_hp", 400}, {"hp", 1000}, {"remain_attack", 3}, {"doubleTime", 5},
                                {"player_list", {{{"uid", own}, {"name", "Me"}, {"damage", 80}},
                                                 {{"uid", "0"}, {"name", "Sent"}, {"damage", 20}}}}}));
    EXPECT_EQ(data.joinRemainHp, 400);
    EXPECT_EQ(DungeonData::shellNum(), 3);
    EXPECT_EQ(data.remainRageTime, 5);
    ASSERT_EQ(data.damageList.size(), 2u) << "the list follows the reply's length";
    EXPECT_TRUE(data.damageList[0].hasChange);
    EXPECT_EQ(data.damageList[1].name, "Sent") << "attack replies keep the name as sent";
    // The player's own damage is taken from the list entry whose uid is the user's, not from a
    // field of its own.
    EXPECT_EQ(data.damage, 80);
}

TEST_F(DungeonDataTest, PushesInABattleAppendNewParticipantsAndSortByDamage) {
    DungeonData& data = mgr_->Data;
    data.joinId = "d1";
    data.joinRemainHp = 900;
    data.damageList = {dungeon::DungeonDamageInfo(Json{{"uid", "7"}, {"name", "A"}, {"damage", 100}}),
                       dungeon::DungeonDamageInfo(Json{{"uid", "8"}, {"name", "B"}, {"damage", 50}})};
    auto attack = [](const char* id, const char* uid, int damage, int hp) {
        // Push frames spell this key `ramain_hp`, while attack replies use `remain_hp`; the parser
        // reads each as it is sent, so keep both spellings.
        return Json{{"dungeon_id", id}, {"uid", uid}, {"name", "New"}, {"damage", damage}, {"ramain_hp", hp}};
    };
    // Uid 9 is not in the list yet, so it is appended and then sorted to the front, as 120 is
    // above 100 and 50. The last argument says that the player is in a battle.
    data.ParseWebsocket("attack", attack("d1", "9", 120, 780), true);
    ASSERT_EQ(data.damageList.size(), 3u);
    EXPECT_EQ(data.damageList[0].uid, "9");
    EXPECT_TRUE(data.damageList[0].hasChange);
    EXPECT_EQ(data.joinRemainHp, 780);
    data.ParseWebsocket("attack", attack("d1", "8", 60, 720), true);
    EXPECT_EQ(data.damageList[1].uid, "8");
    // A push carries the damage of one shot, which is added to the entry: 50 + 60 = 110, which
    // moves uid 8 past the 100 of uid 7.
    EXPECT_EQ(data.damageList[1].damage, 110);
    // Another boss, or more hit points than held: ignored, nothing raised.
    data.ParseWebsocket("attack", attack("d2", "8", 60, 100), true);
    // The right boss, but 750 is above the 720 now held, so the frame is stale.
    data.ParseWebsocket("attack", attack("d1", "8", 60, 750), true);
    EXPECT_EQ(data.joinRemainHp, 720);
    EXPECT_EQ(friendShots_, (std::vector<std::int32_t>{120, 60}));
}

TEST_F(DungeonDataTest, APushForTheOwnBossOutsideABattleLowersItsHitPoints) {
    Enter();
    DungeonData& data = mgr_->Data;
    // Set after entering, so that the entrance reply cannot overwrite the values the frames are
    // compared with.
    data.id = "own";
    data.remainHp = 300;
    const Json frame = Json::parse(R"({"msgType":"dungeon","type":"attack","message":
        {"dungeon_id":"own","uid":"0","name":"Octo","damage":40,"ramain_hp":260}})");
    PushDispatch::Dispatch(frame);
    EXPECT_EQ(data.remainHp, 260);
    EXPECT_EQ(friendShots_, (std::vector<std::int32_t>{40}));
    EXPECT_TRUE(data.damageList.empty()) << "outside a battle only the hit points change";
    PushDispatch::Dispatch(Json::parse(R"({"msgType":"dungeon","type":"attack","message":
        {"dungeon_id":"other","uid":"0","damage":40,"ramain_hp":10}})"));
    // The 10 of the other boss is lower than 260, so the hit points alone would let it pass; the
    // id is what keeps it out.
    EXPECT_EQ(data.remainHp, 260);
    EXPECT_EQ(friendShots_.size(), 1u);
    EXPECT_TRUE(mgr_->NeedFreshBaseData()) << "every frame marks the data stale";
    // "over" keeps the finished raid and marks the defeat for the red point.
    PushDispatch::Dispatch(Json::parse(R"({"msgType":"dungeon","type":"over","message":
        {"dungeon_id":"own","damage":300,"addRate":50,"rank":1,"status":1,"reward":[]}})"));
    ASSERT_TRUE(data.LastRewardInfo);
    EXPECT_EQ(data.LastRewardInfo->Id, "own");
    EXPECT_EQ(data.LastRewardInfo->extraRewardRate, 50);
    EXPECT_TRUE(mgr_->dungeonDefeat);
    EXPECT_TRUE(mgr_->IsRedPoint());
}

TEST_F(DungeonDataTest, EntranceRecordsAndTheRewardList) {
    DungeonData& data = mgr_->Data;
    data.ParseEntrance(Reply({{"platFriend", "1,abc,101"}, {"my_dungeon", "own"}, {"props_summon", 2}, {"call_num", 1},
                              {"reward_tips", {{"baseRate", 100}, {"minDamage", 50}, {"reward", Json::array({Json::array(), Json::array()})}}},
                              {"dungeon_info", Json::object()}}));
    // The list is split at the commas and "abc", which is no number, is skipped without losing the
    // entries after it.
    EXPECT_EQ(data.askHelpFriendTypes, (std::vector<FriendType>{FriendType::FBandTencent, FriendType::Union}));
    EXPECT_TRUE(data.HadSummonDungeon());
    // The sum of the two kinds of summon in the reply: 2 in `props_summon` and 1 in `call_num`.
    EXPECT_EQ(DungeonData::summonNum(), 3);
    EXPECT_EQ(data.RewardRules.rewardData.size(), 2u);
    EXPECT_FALSE(data.LastRewardInfo) << "an empty finished raid is none";
    data.ParseRewardList(Json{{"ret", 0}, {"data", {{{"dungeon_id", "a"}, {"type", "rewardOut"}},
                                                     {{"dungeon_id", "b"}, {"type", "rewardDone"}}}}});
    EXPECT_EQ(data.GetRewardCount(), 0);
    EXPECT_FALSE(data.HasReward()) << "an out-of-time entry neither counts nor can be claimed";
    EXPECT_FALSE(data.rewardInfo[0].CanReward());
    // Of the three types seen here, "reward" is the one that can still be claimed.
    data.ParseRewardList(Json{{"ret", 0}, {"data", {{{"dungeon_id", "c"}, {"type", "reward"}}}}});
    EXPECT_TRUE(data.HasReward());
}

}  // namespace
}  // namespace game::test
