/*
 * Maps asset paths to bundle and asset names and keeps two static tables: requests that finish
 * over several frames, and assets loaded at once. A request takes its bundle reference when built,
 * fetches its asset when a waiter polls it, and is only time-stamped when its last user releases
 * it. The frame update then runs a housekeeping pass that destroys stamped requests and gives
 * their bundle references back. Synchronous loads count users per path and return the bundle at
 * the last release. The tables are independent, so one path loaded both ways holds two bundle
 * references.
 */
#include "assets/GameAssets.h"

#include <malloc.h>

#include <algorithm>
#include <cctype>

#include "state/Global.h"
#include "assets/AssetBundleManager.h"
#include "core/I18NManager.h"
#include "core/KTDebug.h"
#include "core/LanguageController.h"
#include "core/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/Sleep.h"
#include "engine/Time.h"
#include "engine/assets/AssetBundle.h"
#include "sdk/core/EnumExtensions.h"
#include "core/ProcessState.h"

ISLAND_PROCESS_STATE("GameAssets", &game::GameAssets::Reset);

namespace game {

namespace {

constexpr std::string_view kDynamicModulesPrefix = "DynamicModules/";

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // plain char can give for non-ASCII bytes.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool IsDynamicModule(std::string_view path) { return !path.empty() && path.starts_with(kDynamicModulesPrefix); }

float Now() { return engine::Time::time(); }

}  // namespace

// ---- GameAssetRequest ----

GameAssetRequest::GameAssetRequest(const engine::assets::AssetType& type, std::string path)
    : _type(&type), _path(std::move(path)) {
    const bool parsed = IsDynamicModule(_path) ? ParseDynamicPath(_path, _assetName, _assetBundleName)
                                               : ParsePath(_path, _assetName, _assetBundleName);
    // Without an operation, keepWaiting ends at once and Destroy has no bundle reference to
    // return.
    if (!parsed) return;
    _operation = AssetBundleManager::Load(_assetBundleName);
    // Set whatever the load's outcome, so a failed load also gives its reference back in Destroy.
    _bundleLoaded = true;
}

// The asset is fetched only here, so a request that nobody polls keeps Asset() null even after its
// bundle has arrived. False means the wait is over, not that it succeeded: after a failure
// IsDone() stays false.
bool GameAssetRequest::keepWaiting() {
    if (_asset || !_operation) return false;
    if (!_operation->IsDone()) return true;
    if (_operation->Error().empty()) {
        if (const auto& bundle = _operation->Bundle()) _asset = bundle->LoadAsset(_assetName, *_type);
    } else {
        _error = _operation->Error();
        KTDebug::LogErrorFormat(LogTag, "[GameAssetRequest] Load fail: {0}, error = {1}", _path, _error);
    }
    // With the operation gone, later polls return at once and a failure is logged only once.
    _operation.reset();
    return false;
}

void GameAssetRequest::Unload() {
    // Nothing is freed here. The stamp only makes the request a candidate for housekeeping, and a
    // LoadAsync that comes first takes it back through Reload with its asset still in place.
    if (--_referencedCount <= 0) _unloadTime = Now();
}

void GameAssetRequest::Reload() {
    ++_referencedCount;
    _unloadTime = -1;
}

bool GameAssetRequest::CanDestroy() const { return !_operation || _operation->IsDone(); }

bool GameAssetRequest::Destroy() {
    // A load that has ended needs no waiter to be let go of.
    if (!CanDestroy()) return false;
    _operation.reset();
    _asset.reset();
    // The flag is cleared right after, so a second Destroy cannot return the same bundle reference
    // twice.
    if (_bundleLoaded) AssetBundleManager::Unload(_assetBundleName);
    _bundleLoaded = false;
    return true;
}

void GameAssetRequest::Cancel() {
    // Dropping the operation first makes CanDestroy true, so the Destroy below cannot refuse.
    _operation.reset();
    Destroy();
}

// Only the bundle name is lowered; the asset name keeps its case. "Platform/X/Logo" gives asset
// "Logo" in bundle "assets/platform/x".
bool GameAssetRequest::ParsePath(std::string_view path, std::string& assetName, std::string& assetBundleName,
                                 std::string_view logTag) {
    const std::size_t i = path.rfind('/');
    if (i == std::string_view::npos) {
        KTDebug::LogError(logTag, "Invild path:" + std::string(path));
        return false;
    }
    assetName = std::string(path.substr(i + 1));
    // Paths that start with "Common" keep just their first part, so "Common/TextureAssets/PetIcon"
    // lands in "assets/common".
    const std::string_view directory = path.starts_with("Common") ? path.substr(0, path.find('/')) : path.substr(0, i);
    assetBundleName = Lower(std::string(Directory) + std::string(directory));
    return true;
}

bool GameAssetRequest::ParseDynamicPath(std::string_view path, std::string& assetName, std::string& assetBundleName) {
    const std::size_t i = path.rfind('/');
    if (i == std::string_view::npos) {
        KTDebug::LogError(LogTag, "Invild path:" + std::string(path));
        return false;
    }
    assetName = std::string(path.substr(i + 1));
    assetBundleName = GetDynamicBundleName(path, i);
    return true;
}

bool GameAssetRequest::ParseDynamicPath(std::string_view path, std::string& assetBundleName) {
    std::string assetName;
    return ParseDynamicPath(path, assetName, assetBundleName);
}

// The plain name is also the key for the versioned lookup, so it must be lowered and joined first.
// "DynamicModules/Dungeon/MainView" becomes "dynamicmodules_dungeon_mainview"; an empty answer
// from the lookup keeps that name.
std::string GameAssetRequest::GetDynamicBundleName(std::string_view path, std::size_t index) {
    std::string plain = Lower(path.substr(0, std::min(index, path.size())));
    std::replace(plain.begin(), plain.end(), '/', '_');
    std::string versioned = I18NManager::Instance()->QueryDynamicModuleAssetABName(plain);
    return versioned.empty() ? plain : versioned;
}

// ---- GameAssets ----

std::shared_ptr<GameAssetRequest> GameAssets::LoadAsync(const engine::assets::AssetType& type, const std::string& path) {
    // A hit ignores the type argument and keeps the one from the first call. It also returns a
    // failed request as it is, so the load is not tried again until that request has been
    // destroyed.
    if (auto it = s_requests.find(path); it != s_requests.end()) {
        it->second->Reload();
        return it->second;
    }
    auto request = std::make_shared<GameAssetRequest>(type, path);
    s_requests[path] = request;
    return request;
}

std::shared_ptr<engine::assets::Asset> GameAssets::Load(const engine::assets::AssetType& type, const std::string& path) {
    if (auto it = s_loadedAssets.find(path); it != s_loadedAssets.end()) {
        ++it->second.ReferencedCount;
        const auto& asset = it->second.Asset;
        return asset && asset->kind() == type.kind ? asset : nullptr;
    }
    std::string assetName, bundleName;
    // ParsePath serves here for dynamic-module paths too. They become "assets/dynamicmodules/...",
    // which AllowSyncLoad refuses.
    if (!GameAssetRequest::ParsePath(path, assetName, bundleName)) return nullptr;
    if (!AllowSyncLoad(path, bundleName)) {
        KTDebug::LogError(LogTag, "This asset can't be sync load:" + path);
        return nullptr;
    }
    auto bundle = AssetBundleManager::LoadSync(bundleName);
    if (!bundle) {
        // Nothing is recorded that a release could find, so the reference goes now.
        AssetBundleManager::Unload(bundleName);
        return nullptr;
    }
    auto asset = bundle->LoadAsset(assetName, type);
    // A missing asset is recorded as null as well, so the matching Unload can find the path and
    // return the bundle reference.
    s_loadedAssets[path] = LoadedGameAsset{asset, 1};
    return asset;
}

// The empty checks matter before Awake has set the prefixes, since every path starts with an empty
// string. Bundle names are compared in lower case, the path prefixes with exact case.
// "Sync/UI/Logo" passes through "assets/sync/ui", while "Sync/Logo" gives "assets/sync" and does
// not match.
bool GameAssets::AllowSyncLoad(std::string_view path, std::string_view bundleName) {
    return bundleName.starts_with("assets/sync/") || (!s_localizationPath.empty() && path.starts_with(s_localizationPath)) ||
           (!s_platformPath.empty() && path.starts_with(s_platformPath)) || bundleName == "assets/common";
}

void GameAssets::Unload(const std::string& path) {
    auto it = s_loadedAssets.find(path);
    if (it == s_loadedAssets.end()) return;
    if (--it->second.ReferencedCount >= 1) return;
    // This copy keeps the asset alive past the erase, for the unloading further down.
    const std::shared_ptr<engine::assets::Asset> asset = it->second.Asset;
    s_loadedAssets.erase(it);
    std::string assetName, bundleName;
    if (!GameAssetRequest::ParsePath(path, assetName, bundleName, LogTag)) return;
    AssetBundleManager::Unload(bundleName);
    // Unloading the bundle itself frees the asset.
    if (AssetBundleManager::GetReferencedCount(bundleName) < 1) return;
    if (!asset) return;
    if (auto sprite = engine::assets::AssetCast<engine::assets::Sprite>(asset)) {
        if (sprite->texture()) sprite->texture()->Unload();
        sprite->Unload();
    } else if (auto texture = engine::assets::AssetCast<engine::assets::Texture2D>(asset)) {
        texture->Unload();
    } else {
        // Other kinds are not unloaded directly; a sweep is set for 10 seconds later, and each
        // further release of this sort pushes it back.
        s_unloadUnusedTime = Now() + UnloadUnusedDelay;
    }
}

void GameAssets::Unload(const std::shared_ptr<engine::assets::Asset>& asset) {
    for (const auto& [path, record] : s_loadedAssets) {
        if (record.Asset == asset) {
            // The path is copied because Unload erases the record that owns the key and still
            // parses the path afterwards. The loop must also end here, as its iterator is gone.
            const std::string found = path;
            Unload(found);
            return;
        }
    }
}

void GameAssets::UnloadUnusedAssets() {
    for (auto it = s_requests.begin(); it != s_requests.end();) {
        if (it->second->UnloadTime() > 0) {
            it->second->Cancel();
            it = s_requests.erase(it);
        } else {
            ++it;
        }
    }
    // Comes after the loop so that the bundle references just given back by the cancelled requests
    // are already counted.
    AssetBundleManager::UnloadUnused();
    Sweep();
    s_unloadUnusedTime = Now() + UnloadUnusedDelay;
}

void GameAssets::Sweep() {
    // Assets here are freed with their last holder; the sweep is the engine's chance to
    // report what is left.
    ++s_sweeps;
    KTDebug::LogDebugFormat(LogTag, "Unused assets swept, textures in memory = {0}",
                            engine::assets::Texture2D::totalTextureMemory());
}

namespace {
// Shared by Housekeeping and Update, which must agree on it, or the component would wake on frames
// where the pass does nothing.
constexpr int kHousekeepingFrames = 37;
}  // namespace

// Each pass does at most one thing: it destroys one request or runs a due sweep. Five waiting
// requests therefore need two passes to get down to three.
void GameAssets::Housekeeping() {
    if (engine::Time::frameCount() % kHousekeepingFrames != 0) return;
    if (Global::gameStatus == GameStatus::Loading) return;
    const float now = Now();
    float oldest = now;
    GameAssetRequest* candidate = nullptr;
    std::string candidatePath;
    int waiting = 0;
    for (const auto& [path, request] : s_requests) {
        // A request waits once released at a game time above 0.
        if (request->UnloadTime() <= 0) continue;
        // Requests that still load count here too: three finished and one loading make four, over
        // the limit of 3, and the oldest finished one goes.
        ++waiting;
        // One whose bundle still loads cannot go yet; it must not hold up the others.
        if (request->UnloadTime() < oldest && request->CanDestroy()) {
            oldest = request->UnloadTime();
            candidate = request.get();
            candidatePath = path;
        }
    }
    // With four waiting, the oldest goes even if released a second ago; with three or fewer it
    // must have waited more than 10 seconds.
    if (candidate && (waiting > MaxCacheCount || now - candidate->UnloadTime() > MaxCacheTime)) {
        if (candidate->Destroy()) s_requests.erase(candidatePath);
    } else if (s_unloadUnusedTime > 0 && now > s_unloadUnusedTime) {
        Sweep();
        s_unloadUnusedTime = -1;
    }
}

// Bundle references are not given back here. The path prefixes stay empty until the next Awake, so
// synchronous loads that depend on them are refused until then.
void GameAssets::Reset() {
    s_requests.clear();
    s_loadedAssets.clear();
    s_unloadUnusedTime = -1;
    s_platformPath.clear();
    s_localizationPath.clear();
    s_sweeps = 0;
}

void GameAssets::Awake() {
    s_platformPath = StringUtils::Format("Platform/{0}/", pivotra::EnumExtensions::GetName(Global::CurrentPlatform()));
    // The language is read once; a later change does not move this prefix until Awake runs again.
    s_localizationPath = StringUtils::Format("Localization/{0}/", LanguageController::Instance()->CurrentLanguage());
    engine::DontDestroyOnLoad(&gameObject());
}

void GameAssets::Start() { _listening = true; }

void GameAssets::Update() {
    Housekeeping();
    const int frame = engine::Time::frameCount();
    engine::CatchUpAtRest(*this);  // the housekeeping frees what nobody holds
    // Wakes on the next multiple of 37, the only frames on which Housekeeping acts: from frame 80
    // that is 80 - 6 + 37 = 111.
    engine::SleepUntilFrame(*this, frame - frame % kHousekeepingFrames + kHousekeepingFrames);
}

void GameAssets::OnLowMemory() {
    if (!_listening) return;
    // Taken before the unloading, so the log shows the memory in use when the warning came;
    // uordblks is the number of bytes malloc has handed out.
    const struct mallinfo2 memory = mallinfo2();
    KTDebug::LogErrorFormat(LogTag, "Low Memory! texture={0}, system={1}", engine::assets::Texture2D::totalTextureMemory(),
                            memory.uordblks);
    UnloadUnusedAssets();
}

void GameAssets::OnDestroy() { _listening = false; }

}  // namespace game
