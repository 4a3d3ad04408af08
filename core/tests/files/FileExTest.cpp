/*
 * Exercises FileEx's reads, writes, deletions and write times on real files, and how
 * PersistentDataPathUtil settles on a folder. Failure is handled differently by direction: the
 * writes log an error and return, while the reads throw std::system_error to the caller. The cases
 * therefore check a failed write twice, by counting log messages and by looking at what is on
 * disk.
 */
#include "core/FileEx.h"

#include <gtest/gtest.h>

#include <chrono>
#include <system_error>

#include "core/PersistentDataPathUtil.h"
#include "core/tests/files/FilesFixture.h"
#include "engine/tests/DiskFull.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using test::FilesTest;

// Takes a string_view so that a caller can give an explicit length and keep zero bytes inside the
// data.
std::vector<std::uint8_t> B(std::string_view s) { return {s.begin(), s.end()}; }

using FileExTest = FilesTest;

TEST_F(FileExTest, WriteAllBytesCreatesTheFolderAndReportsTheCache) {
    const fs::path path = Path("a/b/c.bin");
    FileEx::WriteAllBytes(path, B("xyz"));
    EXPECT_EQ("xyz", Read(path));
    EXPECT_EQ(1, Logged("Cache finish: path = " + path.string()));
}

TEST_F(FileExTest, WritesReplaceALongerFileWithoutAStaleTail) {
    const fs::path path = Path("f.txt");
    Put(path, "a much longer old content");
    FileEx::WriteAllText(path, "new");
    EXPECT_EQ("new", Read(path));
    // Offset 2 and count 3 select the bytes at 2, 3 and 4.
    FileEx::WriteBytes(path, B("0123456789"), 2, 3);
    EXPECT_EQ("234", Read(path));
}

TEST_F(FileExTest, AWriteCutShortByAFullDiskKeepsTheOldContent) {
    const fs::path path = Path("PayDatas/orders.bin");
    FileEx::WriteAllText(path, "the pending orders");
    {
        // The inner block ends the full-disk condition before the file is read back.
        engine::test::DiskFull full(4);
        FileEx::WriteAllBytes(path, B("a longer list that does not fit"));
    }
    EXPECT_EQ("the pending orders", Read(path));
    EXPECT_EQ(1, Logged("Cache data failed: path = " + path.string() + ", error = "));
    // One entry in the folder means that just orders.bin is there, with no partial file left
    // beside it.
    EXPECT_EQ(1, std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator()));
}

TEST_F(FileExTest, WriteFailuresAreLoggedNotThrown) {
    // A plain file takes the place of the parent folder, so creating the folder fails and the
    // write cannot start.
    Put(Path("blocker"), "a file where a folder should be");
    const fs::path path = Path("blocker/x.bin");
    EXPECT_NO_THROW(FileEx::WriteAllBytes(path, B("x")));
    EXPECT_EQ(1, Logged("Cache data failed: path = " + path.string() + ", error = "));
    EXPECT_NO_THROW(FileEx::WriteAllText(path, "x"));
    EXPECT_NO_THROW(FileEx::EnsureDirectoryExist(path));
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(FileExTest, WriteBytesRefusesARangeOutsideItsBytes) {
    const fs::path path = Path("r.bin");
    // For four bytes, {4, 1} starts at the end and wants one more, {2, 3} would reach 5, and {5,
    // 0} starts beyond the end, which is refused even though it asks for nothing.
    for (auto [offset, count] : {std::pair<std::size_t, std::size_t>{4, 1}, {2, 3}, {5, 0}}) {
        // Without this the count below would include messages from earlier cases.
        ClearLogs();
        EXPECT_NO_THROW(FileEx::WriteBytes(path, B("abcd"), offset, count)) << offset << "," << count;
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(1, Logged("out_of_range")) << offset << "," << count;
    }
    // An offset equal to the length is still in range when the count is 0, and the result is an
    // empty file.
    FileEx::WriteBytes(path, B("abcd"), 4, 0);
    EXPECT_EQ("", Read(path));
}

TEST_F(FileExTest, ReadsReportAMissingFileToTheCaller) {
    EXPECT_THROW(FileEx::ReadAllText(Path("missing")), std::system_error);
    EXPECT_THROW(FileEx::ReadAllBytes(Path("missing")), std::system_error);
    Put(Path("t"), std::string("a\0b", 3));
    EXPECT_EQ(std::string("a\0b", 3), FileEx::ReadAllText(Path("t")));
    EXPECT_EQ(B(std::string_view("a\0b", 3)), FileEx::ReadAllBytes(Path("t")));
}

TEST_F(FileExTest, DeleteSafeDeletesWhatExistsAndIgnoresWhatDoesNot) {
    Put(Path("d"), "x");
    FileEx::DeleteSafe(Path("d"));
    EXPECT_FALSE(fs::exists(Path("d")));
    // The second deletion finds no file and must not log an error.
    FileEx::DeleteSafe(Path("d"));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(FileExTest, LastWriteTimeIsLocalTimeAndNowForAMissingFile) {
    using namespace std::chrono;
    auto& clock = *engine().virtualClock();
    clock.SetZoneOffsetMinutes(8 * 60);
    const auto local = [](std::int64_t utcMicros) {
        // Builds the expected local time from UTC microseconds by adding the zone's 8 hours, so
        // midnight UTC becomes 08:00 on the same day.
        return pivotra::KTTimeUtils::UnixEpoch + duration_cast<pivotra::KTTimeUtils::Ticks>(microseconds(utcMicros) + hours(8));
    };
    // Exact equality works because both sides take the time from the virtual clock.
    EXPECT_EQ(local(clock.UtcNowMicros()), FileEx::GetLastWriteTime(Path("missing")));

    Put(Path("w"), "x");
    const sys_seconds written{seconds(1767225600)};  // 2026-01-01 00:00 UTC
    fs::last_write_time(Path("w"), file_clock::from_sys(written));
    EXPECT_EQ(local(1767225600LL * 1'000'000), FileEx::GetLastWriteTime(Path("w")));
}

TEST_F(FileExTest, PersistentDataPathIsTheEnginesFolderOutsideADevice) {
    EXPECT_EQ(dir_.string(), PersistentDataPathUtil::persistentDataPath());
    EXPECT_EQ(std::vector<std::string>{dir_.string()}, PersistentDataPathUtil::persistentDataPaths());
    EXPECT_FALSE(PersistentDataPathUtil::persistentDataPathExternal());
}

TEST_F(FileExTest, GetPersistentDataPathNeedsAnExistingParentAndAWritableFolder) {
    std::vector<std::string> components;
    for (const auto& part : dir_) {
        // Iterating an absolute path yields "/" as its first part, which is left out because the
        // function gets folder names alone.
        if (part != "/") components.push_back(part.string());
    }
    // "made" does not exist yet but its parent does, so the call creates it.
    components.push_back("made");
    auto made = PersistentDataPathUtil::GetPersistentDataPath(components);
    ASSERT_TRUE(made);
    EXPECT_TRUE(fs::is_directory(*made));
    EXPECT_TRUE(fs::is_empty(*made));  // the writability probe is gone

    // Now the path ends in "no/parent". "no" is missing, so the parent condition fails, and the
    // refusal is logged with the full path.
    components.back() = "no";
    components.push_back("parent");
    EXPECT_FALSE(PersistentDataPathUtil::GetPersistentDataPath(components));
    EXPECT_EQ(1, Logged("persistent data path not writable: " + (dir_ / "no/parent").string()));

    EXPECT_TRUE(PersistentDataPathUtil::FileExists(dir_.string(), "made"));
    EXPECT_FALSE(PersistentDataPathUtil::FileExists(dir_.string(), "other"));
}

}  // namespace
}  // namespace game
