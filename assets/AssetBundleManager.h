#pragma once
// The entry of the bundle layer: how bundles are named, which ship inside the package
// and which come from the CDN, where each one lives, whether a downloadable one is in
// the download cache, and the island and aerial-map bundle lists. Loading, counting and
// unloading are the loader's (AssetBundleLoader), made on first use.
//
// Names: "assets/" + the lower-case directory of an asset path; dynamic modules
// ("dynamicmodules_..." with an optional "_" + version); "island_{0}", "ui_island_{0}";
// "map_aerial_view_theme_new_{0}"; "lz4_audios"; the manifest bundle "Android". Packed:
// the names of Config::PackedAssetBundles, the manifest, and "assets/..." outside
// "assets/dynamicmodules/". Every other bundle is downloaded from
// <CDN root>autoab/AssetBundles/Android/<file name>, the file name coming from the
// language resources' "AssetBundleTable". Names are checked (IsValidBundleName) before
// they name a file. Engine thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/AssetBundleOperation.h"
#include "assets/IslandAsset.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"

namespace game {

class AssetBundleLoader;

class AssetBundleManager {
public:
    static constexpr const char* DefaultAssetBundleCDNSubdir = "autoab";
    static constexpr const char* DynamicModulesABNamePart = "dynamicmodules_";
    static constexpr const char* DebugTag = "AssetBundleManager";
    // The platform folder of this build's bundles; also the manifest bundle's name.
    static constexpr const char* PlatformFolder = "Android";

    static AssetBundleLoader& Loader();

    static std::shared_ptr<AssetBundleOperation> Load(const std::string& assetBundleName);
    static std::shared_ptr<engine::assets::AssetBundle> LoadSync(const std::string& assetBundleName);
    static std::shared_ptr<engine::assets::AssetBundle> GetLoaded(const std::string& assetBundleName);
    static void Unload(const std::string& assetBundleName);
    static void UnloadUnused();
    static int GetReferencedCount(const std::string& assetBundleName);
    static void SetLoadedAssetBundles(const std::string& assetBundleName, std::shared_ptr<engine::assets::AssetBundle> bundle);
    static void SetUrl(const std::string& assetBundleName, const std::string& url);
    // The address the loader uses, remembered per name.
    static std::string GetAssetBundleUrl(const std::string& assetBundleName);

    static bool IsPackedAssetBundle(std::string_view assetBundleName);
    static std::string GetLocalAssetBundlePath(std::string_view assetBundleName);
    // The CDN root followed directly by "autoab", fixed on first use.
    static std::string AssetBundleBaseUrl();
    // The text before the last "-"; the whole name without one.
    static std::string GetBundleNameByFileName(std::string_view fileName);
    static bool IsCached(const std::string& assetBundleName);
    static bool NeedDownload(const std::string& assetBundleName);
    // Whether an address lies inside the app package.
    static bool IsInPackage(std::string_view address);
    // The address by the naming rules (the loader remembers it): the packed file, else
    // the CDN address of the file name "AssetBundleTable" lists, else "".
    static std::string ComputeAssetBundleUrl(const std::string& assetBundleName);

    static engine::Routine LoadManifest();

    // Builds the island and scene lists (a second call does nothing).
    static void Initialize();
    // Releases every reference of the island bundles and empties the lists (logout).
    static void UnInitializeAndUnloadIsland();
    // Before Initialize a fresh record; after it the list entry of the id, clamped to
    // the lowest and highest listed island.
    static IslandAsset GetIslandAsset(int islandId);
    static SceneAsset GetSceneAsset(int sceneId);
    static bool IsInitialized() { return s_isInitialized; }
    static const std::vector<IslandAsset>& IslandAssets() { return s_islandAssetList; }

    // Back to the first state: no loader, no lists, no remembered addresses (tests).
    static void Reset();

private:
    static inline bool s_isInitialized = false;
    static inline std::vector<IslandAsset> s_islandAssetList;
    static inline std::vector<SceneAsset> s_sceneAssetList;
    static inline std::string s_AssetBundleBaseUrl;
    static inline std::string s_localAssetBundlePath;
};

}  // namespace game
