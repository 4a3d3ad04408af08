#pragma once
// The bundle names of one island (its scene bundle and its UI bundle) and of one
// aerial world-map theme.

#include <string>

namespace game {

struct IslandAsset {
    explicit IslandAsset(int islandId)
        : islandId(islandId),
          IslandAssetBundleName("island_" + std::to_string(islandId)),
          UIIslandAssetBundleName("ui_island_" + std::to_string(islandId)) {}
    int islandId;
    std::string IslandAssetBundleName;
    std::string UIIslandAssetBundleName;
};

struct SceneAsset {
    explicit SceneAsset(int sceneId)
        : sceneId(sceneId), MapAerailViewAssetBundleName("map_aerial_view_theme_new_" + std::to_string(sceneId)) {}
    int sceneId;
    std::string MapAerailViewAssetBundleName;
};

}  // namespace game
