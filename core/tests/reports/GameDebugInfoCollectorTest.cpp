/*
 * Takes the log collector through its whole path: lines from direct calls, the KTDebug facade and
 * the console gather in a cache, a full batch or an explicit flush is written on a pool thread as
 * one compressed record, large files rotate, and an upload sends compressed copies to a headless
 * object storage. Writing and uploading exclude each other, and the tests wait for either by
 * running frames until the collector's own flags clear. Pool work holds engine time still, so time
 * stamps and object names can be compared exactly.
 */
#include "core/GameDebugInfoCollector.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <thread>

#include "core/tests/CoreFakes.h"
#include "core/FileCompression.h"
#include "core/LZFCompression.h"
#include "core/UserData.h"
#include "core/tests/files/FilesFixture.h"
#include "engine/GameObject.h"
#include "interface.pb.h"
#include "platform/ObjectStorageHeadless.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Every logger line, from whichever thread wrote it.
class AllLines : public pivotra::IKTLoggerOutput {
public:
    void Log(pivotra::KTLogLevel, std::string_view message) override {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(message);
    }
    std::vector<std::string> Lines() {
        // The copy is made under the lock, so a caller can walk the lines while other threads go
        // on logging.
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

class CollectorTest : public test::FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        // Attached before the collector is created, so the search for credentials covers its whole
        // life.
        pivotra::KTLogger::AddLoggerOutput(lines_);
        test::ResetCoreFakes();
        Services::Get<ISessionState>().userData()->uid = 4242;
        storage_ = std::make_shared<platform::ObjectStorageHeadless>();
        platform::IObjectStorage::Install(storage_);
        // Engine time stands still while the collector works on the pool, as a settle
        // holds it for a request in flight, so names and waits fall on exact frames.
        settler_ = engine().AddSettler([] {
            // The limit on the spins lets a pool job that never ends fail the test instead of
            // hanging it.
            for (int i = 0; i < 20'000'000 && GameDebugInfoCollector::BackgroundWorkInFlight() > 0; ++i)
                std::this_thread::yield();
        });
        collector_ = engine::GameObject::Create("GameManager")->AddComponent<GameDebugInfoCollector>();
        // Lets the collector have its first frame and moves the clock to 00:00:00.016, the stamp
        // expected in the tests below.
        engine().RunFrames(1);
    }
    void TearDown() override {
        // A write or upload may still be under way when a test ends; it has to finish before the
        // settler, the fakes and the test's files go.
        RunUntil([&] { return !collector_->IsFlushTaskIsRunning() && !collector_->IsUploadTaskIsRunning(); });
        engine().RemoveSettler(settler_);
        test::ResetCoreFakes();
        FilesTest::TearDown();
    }

    template <class P>
    void RunUntil(P done, int maxFrames = 20000) {
        // The condition is checked before each frame, so no frame runs and no time passes when it
        // already holds.
        for (int i = 0; i < maxFrames && !done(); ++i) engine().RunFrames(1);
        // A fatal assertion leaves only this function, so the calling test carries on after a
        // timeout here.
        ASSERT_TRUE(done());
    }
    void AddAndWrite(int lines, const std::string& prefix = "line ") {
        // Numbering starts at 0 on every call. The wait that follows matters only if the lines
        // completed a batch; otherwise no write is running and it returns at once.
        for (int i = 0; i < lines; ++i) collector_->Add(prefix + std::to_string(i));
        RunUntil([&] { return !collector_->IsFlushTaskIsRunning(); });
    }

    // Each record's lines, decoded.
    static std::vector<std::vector<std::string>> Records(const fs::path& file) {
        // The file is a chain of records, each a four-byte length followed by that many compressed
        // bytes. A first record with a length of 300 therefore puts the second one at offset 304.
        const std::string bytes = Read(file);
        std::vector<std::vector<std::string>> records;
        for (std::size_t at = 0; at < bytes.size();) {
            std::int32_t n;
            // Copied instead of read through a cast pointer, since a record can start at an
            // unaligned offset.
            std::memcpy(&n, bytes.data() + at, 4);  // the test machine is little-endian, as the format
            const auto plain = LZFCompression::DecompressBytes(
                std::span(reinterpret_cast<const std::uint8_t*>(bytes.data() + at + 4), static_cast<std::size_t>(n)));
            std::vector<std::string> lines;
            std::string text(plain.begin(), plain.end());
            for (std::size_t start = 0;;) {
                // At the last line end is npos, and substr then takes everything that is left. A
                // text that ended in a newline would give one more, empty line, so the line counts
                // in the tests also show that records have none.
                const std::size_t end = text.find('\n', start);
                lines.push_back(text.substr(start, end - start));
                if (end == std::string::npos) break;
                start = end + 1;
            }
            records.push_back(lines);
            at += 4 + static_cast<std::size_t>(n);
        }
        return records;
    }

    CosParam Credentials() {
        pb::CosTmpSecretRsp reply;
        reply.set_appid("1250000000");
        reply.set_bucket("logs-1250000000");
        reply.set_secretid("AKIDsecretid123");
        reply.set_secretkey("secretkey456");
        reply.set_token("sessiontoken789");
        reply.set_region("ap-singapore");
        // The two times are 1800 s apart, the sign duration expected further down.
        reply.set_starttime(1000);
        reply.set_endtime(2800);
        return CosParam::FromReply(reply);
    }

    fs::path LogFile() const { return collector_->logFile(); }

    int settler_ = 0;
    std::shared_ptr<platform::ObjectStorageHeadless> storage_;
    std::shared_ptr<AllLines> lines_ = std::make_shared<AllLines>();
    GameDebugInfoCollector* collector_ = nullptr;
};

TEST_F(CollectorTest, FiftiethLineWritesOneLengthPrefixedLzfRecord) {
    AddAndWrite(49);
    // One line short of a batch, so everything is still in the cache and no file has been made.
    EXPECT_FALSE(fs::exists(LogFile()));
    AddAndWrite(1, "last ");
    const auto records = Records(LogFile());
    ASSERT_EQ(1u, records.size());
    ASSERT_EQ(50u, records[0].size());
    EXPECT_EQ("[2026-01-01 00:00:00.016] line 0", records[0][0]);
    // No frame has run since the first 49 lines were added, so the fiftieth has the same stamp.
    EXPECT_EQ("[2026-01-01 00:00:00.016] last 0", records[0][49]);
    EXPECT_EQ(0u, collector_->CacheList()->size());

    // A second batch is appended behind the first, not written over it.
    AddAndWrite(50);
    EXPECT_EQ(2u, Records(LogFile()).size());
}

TEST_F(CollectorTest, LinesFromManyThreadsLandInExactlyOneBatch) {
    constexpr int kThreads = 4, kLines = 200;  // below the cap, so none may be dropped
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            // The final true asks for the line to be collected even where info lines are switched
            // off.
            for (int i = 0; i < kLines; ++i) KTDebug::LogInfo("T", std::to_string(t) + ":" + std::to_string(i), true);
        });
    for (auto& thread : threads) thread.join();
    RunUntil([&] { return !collector_->IsFlushTaskIsRunning(); });
    // Lines short of a batch, or added during a write, can still be in the cache. The wait above
    // lets a running write finish, and this flush then writes the rest.
    collector_->FlushCacheLogInfo();
    RunUntil([&] { return !collector_->IsFlushTaskIsRunning(); });

    std::set<std::string> seen;
    std::size_t total = 0;
    for (const auto& record : Records(LogFile())) {
        // Cuts off the stamp up to the first "] ", leaving text such as "[T]3:199" that is unique
        // to one thread and step.
        for (const auto& line : record) seen.insert(line.substr(line.find("] ") + 2));
        total += record.size();
    }
    // The total of 800 would be off if a line were lost or written twice, and the set of distinct
    // lines shows that a loss and a repeat did not cancel out.
    EXPECT_EQ(std::size_t{kThreads * kLines}, total);
    EXPECT_EQ(std::size_t{kThreads * kLines}, seen.size());
    EXPECT_EQ(1u, seen.count("[T]3:199"));
}

TEST_F(CollectorTest, EmptyFlushWritesNothing) {
    collector_->FlushCacheLogInfo();
    RunUntil([&] { return !collector_->IsFlushTaskIsRunning(); });
    EXPECT_FALSE(fs::exists(LogFile()));
}

TEST_F(CollectorTest, PauseAndQuitFlush) {
    AddAndWrite(3);
    // Coming back from a pause must not write; the three lines stay cached until the real pause
    // below.
    collector_->OnApplicationPause(false);
    RunUntil([&] { return !collector_->IsFlushTaskIsRunning(); });
    EXPECT_FALSE(fs::exists(LogFile()));
    collector_->OnApplicationPause(true);
    RunUntil([&] { return !collector_->IsFlushTaskIsRunning(); });
    EXPECT_EQ(3u, Records(LogFile()).at(0).size());
    AddAndWrite(2);
    collector_->OnApplicationQuit();
    RunUntil([&] { return !collector_->IsFlushTaskIsRunning(); });
    // The quit adds its own record behind the one from the pause, even though two lines are far
    // from a full batch.
    EXPECT_EQ(2u, Records(LogFile()).size());
}

TEST_F(CollectorTest, RotatesAtTheSizeLimit) {
    const struct {
        std::size_t size;
        // The limit itself already rotates: 3071999 bytes stay in place, 3072000 move.
        bool rotates;
    } cases[] = {{3071999, false}, {3072000, true}, {4000000, true}};
    for (const auto& c : cases) {
        // Removes what an earlier case may have left, so that a ".1" found below comes from this
        // rotation.
        fs::remove(LogFile().string() + ".1");
        Put(LogFile(), std::string(c.size, 'x'));
        GameDebugInfoCollector::RotateLogFile(LogFile());
        EXPECT_EQ(!c.rotates, fs::exists(LogFile())) << c.size;
        EXPECT_EQ(c.rotates, fs::exists(LogFile().string() + ".1")) << c.size;
    }
}

TEST_F(CollectorTest, RotationKeepsThreeFiles) {
    Put(LogFile(), std::string(3072000, 'a'));
    AddAndWrite(50);  // the write makes it big enough: "a..." and the record go to ".1"
    // The size check follows the write. Had it come first, the new record would now be sitting
    // alone in a fresh current file.
    EXPECT_FALSE(fs::exists(LogFile()));
    EXPECT_EQ('a', Read(LogFile().string() + ".1")[0]);

    Put(LogFile(), std::string(3072000, 'b'));
    GameDebugInfoCollector::RotateLogFile(LogFile());
    EXPECT_EQ('b', Read(LogFile().string() + ".1")[0]);
    EXPECT_EQ('a', Read(LogFile().string() + ".2")[0]);
    Put(LogFile(), std::string(3072000, 'c'));
    // The third rotation moves "b" from ".1" to ".2" and overwrites "a" there, so the oldest
    // content drops out and no ".3" appears.
    GameDebugInfoCollector::RotateLogFile(LogFile());
    EXPECT_EQ('c', Read(LogFile().string() + ".1")[0]);
    EXPECT_EQ('b', Read(LogFile().string() + ".2")[0]);
    EXPECT_FALSE(fs::exists(LogFile().string() + ".3"));
    // The current file is listed first although the last rotation has just moved it away, and the
    // older ones follow from newest to oldest.
    EXPECT_EQ((std::vector<std::string>{LogFile().string(), LogFile().string() + ".1", LogFile().string() + ".2"}),
              collector_->GetLogFileList());
}

TEST_F(CollectorTest, FileListAlwaysNamesTheCurrentFile) {
    EXPECT_EQ((std::vector<std::string>{(dir_ / "Log" / "__GDIC__.log").string()}), collector_->GetLogFileList());
    // The upload directory is the uid followed by the day on the virtual clock.
    EXPECT_EQ("4242/20260101", collector_->GetUploadDir());
}

TEST_F(CollectorTest, CollectsConsoleErrorsAndExceptionsOnly) {
    // Without a stack trace the cached text is just the type, the message and a line break, which
    // can be compared in full.
    engine::Console::SetStackTraceEnabled(engine::LogType::Error, false);
    engine::Console::Write(engine::LogType::Warning, "a warning");
    engine::Console::Write(engine::LogType::Log, "plain");
    engine::Console::Write(engine::LogType::Error, "broken");
    // The list is copied here, so later additions to the cache cannot change what is being
    // checked.
    const auto lines = *collector_->CacheList();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("[2026-01-01 00:00:00.016] Error broken\n", lines[0]);
}

TEST_F(CollectorTest, FacadeHandsOverItsCollectedLines) {
    KTDebug::EnableDebugLog(false);  // info lines off: only those asked for are collected
    KTDebug::LogInfo("Tag", "kept", true);
    KTDebug::LogInfo("Tag", "not kept");
    EXPECT_EQ(std::vector<std::string>{"[2026-01-01 00:00:00.016] [Tag]kept"}, *collector_->CacheList());
}

// The managers made beside the collector log before its first frame: their lines are kept.
TEST_F(CollectorTest, LineBeforeTheFirstFrameIsKept) {
    auto* early = engine::GameObject::Create("Other")->AddComponent<GameDebugInfoCollector>();
    EXPECT_TRUE(early->IsDestroyPending());  // one collector at a time
    engine().RunFrames(1);
    // The first collector has to be gone before another may stay, and the frame after this call
    // completes its destruction.
    engine::Destroy(&collector_->gameObject());
    engine().RunFrames(1);

    auto* fresh = engine::GameObject::Create("GameManager2")->AddComponent<GameDebugInfoCollector>();
    ClearLogs();
    fresh->Add("early");
    // Adding a line before the first frame must find a cache ready, without the complaint about
    // its index.
    EXPECT_EQ(0, Logged("invalid cache index:0"));
    ASSERT_TRUE(fresh->CacheList());
    engine().RunFrames(1);
    ASSERT_TRUE(fresh->CacheList());
    // The line is still there after the first frame, so the start-up done in that frame does not
    // replace the cache.
    ASSERT_EQ(1u, fresh->CacheList()->size());
    EXPECT_NE(std::string::npos, fresh->CacheList()->front().find("early"));
    // The collector from SetUp is destroyed by now, and TearDown asks collector_ about its tasks.
    collector_ = fresh;
}

TEST_F(CollectorTest, CosParamFromTheReply) {
    const CosParam p = Credentials();
    EXPECT_EQ(1800, p.SignDuration);
    // The identifier, key and token are masked in the text, while the remaining fields stay
    // readable.
    EXPECT_EQ(
        "AppID:1250000000\nBucketName:logs-1250000000\nSecretID:******\nSecretKey:******\nToken:******\n"
        "Region:ap-singapore\nSignStartTimestamp:1000\nSignExpiredTimestamp:2800\nSignDuration:1800",
        p.ToString());
}

TEST_F(CollectorTest, UploadsEveryFileUnderThePlayersDay) {
    Put(LogFile(), "current");
    Put(LogFile().string() + ".1", "older");
    Put(LogFile().string() + ".2", "oldest");
    std::vector<bool> results;
    // Begins just short of the hour, so the three names cross it: 005959, 010000 and 010001. The
    // number at the end of a name is the file's place in the list.
    engine().RunFor(3599);  // 00:59:59.016
    collector_->UploadLogFile(Credentials(), [&](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(collector_->IsUploadTaskIsRunning());
    RunUntil([&] { return !results.empty(); });
    EXPECT_EQ(std::vector<bool>{true}, results);
    EXPECT_FALSE(collector_->IsUploadTaskIsRunning());

    const auto puts = storage_->Puts();
    // Uploads follow the order of the file list: the current file, then ".1", then ".2".
    ASSERT_EQ(3u, puts.size());
    const std::string expected[] = {"current", "older", "oldest"};
    // Named by the UTC time each file's turn came: at once, then a second and a frame
    // (the wait ends in the first frame at or after it) after the previous one.
    const std::string keys[] = {"VDAppGameLog/4242/20260101/20260101_005959_1.log",
                                "VDAppGameLog/4242/20260101/20260101_010000_2.log",
                                "VDAppGameLog/4242/20260101/20260101_010001_3.log"};
    for (std::size_t i = 0; i < puts.size(); ++i) {
        const auto& r = puts[i].request;
        EXPECT_EQ(keys[i], r.key);
        EXPECT_EQ("logs-1250000000", r.bucket);
        EXPECT_EQ(1800, r.signDuration);
        EXPECT_EQ(60000, puts[i].config.connectionTimeoutMs);
        EXPECT_EQ(50000, puts[i].config.readWriteTimeoutMs);
        EXPECT_TRUE(puts[i].config.isHttps);
        EXPECT_EQ("ap-singapore", puts[i].config.region);
        EXPECT_EQ(1000, puts[i].credentials.keyStartTime);
        EXPECT_EQ(2800, puts[i].credentials.keyExpireTime);
        // What was stored is the file, LZMA-compressed; the compressed copy is gone.
        Put(Path("stored"), storage_->Objects().at("logs-1250000000/" + r.key));
        // Decompress works from file to file, so the stored bytes are first put on disk.
        FileCompression::Decompress(Path("stored"), Path("plain"));
        EXPECT_EQ(expected[i], Read(Path("plain")));
        // srcPath names the temporary compressed copy, which is removed once its upload is over.
        EXPECT_FALSE(fs::exists(r.srcPath));
    }
}

TEST_F(CollectorTest, MissingFileFailsAloneAndFailuresAreReported) {
    Put(LogFile().string() + ".1", "older");  // no current file
    std::vector<bool> results;
    collector_->UploadLogFile(Credentials(), [&](bool ok) { results.push_back(ok); });
    RunUntil([&] { return !results.empty(); });
    // One of two files arrived, and that is enough for the whole upload to report success.
    EXPECT_EQ(std::vector<bool>{true}, results);
    // Puts holds every attempt, including the one for the missing file, while Objects holds what
    // was really stored.
    EXPECT_EQ(2u, storage_->Puts().size());
    EXPECT_EQ(1u, storage_->Objects().size());

    // Now the storage turns down each file, so nothing arrives and the result is false.
    storage_->SetReply(platform::ObjectStorageHeadless::Reply::ServerError, 403, "AccessDenied");
    results.clear();
    collector_->UploadLogFile(Credentials(), [&](bool ok) { results.push_back(ok); });
    RunUntil([&] { return !results.empty(); });
    EXPECT_EQ(std::vector<bool>{false}, results);
}

TEST_F(CollectorTest, UploadWhileWritingDoesNothing) {
    // Three lines do not fill a batch, so there is no log file yet and the pipe below can take its
    // path.
    AddAndWrite(3);
    // A pipe in place of the log file holds the write in its open until the test reads
    // it, however fast or slow the pool thread is. No frame runs meanwhile: a frame
    // would wait for the held write.
    ASSERT_EQ(0, ::mkfifo(LogFile().c_str(), 0600));
    collector_->FlushCacheLogInfo();
    ASSERT_TRUE(collector_->IsFlushTaskIsRunning());
    int calls = 0;
    // A refused upload does not call back at all, not even with false; the count is checked at the
    // end.
    collector_->UploadLogFile(Credentials(), [&](bool) { ++calls; });
    EXPECT_FALSE(collector_->IsUploadTaskIsRunning());
    {
        // Opening the pipe for reading releases the writer's open, and the read ends when the
        // writer closes its side.
        std::ifstream pipe(LogFile(), std::ios::binary);
        const std::string record{std::istreambuf_iterator<char>(pipe), std::istreambuf_iterator<char>()};
        EXPECT_FALSE(record.empty());
    }
    RunUntil([&] { return !collector_->IsFlushTaskIsRunning(); });
    // Ten more seconds give a late callback or upload the chance to show itself.
    engine().RunFor(10);
    EXPECT_EQ(0, calls);
    EXPECT_TRUE(storage_->Puts().empty());
}

TEST_F(CollectorTest, HungStorageTimesOutAndReleasesTheCollector) {
    // With this reply the storage does not answer, so the timeout alone can end the upload.
    storage_->SetReply(platform::ObjectStorageHeadless::Reply::Never);
    Put(LogFile(), "current");
    std::vector<bool> results;
    collector_->UploadLogFile(Credentials(), [&](bool ok) { results.push_back(ok); });

    // While the upload runs, writes are refused and lines pile up to the cap.
    AddAndWrite(1001);
    // Of 1001 lines one is dropped at the cap of 1000. The full batches among them start no write,
    // which is why the file below is unchanged.
    EXPECT_EQ(1000u, collector_->CacheList()->size());
    EXPECT_EQ("current", Read(LogFile()));

    // One second before the limit the upload must still be waiting; the callback then comes with
    // false.
    engine().RunFor(GameDebugInfoCollector::UploadTimeoutSeconds - 1);
    EXPECT_TRUE(results.empty());
    RunUntil([&] { return !results.empty(); });
    EXPECT_EQ(std::vector<bool>{false}, results);
    EXPECT_FALSE(collector_->IsUploadTaskIsRunning());

    // The timeout has released the collector, so the lines that piled up can be written and the
    // cache empties.
    collector_->FlushCacheLogInfo();
    RunUntil([&] { return !collector_->IsFlushTaskIsRunning(); });
    EXPECT_EQ(0u, collector_->CacheList()->size());
}

TEST_F(CollectorTest, CredentialsNeverReachTheLog) {
    // The server's own error text repeats the identifier and the token, so masking has to cover
    // messages from outside as well as the collector's own.
    storage_->SetReply(platform::ObjectStorageHeadless::Reply::ServerError, 403,
                       "SignatureDoesNotMatch for AKIDsecretid123 with sessiontoken789");
    Put(LogFile(), "current");
    bool done = false;
    collector_->UploadLogFile(Credentials(), [&](bool) { done = true; });
    RunUntil([&] { return done; });
    const std::vector<std::string> all = lines_->Lines();
    const auto count = [&](std::string_view text) {
        // Counts the lines that contain the text, not how often it occurs, so a line with two
        // matches counts once.
        return std::count_if(all.begin(), all.end(), [&](const std::string& l) { return l.find(text) != l.npos; });
    };
    EXPECT_EQ(1, count("UploadFile to VDAppGameLog/4242/"));
    EXPECT_EQ(1, count("SecretKey:******"));
    EXPECT_EQ(1, count("SignatureDoesNotMatch for ****** with ******"));
    // Goes through the output of all threads, since the upload may log from the pool as well as
    // from the main thread.
    for (const std::string& line : all)
        for (const char* secret : {"AKIDsecretid123", "secretkey456", "sessiontoken789"})
            EXPECT_EQ(std::string::npos, line.find(secret)) << line;
}

}  // namespace
}  // namespace game
