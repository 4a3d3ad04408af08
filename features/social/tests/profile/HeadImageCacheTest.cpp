// The head pictures' file cache: the index's form and limits, eviction of the least
// recently used entry with its file, one line per hash, freshness across a day.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Utils.Text.h"
#include "engine/SavedFile.h"
#include "engine/tests/EngineFixture.h"
#include "engine/tests/DiskFull.h"
#include "engine/tests/TempDir.h"
#include "features/social/HeadImageCache.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

std::string Hash(int n) { return Utils::StringToMD5("https://pics.example/" + std::to_string(n)); }

class HeadImageCacheTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fs::create_directories(root_ / HeadImageCache::CacheDir / "used_time_text");
    }
    void TearDown() override {
        EngineTest::TearDown();
    }
    // The cache's files are written on the writer thread.
    static void Written() { engine::SavedFile::WaitForBackgroundWrites(); }
    void WriteIndex(const std::string& text) {
        std::ofstream(root_ / HeadImageCache::CacheDir / HeadImageCache::CacheTextName, std::ios::binary) << text;
    }
    engine::test::TempDir temp_{"social-cache"};
    fs::path root_ = temp_.path();
};

TEST_F(HeadImageCacheTest, IndexOf120LinesYields100AndMalformedLinesAreSkipped) {
    std::string text = "\xEF\xBB\xBF";
    text += "no-equals-sign\n" + Hash(900) + "=\n" + Hash(901) + "=12x\n../../etc=5\n\n";
    for (int i = 0; i < 120; ++i) text += Hash(i) + "=" + std::to_string(1000 + i) + "\n";
    WriteIndex(text);
    HeadImageCache cache(root_);
    ASSERT_EQ(cache.index().size(), 100u);
    EXPECT_EQ(cache.index().front(), (HeadImageCache::IconIndexNode{Hash(0), 1000}));
    EXPECT_EQ(cache.index().back().MD5, Hash(99));
}

TEST_F(HeadImageCacheTest, AFullCacheEvictsTheLeastRecentlyUsedEntryAndItsFile) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += Hash(i) + "=" + std::to_string(i == 37 ? 10 : 5000 + i) + "\n";
    WriteIndex(text);
    HeadImageCache cache(root_);
    ASSERT_TRUE(cache.Store(Hash(37), "old", 10) == std::nullopt);  // already indexed: its line is replaced
    ASSERT_EQ(cache.index().size(), 100u);
    Written();
    EXPECT_TRUE(fs::exists(*cache.FileOf(Hash(37))));

    const auto evicted = cache.Store(Hash(500), "jpeg bytes", 9000);
    Written();
    ASSERT_TRUE(evicted);
    EXPECT_EQ(*evicted, Hash(37));
    EXPECT_FALSE(fs::exists(*cache.FileOf(Hash(37))));
    EXPECT_EQ(cache.index().size(), 100u);
    EXPECT_EQ(cache.index().back(), (HeadImageCache::IconIndexNode{Hash(500), 9000}));

    // What was written reads back the same, the bytes as they came.
    HeadImageCache again(root_);
    EXPECT_EQ(again.index(), cache.index());
    std::ifstream in(*cache.FileOf(Hash(500)), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "jpeg bytes");
    std::ifstream index(cache.IndexPath(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(index), {}).substr(0, 3), "\xEF\xBB\xBF");
}

// A full disk mid-write leaves the picture and the index as they were, never cut short
// (a cut picture would be shown, and a cut index lose its later entries).
TEST_F(HeadImageCacheTest, AWriteOnAFullDiskKeepsThePictureAndTheIndexWhole) {
    HeadImageCache cache(root_);
    const std::string picture(300, 'p');
    cache.Store(Hash(1), picture, 1000);
    cache.Store(Hash(2), picture, 1001);
    Written();
    const auto read = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string index = read(cache.IndexPath());
    {
        engine::test::DiskFull full(16);
        cache.Store(Hash(1), std::string(5000, 'q'), 2000);
        Written();
    }
    EXPECT_EQ(read(*cache.FileOf(Hash(1))), picture);
    EXPECT_EQ(read(cache.IndexPath()), index);
    EXPECT_EQ(HeadImageCache(root_).index().size(), 2u);
}

TEST_F(HeadImageCacheTest, StoringAHashTwiceKeepsOneLine) {
    HeadImageCache cache(root_);
    cache.Store(Hash(1), "a", 100);
    cache.Store(Hash(2), "b", 200);
    cache.Store(Hash(1), "c", 300);
    ASSERT_EQ(cache.index().size(), 2u);
    EXPECT_EQ(cache.index()[0], (HeadImageCache::IconIndexNode{Hash(1), 300}));
}

TEST_F(HeadImageCacheTest, FreshForADayAfterItsUse) {
    HeadImageCache cache(root_);
    const std::int64_t used = 1'700'000'000;
    cache.Store(Hash(1), "a", used);
    EXPECT_TRUE(cache.IsFresh(Hash(1), used + 3600));
    EXPECT_FALSE(cache.IsFresh(Hash(1), used + 3 * 86400));
    EXPECT_FALSE(cache.IsFresh(Hash(2), used));
    fs::remove(*cache.FileOf(Hash(1)));
    EXPECT_FALSE(cache.IsFresh(Hash(1), used + 3600));  // the file is gone
}

TEST_F(HeadImageCacheTest, OnlyAHashNamesAFile) {
    HeadImageCache cache(root_);
    for (const char* name : {"", "../x", "ABCDEF0123456789ABCDEF0123456789", "0123"}) {
        EXPECT_FALSE(cache.FileOf(name)) << name;
        EXPECT_FALSE(cache.Store(name, "x", 1)) << name;
    }
    EXPECT_TRUE(cache.index().empty());
}

}  // namespace
}  // namespace game::test
