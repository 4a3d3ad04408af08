// The log-file writer on the virtual clock: names, folders, roll-over, the hourly
// limit, the start-up clean-up, owners and the faults it survives.

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <thread>

#include "engine/Engine.h"
#include "sdk/logger/KTLogReceiver.h"
#include "sdk/logger/tests/LoggerFixture.h"

namespace pivotra::test {

// Exported, so that a trace names it.
[[gnu::noinline]] void LogAnErrorForTheFile() { engine::Console::LogError("an error for the file"); }

namespace {

using Names = std::vector<std::string>;

class KTLogWriterTest : public LoggerTest {
protected:
    std::string Writing() const { return Manager()->writingFileName().value_or(""); }
    void RunUntilWriting(const std::string& name) {
        RunFramesUntil([&] { return Writing() == name; }, 3000);
    }
    int Lines(const std::string& text) const { return static_cast<int>(LinesContaining(text).size()); }
    static std::int64_t Size(const fs::path& p) { return static_cast<std::int64_t>(fs::file_size(p)); }
};

TEST_F(KTLogWriterTest, FilesAreScrambledTextInTheLogFolderUntilAPlayerLogsIn) {
    StartWriter();
    LogAndFlush({"line one", "line two"});
    EXPECT_EQ(Files(), Names{"2026010100_01.kx"});
    const fs::path first = logDir_ / "2026010100_01.kx";
    EXPECT_NE(Plain(first).find("line one\nline two\n"), std::string::npos);
    EXPECT_EQ(Read(first).find("line one"), std::string::npos);

    // The open file moves into the player's folder and the next one opens there.
    Context().OnGamePlayerLogin("10001", {{"Platform", "android"}, {"Environment", "test"}});
    RunUntilWriting("2026010100_02.kx");
    LogAndFlush({"line three"});
    EXPECT_EQ(Files(), (Names{"10001/2026010100_01.kx", "10001/2026010100_02.kx"}));
    EXPECT_EQ(FileWith("line three"), logDir_ / "10001" / "2026010100_02.kx");
    EXPECT_EQ(Lines("stop writing due to login user change"), 1);
    EXPECT_EQ(Lines("Move writing file " + first.string() + " -> " + (logDir_ / "10001" / "2026010100_01.kx").string()), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString(KTLogManager::PERSIST_KEY_LAST_LOGIN_PLAYER_UID), "10001");
    EXPECT_EQ(engine::PlayerPrefs::GetString(KTLogManager::PERSIST_KEY_LAST_LOGIN_PLATFORM), "android");
    EXPECT_EQ(engine::PlayerPrefs::GetString(KTLogManager::PERSIST_KEY_LAST_LOGIN_ENV), "test");
}

TEST_F(KTLogWriterTest, PlayersGetTheirOwnFoldersAndALogoutKeepsTheOwner) {
    StartWriter();
    RunUntilWriting("2026010100_01.kx");
    Context().OnGamePlayerLogin("10001", {});
    RunUntilWriting("2026010100_02.kx");
    LogAndFlush({"for the first player"});

    engine::Console::Log("waiting at the change");
    Context().OnGamePlayerLogin("20002", {});
    RunUntilWriting("2026010100_03.kx");
    LogAndFlush({"for the second player"});
    Context().OnGamePlayerLogout();
    LogAndFlush({"after the logout"});
    Context().OnGamePlayerLogin("20002", {});  // the same player again: nothing changes
    RunSeconds(3);
    LogAndFlush({"the same player again"});

    // The first file stayed empty and is gone; waiting lines went into the next file.
    EXPECT_EQ(Files(), (Names{"10001/2026010100_02.kx", "20002/2026010100_03.kx"}));
    EXPECT_EQ(FileWith("for the first player"), logDir_ / "10001" / "2026010100_02.kx");
    for (const char* text : {"waiting at the change", "for the second player", "after the logout", "the same player again"})
        EXPECT_EQ(FileWith(text), logDir_ / "20002" / "2026010100_03.kx") << text;
    EXPECT_EQ(Writing(), "2026010100_03.kx");
}

TEST_F(KTLogWriterTest, WritesOnlyOnceFiftyEntriesWaitOrAPauseAsks) {
    StartWriter();
    RunUntilWriting("2026010100_01.kx");
    KTLogger::SetLevel(KTLogLevel::ERROR);  // no SDK lines of its own from here on
    const fs::path file = logDir_ / "2026010100_01.kx";
    IKTLogReceiver& receiver = Manager()->logReceiver();
    for (int i = receiver.receivedMessageCount(); i < 49; ++i) engine::Console::Log("entry " + std::to_string(i));
    RunSeconds(3);
    EXPECT_EQ(Size(file), 0);
    EXPECT_EQ(receiver.receivedMessageCount(), 49);

    engine::Console::Log("the fiftieth");
    RunFramesUntil([&] { return Size(file) > 0; }, 100);
    EXPECT_EQ(receiver.receivedMessageCount(), 0);
    EXPECT_NE(Plain(file).find("entry 48\nthe fiftieth\n"), std::string::npos);

    engine::Console::Log("before the pause");
    engine().SetPaused(true);
    RunFramesUntil([&] { return FileWith("before the pause").has_value(); }, 100);
    engine().SetPaused(false);
}

// Rounds of threads that each queue a line, ask for a flush and wait for their line in
// the file. Fewer than fifty lines ever wait, so only the flushes write them: a flush
// raised while the writer still serves the round's earlier ones must not be lost with
// them. Each wait gives up after half a minute, so a lost flush fails instead of hanging.
TEST_F(KTLogWriterTest, AFlushRaisedDuringAnotherFlushStillReachesTheDisk) {
    StartWriter();
    RunUntilWriting("2026010100_01.kx");
    KTLogger::SetLevel(KTLogLevel::ERROR);  // only the threads' lines from here on
    const fs::path file = logDir_ / "2026010100_01.kx";
    auto& receiver = static_cast<KTLogReceiver&>(Manager()->logReceiver());
    std::shared_ptr<KTLogManager> manager = Manager();
    constexpr int kThreads = 8;
    constexpr int kRounds = 300;
    std::barrier round(kThreads);
    std::atomic<bool> lost{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int r = 0; r < kRounds; ++r) {
                round.arrive_and_wait();
                if (lost) return;
                const std::string line = "<" + std::to_string(t) + "." + std::to_string(r) + ">";
                receiver.OnLogMessageReceived(line, {}, engine::LogType::Log);
                manager->FlushToFile();
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                while (Plain(file).find(line + "\n") == std::string::npos) {
                    if (std::chrono::steady_clock::now() > until) {
                        ADD_FAILURE() << line << " is not on disk after its flush";
                        lost = true;
                        break;
                    }
                    std::this_thread::yield();
                }
            }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_FALSE(lost);
}

TEST_F(KTLogWriterTest, AFullFileIsClosedAndTheNextIndexOfTheHourFollows) {
    StartWriter();
    RunUntilWriting("2026010100_01.kx");
    const std::string line(999, 'x');
    for (int i = 0; i < 1100; ++i) engine::Console::Log(line);  // 1,100,000 bytes
    RunUntilWriting("2026010100_02.kx");
    LogAndFlush({"in the next file"});

    EXPECT_GE(Size(logDir_ / "2026010100_01.kx"), KTLogManager::MAX_FILE_SIZE);
    EXPECT_EQ(FileWith("in the next file"), logDir_ / "2026010100_02.kx");
    EXPECT_EQ(Lines("stop writing due to out of file size limit"), 1);
}

TEST_F(KTLogWriterTest, EntriesOfTheNextHourEndTheFileTheyAreWrittenInto) {
    StartWriter();
    RunUntilWriting("2026010100_01.kx");
    SetWallMs(kHourMs - 1);  // 00:59:59.999
    engine::Console::Log("last of hour zero");
    SetWallMs(kHourMs);
    engine::Console::Log("first of hour one");
    FlushUntil("first of hour one");
    RunUntilWriting("2026010101_01.kx");

    EXPECT_NE(Plain(logDir_ / "2026010100_01.kx").find("last of hour zero\nfirst of hour one\n"), std::string::npos);
    EXPECT_EQ(Lines("stop writing due to out of time span"), 1);
}

TEST_F(KTLogWriterTest, IndexesGoOnAcrossRestartsAndStopAtAHundredFilesAnHour) {
    engine::PlayerPrefs::SetString(KTLogManager::PERSIST_KEY_LOG_TIME_SPAN, "2026010100");
    engine::PlayerPrefs::SetInt(KTLogManager::PERSIST_KEY_LOG_TIME_SPAN_INDEX, 7);
    StartWriter();
    RunUntilWriting("2026010100_08.kx");
    Manager()->StopWorker();
    RunFramesUntil([&] { return Manager()->workerTask().IsCompleted(); }, 100);

    // A new writer after 99 more files this hour: the 101st request opens nothing and
    // is asked again every 10 seconds, each time using up an index.
    plugin_.reset();
    engine::Destroy(&Context().lifecycleObserver()->gameObject());
    engine().RunFrames(2);
    engine::PlayerPrefs::SetInt(KTLogManager::PERSIST_KEY_LOG_TIME_SPAN_INDEX, 100);
    StartWriter();
    auto index = [] { return engine::PlayerPrefs::GetInt(KTLogManager::PERSIST_KEY_LOG_TIME_SPAN_INDEX); };
    RunFramesUntil([&] { return index() == 101; }, 100);
    RunSeconds(9);
    EXPECT_EQ(index(), 101);
    RunSeconds(2);
    EXPECT_EQ(index(), 102);
    EXPECT_FALSE(Manager()->writingFileName());

    SetWallMs(kHourMs);
    RunSeconds(10);
    EXPECT_EQ(Writing(), "2026010101_01.kx");
}

TEST_F(KTLogWriterTest, StartUpDeletesEmptyAndExpiredFilesAndMovesOwnerlessOnes) {
    const std::string countKey(KTLogManager::PERSIST_KEY_LOG_UPLOAD_FAILED_COUNT_);
    Put(logDir_ / "10001" / "2025122423_01.kx", "older than seven days");
    Put(logDir_ / "10001" / "2025122500_01.kx", "seven days ago this hour");
    Put(logDir_ / "10001" / "2026010100_05.kx", "");
    Put(logDir_ / "10001" / "notes.kx", "no hour in the name");
    Put(logDir_ / "10001" / "deep" / "2025120100_01.kx", "too deep to visit");
    Put(logDir_ / "2025120100_01.kx", "expired, without owner");
    Put(logDir_ / "2025123000_01.kx", "without owner");
    engine::PlayerPrefs::SetInt(countKey + "2025122423_01.kx", 2);
    engine::PlayerPrefs::SetString(KTLogManager::PERSIST_KEY_LAST_LOGIN_PLAYER_UID, "10001");

    StartWriter();
    RunUntilWriting("2026010100_01.kx");
    engine().RunFrames(3);  // the preference goes on the engine thread

    EXPECT_EQ(Files(), (Names{"10001/2025122500_01.kx", "10001/2025123000_01.kx", "10001/2026010100_01.kx",
                              "10001/deep/2025120100_01.kx", "10001/notes.kx"}));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(countKey + "2025122423_01.kx"));
    EXPECT_EQ(Lines("Delete expired log file -> " + (logDir_ / "10001" / "2025122423_01.kx").string()), 1);
    EXPECT_EQ(Lines("Delete empty log file -> " + (logDir_ / "10001" / "2026010100_05.kx").string()), 1);
    EXPECT_EQ(Lines("use last login player uid -> 10001"), 1);
    EXPECT_EQ(Lines("Move log file: " + (logDir_ / "2025123000_01.kx").string() + " -> " +
                    (logDir_ / "10001" / "2025123000_01.kx").string()),
              1);
}

TEST_F(KTLogWriterTest, APlayerIdThatIsNotDigitsNeverNamesAFolder) {
    engine::PlayerPrefs::SetString(KTLogManager::PERSIST_KEY_LAST_LOGIN_PLAYER_UID, "../outside");
    StartWriter();
    RunUntilWriting("2026010100_01.kx");
    Context().OnGamePlayerLogin("../evil", {});
    RunSeconds(2);
    LogAndFlush({"still without owner"});

    EXPECT_EQ(Files(), Names{"2026010100_01.kx"});
    EXPECT_EQ(Manager()->gamePlayerUID(), "../evil");  // still the player of the pull requests
    for (const char* outside : {"evil", "outside", "Logs/../evil"}) EXPECT_FALSE(fs::exists(root_ / "data" / outside));
    EXPECT_EQ(Lines("player id is not decimal digits"), 1);
}

TEST_F(KTLogWriterTest, AFileThatCannotBeOpenedIsSkippedAndLoggingGoesOn) {
    fs::create_directories(logDir_ / "2026010100_01.kx");  // a folder where the file should go
    StartWriter();
    RunUntilWriting("2026010100_02.kx");
    LogAndFlush({"still logging"});
    EXPECT_EQ(FileWith("still logging"), logDir_ / "2026010100_02.kx");
    EXPECT_EQ(Lines("log file failed, going on with the next file: " + (logDir_ / "2026010100_01.kx").string()), 1);
}

// The engine thread only walks an error's stack; the writer names the frames as it takes
// the line, and the file holds them after the message as before.
TEST_F(KTLogWriterTest, AnErrorLineKeepsItsFramesNamedByTheWriter) {
    StartWriter();
    RunUntilWriting("2026010100_01.kx");
    const std::uint64_t before = engine::StackTrace::Namings();
    LogAnErrorForTheFile();
    EXPECT_EQ(engine::StackTrace::Namings(), before) << "named on the engine thread as it was logged";
    FlushUntil("an error for the file");
    const std::string text = Plain(logDir_ / "2026010100_01.kx");
    const std::size_t at = text.find("an error for the file\n 0# ");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_NE(text.find("pivotra::test::LogAnErrorForTheFile", at), std::string::npos) << text;
    EXPECT_EQ(engine::StackTrace::Namings(), before + 1);
}

TEST_F(KTLogWriterTest, AReusedNameIsTruncatedFirst) {
    Put(logDir_ / "2026010100_01.kx", std::string(5000, 'Z'));  // preferences lost, file kept
    StartWriter();
    LogAndFlush({"fresh"});
    const fs::path file = logDir_ / "2026010100_01.kx";
    const std::string text = Plain(file);
    EXPECT_NE(text.find("fresh\n"), std::string::npos);
    EXPECT_LT(Size(file), 5000);
    EXPECT_EQ(Read(file).find("ZZZZZZZZ"), std::string::npos);
}

TEST_F(KTLogWriterTest, StoppingWritesWhatWaitsAndClosesTheFile) {
    KTLoggerConfig::set_LOG_FILE_KEY("a deployment's own key");
    StartWriter();
    RunUntilWriting("2026010100_01.kx");
    engine::Console::Log("last words");
    Manager()->StopWorker();
    // Both end on the pool, each in its own time: the writer's end says nothing of the loop's.
    RunFramesUntil([&] { return Manager()->workerTask().IsCompleted() && Manager()->uploadTask().IsCompleted(); }, 100);

    EXPECT_EQ(FileWith("last words"), logDir_ / "2026010100_01.kx");  // read with the configured key
    EXPECT_EQ(Lines("stop writing due to cancel requested"), 1);
    EXPECT_EQ(Lines("worker end"), 1);
}

// A settle trusts the count: at 0 the writer and the upload loop wait or have ended.
// Once stopped, both end on the pool with no further frame (a quitting engine runs
// none), and stay counted until their tasks have ended. Rounds, as the end is a race.
TEST_F(KTLogWriterTest, AStoppedManagerEndsWithoutAFrameAndIsCountedUntilItHas) {
    AddPlugin();
    for (int round = 0; round < 20; ++round) {
        auto manager = KTLogManager::Create(&Context());
        auto settle = [&] {
            while (manager->RunningTaskCount() > 0) std::this_thread::yield();
        };
        const int settler = engine().AddSettler(settle);
        manager->StartWorker();
        RunFramesUntil([&] { return manager->writingFileName().has_value(); }, 3000);
        engine().RemoveSettler(settler);
        settle();  // the writer waits for a wake, the upload loop for its signal

        manager->Destroy();
        settle();
        ASSERT_TRUE(manager->workerTask().IsCompleted()) << "round " << round;
        ASSERT_TRUE(manager->uploadTask().IsCompleted()) << "round " << round;
    }
}

}  // namespace
}  // namespace pivotra::test
