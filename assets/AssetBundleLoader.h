#pragma once
// The one holder of every loaded bundle (on the kept-alive object "AssetBundleLoader",
// made by AssetBundleManager::Loader). It counts references per bundle name, loads each
// bundle's dependencies from the manifest, runs at most MaxLoadFromFileCount downloads
// at once (packed files never wait but count), retries a fetch that stalls, and
// unloads bundles whose count reaches 0: a bundle with dependencies at once, any other
// after a while (one every 23rd frame), so that a quick re-request revives it.
//
// A failed fetch fails every operation of that name and every operation of a bundle
// that depends on it, so nothing waits for ever. Engine thread only; nothing throws.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "assets/AssetBundleOperation.h"
#include "core/InsertionOrderedMap.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"

namespace game {

class BaseAssetBundlerLoader;

class AssetBundleLoader : public engine::Component {
public:
    static constexpr const char* DebugTag = "AssetBundleLoader";
    static constexpr int MaxLoadFromFileCount = 6;
    // Seconds without progress after which a fetch is abandoned (doubled at 0 and 1).
    static inline float ProgressTimeout = 10.0f;

    // One reference on the bundle and, unless `isManifest`, on each dependency.
    std::shared_ptr<AssetBundleOperation> LoadAsync(const std::string& assetBundleName, bool isManifest);
    // The same at once; only for packed bundles and "assets/sync/...". Gives the bundle
    // when it and its dependencies are loaded.
    std::shared_ptr<engine::assets::AssetBundle> Load(const std::string& assetBundleName, bool isManifest);

    // The bundle when it and every known dependency are loaded.
    std::shared_ptr<engine::assets::AssetBundle> GetLoaded(const std::string& assetBundleName) const;
    float GetProgress(const std::string& assetBundleName) const;
    int GetReferencedCount(const std::string& assetBundleName) const;

    // Drops one reference of the bundle and one of each dependency.
    void Unload(const std::string& assetBundleName);
    void UnloadInternal(const std::string& assetBundleName);
    void UnloadDependencies(const std::string& assetBundleName);
    // Unloads at once every bundle that waits for its delayed unload.
    void UnloadUnused();

    // The address of a bundle, computed once per name (AssetBundleManager's rules).
    std::string GetAssetBundleUrl(const std::string& assetBundleName);
    // The same without remembering a computed address, so a bundle not loaded yet takes
    // its address when it is (the CDN's address may not be known yet).
    std::string PeekAssetBundleUrl(const std::string& assetBundleName) const;
    void SetUrl(const std::string& assetBundleName, const std::string& url);
    bool IsCached(const std::string& assetBundleName);
    // Loaded (or waiting for its delayed unload), referenced, or being fetched.
    bool IsInUse(const std::string& assetBundleName) const;
    // Registers a bundle loaded elsewhere, without counting it.
    void SetLoadedAssetBundles(const std::string& assetBundleName, std::shared_ptr<engine::assets::AssetBundle> bundle);

    // Up to three tries to load the manifest bundle and keep its dependency graph.
    engine::Routine LoadManifest();
    const std::shared_ptr<engine::assets::AssetBundleManifest>& manifest() const { return _manifest; }

    // Fetches in flight.
    int loadingFromFileCount() const { return _loadingFromFileCount; }
    // Bundles waiting for their delayed unload.
    std::size_t unloadedCount() const { return _unloadedAssetBundles.size(); }

    void Update() override;
    void OnDestroy() override;

private:
    void ModifyReferencedCount(const std::string& assetBundleName, int delta);
    void LoadInternal(const std::string& assetBundleName, bool async);
    void LoadDependencies(const std::string& assetBundleName, bool async);
    engine::Routine StartLoad(std::string assetBundleName);
    std::unique_ptr<BaseAssetBundlerLoader> CreateFetcher(const std::string& url, bool fromPackage);
    void SetError(const std::string& assetBundleName, const std::string& error);
    void FailOperation(AssetBundleOperation& operation, const std::string& error);
    float ProgressOf(const std::string& assetBundleName) const;

    int _loadingFromFileCount = 0;
    std::map<std::string, std::string> _assetBundleUrlDict;
    std::map<std::string, std::shared_ptr<engine::assets::AssetBundle>> _loadedAssetBundles;
    // In the order the bundles were released: the delayed unload takes the first one.
    InsertionOrderedMap<std::string, std::shared_ptr<engine::assets::AssetBundle>> _unloadedAssetBundles;
    std::vector<std::shared_ptr<AssetBundleOperation>> _inProgressOperationList;
    std::map<std::string, std::vector<std::string>> _dependencies;
    std::map<std::string, int> _referencedCounts;
    std::map<std::string, float> _allProgress;
    std::set<std::string> _noDependencySet;
    std::shared_ptr<engine::assets::AssetBundleManifest> _manifest;
};

}  // namespace game
