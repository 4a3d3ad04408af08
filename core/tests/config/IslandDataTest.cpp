/*
 * Checks how IslandData prices, repairs, counts, parses and writes back the buildings of an
 * island. FakeIslandConfig supplies fixed prices and a discount the tests change between calls.
 * Island() refills the one shared island_ that the fakes also hand out, so a second call replaces
 * the buildings seen through an earlier reference. The parsing tests feed JSON and protobuf forms
 * and compare the player's own island with a view of someone else's.
 */
#include <gtest/gtest.h>

#include "core/tests/CoreFakes.h"
#include "core/IslandData.h"
#include <nlohmann/json.hpp>
#include "core/PrefsKeys.h"
#include "core/UserData.h"
#include "core/tests/config/ConfigFixture.h"
#include "engine/PlayerPrefs.h"
#include "struct.pb.h"

namespace game::test {
namespace {

// Five buildings of up to level 4; a step costs base[level] for every building, a repair
// half of it.
class FakeIslandConfig : public IIslandConfig {
public:
    std::int32_t BuildingNum() const override { return 5; }
    std::int32_t BuildingMaxLevel() const override { return 4; }
    std::int64_t GetBuildingPrice(std::int32_t index, std::int32_t level, bool isRepair) const override {
        // Levels 0 to 3 have a price, that of the step to the next level; level 4 is the top.
        // Anything outside costs 0, which the tests use for an unpriced building.
        if (index < 0 || index >= 5 || level < 0 || level >= 4) return 0;
        return isRepair ? prices[level] / 2 : prices[level];
    }
    Discount DiscountCfg() const override { return discount; }

    // The first price is no multiple of 100, so that the rounding shows.
    std::int64_t prices[4] = {12345, 20000, 30000, 40000};
    Discount discount;
};

class IslandDataTest : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        InstallPlayerFakes({
            .GetIslandConfig = [this](int id) { return id >= 1 ? config_ : nullptr; },
        });
    }
    void TearDown() override { PlayerDataTest::TearDown(); }

    // The own island on island 1 with these buildings.
    IslandData& Island(std::vector<IslandBuildingData> buildings) {
        island_->islandId = 1;
        // Set directly, so the tests that only price or count need no lookup by island id.
        island_->config = config_;
        island_->buildingDataList = std::move(buildings);
        return *island_;
    }

    std::shared_ptr<FakeIslandConfig> config_ = std::make_shared<FakeIslandConfig>();
};

TEST_F(IslandDataTest, PricesTakeTheDiscountAndRoundDownToHundreds) {
    IslandData& island = Island({{0, 1, 0}, {1, 0.5f, 0}});
    EXPECT_EQ(island.GetBuildingPrice(0, 0, IslandBuildingStatus::None, false), 12300);
    // The rate is a percentage taken off: 12345 less 20% is 9876, then cut to 9800.
    config_->discount = {.TimeInDiscount = true, .IsDiscountIsland = true, .DiscountRate = 20};
    EXPECT_EQ(island.GetBuildingPrice(0, 0, IslandBuildingStatus::None, false), 9800);  // 9876
    // With the last argument true the full price comes back although the discount is running.
    EXPECT_EQ(island.GetBuildingPrice(0, 0, IslandBuildingStatus::None, true), 12300);
    // Both flags must be set; the next two cases switch off one at a time.
    config_->discount.IsDiscountIsland = false;
    EXPECT_EQ(island.GetBuildingPrice(0, 0, IslandBuildingStatus::None, false), 12300);
    config_->discount = {.TimeInDiscount = false, .IsDiscountIsland = true, .DiscountRate = 20};
    EXPECT_EQ(island.GetBuildingPrice(0, 0, IslandBuildingStatus::None, false), 12300);
    // The cut goes towards zero: a floor would give -200.
    EXPECT_EQ(IslandData::EnsureMultipleOfHundred(-150), -100);
}

TEST_F(IslandDataTest, RepairPricesFollowTheStatus) {
    // Both buildings are at level 1, the first with hp 0.5 and the second with hp 0. With None the
    // building's own hp and level decide; a status passed in overrides them. So the destroyed
    // building costs 20000 under None but half of that, 10000, when the caller says Damaged.
    IslandData& island = Island({{1, 0.5f, 0}, {1, 0, 0}});
    const struct {
        int index, level;
        IslandBuildingStatus status;
        std::int64_t price;
    } cases[] = {
        {0, 1, IslandBuildingStatus::None, 10000},     // damaged at its level: a repair
        {0, 2, IslandBuildingStatus::None, 30000},     // another level: building
        {1, 1, IslandBuildingStatus::None, 20000},     // destroyed: building again
        {1, 1, IslandBuildingStatus::Damaged, 10000},  // told so
        {1, 1, IslandBuildingStatus::Destroy, 20000}, {9, 1, IslandBuildingStatus::None, 0},  // outside the table
    };
    for (const auto& c : cases)
        EXPECT_EQ(island.GetBuildingPrice(c.index, c.level, c.status, false), c.price) << c.index << " " << c.level;
}

TEST_F(IslandDataTest, BuildingHealth) {
    const struct {
        float hp;
        IslandBuildingStatus status;
        bool damaged, destroyed;
        int wire;
    } cases[] = {
        {1, IslandBuildingStatus::Undamage, false, false, 0},
        {0.5f, IslandBuildingStatus::Damaged, true, false, 1},
        {0.01f, IslandBuildingStatus::Damaged, true, false, 1},
        {0, IslandBuildingStatus::Destroy, false, true, 1},
    };
    // The states exclude each other: hp 1 is whole, hp 0 destroyed, and what lies between is
    // damaged, even 0.01. The wire number has no value of its own for destroyed; it shares 1 with
    // damaged.
    for (const auto& c : cases) {
        const IslandBuildingData b{1, c.hp, 0};
        EXPECT_EQ(b.Status(), c.status) << c.hp;
        EXPECT_EQ(b.IsDamaged(), c.damaged) << c.hp;
        EXPECT_EQ(b.IsDestroy(), c.destroyed) << c.hp;
        EXPECT_EQ(b.BuildingStatus(), c.wire) << c.hp;
    }
}

TEST_F(IslandDataTest, MostCostlyDamagedBuilding) {
    // A destroyed building is not a candidate, since it is built again rather than repaired.
    EXPECT_EQ(Island({{1, 1, 0}, {2, 0, 0}}).GetMaxCostDamageBuildingIndex(), -1);
    // The repairs cost 10000, 15000 and 15000; on a tie the first index stays.
    EXPECT_EQ(Island({{1, 0.5f, 0}, {2, 0.5f, 0}, {2, 0.5f, 0}}).GetMaxCostDamageBuildingIndex(), 1);
    EXPECT_EQ(Island({{9, 0.5f, 0}}).GetMaxCostDamageBuildingIndex(), -1);  // priced 0
}

TEST_F(IslandDataTest, BuildProgress) {
    IslandData& island = Island({{4, 1, 0}, {4, 1, 0}, {4, 0.5f, 0}, {2, 0, 0}, {0, 1, 0}});
    EXPECT_FALSE(island.IsCompleted());
    EXPECT_FALSE(island.IsEmpty());
    EXPECT_TRUE(island.HasBuildingToRepire());
    // Damage takes no levels away, so the third building has 0 left. The fourth is destroyed and
    // owes all 4 levels although it stands at level 2.
    EXPECT_EQ(island.LeftLevelToBuild(), 0 + 0 + 0 + 4 + 4);
    EXPECT_EQ(island.TotalLevelToBuild(), 20);
    // None changes the level and leaves hp alone, so this building stays destroyed at level 3.
    island.SetBuildingStatus(3, 3, IslandBuildingStatus::None);
    EXPECT_EQ(island.buildingDataList[3].level, 3);
    EXPECT_EQ(island.buildingDataList[3].hp, 0);
    island.SetBuildingStatus(9, 3, IslandBuildingStatus::Undamage);  // no such building: logged
    for (int i = 0; i < 5; ++i) island.SetBuildingStatus(i, 4, IslandBuildingStatus::Undamage);
    EXPECT_TRUE(island.IsCompleted());
    EXPECT_EQ(island.LeftLevelToBuild(), 0);
    // Fewer buildings than configured count as not built.
    EXPECT_FALSE(Island({{4, 1, 0}}).IsCompleted());
    EXPECT_TRUE(Island({}).IsEmpty());
}

TEST_F(IslandDataTest, CostToPassTheIsland) {
    IslandData& island = Island({{3, 1, 0}, {2, 1, 0}});
    // Sums the steps left for the listed buildings: level 3 needs 40000, level 2 needs 30000 and
    // then 40000. The three configured buildings missing from the list add nothing.
    EXPECT_EQ(island.GetCostToPassIsland(), 40000 + 30000 + 40000);
}

TEST_F(IslandDataTest, JsonIslandKeepsOldBuildingsAndCapsTheId) {
    user_->maxIslandId = 50;
    IslandData& island = Island({{2, 1, 0}});
    island.shield = 1;
    // The message has no buildings and no shield, so both keep their old values. The id 70 is cut
    // to maxIslandId, 50, before it is stored in the preferences.
    island.ParseBuildings(Json::parse(R"({"cur_planet": 70})"), true);
    EXPECT_EQ(island.islandId, 50);
    EXPECT_EQ(island.buildingDataList.size(), 1u);
    EXPECT_EQ(island.shield, 1);
    EXPECT_EQ(island.config, config_);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefsKeys::IslandId), 50);

    // Parse takes the form wrapped in "planet". An entry without fields reads as level 0 with hp
    // 1, an unbuilt site and not a ruin.
    island.Parse(Json::parse(R"({"planet": {"cur_planet": 3, "shield": 2, "building": [{"lv": 1, "hp": 0}, {}]}})"));
    EXPECT_EQ(island.islandId, 3);
    EXPECT_EQ(island.shield, 2);
    ASSERT_EQ(island.buildingDataList.size(), 2u);
    EXPECT_TRUE(island.buildingDataList[0].IsDestroy());
    EXPECT_EQ(island.buildingDataList[1].level, 0);
    EXPECT_EQ(island.buildingDataList[1].hp, 1);
}

TEST_F(IslandDataTest, ProtobufForms) {
    pb::UserPlanetInfo info;
    info.set_planet(300);
    // Sent out of index order on purpose, with a last status that the enum does not name, to tell
    // the two parsers apart.
    for (auto [index, level, status] : {std::tuple{3u, 1u, 0}, {1u, 2u, 1}, {2u, 3u, 5}}) {
        auto* b = info.add_buildings();
        b->set_index(index);
        b->set_level(level);
        b->set_status(static_cast<pb::BuildingStatus>(status));
    }
    // Another player's view: the id as sent, buildings in index order.
    IslandData view;
    view.ParseViewBuildings(info);
    EXPECT_EQ(view.islandId, 300);
    ASSERT_EQ(view.buildingDataList.size(), 3u);
    EXPECT_EQ(view.buildingDataList[0].index, 1);
    EXPECT_EQ(view.buildingDataList[0].hp, 0.5f);
    EXPECT_EQ(view.buildingDataList[1].hp, 0);  // an unknown wire status reads destroyed
    EXPECT_EQ(view.buildingDataList[2].hp, 1);

    // The own island: the id capped, buildings in message order.
    IslandData& own = Island({});
    own.ParseBuildings(&info);
    // With maxIslandId left at its default, the own id is cut from 300 to 200, while the view
    // above keeps 300.
    EXPECT_EQ(own.islandId, 200);
    EXPECT_EQ(own.buildingDataList[0].level, 1);
    // A null message is logged and leaves the island as it was; the three buildings are still
    // there to be written back below.
    own.ParseBuildings(nullptr);
    EXPECT_EQ(Logged("BuildingData is Not Collect"), 1);

    // Written back numbered from 1, a destroyed building as damaged.
    const pb::UserPlanetInfo back = own.GetUserPlanetInfo();
    EXPECT_EQ(back.planet(), 200u);
    ASSERT_EQ(back.buildings_size(), 3);
    // The number is the list position plus one, not the index received: this entry arrived with
    // index 2.
    EXPECT_EQ(back.buildings(2).index(), 3u);
    EXPECT_EQ(back.buildings(0).status(), pb::BuildingStatusNormal);
    EXPECT_EQ(back.buildings(2).status(), pb::BuildingStatusDamage);
}

}  // namespace
}  // namespace game::test
