/*
 * Builds an island's land and buildings from its asset bundle, keeps them in step with the island
 * data, and moves the island in and out of view. set_Data clears what was built, then CreatIsland
 * starts a routine that loads the bundle if needed, reads the layout records, and makes the land
 * and each building slot in turn. UpdateBuildings later remakes the slots whose object name no
 * longer matches the data. Builds run in routines held in members, and DestroyIsland stops them
 * before destroying what they made. Layout records are cached statically by island id.
 */
#include "features/island/scene/Island.h"

#include <cmath>

#include "assets/AssetBundleManager.h"
#include "assets/AudioPlayer.h"
#include "assets/GlobalAssets.h"
#include "assets/IslandAssetsLoader.h"
#include "assets/LightmapSetter.h"
#include "assets/SceneObjectProxy.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/ProcessState.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Sleep.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Prefab.h"
#include "features/island/scene/IslandLoader.h"
#include "features/island/scene/SmallEffects.h"
#include "features/island/scene/Shield.h"
#include "state/Global.h"

// The config cache is static and outlives each island, so its clearing is registered here and not
// tied to an island's end.
ISLAND_PROCESS_STATE("Island.configs", &game::Island::ClearConfigs);

namespace game {

namespace {

using engine::GameObject;
using engine::Vector3;

bool InRange(int index) { return index >= 0 && index < Island::BuildingCount; }

void LogError(const std::string& message) { KTDebug::LogError(Island::LogTag, message); }

// A prefab of the loaded bundle, loaded across frames; null when it is missing.
engine::Routine LoadPrefab(std::shared_ptr<engine::assets::AssetBundle> bundle, std::string name,
                           std::shared_ptr<engine::assets::Prefab>& out) {
    // Cleared first, so a missing prefab leaves null and not the caller's earlier value. The
    // bundle is taken by value, which keeps the object alive while the load is suspended.
    out.reset();
    if (!bundle || !bundle->Contains(name)) co_return;
    auto request = bundle->LoadAssetAsync(name, engine::assets::Prefab::Type());
    co_await request;
    out = engine::assets::AssetCast<engine::assets::Prefab>(request->asset());
}

std::shared_ptr<engine::assets::AssetBundle> IslandBundle(int islandId) {
    return IslandLoader::GetLoadedIsland(islandId);
}

// The island's meshes light from the maps baked with it: the bundle's maps join the
// scene's list once, and each mesh learns its island before it starts.
void LightFromIsland(GameObject& instance, int islandId, engine::assets::AssetBundle& bundle) {
    // An instance with no LightmapSetter, inactive children included, does not bring the bundle's
    // maps in at all.
    if (instance.GetComponentsInChildren<LightmapSetter>(true).empty()) return;
    LightmapSetter::LoadLightmap(islandId, &bundle);
    LightmapSetter::SetIslandId(instance, islandId);
}

}  // namespace

Island::Island() = default;
// A copied island shows nothing until it is given data; the effects are its own.
Island::Island(const Island& o) : engine::Component(o), _hideOffset(o._hideOffset), _effectParentGO(o._effectParentGO) {}
Island::~Island() = default;

// Awake reads this parent when it makes the two effects; setting it later does not move them.
void Island::set_effectParent(GameObject* parent) { _effectParentGO = parent; }

// Takes the position at waking as the shown one and derives the hidden one from it, so the island
// must stand in its shown place by then. Both effects are placed there too, under the effect
// parent, and start switched off.
void Island::Awake() {
    _showPosition = transform().position();
    _hidePosition = _showPosition - _hideOffset;
    IslandEffectLimiter::positionY = transform().position().y;
    if (!_effectParentGO) {
        _effectParentGO = GameObject::Create("IslandEffects", &Global::MainScene());
    }
    auto makeEffect = [this](const char* path) {
        auto proxy = std::make_shared<SceneObjectProxy>(path);
        proxy->SetParent(&_effectParentGO->transform(), false);
        proxy->set_position(transform().position());
        proxy->set_eulerAngles(transform().eulerAngles());
        proxy->SetActive(false);
        return proxy;
    };
    _hideEffectGO = makeEffect(HideEffectPath);
    _showEffectGO = makeEffect(ShowEffectPath);
}

void Island::LateUpdate() {
    // Looked at on every 8th frame, for an effect of the scene.
    const int frame = engine::Time::frameCount();
    engine::CatchUpAtRest(*this);
    // Sleeps to the next multiple of 8: at frame 21 that is 21 - 5 + 8 = 24, and at frame 24 it is
    // 32.
    engine::SleepUntilFrame(*this, frame - frame % 8 + 8);
    if (Global::gameStatus != GameStatus::Playing || frame % 8 != 0 || !_hideEffectGO) return;
    const bool active = _hideEffectActive && transform().position().y < HideEffectHeight;
    if (_hideEffectGO->activeSelf() != active) _hideEffectGO->SetActive(active);
}

// The effects hang from the effect parent, not from the island, so they have to be destroyed by
// hand. The tween is killed because it moves this transform.
void Island::OnDestroy() {
    if (_hideEffectGO) _hideEffectGO->Destroy();
    if (_showEffectGO) _showEffectGO->Destroy();
    _tween.Kill();
}

// The old island goes first, since its running builds read _data. Nothing new is built until
// CreatIsland or another build call.
void Island::set_Data(std::shared_ptr<IslandData> data) {
    DestroyIsland();
    _data = std::move(data);
}

engine::Routine Island::Show(bool animation) {
    if (_visible) co_return;
    // Set before any wait: a second Show returns at once, and a Hide still waiting for its turn
    // sees the change and gives up.
    _visible = true;
    if (!animation) {
        // A move still running would go on shifting the island after it was put in place.
        _tween.Kill();
        transform().set_position(_showPosition);
        _tween = {};
        co_return;
    }
    // An animated move already under way is left to finish. If Hide is called in the meantime,
    // this showing is dropped.
    while (_tween.valid() && _tween.IsActive()) {
        co_await engine::NextFrame{};
        if (!_visible) co_return;
    }
    AudioPlayer::Play("IslandShow.mp3");
    if (_showEffectGO) {
        // Off and on again, so the effect restarts even if it is still active from the last
        // showing.
        _showEffectGO->SetActive(false);
        _showEffectGO->SetActive(true);
    }
    _tween = engine::anim::TweenMove(transform(), _showPosition, 1).SetEase(engine::anim::Ease::OutExpo);
    engine::anim::Tween tween = _tween;
    // Watches a copy of the tween, because an instant Hide kills and clears the member while this
    // routine is waiting.
    engine::While playing{[tween] { return tween.IsActive(); }};
    co_await playing;
    _tween = {};
}

// The mirror of Show: the same flag, the same wait for a running move, and a way out if the island
// is shown again meanwhile. It plays no sound or effect.
engine::Routine Island::Hide(bool animation) {
    if (!_visible) co_return;
    _visible = false;
    if (!animation) {
        _tween.Kill();
        transform().set_position(_hidePosition);
        _tween = {};
        co_return;
    }
    while (_tween.valid() && _tween.IsActive()) {
        co_await engine::NextFrame{};
        if (_visible) co_return;
    }
    _tween = engine::anim::TweenMove(transform(), _hidePosition, 1).SetEase(engine::anim::Ease::InQuad);
    engine::anim::Tween tween = _tween;
    engine::While playing{[tween] { return tween.IsActive(); }};
    co_await playing;
    _tween = {};
}

// Stops a build already under way and starts over. The wait uses a copied handle, as the inner
// routine clears the member when it ends.
engine::Routine Island::CreatIsland() {
    _islandRoutine.Stop();
    _islandRoutine = StartRoutine(CreatIslandInternal());
    engine::RoutineHandle running = _islandRoutine;
    co_await running;
}

engine::Routine Island::CreatIslandInternal() {
    if (!_data) co_return;
    // DestroyIsland stops the island routine, which is this one: keep the handle away.
    engine::RoutineHandle self = _islandRoutine;
    _islandRoutine = {};
    DestroyIsland();
    // Put back so that a later set_Data or CreatIsland can still stop this build.
    _islandRoutine = self;
    const int islandId = _data->islandId;
    if (!IslandBundle(islandId)) {
        LogError("[Island CreatIslandInternal] AssetBundle is not loaded. IslandID:" + std::to_string(islandId));
        IslandAssetsLoader loader(islandId);
        co_await loader;
        // Looked up again because the loader can finish without the bundle being there; the island
        // then stays empty.
        if (!IslandBundle(islandId)) {
            LogError("[Island CreatIslandInternal] AssetBundle is not loaded really. IslandID:" + std::to_string(islandId));
            _islandRoutine = {};
            co_return;
        }
    }
    // Must come before the buildings, which take their pivots, ruin placements and damage points
    // from these records.
    LoadConfig(islandId);
    co_await CreatLand();
    co_await engine::NextFrame{};
    // Slots are built strictly one after another, with a frame between them to spread the work.
    for (int slot = 0; slot < BuildingCount; ++slot) {
        if (slot > 0) co_await engine::NextFrame{};
        co_await CreatBuilding(slot, true);
    }
    _islandRoutine = {};
}

engine::Routine Island::CreatLand() {
    _landRoutine.Stop();
    _landRoutine = {};
    if (_landGO) engine::Destroy(_landGO.get());
    _landGO = nullptr;
    _landRoutine = StartRoutine(CreatLandInternal());
    // Copied, since CreatLandInternal clears the member once the land stands.
    engine::RoutineHandle running = _landRoutine;
    co_await running;
}

engine::Routine Island::CreatLandInternal() {
    if (!_data) co_return;
    const int islandId = _data->islandId;
    auto bundle = IslandBundle(islandId);
    if (!bundle) {
        LogError("AssetBundle is not loaded. IslandID:" + std::to_string(islandId));
        co_return;
    }
    std::shared_ptr<engine::assets::Prefab> prefab;
    co_await LoadPrefab(bundle, "Land", prefab);
    if (!prefab || !prefab->gameObject()) {
        LogError("The AssetBundle doesn't contains Land. IslandID:" + std::to_string(islandId));
        _landRoutine = {};
        co_return;
    }
    co_await engine::NextFrame{};
    GameObject* land = engine::Instantiate(*prefab->gameObject(), &transform());
    _landGO = land;
    LightFromIsland(*land, islandId, *bundle);
    _landRoutine = {};
}

bool Island::IsBuildingRunning(int index) const { return _buildingRoutines[index].IsRunning(); }

// Stopping a routine skips the rest of its code, so a container it had made but not yet filled
// would stay in the scene; _pendingGOs keeps it within reach. The finished building in
// _buildingGOs is left alone.
void Island::StopBuilding(int index) {
    _buildingRoutines[index].Stop();
    _buildingRoutines[index] = {};
    if (_pendingGOs[index]) engine::Destroy(_pendingGOs[index].get());
    _pendingGOs[index] = nullptr;
}

// Restarts the slot's own build, then waits for running builds of other slots, with a frame after
// each, before starting. Does nothing without data or for an index out of range.
engine::Routine Island::CreatBuilding(int index, bool destroyOld) {
    if (!_data || !InRange(index)) co_return;
    StopBuilding(index);
    for (int other = 0; other < BuildingCount; ++other) {
        if (!IsBuildingRunning(other)) continue;
        engine::RoutineHandle running = _buildingRoutines[other];
        co_await running;
        co_await engine::NextFrame{};
    }
    _buildingRoutines[index] = StartRoutine(RunBuilding(index, destroyOld));
    engine::RoutineHandle running = _buildingRoutines[index];
    co_await running;
}

// Clears the slot's handle in one place, whichever way CreatBuildingInternal returns.
engine::Routine Island::RunBuilding(int index, bool destroyOld) {
    co_await CreatBuildingInternal(index, destroyOld);
    _buildingRoutines[index] = {};
}

// Damage effects are pooled, so they are recycled and not destroyed. Clearing the slot makes a
// second call harmless.
void Island::ReturnDamageEffect(int index) {
    if (GameObject* effect = _damageEffectGOs[index].get()) Global::Assets().BuildingDamagePool().Recycle(effect);
    _damageEffectGOs[index] = nullptr;
}

// Puts one of three things in the slot: nothing, a ruin, or a model from the bundle. With
// destroyOld false the old model stays in the scene while its slot is overwritten, so the caller
// must hold its own reference to remove it later.
engine::Routine Island::CreatBuildingInternal(int index, bool destroyOld) {
    if (destroyOld && _buildingGOs[index]) engine::Destroy(_buildingGOs[index].get());
    ReturnDamageEffect(index);
    if (!_data || index >= static_cast<int>(_data->buildingDataList.size())) {
        _buildingGOs[index] = nullptr;
        co_return;
    }
    // A copy, so a change to the list while the load below waits cannot reach this build.
    const IslandBuildingData building = _data->buildingDataList[index];
    // An unbuilt plot that was not destroyed stays empty: level 0 with hp 1 ends here, while level
    // 0 with hp 0 or level 3 with hp 0 goes on to the ruin.
    if (building.level < 1 && building.hp >= 1) {
        _buildingGOs[index] = nullptr;
        co_return;
    }
    const int islandId = _data->islandId;
    const std::string name = GetBuildingName(index, building.level, static_cast<int>(building.Status()));
    if (building.hp <= 0 || building.level < 1) {
        _buildingGOs[index] = nullptr;
        const auto placement = GetDestroyConfig(islandId, index);
        GameObject* ruinPrefab = placement ? Global::Assets().BuildingDestoryPrefab() : nullptr;
        if (!ruinPrefab) co_return;
        GameObject* ruin = engine::Instantiate(*ruinPrefab, &transform());
        ruin->SetActive(true);
        // The ruin carries the name made from the data, as the container does below, because
        // UpdateBuildings compares names to find stale slots.
        ruin->set_name(name);
        ruin->transform().set_localPosition(placement->position);
        ruin->transform().set_localEulerAngles(placement->eulerAngles);
        ruin->transform().set_localScale(placement->scale);
        _buildingGOs[index] = ruin;
        co_return;
    }
    auto bundle = IslandBundle(islandId);
    if (!bundle) {
        LogError("AssetBundle is not loaded (May be unloaded). IslandID:" + std::to_string(islandId));
        co_return;
    }
    std::shared_ptr<engine::assets::Prefab> prefab;
    co_await LoadPrefab(bundle, name, prefab);
    if (!prefab || !prefab->gameObject()) {
        LogError("The AssetBundle doesn't contains building " + name + ". IslandID:" + std::to_string(islandId));
        co_return;
    }
    const Vector3 pivot = GetBuildConfig(islandId, index);
    GameObject* container = GameObject::Create(name, &transform());
    container->transform().set_localPosition(pivot);
    // Tells after the wait whether the container was destroyed in the meantime.
    engine::Ref<GameObject> kept(container);
    // Registered before the wait so that StopBuilding can remove the empty container.
    _pendingGOs[index] = container;
    co_await engine::NextFrame{};
    _pendingGOs[index] = nullptr;
    if (!kept) co_return;
    GameObject* model = engine::Instantiate(*prefab->gameObject(), &container->transform());
    LightFromIsland(*model, islandId, *bundle);
    // Takes the pivot back out, so the model stands where the prefab put it while the container's
    // origin is the build point. With pivot (2,0,1) and a model at (2,0,3), the model sits at
    // (0,0,2) inside the container. Scaling the container then scales around the build point.
    model->transform().set_localPosition(model->transform().localPosition() - pivot);
    if (building.IsDamaged()) {
        GameObject* effect = Global::Assets().BuildingDamagePool().Retrive();
        if (effect) {
            // Hung from the island and not the container, so scaling or destroying the building
            // leaves the effect alone; ReturnDamageEffect takes it back. If the pool gives none,
            // the building stands without it.
            effect->transform().SetParent(&transform(), true);
            effect->transform().set_localPosition(GetDamageConfig(islandId, index));
            _damageEffectGOs[index] = effect;
        }
    }
    // Stored last, so GetBuilding does not hand out the new container before its model is in.
    _buildingGOs[index] = container;
}

// Remakes a slot only when its object is absent or has another name. If slot 1 with status 0 goes
// from level 2 to 3, "2_2_0" no longer matches "2_3_0" and it is rebuilt. An empty plot has no
// object, so it goes through CreatBuilding on each call.
engine::Routine Island::UpdateBuildings() {
    if (!_data) co_return;
    for (int slot = 0; slot < BuildingCount && slot < static_cast<int>(_data->buildingDataList.size()); ++slot) {
        const IslandBuildingData& building = _data->buildingDataList[slot];
        const std::string name = GetBuildingName(slot, building.level, static_cast<int>(building.Status()));
        GameObject* shown = _buildingGOs[slot].get();
        if (!shown || shown->name() != name) co_await CreatBuilding(slot, true);
        // The data can be cleared during the wait. For the same reason the building reference
        // above is not used after it.
        if (!_data) co_return;
    }
}

GameObject* Island::GetBuilding(int index) const { return InRange(index) ? _buildingGOs[index].get() : nullptr; }
GameObject* Island::damageEffect(int index) const { return InRange(index) ? _damageEffectGOs[index].get() : nullptr; }

// Stops the outer routine first, then the land and the buildings, so no suspended build resumes
// and adds objects to a cleared island. _data itself is kept.
void Island::DestroyIsland() {
    _islandRoutine.Stop();
    _islandRoutine = {};
    _landRoutine.Stop();
    _landRoutine = {};
    if (_landGO) engine::Destroy(_landGO.get());
    _landGO = nullptr;
    for (int i = 0; i < BuildingCount; ++i) {
        StopBuilding(i);
        if (_buildingGOs[i]) engine::Destroy(_buildingGOs[i].get());
        _buildingGOs[i] = nullptr;
        ReturnDamageEffect(i);
    }
    // Only switched off, as shield() hands out the same instance again.
    if (_shield) _shield->gameObject().SetActive(false);
}

// Made on first use and then kept; null when there is no prefab, so callers must check.
Shield* Island::shield() {
    if (_shield) return _shield.get();
    GameObject* prefab = Global::Assets().ShiledPrefab();
    if (!prefab) return nullptr;
    GameObject* instance = engine::Instantiate(*prefab, &transform());
    _shield = instance->GetComponent<Shield>();
    return _shield.get();
}

void Island::PlayShieldInsetEffect(int index) {
    GameObject* building = GetBuilding(index);
    if (!building) return;
    if (Shield* s = shield()) {
        // The building's local position is the build point for a container and the configured
        // placement for a ruin.
        s->TransformMiniShieldScale(building, building->transform().localPosition());
        s->PlayMiniShieldInsetEffect();
    }
}

// ---- the layout records ----

void Island::LoadConfig(int islandId) {
    // Reads the bundle once per island. After the bundle is unloaded, Config gives null and the
    // record is loaded afresh.
    if (Config(islandId)) return;
    auto bundle = IslandBundle(islandId);
    auto prefab = bundle && bundle->Contains("Config") ? bundle->LoadAsset<engine::assets::Prefab>("Config") : nullptr;
    IslandConfigAsset* asset = prefab && prefab->gameObject() ? prefab->gameObject()->GetComponent<IslandConfigAsset>() : nullptr;
    if (!asset) {
        LogError("The AssetBundle doesn't contains Config. IslandID:" + std::to_string(islandId));
        return;
    }
    s_configs[islandId] = asset;
}

// The result points into a bundle asset, so look it up again after a wait instead of keeping it.
const island::IslandConfig* Island::Config(int islandId) {
    auto it = s_configs.find(islandId);
    if (it == s_configs.end()) return nullptr;
    if (!it->second) {
        s_configs.erase(it);  // its bundle was unloaded with its assets
        return nullptr;
    }
    return &it->second->config;
}

void Island::ClearConfigs() { s_configs.clear(); }

std::optional<island::SerializableTransform> Island::GetDestroyConfig(int islandId, int buildingIndex) {
    const island::IslandConfig* config = Config(islandId);
    if (!config || !InRange(buildingIndex)) return std::nullopt;
    const island::SerializableTransform& t = config->destory[buildingIndex];
    // A record with a default scale counts as no placement, and CreatBuildingInternal then puts no
    // ruin there.
    if (t.scale == Vector3{}) return std::nullopt;
    return t;
}

#define GAME_ISLAND_POINT(Getter, member)                                         \
    Vector3 Island::Getter(int islandId, int buildingIndex) {                     \
        const island::IslandConfig* config = Config(islandId);                    \
        return config && InRange(buildingIndex) ? config->member[buildingIndex] : Vector3{}; \
    }
// These getters return a default Vector3 when the config is not loaded or the index is out of
// range, so a caller cannot tell that from a real point with the same value.
GAME_ISLAND_POINT(GetDamageConfig, damage)
GAME_ISLAND_POINT(GetBombConfig, bomb)
GAME_ISLAND_POINT(GetBuildConfig, build)
GAME_ISLAND_POINT(GetAttackSelectConfig, attackSelect)
#undef GAME_ISLAND_POINT

Vector3 Island::GetTreasureConfig(int islandId) {
    const island::IslandConfig* config = Config(islandId);
    return config ? config->treasure : Vector3{};
}

// Serves as both the prefab's name in the bundle and the scene object's name, so the two uses must
// stay alike. Slots count from 0 but names from 1: slot 0, level 3, status 1 gives "1_3_1".
std::string Island::GetBuildingName(int buildingIndex, int buildingLevel, int buildingStatus) {
    return std::to_string(buildingIndex + 1) + "_" + std::to_string(buildingLevel) + "_" + std::to_string(buildingStatus);
}

// True only for a packed bundle that is not in the cache yet.
bool Island::IsNeedDecompress(int islandId) {
    const std::string name = IslandAsset(islandId).IslandAssetBundleName;
    return !AssetBundleManager::IsCached(name) && AssetBundleManager::IsPackedAssetBundle(name);
}

std::string Island::GetIslandNameById(int islandId) {
    return Language::GetText("IslandConf.IslandName." + std::to_string(islandId));
}

bool Island::DecompressBeforeReady() { return engine::Application::platform() != engine::RuntimePlatform::IPhonePlayer; }

}  // namespace game
