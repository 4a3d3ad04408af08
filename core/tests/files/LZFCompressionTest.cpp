#include "core/LZFCompression.h"

#include <gtest/gtest.h>
#include <lzf.h>

#include <stdexcept>

#include "core/tests/files/FilesFixture.h"
#include "engine/Random.h"

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes B(std::string_view s) { return {s.begin(), s.end()}; }

std::string Noise(std::size_t n) {
    engine::Random::InitState(11);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(engine::Random::Range(0, 256));
    return s;
}

// liblzf's own block for the input, made with room to spare.
Bytes Reference(const Bytes& input) {
    Bytes out(input.size() * 2 + 64);
    unsigned n = lzf_compress(input.data(), static_cast<unsigned>(input.size()), out.data(), static_cast<unsigned>(out.size()));
    out.resize(n);
    return out;
}

TEST(LZFCompressionTest, BlocksAreLiblzfsOwnAndDecodeBack) {
    std::string runs;
    for (int i = 0; i < 2000; ++i) runs += "tick " + std::to_string(i % 17) + ";";
    const std::pair<const char*, std::string> cases[] = {
        {"one byte", "x"},
        {"two bytes", "xy"},
        {"short text", "hello hello hello"},
        {"one long run", std::string(10000, 'a')},
        {"repeating text", runs},
        {"incompressible", Noise(4096)},
        {"literal run boundary", Noise(32)},
        {"past the largest distance", Noise(9000) + Noise(9000)},
    };
    for (const auto& [name, text] : cases) {
        const Bytes input = B(text);
        const Bytes block = LZFCompression::CompressBytes(input);
        EXPECT_EQ(Reference(input), block) << name;
        EXPECT_EQ(input, LZFCompression::DecompressBytes(block)) << name;
    }
}

TEST(LZFCompressionTest, DecodesHandMadeBlocks) {
    const std::pair<Bytes, std::string> cases[] = {
        {{0x00, 'x'}, "x"},                                   // one literal
        {{0x01, 'a', 'b', 0x20, 0x01}, "ababa"},              // 3 bytes from 2 back
        {{0x00, 'a', 0xE0, 0x00, 0x00}, std::string(10, 'a')},  // length field 7 + 0
        {{0x00, 'a', 0xE0, 0xFF, 0x00}, std::string(265, 'a')},  // the longest reference
    };
    for (const auto& [block, plain] : cases) EXPECT_EQ(B(plain), LZFCompression::DecompressBytes(block)) << plain.size();
}

TEST(LZFCompressionTest, TheExpansionBoundAdmitsTheDensestBlock) {
    Bytes block = {0x00, 'a'};
    for (int i = 0; i < 1000; ++i) block.insert(block.end(), {0xE0, 0xFF, 0x00});
    EXPECT_EQ(Bytes(1 + 264 * 1000, 'a'), LZFCompression::DecompressBytes(block));
}

TEST(LZFCompressionTest, DamagedOrShortBlocksFailCleanly) {
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"one byte", {0x00}},
        {"distance before the start", {0x20, 0x05}},
        {"reference first", {0x00, 'a', 0x20, 0x07}},
        {"literal run cut short", {0x05, 'a', 'b'}},
        {"reference cut short", {0x00, 'a', 0xE0}},
    };
    for (const auto& [name, block] : cases)
        EXPECT_THROW(LZFCompression::DecompressBytes(block), std::invalid_argument) << name;
    EXPECT_THROW(LZFCompression::CompressBytes({}), std::invalid_argument);
}

TEST(LZFCompressionTest, RawCodecReportsAShortBufferWithZero) {
    const Bytes input = B(Noise(100));
    Bytes small(50), big(200);
    EXPECT_EQ(0u, LZFCompression::LZFCompress(input, small));
    const std::size_t n = LZFCompression::LZFCompress(input, big);
    ASSERT_GT(n, 0u);
    big.resize(n);
    EXPECT_EQ(0u, LZFCompression::LZFDecompress(big, small));
    Bytes out(100);
    EXPECT_EQ(100u, LZFCompression::LZFDecompress(big, out));
    EXPECT_EQ(input, out);
    const Bytes beforeStart = {0x20, 0x05};
    EXPECT_EQ(0u, LZFCompression::LZFDecompress(beforeStart, out));
}

class LZFFileTest : public test::FilesTest {};

TEST_F(LZFFileTest, TextAndFileFormsGoThroughTheCodec) {
    const std::string text = "caf\xC3\xA9 caf\xC3\xA9 caf\xC3\xA9 caf\xC3\xA9";
    EXPECT_EQ(text, LZFCompression::DecompressString(LZFCompression::CompressString(text)));

    Put(Path("f"), text);
    LZFCompression::CompressFile(Path("f"));
    const std::string packed = Read(Path("f"));
    EXPECT_EQ(Reference(B(text)), B(packed));
    LZFCompression::DecompressFile(Path("f"));
    EXPECT_EQ(text, Read(Path("f")));
    EXPECT_THROW(LZFCompression::CompressFile(Path("missing")), std::system_error);
}

}  // namespace
}  // namespace game
