/*
 * Checks the life of a TempDir: two made from one prefix get different empty folders, and the
 * folder goes with its contents, either with the object or at an explicit Remove.
 */
#include "engine/tests/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine::test {
namespace {

namespace fs = std::filesystem;

TEST(TempDirTest, EachIsFreshAndGoesWithEverythingInIt) {
    fs::path kept;
    {
        TempDir a("temp-dir-test"), b("temp-dir-test");
        EXPECT_NE(a.path(), b.path());
        EXPECT_TRUE(fs::is_directory(a.path()));
        EXPECT_TRUE(fs::is_empty(a.path()));
        EXPECT_EQ(a.path().parent_path(), fs::temp_directory_path());
        EXPECT_EQ(0u, a.path().filename().string().rfind("temp-dir-test-", 0));
        EXPECT_EQ(a.path() / "x", a / "x");

        // A read-only folder with a read-only file in it goes as well.
        fs::create_directories(a / "locked" / "deeper");
        std::ofstream(a / "locked" / "deeper" / "file") << "x";
        // Locked from the inside out: once "locked" has no permissions, an ordinary user can't
        // reach the entries below to change theirs.
        fs::permissions(a / "locked" / "deeper" / "file", fs::perms::owner_read);
        fs::permissions(a / "locked" / "deeper", fs::perms::owner_read | fs::perms::owner_exec);
        fs::permissions(a / "locked", fs::perms::none);
        kept = a.path();
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(TempDirTest, RemoveNowThenNothing) {
    TempDir dir("temp-dir-test");
    const fs::path path = dir.path();
    dir.Remove();
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(dir.path().empty());
    // The first call emptied the path, so this one returns at once, as the destructor's will.
    dir.Remove();
}

}  // namespace
}  // namespace engine::test
