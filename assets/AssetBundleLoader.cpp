/*
 * Turns bundle names into opened bundles by moving each name through shared tables: counted,
 * fetched, loaded, parked for unload. LoadAsync queues an operation, and LoadInternal reuses,
 * revives or starts the StartLoad routine, which writes its progress and the opened bundle into
 * those tables. Update reads them, merges in the dependencies' progress and completes an operation
 * at exactly 1, while SetError takes out the ones that fail. Releases go back through
 * UnloadInternal. Dependencies are known only once a manifest is held, so LoadManifest has to
 * finish before ordinary loads.
 */
#include "assets/AssetBundleLoader.h"

#include <algorithm>

#include "state/Global.h"
#include "assets/AssetBundleManager.h"
#include "assets/BundleCache.h"
#include "assets/BaseAssetBundlerLoader.h"
#include "assets/WebRequestAssetBundleLoader.h"
#include "core/KTDebug.h"
#include "core/ProcessState.h"
#include "core/StringUtils.h"
#include "engine/Sleep.h"
#include "engine/Time.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/BundleFile.h"

// ProgressTimeout is a changeable static and so outlives any one loader; this lambda puts the
// default back.
ISLAND_PROCESS_STATE("AssetBundleLoader.ProgressTimeout",
                     [] { game::AssetBundleLoader::ProgressTimeout = game::BundleCache::DefaultProgressTimeout; });

namespace game {

namespace {
// Unscaled time, so a slowed or paused game neither stretches nor stops the stall limits.
double Now() { return engine::Time::unscaledTimeAsDouble(); }
}  // namespace

// The count stops at 0, so one Unload too many leaves no debt that would swallow the next load's
// reference. The entry stays in the table at 0.
void AssetBundleLoader::ModifyReferencedCount(const std::string& name, int delta) {
    int& count = _referencedCounts[name];
    count = std::max(0, count + delta);
}

int AssetBundleLoader::GetReferencedCount(const std::string& name) const {
    auto it = _referencedCounts.find(name);
    return it == _referencedCounts.end() ? 0 : it->second;
}

std::shared_ptr<AssetBundleOperation> AssetBundleLoader::LoadAsync(const std::string& name, bool isManifest) {
    auto operation = std::make_shared<AssetBundleOperation>(name);
    // Queued before the load starts: a routine can fail at once, and SetError reaches only
    // operations that are already in this list.
    _inProgressOperationList.push_back(operation);
    // Update may be sleeping until the next multiple of 23 frames; without the wake the new
    // operation would be looked at late.
    engine::Wake(*this);
    LoadInternal(name, true);
    if (!isManifest) LoadDependencies(name, true);
    return operation;
}

std::shared_ptr<engine::assets::AssetBundle> AssetBundleLoader::Load(const std::string& name, bool isManifest) {
    LoadInternal(name, false);
    if (!isManifest) LoadDependencies(name, false);
    // Null also when just one dependency failed to open. The references taken above stay counted
    // in that case, so the caller still owes an Unload.
    return GetLoaded(name);
}

// Takes the reference first, whatever happens next, then tries the cheapest source: already
// loaded, parked for unload, and last a real load.
void AssetBundleLoader::LoadInternal(const std::string& name, bool async) {
    ModifyReferencedCount(name, 1);
    if (_loadedAssetBundles.count(name)) return;
    // A parked bundle is still open, so moving it back to the loaded table spares a new fetch.
    // Progress goes to 1 with it, because Update completes operations by that number.
    if (auto it = _unloadedAssetBundles.find(name); it != _unloadedAssetBundles.end()) {
        _loadedAssetBundles[name] = it->second;
        _unloadedAssetBundles.erase(it);
        _allProgress[name] = 1;
        return;
    }
    if (async) {
        auto progress = _allProgress.find(name);
        // No entry means never fetched or failed; exactly 1 means an earlier fetch ended but its
        // bundle is gone again. Both start a new routine. A value below 1 belongs to a running
        // fetch, which this request then shares.
        if (progress == _allProgress.end() || progress->second == 1.0f) StartRoutine(StartLoad(name));
        return;
    }
    KTDebug::LogDebug(DebugTag, "Start to Load(sync) AssetBundle: " + name);
    // Only names whose file lies on the device can be opened within the call; a download needs
    // frames to pass.
    if (!(name.starts_with("assets/sync/") || AssetBundleManager::IsPackedAssetBundle(name)) ||
        !engine::assets::IsValidBundleName(name)) {
        KTDebug::LogErrorFormat(DebugTag, "This asset bundle can't be sync load:{0}", name);
        return;
    }
    const double start = Now();
    const std::string path = AssetBundleManager::GetLocalAssetBundlePath(name);
    auto bundle = engine::assets::AssetBundle::LoadFromFile(path);
    if (!bundle) {
        KTDebug::LogErrorFormat(DebugTag, "Load {0} error, path = {1}", name, path);
        return;
    }
    KTDebug::LogDebugFormat(DebugTag, "Load(sync) AssetBundle success. name:{0}, path:{1}; LoadTime:{2:F4}", name, path,
                            Now() - start);
    // An async fetch of the same name may still be running. StartLoad checks this table when it
    // ends and leaves the entry made here in place.
    _loadedAssetBundles[name] = std::move(bundle);
    _allProgress[name] = 1;
}

void AssetBundleLoader::LoadDependencies(const std::string& name, bool async) {
    // Without a manifest nothing is recorded, so the same name is looked up again once there is
    // one. Names found to have no dependencies go into the set and skip the manifest from then on.
    if (!_manifest || _noDependencySet.count(name)) return;
    auto known = _dependencies.find(name);
    if (known == _dependencies.end()) {
        std::vector<std::string> all = _manifest->GetAllDependencies(name);
        if (all.empty()) {
            _noDependencySet.insert(name);
            return;
        }
        known = _dependencies.emplace(name, std::move(all)).first;
    }
    // A copy: loading may fail at once and walk the tables.
    const std::vector<std::string> dependencies = known->second;
    // The manifest's list is taken as it stands, with no descent into the dependencies' own lists.
    // UnloadDependencies walks the same list, which keeps the counts paired.
    for (const std::string& dependency : dependencies) LoadInternal(dependency, async);
}

// A bundle is handed out only together with its recorded dependencies, since its assets may refer
// to theirs. With none recorded, its own entry is enough.
std::shared_ptr<engine::assets::AssetBundle> AssetBundleLoader::GetLoaded(const std::string& name) const {
    auto it = _loadedAssetBundles.find(name);
    if (it == _loadedAssetBundles.end()) return nullptr;
    if (auto deps = _dependencies.find(name); deps != _dependencies.end())
        for (const std::string& dependency : deps->second)
            if (!_loadedAssetBundles.count(dependency)) return nullptr;
    return it->second;
}

bool AssetBundleLoader::IsInUse(const std::string& name) const {
    if (GetReferencedCount(name) > 0 || _loadedAssetBundles.count(name) || _unloadedAssetBundles.contains(name))
        return true;
    auto progress = _allProgress.find(name);
    // A fetch keeps its progress below 1 while it runs, so this also catches one whose references
    // have all been dropped.
    return progress != _allProgress.end() && progress->second < 1;
}

float AssetBundleLoader::ProgressOf(const std::string& name) const {
    auto it = _allProgress.find(name);
    return it == _allProgress.end() ? 0.0f : it->second;
}

// The plain average over the bundle and its dependencies. With the bundle at 1 and two
// dependencies at 0.5 and 0, the result is 1.5 / 3 = 0.5. It reaches 1 only when each part has,
// and a failed or unstarted part counts as 0.
float AssetBundleLoader::GetProgress(const std::string& name) const {
    if (GetLoaded(name)) return 1;
    float progress = ProgressOf(name);
    if (auto deps = _dependencies.find(name); deps != _dependencies.end()) {
        for (const std::string& dependency : deps->second) progress += ProgressOf(dependency);
        progress /= static_cast<float>(deps->second.size() + 1);
    }
    return progress;
}

void AssetBundleLoader::Update() {
    for (std::size_t i = 0; i < _inProgressOperationList.size();) {
        auto& operation = _inProgressOperationList[i];
        operation->SetProgress(GetProgress(operation->AssetBundleName()));
        // Progress 1 does not prove that the bundle is still held: if its references were dropped
        // during the fetch, GetLoaded gives null and the operation ends without a bundle.
        if (operation->Progress() == 1.0f) {
            operation->SetBundle(GetLoaded(operation->AssetBundleName()));
            // The next operation slides into slot i, so the index moves on only in the other
            // branch.
            _inProgressOperationList.erase(_inProgressOperationList.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    const int frame = engine::Time::frameCount();
    if (frame % 23 == 0) {
        for (auto it = _unloadedAssetBundles.begin(); it != _unloadedAssetBundles.end(); ++it) {
            if (GetReferencedCount(it->first) >= 1) continue;
            // This copy keeps the bundle alive past the erase. The erase also ends the use of the
            // iterator, hence the break after one bundle.
            auto bundle = it->second;
            _unloadedAssetBundles.erase(it);
            bundle->Unload(true);
            break;
        }
    }
    // With no load in progress only the release on every 23rd frame is left to do, which
    // reaches nothing outside; a load in progress is looked at on time.
    if (_inProgressOperationList.empty()) {
        engine::CatchUpAtRest(*this);
        // The next multiple of 23: at frame 50 the remainder is 4, so it sleeps until 50 - 4 + 23
        // = 69.
        engine::SleepUntilFrame(*this, frame - frame % 23 + 23);
    } else {
        engine::DueEveryFrame(*this);
    }
}

std::unique_ptr<BaseAssetBundlerLoader> AssetBundleLoader::CreateFetcher(const std::string& url, bool fromPackage) {
    // Headless, the package is a folder: its bundles open from their files, across
    // frames, as the phone's packed-bundle request would.
    if (fromPackage) return std::make_unique<FileABLoader>(engine::assets::AssetBundle::LoadFromFileAsync(url));
    return std::make_unique<WebRequestAssetBundleLoader>(url, fromPackage);
}

// Takes the name by value, because the routine runs on for frames after the caller's string may be
// gone. Both early exits come before the slot is counted, so they have none to give back.
engine::Routine AssetBundleLoader::StartLoad(std::string name) {
    // Marks the fetch as running; a second request for the name sees a value below 1 and starts no
    // other routine.
    _allProgress[name] = 0;
    const double routineStart = Now();
    if (!engine::assets::IsValidBundleName(name)) {
        SetError(name, "Invalid AssetBundle name");
        co_return;
    }
    const std::string url = GetAssetBundleUrl(name);
    if (url.empty()) {
        SetError(name, "Url is empty");
        co_return;
    }
    const bool fromPackage = AssetBundleManager::IsInPackage(url);
    if (!fromPackage) {
        int waited = 0;
        // Packed files skip this wait but still occupy slots, so the count can pass the maximum
        // and hold downloads back for longer.
        while (_loadingFromFileCount >= MaxLoadFromFileCount) {
            if (++waited % 60 == 0) KTDebug::LogDebug(DebugTag, "Maxloading! Waiting in queue, ab = " + name);
            co_await engine::NextFrame{};
        }
    }
    // Nothing suspends between the check above and this line, so two waiting downloads cannot both
    // take the last slot.
    ++_loadingFromFileCount;
    const double idleLimit = ProgressTimeout;
    std::unique_ptr<BaseAssetBundlerLoader> fetcher;
    double tryStart = Now();
    for (int tryTimes = 1; tryTimes <= 3; ++tryTimes) {
        KTDebug::LogDebugFormat(DebugTag, "Start to load ab = {0}, url = {1} \ncached = {2}, tryTimes = {3}", name, url,
                                IsCached(name), tryTimes);
        fetcher = CreateFetcher(url, fromPackage);
        tryStart = Now();
        float lastProgress = 0;
        double lastChange = tryStart;
        int frames = 0;
        bool stalled = false;
        while (!fetcher->IsDone()) {
            const float p = fetcher->Progress();
            if (p != lastProgress) {
                lastProgress = p;
                lastChange = Now();
            } else {
                // The start and the end of a fetch may show no movement for longer. With a limit
                // of 10 s, a fetch stuck at 0 or 1 gets 20 s and one stuck at 0.4 gets 10 s.
                const double allowed = (p == 0.0f || p == 1.0f) ? idleLimit * 2 : idleLimit;
                if (Now() - lastChange > allowed) {
                    KTDebug::LogInfoFormat(DebugTag, false,
                                           "Idle while loading ab, ab = {0}, loader = {1}, process = {2}, duration = {3}s",
                                           name, url, p, Now() - tryStart);
                    stalled = true;
                    break;
                }
            }
            if (++frames % Config::TargetFrameRate == 0)
                KTDebug::LogDebugFormat(DebugTag, "Loading ab = {0}, process = {1}, loader = {2}, duration = {3}s", name,
                                        p, url, Now() - tryStart);
            // Capped below 1 because 1 means finished: a fetcher reporting 1 before it is done
            // would otherwise let Update complete the operation with no bundle.
            _allProgress[name] = std::clamp(p, 0.0f, 0.9999f);
            co_await engine::NextFrame{};
        }
        // Only a stall is tried again. A fetch that ended leaves the loop here, even with an
        // error, which is reported below.
        if (!stalled) break;
        fetcher->Dispose();
        // After the third stall the pointer stays null, and that is how the code below tells "Load
        // Idle" from a fetch that ended.
        fetcher.reset();
        if (tryTimes < 3) co_await engine::Seconds{0.5};
    }
    // Set before the outcome is handled, since SetError erases the entry. Update cannot run in
    // between, as nothing suspends from here on.
    _allProgress[name] = 1;
    if (_loadedAssetBundles.count(name)) {
        // A synchronous load opened it meanwhile; this fetch's copy is not needed.
    } else if (!fetcher) {
        SetError(name, "Load Idle");
    } else if (auto bundle = fetcher->AssetBundle(); !bundle) {
        SetError(name, BaseAssetBundlerLoader::GetErrorInfo(fetcher.get()));
    } else {
        // The references may have been dropped while the fetch ran. UnloadInternal found nothing
        // loaded to release then, so the unwanted bundle is closed here.
        if (GetReferencedCount(name) < 1)
            bundle->Unload(true);
        else
            _loadedAssetBundles[name] = std::move(bundle);
        KTDebug::LogEventFormat(DebugTag, "Load AssetBundle success. ab = {0}, waitTime = {1:F4}, loadTime = {2:F4}",
                                name, tryStart - routineStart, Now() - tryStart);
        if (!fromPackage) BundleCache::Instance().Touch(name);
    }
    // Reached by success, failure and stall alike, so each slot taken is given back once.
    _loadingFromFileCount = std::max(0, _loadingFromFileCount - 1);
    if (fetcher) fetcher->Dispose();
}

void AssetBundleLoader::FailOperation(AssetBundleOperation& operation, const std::string& error) {
    operation.SetError(error);
    KTDebug::LogErrorFormat(DebugTag, "[{0}] Load AssetBundle error. ab = {1}, error = {2}", DebugTag,
                            operation.AssetBundleName(), error);
}

void AssetBundleLoader::SetError(const std::string& name, const std::string& error) {
    // Operations of bundles that depend on the failed one would otherwise never reach
    // progress 1: they end with the same error.
    auto dependsOnIt = [&](const std::string& bundle) {
        auto deps = _dependencies.find(bundle);
        return deps != _dependencies.end() &&
               std::find(deps->second.begin(), deps->second.end(), name) != deps->second.end();
    };
    // Backwards, so that an erase shifts only entries already visited. The copied pointer keeps
    // the operation alive after it leaves the list.
    for (std::size_t i = _inProgressOperationList.size(); i-- > 0;) {
        auto operation = _inProgressOperationList[i];
        if (operation->AssetBundleName() != name && !dependsOnIt(operation->AssetBundleName())) continue;
        _inProgressOperationList.erase(_inProgressOperationList.begin() + static_cast<std::ptrdiff_t>(i));
        FailOperation(*operation, error);
    }
    // With the entry gone, the next request starts a fresh fetch. Reference counts are not touched
    // here: a failed load keeps its reference until it is unloaded.
    _allProgress.erase(name);
}

void AssetBundleLoader::Unload(const std::string& name) {
    UnloadInternal(name);
    UnloadDependencies(name);
}

void AssetBundleLoader::UnloadDependencies(const std::string& name) {
    auto deps = _dependencies.find(name);
    if (deps == _dependencies.end()) return;
    const std::vector<std::string> dependencies = deps->second;
    for (const std::string& dependency : dependencies) UnloadInternal(dependency);
}

// Only the last reference moves the bundle: after two loads, the first call brings the count from
// 2 to 1 and returns. A bundle still being fetched is not in the loaded table, and StartLoad drops
// it on arrival.
void AssetBundleLoader::UnloadInternal(const std::string& name) {
    ModifyReferencedCount(name, -1);
    if (GetReferencedCount(name) >= 1) return;
    auto it = _loadedAssetBundles.find(name);
    if (it == _loadedAssetBundles.end()) return;
    auto bundle = it->second;
    _loadedAssetBundles.erase(it);
    // Bundles with recorded dependencies close at once; the others are parked, where LoadInternal
    // can revive them.
    if (_dependencies.count(name))
        bundle->Unload(true);
    else
        _unloadedAssetBundles[name] = std::move(bundle);
}

void AssetBundleLoader::UnloadUnused() {
    auto waiting = std::move(_unloadedAssetBundles);
    // A moved-from container is not promised to be empty, so it is cleared before the bundles are
    // closed.
    _unloadedAssetBundles.clear();
    for (auto& [name, bundle] : waiting) bundle->Unload(true);
}

std::string AssetBundleLoader::GetAssetBundleUrl(const std::string& name) {
    auto it = _assetBundleUrlDict.find(name);
    if (it != _assetBundleUrlDict.end()) return it->second;
    std::string url = AssetBundleManager::ComputeAssetBundleUrl(name);
    // A module asked for before its listing arrives has no address yet; keeping that
    // empty answer would hide the module for the rest of the session.
    if (!url.empty()) _assetBundleUrlDict[name] = url;
    return url;
}

std::string AssetBundleLoader::PeekAssetBundleUrl(const std::string& name) const {
    auto it = _assetBundleUrlDict.find(name);
    return it != _assetBundleUrlDict.end() ? it->second : AssetBundleManager::ComputeAssetBundleUrl(name);
}

void AssetBundleLoader::SetUrl(const std::string& name, const std::string& url) {
    KTDebug::LogInfoFormat(DebugTag, false, "SetURL: ab = {0}, url = {1}", name, url);
    _assetBundleUrlDict[name] = url;
}

// Looks the address up through GetAssetBundleUrl, so asking also fixes the address for later
// loads. A name without an address counts as not cached.
bool AssetBundleLoader::IsCached(const std::string& name) {
    const std::string url = GetAssetBundleUrl(name);
    if (!url.empty() && AssetBundleManager::IsInPackage(url)) return true;
    return !url.empty() && WebRequestAssetBundleLoader::IsHasCacheUrl(url);
}

void AssetBundleLoader::SetLoadedAssetBundles(const std::string& name, std::shared_ptr<engine::assets::AssetBundle> bundle) {
    // Null is ignored and keeps an existing entry. As nothing is counted, a single Unload finds
    // the count at 0 and releases the bundle.
    if (bundle) _loadedAssetBundles[name] = std::move(bundle);
}

engine::Routine AssetBundleLoader::LoadManifest() {
    const std::string name = AssetBundleManager::PlatformFolder;
    // A failed try can simply ask again: the erased entry, or a progress of 1 with nothing loaded,
    // makes LoadInternal start a new fetch.
    for (int tries = 0; tries < 3 && !_manifest; ++tries) {
        auto operation = LoadAsync(name, true);
        co_await operation;
        // The manifest object outlives its bundle, which nothing else uses.
        ModifyReferencedCount(name, -1);
        auto bundle = operation->Bundle();
        // A second caller's load may have taken the manifest meanwhile.
        if (!bundle || _manifest) continue;
        _manifest = bundle->LoadAsset<engine::assets::AssetBundleManifest>(engine::assets::AssetBundleManifest::kAssetName);
        _loadedAssetBundles.erase(name);
        // False closes the bundle but leaves the manifest object taken from it usable.
        bundle->Unload(false);
    }
}

void AssetBundleLoader::OnDestroy() {
    for (auto& [name, bundle] : _loadedAssetBundles) bundle->Unload(false);
    for (auto& [name, bundle] : _unloadedAssetBundles) bundle->Unload(false);
    _loadedAssetBundles.clear();
    _unloadedAssetBundles.clear();
}

}  // namespace game
