/*
 * Checks island prices, discounts, newcomer rows and coin coefficients by filling protobuf tables
 * in memory and reading the answers back. Most of the state is process-wide, so the fixture resets
 * it before and after each test and supplies its own server clock, now_, which a test can move
 * across a discount's start or end. Find takes a table and a time directly, while GetDiscountCfg
 * works from the table last given to SetTable and keeps its answers until the next SetTable. Tests
 * with a list of cases use SCOPED_TRACE, so a failure tells which case it came from.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/IFeatureQueries.h"
#include "core/IslandData.h"
#include "core/Services.h"
#include "core/Utils.Time.h"
#include "core/tests/services/ServicesFixture.h"
#include "features/island/IslandConfig.h"
#include "features/island/IslandConfigObject.h"
#include "features/island/IslandDiscountConfigObj.h"
#include "features/island/TotalIslandConfig.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDetailData.h"
#include "state/Global.h"
#include "table.pb.h"

namespace game::test {

namespace {

using island::IslandConfigObject;
using island::IslandDiscountConfigObj;
using island::TotalIslandConfig;

// Uses EXPECT rather than ASSERT because ASSERT cannot be used in a function that returns a value.
// A text that does not parse fails the test, which still runs on with whatever t holds.
std::int64_t At(const char* text) {
    std::int64_t t = 0;
    EXPECT_TRUE(Utils::TryParseDateToTimestamp(text, t)) << text;
    return t;
}

// The table owns the row; the pointer lets a test fill in further fields. The building length of 3
// is what BuildingMaxLevel later reports, so a newcomer row with another length is easy to tell
// apart.
pb::PlanetConfig* AddIsland(pb::PlanetConfigAry& table, std::uint32_t id, std::uint32_t buildingNum = 5) {
    pb::PlanetConfig* row = table.add_ary();
    row->set_planetid(id);
    row->set_buildingnum(buildingNum);
    row->set_buildinglength(3);
    return row;
}

// The discount is the percentage taken off, not the one left to pay: 30 turns 1000 into 700. Times
// are written as "20240601 12:00:00".
void AddDiscount(pb::PlanetDiscountConfigAry& table, const char* ids, std::uint64_t discount, const char* start,
                 const char* end) {
    pb::PlanetDiscountConfig* row = table.add_ary();
    row->set_planetids(ids);
    row->set_discount(discount);
    row->set_starttime(start);
    row->set_endtime(end);
}

// The singletons outlive a test while the fixture object does not, so both SetUp and TearDown
// reset them, and a test starts the same whatever ran before it.
class IslandConfigTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        TotalIslandConfig::Instance().Clear();
        TotalIslandConfig::Instance().dynamicConfigId = 0;
        IslandDiscountConfigObj::SetTable(nullptr);
        // The lambda reads now_ at each call, so assigning now_ in a test moves the server time at
        // once. It also holds this, which is why TearDown has to replace it before the fixture is
        // destroyed.
        IslandDiscountConfigObj::SetServerTimeSource([this] { return now_; });
    }
    void TearDown() override {
        IslandDiscountConfigObj::SetServerTimeSource({});
        IslandDiscountConfigObj::SetTable(nullptr);
        TotalIslandConfig::Instance().Clear();
        TotalIslandConfig::Instance().dynamicConfigId = 0;
        // SetupConfig also writes the id range into this global, so a new object drops what the
        // test left there. The qualified name is needed because the using-declaration above makes
        // the plain name mean the type in the island namespace.
        Global::islandConfigs = std::make_shared<game::TotalIslandConfig>();
        ServicesTest::TearDown();
    }

    // Set when the fixture is constructed, before SetUp, and anew for each test, so moving the
    // clock in one test does not affect the next.
    std::int64_t now_ = At("20240601 12:00:00");
};

}  // namespace

// Follows a price through its three steps: choose the amount by building and level, apply the
// discount or repair rate, and round down to a full hundred.
TEST_F(IslandConfigTest, BuildingPrices) {
    auto table = std::make_shared<pb::PlanetConfigAry>();
    pb::PlanetConfig* row = AddIsland(*table, 1);
    // Each pass adds a price list for one building, so index picks the list and level the amount
    // within it: building 0 has {50}, building 1 ends up with {12345, 999, 12345} and building 2
    // has {1000}.
    for (std::int64_t p : {50, 12345, 1000}) row->add_price()->add_buildingprice(p);
    row->mutable_price(1)->add_buildingprice(999);
    row->mutable_price(1)->add_buildingprice(12345);
    row->add_repairratelevel(30);  // level 0 only
    auto discounts = std::make_shared<pb::PlanetDiscountConfigAry>();

    // Rounding comes last: 30 % off 999 is 699.3 and gives 600, and a repair at 30 % of 12345 is
    // 3703.5 and gives 3700. Level 2 has no repair rate, so its repair costs the full 12345,
    // rounded to 12300. An index or level outside the lists gives 0 instead of failing.
    struct Case {
        const char* name;
        int index, level;
        IslandBuildingStatus status;
        std::uint64_t discount;  // 0: no discount row
        std::int64_t expect;
    } cases[] = {
        {"below 100", 0, 0, IslandBuildingStatus::Undamage, 0, 0},
        {"rounded down", 1, 0, IslandBuildingStatus::Undamage, 0, 12300},
        {"30 % off 1000", 2, 0, IslandBuildingStatus::Undamage, 30, 700},
        {"30 % off 999", 1, 1, IslandBuildingStatus::Undamage, 30, 600},
        {"repair at rate", 1, 0, IslandBuildingStatus::Damaged, 0, 3700},
        {"repair without rate", 1, 2, IslandBuildingStatus::Damaged, 0, 12300},
        {"discount of 100", 1, 0, IslandBuildingStatus::Undamage, 100, 0},
        {"index past the lists", 5, 0, IslandBuildingStatus::Undamage, 0, 0},
        {"negative index", -1, 0, IslandBuildingStatus::Undamage, 0, 0},
        {"level past the list", 0, 1, IslandBuildingStatus::Undamage, 0, 0},
        {"negative level", 1, -1, IslandBuildingStatus::Undamage, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        discounts->clear_ary();
        if (c.discount) AddDiscount(*discounts, "1", c.discount, "20240101 00:00:00", "20241231 00:00:00");
        // The same table object is refilled for each case, so it must be set again; otherwise an
        // answer kept from the case before could still be used.
        IslandDiscountConfigObj::SetTable(discounts);
        TotalIslandConfig::Instance().SetupConfig(table);
        IslandData island;
        island.islandId = 1;
        island.config = TotalIslandConfig::Instance().GetIslandConfig(1);
        ASSERT_TRUE(island.config);
        EXPECT_EQ(island.GetBuildingPrice(c.index, c.level, c.status, false), c.expect);
    }
    // The original price ignores the discount.
    IslandData island;
    island.config = TotalIslandConfig::Instance().GetIslandConfig(1);
    EXPECT_EQ(island.GetBuildingPrice(1, 0, IslandBuildingStatus::Undamage, true), 12300);
}

// Covers how the id text is read: pieces are split at commas, and a range includes both its ends.
// In "3-7-9" only the first two numbers count, so 7 is covered and 9 is not. A piece that is no
// number is logged and skipped without losing the pieces after it, and an empty text covers no
// island.
TEST_F(IslandConfigTest, PlanetIdsPieces) {
    struct Case {
        const char* ids;
        std::vector<int> covered, notCovered;
    } cases[] = {
        {"3-5,9", {3, 4, 5, 9}, {2, 6, 8, 10}},
        {"7", {7}, {6, 8}},
        {"3-7-9", {3, 5, 7}, {8, 9}},
        {"x,4", {4}, {3, 5}},
        {"", {}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ids);
        pb::PlanetDiscountConfigAry table;
        AddDiscount(table, c.ids, 20, "20240101 00:00:00", "20241231 00:00:00");
        for (int id : c.covered) EXPECT_TRUE(IslandDiscountConfigObj::Find(table, id, now_).IsDiscountIsland) << id;
        for (int id : c.notCovered) EXPECT_FALSE(IslandDiscountConfigObj::Find(table, id, now_).IsDiscountIsland) << id;
    }
    // Find runs once for each id checked, so the message may come more than once; the test asks
    // only that it appears.
    EXPECT_GE(Logged("Skipped planetIds piece \"x\""), 1);
}

// Both ends of the window belong to it: with the clock at 12:00:00, a discount starting or ending
// at exactly that second applies, and one second beyond either end does not. A row with a time
// that cannot be read does not apply at all.
TEST_F(IslandConfigTest, DiscountWindowBoundsAndFirstRow) {
    struct Case {
        const char* name;
        const char* start;
        const char* end;
        bool applies;
    } cases[] = {
        {"end equal to server time", "20240101 00:00:00", "20240601 12:00:00", true},
        {"start equal to server time", "20240601 12:00:00", "20240701 00:00:00", true},
        {"start one second ahead", "20240601 12:00:01", "20240701 00:00:00", false},
        {"ended a second ago", "20240101 00:00:00", "20240601 11:59:59", false},
        {"unparsable time", "2024-01-01", "20240701 00:00:00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pb::PlanetDiscountConfigAry table;
        AddDiscount(table, "1", 20, c.start, c.end);
        const IslandDiscountConfigObj found = IslandDiscountConfigObj::Find(table, 1, now_);
        EXPECT_EQ(found.IsDiscountIsland, c.applies);
        EXPECT_EQ(found.TimeInDiscountAt(now_), c.applies);
    }
    // Both rows cover island 2 at this time. The first one wins with its rate of 10, although the
    // second offers 50, and nothing of the second is mixed in: its countdown flag stays out of the
    // result.
    pb::PlanetDiscountConfigAry two;
    AddDiscount(two, "1-3", 10, "20240101 00:00:00", "20241231 00:00:00");
    AddDiscount(two, "2", 50, "20240101 00:00:00", "20241231 00:00:00");
    two.mutable_ary(1)->set_iscountdown(1);
    const IslandDiscountConfigObj first = IslandDiscountConfigObj::Find(two, 2, now_);
    EXPECT_EQ(first.DiscountRate, 10);
    EXPECT_FALSE(first.ShowLeftTime);
    EXPECT_EQ(first.StartTimeStamp, At("20240101 00:00:00"));
    EXPECT_EQ(first.EndTimeStamp, At("20241231 00:00:00"));
}

// Shows that the first answer for an island is kept, even the answer that there is no discount,
// until SetTable is called again. Code that must know whether the discount still runs has to ask
// TimeInDiscount, because IsDiscountIsland stays true after the end.
TEST_F(IslandConfigTest, DiscountKeptWithinALoginAndRebuiltWithTheTables) {
    auto table = std::make_shared<pb::PlanetDiscountConfigAry>();
    AddDiscount(*table, "1", 20, "20240601 13:00:00", "20240601 14:00:00");
    IslandDiscountConfigObj::SetTable(table);
    EXPECT_FALSE(IslandDiscountConfigObj::GetDiscountCfg(1).IsDiscountIsland);
    // Half past one lies inside the window from 13:00 to 14:00, yet the answer kept from 12:00
    // still holds.
    now_ = At("20240601 13:30:00");
    // Within one login the first answer stays.
    EXPECT_FALSE(IslandDiscountConfigObj::GetDiscountCfg(1).IsDiscountIsland);
    // The next login sets the tables again and sees the discount that began since.
    IslandDiscountConfigObj::SetTable(table);
    const IslandDiscountConfigObj found = IslandDiscountConfigObj::GetDiscountCfg(1);
    EXPECT_TRUE(found.IsDiscountIsland);
    EXPECT_TRUE(found.TimeInDiscount());
    // A kept discount stops applying at its end.
    now_ = At("20240601 14:00:01");
    EXPECT_TRUE(IslandDiscountConfigObj::GetDiscountCfg(1).IsDiscountIsland);
    EXPECT_FALSE(IslandDiscountConfigObj::GetDiscountCfg(1).TimeInDiscount());
}

// Newcomer rows replace an island's row only when their cfgid equals dynamicConfigId. The rows for
// islands 2 and 4 belong to sets 3 and 5, so each case can tell from the building length (9, 8 or
// the plain 3) which row was used.
TEST_F(IslandConfigTest, IslandTableAndNewcomerSets) {
    auto table = std::make_shared<pb::PlanetConfigAry>();
    AddIsland(*table, 2)->set_sceneindex(1);
    AddIsland(*table, 4);
    AddIsland(*table, 2)->set_sceneindex(7);  // the later row counts
    auto newbie = std::make_shared<pb::PlanetNewbieConfigAry>();
    pb::PlanetConfig* own = newbie->add_ary();
    own->set_planetid(2);
    own->set_cfgid(3);
    own->set_buildinglength(9);
    pb::PlanetConfig* other = newbie->add_ary();
    other->set_planetid(4);
    other->set_cfgid(5);
    other->set_buildinglength(8);
    // Belongs to set 3 but to an island far above the table's highest, so a range wrongly widened
    // by newcomer rows would show a maximum of 40 instead of 4.
    pb::PlanetConfig* outside = newbie->add_ary();
    outside->set_planetid(40);
    outside->set_cfgid(3);

    struct Case {
        std::uint32_t set;
        int id, level;
    } cases[] = {
        {3, 2, 9},  // the set's row
        {3, 4, 3},  // another set's row is ignored
        {0, 2, 3},  // set 0: no newcomer rows
        {5, 4, 8},
    };
    TotalIslandConfig& totals = TotalIslandConfig::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        // The set is chosen before the tables are loaded, and the main table comes before the
        // newcomer rows that go over it. Loading both for each case also shows that nothing of an
        // earlier set remains, as island 2 is back at 3 after set 3 gave it 9.
        totals.dynamicConfigId = c.set;
        totals.SetupConfig(table);
        totals.SetupDynamicConfig(newbie);
        auto config = totals.GetIslandConfig(c.id);
        ASSERT_TRUE(config);
        EXPECT_EQ(config->BuildingMaxLevel(), c.level);
        // Newcomer rows do not change the range.
        EXPECT_EQ(totals.MinPlanetConfId, 2);
        EXPECT_EQ(totals.MaxPlanetConfId, 4);
    }
    totals.dynamicConfigId = 0;
    totals.SetupConfig(table);
    EXPECT_EQ(totals.GetIslandConfig(2)->SceneIndex(), 7);
    EXPECT_EQ(Global::islandConfigs->MinPlanetConfId, 2);
    EXPECT_EQ(Global::islandConfigs->MaxPlanetConfId, 4);
    // An island without a row: logged, the highest island's row.
    EXPECT_EQ(totals.GetIslandConfig(3)->PlanetId(), 4);
    EXPECT_EQ(Logged("No config for islandID : 3"), 1);
}

// A null table and one without rows must behave alike. The range then stays inverted, its minimum
// the largest 32-bit integer and its maximum 0, so no id lies within it. With no highest island to
// fall back on, the lookup gives null, which callers have to check.
TEST_F(IslandConfigTest, EmptyIslandTable) {
    TotalIslandConfig& totals = TotalIslandConfig::Instance();
    for (auto table : {std::shared_ptr<pb::PlanetConfigAry>(), std::make_shared<pb::PlanetConfigAry>()}) {
        totals.SetupConfig(table);
        EXPECT_EQ(totals.MinPlanetConfId, 2147483647);
        EXPECT_EQ(totals.MaxPlanetConfId, 0);
        EXPECT_EQ(Global::islandConfigs->MinPlanetConfId, 2147483647);
        EXPECT_EQ(Global::islandConfigs->MaxPlanetConfId, 0);
        EXPECT_FALSE(totals.GetIslandConfig(1));
        EXPECT_EQ(totals.BuildingNum(), 0);
    }
}

// Coefficients are stored in percent: 150 becomes 1.5, and a reward of 1000 becomes 1500. Without
// a table, or without a row for the island, the factor is 1, so rewards keep their amount, and the
// lack is logged.
TEST_F(IslandConfigTest, CoefficientScalesCoins) {
    TotalIslandConfig& totals = TotalIslandConfig::Instance();
    EXPECT_EQ(totals.GetCoefficient(1), 1.0f);
    EXPECT_EQ(Logged("No island coeffiecient config"), 1);
    auto table = std::make_shared<pb::CoefficientConfigAry>();
    auto* row = table->add_ary();
    row->set_planetid(1);
    row->set_coefficient(150);
    auto* later = table->add_ary();
    later->set_planetid(1);
    later->set_coefficient(300);  // the first row counts
    totals.SetCoefficientTable(table);
    EXPECT_EQ(totals.GetCoefficient(1), 1.5f);
    RewardData reward;
    reward.AddReward(std::make_shared<RewardDetailData>("money", 1000, 1000, 0));
    reward.SetIslandCoefficient(totals.GetCoefficient(1));
    EXPECT_EQ(reward.GetRewardByIndex(0)->minNum, 1500);
    // A missing row gives 1, not 0.
    EXPECT_EQ(totals.GetCoefficient(2), 1.0f);
    EXPECT_EQ(Logged("No island coeffiecient config for islandId = 2"), 1);
}

// A count above five is cut to five and logged, while a smaller one such as 4 stays as it is.
TEST_F(IslandConfigTest, BuildingNumAboveFiveReadsFive) {
    auto table = std::make_shared<pb::PlanetConfigAry>();
    AddIsland(*table, 1, 6);
    AddIsland(*table, 2, 4);
    TotalIslandConfig& totals = TotalIslandConfig::Instance();
    totals.SetupConfig(table);
    EXPECT_EQ(totals.GetIslandConfig(1)->BuildingNum(), 5);
    EXPECT_EQ(totals.GetIslandConfig(2)->BuildingNum(), 4);
    EXPECT_EQ(totals.BuildingNum(), 5);
    EXPECT_EQ(Logged("has buildingNum 6"), 1);
}

TEST_F(IslandConfigTest, ProvidesTheIslandRecordsConfiguration) {
    auto table = std::make_shared<pb::PlanetConfigAry>();
    AddIsland(*table, 1)->add_price()->add_buildingprice(500);
    TotalIslandConfig::Instance().SetupConfig(table);
    // Until Provide is called the service answers null even though the table is already loaded;
    // loading a table and offering it to other features are separate steps.
    EXPECT_FALSE(Services::Get<IIslandConfigs>().GetIslandConfig(1));
    TotalIslandConfig::Provide();
    auto config = Services::Get<IIslandConfigs>().GetIslandConfig(1);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->GetBuildingPrice(0, 0, false), 500);
    // SetUp left no discount table, and the lookup then answers with a record that is not a
    // discount, not with a failure.
    EXPECT_FALSE(config->DiscountCfg().IsDiscountIsland);
}

TEST_F(IslandConfigTest, AnchorRecordHasFivePlaces) {
    island::IslandConfig config;
    EXPECT_EQ(config.build.size(), 5u);
    EXPECT_EQ(config.destory.size(), 5u);
    // The value is -2^31, which a float holds exactly, so comparing it with == is reliable.
    EXPECT_EQ(island::IslandConfig::FlaseValue().x, -2147483648.0f);
}

}  // namespace game::test
