#pragma once
// The one fetcher of web head pictures (other players' profile pictures): a memory
// cache of 100 textures, the file cache of HeadImageCache, and at most one download per
// address at a time, whose waiting callers all receive the picture. Addresses come from
// other players, so only http and https are fetched, with a body-size cap and a 20 s
// time-out. Lives on its own object "HeadImgDownload", kept across scene loads, made on
// first use. Engine thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/Delegate.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"
#include "features/social/HeadImageCache.h"

namespace game {

class HeadImageDownload : public ComponentSingleton<HeadImageDownload, Made::OnFirstUse> {
public:
    using Texture = std::shared_ptr<engine::assets::Texture2D>;
    using LoadedCallback = engine::Delegate<void(Texture)>;
    using DownloadCallback = engine::Delegate<void()>;

    static constexpr const char* LogTag = "HeadImageDownload";
    static constexpr std::size_t MaxSize = 100;
    static constexpr int DownloadTimeoutSeconds = 20;
    // Far above any profile picture; a longer body fails the download as it arrives.
    static constexpr std::size_t MaxBodyBytes = 2 * 1024 * 1024;
    static constexpr float UsedTimeRefreshSeconds = 60;

    // Instance() makes it on its own kept-alive object; Existing() makes none.
    static constexpr const char* ObjectName = "HeadImgDownload";
    // Destroys the object; the next Instance makes a new one (reading the index again).
    static void Clear();

    // Hands the picture at `url` to `onLoaded`; `onDownload` runs when it is not in
    // memory (the caller shows its placeholder).
    void GetImageFromUrl(const std::string& url, bool dontCache, DownloadCallback onDownload, LoadedCallback onLoaded);
    void RegisterLoadedCallback(const std::string& url, LoadedCallback callback);
    // A no-op before the first Instance, for an empty address or one not registered.
    static void UnRegisterLoadedCallback(const std::string& url, const LoadedCallback& callback);

    // Whether the address is http or https (any case).
    static bool IsWebAddress(const std::string& url);
    bool IsDownloading(const std::string& url) const;
    std::size_t WaitingCallbacks(const std::string& url) const;
    Texture MemoryCached(const std::string& url) const;
    const HeadImageCache& fileCache() const { return *_cache; }

    void OnAwake() override;
    void Update() override;

private:
    engine::Routine LoadFromFile(std::string url, std::string hash, bool dontCache);
    void LoadFromWeb(const std::string& url, const std::string& hash, bool dontCache);
    void OnDownloaded(const std::string& url, const std::string& hash, bool dontCache, Texture texture,
                      const std::string& bytes);
    void Deliver(const std::string& url, const Texture& texture);
    void AddToMemory(const std::string& url, const Texture& texture);
    void StampUsedTime(const std::string& hash);
    void CopyPendingUsedTimes();

    std::vector<std::string> _urlList;
    std::vector<Texture> _textureList;
    std::unique_ptr<HeadImageCache> _cache;
    std::map<std::string, std::vector<LoadedCallback>> _onLoadFinishDict;
    std::vector<std::string> _onLoadingUrlList;
    std::map<std::string, std::int64_t> _iconUsedtimeCachedDict;
    double _timeToRefresh = 0;
};

}  // namespace game
