// An island's baked light: its bundle's maps join the scene's list after those already
// there, once, and its land and buildings point their renderers at their own entries;
// the island's authoring pieces travel with its bundles.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/LightmapSetter.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Renderer.h"
#include "features/island/scene/tests/scene/SceneFixture.h"

namespace game::test {
namespace {

// Packs an island whose prefabs carry baked-light settings and follows its maps into the engine's
// one scene-wide lightmap list. The order is fixed: pack, read the manifest, load the island's
// bundle, then build, with two frames run before the renderers are read so that the setters have
// finished and gone. Because the list is shared, an island's own map numbers count from the place
// where its maps start, which LightmapSetter::FirstIndex reports. The remaining tests cover an
// island without baked data and the authoring components on bundled prefabs.
json Texture(const std::string& name) { return {{"name", name}, {"kind", "Texture2D"}, {"width", 4}, {"height", 4}}; }

class IslandLightmapTest : public SceneTest {
protected:
    // A null object gives a null renderer, so a missing land or building fails the caller's
    // ASSERT_NE instead of crashing here.
    static engine::MeshRenderer* RendererOf(engine::GameObject* go) {
        return go ? go->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
    }
};

TEST_F(IslandLightmapTest, TheLandAndBuildingsLightFromTheIslandsOwnMaps) {
    const std::string building = Island::GetBuildingName(0, 3, 0);
    // Island 2, one of the islands packed with the game, baked.
    std::vector<json> bundles = SceneBundles();
    // The stock entry of that name goes first, so the pack holds one island_2, the baked one.
    std::erase_if(bundles, [](const json& b) { return b.at("name") == "island_2"; });
    // The land uses the island's map 1 and the building map 0, so mixed-up or unshifted indices
    // show. With two maps already in the scene, the land must end at 2 + 1 = 3 and the building at
    // 2 + 0 = 2.
    bundles.push_back(Bundle(
        "island_2", {PrefabEntry("Land", "Island/Land", {{"lightmapIndex", 1}, {"lightmapScaleOffset", {0.5, 0.5, 0.25, 0}}}),
                     PrefabEntry(building, "Island/Building", {{"lightmapIndex", 0}}), Texture("Lightmap-0_comp_light"),
                     Texture("Lightmap-0_comp_dir"), Texture("Lightmap-1_comp_light"), Texture("Lightmap-1_comp_dir")}));
    Pack(bundles);
    LoadManifest();
    // Another island's maps are in the scene already.
    engine::LightmapSettings::set_lightmaps(std::vector<engine::LightmapData>(2));
    LoadIslandBundle(2);

    Island& island = MakeIsland();
    // Place 0 at level 3 and full health asks for the model named by GetBuildingName(0, 3, 0), the
    // one packed above.
    Build(island, IslandOf(2, {{3, 1.0f}}));
    engine().RunFrames(2);
    ASSERT_EQ(engine::LightmapSettings::lightmaps().size(), 4u) << "the island's two maps appended";
    EXPECT_EQ(LightmapSetter::FirstIndex(2), 2);
    EXPECT_EQ(engine::LightmapSettings::lightmaps()[3].lightmapColor->name(), "Lightmap-1_comp_light");
    EXPECT_EQ(engine::LightmapSettings::lightmaps()[3].lightmapDir->name(), "Lightmap-1_comp_dir");

    struct Case {
        const char* what;
        engine::GameObject* go;
        int index;
        engine::Vector4 scaleOffset;
    };
    // The building's prefab sets no scale and offset, so it must keep the plain {1, 1, 0, 0}.
    const Case cases[] = {{"land", island.land(), 3, {0.5f, 0.5f, 0.25f, 0}},
                          {"building", island.GetBuilding(0), 2, {1, 1, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::MeshRenderer* renderer = RendererOf(c.go);
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->lightmapIndex(), c.index);
        EXPECT_EQ(renderer->lightmapScaleOffset(), c.scaleOffset);
        EXPECT_EQ(renderer->gameObject().GetComponent<LightmapSetter>(), nullptr) << "its work is done once";
    }

    // Building the island again adds nothing to the scene's list.
    Build(island, IslandOf(2, {{3, 1.0f}}));
    // Appending the maps a second time would give six entries.
    engine().RunFrames(2);
    EXPECT_EQ(engine::LightmapSettings::lightmaps().size(), 4u);
    ASSERT_NE(RendererOf(island.land()), nullptr);
    EXPECT_EQ(RendererOf(island.land())->lightmapIndex(), 3);
}

// A bundle without maps must not be recorded as added, and its land keeps index -1, no lightmap.
TEST_F(IslandLightmapTest, AnIslandWithoutBakedMeshesLeavesTheScenesMapsAlone) {
    LoadIslandBundle(1);
    Island& island = MakeIsland();
    Build(island, IslandOf(1, {}));
    engine().RunFrames(2);
    EXPECT_TRUE(engine::LightmapSettings::lightmaps().empty());
    EXPECT_FALSE(LightmapSetter::IsLightmapAdded(1));
    ASSERT_NE(RendererOf(island.land()), nullptr);
    EXPECT_EQ(RendererOf(island.land())->lightmapIndex(), -1);
}

TEST_F(IslandLightmapTest, TheIslandsAuthoringPiecesTravelWithItsBundles) {
    struct Case {
        const char* bundle;
        const char* asset;
        bool (*carries)(engine::GameObject&);
    };
    const Case cases[] = {
        {"island_1", "Config", [](engine::GameObject& go) { return go.GetComponent<IslandConfigSaver>() != nullptr; }},
        {"ui_island_1", "UIIslandImages",
         [](engine::GameObject& go) { return go.GetComponent<CaptureIslandPanel>() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset);
        auto op = AssetBundleManager::Load(c.bundle);
        RunUntil([&] { return op->IsDone(); });
        ASSERT_NE(op->Bundle(), nullptr);
        auto prefab = op->Bundle()->LoadAsset<engine::assets::Prefab>(c.asset);
        ASSERT_TRUE(prefab && prefab->gameObject());
        EXPECT_TRUE(c.carries(*prefab->gameObject()));
    }
}

}  // namespace
}  // namespace game::test
