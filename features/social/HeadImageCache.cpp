#include "features/social/HeadImageCache.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <sstream>
#include <system_error>

#include "core/KTDebug.h"
#include "core/Utils.Time.h"
#include "engine/MainThreadQueue.h"
#include "engine/SavedFile.h"
#include "features/social/SocialText.h"
#include "sdk/core/KTTimeUtils.h"

namespace game {

namespace {
constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr const char* kLogTag = "HeadImageDownload";

// Writes and removals handed to the writer thread and not yet done. Never destroyed: the
// writer may finish one after the statics have gone.
std::atomic<int>& Queued() {
    static std::atomic<int>& queued = *new std::atomic<int>(0);
    return queued;
}

// On the writer thread, in order with the cache's other writes: a picture and the index
// each wait for the disk, which a frame should not. A write that fails keeps the old file
// and is logged on the engine thread.
void Queue(std::function<void()> job) {
    ++Queued();
    engine::SavedFile::InBackground([job = std::move(job)] {
        job();
        --Queued();
    });
}

void QueueReplace(std::filesystem::path path, std::string bytes, std::string what) {
    Queue([path = std::move(path), bytes = std::move(bytes), what = std::move(what)] {
        std::string failure;
        if (engine::SavedFile::Replace(path, bytes, &failure)) return;
        engine::MainThreadQueue::Main().Enqueue(
            [what, failure] { KTDebug::LogWarning(kLogTag, "cannot write " + what + ": " + failure); });
    });
}

// Reads see every write queued before them.
void WaitForQueued() {
    if (Queued().load() > 0) engine::SavedFile::WaitForBackgroundWrites();
}
}  // namespace

HeadImageCache::HeadImageCache(std::filesystem::path root) : _folder(std::move(root) / CacheDir) {
    WaitForQueued();
    std::ifstream in(IndexPath(), std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    _iconIndexList = ParseIndex(text.str());
}

bool HeadImageCache::IsHash(std::string_view hash) {
    return hash.size() == 32 && std::all_of(hash.begin(), hash.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::vector<HeadImageCache::IconIndexNode> HeadImageCache::ParseIndex(std::string_view text) {
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    std::vector<IconIndexNode> nodes;
    while (!text.empty() && nodes.size() < MaxSize) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto equals = line.find('=');
        if (line.empty() || equals == std::string_view::npos) continue;
        const auto used = social::ParseInteger<std::int64_t>(line.substr(equals + 1));
        const std::string_view hash = line.substr(0, equals);
        if (!used || !IsHash(hash)) continue;
        nodes.push_back({std::string(hash), *used});
    }
    return nodes;
}

std::string HeadImageCache::FormatIndex(const std::vector<IconIndexNode>& nodes) {
    std::string text(kBom);
    for (const auto& node : nodes) text += node.MD5 + "=" + std::to_string(node.usedTime) + "\n";
    return text;
}

std::optional<std::filesystem::path> HeadImageCache::FileOf(const std::string& hash) const {
    if (!IsHash(hash)) return std::nullopt;
    return _folder / (hash + ".bytes");
}

bool HeadImageCache::IsFresh(const std::string& hash, std::int64_t nowUtc) const {
    WaitForQueued();
    const auto file = FileOf(hash);
    std::error_code error;
    if (!file || !std::filesystem::exists(*file, error)) return false;
    auto it = std::find_if(_iconIndexList.begin(), _iconIndexList.end(),
                           [&](const IconIndexNode& node) { return node.MD5 == hash; });
    if (it == _iconIndexList.end()) return false;
    // The entry's time as the zone's wall time, compared with UTC now.
    const std::int64_t shifted =
        pivotra::KTTimeUtils::DateTimeToUnixMs(Utils::ConvertIntDateTime(it->usedTime), true) / 1000;
    return nowUtc <= shifted + FreshSeconds;
}

bool HeadImageCache::CopyUsedTime(const std::string& hash, std::int64_t usedTime) {
    for (auto& node : _iconIndexList) {
        if (node.MD5 == hash) {
            node.usedTime = usedTime;
            return true;
        }
    }
    return false;
}

std::optional<std::string> HeadImageCache::Store(const std::string& hash, std::string_view bytes, std::int64_t nowUtc) {
    const auto file = FileOf(hash);
    if (!file) return std::nullopt;
    std::optional<std::string> evicted;
    auto same = std::find_if(_iconIndexList.begin(), _iconIndexList.end(),
                             [&](const IconIndexNode& node) { return node.MD5 == hash; });
    if (same != _iconIndexList.end()) {
        same->usedTime = nowUtc;
    } else {
        if (_iconIndexList.size() >= MaxSize) {
            auto oldest = std::min_element(_iconIndexList.begin(), _iconIndexList.end(),
                                           [](const auto& a, const auto& b) { return a.usedTime < b.usedTime; });
            evicted = oldest->MD5;
            Queue([file = *FileOf(oldest->MD5)] {
                std::error_code error;
                std::filesystem::remove(file, error);
            });
            _iconIndexList.erase(oldest);
        }
        _iconIndexList.push_back({hash, nowUtc});
    }
    // A picture or an index cut short by a full disk would be shown or read as whole.
    QueueReplace(*file, std::string(bytes), "the cached head picture " + hash);
    WriteIndex();
    return evicted;
}

void HeadImageCache::WriteIndex() const {
    QueueReplace(IndexPath(), FormatIndex(_iconIndexList), "the head picture index");
}

}  // namespace game
