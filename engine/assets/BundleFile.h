#pragma once
// The bundle archive, our own format. One file per bundle:
//
//   offset  size  field
//   0       4     magic "ISLB"
//   4       2     format version (little-endian), currently 1
//   6       2     flags, 0
//   8       4     manifest size M
//   12      8     payload size P
//   20      16    MD5 of the manifest bytes followed by the payload bytes
//   36      M     manifest: JSON (below)
//   36+M    P     payloads, each at its offset into this section
//
// The file is exactly 36 + M + P bytes. The manifest:
//
//   {"bundle": "assets/common", "dependencies": ["assets/fonts"],
//    "assets": [{"name": "TopTip", "kind": "Prefab", "prefab": "Common/TopTip/TopTip",
//                "offset": 0, "size": 42}, ...]}
//
// Asset names are unique within a bundle (ignoring ASCII case). The reader checks every
// length against the input and refuses anything else with a message; it never reads
// past the bytes it is given (it is fuzzed).

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::assets {

enum class AssetKind : std::uint8_t {
    Prefab,
    Texture2D,
    Sprite,
    Font,
    TextAsset,
    Material,
    AudioClip,
    SkeletonData,
    AnimatorController,
    CurveSet,
    Manifest,
};

const char* ToString(AssetKind kind);
std::optional<AssetKind> ParseAssetKind(std::string_view text);

// A bundle that cannot be read or built, or an asset that cannot be decoded.
class BundleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BundleEntry {
    std::string name;
    AssetKind kind = AssetKind::TextAsset;
    std::string prefab;  // the registered prefab path, for Prefab entries
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

struct BundleArchive {
    std::uint16_t version = 0;
    std::string name;
    std::vector<std::string> dependencies;
    std::vector<BundleEntry> entries;
    std::string hash;  // lower-case hex MD5
    std::vector<std::uint8_t> payload;

    // The entry by exact name, else by name ignoring ASCII case; null when absent.
    const BundleEntry* Find(std::string_view name) const;
    std::span<const std::uint8_t> PayloadOf(const BundleEntry& entry) const;
};

constexpr std::uint16_t kBundleFormatVersion = 1;
constexpr std::size_t kBundleHeaderSize = 36;

struct ReadOptions {
    // Off only for tools that inspect damaged files.
    bool verifyHash = true;
};

// Throws BundleError with a message naming what is wrong.
BundleArchive ReadBundle(std::span<const std::uint8_t> bytes, ReadOptions options = {});

// What a bundle is built from; entries' offsets and sizes are filled in by WriteBundle.
struct BundleSource {
    struct Asset {
        std::string name;
        AssetKind kind = AssetKind::TextAsset;
        std::string prefab;
        std::vector<std::uint8_t> payload;
    };
    std::string name;
    std::vector<std::string> dependencies;
    std::vector<Asset> assets;
};

// Throws BundleError for a source the reader would refuse (duplicate or empty names,
// a self-dependency, a prefab without its path).
std::vector<std::uint8_t> WriteBundle(const BundleSource& source);

// Lower-case hex MD5 of the bytes.
std::string Md5Hex(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b = {});

// True for a name usable as a relative file path: segments of letters, digits and
// "_-." separated by single '/', none of them "." or "..".
bool IsValidBundleName(std::string_view name);

// ASCII case-insensitive equality.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace engine::assets
