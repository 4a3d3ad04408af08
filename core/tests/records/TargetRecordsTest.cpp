/*
 * Checks how records about other players are filled from JSON, protobuf messages and the friend
 * list, and how attack targets are ordered. The ordering tests build targets through Target(),
 * then either compare one pair in both directions or sort a whole list and read back the uids. The
 * parsing tests feed one record at a time and look at defaults, at amounts beyond 32 bits and at
 * null or empty input. Where a friend is known, they expect the friend list's own record to be
 * taken over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <nlohmann/json.hpp>

#include "core/InteractTargetDataBase.h"
#include "core/IslandData.h"
#include "core/StealData.h"
#include "core/UserId.h"
#include "core/tests/records/RecordsFixture.h"
#include "engine/Random.h"
#include "interface.pb.h"
#include "struct.pb.h"

namespace game::test {
namespace {

// Offline times are in seconds; the week that counts as long is 7 * 86400 = 604800.
constexpr std::int64_t Day = 86400;

// ---- attack and help targets ----

struct TargetSpec {
    UserId uid;
    int stars;
    std::int64_t leave;
    bool empty;
};

std::shared_ptr<InteractTargetDataBase> Target(const TargetSpec& s) {
    auto t = std::make_shared<InteractTargetDataBase>();
    // The JSON flag runs opposite to the spec's field: 0 marks an empty island and 1 an ordinary
    // one.
    t->Parse(Json{{"uid", s.uid}, {"star", s.stars}, {"flag", s.empty ? 0 : 1}});
    // Set after Parse, as the JSON above carries no leaveTime.
    t->set_LeaveSecond(s.leave);
    return t;
}

struct AttackOrderCase {
    const char* name;
    TargetSpec x, y;
    int expected;  // sign of Compare(x, y); 2: equal stars, either order but not equal
};

class AttackOrder : public RecordsTest, public ::testing::WithParamInterface<AttackOrderCase> {};

TEST_P(AttackOrder, Table) {
    const AttackOrderCase& c = GetParam();
    auto x = Target(c.x);
    auto y = Target(c.y);
    // Both directions must come from the same comparer: ties between equal stars are drawn anew
    // for every sort, so two comparers could disagree and break the antisymmetry check.
    const AttackTargetDataComparer comparer({x, y});
    const int xy = comparer.Compare(*x, *y);
    const int yx = comparer.Compare(*y, *x);
    if (c.expected == 2) {
        EXPECT_NE(xy, 0);
    } else {
        // Compare may return any magnitude, so only its sign is checked.
        EXPECT_EQ((xy > 0) - (xy < 0), c.expected);
    }
    EXPECT_EQ((xy > 0) - (xy < 0), -((yx > 0) - (yx < 0)));  // antisymmetric
}

// Rules apply from strongest to weakest: same uid, a week or more offline, empty island, then
// stars. At the boundary, 604800 s puts 50 stars behind 10 stars at 604799 s, while six days
// offline changes nothing. Among the long-offline, ten days come after eight, and equal times fall
// through to stars.
INSTANTIATE_TEST_SUITE_P(
    Rules, AttackOrder,
    ::testing::Values(
        AttackOrderCase{"SameUidIsEqual", {7, 10, 0, false}, {7, 50, 20 * Day, true}, 0},
        AttackOrderCase{"TenDaysAfterEightWhateverTheStars", {1, 99, 10 * Day, false}, {2, 1, 8 * Day, false}, 1},
        AttackOrderCase{"EightDaysAfterOnlineWithFewerStars", {1, 50, 8 * Day, false}, {2, 10, 0, false}, 1},
        AttackOrderCase{"JustSevenDaysCountsAsLong", {1, 50, 7 * Day, false}, {2, 10, 7 * Day - 1, false}, 1},
        AttackOrderCase{"MoreStarsFirst", {1, 40, 0, false}, {2, 30, 0, false}, -1},
        AttackOrderCase{"EmptyIslandAfterFewerStars", {1, 50, 0, true}, {2, 30, 0, false}, 1},
        AttackOrderCase{"BothEmptyByStars", {1, 50, 0, true}, {2, 30, 0, true}, -1},
        AttackOrderCase{"OfflineUnderAWeekIsNotLast", {1, 40, 6 * Day, false}, {2, 30, 0, false}, -1},
        AttackOrderCase{"EqualStarsTie", {1, 30, 0, false}, {2, 30, 0, false}, 2},
        AttackOrderCase{"EquallyLongOfflineFallsToStars", {1, 10, 9 * Day, false}, {2, 20, 9 * Day, false}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordsTest, AttackSortPutsTheSpecEdgeCasesInOrder) {
    // Targets 4 and 2 are recent and not empty, so they lead by stars, 40 before 30. Target 1
    // follows despite its 50 stars because its island is empty. Targets 5 and 3 are long offline,
    // eight days before ten, and the null entry goes last, shown as -1 below.
    std::vector<std::shared_ptr<InteractTargetDataBase>> list = {
        Target({1, 50, 0, true}), Target({2, 30, 0, false}), Target({3, 99, 10 * Day, false}),
        Target({4, 40, 0, false}), nullptr, Target({5, 5, 8 * Day, false})};
    AttackTargetDataComparer::Sort(list);
    std::vector<UserId> uids;
    for (const auto& t : list) uids.push_back(t ? t->Uid() : -1);
    EXPECT_EQ(uids, (std::vector<UserId>{4, 2, 1, 5, 3, -1}));
}

TEST_F(RecordsTest, EqualStarTargetsShuffleBetweenSortsButEachSortIsConsistent) {
    std::set<std::vector<UserId>> orders;
    // Four tied targets can stand in 24 orders, so forty sorts that all agree would mean the ties
    // are not being shuffled.
    for (int round = 0; round < 40; ++round) {
        std::vector<std::shared_ptr<InteractTargetDataBase>> list;
        for (UserId uid = 1; uid <= 4; ++uid) list.push_back(Target({uid, 30, 0, false}));
        list.push_back(Target({9, 80, 0, false}));
        AttackTargetDataComparer::Sort(list);
        // Shuffling is confined to the ties: the target with 80 stars has to lead in every round.
        EXPECT_EQ(list.front()->Uid(), 9);
        std::vector<UserId> uids;
        for (const auto& t : list) uids.push_back(t->Uid());
        orders.insert(uids);
    }
    EXPECT_GT(orders.size(), 1u);  // drawn afresh for every sort
}

TEST_F(RecordsTest, JsonTargetDefaultsAndFlags) {
    InteractTargetDataBase plain;
    plain.Parse(Json{{"uid", 3}, {"fbpic", "https://pics.example/3.jpg"}});
    EXPECT_FALSE(plain.isShowEmpty);  // no "flag"
    EXPECT_TRUE(plain.canRepair);     // no "canRepair"
    EXPECT_FALSE(plain.limit);
    EXPECT_EQ(plain.unionName, "");

    InteractTargetDataBase marked;
    marked.Parse(Json{{"uid", 4}, {"flag", 0}, {"canRepair", 0}, {"limit", 1}, {"icon", 6}, {"familyName", "Reef"},
                      {"type", 2}, {"helpScore", 70}, {"leaveTime", 3600}});
    EXPECT_TRUE(marked.isShowEmpty);
    EXPECT_FALSE(marked.canRepair);
    EXPECT_TRUE(marked.limit);
    EXPECT_EQ(marked.unionFlag, 6);
    EXPECT_EQ(marked.unionName, "Reef");
    EXPECT_EQ(marked.helpMeType, 2);
    EXPECT_EQ(marked.helpScore, 70);
    EXPECT_EQ(marked.LeaveSecond(), 3600);

    // Head images pass through a queue that works by frames, so nothing is requested until some
    // have run.
    engine().RunFrames(3);
    EXPECT_EQ(headRequests_, (std::vector<std::string>{"https://pics.example/3.jpg"}));  // "head/2" is dropped
}

TEST_F(RecordsTest, FriendTargetTakesTheFriendListsRecordAndUnion) {
    auto entry = AddFriend(12);
    entry->base->Name = "Kai";
    entry->unionName = "Tide";
    entry->unionIcon = 4;
    InteractTargetDataBase t;
    t.ParseForFriend(Json{{"uid", 12}, {"name", "old"}});
    // This compares pointers: the target shares the friend's record instead of filling its own, so
    // the name "old" from the JSON does not show.
    EXPECT_EQ(t.BaseData(), entry->base);
    EXPECT_EQ(t.unionName, "Tide");
    EXPECT_EQ(t.unionFlag, 4);

    InteractTargetDataBase stranger;  // not in the list: kept
    stranger.ParseForFriend(Json{{"uid", 13}, {"name", "Lu"}});
    EXPECT_EQ(stranger.BaseData()->Name, "Lu");
}

TEST_F(RecordsTest, AttackEntryReadsProfileUnionAndOfflineTime) {
    pb::SlotFirePlayEntry entry;
    entry.mutable_profile()->set_uid(21);
    entry.mutable_profile()->mutable_property()->set_star(33);
    entry.mutable_profile()->mutable_family()->set_familyname("Coral");
    entry.mutable_profile()->mutable_family()->set_icon(9);
    entry.set_offlinetime(7200);
    entry.set_isemptybuilding(true);
    InteractTargetDataBase t;
    t.ParseAttack(entry);
    // The kind of attack is not part of the entry and is set separately after parsing.
    t.SetType(SlotFireType::Revenge);
    EXPECT_EQ(t.Uid(), 21);
    EXPECT_EQ(t.StarNum(), 33);
    EXPECT_EQ(t.unionName, "Coral");
    EXPECT_EQ(t.unionFlag, 9);
    EXPECT_TRUE(t.isShowEmpty);
    EXPECT_EQ(t.LeaveSecond(), 7200);
    EXPECT_EQ(t.fireType, SlotFireType::Revenge);
}

// ---- raid records ----

TEST_F(RecordsTest, RaidTargetAndRichestPlayer) {
    pb::SlotStealTarget target;
    target.mutable_profile()->set_uid(8);
    target.set_multiple(3);
    target.set_lockmoney(125000);
    const StealTargetData t(target);
    EXPECT_EQ(t.PlayerData->Uid, 8);
    EXPECT_EQ(t.Multiple, 3);
    EXPECT_EQ(t.DisplayMoney, 125000);

    pb::SlotStealCK ck;
    ck.mutable_profile()->set_uid(9);
    // 9000000000 does not fit in 32 bits, so a narrowed field would show up here.
    ck.set_lockmoney(9000000000LL);
    const StealCashKingInfo king(&ck);
    EXPECT_EQ(king.PlayerData->Uid, 9);
    EXPECT_EQ(king.Money, 9000000000LL);

    // The cast says which constructor the null is meant for, since the class can also be built
    // from Json. A null message gives no player and zero money.
    const StealCashKingInfo none(static_cast<const pb::SlotStealCK*>(nullptr));
    EXPECT_EQ(none.PlayerData, nullptr);
    EXPECT_EQ(none.Money, 0);

    const StealCashKingInfo fromJson(Json{{"uid", 10}, {"money", 5000000000LL}});
    EXPECT_EQ(fromJson.PlayerData->Uid, 10);
    EXPECT_EQ(fromJson.Money, 5000000000LL);
    EXPECT_EQ(StealCashKingInfo(Json::object()).Money, 0);
}

// ---- island owner ----

TEST_F(RecordsTest, IslandOwnerAndFriendRecord) {
    IslandData island(Json{{"uid", 31}, {"name", "Mo"}});
    EXPECT_EQ(island.Uid(), 31);
    EXPECT_EQ(island.PlayerData->Name, "Mo");

    island.SetupFriendData();  // not a friend: kept
    EXPECT_EQ(island.PlayerData->Name, "Mo");

    auto entry = AddFriend(31);
    entry->base->Name = "Mona";
    island.SetupFriendData();
    // Once the friend exists, the island points at the friend's record itself, so later changes to
    // that record are visible through the island.
    EXPECT_EQ(island.PlayerData, entry->base);

    auto viewed = std::make_shared<PlayerBaseData>();
    viewed->Uid = 40;
    viewed->PlanetID = 6;
    viewed->BuildingList = {{2, 1, 3}, {1, 0.5f, 1}, {0, 1, 2}};
    // The viewed record replaces the friend's: uid and planet now come from it. Building indexes
    // count from one, so list entry 0 gets index 1 and entry 2 gets index 3.
    island.ParseViewData(viewed);
    EXPECT_EQ(island.Uid(), 40);
    EXPECT_EQ(island.islandId, 6);
    ASSERT_EQ(island.buildingDataList.size(), 3u);
    EXPECT_EQ(island.buildingDataList[0].index, 1);
    EXPECT_EQ(island.buildingDataList[2].index, 3);

    // A null record still leaves the island with a usable PlayerData, so callers can read it
    // without a check.
    IslandData fromRecord(std::shared_ptr<PlayerBaseData>{});
    EXPECT_NE(fromRecord.PlayerData, nullptr);
}

}  // namespace
}  // namespace game::test
