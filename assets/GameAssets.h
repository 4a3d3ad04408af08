#pragma once
// The asset facade: features ask for assets by path ("Common/TextureAssets/PetIcon",
// "DynamicModules/Dungeon/MainView/UI_DungeonMain"); the directory names the bundle
// and the last part the asset. Two roads:
// - LoadAsync<T>(path): one counted GameAssetRequest per path, waitable
//   (`co_await request`), for any bundle, packed or downloaded;
// - Load<T>(path): at once, only for the bundles inside the package that allow it
//   (AllowSyncLoad).
// Every LoadAsync or Load is matched by exactly one release (request->Unload(),
// GameAssets::Unload(path)). Released requests are kept for reuse and destroyed by the
// housekeeping on every 37th frame (not while loading): the oldest one as soon as more
// than MaxCacheCount wait, or once it has waited MaxCacheTime. Engine thread only.
//
// GameAssets is a component on the persistent game-manager object; its tables are
// static and exist before it.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/InsertionOrderedMap.h"
#include "engine/Component.h"
#include "engine/assets/Asset.h"

namespace game {

class AssetBundleOperation;

class GameAssetRequest {
public:
    static constexpr const char* Directory = "assets/";
    static constexpr const char* DynamicModuleDirectory = "assets/dynamicmodules/";
    static constexpr const char* LogTag = "GameAssetRequest";

    // Parses the path and starts its bundle load (one reference on the bundle and its
    // dependencies).
    GameAssetRequest(const engine::assets::AssetType& type, std::string path);

    const std::string& path() const { return _path; }
    const std::string& assetName() const { return _assetName; }
    const std::string& assetBundleName() const { return _assetBundleName; }
    int referencedCount() const { return _referencedCount; }
    // Null until loaded, and after a failure or when the bundle lacks the asset.
    const std::shared_ptr<engine::assets::Asset>& Asset() const { return _asset; }
    template <class T>
    std::shared_ptr<T> Get() const {
        return engine::assets::AssetCast<T>(_asset);
    }
    // Set only when the bundle load failed.
    const std::string& Error() const { return _error; }
    // Game time at which the count last fell to 0; -1 while referenced.
    float UnloadTime() const { return _unloadTime; }
    bool IsDone() const { return _asset != nullptr; }

    // The wait's step, once per frame: true while the bundle still loads.
    bool keepWaiting();

    void Unload();
    void Reload();
    // The final release; refused while the bundle still loads.
    bool Destroy();
    // The final release, also while the bundle still loads: the load is let go of, and
    // the loader unloads a bundle that arrives for nobody.
    void Cancel();
    bool CanDestroy() const;

    // Ordinary paths: the bundle "assets/" + the lower-case directory ("Common/..." all
    // in "assets/common"). False (logged) for a path without "/".
    static bool ParsePath(std::string_view path, std::string& assetName, std::string& assetBundleName,
                          std::string_view logTag = LogTag);
    // "DynamicModules/..." paths: the lower-case directory with "/" turned into "_",
    // or its versioned name from the language resources.
    static bool ParseDynamicPath(std::string_view path, std::string& assetName, std::string& assetBundleName);
    static bool ParseDynamicPath(std::string_view path, std::string& assetBundleName);
    // The dynamic-module bundle of the directory path[0, index).
    static std::string GetDynamicBundleName(std::string_view path, std::size_t index);

private:
    const engine::assets::AssetType* _type;
    std::string _path;
    std::string _assetName;
    std::string _assetBundleName;
    int _referencedCount = 1;
    std::shared_ptr<AssetBundleOperation> _operation;
    bool _bundleLoaded = false;  // a bundle reference is held
    std::shared_ptr<engine::assets::Asset> _asset;
    std::string _error;
    float _unloadTime = -1;
};

struct LoadedGameAsset {
    std::shared_ptr<engine::assets::Asset> Asset;
    int ReferencedCount = 1;
};

class GameAssets : public engine::Component {
public:
    static constexpr int MaxCacheCount = 3;
    static constexpr float MaxCacheTime = 10.0f;
    static constexpr float UnloadUnusedDelay = 10.0f;
    static constexpr const char* LogTag = "GameAssets";

    template <class T>
    static std::shared_ptr<GameAssetRequest> LoadAsync(const std::string& path) {
        return LoadAsync(T::Type(), path);
    }
    static std::shared_ptr<GameAssetRequest> LoadAsync(const engine::assets::AssetType& type, const std::string& path);

    // Null outside the synchronous bundles, and when the asset is missing or of another
    // kind (the count is raised all the same when the path is recorded).
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return engine::assets::AssetCast<T>(Load(T::Type(), path));
    }
    static std::shared_ptr<engine::assets::Asset> Load(const engine::assets::AssetType& type, const std::string& path);

    static void Unload(const std::string& path);
    static void Unload(const std::shared_ptr<engine::assets::Asset>& asset);
    // Destroys every released request, cancelling those whose bundle still loads (so a
    // load begun before a logout leaves nothing to the next login), unloads the bundles
    // waiting for their delayed unload and sweeps unused assets (logout, low memory).
    static void UnloadUnusedAssets();
    static bool AllowSyncLoad(std::string_view path, std::string_view bundleName);

    static const std::string& PlatformPath() { return s_platformPath; }
    static const std::string& LocalizationPath() { return s_localizationPath; }

    // The tables, for tests and the debug console.
    static const InsertionOrderedMap<std::string, std::shared_ptr<GameAssetRequest>>& Requests() { return s_requests; }
    static const std::map<std::string, LoadedGameAsset>& LoadedAssets() { return s_loadedAssets; }
    static float UnloadUnusedTime() { return s_unloadUnusedTime; }
    // Sweeps of unused assets run so far.
    static int UnusedAssetSweeps() { return s_sweeps; }
    // Forgets every table (tests; the bundle layer has its own reset).
    static void Reset();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnLowMemory() override;
    void OnDestroy() override;

private:
    static void Housekeeping();
    static void Sweep();

    // In the order the requests were made: housekeeping keeps the first of equal times.
    static inline InsertionOrderedMap<std::string, std::shared_ptr<GameAssetRequest>> s_requests;
    static inline std::map<std::string, LoadedGameAsset> s_loadedAssets;
    static inline float s_unloadUnusedTime = -1;
    static inline std::string s_platformPath;
    static inline std::string s_localizationPath;
    static inline int s_sweeps = 0;
    bool _listening = false;
};

}  // namespace game
