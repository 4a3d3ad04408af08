/*
 * Checks the records that carry an attack's data: the offer of targets, read from a protobuf
 * message or from JSON, and the server's reply to a shot. The constructors do the work. The
 * offer's record sorts the targets into random, friend and revenge, while the reply's record also
 * writes the new health and level into the island it is given. Each test therefore builds an
 * input, constructs the record, and reads the record and, for replies, often the island too. No
 * frames or routines are needed.
 */
#include <gtest/gtest.h>

#include "core/IslandData.h"
#include "core/PlayerBaseData.h"
#include "core/tests/services/ServicesFixture.h"
#include "features/attack/AttackRecords.h"
#include "features/attack/tests/AttackFixture.h"
#include "interface.pb.h"
#include "net/Base64.h"
#include "struct.pb.h"

namespace game::attack::test {
namespace {

class AttackRecordsTest : public game::test::ServicesTest {};

// Goes through the same parsing as a server profile, so the owner's name comes along: the reply
// tests later find "Rowena" as AttackUserName. The level at position i belongs to the building at
// index i.
std::shared_ptr<IslandData> IslandOf(const std::vector<std::uint32_t>& levels) {
    auto island = std::make_shared<IslandData>();
    island->ParseViewData(Profile(30001, "Rowena", 2, levels));
    return island;
}

TEST_F(AttackRecordsTest, OnlyARandomTargetGivesEmptyListsAndARandomFireType) {
    pb::SlotFireInfo info;
    *info.mutable_fire()->mutable_target() = Entry(5000000001, "Rowena");
    info.set_defaultuid(77);
    info.set_multiple(3);
    const AttackInfoData data(info);
    ASSERT_TRUE(data.randomTargetData);
    // The message names no fire type; the record derives it from the field the target came in.
    EXPECT_EQ(data.randomTargetData->fireType, SlotFireType::Rand);
    EXPECT_EQ(data.randomTargetData->BaseData()->Name, "Rowena");
    EXPECT_TRUE(data.friendList.empty());
    EXPECT_TRUE(data.revengeTargetList.empty());
    EXPECT_EQ(data.DefaultUID, 77);
    EXPECT_EQ(data.multiple, 3);
    // The target's island is parsed from the same entry, so it is there without a separate
    // request.
    ASSERT_TRUE(data.randomIslandData);
    EXPECT_EQ(data.randomIslandData->islandId, 1);
}

TEST_F(AttackRecordsTest, FriendsAndRevengesTakeTheirFireTypes) {
    pb::SlotFireInfo info;
    *info.mutable_fire()->mutable_target() = Entry(1, "Random");
    *info.add_friends()->mutable_target() = Entry(2, "Friend");
    *info.add_friends()->mutable_target() = Entry(3, "Friend2");
    *info.add_revenges()->mutable_target() = Entry(4, "Revenge");
    const AttackInfoData data(info);
    ASSERT_EQ(data.friendList.size(), 2u);
    // The type follows from the list: entries 2 and 3 were sent as friends, entry 4 as a revenge,
    // and nothing in the entries themselves says so.
    for (const auto& target : data.friendList) EXPECT_EQ(target->fireType, SlotFireType::Friend);
    ASSERT_EQ(data.revengeTargetList.size(), 1u);
    EXPECT_EQ(data.revengeTargetList[0]->fireType, SlotFireType::Revenge);
}

TEST_F(AttackRecordsTest, AnInfoWithoutAFireTargetStaysEmpty) {
    // The fire target decides whether anything is read at all. Here a friend and default uid 9 are
    // sent without one, and the record keeps an empty list and uid 0.
    pb::SlotFireInfo noFire;
    *noFire.add_friends()->mutable_target() = Entry(2, "Friend");
    noFire.set_defaultuid(9);
    pb::SlotFireInfo noProfile;
    // Setting the offline time makes the target present in the message but leaves it without a
    // profile, which counts as no target.
    noProfile.mutable_fire()->mutable_target()->set_offlinetime(5);
    for (const pb::SlotFireInfo* info : {&noFire, &noProfile}) {
        const AttackInfoData data(*info);
        EXPECT_FALSE(data.randomTargetData);
        EXPECT_FALSE(data.randomIslandData);
        EXPECT_TRUE(data.friendList.empty());
        EXPECT_EQ(data.DefaultUID, 0);
    }
}

TEST_F(AttackRecordsTest, AJsonWithoutAFireTargetStaysEmpty) {
    // Missing, empty and null targets all end the same way. The third text also carries a friend,
    // which must be dropped along with the target.
    for (const char* text : {R"({})", R"({"fireTarget": {}})", R"({"fireTarget": null, "friend": [{}]})"}) {
        const InteractInfoDataBase data(Json::parse(text));
        EXPECT_FALSE(data.randomTargetData) << text;
        EXPECT_TRUE(data.friendList.empty()) << text;
    }
}

// One reply and what it must leave. The first fields are the input: result type, multiple as sent,
// building index and health before the shot. From leftHp on they are expected values.
struct ResultCase {
    const char* name;
    pb::SlotFireResultType type;
    std::uint32_t replyMultiple;
    std::int32_t building;
    float hpBefore;
    float leftHp;
    std::int32_t leftLevel;
    // The multiple after reading, which differs from replyMultiple when the server sends 0: that
    // counts as 1, so the reward isn't wiped out.
    std::int32_t multiple;
    std::int64_t total;
    bool defend;
    bool shield;
    EmojiStatus emoji;
};

TEST_F(AttackRecordsTest, AReplyChangesTheShownIsland) {
    const ResultCase cases[] = {
        {"damage on level 3", pb::SlotFireResultTypeDamage, 2, 0, 1, 0.5f, 2, 2, 2000, false, false,
         EmojiStatus::AttackDamage},
        {"multiple 0 read as 1", pb::SlotFireResultTypeDamage, 0, 1, 1, 0.5f, 1, 1, 1000, false, false,
         EmojiStatus::AttackDamage},
        {"shield leaves the building", pb::SlotFireResultTypeShield, 1, 0, 1, 1, 3, 1, 1000, true, true,
         EmojiStatus::AttackDefend},
        {"init is a defence too", pb::SlotFireResultTypeInit, 1, 0, 0.5f, 0.5f, 3, 1, 1000, true, false,
         EmojiStatus::AttackDefend},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Levels 3, 2 and 1 at full health. Damage on index 0 takes health from 1 to 0.5 and the
        // level from 3 to 2; with multiple 2 the reward is 1000 * 2 = 2000. A shield or init
        // result leaves both values alone, so health 0.5 stays 0.5 and level 3 stays 3.
        auto island = IslandOf({3, 2, 1});
        island->buildingDataList[static_cast<std::size_t>(c.building)].hp = c.hpBefore;
        island->platformUid = "fb-1";
        pb::SlotFireRsp rsp;
        rsp.set_money(1000);
        rsp.set_globalmoney(99000);
        rsp.set_resulttype(c.type);
        rsp.set_multiple(c.replyMultiple);
        const AttackResultData result(rsp, island, c.building);
        EXPECT_FLOAT_EQ(result.leftHp, c.leftHp);
        EXPECT_EQ(result.leftLevel, c.leftLevel);
        EXPECT_EQ(result.multiple, c.multiple);
        EXPECT_EQ(result.TotalRewardMoney(), c.total);
        // rewardMoney keeps the amount as sent; the multiple is applied only in TotalRewardMoney,
        // so using both would count it twice.
        EXPECT_EQ(result.rewardMoney, 1000);
        EXPECT_EQ(result.totalMoney, 99000);
        EXPECT_EQ(result.IsDefend(), c.defend);
        EXPECT_EQ(result.IsNormalShieldDefend(), c.shield);
        // The reply alone never makes a turtle or mini shield defence; that depends on defendType,
        // which these cases leave untouched.
        EXPECT_FALSE(result.IsTurtleDefend());
        EXPECT_FALSE(result.IsMiniShieldDefend());
        EXPECT_EQ(result.GetEmojiStatus(), c.emoji);
        EXPECT_EQ(result.AttackUserName, "Rowena");
        // The island is shared with the record, so the constructor's changes show here without a
        // separate apply step. Building two records from one reply would hit the building twice.
        const IslandBuildingData& building = island->buildingDataList[static_cast<std::size_t>(c.building)];
        EXPECT_FLOAT_EQ(building.hp, c.leftHp);
        EXPECT_EQ(building.level, c.leftLevel);
        EXPECT_EQ(island->platformUid, "");
    }
}

TEST_F(AttackRecordsTest, ThePetsDocumentGivesTheRepairAndThePetItem) {
    // The pet item travels as a serialized protobuf message in Base64 text inside the JSON
    // document, so the test encodes one the same way.
    pb::PetItem item;
    item.set_id(5);
    item.mutable_upgradeinfo()->set_awardstars(4);
    std::string bytes;
    ASSERT_TRUE(item.SerializeToString(&bytes));
    const std::string petItem = Base64::Encode(bytes);
    struct Case {
        const char* name;
        Json pet;
        // Set once the document has a repair entry, even one that names another building or can't
        // be read. It is this flag that keeps the level: with it the hit building stays at 2,
        // without it damage takes it to 1.
        bool repair;
        // Present only if the entry names the hit building and gives two numeric healths, from and
        // to. The key is the building's number counted from 1, so "2" with 0.5 and 1 becomes Index
        // 1, HpFrom 0.5 and HpTo 1.
        bool repairData;
        // Unreadable input gives a null pointer, not an error: an empty text, text that isn't
        // Base64 and a document that is an array all leave the rest of the result intact.
        bool petData;
        std::int32_t leftLevel;
    };
    // Building index 1 (number 2) at level 2, hit.
    const Case cases[] = {
        {"repair of the hit building", {{"repair", {{"2", {0.5, 1}}}}, {"petItem", petItem}}, true, true, true, 2},
        {"another building's repair keeps the flag only", {{"repair", {{"3", {0.5, 1}}}}}, true, false, false, 2},
        {"one health is no repair", {{"repair", {{"2", {0.5}}}}}, true, false, false, 2},
        {"health as text is no repair", {{"repair", {{"2", {"0.5", "1"}}}}}, true, false, false, 2},
        {"an empty pet item", {{"petItem", ""}}, false, false, false, 1},
        {"a pet item that is not Base64", {{"petItem", "%%%"}}, false, false, false, 1},
        {"not a document", Json::array({1, 2}), false, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto island = IslandOf({3, 2, 1});
        pb::SlotFireRsp rsp;
        rsp.set_resulttype(pb::SlotFireResultTypeDamage);
        const AttackResultData result(rsp, island, 1, &c.pet);
        EXPECT_EQ(result.repair, c.repair);
        // ASSERT, not EXPECT, because reading the optional below when it is empty would be
        // undefined. The same holds for the petData pointer.
        ASSERT_EQ(result.repairData.has_value(), c.repairData);
        if (c.repairData) {
            EXPECT_EQ(result.repairData->Index, 1);
            EXPECT_FLOAT_EQ(result.repairData->HpFrom, 0.5f);
            EXPECT_FLOAT_EQ(result.repairData->HpTo, 1);
        }
        ASSERT_EQ(result.petData != nullptr, c.petData);
        if (c.petData) {
            EXPECT_EQ(result.petData->upgradeinfo().awardstars(), 4);
        }
        EXPECT_EQ(result.leftLevel, c.leftLevel) << "a repaired building keeps its level";
        EXPECT_EQ(island->buildingDataList[1].level, c.leftLevel);
    }
}

TEST_F(AttackRecordsTest, TheDefenceKindAnswersTurtleAndMiniShield) {
    pb::SlotFireRsp rsp;
    rsp.set_resulttype(pb::SlotFireResultTypeShield);
    AttackResultData result(rsp, IslandOf({2}), 0);
    EXPECT_FALSE(result.IsTurtleDefend());
    // The kind is set after construction and the answers follow it at once, so they are worked out
    // on each call. The two kinds exclude each other.
    result.defendType = AttackDefendType::TurtleDefend;
    EXPECT_TRUE(result.IsTurtleDefend());
    EXPECT_FALSE(result.IsMiniShieldDefend());
    result.defendType = AttackDefendType::MiniShieldDefend;
    EXPECT_TRUE(result.IsMiniShieldDefend());
    EXPECT_FALSE(result.IsTurtleDefend());
}

TEST_F(AttackRecordsTest, ADestroyedBuildingShowsTheDestroyFace) {
    auto island = IslandOf({2});
    pb::SlotFireRsp rsp;
    rsp.set_resulttype(pb::SlotFireResultTypeDamage);
    AttackResultData result(rsp, island, 0);
    // A hit on a building at full health leaves 0.5, which shows the damage face. Overwriting the
    // field with 0 reaches the destroy face without a second shot.
    result.leftHp = 0;
    EXPECT_EQ(result.GetEmojiStatus(), EmojiStatus::AttackDestroy);
}

TEST_F(AttackRecordsTest, ABuildingIndexOutsideTheIslandChangesNothing) {
    auto island = IslandOf({2});
    pb::SlotFireRsp rsp;
    rsp.set_resulttype(pb::SlotFireResultTypeDamage);
    // Index 4 lies past the only building, index 0. The constructor must check the range before
    // touching the list, and the building keeps level 2 and health 1.
    const AttackResultData result(rsp, island, 4);
    EXPECT_EQ(island->buildingDataList[0].level, 2);
    EXPECT_FLOAT_EQ(island->buildingDataList[0].hp, 1);
}

}  // namespace
}  // namespace game::attack::test
