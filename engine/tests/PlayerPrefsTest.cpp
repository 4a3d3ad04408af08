/*
 * Checks the key-value store behind PlayerPrefs, from its in-memory behaviour to the SQLite file
 * it keeps. A test changes values, saves or closes, then makes the store read its file again and
 * compares. Save hands its write to a background writer, so tests that look at the file itself
 * wait for that writer first, and a failed write is logged by a later call on the store. Reset
 * drops unsaved changes while Close writes them, and either one makes the next use read from the
 * current data folder.
 */
#include "engine/PlayerPrefs.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/SavedFile.h"
#include "engine/tests/ConsoleCapture.h"
#include "engine/tests/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Gives a test its own temporary folder and collects logged errors in `errors`, so a test can
// check both that a failure was logged and that it was logged once.
class PlayerPrefsTest : public testing::Test {
protected:
    void SetUp() override {
        test::CaptureConsole(LogType::Error, errors);
        UseFolder(root / "data");
    }
    void TearDown() override {
        PlayerPrefs::Reset();
        Application::Reset();
        Console::Reset();
    }

    // As a fresh process would: forget everything, then read from `folder`.
    void UseFolder(const fs::path& folder) {
        PlayerPrefs::Reset();
        Application::set_persistentDataPath(folder.string());
    }
    // Worked out anew on each call, so it follows a change of the data path in the middle of a
    // test.
    fs::path File() const { return fs::path(Application::persistentDataPath()) / "prefs.sqlite"; }
    // Permission bits of a file. A missing file gives 0, which fails a comparison with 0600 just
    // as a wrong mode does.
    static unsigned Mode(const fs::path& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
    }

    // Must stay declared before `root`, which is initialised from it: members are built in
    // declaration order.
    test::TempDir temp_{"prefs-test"};
    fs::path root = temp_.path();
    std::vector<std::string> errors;
};

TEST_F(PlayerPrefsTest, AKeyHoldsOneTypeAndOtherTypesReadTheDefault) {
    PlayerPrefs::SetInt("i", 7);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetString("s", "text");
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    const Case cases[] = {
        {"i", 7, -1, "none"},
        {"f", -1, 2.5f, "none"},
        {"s", -1, -1, "text"},
        {"missing", -1, -1, "none"},
    };
    // Each key is read as all three types: the stored type gives the value, the other two the
    // caller's default, with no conversion (the int 7 does not read as 7.0).
    for (const Case& c : cases) {
        EXPECT_EQ(c.asInt, PlayerPrefs::GetInt(c.key, -1)) << c.key;
        EXPECT_EQ(c.asFloat, PlayerPrefs::GetFloat(c.key, -1)) << c.key;
        EXPECT_EQ(c.asString, PlayerPrefs::GetString(c.key, "none")) << c.key;
    }
    EXPECT_EQ(0, PlayerPrefs::GetInt("missing"));
    EXPECT_EQ("", PlayerPrefs::GetString("missing"));

    PlayerPrefs::SetString("i", "now text");  // a set replaces the type too
    EXPECT_EQ(-1, PlayerPrefs::GetInt("i", -1));
    EXPECT_EQ("now text", PlayerPrefs::GetString("i"));
}

TEST_F(PlayerPrefsTest, HasAndDelete) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::DeleteKey("a");
    // Deleting an absent key must pass silently; the check that `errors` is empty covers it.
    PlayerPrefs::DeleteKey("never there");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerPrefsTest, SavedValuesSurviveAReopenExactly) {
    // Holds quotes, a line break, multi-byte characters and a zero byte. The `s` suffix makes a
    // std::string of the full length, where a plain literal would be cut at the zero byte.
    const std::string awkward = "'; DROP TABLE prefs; --\n\"quoted\" \xE4\xB8\xAD\xE6\x96\x87 nul:\0end"s;
    // The lowest int, written as a subtraction because 2147483648 does not fit an int literal.
    PlayerPrefs::SetInt("int", -2147483647 - 1);
    PlayerPrefs::SetFloat("float", 0.1f);
    PlayerPrefs::SetString("string", awkward);
    PlayerPrefs::SetString(awkward, "key with everything");
    PlayerPrefs::SetString("", "empty key");
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("unsaved", 1);
    // There is no wait for the background writer here, so the reread must see what Save queued.
    UseFolder(Application::persistentDataPath());  // a crash: unsaved changes are gone

    EXPECT_EQ(-2147483647 - 1, PlayerPrefs::GetInt("int"));
    EXPECT_EQ(0.1f, PlayerPrefs::GetFloat("float"));
    EXPECT_EQ(awkward, PlayerPrefs::GetString("string"));
    EXPECT_EQ("key with everything", PlayerPrefs::GetString(awkward));
    EXPECT_EQ("empty key", PlayerPrefs::GetString(""));
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PlayerPrefsTest, CloseSavesAndTheNextUseRereadsTheCurrentFolder) {
    PlayerPrefs::SetString("who", "first engine");
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::Save();
    // This delete comes after the save, so only Close can carry it to the file.
    PlayerPrefs::DeleteKey("gone");
    PlayerPrefs::Close();

    // The path is set without UseFolder and its Reset, since Close alone must make the next use
    // load from the new folder.
    Application::set_persistentDataPath((root / "other").string());
    EXPECT_FALSE(PlayerPrefs::HasKey("who"));
    PlayerPrefs::Close();

    Application::set_persistentDataPath((root / "data").string());
    EXPECT_EQ("first engine", PlayerPrefs::GetString("who"));
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));  // deletes persist too

    // The order matters: the clear must remove "who" from the file without taking the key set
    // after it.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("after clear", 3);
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("who"));
    EXPECT_EQ(3, PlayerPrefs::GetInt("after clear"));
}

// Runs `body` in a child process; true when it exited with 0.
template <class F>
bool InChild(F body) {
    const pid_t pid = ::fork();
    // _exit ends the child without running exit handlers, static destructors or the rest of the
    // test program, which belong to the parent.
    if (pid == 0) ::_exit(body() ? 0 : 1);
    int status = 0;
    // False when the fork failed, when the wait failed, when a signal ended the child, or when it
    // exited with another code.
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(PlayerPrefsTest, AnotherProcessSeesWhatWasSavedAndKeepsItsOwnKeys) {
    PlayerPrefs::SetString("from parent", "hello");
    // Writes the value to the file before the fork, so that the child can find it there.
    PlayerPrefs::Close();

    EXPECT_TRUE(InChild([] {
        // The child starts with a copy of the parent's memory; dropping it makes the read below
        // come from the file.
        PlayerPrefs::Reset();
        const bool sees = PlayerPrefs::GetString("from parent") == "hello";
        PlayerPrefs::SetInt("from child", 42);
        PlayerPrefs::Close();
        return sees;
    }));

    // The parent loaded before the child saved; its save writes only its own change.
    EXPECT_EQ("hello", PlayerPrefs::GetString("from parent"));
    PlayerPrefs::SetInt("parent again", 1);
    PlayerPrefs::Close();
    // Close made the store read the file again. Finding 42 shows that the parent's save did not
    // replace the file with its own older view.
    EXPECT_EQ(42, PlayerPrefs::GetInt("from child"));
    EXPECT_EQ(1, PlayerPrefs::GetInt("parent again"));
}

TEST_F(PlayerPrefsTest, FileIsOwnerOnlyWhateverTheUmask) {
    // A umask of 0 masks no bits, so the 0600 has to come from the store's own code.
    const mode_t old = ::umask(0);
    PlayerPrefs::SetInt("x", 1);
    PlayerPrefs::Save();
    // The umask belongs to the whole process and the file is created by the background writer, so
    // the old mask may return only after the write is done.
    SavedFile::WaitForBackgroundWrites();
    ::umask(old);
    EXPECT_EQ(0600u, Mode(File()));

    // A file left too open by someone else is tightened at the next save.
    fs::permissions(File(), fs::perms(0644));
    // A changed value gives the second save something to write.
    PlayerPrefs::SetInt("x", 2);
    PlayerPrefs::Save();
    SavedFile::WaitForBackgroundWrites();
    EXPECT_EQ(0600u, Mode(File()));
}

TEST_F(PlayerPrefsTest, NothingToSaveWritesNoFile) {
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(PlayerPrefsTest, CorruptFileIsLoggedSetAsideAndReplaced) {
    // The store has not made the folder yet, and the stream below cannot create it.
    fs::create_directories(File().parent_path());
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before the store opens it.
    std::ofstream(File()) << std::string(4096, 'z');

    EXPECT_EQ(5, PlayerPrefs::GetInt("anything", 5));
    ASSERT_EQ(1u, errors.size());
    EXPECT_THAT(errors[0], testing::HasSubstr("corrupt"));
    EXPECT_TRUE(fs::exists(File().string() + ".corrupt"));

    PlayerPrefs::SetInt("fresh", 9);
    PlayerPrefs::Close();
    EXPECT_EQ(9, PlayerPrefs::GetInt("fresh"));
    // Still one error: the replacement file was written and read back without trouble.
    EXPECT_EQ(1u, errors.size());
}

TEST_F(PlayerPrefsTest, EachCorruptFileIsKeptUnderItsOwnNumber) {
    fs::create_directories(File().parent_path());
    for (int i = 1; i <= 3; ++i) {
        std::ofstream(File()) << std::string(4096, static_cast<char>('a' + i));
        EXPECT_EQ(5, PlayerPrefs::GetInt("anything", 5));
        // Closing makes the next round's GetInt open the file again instead of answering from
        // memory.
        PlayerPrefs::Close();
    }
    const std::string base = File().string() + ".corrupt";
    for (const auto& [name, fill] : {std::pair{base, 'b'}, std::pair{base + ".2", 'c'}, std::pair{base + ".3", 'd'}}) {
        std::ifstream in(name);
        std::string text;
        // The fill holds no line break, so one getline returns the whole file.
        std::getline(in, text);
        EXPECT_EQ(text, std::string(4096, fill)) << name;
    }
    EXPECT_EQ(3u, errors.size());
}

// Overwrites the page of the keys' index: the rows still read in full (a read scans the
// table), while every save, which looks its keys up, fails as malformed.
void BreakKeyIndex(const fs::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr));
    sqlite3_stmt* st = nullptr;
    // Asks SQLite where the index starts and how large a page is, rather than assuming a layout.
    sqlite3_prepare_v2(db, "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master WHERE type = 'index'",
                       -1, &st, nullptr);
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(st));
    const int page = sqlite3_column_int(st, 0);
    const int size = sqlite3_column_int(st, 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
    // Opening for both reading and writing keeps the existing content; writing alone would empty
    // the file.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // SQLite numbers pages from 1, so page 3 with 4096-byte pages starts at byte 8192.
    f.seekp(static_cast<std::streamoff>(page - 1) * size);
    f << std::string(static_cast<std::size_t>(size), '\xee');
}

TEST_F(PlayerPrefsTest, AFileThatReadsButCannotBeWrittenIsSetAsideAndRebuilt) {
    PlayerPrefs::SetInt("kept", 1);
    PlayerPrefs::SetString("also kept", "x");
    PlayerPrefs::Close();
    BreakKeyIndex(File());

    // Forces a load from the damaged file. The load must succeed without an error, as the rows are
    // intact.
    UseFolder(Application::persistentDataPath());
    EXPECT_EQ(1, PlayerPrefs::GetInt("kept"));
    EXPECT_TRUE(errors.empty());
    PlayerPrefs::SetInt("new", 2);
    PlayerPrefs::Save();
    SavedFile::WaitForBackgroundWrites();
    EXPECT_EQ(2, PlayerPrefs::GetInt("new"));  // logs the failure
    ASSERT_EQ(1u, errors.size());
    EXPECT_THAT(errors[0], testing::HasSubstr("malformed"));
    EXPECT_TRUE(fs::exists(File().string() + ".corrupt"));

    // The values are still in memory, so this writes a new file holding the old keys as well as
    // the new one; the reread below proves it.
    PlayerPrefs::Close();
    UseFolder(Application::persistentDataPath());
    EXPECT_EQ(1, PlayerPrefs::GetInt("kept"));
    EXPECT_EQ("x", PlayerPrefs::GetString("also kept"));
    EXPECT_EQ(2, PlayerPrefs::GetInt("new"));
    EXPECT_EQ(1u, errors.size());
}

TEST_F(PlayerPrefsTest, UnreadableFileIsLoggedAndAFailedSaveKeepsItsChanges) {
    fs::create_directories(File());  // a folder where the file should be: neither readable nor writable

    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    ASSERT_EQ(1u, errors.size());
    EXPECT_THAT(errors[0], testing::HasSubstr("cannot read"));

    PlayerPrefs::SetString("k", "kept");
    PlayerPrefs::Save();
    SavedFile::WaitForBackgroundWrites();
    EXPECT_EQ("kept", PlayerPrefs::GetString("k"));  // still in memory; the failure is logged by this call
    // One error for the failed read and one for the failed write.
    EXPECT_EQ(2u, errors.size());

    // With the folder out of the way the same path can be written. No value is set again, so the
    // next Save relies on the change it kept.
    fs::remove(File());
    PlayerPrefs::Save();  // the change was kept for this one
    UseFolder(Application::persistentDataPath());
    EXPECT_EQ("kept", PlayerPrefs::GetString("k"));
    EXPECT_EQ(2u, errors.size());
}

TEST_F(PlayerPrefsTest, UnwritableFolderIsLogged) {
    Application::set_persistentDataPath((root / "data" / "deeper").string());
    PlayerPrefs::SetInt("k", 1);
    PlayerPrefs::Save();  // the folder is made as needed
    SavedFile::WaitForBackgroundWrites();
    EXPECT_TRUE(fs::exists(File()));
    EXPECT_TRUE(errors.empty());

    std::ofstream(root / "plain-file") << "x";
    UseFolder(root / "plain-file" / "data");  // a folder below a file cannot exist
    PlayerPrefs::SetInt("k", 1);
    PlayerPrefs::Close();
    // Close reports the failed write itself, without a further call on the store.
    EXPECT_EQ(1u, errors.size());
}

// Two saves queued at once, the first (a clear) failing and the second written: the file
// then holds the values before the clear and the second's. The next save writes the clear
// again, with every value kept since.
TEST_F(PlayerPrefsTest, AClearThatFailedIsWrittenAgainWithEveryValueSince) {
    PlayerPrefs::SetInt("before clear", 1);
    PlayerPrefs::Close();
    // Loads the store now, before the background jobs below move its file away.
    EXPECT_EQ(1, PlayerPrefs::GetInt("before clear"));

    // The writer holds until both saves are queued, so that neither call sees the failure.
    std::atomic<bool> queued{false};
    SavedFile::InBackground([&queued] {
        while (!queued.load()) std::this_thread::yield();
    });
    const fs::path kept = root / "kept.sqlite";
    // Runs after the holding job and before the clear's save, which then finds a folder in place
    // of the file and fails.
    SavedFile::InBackground([&] {  // the file is a folder while the first save runs
        fs::rename(File(), kept);
        fs::create_directory(File());
    });
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::Save();
    // Queued between the two saves, so the second one finds the old file again, "before clear"
    // included.
    SavedFile::InBackground([&] {
        fs::remove(File());
        fs::rename(kept, File());
    });
    PlayerPrefs::SetInt("b", 3);
    PlayerPrefs::Save();
    // Must come before the wait below: the holding job spins until this is set, and the wait would
    // not end.
    queued = true;
    SavedFile::WaitForBackgroundWrites();
    EXPECT_TRUE(errors.empty());  // not yet: the next call on the store logs it

    EXPECT_EQ(3, PlayerPrefs::GetInt("b"));
    ASSERT_EQ(1u, errors.size());
    EXPECT_THAT(errors[0], testing::HasSubstr("cannot"));
    // Writes the clear again together with a = 2 from the failed save and b = 3 from the one that
    // worked.
    PlayerPrefs::Close();

    EXPECT_FALSE(PlayerPrefs::HasKey("before clear"));
    EXPECT_EQ(2, PlayerPrefs::GetInt("a"));
    EXPECT_EQ(3, PlayerPrefs::GetInt("b"));
    EXPECT_EQ(1u, errors.size());
}

}  // namespace
}  // namespace engine
