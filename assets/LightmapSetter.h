#pragma once
// Baked light maps of the islands. An island's light maps travel in its bundle as
// "Lightmap-<i>_comp_light" and "Lightmap-<i>_comp_dir" (i = 0, 1, ... without gaps);
// they are appended once to the scene's light-map list, and each mesh of the island
// points its renderer at its own entry of the island's part of that list.
// IslandConfigSaver and CaptureIslandPanel are island-scene components without
// behaviour of their own.

#include <map>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
namespace assets {
class AssetBundle;
class Texture2D;
}  // namespace assets
}  // namespace engine

namespace game {

class LightmapSetter : public engine::Component {
public:
    static constexpr const char* Tag = "LightmapSetter";

    // This mesh's entry within its island's light maps.
    int lightmapIndex = 0;
    engine::Vector4 lightmapScaleOffset{1, 1, 0, 0};
    int islandId = 0;

    // Adds the light maps of the island's loaded bundle ("island_<id>"), once.
    static void LoadLightmap(int islandId);
    static void LoadLightmap(int islandId, engine::assets::AssetBundle* bundle);
    // Appends min(fars, nears) entries after the scene's list and records where they
    // start; nothing when the island is already added.
    static void AddLightmap(int islandId, const std::vector<std::shared_ptr<engine::assets::Texture2D>>& lightmapFars,
                            const std::vector<std::shared_ptr<engine::assets::Texture2D>>& lightmapNears);
    static bool IsLightmapAdded(int islandId) { return islandLightmapIndexs.count(islandId) != 0; }
    // The island's first index in the scene's list, or -1.
    static int FirstIndex(int islandId);
    static void SetIslandId(engine::GameObject& object, int islandId);
    // Forgets every island (the scene's list stays as it is).
    static void RemoveAll() { islandLightmapIndexs.clear(); }

    void Start() override;

private:
    static inline std::map<int, int> islandLightmapIndexs;
};

class IslandConfigSaver : public engine::Component {};
class CaptureIslandPanel : public engine::Component {};

}  // namespace game
