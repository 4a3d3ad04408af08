#pragma once
// Fetches files from the content delivery network (or any other web address): images as
// textures, raw bytes, text and asset bundles. Every download goes through one core
// routine that starts at most one request per frame, sends the engine's web request
// with a time-out, logs the outcome, reports it to the SDK's short-connection
// statistics and, for downloads from the network, keeps the body in a file cache so that
// the next download of the same address reads the file instead.
//
// The cache: the folder "_webdl" of the persistent data folder, one file per address
// named by the upper-case hexadecimal MD5 of the address, holding the raw body, without
// expiry. A file is written under a temporary name and renamed into place, so a crash
// never leaves a truncated file behind; a cached file that cannot be read (or, for an
// image or a bundle, decoded) is deleted, so a bad copy is not served again.
//
// Only http and https addresses are fetched for callers. Engine thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"

namespace game {

class WebRequest;

class DownloadHelper : public ComponentSingleton<DownloadHelper, Made::OnFirstUse> {
public:
    static constexpr const char* Tag = "DownloadHelper";
    static constexpr int DownloadTextureTimeoutSec = 20;
    static constexpr int RequestDataTimeoutSecond = 12;
    static constexpr const char* FolderName = "_webdl";

    // Makes the (unsent) request for the final address.
    using CreateRequest = std::function<std::shared_ptr<WebRequest>(const std::string& url)>;
    // The finished request (none when no request was made) and whether it succeeded.
    using OnFinish = std::function<void(WebRequest* request, bool success)>;

    // One bundle download: its request (the caller's to keep, read and abort) and the
    // routine that runs it.
    class LoadAssetBundleRequester {
    public:
        LoadAssetBundleRequester(std::shared_ptr<WebRequest> request, engine::RoutineHandle requestCoroutine)
            : request_(std::move(request)), requestCoroutine_(std::move(requestCoroutine)) {}
        const std::shared_ptr<WebRequest>& Request() const { return request_; }
        void set_Request(std::shared_ptr<WebRequest> request) { request_ = std::move(request); }
        const engine::RoutineHandle& RequestCoroutine() const { return requestCoroutine_; }
        void set_RequestCoroutine(engine::RoutineHandle handle) { requestCoroutine_ = std::move(handle); }

    private:
        std::shared_ptr<WebRequest> request_;
        engine::RoutineHandle requestCoroutine_;
    };

    // Instance(): the one downloader, on its own object "DownloadHelper" kept across
    // scene loads; made on first use.
    static constexpr const char* ObjectName = "DownloadHelper";
    // Destroys the downloader's object; the next Instance makes a new one.
    static void Clear();

    // The cache file of an address, and whether it exists.
    static std::filesystem::path CachePath(std::string_view url);
    bool IsHasCacheUrl(std::string_view url) const;
    // Deletes the cached copy of an address (a caller found its bytes bad).
    static void DropCachedCopy(std::string_view url);
    // Returns once the copies queued for the cache are written (or failed), for a reader
    // of the cache's files; costs nothing when none is queued.
    static void WaitForCacheWrites();
    // The bytes of the copies queued for the cache and not yet written, without waiting.
    static std::int64_t QueuedCacheBytes();
    // A texture named `name` sized from a PNG or JPEG header; null for other bytes.
    static std::shared_ptr<engine::assets::Texture2D> TextureFromBytes(std::string name, std::string_view bytes);

    // Starts the download on the downloader's object; `onFinish` gets the texture, or
    // null on failure.
    void DownloadTexture(std::string url, std::function<void(std::shared_ptr<engine::assets::Texture2D>)> onFinish,
                         int timeout = DownloadTextureTimeoutSec);
    // For the caller to run: `onFinish` gets the body, or nothing on failure.
    engine::Routine DownloadData(std::string url, std::function<void(std::optional<std::string>)> onFinish,
                                 int timeout = RequestDataTimeoutSecond);
    // As DownloadData, the body as UTF-8 text; "" on failure.
    engine::Routine DownloadText(std::string url, std::function<void(std::string)> onFinish,
                                 int timeout = RequestDataTimeoutSecond);
    // From the file packed with the application (`url` is its path), the cache or the
    // network; runs on the persistent routine host. `onFinish` gets the bundle, or null.
    LoadAssetBundleRequester DownloadAssetBundle(std::string url, bool isStreamingAssets,
                                                 std::function<void(std::shared_ptr<engine::assets::AssetBundle>)> onFinish);
    // Fire and forget: 2 s time-out, nothing logged, reported or handed back.
    void TriggerRequest(std::string url, std::string method = "GET");

    // The cache-aware download shared by textures and data.
    engine::Routine Download(std::string url, CreateRequest createRequest, OnFinish onFinish, int timeout);
    // The core routine of every kind.
    engine::Routine Download(std::shared_ptr<WebRequest> request, std::string url, bool needCacheLocal, OnFinish onFinish);

    void OnAwake() override;

private:
    // Queues the copy for the writer thread, which writes it under a temporary name and
    // renames it; the outcome is logged on the engine thread, a failure then ignored. A
    // look at the cache for a copy still queued waits for it.
    static void WriteCache(std::string_view url, const std::string& body);
    // Whether callers may have this address fetched (http or https).
    static bool IsWebAddress(std::string_view url);

    // The frame in which this downloader last started a request.
    int _lastRequestFrame = -1;
};

}  // namespace game
