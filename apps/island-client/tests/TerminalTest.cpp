/*
 * Checks how console messages are split between the terminal, where a level decides what a person
 * sees, and a log file that keeps them all within size limits. Tests that need a TerminalLog build
 * it in an inner block, send messages through engine::Console, and compare the captured streams
 * and the files once the block has closed it. The console's sinks are shared by the whole process,
 * so the fixture resets them on both sides of each test. Capturing starts before the log is built,
 * so its whole life is seen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "apps/island-client/Terminal.h"
#include "engine/Console.h"
#include "engine/tests/TempDir.h"

namespace {

using engine::LogType;
using island::LogLevel;

// A folder for the log file, and the console's sinks reset around each test.
class Terminal : public testing::Test {
protected:
    void SetUp() override { engine::Console::Reset(); }
    void TearDown() override { engine::Console::Reset(); }

    engine::test::TempDir dir;
    // Declared after dir, since members are initialised in order and the path is built from the
    // folder.
    const std::filesystem::path file = dir.path() / "island-client.log";
};

TEST_F(Terminal, TheLevelChoosesWhatAPersonSees) {
    EXPECT_EQ(island::ParseLogLevel("error"), LogLevel::Error);
    EXPECT_EQ(island::ParseLogLevel("warning"), LogLevel::Warning);
    EXPECT_EQ(island::ParseLogLevel("debug"), LogLevel::Debug);
    // Names match by exact case, and an unknown or empty one gives no level instead of a default.
    EXPECT_EQ(island::ParseLogLevel("Debug"), std::nullopt);
    EXPECT_EQ(island::ParseLogLevel(""), std::nullopt);

    // Below Debug a shown message is cut after its first line break, so this one loses its two
    // frames; Debug shows it whole. Text with no break passes unchanged, and none is added.
    const std::string traced = "[Error] bad\n 0# frame\n 1# frame\n";
    const std::string body = "[Log] SendParam\n{\"a\": 1}\n";
    struct Case {
        LogLevel level;
        LogType type;
        std::string text, shown;
    } cases[] = {
        {LogLevel::Error, LogType::Error, traced, "[Error] bad\n"},
        {LogLevel::Error, LogType::Exception, "[Exception] e\n", "[Exception] e\n"},
        {LogLevel::Error, LogType::Assert, "[Assert] a\n", "[Assert] a\n"},
        {LogLevel::Error, LogType::Warning, "[Warning] w\n", ""},
        {LogLevel::Error, LogType::Log, body, ""},
        {LogLevel::Warning, LogType::Error, traced, "[Error] bad\n"},
        {LogLevel::Warning, LogType::Warning, "[Warning] w\nmore\n", "[Warning] w\n"},
        {LogLevel::Warning, LogType::Log, body, ""},
        {LogLevel::Debug, LogType::Error, traced, traced},
        {LogLevel::Debug, LogType::Log, body, body},
        {LogLevel::Warning, LogType::Error, "[Error] no break", "[Error] no break"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(island::TerminalText(c.level, c.type, c.text), c.shown)
            << static_cast<int>(c.level) << " " << engine::ToString(c.type) << " " << c.text;
}

// A file that can't be opened reads as an empty string, not as a failure.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(Terminal, TheFileKeepsEveryLineWhateverTheTerminalShows) {
    {
        // The temporary stream closes at the end of the statement, so the old text is on disk
        // before the log opens and moves it to ".previous".
        std::ofstream(file) << "the run before\n";
    }
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    {
        island::TerminalLog log(file, LogLevel::Warning);
        EXPECT_EQ("", log.error());
        engine::Console::Log("SendParam body");
        // Joined at once, so the worker's line has a fixed place in the file, between the two
        // around it.
        std::thread([] { engine::Console::LogWarning("from a worker"); }).join();
        island::PrintToTerminal("island-client: GameStart");
    }
    // With the log gone the console writes to stderr by itself again: this plain line shows there,
    // though the Warning level hid the one above, and it stays out of the file.
    engine::Console::Log("after the log closed");
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ("[Warning] from a worker\n[Log] after the log closed\n", err);
    EXPECT_EQ("island-client: GameStart\n", out);
    EXPECT_EQ("[Log] SendParam body\n[Warning] from a worker\nisland-client: GameStart\n", ReadAll(file));
    EXPECT_EQ("the run before\n", ReadAll(dir.path() / "island-client.log.previous"));
}

TEST_F(Terminal, TheFileStaysBoundedByMessageAndBySize) {
    testing::internal::CaptureStderr();
    {
        island::TerminalLog log(file, LogLevel::Error, {.maxMessage = 100, .maxFile = 1000});
        // A reply body far past the cap: its start and what was left out.
        engine::Console::Log("reply " + std::string(5000, 'x'));
        // Read while the log is still open, so a message must have reached the file by the time
        // the call returns.
        const std::string first = ReadAll(file);
        // The slack above the 100 kept is for the note on what was left out.
        EXPECT_LT(first.size(), 150u);
        EXPECT_THAT(first, testing::StartsWith("[Log] reply xxx"));
        EXPECT_THAT(first, testing::EndsWith(" more bytes left out]\n"));
        // Many lines: the file is moved aside as it fills and a new one begun.
        for (int i = 0; i < 100; ++i) engine::Console::Log("line " + std::to_string(i));
        // The hundred lines alone come to 1390 bytes (10 of 13 and 90 of 14), past the 1000
        // allowed, so the file has been moved aside by now.
        engine::Console::Log("the last line");
    }
    testing::internal::GetCapturedStderr();
    const std::string now = ReadAll(file);
    const std::string before = ReadAll(dir.path() / "island-client.log.1");
    EXPECT_LE(now.size(), 1000u);
    EXPECT_LE(before.size(), 1000u);
    // A missing file would also pass the size check above.
    EXPECT_FALSE(before.empty());
    EXPECT_THAT(now, testing::EndsWith("[Log] the last line\n"));
    // Just the log and its ".1": the folder began empty, so there is no ".previous".
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 2);
}

TEST_F(Terminal, WarningsPastTheCapGoToTheFileOnlyAndErrorsStillShow) {
    testing::internal::CaptureStderr();
    {
        island::TerminalLog log(file, LogLevel::Warning, {.maxWarnings = 3});
        for (int i = 0; i < 10; ++i) engine::Console::LogWarning("warning " + std::to_string(i));
        engine::Console::LogError("an error");
    }
    const std::string terminal = testing::internal::GetCapturedStderr();
    // Warnings 0 to 2 fill the cap of 3; the fourth brings the notice, which isn't repeated for
    // the rest.
    EXPECT_EQ(terminal, "[Warning] warning 0\n[Warning] warning 1\n[Warning] warning 2\n"
                        "island-client: further warnings are in " + file.string() + " only\n[Error] an error\n");
    EXPECT_THAT(ReadAll(file), testing::HasSubstr("[Warning] warning 9\n"));

    // The debug level shows everything.
    testing::internal::CaptureStderr();
    {
        island::TerminalLog log(file, LogLevel::Debug, {.maxWarnings = 3});
        for (int i = 0; i < 10; ++i) engine::Console::LogWarning("warning " + std::to_string(i));
    }
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("[Warning] warning 9\n"));
}

TEST_F(Terminal, AFileThatCannotBeWrittenLeavesTheTerminalAsTheLevelShowsIt) {
    testing::internal::CaptureStderr();
    {
        island::TerminalLog log(dir.path() / "no-such-folder" / "island-client.log", LogLevel::Error);
        // The missing folder is reported through error(), and the log goes on working without its
        // file.
        EXPECT_THAT(log.error(), testing::HasSubstr("cannot write"));
        engine::Console::LogWarning("hidden");
        engine::Console::LogError("shown");
    }
    // A warning let through would have come first, so this also proves it stayed hidden.
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::StartsWith("[Error] shown\n"));
}

}  // namespace
