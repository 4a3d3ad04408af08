/*
 * Fetches pictures by address from memory, then from the file cache, then from the web.
 * GetImageFromUrl registers the caller's callback under the address, and whichever source succeeds
 * calls Deliver, which hands the texture to the waiting callbacks and forgets them. Requests for
 * an address already being downloaded share that download. Use times gather in a pending table;
 * Update copies them into the cache's index at intervals, and OnDownloaded does so just before
 * storing a picture.
 */
#include "features/social/HeadImageDownload.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/KTDebug.h"
#include "core/Utils.Text.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Sleep.h"
#include "engine/Time.h"
#include "engine/assets/Asset.h"
#include "net/DownloadHelper.h"
#include "net/LogRedactor.h"
#include "net/WebRequest.h"
#include "sdk/core/KTTimeUtils.h"

namespace game {

namespace {

std::int64_t UtcNowSeconds() { return pivotra::KTTimeUtils::CurrentUnixMs() / 1000; }

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

void HeadImageDownload::Clear() {
    if (HeadImageDownload* existing = Existing()) {
        engine::Destroy(&existing->gameObject());
        existing->LeaveSlot();
    }
}

bool HeadImageDownload::IsWebAddress(const std::string& url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

void HeadImageDownload::OnAwake() {
    engine::DontDestroyOnLoad(&gameObject());
    _cache = std::make_unique<HeadImageCache>(engine::Application::persistentDataPath());
    _timeToRefresh = engine::Time::timeAsDouble() + UsedTimeRefreshSeconds;
}

void HeadImageDownload::Update() {
    if (engine::Time::timeAsDouble() > _timeToRefresh) CopyPendingUsedTimes();
    // Set after the copy, which moves _timeToRefresh forward; the other order would sleep until a
    // moment already past.
    engine::SleepUntil(*this, _timeToRefresh);
}

void HeadImageDownload::RegisterLoadedCallback(const std::string& url, LoadedCallback callback) {
    if (url.empty() || !callback) return;
    _onLoadFinishDict[url].push_back(std::move(callback));
}

// Works on an existing downloader only, so with none there is nothing to withdraw. One matching
// entry is removed per call, and an address left without callbacks loses its entry.
void HeadImageDownload::UnRegisterLoadedCallback(const std::string& url, const LoadedCallback& callback) {
    HeadImageDownload* self = Existing();
    if (!self || url.empty()) return;
    auto it = self->_onLoadFinishDict.find(url);
    if (it == self->_onLoadFinishDict.end()) return;
    auto& callbacks = it->second;
    if (auto found = std::find(callbacks.begin(), callbacks.end(), callback); found != callbacks.end())
        callbacks.erase(found);
    if (callbacks.empty()) self->_onLoadFinishDict.erase(it);
}

bool HeadImageDownload::IsDownloading(const std::string& url) const {
    return std::find(_onLoadingUrlList.begin(), _onLoadingUrlList.end(), url) != _onLoadingUrlList.end();
}

std::size_t HeadImageDownload::WaitingCallbacks(const std::string& url) const {
    auto it = _onLoadFinishDict.find(url);
    return it == _onLoadFinishDict.end() ? 0 : it->second.size();
}

// _urlList and _textureList run in parallel: the texture of the address at position 3 is at
// position 3 of the other list. Any change to one must be made to the other.
HeadImageDownload::Texture HeadImageDownload::MemoryCached(const std::string& url) const {
    auto it = std::find(_urlList.begin(), _urlList.end(), url);
    return it == _urlList.end() ? nullptr : _textureList[static_cast<std::size_t>(it - _urlList.begin())];
}

void HeadImageDownload::GetImageFromUrl(const std::string& url, bool dontCache, DownloadCallback onDownload,
                                        LoadedCallback onLoaded) {
    if (url.empty()) return;
    // Registered before any lookup, because Deliver reaches only callbacks already in the table,
    // and a memory hit delivers within this call.
    if (onLoaded) RegisterLoadedCallback(url, std::move(onLoaded));
    if (Texture cached = MemoryCached(url)) {
        KTDebug::LogInfo(LogTag, "[HeadImage] load img from ram:url=" + LogRedactor::Url(url));
        Deliver(url, cached);
        return;
    }
    // Reached only on a memory miss, so a picture already in memory appears without the
    // placeholder first. It runs before the file is tried as well as before a download.
    if (onDownload) onDownload();
    const std::string hash = Utils::StringToMD5(url);
    if (_cache->IsFresh(hash, UtcNowSeconds()))
        StartRoutine(LoadFromFile(url, hash, dontCache));
    else
        LoadFromWeb(url, hash, dontCache);
}

// The strings are taken by value because the routine goes on after its caller has returned, when
// references to the caller's strings might no longer be valid.
engine::Routine HeadImageDownload::LoadFromFile(std::string url, std::string hash, bool dontCache) {
    co_await engine::EndOfFrame{};
    Texture texture;
    if (const auto file = _cache->FileOf(hash)) {
        std::ifstream in(*file, std::ios::binary);
        std::ostringstream bytes;
        if (in) bytes << in.rdbuf();
        texture = DownloadHelper::TextureFromBytes(url, bytes.str());
        if (texture)
            KTDebug::LogInfoFormat(LogTag, false, "load img from file:url={0}, path={1}", LogRedactor::Url(url),
                                   "file://" + file->string());
    }
    // A file that is gone or does not decode falls back to the web. The callbacks are still
    // registered, so they get the downloaded picture instead.
    if (!texture) {
        LoadFromWeb(url, hash, dontCache);
        co_return;
    }
    Deliver(url, texture);
    AddToMemory(url, texture);
}

void HeadImageDownload::LoadFromWeb(const std::string& url, const std::string& hash, bool dontCache) {
    StampUsedTime(hash);
    // The second caller's callback is already registered and is served when the running download
    // ends. The dontCache of the request that started the download decides whether the picture is
    // stored.
    if (IsDownloading(url)) return;
    if (!IsWebAddress(url)) {
        KTDebug::LogWarning(LogTag, "head picture refused: not an http or https address");
        return;
    }
    _onLoadingUrlList.push_back(url);
    // The download runs as a routine of DownloadHelper and can outlast this component, so finish
    // tests this reference before using it.
    engine::Ref<HeadImageDownload> self(this);
    auto create = [](const std::string& address) {
        auto request = std::make_shared<WebRequest>(address, "GET");
        request->set_maxBytes(MaxBodyBytes);
        return request;
    };
    auto finish = [self, url, hash, dontCache](WebRequest* request, bool ok) {
        Texture texture;
        std::string bytes;
        if (ok && request) {
            // The bytes are kept beside the texture because the file cache stores them as
            // received, not encoded again from the texture.
            bytes = request->text();
            texture = DownloadHelper::TextureFromBytes(url, bytes);
            if (!texture) DownloadHelper::DropCachedCopy(url);
        }
        // Called after a failure too, with a null texture, so that the address leaves the loading
        // list; if it stayed there, later requests for it would never start a download.
        if (self) self->OnDownloaded(url, hash, dontCache, std::move(texture), bytes);
    };
    DownloadHelper& downloader = DownloadHelper::Instance();
    downloader.StartRoutine(downloader.Download(url, create, finish, DownloadTimeoutSeconds));
}

void HeadImageDownload::OnDownloaded(const std::string& url, const std::string& hash, bool dontCache, Texture texture,
                                     const std::string& bytes) {
    // Done before the texture check and before the callbacks run, so a failed address can be
    // requested again and a callback may start a new download.
    _onLoadingUrlList.erase(std::remove(_onLoadingUrlList.begin(), _onLoadingUrlList.end(), url),
                            _onLoadingUrlList.end());
    if (!texture) return;  // the placeholder stays; callers stay registered for a later load
    Deliver(url, texture);
    if (!dontCache && !hash.empty()) {
        // The copy changes the index in memory only, and the Store that follows writes it, so
        // pending times of other pictures reach the disk in the same write. A hash new to the
        // index stays pending here, as Store adds its entry only afterwards; a later copy clears
        // it.
        StampUsedTime(hash);
        CopyPendingUsedTimes();
        _cache->Store(hash, bytes, UtcNowSeconds());
    }
    AddToMemory(url, texture);
}

void HeadImageDownload::Deliver(const std::string& url, const Texture& texture) {
    if (url.empty() || !texture) return;
    auto it = _onLoadFinishDict.find(url);
    if (it == _onLoadFinishDict.end()) return;
    // Taken out first: a callback may register again for the same address.
    std::vector<LoadedCallback> callbacks = std::move(it->second);
    _onLoadFinishDict.erase(it);
    for (const auto& callback : callbacks) callback(texture);
}

// An address already held keeps its first texture. When MaxSize textures are held, the one added
// earliest goes, however recently it was used.
void HeadImageDownload::AddToMemory(const std::string& url, const Texture& texture) {
    if (url.empty() || !texture || MemoryCached(url)) return;
    if (_urlList.size() > MaxSize - 1) {
        _urlList.erase(_urlList.begin());
        _textureList.erase(_textureList.begin());
    }
    _urlList.push_back(url);
    _textureList.push_back(texture);
}

// One time is kept per hash, so a later stamp replaces the earlier one.
void HeadImageDownload::StampUsedTime(const std::string& hash) { _iconUsedtimeCachedDict[hash] = UtcNowSeconds(); }

void HeadImageDownload::CopyPendingUsedTimes() {
    // The interval is added to the old deadline, not to the current time, so a copy made after a
    // download also puts the next timed one off by a full interval.
    _timeToRefresh += UsedTimeRefreshSeconds;
    // Hashes not in the index yet stay pending.
    std::erase_if(_iconUsedtimeCachedDict, [this](const auto& entry) { return _cache->CopyUsedTime(entry.first, entry.second); });
}

}  // namespace game
