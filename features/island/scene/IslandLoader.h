#pragma once
// What the islands' 3D scene stands on:
// - IslandLoader: the model bundle of an island about to be shown for an attack or a
//   raid; it keeps references on at most two island bundles, the current and the
//   previous one. A failed load is retried every RetryInterval seconds, at most
//   MaxAttempts loads in all; then the load ends failed (Failed(), with its error) so the
//   caller can go back instead of waiting behind disabled input for ever.
// - IslandLoading: the percentage shown over the sea while such a bundle downloads, only
//   once loading has lasted DelayShowDuration.
// - MainSceneLoader, MainSceneStaticAssets: the static main scene (sky, sea, clouds,
//   cameras, the player's island). The loader holds the scene asset's reference as long
//   as it lives: a logout's scene change takes it, and the next login's loader its own.
// - GameAssetsRequestHolder, AssetsBundleRequestHolder: the requests of one screen,
//   released together. A request is recorded as soon as it starts, and Destroy also
//   releases the loads still running (a logout's scene change), whose bundle loads then
//   make no instance.
// Engine thread only.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class AssetBundleOperation;
class GameAssetRequest;

class IslandLoader : public engine::Component {
public:
    static constexpr const char* LogTag = "IslandLoader";
    static constexpr float RetryInterval = 1;
    static constexpr int MaxAttempts = 10;

    // Ends once the island's model bundle is loaded, or failed after MaxAttempts loads.
    engine::Routine LoadAsset(int islandId, std::function<void(float)> onLoading = {});
    void UnloadLastBundle();
    void Unload();
    // The last LoadAsset gave up; Error() tells why.
    bool Failed() const { return _failed; }
    const std::string& Error() const { return _error; }
    const std::string& lastBundleName() const { return _lastBundleName; }
    // The bundle of the current load; empty when none.
    std::string currentBundleName() const;

    static bool ShouldShowLoading(int islandId);
    static bool IsIslandLoaded(int islandId) { return GetLoadedIsland(islandId) != nullptr; }
    static std::shared_ptr<engine::assets::AssetBundle> GetLoadedIsland(int islandId);
    static bool IsIslandUILoaded(int islandId) { return GetLoadedIslandUI(islandId) != nullptr; }
    static std::shared_ptr<engine::assets::AssetBundle> GetLoadedIslandUI(int islandId);

    void OnDestroy() override;

private:
    std::shared_ptr<AssetBundleOperation> _operation;
    std::string _lastBundleName;
    bool _failed = false;
    std::string _error;
};

class IslandLoading : public engine::Component {
public:
    void RemapReferences(const engine::CloneMap& map) override;
    static constexpr float DelayShowDuration = 0.8f;

    engine::Ref<engine::ui::Text> text;

    void Show(float progress);
    void Hide();
    void EnableUI(bool enable);
    void StopDelayCoRoutine();
    bool canShowLoading() const { return _canShowLoading; }
    float progress() const { return _progress; }

    void Awake() override;

private:
    engine::Routine DelayShow();

    float _progress = 0;
    engine::RoutineHandle _delayRoutine;
    bool _canShowLoading = false;
    engine::Ref<engine::GameObject> _imgGo;
};

// The raid's loading indicator asset.
class StealIslandLoading : public engine::Component {
public:
    void RemapReferences(const engine::CloneMap& map) override;
    engine::Ref<IslandLoading> loading;
};

class MainSceneLoader : public engine::Component {
public:
    static constexpr const char* MainScenePath = "Common/Scene/MainScene";
    // The scene's child whose meshes never move: sky, sea and clouds.
    static constexpr const char* StaticSceneName = "Scene";
    // Loads the main scene once under this object, combines the static meshes of its
    // "Scene" into static batches, then disables itself.
    engine::Routine Initialize();
    engine::GameObject* go() const { return _go.get(); }
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> _go;
    std::shared_ptr<GameAssetRequest> _request;
};

class MainSceneStaticAssets : public engine::Component {
public:
    void RemapReferences(const engine::CloneMap& map) override;
    engine::Ref<engine::GameObject> _skyCylinder, _sea, _frontCloud, _middleCloud;
    engine::GameObject* SkyCylinder() const { return _skyCylinder.get(); }
    engine::GameObject* Sea() const { return _sea.get(); }
    engine::GameObject* FrontCloud() const { return _frontCloud.get(); }
    engine::GameObject* MiddleCloud() const { return _middleCloud.get(); }
    void Awake() override;
};

class GameAssetsRequestHolder {
public:
    static constexpr const char* LogTag = "GameAssetsRequestHolder";
    engine::Routine LoadAsync(std::string path);
    engine::GameObject* GetAssetPrefab(const std::string& path) const;
    engine::GameObject* InstantiateAsset(const std::string& path) const;
    void Destroy();
    std::size_t count() const { return _dicAssetRequests.size(); }

private:
    std::map<std::string, std::shared_ptr<GameAssetRequest>> _dicAssetRequests;
};

class AssetsBundleRequestHolder {
public:
    using Callback = std::function<void(engine::GameObject* instance, const std::any& userParam)>;
    engine::Routine Load(std::string bundleName, std::string assetName, Callback onComplete, std::any userParam);
    void LoopItemDo(const std::function<void(AssetBundleOperation&)>& action) const;
    void Destroy();
    std::size_t count() const { return _dicAssetRequests.size(); }
    int refCount(const std::string& bundleName) const;

private:
    std::map<std::string, std::shared_ptr<AssetBundleOperation>> _dicAssetRequests;
    std::map<std::string, int> _dicAssetRefCount;
    // False for the loads begun before the last Destroy; shared with their routines,
    // which may outlive the holder.
    std::shared_ptr<bool> _live = std::make_shared<bool>(true);
};

}  // namespace game
