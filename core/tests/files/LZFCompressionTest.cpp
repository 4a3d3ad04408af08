/*
 * Exercises LZFCompression from several sides: its blocks must equal liblzf's, must decode with a
 * small independent decoder written here, and must come back through its own decompressor.
 * Hand-made and damaged blocks test the decoder without help from the compressor. CompressBytes
 * and DecompressBytes throw std::invalid_argument on bad input, while the raw LZFCompress and
 * LZFDecompress return 0. The file forms replace a file's content in place and report file errors
 * as std::system_error.
 */
#include "core/LZFCompression.h"

#include <gtest/gtest.h>
#include <lzf.h>

#include <stdexcept>
#include <thread>

#include "core/tests/files/FilesFixture.h"
#include "engine/Random.h"
#include "engine/tests/DiskFull.h"

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes B(std::string_view s) { return {s.begin(), s.end()}; }

// The seed is fixed, so two calls with the same n return the same bytes. Cases that join two such
// calls rely on this to get an exact repeat n bytes back.
std::string Noise(std::size_t n) {
    engine::Random::InitState(11);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(engine::Random::Range(0, 256));
    return s;
}

// liblzf's own block for the input, made with room to spare.
Bytes Reference(const Bytes& input) {
    // lzf_compress returns 0 when the block does not fit. Noise grows by one control byte for
    // every 32 literals, 4096 bytes becoming 4224, so twice the input plus 64 leaves enough room.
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
        // Equality with liblzf is stricter than a round trip: a block that decodes correctly but
        // chooses other matches fails here.
        EXPECT_EQ(Reference(input), block) << name;
        EXPECT_EQ(input, LZFCompression::DecompressBytes(block)) << name;
    }
}

// The format read from its description, without liblzf: a control byte below 32 is
// followed by that many literals plus one; otherwise the top three bits are a length
// field (7: the next byte is added), the low five and the next byte a distance - 1,
// and length field + 2 bytes are copied from that far back. Fails the test on any run
// that breaks the format's limits.
struct Runs {
    Bytes plain;
    std::size_t literalRuns = 0, references = 0;
};

// Returns what was decoded up to the first broken run, together with counts of both kinds of run.
Runs DecodeByTheFormat(const Bytes& block) {
    Runs out;
    std::size_t i = 0;
    while (i < block.size()) {
        const unsigned c = block[i++];
        if (c < 32) {
            const std::size_t n = c + 1;
            EXPECT_LE(n, 32u);
            // Checked before the copy. ADD_FAILURE records the failure but does not stop, so the
            // return is what prevents a read past the block.
            if (i + n > block.size()) {
                ADD_FAILURE() << "literal run past the end at " << i;
                return out;
            }
            out.plain.insert(out.plain.end(), block.begin() + static_cast<std::ptrdiff_t>(i),
                             block.begin() + static_cast<std::ptrdiff_t>(i + n));
            i += n;
            ++out.literalRuns;
            continue;
        }
        // c is at least 32 here, so this field is between 1 and 7 and the shortest reference
        // copies 3 bytes.
        std::size_t length = c >> 5;
        if (length == 7) {
            if (i >= block.size()) {
                ADD_FAILURE() << "length byte missing at " << i;
                return out;
            }
            // For the bytes 0xE0 0xFF this gives 7 + 255 = 262, and adding 2 below makes 264, the
            // limit checked there.
            length += block[i++];
        }
        if (i >= block.size()) {
            ADD_FAILURE() << "distance byte missing at " << i;
            return out;
        }
        // For 0x20 0x01 the low five bits are 0, so the distance is 0 + 1 + 1 = 2. The largest
        // possible is 31 * 256 + 255 + 1 = 8192.
        const std::size_t distance = ((c & 0x1Fu) << 8) + block[i++] + 1;
        length += 2;
        EXPECT_LE(distance, 8192u);
        EXPECT_LE(length, 264u);
        // A distance equal to the decoded size is allowed, as it points at the first byte.
        if (distance > out.plain.size()) {
            ADD_FAILURE() << "reference before the start at " << i;
            return out;
        }
        // Byte by byte: a reference may overlap what it writes.
        for (std::size_t k = 0; k < length; ++k) out.plain.push_back(out.plain[out.plain.size() - distance]);
        ++out.references;
    }
    return out;
}

TEST(LZFCompressionTest, OurBlocksDecodeByTheFormatAlone) {
    std::string runs;
    for (int i = 0; i < 2000; ++i) runs += "tick " + std::to_string(i % 17) + ";";
    std::string log;
    for (int i = 0; i < 300; ++i) log += "[GameDebugInfoCollector] frame " + std::to_string(i * 7) + " ok\n";
    struct Case {
        const char* name;
        std::string text;
        bool repeats;  // carried by references, so the block is shorter
    };
    const Case cases[] = {
        {"one byte", "x", false},
        {"short text", "hello hello hello", true},
        {"one long run", std::string(10000, 'a'), true},
        {"repeating text", runs, true},
        {"log lines", log, true},
        {"incompressible", Noise(4096), false},
        // The second copy lies just beyond the largest distance.
        {"repeat past the largest distance", Noise(8200) + Noise(8200), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes input = B(c.text);
        const Bytes block = LZFCompression::CompressBytes(input);
        const Runs decoded = DecodeByTheFormat(block);
        EXPECT_EQ(input, decoded.plain);
        // The first run has to be literal, because a reference would have nothing to copy from.
        EXPECT_GT(decoded.literalRuns, 0u);
        // The other cases may grow: a single byte becomes two, its control byte and itself.
        if (c.repeats) {
            EXPECT_GT(decoded.references, 0u);
            EXPECT_LT(block.size(), input.size());
        }
    }
}

TEST(LZFCompressionTest, DecodesHandMadeBlocks) {
    // In the second block 0x20 0x01 copies 3 bytes from 2 back, so the third copied byte is one
    // the same reference has just written. The third block copies 7 + 0 + 2 = 9 bytes from 1 back,
    // which with the literal makes 10.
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
    // Each three-byte reference yields 264 bytes, a ratio of 88, so 3002 bytes expand to 264001. A
    // tighter limit on the output size in DecompressBytes would reject this valid block.
    for (int i = 0; i < 1000; ++i) block.insert(block.end(), {0xE0, 0xFF, 0x00});
    EXPECT_EQ(Bytes(1 + 264 * 1000, 'a'), LZFCompression::DecompressBytes(block));
}

TEST(LZFCompressionTest, DamagedOrShortBlocksFailCleanly) {
    // The lone 0x00 promises a literal that is not there. {0x20, 0x05} reaches 6 back with nothing
    // written, and 0x20 0x07 reaches 8 back after one byte. 0x05 announces six literals but two
    // follow, and the last block ends before its length and distance bytes.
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
    // Empty input is refused when compressing too, so callers have to handle it themselves.
    EXPECT_THROW(LZFCompression::CompressBytes({}), std::invalid_argument);
}

TEST(LZFCompressionTest, RawCodecReportsAShortBufferWithZero) {
    const Bytes input = B(Noise(100));
    Bytes small(50), big(200);
    // A hundred bytes of noise cannot be packed into 50.
    EXPECT_EQ(0u, LZFCompression::LZFCompress(input, small));
    const std::size_t n = LZFCompression::LZFCompress(input, big);
    ASSERT_GT(n, 0u);
    // Cut to the real block length, since the decoder takes the whole vector as input and would
    // read the unused zeros as further runs.
    big.resize(n);
    EXPECT_EQ(0u, LZFCompression::LZFDecompress(big, small));
    Bytes out(100);
    EXPECT_EQ(100u, LZFCompression::LZFDecompress(big, out));
    EXPECT_EQ(input, out);
    const Bytes beforeStart = {0x20, 0x05};
    // A damaged block also gives 0, so the return value alone does not tell it from a buffer that
    // is too small.
    EXPECT_EQ(0u, LZFCompression::LZFDecompress(beforeStart, out));
}

TEST(LZFCompressionTest, ThreadsCompressingAtOnceEachGetTheirOwnBlock) {
    // The debug log's records are compressed on whichever pool worker flushes them.
    std::vector<Bytes> inputs;
    // The inputs differ in letter and length, so a block mixed up between threads would not match.
    // Noise uses the shared generator and is therefore called here, before any thread starts.
    for (int i = 0; i < 6; ++i) inputs.push_back(B(std::string(3000 + i * 500, static_cast<char>('a' + i)) + Noise(200 + i)));
    // Sized in advance so that each thread writes to its own element and the vector does not move
    // while they run.
    std::vector<Bytes> blocks(inputs.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < inputs.size(); ++i)
        threads.emplace_back([&, i] { blocks[i] = LZFCompression::CompressBytes(inputs[i]); });
    // All threads have to finish before the blocks are read below.
    for (auto& t : threads) t.join();
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        EXPECT_EQ(Reference(inputs[i]), blocks[i]) << i;
        EXPECT_EQ(inputs[i], LZFCompression::DecompressBytes(blocks[i])) << i;
    }
}

class LZFFileTest : public test::FilesTest {};

TEST_F(LZFFileTest, TextAndFileFormsGoThroughTheCodec) {
    const std::string text = "caf\xC3\xA9 caf\xC3\xA9 caf\xC3\xA9 caf\xC3\xA9";
    EXPECT_EQ(text, LZFCompression::DecompressString(LZFCompression::CompressString(text)));

    Put(Path("f"), text);
    LZFCompression::CompressFile(Path("f"));
    const std::string packed = Read(Path("f"));
    // The packed file is the bare block, with no header or size in front of it.
    EXPECT_EQ(Reference(B(text)), B(packed));
    LZFCompression::DecompressFile(Path("f"));
    EXPECT_EQ(text, Read(Path("f")));
    EXPECT_THROW(LZFCompression::CompressFile(Path("missing")), std::system_error);
}

// A file the codec cannot write whole (a full disk) stays as it was, and the caller
// hears of it: the debug collector's files are read back by a person later.
TEST_F(LZFFileTest, AFileThatCannotBeWrittenWholeIsLeftAsItWas) {
    // Noise does not shrink, so its block is too long for the small limit below; a repetitive text
    // might pack well enough to fit.
    const std::string text = Noise(4000);
    Put(Path("f"), text);
    {
        engine::test::DiskFull full(64);
        EXPECT_THROW(LZFCompression::CompressFile(Path("f")), std::system_error);
    }
    EXPECT_EQ(text, Read(Path("f")));
}

}  // namespace
}  // namespace game
