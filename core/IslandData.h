#pragma once
// One island as the client sees it: which island of the world it is, its
// configuration, the level and health of each building, and its shields. The player's
// own island is Global.islandData; views of other players' islands use further
// records. Prices of building steps take the island's discount and are rounded down to
// a multiple of 100.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/JsonUtils.h"
#include "core/UserId.h"

namespace pb {
class UserPlanetInfo;
class UserProfile;
}  // namespace pb

namespace game {

class PlayerBaseData;

// Health of a building: 1 intact, 0 destroyed, anything between damaged.
enum class IslandBuildingStatus : std::int32_t { None = -1, Undamage = 0, Damaged = 1, Destroy = 2 };

struct IslandBuildingData {
    std::int32_t level = 0;  // 0: not built
    float hp = 1;
    std::int32_t index = 0;  // the server's position of the building (1-based in protobuf views)

    bool IsEmpty() const { return level < 1; }
    bool IsUndamage() const { return hp >= 1; }
    IslandBuildingStatus Status() const {
        if (hp >= 1) return IslandBuildingStatus::Undamage;
        return hp <= 0 ? IslandBuildingStatus::Destroy : IslandBuildingStatus::Damaged;
    }
    bool IsDestroy() const { return hp <= 0 && !(hp >= 1); }
    bool IsDamaged() const { return !(hp <= 0) && !(hp >= 1); }
    // The wire status sent for the own island: a destroyed building goes as damaged.
    std::int32_t BuildingStatus() const { return hp >= 1 ? 0 : 1; }
};

// Orders buildings by ascending index.
struct IslandBuildingComparer {
    static const IslandBuildingComparer Instance;
    int Compare(const IslandBuildingData& x, const IslandBuildingData& y) const { return x.index - y.index; }
    bool operator()(const IslandBuildingData& x, const IslandBuildingData& y) const { return Compare(x, y) < 0; }
};

// What an island record reads of its configuration (the island subsystem's
// IslandConfigObject implements it).
class IIslandConfig {
public:
    // The island's discount as it stands now.
    struct Discount {
        bool TimeInDiscount = false;  // server time within the discount's start and end
        bool IsDiscountIsland = false;
        std::int32_t DiscountRate = 0;  // percent
    };

    virtual ~IIslandConfig() = default;
    virtual std::int32_t BuildingNum() const = 0;
    virtual std::int32_t BuildingMaxLevel() const = 0;
    // The price list entry of the building for that level, scaled by the repair
    // percentage when repairing; 0 outside the table.
    virtual std::int64_t GetBuildingPrice(std::int32_t index, std::int32_t level, bool isRepair) const = 0;
    virtual Discount DiscountCfg() const = 0;
};

class IslandData {
public:
    static constexpr const char* LogTag = "IslandData";

    // An empty owner record and no buildings.
    IslandData();
    explicit IslandData(std::shared_ptr<PlayerBaseData> playerData);
    explicit IslandData(const Json& dataJson);

    // The island's owner; never null.
    std::shared_ptr<PlayerBaseData> PlayerData;
    UserId Uid() const;

    std::int32_t islandId = 0;
    std::shared_ptr<const IIslandConfig> config;
    std::vector<IslandBuildingData> buildingDataList;
    std::int32_t shield = 0;
    // Shields before the last change, kept by the slot machine for its animation.
    std::int32_t preShield = 0;
    std::string platformUid;
    std::int32_t maxIslandRank = 0;
    std::int32_t newIslandLeftDay = 0;

    // A form reply's island: the owner from the player record, the buildings from its
    // member "planet".
    void Parse(const Json& json);
    // The id ("cur_planet", capped to the highest island), the buildings ("building":
    // "lv", "hp"; a missing or empty list keeps the old one) and "shield". Remembers the
    // own island's id in the preference "IslandId".
    void ParseBuildings(const Json& json, bool isSelf);
    // The own island from the protobuf form; null changes nothing.
    void ParseBuildings(const pb::UserPlanetInfo* userPlanetInfo);
    // Another player's island: the owner, the id as sent, the buildings in index order.
    void ParseViewData(const pb::UserProfile& userData);
    void ParseViewBuildings(const pb::UserPlanetInfo& planetInfo);
    // The owner becomes `userData`; its buildings, when it has any, become the island's.
    void ParseViewData(std::shared_ptr<PlayerBaseData> userData);
    // The owner becomes the friend list's record of the owner's uid (kept while no
    // friend list runs).
    void SetupFriendData();

    // Normal 1, Damage 0.5, any other wire value 0.
    static float ConvertBuildStatusToHp(std::int32_t status);

    // Sets the level, then the health for the status (None keeps it).
    void SetBuildingStatus(std::int32_t index, std::int32_t level, IslandBuildingStatus status);
    IslandBuildingStatus GetBuildingStatus(std::int32_t index) const;
    bool IsBuildingEmpty(std::int32_t buildingIndex) const;

    // Over the configured buildings; one missing from the list counts as not built.
    bool IsCompleted() const;
    bool IsEmpty() const;
    bool HasBuildingToRepire() const;
    std::int32_t LeftLevelToBuild() const;
    std::int32_t TotalLevelToBuild() const;

    // The price of taking building `index` to `level`: a repair when the status says
    // damaged (or, for None at the current level, when the building is damaged); the
    // island's discount unless `getOrginPrice`; rounded down to a multiple of 100.
    std::int64_t GetBuildingPrice(std::int32_t index, std::int32_t level, IslandBuildingStatus status,
                                  bool getOrginPrice) const;
    static std::int64_t EnsureMultipleOfHundred(std::int64_t price) { return price / 100 * 100; }
    // The damaged building whose step costs most (the first on a tie); -1 when none costs.
    std::int32_t GetMaxCostDamageBuildingIndex() const;
    std::int64_t GetCostToPassIsland() const;

    // The own island as sent to the server: buildings numbered from 1 in list order.
    pb::UserPlanetInfo GetUserPlanetInfo() const;

private:
    IslandBuildingData BuildingAt(std::size_t i) const;
    std::int32_t ConfiguredCount() const;
    std::int32_t MaxLevel() const;
    void TakeConfig();
};

}  // namespace game
