/*
 * Keeps downloaded bundle files within a byte limit by deleting those used longest ago. Touch
 * numbers each use and then trims; Trim and ClearCache both work from a fresh list built from the
 * manifest and the disk, so no file sizes are stored between calls. Files in use are passed over,
 * which means the total can stay above the limit.
 */
#include "assets/BundleCache.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <tuple>
#include <vector>

#include "assets/AssetBundleLoader.h"
#include "assets/AssetBundleManager.h"
#include "core/KTDebug.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "engine/assets/AssetBundleManifest.h"
#include "net/DownloadHelper.h"

// The loader's time-out it set goes back with the cache.
ISLAND_PROCESS_STATE("BundleCache", &game::BundleCache::Reset);

namespace game {

namespace fs = std::filesystem;

void BundleCache::Provide() {
    // The instance is also handed over as the owner, the key by which Reset withdraws the service.
    if (!Services::Has<IBundleCache>()) Services::Provide<IBundleCache>(Instance(), &Instance());
}

void BundleCache::Reset() {
    // Has to come before the singleton is reset, while the instance that owns the registration
    // still exists; the check avoids creating one just to remove it.
    if (HasInstance()) Services::RemoveAllFor(&Instance());
    PlainSingleton::Reset();
    AssetBundleLoader::ProgressTimeout = DefaultProgressTimeout;
}

void BundleCache::SetBundleCacheMaximum(std::int64_t bytes) {
    _maximum = std::max<std::int64_t>(bytes, 0);
    Trim();
}

void BundleCache::SetBundleProgressTimeout(float seconds) {
    if (seconds > 0) AssetBundleLoader::ProgressTimeout = seconds;
}

void BundleCache::Touch(const std::string& assetBundleName) {
    // Counting starts at 1, so a touched bundle sorts after the untouched ones, which carry -1.
    _lastUse[assetBundleName] = ++_nextUse;
    Trim();
}

std::vector<BundleCache::CachedFile> BundleCache::CachedFiles() const {
    DownloadHelper::WaitForCacheWrites();  // a bundle just downloaded counts, and goes when dropped
    return FilesOnDisk();
}

std::vector<BundleCache::CachedFile> BundleCache::FilesOnDisk() const {
    std::vector<CachedFile> files;
    AssetBundleLoader& loader = AssetBundleManager::Loader();
    const auto& manifest = loader.manifest();
    // Without a manifest no file can be matched to a bundle, so the list is empty and nothing gets
    // deleted.
    if (!manifest) return files;
    for (const std::string& name : manifest->GetAllAssetBundles()) {
        const std::string url = loader.PeekAssetBundleUrl(name);
        if (url.empty() || AssetBundleManager::IsInPackage(url)) continue;
        std::error_code ec;
        const fs::path path = DownloadHelper::CachePath(url);
        const auto size = fs::file_size(path, ec);
        // No readable size means there is no cached copy to count, the usual case for a bundle not
        // yet downloaded.
        if (ec) continue;
        const auto written = fs::last_write_time(path, ec);
        const auto use = _lastUse.find(name);
        // An unreadable modification time becomes the minimum, which places the file first among
        // the untouched ones.
        files.push_back({name, path, static_cast<std::int64_t>(size), use == _lastUse.end() ? -1 : use->second,
                         ec ? fs::file_time_type::min() : written, loader.IsInUse(name)});
    }
    return files;
}

bool BundleCache::Drop(const CachedFile& file) {
    std::error_code ec;
    // A file that was already gone also returns false, so callers add only bytes really deleted.
    if (!fs::remove(file.path, ec) || ec) return false;
    _lastUse.erase(file.name);
    KTDebug::LogInfo(Tag, "dropped the cached bundle " + file.name);
    return true;
}

std::int64_t BundleCache::Trim() {
    if (_maximum <= 0) return 0;
    const auto sum = [](const std::vector<CachedFile>& files) {
        std::int64_t total = 0;
        for (const CachedFile& file : files) total += file.size;
        return total;
    };
    // The copies still queued wait for the disk's flushes. When the files there and every
    // queued copy fit together, nothing would go once they are written: no wait.
    if (const std::int64_t queued = DownloadHelper::QueuedCacheBytes();
        queued > 0 && sum(FilesOnDisk()) + queued <= _maximum)
        return 0;
    std::vector<CachedFile> files = CachedFiles();
    const std::int64_t total = sum(files);
    if (total <= _maximum) return 0;
    std::sort(files.begin(), files.end(), [](const CachedFile& a, const CachedFile& b) {
        // Use order decides first; the time and then the name settle ties, mainly among untouched
        // files that share -1.
        return std::tie(a.use, a.written, a.name) < std::tie(b.use, b.written, b.name);
    });
    std::int64_t freed = 0;
    for (const CachedFile& file : files) {
        // With a maximum of 100 and files of 50, 40 and 30 in this order, the total is 120;
        // dropping the first leaves 70 and the loop stops.
        if (total - freed <= _maximum) break;
        if (!file.inUse && Drop(file)) freed += file.size;
    }
    return freed;
}

std::int64_t BundleCache::ClearCache() {
    std::int64_t freed = 0;
    // Ignores the maximum, so it also clears when no limit is set.
    for (const CachedFile& file : CachedFiles())
        if (!file.inUse && Drop(file)) freed += file.size;
    return freed;
}

}  // namespace game
