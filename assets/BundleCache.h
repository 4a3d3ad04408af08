#pragma once
// The cache of downloaded bundles as the client settings size it: the bundles' files in
// the downloader's cache stay within the maximum, the least recently used going first
// and never one that is loaded, referenced or loading; and the loader's stall time-out.
// The asset layer provides it once its loader exists. Engine thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/IAssetFacade.h"
#include "core/PlainSingleton.h"

namespace game {

class BundleCache final : public IBundleCache, public PlainSingleton<BundleCache, Handout::Reference> {
public:
    static constexpr const char* Tag = "BundleCache";
    // The loader's stall time-out until the client settings give one.
    static constexpr float DefaultProgressTimeout = 10.0f;

    // Provides the cache, unless a provider serves already.
    static void Provide();
    // Forgets the maximum and the use order and restores the loader's time-out (the
    // process reset forgets the cache; the loader's time-out is the loader's own state).
    static void Reset();

    // 0 or less: no limit.
    void SetBundleCacheMaximum(std::int64_t bytes) override;
    // Seconds a download may go without progress; 0 or less keeps the current value.
    void SetBundleProgressTimeout(float seconds) override;

    // A downloaded bundle was used: it becomes the most recently used, and the cache is
    // trimmed to the maximum.
    void Touch(const std::string& assetBundleName);
    // Deletes the least recently used bundle files that are not in use until the rest
    // fit; returns the bytes freed. Files never touched in this run count as older, by
    // their modification times.
    std::int64_t Trim();
    // Deletes every downloaded bundle file not in use; returns the bytes freed.
    std::int64_t ClearCache();
    std::int64_t Maximum() const { return _maximum; }

private:
    struct CachedFile {
        std::string name;
        std::filesystem::path path;
        std::int64_t size;
        std::int64_t use;  // this run's use order, -1 when untouched
        std::filesystem::file_time_type written;
        bool inUse;
    };
    // Once the copies queued for the cache are written.
    std::vector<CachedFile> CachedFiles() const;
    // As the disk holds them now.
    std::vector<CachedFile> FilesOnDisk() const;
    bool Drop(const CachedFile& file);

    std::int64_t _maximum = 0;
    std::int64_t _nextUse = 0;
    std::map<std::string, std::int64_t> _lastUse;  // by bundle name
};

}  // namespace game
