#pragma once
// The file cache of downloaded head pictures: "img_cache/{md5}.bytes" under the
// persistent data folder, the bytes kept as they came, and the use-time index
// "img_cache/used_time_text/CacheTextureList" (UTF-8 with a byte-order mark, one
// "hash=usedTime" line per entry, at most 100 entries read). A full cache gives up its
// least recently used entry and that entry's file; a hash stored again keeps one line.
// Only a 32-digit lower-case hex hash names a file. The files are written and removed on
// SavedFile's writer thread, in order; the index's read and IsFresh wait for what is
// queued. Engine thread only.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class HeadImageCache {
public:
    static constexpr std::size_t MaxSize = 100;
    static constexpr const char* CacheDir = "img_cache/";
    static constexpr const char* CacheTextName = "used_time_text/CacheTextureList";
    static constexpr std::int64_t FreshSeconds = 86400;  // TimeToChangeImg: one day

    struct IconIndexNode {
        std::string MD5;
        std::int64_t usedTime = 0;  // Unix seconds, UTC
        bool operator==(const IconIndexNode&) const = default;
    };

    // The cache below `root` (the persistent data folder); reads the index.
    explicit HeadImageCache(std::filesystem::path root);

    // The index's entries from its text; malformed lines are skipped.
    static std::vector<IconIndexNode> ParseIndex(std::string_view text);
    static std::string FormatIndex(const std::vector<IconIndexNode>& nodes);
    static bool IsHash(std::string_view hash);

    // A stored, fresh copy: the file exists and its entry is at most a day old (the day
    // counted on the configured zone's clock).
    bool IsFresh(const std::string& hash, std::int64_t nowUtc) const;
    std::optional<std::filesystem::path> FileOf(const std::string& hash) const;
    // Queues the bytes and the index for writing; returns the hash whose entry was evicted,
    // if any.
    std::optional<std::string> Store(const std::string& hash, std::string_view bytes, std::int64_t nowUtc);
    // A pending use time into the index (the first entry of the hash); not written.
    // False when the hash has no entry.
    bool CopyUsedTime(const std::string& hash, std::int64_t usedTime);

    const std::vector<IconIndexNode>& index() const { return _iconIndexList; }
    std::filesystem::path IndexPath() const { return _folder / CacheTextName; }

private:
    void WriteIndex() const;

    std::filesystem::path _folder;
    std::vector<IconIndexNode> _iconIndexList;
};

}  // namespace game
