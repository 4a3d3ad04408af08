#pragma once
// What the layers below the island feature ask of it, and the island records the game
// state keeps for a login. Until the island feature provides it, no new island is being
// found and the world map's themes are not kept.

#include <cstdint>
#include <string_view>

namespace game {

// The island scene's components; the island feature defines them.
class Island;
class MainSceneStaticAssets;

// The island table's range and the login reply's island-set id (Global::islandConfigs).
struct TotalIslandConfig {
    int MaxPlanetConfId = 0;
    int MinPlanetConfId = 1;
    std::uint32_t dynamicConfigId = 0;
};

// The mini shields of the player's island (Global::miniShieldData).
class MiniShieldData;

class IIsland {
public:
    static constexpr std::string_view ServiceName = "IIsland";
    static IIsland& Null();
    virtual ~IIsland() = default;

    // The find-new-island sequence plays (FindNewIslandMgr).
    virtual bool IsPlayingFindIsland() = 0;
    // The world map's highest open theme id and lowest theme id; each call overwrites
    // (MapDataManager).
    virtual void InitMapThemeConfig(int maxTheme, int minTheme) = 0;
};

}  // namespace game
