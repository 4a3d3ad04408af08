/*
 * Fetches web addresses through a file cache and hands the body on as a texture, raw bytes, text
 * or an asset bundle. Textures, data and text go through the Download that takes an address, which
 * picks the cached file or the network; bundles make that choice themselves. Both ways end in the
 * Download that takes a ready request, which spaces requests one to a frame, sends, logs and
 * reports. Fresh bodies are queued for a writer thread and recorded in PendingCopies, which both
 * threads share under its mutex. Looking up or dropping a cached copy first waits for a queued
 * write.
 */
#include "net/DownloadHelper.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "core/CoroutineProxy.h"
#include "core/KTDebug.h"
#include "core/PercentEncoding.h"
#include "core/Utils.Text.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/MainThreadQueue.h"
#include "engine/SavedFile.h"
#include "engine/Time.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "net/LogRedactor.h"
#include "net/NetSettings.h"
#include "net/PivotraNetworkReporter.h"
#include "net/WebRequest.h"
#include "core/ProcessState.h"

ISLAND_PROCESS_STATE("DownloadHelper", &game::DownloadHelper::Clear);

namespace game {

namespace fs = std::filesystem;
using engine::assets::AssetBundle;
using engine::assets::Texture2D;

namespace {

constexpr std::string_view kFilePrefix = "file://";

std::shared_ptr<WebRequest> Get(const std::string& address) { return std::make_shared<WebRequest>(address, "GET"); }

// "file://" and the path, percent-encoded so that a blank, "#" or "%" in a folder name
// stays part of the path.
std::string FileAddress(const fs::path& path) {
    return std::string(kFilePrefix) + PercentEncoding::Encode(path.string(), {.keep = "-._~/"});
}

// Cache copies handed to the writer thread and not yet written, by path (an address
// fetched twice is queued twice). Never destroyed: the writer may finish one after the
// statics have gone.
struct PendingCopies {
    std::mutex mutex;
    std::multiset<std::string, std::less<>> paths;
    // Sum of the body sizes of the entries in paths; it goes up and down together with them.
    std::int64_t bytes = 0;
};
PendingCopies& Pending() {
    static PendingCopies& pending = *new PendingCopies;
    return pending;
}

// A copy still queued (of `path`, or of any address without one) is waited for, so that
// whoever asks next finds it on disk (or, if its write failed, not at all). Otherwise
// nothing waits.
void WaitIfQueued(const fs::path* path = nullptr) {
    // The lock is held for the look only and given back before the wait. The writer needs the same
    // mutex to take its entry out, so waiting with it held would block both threads for good.
    PendingCopies& pending = Pending();
    bool queued = false;
    {
        std::lock_guard lock(pending.mutex);
        queued = path ? pending.paths.contains(path->native()) : !pending.paths.empty();
    }
    if (queued) engine::SavedFile::WaitForBackgroundWrites();
}

bool IsCachedFile(const fs::path& path) {
    WaitIfQueued(&path);
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && engine::assets::EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// Reads the bytes from at on, highest first: 0x01 0x02 gives 0x0102, which is 258. Nothing is
// checked against the end of b, so the caller has to make sure that at + bytes lies within it.
std::uint32_t BigEndian(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// Width and height from a PNG or JPEG header; nothing for anything else.
std::optional<std::pair<int, int>> ImageSize(std::string_view b) {
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    constexpr std::uint32_t kMaxSide = 1u << 16;
    auto valid = [&](std::uint32_t w, std::uint32_t h) -> std::optional<std::pair<int, int>> {
        if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return std::nullopt;
        return std::pair{static_cast<int>(w), static_cast<int>(h)};
    };
    // The first PNG chunk has its type at offset 12 and its data at 16: four bytes of width, then
    // four of height. 24 bytes are therefore enough.
    if (b.size() >= 24 && std::memcmp(b.data(), kPng, 8) == 0 && b.substr(12, 4) == "IHDR")
        return valid(BigEndian(b, 16, 4), BigEndian(b, 20, 4));
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF || static_cast<unsigned char>(b[1]) != 0xD8)
        return std::nullopt;
    // Walks the JPEG segments that follow the two start bytes. A segment is 0xFF, a marker and a
    // two-byte length that counts itself but not the marker, so one at offset 2 with length 16 is
    // followed by the next at 2 + 2 + 16 = 20.
    std::size_t i = 2;
    while (i + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[i]) != 0xFF) return std::nullopt;
        const unsigned char marker = static_cast<unsigned char>(b[i + 1]);
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame header before the data
        const std::size_t length = BigEndian(b, i + 2, 2);
        if (length < 2) return std::nullopt;
        // C4, C8 and CC lie within the range of the frame markers but do not start a frame.
        const bool frameHeader = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frameHeader) {
            // Counted from the marker's 0xFF, the frame header has its length at 2, precision at
            // 4, height at 5 and width at 7, so the bytes must reach to offset 9. Height comes
            // first in the file, hence the swapped order of the two reads.
            if (i + 9 > b.size()) return std::nullopt;
            return valid(BigEndian(b, i + 7, 2), BigEndian(b, i + 5, 2));
        }
        i += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

void DownloadHelper::Clear() {
    if (DownloadHelper* existing = Existing()) {
        engine::Destroy(&existing->gameObject());
        existing->LeaveSlot();
    }
}

void DownloadHelper::OnAwake() {
    engine::DontDestroyOnLoad(&gameObject());
    std::error_code ec;
    // parent_path cuts the file name off, so the address handed in has no effect on the folder. A
    // failure is only logged, because WriteCopy creates the folder again before it writes.
    fs::create_directories(CachePath("").parent_path(), ec);
    if (ec) KTDebug::LogErrorFormat(Tag, "Cannot create the cache folder: {0}", ec.message());
}

fs::path DownloadHelper::CachePath(std::string_view url) {
    return fs::path(engine::Application::persistentDataPath()) / FolderName / Utils::FileNameToMD5(url);
}

bool DownloadHelper::IsHasCacheUrl(std::string_view url) const { return IsCachedFile(CachePath(url)); }

void DownloadHelper::WaitForCacheWrites() { WaitIfQueued(); }

std::int64_t DownloadHelper::QueuedCacheBytes() {
    PendingCopies& pending = Pending();
    std::lock_guard lock(pending.mutex);
    return pending.bytes;
}

void DownloadHelper::DropCachedCopy(std::string_view url) {
    const fs::path path = CachePath(url);
    // A copy still in the queue would be written after the removal and bring the bad file back, so
    // its write is waited for first.
    WaitIfQueued(&path);
    std::error_code ec;
    if (fs::remove(path, ec)) KTDebug::LogWarningFormat(Tag, "Cache dropped: path = {0}", path.string());
}

bool DownloadHelper::IsWebAddress(std::string_view url) {
    return StartsWithIgnoreCase(url, "http://") || StartsWithIgnoreCase(url, "https://");
}

namespace {

// The system's own reason on failure ("Read-only file system", "No space left on
// device"), which a stream would fold into one "Input/output error".
std::error_code WriteWhole(const fs::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return {errno, std::system_category()};
    std::error_code ec;
    while (!bytes.empty() && !ec) {
        // write may take fewer bytes than offered, so the rest is offered again: of 10000 bytes
        // with 4096 taken, 5904 remain. An interrupting signal is no failure and is retried. A
        // result of 0 sets no errno, so it becomes EIO, which also ends the loop.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ec = std::error_code(n < 0 ? errno : EIO, std::system_category());
        else bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    if (::close(fd) != 0 && !ec) ec = std::error_code(errno, std::system_category());
    return ec;
}

// A download's copy in the cache: written under a temporary name, then renamed.
std::error_code WriteCopy(const fs::path& path, std::string_view body) {
    // The suffix is appended to the file name, so both names lie in the same folder and the rename
    // replaces the target in one step. Readers find the old file, the new one or none, but not a
    // half-written one.
    fs::path part = path;
    part += ".part";
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (!ec) ec = WriteWhole(part, body);
    if (!ec) fs::rename(part, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(part, ignored);
    }
    return ec;
}

}  // namespace

// On the writer thread: a frame's download should not wait for the file system, which
// costs a fifth of a millisecond a copy. The outcome is logged on the engine thread.
void DownloadHelper::WriteCache(std::string_view url, const std::string& body) {
    fs::path path = CachePath(url);
    {
        PendingCopies& pending = Pending();
        std::lock_guard lock(pending.mutex);
        // Entered before the job is queued: the job erases the entry it finds, and the reverse
        // order could let it run before there is one.
        pending.paths.insert(path.native());
        pending.bytes += static_cast<std::int64_t>(body.size());
    }
    engine::SavedFile::InBackground([path = std::move(path), body] {
        const std::error_code ec = WriteCopy(path, body);
        {
            PendingCopies& pending = Pending();
            std::lock_guard lock(pending.mutex);
            // Erasing through the iterator removes one entry; erasing by value would remove every
            // entry of this path. With the same address queued twice, one entry remains after the
            // first write and a reader still waits for the second.
            pending.paths.erase(pending.paths.find(path.native()));
            pending.bytes -= static_cast<std::int64_t>(body.size());
        }
        engine::MainThreadQueue::Main().Enqueue([path, ec] {
            if (ec)
                KTDebug::LogErrorFormat(Tag, "Cache data failed: path = {0}, error = {1}", path.string(), ec.message());
            else
                KTDebug::LogInfoFormat(Tag, false, "Cache finish: path = {0}", path.string());
        });
    });
}

engine::Routine DownloadHelper::Download(std::string url, CreateRequest createRequest, OnFinish onFinish, int timeout) {
    // An address that is empty or ends in a slash is turned away without a log line; onFinish gets
    // a null request.
    if (url.empty() || url.back() == '/') {
        if (onFinish) onFinish(nullptr, false);
        co_return;
    }
    if (!IsWebAddress(url)) {
        KTDebug::LogErrorFormat(Tag, "Download refused: url = {0}, not an http or https address", LogRedactor::Url(url));
        if (onFinish) onFinish(nullptr, false);
        co_return;
    }
    const fs::path path = CachePath(url);
    const bool cacheHit = IsCachedFile(path);
    std::string address = url;
    if (cacheHit) {
        KTDebug::LogInfoFormat(Tag, false, "Hit local file cache: url = {0}, path = {1}", LogRedactor::Url(url), path.string());
        address = FileAddress(path);
    }
    std::shared_ptr<WebRequest> request = createRequest ? createRequest(address) : nullptr;
    if (!request) {
        if (onFinish) onFinish(nullptr, false);
        co_return;
    }
    request->set_timeout(timeout);
    bool success = false;
    // A file read is not written back to the cache, hence !cacheHit. The lambda notes the result
    // in this frame by reference, which holds because core is awaited before the frame ends.
    engine::Routine core = Download(request, address, !cacheHit, [&](WebRequest* finished, bool ok) {
        success = ok;
        if (onFinish) onFinish(finished, ok);
    });
    co_await std::move(core);
    // A cached copy that cannot be read would fail every time.
    if (cacheHit && !success) DropCachedCopy(url);
}

engine::Routine DownloadHelper::Download(std::shared_ptr<WebRequest> request, std::string url, bool needCacheLocal,
                                         OnFinish onFinish) {
    // The downloader may be destroyed while this routine waits for its frame. The Ref then tests
    // false, so it is looked at before the member _lastRequestFrame is read. The request has not
    // been sent in that case, yet onFinish is still told of a failure.
    engine::Ref<DownloadHelper> self(this);
    while (self && _lastRequestFrame == engine::Time::frameCount()) co_await engine::NextFrame{};
    if (!self) {
        if (onFinish) onFinish(request.get(), false);
        co_return;
    }
    // Nothing waits between the test and this line, so of several routines woken in one frame just
    // one goes on. Three downloads asked for in frame 100, with none started there yet, are sent
    // in frames 100, 101 and 102 at the earliest.
    _lastRequestFrame = engine::Time::frameCount();
    // Taken after the wait for a free frame, so the logged and reported time leaves that wait out.
    const double start = WebRequest::FrameTime();
    const std::int32_t connectionId = NetSettings::NetConnectionID();
    request->SendWebRequest();
    engine::While pending{[request] { return !request->isDone(); }};
    co_await pending;
    const double elapsed = WebRequest::FrameTime() - start;

    if (request->result() != WebRequest::Result::Success) {
        const std::string error = request->error().empty() ? std::to_string(request->responseCode()) : request->error();
        KTDebug::LogErrorFormat(Tag, "Download failed: url = {0}, error = {1}", LogRedactor::Url(request->url()), error);
        if (onFinish) onFinish(request.get(), false);
        PivotraNetworkReporter::Instance().ReportCNDDownloadFail(url, connectionId, *request);
        co_return;
    }
    KTDebug::LogEventFormat(Tag, "Download finish: url = {0}, time = {1:F2}, needCacheLocal = {2}",
                            LogRedactor::Url(request->url()), elapsed, needCacheLocal);
    // An empty body is neither reported nor cached but still counts as a success for onFinish.
    if (needCacheLocal && request->downloadedBytes() > 0) {
        PivotraNetworkReporter::Instance().ReportCNDDownloadSuccess(url, static_cast<std::int64_t>(request->downloadedBytes()),
                                                                  static_cast<float>(elapsed), connectionId);
        // Queued before onFinish runs. A callback that finds the bytes bad calls DropCachedCopy,
        // which waits for this copy and deletes it; queued afterwards, the bad copy would be
        // written after the deletion and served next time.
        WriteCache(url, request->text());
    }
    if (onFinish) onFinish(request.get(), true);
}

std::shared_ptr<Texture2D> DownloadHelper::TextureFromBytes(std::string name, std::string_view bytes) {
    const auto size = ImageSize(bytes);
    return size ? std::make_shared<Texture2D>(std::move(name), size->first, size->second) : nullptr;
}

void DownloadHelper::DownloadTexture(std::string url, std::function<void(std::shared_ptr<Texture2D>)> onFinish,
                                     int timeout) {
    auto decode = [onFinish = std::move(onFinish), url](WebRequest* request, bool ok) {
        std::shared_ptr<Texture2D> texture;
        if (ok && request) {
            texture = TextureFromBytes(url, request->text());
            if (!texture) {
                KTDebug::LogErrorFormat(Tag, "Not an image: url = {0}", LogRedactor::Url(url));
                // The transfer itself succeeded, so Download keeps the cached copy; bytes that are
                // no image have to be dropped here.
                DropCachedCopy(url);
            }
        }
        if (onFinish) onFinish(std::move(texture));
    };
    StartRoutine(Download(url, Get, std::move(decode), timeout));
}

engine::Routine DownloadHelper::DownloadData(std::string url, std::function<void(std::optional<std::string>)> onFinish,
                                             int timeout) {
    // An empty body after a success arrives as an empty string; only a failure gives nullopt.
    auto adapt = [onFinish = std::move(onFinish)](WebRequest* request, bool ok) {
        if (!onFinish) return;
        if (ok && request)
            onFinish(request->text());
        else
            onFinish(std::nullopt);
    };
    engine::Routine download = Download(std::move(url), Get, std::move(adapt), timeout);
    co_await std::move(download);
}

engine::Routine DownloadHelper::DownloadText(std::string url, std::function<void(std::string)> onFinish, int timeout) {
    auto adapt = [onFinish = std::move(onFinish)](std::optional<std::string> bytes) {
        if (onFinish) onFinish(bytes ? std::move(*bytes) : std::string());
    };
    engine::Routine download = DownloadData(std::move(url), std::move(adapt), timeout);
    co_await std::move(download);
}

DownloadHelper::LoadAssetBundleRequester DownloadHelper::DownloadAssetBundle(
    std::string url, bool isStreamingAssets, std::function<void(std::shared_ptr<AssetBundle>)> onFinish) {
    bool fromCache = false;
    std::string address;
    if (isStreamingAssets) {
        // Packed files are plain files of this build.
        address = FileAddress(url);
    } else if (url.empty() || url.back() == '/' || !IsWebAddress(url)) {
        if (!url.empty() && url.back() != '/')
            KTDebug::LogErrorFormat(Tag, "Download refused: url = {0}, not an http or https address", LogRedactor::Url(url));
        // Runs before the function returns, so the caller does not hold the requester yet when its
        // callback is called.
        if (onFinish) onFinish(nullptr);
        return {nullptr, {}};
    } else if (IsHasCacheUrl(url)) {
        fromCache = true;
        address = FileAddress(CachePath(url));
        KTDebug::LogInfoFormat(Tag, false, "Hit local file cache: url = {0}, path = {1}", LogRedactor::Url(url), address);
    } else {
        address = url;
    }
    const bool remote = !isStreamingAssets && !fromCache;
    std::shared_ptr<WebRequest> request = Get(address);
    auto load = [onFinish = std::move(onFinish), url, isStreamingAssets, fromCache](WebRequest* finished, bool ok) {
        std::shared_ptr<AssetBundle> bundle;
        if (ok && finished) {
            const std::string& body = finished->text();
            std::string error;
            bundle = AssetBundle::LoadFromMemory(std::vector<std::uint8_t>(body.begin(), body.end()), &error);
            if (!bundle && !isStreamingAssets) {
                // Only bytes that are no bundle are dropped, not a bundle loaded already.
                try {
                    engine::assets::ReadBundle(std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
                } catch (const engine::assets::BundleError&) {
                    DropCachedCopy(url);
                }
            }
        } else if (fromCache) {
            // Bundles go straight to the core routine, which leaves a cached file that fails where
            // it is, so the drop is done here. It takes url, not the file address that was
            // requested, because the cache name is made from the former.
            DropCachedCopy(url);
        }
        if (onFinish) onFinish(std::move(bundle));
    };
    engine::RoutineHandle handle = CoroutineProxy::StartWithoutStop(Download(request, address, remote, std::move(load)));
    return {request, handle};
}

void DownloadHelper::TriggerRequest(std::string url, std::string method) {
    if (!IsWebAddress(url)) return;
    // The request is a parameter, not a capture: parameters are copied into the coroutine's frame,
    // whereas captures would live in fire, which is gone once TriggerRequest returns while the
    // routine may still run.
    auto fire = [](std::shared_ptr<WebRequest> request) -> engine::Routine {
        request->set_timeout(2);
        request->SendWebRequest();
        engine::While pending{[request] { return !request->isDone(); }};
        co_await pending;
    };
    // Started beside the core routine, so it neither waits for a free frame nor takes one up.
    StartRoutine(fire(std::make_shared<WebRequest>(std::move(url), std::move(method))));
}

}  // namespace game
