#pragma once
// One island of the island table: read-only views of its row, its building prices and
// its build discount. The row stays owned by the decoded table it came from.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/IslandData.h"
#include "features/island/IslandDiscountConfigObj.h"

namespace pb {
class PlanetConfig;
class PlanetTiliItem;
}  // namespace pb

namespace game::island {

class IslandConfigObject final : public IIslandConfig {
public:
    static constexpr const char* LogTag = "IslandConfigObject";
    // Request flags, anchors and buttons have this many places.
    static constexpr std::int32_t MaxBuildingNum = 5;

    explicit IslandConfigObject(std::shared_ptr<const pb::PlanetConfig> row);

    std::int32_t PlanetId() const;
    std::int32_t SceneIndex() const;
    const std::string& ConfigString() const;
    std::int32_t BuildingMaxLevel() const override;
    // The row's count, at most MaxBuildingNum.
    std::int32_t BuildingNum() const override;
    std::int32_t MaxShield() const;
    std::int32_t HandBookBuildingIndex() const;
    const pb::PlanetTiliItem& GetEnergyRecoverConfig() const;
    std::int64_t GetBuildingPrice(std::int32_t index, std::int32_t level, bool isRepair) const override;

    // The island's discount, looked up on first use and kept.
    const IslandDiscountConfigObj& GetDiscountObj() const;
    Discount DiscountCfg() const override;

    const pb::PlanetConfig& Row() const { return *_islandConfig; }

private:
    std::shared_ptr<const pb::PlanetConfig> _islandConfig;
    mutable std::optional<IslandDiscountConfigObj> _discountCfg;
};

}  // namespace game::island
