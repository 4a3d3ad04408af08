#pragma once
// The island configuration of a login: every row of the island table wrapped as an
// IslandConfigObject, the newcomer rows of the login's island set, the island id range
// and the coin coefficients. Built by Init at each login; it serves the island
// records' configuration lookups (IIslandConfigs) and copies the id range into the
// game state's record (Global::islandConfigs), which the asset layer reads.

#include <cstdint>
#include <map>
#include <memory>

#include "core/IFeatureQueries.h"
#include "engine/Routine.h"
#include "core/PlainSingleton.h"
#include "features/island/IslandConfigObject.h"

namespace pb {
class PlanetConfigAry;
class PlanetNewbieConfigAry;
class CoefficientConfigAry;
}  // namespace pb

namespace game::island {

class TotalIslandConfig : public PlainSingleton<TotalIslandConfig, Handout::Reference> {
public:
    static constexpr const char* LogTag = "TotalIslandConfig";
    static constexpr int NoIslandId = 2147483647;

    // Instance(): the login's configuration; empty until Init.
    // Provides IIslandConfigs and the rewards' IIslandCoefficient from Instance() (start-up).
    static void Provide();
    // The coefficient alone, for tests that price with the table.
    static void ProvideCoefficient();

    // SetupConfig and SetupDynamicConfig from the loaded tables, the discount table,
    // then waits for the coefficient table (a failure to load it is ignored).
    engine::Routine Init();

    // Replaces the island table (null: empty).
    void SetupConfig(std::shared_ptr<const pb::PlanetConfigAry> table);
    // The rows of `dynamicConfigId`'s set; another set's rows are ignored, and set 0
    // collects nothing.
    void SetupDynamicConfig(std::shared_ptr<const pb::PlanetNewbieConfigAry> table);
    void SetCoefficientTable(std::shared_ptr<const pb::CoefficientConfigAry> table);
    // Everything back to empty.
    void Clear();

    // The newcomer row when the set has one, else the table's row, else (logged) the
    // highest island's row; null with an empty table.
    std::shared_ptr<const IslandConfigObject> GetIslandConfig(int islandID) const;
    // The coin multiplier of the island: coefficient / 100; 1 (with a warning) when
    // the table or the row is missing, so coin amounts are never zeroed.
    float GetCoefficient(int islandId) const;
    // BuildingNum of the lowest island; 0 with an empty table.
    std::int32_t BuildingNum() const;

    int MaxPlanetConfId = 0;
    int MinPlanetConfId = NoIslandId;
    std::uint32_t dynamicConfigId = 0;

private:
    class Provided;

    std::map<int, std::shared_ptr<const IslandConfigObject>> _islandConfigDict;
    std::map<int, std::shared_ptr<const IslandConfigObject>> _dynamicConfigDict;
    std::shared_ptr<const pb::CoefficientConfigAry> _coefficients;
};

}  // namespace game::island
