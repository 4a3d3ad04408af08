/*
 * Loads what the islands' scene is made of, shows how far a download has come, and gives every
 * reference back when its owner goes. LoadAsset holds the current load in _operation and only the
 * name of the one before it in _lastBundleName; both stand for one reference in
 * AssetBundleManager. Nearly all the work runs in routines that can be overtaken while they wait.
 * They therefore keep a local copy of the operation, request or flag they started with, and
 * LoadAsset and the bundle holder check after a wait whether it still counts.
 */
#include "features/island/scene/IslandLoader.h"

#include <cmath>

#include "assets/AssetBundleManager.h"
#include "assets/GameCameraRig.h"
#include "assets/GameAssets.h"
#include "assets/IslandAsset.h"
#include "core/Services.h"
#include "core/KTDebug.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Transform.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/StaticBatching.h"
#include "engine/ui/Text.h"
#include "features/island/scene/IslandSceneHosts.h"
#include "features/island/scene/IslandScenePrefabs.h"
#include "state/Global.h"

namespace game {

namespace {
// Loading, unloading and the lookups all key on this name, so they must get it from the same
// place.
std::string IslandBundleName(int islandId) { return IslandAsset(islandId).IslandAssetBundleName; }
}  // namespace

// ---- IslandLoader ----

std::string IslandLoader::currentBundleName() const { return _operation ? _operation->AssetBundleName() : std::string(); }

// Polls the load once a frame until the bundle is there. With MaxAttempts 10 and RetryInterval 1,
// a load that keeps failing is begun ten times with nine pauses of a second between, and the tenth
// failure ends it.
engine::Routine IslandLoader::LoadAsset(int islandId, std::function<void(float)> onLoading) {
    const std::string name = IslandBundleName(islandId);
    _failed = false;
    _error.clear();
    // Going from island A to B to C, the call for B makes A the last bundle, and the call for C
    // unloads A and makes B the last. UnloadLastBundle has to come before the name is overwritten,
    // or the reference on A could no longer be given back. Resetting _operation unloads nothing.
    if (_operation && _operation->AssetBundleName() != name) {
        UnloadLastBundle();
        _lastBundleName = _operation->AssetBundleName();
        _operation.reset();
    }
    if (AssetBundleManager::GetLoaded(name)) co_return;
    // A second call for an island still loading joins the running operation and takes no second
    // reference. After a final failure _operation is empty, so a new call starts afresh.
    if (!_operation) _operation = AssetBundleManager::Load(name);
    // Unload (a reset, a logout) or the next island's load during a wait lets go of this
    // load; the routine ends then instead of releasing a reference it no longer holds.
    std::shared_ptr<AssetBundleOperation> mine = _operation;
    // Asked once before the loop, so the answer holds for the whole wait, retries included.
    const bool show = ShouldShowLoading(islandId);
    int attempts = 1;
    for (;;) {
        // A finished load leaves here, before onLoading, so the callback cannot count on a last
        // call with the full value.
        if (AssetBundleManager::GetLoaded(name)) co_return;
        if (show && onLoading) onLoading(_operation->Progress());
        if (_operation->IsDone() && !_operation->Error().empty()) {
            if (attempts >= MaxAttempts) {
                // The text is copied out before the operation is let go below.
                _error = _operation->Error();
                _failed = true;
                KTDebug::LogError(LogTag, "Island bundle " + name + " failed " + std::to_string(attempts) +
                                              " times, giving up: " + _error);
                // The reference of the failed load goes; nothing is current any more.
                AssetBundleManager::Unload(name);
                _operation.reset();
                co_return;
            }
            co_await engine::Seconds{RetryInterval};
            // mine keeps the old operation alive, so a new one can't have the same address and the
            // comparison is reliable. Unload before Load then swaps the failed load's reference
            // for a new one, leaving the count at one.
            if (_operation != mine) co_return;
            AssetBundleManager::Unload(name);
            _operation = AssetBundleManager::Load(name);
            mine = _operation;
            ++attempts;
        }
        co_await engine::NextFrame{};
        // This must come before the next pass, which reads _operation's progress: after an Unload
        // the pointer is null.
        if (_operation != mine) co_return;
    }
}

// Clearing the name makes a second call do nothing, so the reference is given back once.
void IslandLoader::UnloadLastBundle() {
    if (_lastBundleName.empty()) return;
    AssetBundleManager::Unload(_lastBundleName);
    _lastBundleName.clear();
}

void IslandLoader::Unload() {
    UnloadLastBundle();
    if (_operation) {
        AssetBundleManager::Unload(_operation->AssetBundleName());
        _operation.reset();
    }
}

void IslandLoader::OnDestroy() { Unload(); }

bool IslandLoader::ShouldShowLoading(int islandId) { return !AssetBundleManager::IsCached(IslandBundleName(islandId)); }

std::shared_ptr<engine::assets::AssetBundle> IslandLoader::GetLoadedIsland(int islandId) {
    return AssetBundleManager::GetLoaded(IslandBundleName(islandId));
}

// The UI pictures are in a bundle of their own, which LoadAsset does not load. Like
// GetLoadedIsland, this only looks up and starts nothing.
std::shared_ptr<engine::assets::AssetBundle> IslandLoader::GetLoadedIslandUI(int islandId) {
    return AssetBundleManager::GetLoaded(IslandAsset(islandId).UIIslandAssetBundleName);
}

// ---- IslandLoading ----

void IslandLoading::Awake() {
    if (engine::Transform* child = transform().Find("Loading")) _imgGo = &child->gameObject();
    EnableUI(false);
}

void IslandLoading::EnableUI(bool enable) {
    if (_imgGo) _imgGo->SetActive(enable);
    if (text) text->gameObject().SetActive(enable);
}

// Called again and again with the newest progress. The first call only starts the delay, calls
// during it only store the value, and the first one after it turns the picture and text on. A
// progress of 0.456 reads "46%".
void IslandLoading::Show(float progress) {
    _progress = progress;
    if (_canShowLoading) {
        if (_imgGo && !_imgGo->activeSelf()) EnableUI(true);
        if (text) text->set_text(std::to_string(std::llround(progress * 100.0)) + "%");
        return;
    }
    if (!_delayRoutine.IsRunning()) {
        // BuildIslandLoading leaves the root switched off, so it has to be on before a routine is
        // started on it.
        gameObject().SetActive(true);
        _delayRoutine = StartRoutine(DelayShow());
    }
}

engine::Routine IslandLoading::DelayShow() {
    co_await engine::Seconds{DelayShowDuration};
    _canShowLoading = true;
}

// The delay must be stopped as well as the flag cleared: a delay left running would set the flag
// later, and the next load would show its percentage at once.
void IslandLoading::Hide() {
    _progress = 0;
    _canShowLoading = false;
    StopDelayCoRoutine();
    EnableUI(false);
    gameObject().SetActive(false);
}

void IslandLoading::StopDelayCoRoutine() {
    _delayRoutine.Stop();
    _delayRoutine = {};
}

// ---- the main scene ----

engine::Routine MainSceneLoader::Initialize() {
    if (!_go) {
        // One reference per loader, kept until it goes, also when it goes mid-load.
        if (!_request) _request = GameAssets::LoadAsync<engine::assets::Prefab>(MainScenePath);
        // The local copy keeps the request alive through the wait, even if OnDestroy drops the
        // member meanwhile.
        std::shared_ptr<GameAssetRequest> request = _request;
        co_await request;
        auto prefab = request->Get<engine::assets::Prefab>();
        if (prefab && prefab->gameObject()) {
            _go = engine::Instantiate(*prefab->gameObject(), &transform(), true);
            // The rig asks its cameras' animators for its first status when it wakes, so it
            // joins once they are awake.
            if (engine::Transform* rig = _go->transform().Find(IslandScenePrefabs::CameraRigName);
                rig && !rig->gameObject().GetComponent<GameCamera>())
                rig->gameObject().AddComponent<GameCameraRig>();
            // Both islands are found by the names BuildMainScene gave them. The hosts add their
            // components to this instance, not to the prefab.
            engine::Transform* island = _go->transform().Find(IslandScenePrefabs::SelfIslandName);
            if (island) Services::Get<ISelfIslandHost>().Decorate(island->gameObject());
            engine::Transform* visit = _go->transform().Find(IslandScenePrefabs::FriendIslandName);
            if (visit) Services::Get<IVisitIslandHost>().Decorate(visit->gameObject());
            if (engine::Transform* statics = _go->transform().Find(StaticSceneName))
                engine::StaticBatchingUtility::Combine(statics->gameObject());
        } else {
            KTDebug::LogError("MainSceneLoader", std::string("The main scene is missing: ") + MainScenePath);
        }
    }
    // Reached after a failed load too; go() is null then.
    set_enabled(false);
}

// The main scene goes with the game scene at a logout, and its reference with it: each
// login's loader holds the one of the scene it shows.
void MainSceneLoader::OnDestroy() {
    if (_request) _request->Unload();
    _request.reset();
}

void MainSceneStaticAssets::Awake() { Global::mainSceneStaticAssets = this; }

// ---- request holders ----

engine::Routine GameAssetsRequestHolder::LoadAsync(std::string path) {
    // One request per path: a repeated call waits for the first one's end and takes no new
    // reference. A request that has ended, even with an error, is not started again.
    if (path.empty()) co_return;
    auto it = _dicAssetRequests.find(path);
    if (it != _dicAssetRequests.end()) {
        std::shared_ptr<GameAssetRequest> held = it->second;
        if (!held->IsDone() && held->Error().empty()) co_await held;
        co_return;
    }
    // Recorded before the wait, so that a Destroy during it (a logout) releases this
    // request too.
    std::shared_ptr<GameAssetRequest> request = GameAssets::LoadAsync<engine::assets::Prefab>(path);
    _dicAssetRequests[path] = request;
    co_await request;
}

engine::GameObject* GameAssetsRequestHolder::GetAssetPrefab(const std::string& path) const {
    auto it = _dicAssetRequests.find(path);
    if (it == _dicAssetRequests.end()) {
        KTDebug::LogError(LogTag, "GetAssetPrefab null:" + path);
        return nullptr;
    }
    auto prefab = it->second->Get<engine::assets::Prefab>();
    return prefab ? prefab->gameObject() : nullptr;
}

engine::GameObject* GameAssetsRequestHolder::InstantiateAsset(const std::string& path) const {
    engine::GameObject* prefab = GetAssetPrefab(path);
    return prefab ? engine::Instantiate(*prefab) : nullptr;
}

void GameAssetsRequestHolder::Destroy() {
    for (auto& [path, request] : _dicAssetRequests) request->Unload();
    _dicAssetRequests.clear();
}

engine::Routine AssetsBundleRequestHolder::Load(std::string bundleName, std::string assetName, Callback onComplete,
                                                std::any userParam) {
    std::shared_ptr<AssetBundleOperation> operation = AssetBundleManager::Load(bundleName);
    // Every reference taken is counted, so that Destroy gives back as many as were taken.
    const bool held = _dicAssetRequests.count(bundleName) != 0;
    // The assignment creates the entry, so held has to be read before it. Two loads of one bundle
    // leave one entry with a count of 2, and Destroy unloads twice. Destroy empties this map, so
    // the next load counts from 1 again.
    _dicAssetRequests[bundleName] = operation;
    _dicAssetRefCount[bundleName] = held ? _dicAssetRefCount[bundleName] + 1 : 1;
    // Loads begun before a Destroy end without an instance: what the screen started must
    // not turn up after it let go.
    const std::shared_ptr<const bool> live = _live;
    // From here on only locals and parameters are used, because the holder itself may be gone.
    co_await operation;
    std::shared_ptr<engine::assets::AssetBundle> bundle = operation->Bundle();
    if (!bundle || !*live) co_return;
    auto request = bundle->LoadAssetAsync(assetName, engine::assets::Prefab::Type());
    co_await request;
    if (!*live) co_return;
    auto prefab = engine::assets::AssetCast<engine::assets::Prefab>(request->asset());
    // An asset missing from a loaded bundle still calls onComplete, with a null instance. A
    // missing bundle or a Destroy ends the routine without any call.
    engine::GameObject* instance = prefab && prefab->gameObject() ? engine::Instantiate(*prefab->gameObject()) : nullptr;
    if (onComplete) onComplete(instance, userParam);
}

void AssetsBundleRequestHolder::LoopItemDo(const std::function<void(AssetBundleOperation&)>& action) const {
    for (const auto& [name, operation] : _dicAssetRequests) action(*operation);
}

void AssetsBundleRequestHolder::Destroy() {
    for (const auto& [name, operation] : _dicAssetRequests) {
        const int count = refCount(name);
        for (int i = 0; i < count; ++i) AssetBundleManager::Unload(name);
    }
    _dicAssetRequests.clear();
    *_live = false;
    // Old routines keep the flag just set to false; loads begun from now on share this new one.
    _live = std::make_shared<bool>(true);
}

int AssetsBundleRequestHolder::refCount(const std::string& bundleName) const {
    auto it = _dicAssetRefCount.find(bundleName);
    return it == _dicAssetRefCount.end() ? 0 : it->second;
}

// A clone's fields must point at its own children instead of the template's, so each reference
// field needs a line here.
void IslandLoading::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, text);
    engine::Remap(map, _imgGo);
}

void StealIslandLoading::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, loading);
}

void MainSceneStaticAssets::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, _skyCylinder);
    engine::Remap(map, _sea);
    engine::Remap(map, _frontCloud);
    engine::Remap(map, _middleCloud);
}

}  // namespace game
