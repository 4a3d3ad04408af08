/*
 * Fills the shared asset registry and answers Global's head and flag lookups from it.
 * PreloadOnStartup leads to PreLoadAssets, which loads the manifest and the bundles before it
 * requests the launch cache; LoadAssetAsync then hands that template to FillFromLaunchCache, where
 * the typed helpers unpack its std::any entries into the fields. Until that has run, the head and
 * flag lists are empty and their lookups return null. LoadPrefab, InstantiateUnderContainer and
 * GetObjectPool stand apart from this path and load synchronously on demand.
 */
#include "assets/GlobalAssets.h"

#include <algorithm>
#include <cctype>

#include "state/Global.h"
#include "assets/AssetBundleManager.h"
#include "assets/GameAssets.h"
#include "assets/SafeAreaAdaptiver.h"
#include "assets/TopTip.h"
#include "core/KTDebug.h"
#include "core/StringUtils.h"
#include "engine/Time.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "sdk/core/EnumExtensions.h"

namespace game {

namespace {

std::string Lower(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Entries of another kind than the one expected read as empty.
engine::GameObject* TemplateOf(const std::any& entry) {
    // The pointer form of any_cast yields null on a type mismatch instead of throwing.
    const auto* go = std::any_cast<engine::GameObject*>(&entry);
    return go ? *go : nullptr;
}

template <class T>
std::shared_ptr<T> AssetOf(const std::any& entry) {
    // any_cast matches the stored type exactly, so the entry must hold a shared_ptr to the base
    // Asset; a shared_ptr<Material> put in directly would read as empty. The narrowing to T
    // happens afterwards in AssetCast.
    const auto* asset = std::any_cast<std::shared_ptr<engine::assets::Asset>>(&entry);
    return asset ? engine::assets::AssetCast<T>(*asset) : nullptr;
}

template <class T>
T* ComponentOf(const std::any& entry) {
    engine::GameObject* go = TemplateOf(entry);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

// ---- Global's registry ----

GlobalAssets& Global::Assets() {
    // Built on the first call, which is also when the constructor reads the current platform for
    // the login bundle's name; a later platform change does not alter that list.
    if (!mAssets) mAssets = std::make_shared<GlobalAssets>();
    return *mAssets;
}

std::shared_ptr<engine::assets::Sprite> Global::GetHead(int head) {
    const auto& sprites = Assets().HeadSprites();
    if (sprites.empty()) return nullptr;
    // Head numbers count from 1, and zero or less falls back to the first picture. Numbers past
    // the end wrap: with 10 sprites, head 11 gives index 10, then 10 % 10 = 0. The 64-bit
    // subtraction keeps the smallest int from overflowing.
    const std::int64_t index = std::max<std::int64_t>(0, std::int64_t{head} - 1);
    return sprites[static_cast<std::size_t>(index) % sprites.size()];
}

std::shared_ptr<engine::assets::Sprite> Global::GetUnionFlag(int flag) {
    const auto& sprites = Assets().UnionFlagSprites();
    if (sprites.empty()) return nullptr;
    // Flags count from 0, unlike heads: with 10 sprites, flag 12 gives sprite 2, and a negative
    // flag gives sprite 0.
    return sprites[static_cast<std::size_t>(std::max(0, flag)) % sprites.size()];
}

// ---- GlobalAssets ----

GlobalAssets::GlobalAssets()
    : _preloadABList{"assets/fonts",
                     Lower(StringUtils::Format("assets/platform/{0}/LoginButton",
                                               pivotra::EnumExtensions::GetName(Global::CurrentPlatform()))),
                     "assets/common_reward", "assets/common"} {}

engine::Routine GlobalAssets::PreloadOnStartup() {
    if (_isPreLoading) {
        while (_isPreLoading) co_await engine::NextFrame{};
        co_return;
    }
    co_await PreLoadAssets();
}

engine::Routine GlobalAssets::PreLoadAssets() {
    if (_isPreloaded) co_return;
    // Raised before the first await, so a PreloadOnStartup call that arrives while the manifest
    // loads waits instead of starting a second preload.
    _isPreLoading = true;
    co_await AssetBundleManager::LoadManifest();
    // One after another; the references stay for the process's life.
    for (const std::string& name : _preloadABList) co_await AssetBundleManager::Load(name);
    SafeAreaAdaptiver::Initialize();
    // Timing starts after the bundles, so the logged cost covers just the launch cache's load and
    // fill.
    const double start = engine::Time::realtimeSinceStartupAsDouble();
    // The callback captures this, so the registry must outlive the request.
    std::function<void(engine::GameObject*)> fill = [this](engine::GameObject* launchCache) {
        FillFromLaunchCache(launchCache);
    };
    co_await LoadAssetAsync(LaunchCachePath, fill);
    KTDebug::LogInfo(LogTag, "PreLoadAssets Cost " +
                                 StringUtils::Format("{0}", engine::Time::realtimeSinceStartupAsDouble() - start));
    // Nothing suspends between these two lines, so a waiter that sees _isPreLoading drop also
    // finds _isPreloaded set.
    _isPreloaded = true;
    _isPreLoading = false;
}

engine::Routine GlobalAssets::LoadAssetAsync(std::string assetPath, std::function<void(engine::GameObject*)> onFinish) {
    auto request = GameAssets::LoadAsync<engine::assets::Prefab>(assetPath);
    co_await request;
    auto prefab = request->Get<engine::assets::Prefab>();
    // The callback runs before this routine ends, so whoever awaits it can rely on the callback's
    // work being done.
    if (onFinish) onFinish(prefab ? prefab->gameObject() : nullptr);
}

void GlobalAssets::FillFromLaunchCache(engine::GameObject* launchCache) {
    ObjectCache* cache = launchCache ? launchCache->GetComponent<ObjectCache>() : nullptr;
    // Without a cache component the fields stay as they were, and PreLoadAssets still marks the
    // preload as done.
    if (!cache) return;
    GlobalCanvasPrefab_ = TemplateOf(cache->Get("GlobalCanvas"));
    BlackMaskPrefab_ = TemplateOf(cache->Get("PopupBlackMask"));
    LoadingPrefab_ = TemplateOf(cache->Get("Loading"));
    TopTip::Initialize(TemplateOf(cache->Get("TopTip")));
    Curves_ = ComponentOf<CurveRecord>(cache->Get("CurveRecord"));
    _uiGreyMaterial = AssetOf<engine::assets::Material>(cache->Get("UIGrey"));
    _uiGreyWithAlphaMaterial = AssetOf<engine::assets::Material>(cache->Get("UIGreyWithAlpha"));
    SlotPrefab_ = TemplateOf(cache->Get("Slot"));
    HeadMaterial_ = AssetOf<engine::assets::Material>(cache->Get("HeadMaterial"));
    RewardAssets_ = ComponentOf<SpriteCache>(cache->Get("RewardAssets"));
    // The sprite lists are replaced only when their component is found; the pointer fields around
    // them are overwritten even with null.
    if (auto* heads = ComponentOf<SpriteAssets>(cache->Get("HeadSprites"))) HeadSprites_ = heads->sprites;
    if (auto* flags = ComponentOf<SpriteAssets>(cache->Get("UnionFlagSprites"))) UnionFlagSprites_ = flags->sprites;
    UIMainPrefab_ = TemplateOf(cache->Get("UIMainPrefab"));
    UserCardAsset_ = ComponentOf<ObjectCache>(cache->Get("UserCardAsset"));
    NavigationPagePrefab_ = TemplateOf(cache->Get("NavigationPage"));
    UIBuildPrefab_ = TemplateOf(cache->Get("UIBuild"));
}

engine::Transform& GlobalAssets::Container() {
    if (!_container) {
        engine::GameObject* go = engine::GameObject::Create("GlobalAssets");
        engine::DontDestroyOnLoad(go);
        _container = &go->transform();
    }
    return *_container;
}

engine::GameObject* GlobalAssets::LoadPrefab(const std::string& path) {
    auto it = _loadedPrefabDict.find(path);
    if (it == _loadedPrefabDict.end()) {
        auto prefab = GameAssets::Load<engine::assets::Prefab>(path);
        // A failed load is stored as null too, so later calls for that path return null without
        // trying again.
        it = _loadedPrefabDict.emplace(path, prefab ? prefab->gameObject() : nullptr).first;
    }
    return it->second.get();
}

// Makes a new instance on each call; LoadComponent does the caching, and it comes back here on its
// next call if no component of the wanted type was found.
engine::GameObject* GlobalAssets::InstantiateUnderContainer(const std::string& path) {
    auto prefab = GameAssets::Load<engine::assets::Prefab>(path);
    if (!prefab || !prefab->gameObject()) return nullptr;
    return engine::Instantiate(*prefab->gameObject(), &Container());
}

ObjectPool& GlobalAssets::GetObjectPool(const std::string& path, int poolSize) {
    auto it = _objectPoolDict.find(path);
    if (it == _objectPoolDict.end()) {
        auto prefab = GameAssets::Load<engine::assets::Prefab>(path);
        // poolSize counts only on the first request for a path; later calls get the existing pool
        // whatever size they pass. The unique_ptr keeps a pool's address stable as the map grows.
        it = _objectPoolDict
                 .emplace(path, std::make_unique<ObjectPool>(prefab ? prefab->gameObject() : nullptr, poolSize, false, true))
                 .first;
    }
    return *it->second;
}

// Null until the preload has filled the material.
std::shared_ptr<engine::assets::Material> GlobalAssets::GetImageGreyMaterial(const engine::ui::Graphic*) const {
    return _uiGreyMaterial;
}

}  // namespace game
