/*
 * Reads and writes bundle archives, and holds the name, kind and MD5 helpers both directions
 * share. ReadBundle goes from header to sizes, hash, manifest and entries, each step relying on
 * the checks before it, and yields an archive that owns its payload. Find and PayloadOf then serve
 * that archive and lean on what the reader verified. WriteBundle produces the same layout, so a
 * change to one side needs the matching change in the other.
 */
#include "engine/assets/BundleFile.h"

#include <openssl/evp.h>

#include <array>
#include <cctype>
#include <nlohmann/json.hpp>
#include <set>
#include "engine/JsonParse.h"
#include "engine/assets/FindNamed.h"

namespace engine::assets {

namespace {

using nlohmann::json;

// Indexed by the numeric value of AssetKind, so the order must match the enum. These texts are
// also what bundles store as "kind": changing one makes existing bundles that use it unreadable.
constexpr std::array<const char*, 11> kKindNames = {
    "Prefab", "Texture2D", "Sprite", "Font", "TextAsset", "Material",
    "AudioClip", "SkeletonData", "AnimatorController", "CurveSet", "Manifest",
};
constexpr char kMagic[4] = {'I', 'S', 'L', 'B'};
// A manifest larger than this is not a manifest we wrote.
constexpr std::uint32_t kMaxManifestSize = 64u << 20;

// Takes the highest byte first: bytes 34 12 give 0x12, then 0x1234. Nothing is checked here, so
// the caller must know that at + width lies within the input.
std::uint64_t ReadLE(std::span<const std::uint8_t> bytes, std::size_t at, int width) {
    std::uint64_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | bytes[at + static_cast<std::size_t>(i)];
    return v;
}

void WriteLE(std::vector<std::uint8_t>& out, std::uint64_t v, int width) {
    for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char above 127 can have.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

[[noreturn]] void Fail(const std::string& what) { throw BundleError("bad bundle: " + what); }

// The result refers into obj, so it is valid only while that JSON value lives. An empty string is
// refused just like a missing key.
const std::string& RequireString(const json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        Fail(where + " needs a non-empty string \"" + key + "\"");
    return it->get_ref<const std::string&>();
}

std::uint64_t RequireUnsigned(const json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    // The JSON library stores a parsed non-negative integer as unsigned, so -1, 1.5 and "3" are
    // all refused here.
    if (it == obj.end() || !it->is_number_unsigned()) Fail(where + " needs an unsigned integer \"" + key + "\"");
    return it->get<std::uint64_t>();
}

}  // namespace

const char* ToString(AssetKind kind) {
    auto i = static_cast<std::size_t>(kind);
    return i < kKindNames.size() ? kKindNames[i] : "?";
}

std::optional<AssetKind> ParseAssetKind(std::string_view text) {
    // The match is case-sensitive: "sprite" is not a kind.
    for (std::size_t i = 0; i < kKindNames.size(); ++i)
        if (text == kKindNames[i]) return static_cast<AssetKind>(i);
    return std::nullopt;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Equal lengths also keep b[i] in range in the loop below.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool IsValidBundleName(std::string_view name) {
    if (name.empty() || name.size() > 255) return false;
    std::size_t start = 0;
    // The <= lets a trailing slash be caught. For "a/" start becomes 2, equal to the size, and the
    // empty last segment is refused; with < the name would pass.
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        std::string_view seg = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        for (char c : seg)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

// Feeds both spans into one digest, giving the same result as hashing them joined, without
// building the joined buffer.
std::string Md5Hex(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    bool ok = ctx && EVP_DigestInit_ex(ctx, EVP_md5(), nullptr) == 1 && EVP_DigestUpdate(ctx, a.data(), a.size()) == 1 &&
              EVP_DigestUpdate(ctx, b.data(), b.size()) == 1 && EVP_DigestFinal_ex(ctx, digest, &len) == 1;
    // Freed before the throw so that a failure does not leak the context; a null context is
    // accepted.
    EVP_MD_CTX_free(ctx);
    if (!ok) throw BundleError("MD5 is not available");
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < len; ++i) {
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 15]);
    }
    return out;
}

const BundleEntry* BundleArchive::Find(std::string_view n) const {
    // An exact match wins over one that differs in case. The pointer refers into entries, so it
    // holds only while that vector is left unchanged.
    if (const BundleEntry* exact = FindNamed(entries, n)) return exact;
    for (const BundleEntry& e : entries)
        if (EqualsIgnoreCase(e.name, n)) return &e;
    return nullptr;
}

// The entry must come from this archive, because subspan does no bounds check of its own. The
// result is a view into payload, not a copy.
std::span<const std::uint8_t> BundleArchive::PayloadOf(const BundleEntry& entry) const {
    // Entries were checked against the payload when read.
    return std::span<const std::uint8_t>(payload).subspan(static_cast<std::size_t>(entry.offset),
                                                           static_cast<std::size_t>(entry.size));
}

BundleArchive ReadBundle(std::span<const std::uint8_t> bytes, ReadOptions options) {
    // Comes first because the fixed-offset reads below, up to byte 35, and the subtraction for the
    // body size depend on it.
    if (bytes.size() < kBundleHeaderSize)
        Fail("truncated header (" + std::to_string(bytes.size()) + " of " + std::to_string(kBundleHeaderSize) + " bytes)");
    if (!std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin())) Fail("not a bundle file (wrong magic)");
    BundleArchive a;
    a.version = static_cast<std::uint16_t>(ReadLE(bytes, 4, 2));
    if (a.version != kBundleFormatVersion) Fail("unsupported format version " + std::to_string(a.version));
    if (ReadLE(bytes, 6, 2) != 0) Fail("unknown flags");
    const std::uint64_t manifestSize = ReadLE(bytes, 8, 4);
    const std::uint64_t payloadSize = ReadLE(bytes, 12, 8);
    const std::uint64_t body = bytes.size() - kBundleHeaderSize;
    if (manifestSize > kMaxManifestSize) Fail("manifest too large");
    if (manifestSize > body) Fail("truncated manifest");
    // Compares with the remainder instead of adding the two sizes, as a huge stored payload size
    // could wrap the sum. In a 100-byte file the body is 64; with a manifest of 50 the payload
    // must be 14, so 20 is reported as truncated and 10 as trailing bytes.
    if (payloadSize != body - manifestSize)
        Fail(payloadSize > body - manifestSize ? "truncated payload" : "trailing bytes after the payload");

    auto manifestBytes = bytes.subspan(kBundleHeaderSize, static_cast<std::size_t>(manifestSize));
    auto payloadBytes = bytes.subspan(kBundleHeaderSize + static_cast<std::size_t>(manifestSize));
    // Computed even when verification is off, so the archive's hash describes the bytes actually
    // read, not the stored value.
    a.hash = Md5Hex(manifestBytes, payloadBytes);
    if (options.verifyHash) {
        static const char* hex = "0123456789abcdef";
        std::string stored;
        // The header keeps the digest as 16 raw bytes; they become 32 hex digits here to compare
        // with Md5Hex. Doing this before parsing reports a damaged body as a hash mismatch, not as
        // a JSON error.
        for (std::size_t i = 20; i < 36; ++i) {
            stored.push_back(hex[bytes[i] >> 4]);
            stored.push_back(hex[bytes[i] & 15]);
        }
        if (stored != a.hash) Fail("content hash mismatch");
    }

    json m = engine::TryParseJson<json>(
        std::string_view(reinterpret_cast<const char*>(manifestBytes.data()), manifestBytes.size()));
    if (m.is_discarded()) Fail("manifest is not valid JSON");
    if (!m.is_object()) Fail("manifest is not a JSON object");
    a.name = RequireString(m, "bundle", "manifest");
    // A missing list means no dependencies, whereas "assets" below is required.
    if (auto it = m.find("dependencies"); it != m.end()) {
        if (!it->is_array()) Fail("\"dependencies\" is not an array");
        std::set<std::string> seen;
        for (const json& d : *it) {
            if (!d.is_string() || d.get_ref<const std::string&>().empty()) Fail("a dependency is not a non-empty string");
            const std::string& dep = d.get_ref<const std::string&>();
            // Only a self-dependency is visible from a single bundle; longer cycles are found by
            // the AssetBundleManifest constructor, which sees the whole graph.
            if (dep == a.name) Fail("dependency cycle: " + a.name + " depends on itself");
            if (!seen.insert(dep).second) Fail("dependency " + dep + " listed twice");
            a.dependencies.push_back(dep);
        }
    }
    auto assets = m.find("assets");
    if (assets == m.end() || !assets->is_array()) Fail("manifest needs an \"assets\" array");
    std::set<std::string> names;
    for (const json& e : *assets) {
        if (!e.is_object()) Fail("an asset entry is not an object");
        BundleEntry entry;
        entry.name = RequireString(e, "name", "an asset entry");
        const std::string where = "asset '" + entry.name + "'";
        auto kind = ParseAssetKind(RequireString(e, "kind", where));
        if (!kind) Fail(where + " has an unknown kind \"" + e["kind"].get<std::string>() + "\"");
        entry.kind = *kind;
        if (entry.kind == AssetKind::Prefab) entry.prefab = RequireString(e, "prefab", where);
        entry.offset = RequireUnsigned(e, "offset", where);
        entry.size = RequireUnsigned(e, "size", where);
        // The first test keeps the subtraction from wrapping. With a payload of 100, offset 90 and
        // size 20 fail because 20 exceeds the 10 left; offset 100 with size 0 is accepted.
        if (entry.offset > payloadSize || entry.size > payloadSize - entry.offset) Fail(where + " lies outside the payload");
        // Compared in lower case, so "TopTip" and "toptip" collide. This leaves at most one
        // candidate for the case-insensitive pass in Find.
        if (!names.insert(Lower(entry.name)).second) Fail("asset name '" + entry.name + "' used twice");
        a.entries.push_back(std::move(entry));
    }
    // Copied, so the archive outlives the input buffer.
    a.payload.assign(payloadBytes.begin(), payloadBytes.end());
    return a;
}

std::vector<std::uint8_t> WriteBundle(const BundleSource& source) {
    if (source.name.empty()) throw BundleError("a bundle needs a name");
    json m = json::object();
    m["bundle"] = source.name;
    json deps = json::array();
    std::set<std::string> seenDeps;
    for (const std::string& d : source.dependencies) {
        if (d.empty()) throw BundleError(source.name + ": empty dependency name");
        if (d == source.name) throw BundleError("dependency cycle: " + source.name + " depends on itself");
        // A repeated dependency is dropped, keeping the first position, because the reader refuses
        // a list with duplicates.
        if (seenDeps.insert(d).second) deps.push_back(d);
    }
    m["dependencies"] = deps;
    json assets = json::array();
    std::vector<std::uint8_t> payload;
    std::set<std::string> names;
    for (const BundleSource::Asset& asset : source.assets) {
        if (asset.name.empty()) throw BundleError(source.name + ": an asset without a name");
        if (!names.insert(Lower(asset.name)).second)
            throw BundleError(source.name + ": asset name '" + asset.name + "' used twice");
        if (asset.kind == AssetKind::Prefab && asset.prefab.empty())
            throw BundleError(source.name + ": prefab '" + asset.name + "' names no prefab path");
        // The offset is the payload's size before this asset is appended, so the entry must be
        // built before the insert below. Payloads of 42 and 10 bytes get offsets 0 and 42.
        json e = {{"name", asset.name}, {"kind", ToString(asset.kind)}, {"offset", payload.size()}, {"size", asset.payload.size()}};
        if (asset.kind == AssetKind::Prefab) e["prefab"] = asset.prefab;
        assets.push_back(std::move(e));
        payload.insert(payload.end(), asset.payload.begin(), asset.payload.end());
    }
    m["assets"] = assets;
    // Serialized once: the size field, the hash and the written bytes must all describe this same
    // text, and manifestBytes is a view into it.
    const std::string manifest = m.dump();
    const std::span<const std::uint8_t> manifestBytes(reinterpret_cast<const std::uint8_t*>(manifest.data()), manifest.size());

    std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
    WriteLE(out, kBundleFormatVersion, 2);
    WriteLE(out, 0, 2);
    WriteLE(out, manifest.size(), 4);
    WriteLE(out, payload.size(), 8);
    const std::string hash = Md5Hex(manifestBytes, payload);
    // Turns each pair of hex digits back into one byte, "af" into 175, filling the 16 bytes that
    // complete the header.
    for (std::size_t i = 0; i < hash.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(hash.substr(i, 2), nullptr, 16)));
    out.insert(out.end(), manifestBytes.begin(), manifestBytes.end());
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

}  // namespace engine::assets
