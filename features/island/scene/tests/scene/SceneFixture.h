/*
 * Builds a small, fully known island world for the scene tests. The free functions assemble JSON
 * entries: PrefabEntry makes one prefab record, the island functions collect records, and
 * SceneBundles groups them under bundle names. SceneTest packs those bundles and loads the
 * manifest in SetUp. A test then normally loads an island's bundle, makes an Island, and hands it
 * data through Build, which runs the creation routine to its end. Everything that takes time goes
 * through RunUntil, so a helper returns only once its operation or routine has finished.
 */
#pragma once
// Set-up for the islands' scene: the asset layer's fixture with the scene's builders
// registered and packed bundles of two islands ("island_1" with its layout record and
// the models of level 3 and 4 in every status, "island_2" with land only) and of the
// shared island pieces, the sounds recorded, the game playing, and an island object.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assets/GlobalAssets.h"
#include "assets/tests/AssetsFixture.h"
#include "assets/tests/PlayedSounds.h"
#include "core/IslandData.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "features/island/scene/Island.h"
#include "features/island/scene/IslandScenePrefabs.h"
#include "state/Global.h"

namespace game::test {

// The "data" key is left out altogether when no data is given, so an entry without data differs
// from one holding an empty object.
inline json PrefabEntry(const std::string& name, const std::string& prefab, json data = nullptr) {
    json entry = {{"name", name}, {"kind", "Prefab"}, {"prefab", prefab}};
    if (!data.is_null()) entry["data"] = std::move(data);
    return entry;
}

// The layout of island 1: slot i builds at (i, 0, 0), takes damage at (i, 1, z) with z
// from {5, -5, 0, 2.5, -1} and has a ruin placement except slot 1.
inline json IslandOneConfig() {
    // Starts as an explicit array because the records are appended one per slot, and their index
    // is the slot number.
    json destory = json::array();
    for (int i = 0; i < 5; ++i)
        destory.push_back(i == 1 ? json{{"scale", {0, 0, 0}}}
                                 : json{{"position", {i, 0, 1}}, {"eulerAngles", {0, 90, 0}}, {"scale", {2, 2, 2}}});
    // Each place can be told from its coordinates: x is the slot, and y is 0 for build, 1 for
    // damage and 2 for bomb. A position of (3, 2, 0) can therefore only be the bomb place of slot
    // 3.
    return {{"build", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}},
            {"damage", {{0, 1, 5}, {1, 1, -5}, {2, 1, 0}, {3, 1, 2.5}, {4, 1, -1}}},
            {"bomb", {{0, 2, 0}, {1, 2, 0}, {2, 2, 0}, {3, 2, 0}, {4, 2, 0}}},
            {"attackSelect", {{10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}, {50, 0, 0}}},
            {"treasure", {7, 0, 7}},
            {"destory", destory}};
}

// Gives 22 entries: the land, the layout record, and 5 slots x 2 levels x 2 statuses = 20
// buildings. The loop counts slots from 1 while GetBuildingName takes them from 0, hence slot - 1.
// Only the first slot's level 4 models, in both statuses, carry a miniShieldScale.
inline json IslandOneEntries() {
    json entries = {PrefabEntry("Land", "Island/Land"), PrefabEntry("Config", "Island/Config", IslandOneConfig())};
    for (int slot = 1; slot <= 5; ++slot)
        for (int level : {3, 4})
            for (int status : {0, 1})
                entries.push_back(PrefabEntry(Island::GetBuildingName(slot - 1, level, status), "Island/Building",
                                              slot == 1 && level == 4 ? json{{"miniShieldScale", 0.6}} : json(nullptr)));
    return entries;
}

// LoadIslandBundle joins "island_" and the id, so the ids 1 to 3 can be loaded here. Only island_1
// has a layout record and building models.
inline std::vector<json> SceneBundles() {
    return {Bundle("island_1", IslandOneEntries()),
            Bundle("island_2", {PrefabEntry("Land", "Island/Land")}),
            Bundle("island_3", {PrefabEntry("Land", "Island/Land")}),
            Bundle("ui_island_1", {PrefabEntry("UIIslandImages", "Island/UIIslandImages")}),
            Bundle("ui_island_2", {PrefabEntry("UIIslandImages", "Island/UIIslandImages")}),
            Bundle("assets/sync/sync_island",
                   {PrefabEntry("BuildingDamage", "Sync/Sync_Island/BuildingDamage"),
                    PrefabEntry("BuildingDestory", "Sync/Sync_Island/BuildingDestory"),
                    PrefabEntry("DefendBomb", "Sync/Sync_Island/DefendBomb"),
                    PrefabEntry("Splash", "Sync/Sync_Island/Splash")}),
            Bundle("assets/sync/sync_shield", {PrefabEntry("Shield", "Sync/Sync_Shield/Shield")}),
            Bundle("assets/island",
                   {PrefabEntry("IslandHideEffect", "Island/IslandHideEffect"),
                    PrefabEntry("IslandShowEffect", "Island/IslandShowEffect"),
                    PrefabEntry("BuildingLevelUp", "Island/BuildingLevelUp"),
                    PrefabEntry("StarFly", "Island/StarFly")}),
            Bundle("assets/effects/effect_build", {PrefabEntry("BuildEffect", "Effects/Effect_Build/BuildEffect")}),
            Bundle("assets/steal", {PrefabEntry("CashkingEffect", "Steal/CashkingEffect")})};
}

// One island's data: (level, hp) per slot.
inline std::shared_ptr<IslandData> IslandOf(int islandId, std::vector<std::pair<int, float>> buildings) {
    // The position in the list is the slot, so the pairs must come in slot order; a shorter list
    // is not filled up to five.
    auto data = std::make_shared<IslandData>();
    data->islandId = islandId;
    for (auto [level, hp] : buildings) data->buildingDataList.push_back({level, hp, 0});
    return data;
}

// Keeps the order the scene depends on: base set-up, builders, bundles, manifest, and only then
// the objects that use them.
class SceneTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        IslandScenePrefabs::Register();
        // Pack comes before LoadManifest so that the manifest loaded covers the bundles just
        // packed.
        Pack(SceneBundles());
        LoadManifest();
        engine::GameObject::Create("GameManager")->AddComponent<GameAssets>();
        Global::gameStatus = GameStatus::Playing;
    }
    void TearDown() override {
        // Services registered with this test as their owner go first, while the fixture they may
        // refer to still exists.
        Services::RemoveAllFor(this);
        AssetsTest::TearDown();
    }

    Island& MakeIsland(engine::Vector3 at = {}) {
        engine::GameObject* go = engine::GameObject::Create("Island");
        // The position is set before the component is added, so whatever Island does on being
        // added already sees its final place. The game object owns the component, and the returned
        // reference is good only as long as that object lives.
        go->transform().set_position(at);
        return *go->AddComponent<Island>();
    }
    // Loads the island bundle the way the login does, and keeps it.
    void LoadIslandBundle(int islandId) {
        auto op = AssetBundleManager::Load("island_" + std::to_string(islandId));
        RunUntil([&] { return op->IsDone(); });
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with the
        // failure recorded.
        ASSERT_NE(op->Bundle(), nullptr);
    }
    void Build(Island& island, std::shared_ptr<IslandData> data) {
        // The data has to be in place before the creation routine starts; the wait then means the
        // caller sees the finished island.
        island.set_Data(std::move(data));
        engine::RoutineHandle h = island.StartRoutine(island.CreatIsland());
        RunUntil([&] { return !h.IsRunning(); });
    }
    void Await(engine::RoutineHandle h) {
        RunUntil([&] { return !h.IsRunning(); });
    }
    // A slot without a building gives an empty string, so a test can compare names without
    // checking for null first.
    std::string Shown(const Island& island, int slot) const {
        engine::GameObject* go = island.GetBuilding(slot);
        return go ? go->name() : "";
    }

    // As a member it exists before SetUp runs and outlasts TearDown, so sounds from both are
    // within its lifetime.
    PlayedSounds sounds_;
};

}  // namespace game::test
