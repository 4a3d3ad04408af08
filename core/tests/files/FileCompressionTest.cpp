/*
 * Exercises FileCompression through files on disk: the packed layout, the round trip, and its
 * behaviour on missing, damaged or uninitialised input. A packed file is 4 random bytes, an 8-byte
 * little-endian size, 5 property bytes and then the LZMA stream from offset 17, and the offsets
 * used in the cases follow from that. Init has to run before Compress or Decompress has any
 * effect, so the fixture calls it in SetUp. The helpers reuse the same file names, so each call
 * replaces the files of the one before.
 */
#include "core/FileCompression.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "core/tests/files/FilesFixture.h"
#include "engine/Random.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class FileCompressionTest : public test::FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        FileCompression::Init();
    }

    std::string Compressed(const std::string& plain) {
        Put(Path("src"), plain);
        FileCompression::Compress(Path("src"), Path("packed"));
        return Read(Path("packed"));
    }
    std::string RoundTrip(const std::string& plain) {
        Compressed(plain);
        FileCompression::Decompress(Path("packed"), Path("unpacked"));
        return Read(Path("unpacked"));
    }
};

// Seeding on each call gives the same bytes for the same n and seed, but it also resets the
// engine's shared generator.
std::string Noise(std::size_t n, int seed) {
    engine::Random::InitState(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(engine::Random::Range(0, 256));
    return s;
}

std::string Text(std::size_t n) {
    std::string s;
    // The loop runs past n by up to a line and resize cuts the rest, so the last line may be
    // incomplete.
    for (int i = 0; s.size() < n; ++i) s += "09:05:03.042+08[Event][Pivotra][KTLogManager] line " + std::to_string(i) + "\n";
    s.resize(n);
    return s;
}

TEST_F(FileCompressionTest, HeaderCarriesTheSizeAndTheReferenceProperties) {
    const std::string packed = Compressed(Text(100000));
    ASSERT_GT(packed.size(), 17u);
    // 100000 is 0x0186A0, stored lowest byte first. The explicit length of 8 is needed because the
    // literal contains zero bytes.
    EXPECT_EQ(std::string("\xA0\x86\x01\0\0\0\0\0", 8), packed.substr(4, 8));  // 100000
    // The last four bytes are the dictionary size, lowest byte first: 0x00400000, or 4 MiB. That
    // is why the round trip below uses 5 MiB of zeros to go past it.
    EXPECT_EQ(std::string("\x5D\x00\x00\x40\x00", 5), packed.substr(12, 5));
    EXPECT_LT(packed.size(), 100000u / 5);
}

TEST_F(FileCompressionTest, RoundTripsFilesOfAnySize) {
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"one byte", "x"},
        {"text", Text(300000)},
        {"noise", Noise(70000, 7)},
        {"zeros past the dictionary", std::string(5 * 1024 * 1024, '\0')},
    };
    // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of content.
    for (const auto& [name, plain] : cases) EXPECT_TRUE(RoundTrip(plain) == plain) << name;
}

TEST_F(FileCompressionTest, EmptyFileIsTheHeaderWithSizeZeroAndAnEmptyStream) {
    const std::string packed = Compressed("");
    ASSERT_GE(packed.size(), 17u);
    EXPECT_EQ(std::string(8, '\0'), packed.substr(4, 8));
    FileCompression::Decompress(Path("packed"), Path("unpacked"));
    // Read also returns "" for a file that is not there, so existence has to be checked
    // separately.
    EXPECT_TRUE(fs::exists(Path("unpacked")));
    EXPECT_EQ("", Read(Path("unpacked")));
}

TEST_F(FileCompressionTest, OnlyTheRandomPrefixDiffersAndReadersIgnoreIt) {
    const std::string plain = Text(5000);
    // The generator is seeded right before each Compress, and Text draws no random numbers, so the
    // two seeds alone decide the two prefixes.
    engine::Random::InitState(1);
    const std::string a = Compressed(plain);
    engine::Random::InitState(2);
    std::string b = Compressed(plain);
    EXPECT_NE(a.substr(0, 4), b.substr(0, 4));
    EXPECT_EQ(a.substr(4), b.substr(4));
    // In a little-endian value the fourth byte is the highest, so at most 0x7F means the sign bit
    // is clear.
    EXPECT_LE(static_cast<unsigned char>(a[3]), 0x7F);  // a non-negative 32-bit value
    EXPECT_LE(static_cast<unsigned char>(b[3]), 0x7F);

    // This prefix has the sign bit set, which the writer avoids, yet the reader has to accept it.
    b.replace(0, 4, "\xFF\xFF\xFF\xFF");
    Put(Path("packed"), b);
    FileCompression::Decompress(Path("packed"), Path("unpacked"));
    EXPECT_EQ(plain, Read(Path("unpacked")));
}

TEST_F(FileCompressionTest, DoesNothingWithoutInitOrWithoutASource) {
    Put(Path("dst"), "keep");
    // A missing source is neither an error to the caller nor a reason to empty the destination.
    FileCompression::Compress(Path("missing"), Path("dst"));
    EXPECT_EQ("keep", Read(Path("dst")));

    // After Reset both directions do nothing even though the source exists, and no work file is
    // left behind.
    FileCompression::Reset();
    Put(Path("src"), "data");
    FileCompression::Compress(Path("src"), Path("dst"));
    FileCompression::Decompress(Path("src"), Path("dst"));
    EXPECT_EQ("keep", Read(Path("dst")));
    EXPECT_FALSE(fs::exists(Path(std::string(FileCompression::WorkFileName))));
}

TEST_F(FileCompressionTest, DamagedFilesFailAndLeaveTheDestination) {
    const std::string packed = Compressed(Text(50000));
    std::string negative = packed;
    // Eight 0xFF bytes read as -1 in a signed 64-bit size.
    negative.replace(4, 8, std::string(8, '\xFF'));
    std::string longer = packed;
    longer[5] = '\x7F';  // claims more bytes than the stream holds
    const std::pair<const char*, std::string> cases[] = {
        {"short header", packed.substr(0, 10)},
        {"truncated stream", packed.substr(0, packed.size() / 2)},
        {"negative size", negative},
        {"size beyond the stream", longer},
        {"bad properties", packed.substr(0, 12) + std::string("\xFF\0\0\x40\0", 5) + packed.substr(17)},
    };
    for (const auto& [name, bytes] : cases) {
        // Written again for each case, so that "keep" afterwards speaks for this case alone.
        Put(Path("dst"), "keep");
        Put(Path("bad"), bytes);
        EXPECT_ANY_THROW(FileCompression::Decompress(Path("bad"), Path("dst"))) << name;
        EXPECT_EQ("keep", Read(Path("dst"))) << name;
        EXPECT_FALSE(fs::exists(Path(std::string(FileCompression::WorkFileName)))) << name;
    }
}

// With its header rewritten as a ".lzma" header (properties, then the size), the file
// is a plain LZMA-alone file that the system's xz decodes.
TEST_F(FileCompressionTest, SystemXzDecodesTheStreamBehindALzmaHeader) {
    if (std::system("xz --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "xz is not installed";
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", Text(200000)},
        {"noise", Noise(30000, 3)},
    };
    for (const auto& [name, plain] : cases) {
        const std::string packed = Compressed(plain);
        // The .lzma header wants the 5 property bytes first and the 8 size bytes after them. The
        // random prefix has no place in it and is dropped.
        Put(Path("alone.lzma"), packed.substr(12, 5) + packed.substr(4, 8) + packed.substr(17));
        // xz refuses to overwrite an existing output file, so the previous case's result has to go
        // first.
        fs::remove(Path("alone"));
        const std::string command = "xz --format=lzma -d -k '" + Path("alone.lzma").string() + "'";
        ASSERT_EQ(0, std::system(command.c_str())) << name;
        EXPECT_TRUE(Read(Path("alone")) == plain) << name;
    }
}

}  // namespace
}  // namespace game
