/*
 * Gives the rest of the game one static entry to bundles and decides from a name alone where a
 * bundle lives. Loading calls are passed to a single AssetBundleLoader, which comes back here for
 * the address: a local path for packed names, otherwise a CDN address built from the listed file
 * name. Initialize builds the island and scene lists from the configuration, and
 * UnInitializeAndUnloadIsland releases the island bundles and empties them. The base address and
 * local path are computed once and kept until Reset, so the CDN root has to be known before the
 * first download address is asked for.
 */
#include "assets/AssetBundleManager.h"

#include "state/IIsland.h"
#include "core/Services.h"

#include <algorithm>
#include <filesystem>

#include "state/Global.h"
#include "assets/AssetBundleLoader.h"
#include "assets/BundleCache.h"
#include "core/ConfigCenterMgr.h"
#include "assets/WebRequestAssetBundleLoader.h"
#include "core/I18NManager.h"
#include "core/ILocalisationBundles.h"
#include "core/KTDebug.h"
#include "core/StringUtils.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFile.h"
#include "proto/ConfigKeys.h"
#include "table.pb.h"
#include "core/ProcessState.h"

ISLAND_PROCESS_STATE("AssetBundleManager", &game::AssetBundleManager::Reset);

namespace game {

namespace {
// Set by the first Loader() call and cleared by Reset.
engine::Ref<AssetBundleLoader> s_loader;
// The island id at index 0 of the island list; GetIslandAsset subtracts it, so it has to change
// together with that list.
int s_minIslandId = 1;

// The localisation resources load their bundles through this layer.
class LocalisationBundles final : public ILocalisationBundles {
public:
    std::string GetBundleNameByFileName(std::string_view fileName) override {
        return AssetBundleManager::GetBundleNameByFileName(fileName);
    }
    std::shared_ptr<engine::assets::AssetBundle> GetLoaded(const std::string& bundleName) override {
        return AssetBundleManager::GetLoaded(bundleName);
    }
    void SetLoadedAssetBundles(const std::string& bundleName,
                               std::shared_ptr<engine::assets::AssetBundle> bundle) override {
        AssetBundleManager::SetLoadedAssetBundles(bundleName, std::move(bundle));
    }
    bool IsPackedAssetBundle(const std::string& bundleName) override {
        return AssetBundleManager::IsPackedAssetBundle(bundleName);
    }
    void Unload(const std::string& bundleName) override { AssetBundleManager::Unload(bundleName); }
    // Fetches outside the loader: no reference, no download slot and no retry after a stall. The
    // callback gets whatever the fetch holds at its end, and the fetch object lives until the
    // callback has returned.
    engine::Routine LoadFromWeb(std::string url, BundleCallback done) override {
        WebRequestAssetBundleLoader fetch(std::move(url), false);
        while (!fetch.IsDone()) co_await engine::NextFrame{};
        if (done) done(fetch.AssetBundle());
    }
};

LocalisationBundles s_localisationBundles;

void ProvideLocalisationBundles() {
    // A provider that is already registered stays in place. The second argument is the owner key
    // by which Reset removes this one.
    if (!Services::Has<ILocalisationBundles>())
        Services::Provide<ILocalisationBundles>(s_localisationBundles, &s_localisationBundles);
}

ConfigCenterMgr::Table Table(std::string_view key) {
    ConfigCenterMgr* config = ConfigCenterMgr::Instance();
    // Null while there is no configuration manager; the callers below treat that like a missing
    // table.
    return config ? config->GetConfig(key) : nullptr;
}

int SceneTableCount() {
    auto scenes = ConfigCenterMgr::As<pb::SceneConfigAry>(Table(pb::ConfigKeys::SceneConfig));
    return scenes ? scenes->ary_size() : 0;
}

// Each record overwrites the last: the last record's limits hold.
bool InitMapThemeConfigFromTable() {
    auto categories = ConfigCenterMgr::As<pb::SceneCategoryConfigAry>(Table(pb::ConfigKeys::SceneCategoryConfig));
    // False means that the table is missing. A table without records still gives true, with no
    // limits passed on.
    if (!categories) return false;
    for (const pb::SceneCategoryConfig& category : categories->ary())
        Services::Get<IIsland>().InitMapThemeConfig(static_cast<int>(category.maxopenthemeid()),
                                           static_cast<int>(category.minthemeid()));
    return true;
}
}  // namespace

// Nearly all calls below come through here, so even a query such as GetReferencedCount creates the
// loader. The services that depend on it are registered in the same step.
AssetBundleLoader& AssetBundleManager::Loader() {
    if (!s_loader) {
        engine::GameObject* go = engine::GameObject::Create("AssetBundleLoader");
        engine::DontDestroyOnLoad(go);
        s_loader = go->AddComponent<AssetBundleLoader>();
        ProvideLocalisationBundles();
        BundleCache::Provide();
    }
    return *s_loader;
}

std::shared_ptr<AssetBundleOperation> AssetBundleManager::Load(const std::string& name) {
    return Loader().LoadAsync(name, false);
}

std::shared_ptr<engine::assets::AssetBundle> AssetBundleManager::LoadSync(const std::string& name) {
    return Loader().Load(name, false);
}

std::shared_ptr<engine::assets::AssetBundle> AssetBundleManager::GetLoaded(const std::string& name) {
    return Loader().GetLoaded(name);
}

void AssetBundleManager::Unload(const std::string& name) { Loader().Unload(name); }
void AssetBundleManager::UnloadUnused() { Loader().UnloadUnused(); }
int AssetBundleManager::GetReferencedCount(const std::string& name) { return Loader().GetReferencedCount(name); }

void AssetBundleManager::SetLoadedAssetBundles(const std::string& name, std::shared_ptr<engine::assets::AssetBundle> bundle) {
    Loader().SetLoadedAssetBundles(name, std::move(bundle));
}

void AssetBundleManager::SetUrl(const std::string& name, const std::string& url) { Loader().SetUrl(name, url); }
std::string AssetBundleManager::GetAssetBundleUrl(const std::string& name) { return Loader().GetAssetBundleUrl(name); }

// The configured names win over the prefix rule, so a listed name counts as packed even under
// "assets/dynamicmodules/". Otherwise "assets/ui/shop" is packed and "assets/dynamicmodules/shop"
// is not. The closing slash matters: "assets/dynamicmodules_x" is packed.
bool AssetBundleManager::IsPackedAssetBundle(std::string_view name) {
    for (const std::string& packed : Config::PackedAssetBundles)
        if (packed == name) return true;
    if (name == PlatformFolder) return true;
    return name.starts_with("assets/") && !name.starts_with("assets/dynamicmodules/");
}

std::string AssetBundleManager::GetLocalAssetBundlePath(std::string_view name) {
    // An invalid name gives an empty path, so a name with ".." parts cannot lead out of the bundle
    // folder.
    if (!engine::assets::IsValidBundleName(name)) return {};
    if (s_localAssetBundlePath.empty())
        s_localAssetBundlePath =
            (std::filesystem::path(engine::Application::streamingAssetsPath()) / "AssetBundles" / PlatformFolder).string();
    // A valid name is relative, without empty, "." or ".." parts: joined as a path would
    // join it, without taking either apart.
    std::string path;
    // One allocation for the folder, the slash and the name.
    path.reserve(s_localAssetBundlePath.size() + 1 + name.size());
    path.append(s_localAssetBundlePath).push_back('/');
    path.append(name);
    return path;
}

bool AssetBundleManager::IsInPackage(std::string_view address) {
    const std::string package = engine::Application::streamingAssetsPath();
    // Every text starts with the empty one, so without the first test an unset package path would
    // make each address look packed.
    return !package.empty() && address.starts_with(package);
}

std::string AssetBundleManager::AssetBundleBaseUrl() {
    // Joined without a separator, so the root has to bring its own closing slash. A later change
    // of the root has no effect until Reset.
    if (s_AssetBundleBaseUrl.empty()) s_AssetBundleBaseUrl = Global::CdnUrl + DefaultAssetBundleCDNSubdir;
    return s_AssetBundleBaseUrl;
}

std::string AssetBundleManager::ComputeAssetBundleUrl(const std::string& name) {
    if (IsPackedAssetBundle(name)) return GetLocalAssetBundlePath(name);
    const std::optional<std::string> fileName = I18NManager::Instance()->QueryDynamicAssetBundleName(name, true);
    // An unknown name and an empty entry both give "", which the loader does not remember, so the
    // name is looked up again next time.
    if (!fileName || fileName->empty()) return {};
    // The table comes from the server: its file names stay one plain path segment.
    if (!engine::assets::IsValidBundleName(*fileName) || fileName->find('/') != std::string::npos) {
        KTDebug::LogError(DebugTag, "Invalid AssetBundle file name: " + *fileName);
        return {};
    }
    return StringUtils::Format("{0}/{1}/{2}/{3}", AssetBundleBaseUrl(), "AssetBundles", PlatformFolder, *fileName);
}

std::string AssetBundleManager::GetBundleNameByFileName(std::string_view fileName) {
    // The last dash counts: "shop-big-1f2e" gives "shop-big".
    const std::size_t dash = fileName.rfind('-');
    return std::string(dash == std::string_view::npos ? fileName : fileName.substr(0, dash));
}

bool AssetBundleManager::IsCached(const std::string& name) { return Loader().IsCached(name); }

bool AssetBundleManager::NeedDownload(const std::string& name) {
    if (name.empty() || IsPackedAssetBundle(name)) return false;
    // A name that has no address yet is not cached either, so it is reported as needing a
    // download.
    return !IsCached(name);
}

// Runs the load on the loader's own component and waits for its end. It also ends after three
// failed tries, so completion alone does not mean that a manifest is there.
engine::Routine AssetBundleManager::LoadManifest() { co_await Loader().StartRoutine(Loader().LoadManifest()); }

// Global::islandConfigs and Global::userData have to be set first, as both are read without a
// check.
void AssetBundleManager::Initialize() {
    if (s_isInitialized) return;
    const TotalIslandConfig& islands = *Global::islandConfigs;
    UserData& user = *Global::userData;
    // Lowers the shared user record itself, so the highest island stays within the configured
    // range for other readers too.
    if (user.maxIslandId > islands.MaxPlanetConfId) user.maxIslandId = islands.MaxPlanetConfId;
    s_minIslandId = islands.MinPlanetConfId;
    // Both ends are included: 3 to 5 gives three entries with id 3 at index 0. A highest id below
    // the lowest leaves the list empty.
    for (int id = islands.MinPlanetConfId; id <= user.maxIslandId; ++id) s_islandAssetList.emplace_back(id);
    const int scenes = SceneTableCount();
    // Scene ids are taken to run from 1 to the number of records, which is the order GetSceneAsset
    // indexes by.
    for (int id = 1; id <= scenes; ++id) s_sceneAssetList.emplace_back(id);
    // A missing theme table is logged but does not stop the set-up; the lists are usable without
    // it.
    if (!InitMapThemeConfigFromTable()) KTDebug::LogError(DebugTag, "AssetBundleConfig:map_aerial_view_category is null");
    s_isInitialized = true;
}

// The lists name the bundles to release, so they are walked before they are cleared. With the flag
// down, Initialize can build them again.
void AssetBundleManager::UnInitializeAndUnloadIsland() {
    s_isInitialized = false;
    auto releaseAll = [](const std::string& name) {
        // One Unload per reference, as each call also drops one reference on each dependency,
        // matching what each load took.
        for (int count = GetReferencedCount(name); count > 0; --count) Unload(name);
    };
    for (const IslandAsset& island : s_islandAssetList) {
        releaseAll(island.IslandAssetBundleName);
        releaseAll(island.UIIslandAssetBundleName);
    }
    s_islandAssetList.clear();
    s_sceneAssetList.clear();
}

IslandAsset AssetBundleManager::GetIslandAsset(int islandId) {
    if (s_islandAssetList.empty()) return IslandAsset(islandId);
    // Entries start at the lowest configured island, which need not be 1.
    const long long last = static_cast<long long>(s_islandAssetList.size()) - 1;
    // With ids 3 to 5 listed, id 4 gives index 1, id 9 is held at 2 (island 5) and id 0 at 0
    // (island 3). The wider type keeps the subtraction from overflowing for extreme ids.
    const long long index = std::clamp(static_cast<long long>(islandId) - s_minIslandId, 0LL, last);
    return s_islandAssetList[static_cast<std::size_t>(index)];
}

SceneAsset AssetBundleManager::GetSceneAsset(int sceneId) {
    if (s_sceneAssetList.empty()) return SceneAsset(sceneId);
    const int size = static_cast<int>(s_sceneAssetList.size());
    // Ids start at 1 and indexes at 0. With 8 scenes, id 12 gives the eighth and id 0 the first.
    // The empty check above keeps the clamp's upper bound at 1 or more.
    return s_sceneAssetList[static_cast<std::size_t>(std::clamp(sceneId, 1, size) - 1)];
}

void AssetBundleManager::Reset() {
    // The localisation service is registered only along with a loader, so it is removed only if
    // one was made.
    if (s_loader) {
        engine::Destroy(&s_loader->gameObject());
        Services::RemoveAllFor(&s_localisationBundles);
    }
    // The next Loader() call then builds a new object and registers the services again.
    s_loader = nullptr;
    BundleCache::Reset();
    s_isInitialized = false;
    s_islandAssetList.clear();
    s_sceneAssetList.clear();
    s_AssetBundleBaseUrl.clear();
    s_localAssetBundlePath.clear();
    s_minIslandId = 1;
}

}  // namespace game
