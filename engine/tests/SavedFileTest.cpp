// Saved files: whole replacement through a temporary file, and unreadable files set
// aside rather than lost.

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/MainThreadQueue.h"
#include "engine/SavedFile.h"
#include "engine/SystemRandom.h"
#include "engine/tests/DiskFull.h"
#include "engine/tests/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t Entries(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(SavedFileTest, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
    test::TempDir temp{"saved"};
    const fs::path file = temp / "sub" / "state.json";
    ASSERT_TRUE(SavedFile::Replace(file, "a much longer first content"));
    ASSERT_TRUE(SavedFile::Replace(file, "short"));
    EXPECT_EQ(Read(file), "short");
    EXPECT_EQ(Entries(file.parent_path()), 1u);
}

TEST(SavedFileTest, AWriteThatCannotCompleteKeepsTheOldFile) {
    test::TempDir temp{"saved"};
    const fs::path file = temp / "orders.bin";
    ASSERT_TRUE(SavedFile::Replace(file, "the orders"));
    std::string error;
    bool written = true;
    {
        test::DiskFull full(4);
        written = SavedFile::Replace(file, "a new list far longer than four bytes", &error);
    }
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(Read(file), "the orders");
    EXPECT_EQ(Entries(temp.path()), 1u);
    EXPECT_THROW(SavedFile::ReplaceOrThrow(temp / "orders.bin" / "below-a-file", "x"), std::exception);
}

TEST(SavedFileTest, BackgroundReplacementsLandInTheOrderQueued) {
    test::TempDir temp{"saved"};
    const fs::path file = temp / "sub" / "table.bytes";
    for (int i = 0; i < 20; ++i) SavedFile::ReplaceInBackground(file, "version " + std::to_string(i));
    SavedFile::ReplaceInBackground(temp / "record.bytes", "after the table");
    SavedFile::WaitForBackgroundWrites();
    EXPECT_EQ(Read(file), "version 19");
    EXPECT_EQ(Read(temp / "record.bytes"), "after the table");
    EXPECT_EQ(Entries(file.parent_path()), 1u);
    SavedFile::WaitForBackgroundWrites();  // nothing queued: returns at once
}

// A child forked while the parent's writes wait makes none of them, waits for none of
// them, and writes its own on a writer of its own; the parent's still land after.
TEST(SavedFileTest, AForkedChildLeavesTheParentsQueuedWritesToTheParent) {
    test::TempDir temp{"saved-fork"};
    std::atomic<bool> release{false};
    SavedFile::InBackground([&release] {
        while (!release.load()) std::this_thread::yield();
    });
    SavedFile::ReplaceInBackground(temp / "parent.bytes", "the parent's");

    const pid_t pid = ::fork();
    if (pid == 0) {
        SavedFile::WaitForBackgroundWrites();  // nothing of the child's queued: returns
        SavedFile::ReplaceInBackground(temp / "child.bytes", "the child's");
        SavedFile::WaitForBackgroundWrites();
        const bool ok = Read(temp / "child.bytes") == "the child's" && !fs::exists(temp / "parent.bytes");
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    release = true;
    SavedFile::WaitForBackgroundWrites();
    EXPECT_EQ(Read(temp / "parent.bytes"), "the parent's");
}

// A copy that could not be replaced goes, so that no reader takes the old one for the
// new; the owner hears why on the engine thread.
TEST(SavedFileTest, AFailedBackgroundReplacementRemovesTheOldCopyAndTellsTheEngineThread) {
    test::TempDir temp{"saved"};
    MainThreadQueue::Main().Clear();
    const fs::path file = temp / "table.bytes";
    ASSERT_TRUE(SavedFile::Replace(file, "the old table"));
    std::vector<std::string> reasons;
    {
        test::DiskFull full(4);  // for the writer thread too
        SavedFile::ReplaceInBackground(file, "the new table",
                                       [&](const std::string& error) { reasons.push_back(error); });
        SavedFile::WaitForBackgroundWrites();
    }
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(Entries(temp.path()), 0u);
    EXPECT_TRUE(reasons.empty());  // not before the engine thread drains its queue
    MainThreadQueue::Main().Drain();
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_NE(reasons[0].find("cannot write"), std::string::npos) << reasons[0];
}

TEST(SavedFileTest, SetAsideKeepsEveryUnreadableCopy) {
    test::TempDir temp{"saved"};
    const fs::path file = temp / "billing.json";
    for (const char* text : {"first", "second", "third"}) {
        std::ofstream(file) << text;
        EXPECT_FALSE(SavedFile::SetAside(file, "not JSON").empty());
        EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_EQ(Read(temp / "billing.json.corrupt"), "first");
    EXPECT_EQ(Read(temp / "billing.json.corrupt.2"), "second");
    EXPECT_EQ(Read(temp / "billing.json.corrupt.3"), "third");
}

TEST(SystemRandomTest, GivesTheBytesAskedForAndDiffersBetweenCalls) {
    EXPECT_EQ(SystemRandom::Bytes(0).size(), 0u);
    EXPECT_EQ(SystemRandom::Bytes(100).size(), 100u);
    EXPECT_NE(SystemRandom::Bytes(16), SystemRandom::Bytes(16));
}

}  // namespace
}  // namespace engine
