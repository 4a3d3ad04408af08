#pragma once
// One island in the 3D main scene: its land, its five building places with the model of
// each building's level and health, pooled damage effects on damaged buildings, ruins of
// destroyed ones, its shield, and its rise from and sink into the sea. It only shows an
// IslandData record; it never changes levels or health.
//
// Models come from the island bundle ("island_<id>", loaded by IslandLoader); its "Config"
// asset is the layout record (IslandConfigAsset) cached per island id on first need and
// never dropped, so the bundle must stay loaded while the island is shown. A slot's
// object is named after the model it shows (GetBuildingName), which is how
// UpdateBuildings tells what changed. Engine thread only.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/IslandData.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/anim/Tween.h"
#include "features/island/IslandConfig.h"

namespace game {

class SceneObjectProxy;
class Shield;

// The component of an island bundle's "Config" prefab.
class IslandConfigAsset : public engine::Component {
public:
    island::IslandConfig config;
};

class Island : public engine::Component {
public:
    static constexpr const char* LogTag = "Island";
    static constexpr int BuildingCount = island::IslandConfig::Places;
    static constexpr float HideEffectHeight = -7.53f;
    static constexpr const char* HideEffectPath = "Island/IslandHideEffect";
    static constexpr const char* ShowEffectPath = "Island/IslandShowEffect";
    static constexpr const char* DamagePoolPath = "Sync/Sync_Island/BuildingDamage";

    Island();
    Island(const Island& o);
    ~Island() override;

    // Setting destroys what is shown first; callers follow with CreatIsland.
    std::shared_ptr<IslandData> Data() const { return _data; }
    void set_Data(std::shared_ptr<IslandData> data);
    bool Visible() const { return _visible; }
    void set_Visible(bool v) { _visible = v; }
    bool HideEffectActive() const { return _hideEffectActive; }
    void set_HideEffectActive(bool v) { _hideEffectActive = v; }
    engine::Vector3 hideOffset() const { return _hideOffset; }
    void set_hideOffset(engine::Vector3 v) { _hideOffset = v; }
    void set_effectParent(engine::GameObject* parent);

    engine::Routine Show(bool animation);
    engine::Routine Hide(bool animation);
    // Land and all five places for Data; the one retried load is the island bundle's.
    engine::Routine CreatIsland();
    // Rebuilds the places whose object no longer names the model the data asks for.
    engine::Routine UpdateBuildings();
    // Rebuilds one place, after the other places' builds have ended.
    engine::Routine CreatBuilding(int index, bool destroyOld);
    engine::Routine CreatLand();
    // The place's object; null outside 0..4.
    engine::GameObject* GetBuilding(int index) const;
    engine::GameObject* land() const { return _landGO.get(); }
    engine::GameObject* damageEffect(int index) const;
    void DestroyIsland();
    // Made on first use from the shared shield asset; null when that asset is missing.
    Shield* shield();
    void PlayShieldInsetEffect(int index);
    SceneObjectProxy* hideEffect() const { return _hideEffectGO.get(); }
    SceneObjectProxy* showEffect() const { return _showEffectGO.get(); }
    engine::Vector3 showPosition() const { return _showPosition; }
    engine::Vector3 hidePosition() const { return _hidePosition; }

    // The layout record's values; zero (or none) while the island's record is not cached
    // and for places outside 0..4.
    static void LoadConfig(int islandId);
    static std::optional<island::SerializableTransform> GetDestroyConfig(int islandId, int buildingIndex);
    static engine::Vector3 GetDamageConfig(int islandId, int buildingIndex);
    static engine::Vector3 GetBombConfig(int islandId, int buildingIndex);
    static engine::Vector3 GetBuildConfig(int islandId, int buildingIndex);
    static engine::Vector3 GetAttackSelectConfig(int islandId, int index);
    static engine::Vector3 GetTreasureConfig(int islandId);
    // "<index + 1>_<level>_<status>".
    static std::string GetBuildingName(int buildingIndex, int buildingLevel, int buildingStatus);
    static bool IsNeedDecompress(int islandId);
    // The island's localised name ("IslandConf.IslandName.<id>").
    static std::string GetIslandNameById(int islandId);
    static bool DecompressBeforeReady();
    // The layout cache (tests).
    static void ClearConfigs();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static const island::IslandConfig* Config(int islandId);
    engine::Routine CreatIslandInternal();
    engine::Routine CreatLandInternal();
    engine::Routine CreatBuildingInternal(int index, bool destroyOld);
    engine::Routine RunBuilding(int index, bool destroyOld);
    void ReturnDamageEffect(int index);
    bool IsBuildingRunning(int index) const;
    void StopBuilding(int index);

    engine::Vector3 _hideOffset{0, 5, 0};
    engine::Ref<engine::GameObject> _effectParentGO;
    engine::Ref<engine::GameObject> _landGO;
    std::array<engine::Ref<engine::GameObject>, BuildingCount> _buildingGOs;
    std::array<engine::Ref<engine::GameObject>, BuildingCount> _damageEffectGOs;
    std::array<engine::RoutineHandle, BuildingCount> _buildingRoutines;
    // A container made by a slot build still waiting for its model; a stopped build
    // destroys it.
    std::array<engine::Ref<engine::GameObject>, BuildingCount> _pendingGOs;
    std::shared_ptr<SceneObjectProxy> _hideEffectGO, _showEffectGO;
    engine::Vector3 _showPosition, _hidePosition;
    engine::RoutineHandle _islandRoutine, _landRoutine;
    engine::anim::Tween _tween;
    std::shared_ptr<IslandData> _data;
    bool _visible = true;
    engine::Ref<Shield> _shield;
    bool _hideEffectActive = false;

    static inline std::map<int, engine::Ref<IslandConfigAsset>> s_configs;
};

}  // namespace game
