/*
 * These tests pin down the bundle file format from both sides: what WriteBundle produces must read
 * back unchanged through ReadBundle, and damaged or inconsistent bytes must end in a BundleError.
 * Sample gives a valid two-asset bundle that tests copy and then spoil in one place. Raw builds a
 * file by hand around any manifest text, so that manifests the writer would refuse can still be
 * put to the reader. ErrorOf turns the outcome into text, which lets the tests compare messages.
 * Bundle names and asset kind names are checked on their own at the end.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/BundleFile.h"

namespace engine::assets {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

BundleSource Sample() {
    return {"assets/common",
            {"assets/fonts"},
            {{"Hello", AssetKind::TextAsset, "", Bytes("hello")},
             {"TopTip", AssetKind::Prefab, "Common/TopTip/TopTip", Bytes("{\"x\":1}")}}};
}

// A file with this manifest text and payload, with a correct header and hash.
std::vector<std::uint8_t> Raw(const std::string& manifest, const std::string& payload = {}) {
    // Bytes 0 to 3 are the magic and bytes 4 to 7 the version, low byte first, here 1.
    std::vector<std::uint8_t> out = {'I', 'S', 'L', 'B', 1, 0, 0, 0};
    // Manifest length in bytes 8 to 11, low byte first: 300 is stored as 2C 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(manifest.size() >> (8 * i)));
    // Payload length in bytes 12 to 19. The cast to 64 bits comes before the shift because
    // shifting a 32-bit size_t by 32 or more is undefined.
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(payload.size()) >> (8 * i)));
    // The hash covers manifest and payload but not the header, so a changed version or length has
    // to be caught by its own check.
    std::string hash = Md5Hex(Bytes(manifest), Bytes(payload));
    // Each pair of hex digits becomes one byte, "5d" giving 0x5D, so 32 digits fill 16 bytes and
    // the manifest starts at byte 36.
    for (std::size_t i = 0; i < hash.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(hash.substr(i, 2), nullptr, 16)));
    out.insert(out.end(), manifest.begin(), manifest.end());
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// Catches BundleError alone; another exception type escapes and fails the calling test.
std::string ErrorOf(const std::vector<std::uint8_t>& bytes) {
    try {
        ReadBundle(bytes);
    } catch (const BundleError& e) {
        return e.what();
    }
    return "(accepted)";
}

TEST(BundleFileTest, RoundTripKeepsNamesDependenciesAndPayloads) {
    auto bytes = WriteBundle(Sample());
    BundleArchive a = ReadBundle(bytes);
    EXPECT_EQ(a.version, kBundleFormatVersion);
    EXPECT_EQ(a.name, "assets/common");
    EXPECT_EQ(a.dependencies, std::vector<std::string>{"assets/fonts"});
    ASSERT_EQ(a.entries.size(), 2u);
    const BundleEntry* tip = a.Find("toptip");  // names match ignoring case
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->kind, AssetKind::Prefab);
    EXPECT_EQ(tip->prefab, "Common/TopTip/TopTip");
    auto p = a.PayloadOf(*tip);
    EXPECT_EQ(std::string(p.begin(), p.end()), "{\"x\":1}");
    EXPECT_EQ(a.hash.size(), 32u);
    // The same source gives the same bytes, so the hash identifies the content.
    EXPECT_EQ(WriteBundle(Sample()), bytes);
}

TEST(BundleFileTest, EveryTruncationIsRefused) {
    auto bytes = WriteBundle(Sample());
    // Runs from the empty file to one byte short of the whole, so cuts inside the header, the
    // manifest and the payload are all tried.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
        EXPECT_NE(ErrorOf(cut), "(accepted)") << n;
    }
}

TEST(BundleFileTest, DamagedFilesAreRefusedWithTheReason) {
    auto good = WriteBundle(Sample());
    auto flipped = good;
    // The lengths still add up after this change, which leaves the hash as the check that notices
    // it.
    flipped.back() ^= 0x01;
    auto version = good;
    version[4] = 2;
    auto magic = good;
    magic[0] = 'X';
    auto trailing = good;
    trailing.push_back(0);
    auto longManifest = good;
    // The low two bytes of the manifest length become 0xFFFF, claiming at least 65535 bytes, far
    // more than this file holds.
    longManifest[8] = 0xFF, longManifest[9] = 0xFF;

    const std::string entry = R"({"name":"A","kind":"TextAsset","offset":0,"size":1})";
    // The Raw cases carry correct lengths and a matching hash, so the reader gets as far as the
    // manifest fault under test. In "huge size" the size is 2^64 - 1: added to offset 1 in 64 bits
    // it wraps to 0, so a bounds check on the plain sum would let it through.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"payload byte changed", flipped, "content hash mismatch"},
        {"newer version", version, "unsupported format version 2"},
        {"wrong magic", magic, "wrong magic"},
        {"bytes after the payload", trailing, "trailing bytes"},
        {"manifest longer than the file", longManifest, "truncated manifest"},
        {"not JSON", Raw("{\"bundle\":"), "not valid JSON"},
        {"not an object", Raw("[1]"), "not a JSON object"},
        {"no name", Raw(R"({"assets":[]})"), "\"bundle\""},
        {"no assets", Raw(R"({"bundle":"b"})"), "\"assets\""},
        {"unknown kind", Raw(R"({"bundle":"b","assets":[{"name":"A","kind":"Mesh","offset":0,"size":0}]})"), "unknown kind \"Mesh\""},
        {"negative offset", Raw(R"({"bundle":"b","assets":[{"name":"A","kind":"TextAsset","offset":-1,"size":0}]})"), "\"offset\""},
        {"past the payload", Raw(R"({"bundle":"b","assets":[{"name":"A","kind":"TextAsset","offset":1,"size":1}]})", "x"), "outside the payload"},
        {"huge size", Raw(R"({"bundle":"b","assets":[{"name":"A","kind":"TextAsset","offset":1,"size":18446744073709551615}]})", "x"), "outside the payload"},
        {"same name twice", Raw(R"({"bundle":"b","assets":[)" + entry + "," + R"({"name":"a","kind":"TextAsset","offset":0,"size":1}]})", "x"), "used twice"},
        {"depends on itself", Raw(R"({"bundle":"b","dependencies":["b"],"assets":[]})"), "dependency cycle"},
        {"prefab without path", Raw(R"({"bundle":"b","assets":[{"name":"P","kind":"Prefab","offset":0,"size":0}]})"), "\"prefab\""},
    };
    // A file that is wrongly accepted fails here too, since "(accepted)" contains none of the
    // expected messages.
    for (const Case& c : cases) EXPECT_NE(ErrorOf(c.bytes).find(c.message), std::string::npos) << c.what << ": " << ErrorOf(c.bytes);
}

TEST(BundleFileTest, WriterRefusesWhatTheReaderWould) {
    BundleSource dup = Sample();
    // Clashes with "Hello" from Sample, as names are compared ignoring case.
    dup.assets.push_back({"HELLO", AssetKind::TextAsset, "", {}});
    BundleSource self = Sample();
    self.dependencies.push_back(self.name);
    BundleSource prefab = Sample();
    prefab.assets[1].prefab.clear();
    for (const BundleSource* s : {&dup, &self, &prefab}) EXPECT_THROW(WriteBundle(*s), BundleError);
}

TEST(BundleFileTest, BundleNamesMustBeSafeRelativePaths) {
    struct Case {
        const char* name;
        bool ok;
    } cases[] = {{"assets/common", true}, {"Android", true}, {"login_spine_0", true}, {"ui-1.2", true},
                 {"", false}, {"/abs", false}, {"a//b", false}, {"a/../b", false}, {"..", false}, {"a/", false},
                 {"a\\b", false}, {"a b", false}};
    for (const Case& c : cases) EXPECT_EQ(IsValidBundleName(c.name), c.ok) << c.name;
}

TEST(BundleFileTest, KindNamesRoundTrip) {
    // Relies on the kinds being numbered without gaps from 0 and on Manifest being the last; a
    // kind added after it would not be tested.
    for (int k = 0; k <= static_cast<int>(AssetKind::Manifest); ++k) {
        auto kind = static_cast<AssetKind>(k);
        EXPECT_EQ(ParseAssetKind(ToString(kind)), kind);
    }
    EXPECT_FALSE(ParseAssetKind("sprite"));
}

}  // namespace
}  // namespace engine::assets
