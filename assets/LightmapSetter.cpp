/*
 * Appends an island's light-map texture pairs to the scene's shared list and remembers where they
 * start, so a mesh can turn its local index into a scene index. Textures pass from the bundle
 * through LoadLightmap to AddLightmap, and the static map islandLightmapIndexs links that result
 * to Start. The light maps and the mesh's islandId must both be in place before Start runs,
 * because the component destroys itself there and gets no second try.
 */
#include "assets/LightmapSetter.h"

#include <algorithm>
#include <string>

#include "assets/IslandAsset.h"
#include "core/KTDebug.h"
#include "core/ProcessState.h"
#include "engine/GameObject.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Renderer.h"

ISLAND_PROCESS_STATE("LightmapSetter.islands", &game::LightmapSetter::RemoveAll);

namespace game {

void LightmapSetter::LoadLightmap(int islandId) {
    if (IsLightmapAdded(islandId)) return;
    const std::shared_ptr<engine::assets::AssetBundle> bundle =
        engine::assets::AssetBundle::GetLoaded(IslandAsset(islandId).IslandAssetBundleName);
    LoadLightmap(islandId, bundle.get());
}

void LightmapSetter::LoadLightmap(int islandId, engine::assets::AssetBundle* bundle) {
    if (IsLightmapAdded(islandId)) return;
    std::vector<std::shared_ptr<engine::assets::Texture2D>> fars, nears;
    // A null bundle skips the loop and ends in the empty case below. The first missing texture
    // stops the search, and a pair is stored only when whole, so both lists keep the same length.
    for (int i = 0; bundle; ++i) {
        const std::string prefix = "Lightmap-" + std::to_string(i);
        auto light = bundle->LoadAsset<engine::assets::Texture2D>(prefix + "_comp_light");
        if (!light) break;
        auto dir = bundle->LoadAsset<engine::assets::Texture2D>(prefix + "_comp_dir");
        if (!dir) break;
        fars.push_back(std::move(light));
        nears.push_back(std::move(dir));
    }
    if (fars.empty()) {
        KTDebug::LogInfo(Tag, "The AssetBundle doesn't contains lightmap textures. IslandID:" + std::to_string(islandId));
        // Nothing is recorded on this path, so a later call for the island can try again.
        return;
    }
    AddLightmap(islandId, fars, nears);
}

void LightmapSetter::AddLightmap(int islandId,
                                 const std::vector<std::shared_ptr<engine::assets::Texture2D>>& lightmapFars,
                                 const std::vector<std::shared_ptr<engine::assets::Texture2D>>& lightmapNears) {
    if (IsLightmapAdded(islandId)) return;
    std::vector<engine::LightmapData> list = engine::LightmapSettings::lightmaps();
    // With 4 entries already in the scene, an island with 3 pairs starts at 4 and fills 4 to 6.
    const int first = static_cast<int>(list.size());
    const std::size_t k = std::min(lightmapFars.size(), lightmapNears.size());
    for (std::size_t i = 0; i < k; ++i) list.push_back({lightmapFars[i], lightmapNears[i]});
    engine::LightmapSettings::set_lightmaps(std::move(list));
    islandLightmapIndexs[islandId] = first;
    KTDebug::LogInfo(Tag, "Add lightmaps. islandId:" + std::to_string(islandId));
}

int LightmapSetter::FirstIndex(int islandId) {
    const auto it = islandLightmapIndexs.find(islandId);
    return it == islandLightmapIndexs.end() ? -1 : it->second;
}

void LightmapSetter::SetIslandId(engine::GameObject& object, int islandId) {
    for (LightmapSetter* setter : object.GetComponentsInChildren<LightmapSetter>(true)) setter->islandId = islandId;
}

void LightmapSetter::Start() {
    // A result of -1 leaves the renderer as it is. With a first index of 4, lightmapIndex 2
    // selects scene entry 6.
    const int first = FirstIndex(islandId);
    if (first >= 0) {
        if (auto* renderer = gameObject().GetComponent<engine::Renderer>()) {
            renderer->set_lightmapIndex(first + lightmapIndex);
            renderer->set_lightmapScaleOffset(lightmapScaleOffset);
        }
    }
    // Its work is done once.
    engine::Destroy(this);
}

}  // namespace game
