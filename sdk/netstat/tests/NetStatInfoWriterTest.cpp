// The record file writer on the virtual clock: when "out" is started, appended to and
// closed off, what every file holds, and the faults it survives.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Application.h"
#include "engine/tests/DiskFull.h"
#include "sdk/netstat/tests/NetStatFixture.h"

namespace pivotra::test {
namespace {

constexpr std::uint32_t kDevice = 2, kApp = 1, kRuntime = 3, kStat = 5;

class NetStatInfoWriterTest : public NetStatTest {
protected:
    void SetUp() override {
        NetStatTest::SetUp();
        NetStatConfig::IsStatEnabled = true;
        out_ = dir_ / "out";
    }
    // The current version, as the previous run would have saved it.
    void SaveVersions(const std::string& sdk = "0.0.4") {
        engine::PlayerPrefs::SetString(NetStatInfoWriter::KEY_SDK_VERSION, sdk);
        engine::PlayerPrefs::SetString(NetStatInfoWriter::KEY_APP_VERSION, AppVersion());
    }
    static std::string AppVersion() { return PivotraCoreNative::Instance()->GetApplicationVersionName(); }
    // A file as a previous run left it: the three headers and `stats` records.
    static std::string HeaderBytes(int stats = 0) {
        std::string bytes = RecordBytes(std::make_shared<pb::DeviceInfo>(), pb::RecordTypeDeviceInfo) +
                            RecordBytes(std::make_shared<pb::AppInfo>(), pb::RecordTypeAppInfo) +
                            RecordBytes(std::make_shared<pb::RuntimeInfo>(), pb::RecordTypeRuntimeInfo);
        for (int i = 0; i < stats; ++i) bytes += RecordBytes(Stat("old"), pb::RecordTypeNetworkStat);
        return bytes;
    }
    void StartWriter() {
        auto writer = NetStatInfoWriter::Instance();
        loop_ = NetStatTasks::Start([writer] { return writer->RunLoop(); });
        RunSeconds(2);  // the first pass
    }
    // Runs to just after the next pass (passes are 10 s apart).
    void NextPass() { RunSeconds(10); }
    void Queue(int n, const std::string& domain = "example.test") {
        for (int i = 0; i < n; ++i) MsgQueue::Instance()->AddNetworkStat(Stat(domain, i));
    }
    // Every file holds the three headers first, then whole records.
    void ExpectWellFormed(const fs::path& file) {
        auto types = Types(Records(file));
        ASSERT_GE(types.size(), 3u) << file;
        EXPECT_EQ(std::vector<std::uint32_t>(types.begin(), types.begin() + 3),
                  (std::vector<std::uint32_t>{kDevice, kApp, kRuntime}))
            << file;
    }

    fs::path out_;
    Task<> loop_;
};

TEST_F(NetStatInfoWriterTest, AFreshInstallSavesTheVersionsAndStartsOutWithTheHeaders) {
    StartWriter();
    EXPECT_EQ(engine::PlayerPrefs::GetString(NetStatInfoWriter::KEY_SDK_VERSION), "0.0.4");
    EXPECT_EQ(engine::PlayerPrefs::GetString(NetStatInfoWriter::KEY_APP_VERSION), AppVersion());
    EXPECT_EQ(Types(Records(out_)), (std::vector<std::uint32_t>{kDevice, kApp, kRuntime}));
    pb::AppInfo app;
    ASSERT_TRUE(app.ParseFromString(Records(out_)[1].body));
    EXPECT_EQ(app.sdkversion(), "0.0.4");
    EXPECT_TRUE(Files(".tmp").empty());
    EXPECT_TRUE(Logged("disk cache worker started."));
    EXPECT_TRUE(Logged("NetStat SDK or App version changed"));

    // Queued records reach the file at the next pass, after a runtime record.
    Queue(2);
    NextPass();
    EXPECT_EQ(Types(Records(out_)), (std::vector<std::uint32_t>{kDevice, kApp, kRuntime, kStat, kStat, kRuntime}));
}

TEST_F(NetStatInfoWriterTest, TheRotationTable) {
    struct Case {
        const char* name;
        std::string savedSdk;     // empty: nothing saved
        int oldStats;             // records of the earlier run's "out"; -1: no "out"
        std::int64_t startedAgo;  // ms before now that the earlier "out" was started
        std::int64_t uploadPeriodLimit;
        std::int64_t sizeLimit;
        bool rotated;        // the earlier "out" is closed off on the first pass
        bool runtimeAppend;  // the first pass appends a runtime record to the earlier "out"
    };
    const Case cases[] = {
        {"same version appends", "0.0.4", 2, 1000, 7200000, 3000, false, true},
        {"version change closes off", "0.0.3", 2, 1000, 7200000, 3000, true, false},
        {"nothing saved closes off", "", 2, 1000, 7200000, 3000, true, false},
        {"too old closes off", "0.0.4", 0, 61000, 60000, 3000, true, false},
        {"young enough stays", "0.0.4", 0, 59000, 60000, 3000, false, true},
        // The clock went back: the file's age is unknown, so it must not wait for the clock.
        {"started in the future closes off", "0.0.4", 0, -3600000, 60000, 3000, true, false},
        {"size limit reached closes off", "0.0.4", 2, 1000, 7200000, 90, true, false},
        {"size limit 0 closes off", "0.0.4", 0, 1000, 7200000, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        engine::PlayerPrefs::DeleteAll();
        if (!c.savedSdk.empty()) SaveVersions(c.savedSdk);
        const std::string old = HeaderBytes(c.oldStats);
        Put(out_, old);
        Put(dir_ / "out.created", std::to_string(KTTimeUtils::CurrentUnixMs() - c.startedAgo));
        NetStatConfig::UploadPeriodLimit = c.uploadPeriodLimit;
        NetStatConfig::SingleFileSizeLimit = c.sizeLimit;
        KTSingleton::DestroySingleton<NetStatInfoWriter>();
        StartWriter();
        NetStatInfoWriter::Instance()->Stop();
        RunSeconds(11);
        RunFramesUntil([&] { return loop_.IsCompleted(); }, 20000);

        const auto tmps = Files(".tmp");
        if (c.rotated) {
            ASSERT_EQ(tmps.size(), 1u);
            EXPECT_EQ(Read(dir_ / tmps[0]), old);
            EXPECT_EQ(Types(Records(out_)), (std::vector<std::uint32_t>{kDevice, kApp, kRuntime}));
        } else {
            EXPECT_TRUE(tmps.empty());
            auto types = Types(Records(out_));
            EXPECT_EQ(types.size(), 3u + c.oldStats + (c.runtimeAppend ? 1 : 0));
            EXPECT_EQ(Read(out_).substr(0, old.size()), old);
            if (c.runtimeAppend) {
                EXPECT_EQ(types.back(), kRuntime);
            }
        }
    }
}

TEST_F(NetStatInfoWriterTest, TheSizeLimitStopsOnlyBeyondItSoEveryFileEndsWithWholeRecords) {
    SaveVersions();
    NetStatConfig::SingleFileSizeLimit = 3000;
    StartWriter();
    const std::size_t statSize = RecordBytes(Stat(std::string(40, 'x'), 1), pb::RecordTypeNetworkStat).size();
    Queue(200, std::string(40, 'x'));
    NextPass();
    // The pass wrote records until one started beyond 3000 bytes; the rest wait.
    const auto size = static_cast<std::size_t>(fs::file_size(out_));
    EXPECT_GT(size, 3000u);
    EXPECT_LE(size, 3000u + statSize + statSize);
    EXPECT_GT(MsgQueue::Instance()->count(), 0u);
    for (int pass = 0; pass < 6; ++pass) NextPass();
    auto tmps = Files(".tmp");
    ASSERT_GE(tmps.size(), 3u);
    for (const auto& t : tmps) {
        ExpectWellFormed(dir_ / t);
        EXPECT_GE(fs::file_size(dir_ / t), 3000u);
    }
    ExpectWellFormed(out_);
}

TEST_F(NetStatInfoWriterTest, ASizeLimitOfZeroClosesEveryFileWithOnlyItsHeaders) {
    SaveVersions();
    NetStatConfig::SingleFileSizeLimit = 0;
    StartWriter();
    Queue(3);
    NextPass();
    NextPass();
    auto tmps = Files(".tmp");
    ASSERT_EQ(tmps.size(), 2u);
    for (const auto& t : tmps) EXPECT_EQ(Types(Records(dir_ / t)), (std::vector<std::uint32_t>{kDevice, kApp, kRuntime}));
    EXPECT_EQ(MsgQueue::Instance()->count(), 3u);
}

TEST_F(NetStatInfoWriterTest, AnOutWithOnlyItsHeadersIsClosedOffWhenTooOld) {
    SaveVersions();
    NetStatConfig::UploadPeriodLimit = 25000;
    StartWriter();
    NextPass();
    NextPass();
    EXPECT_TRUE(Files(".tmp").empty());
    NextPass();  // 30 s after the start
    ASSERT_EQ(Files(".tmp").size(), 1u);
    // The headers and the runtime record of the second pass, nothing else.
    EXPECT_EQ(Types(Records(dir_ / Files(".tmp")[0])), (std::vector<std::uint32_t>{kDevice, kApp, kRuntime, kRuntime}));
    EXPECT_TRUE(Logged("cur out file is too old("));
}

TEST_F(NetStatInfoWriterTest, APassWithAnEmptyQueueNeverOpensTheFile) {
    SaveVersions();
    Put(out_, HeaderBytes(1));
    Put(dir_ / "out.created", std::to_string(KTTimeUtils::CurrentUnixMs()));
    StartWriter();  // appends the runtime record
    const std::string before = Read(out_);
    output_->Clear();
    NextPass();
    NextPass();
    EXPECT_EQ(Read(out_), before);
    EXPECT_TRUE(LinesContaining("Flushing").empty());
}

TEST_F(NetStatInfoWriterTest, ATornLastRecordIsCutBeforeTheFirstAppend) {
    SaveVersions();
    const std::string whole = HeaderBytes(1);
    const std::string torn = RecordBytes(Stat("torn"), pb::RecordTypeNetworkStat).substr(0, 20);
    Put(out_, whole + torn);
    Put(dir_ / "out.created", std::to_string(KTTimeUtils::CurrentUnixMs()));
    StartWriter();
    EXPECT_TRUE(Logged("Cut a torn last record of the out file: 20 of"));
    const auto records = Records(out_);
    EXPECT_EQ(Types(records), (std::vector<std::uint32_t>{kDevice, kApp, kRuntime, kStat, kRuntime}));
    EXPECT_EQ(Read(out_).substr(0, whole.size()), whole);
}

TEST_F(NetStatInfoWriterTest, AFailedPassIsLoggedAndTheNextPassTriesAgain) {
    SaveVersions();
    StartWriter();
    // The folder becomes a file: the next pass cannot open "out".
    fs::remove_all(dir_);
    Put(dir_.parent_path() / "netstat", "not a folder");
    Queue(2);
    NextPass();
    EXPECT_TRUE(Logged("disk cache pass failed, retrying in the next pass"));
    EXPECT_FALSE(loop_.IsCompleted());
    fs::remove(dir_.parent_path() / "netstat");
    NextPass();
    ASSERT_TRUE(fs::exists(out_));
    ExpectWellFormed(out_);
}

// A full disk while a new file's headers are written leaves no torn header behind for
// later records to follow: the pass fails, and a later one writes the headers whole.
TEST_F(NetStatInfoWriterTest, HeadersTheDiskCannotHoldAreWrittenWholeByALaterPass) {
    SaveVersions();
    fs::create_directories(dir_);
    {
        engine::test::DiskFull full(24);
        StartWriter();
    }
    EXPECT_TRUE(Logged("disk cache pass failed, retrying in the next pass"));
    Queue(2);
    NextPass();
    NextPass();
    ASSERT_TRUE(fs::exists(out_));
    ExpectWellFormed(out_);
    const auto types = Types(Records(out_));
    EXPECT_EQ(std::count(types.begin(), types.end(), kDevice), 1) << "one set of headers";
    EXPECT_EQ(std::count(types.begin(), types.end(), kStat), 2);
}

TEST_F(NetStatInfoWriterTest, ClosingOffNeverOverwritesAClosedFile) {
    fs::create_directories(dir_);
    Put(dir_ / "1000.tmp", "first");
    Put(dir_ / "1001.tmp", "second");
    Put(out_, "third");
    EXPECT_EQ(NetStatFiles::MoveNoReplace(out_, dir_, 1000, ".tmp"), dir_ / "1002.tmp");
    EXPECT_EQ(Read(dir_ / "1000.tmp"), "first");
    EXPECT_EQ(Read(dir_ / "1001.tmp"), "second");
    EXPECT_EQ(Read(dir_ / "1002.tmp"), "third");
    EXPECT_FALSE(fs::exists(out_));
    EXPECT_EQ(NetStatFiles::NumberOf("42.bin"), 42);
    EXPECT_THROW(NetStatFiles::NumberOf("x.bin"), std::invalid_argument);
}

TEST_F(NetStatInfoWriterTest, AReachabilityChangeQueuesARuntimeRecord) {
    auto writer = NetStatInfoWriter::Instance();
    engine::Application::set_internetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    KTNetworkWatcher::Instance()->ReachabilityChangeEvent.Invoke(InternetReachability::CarrierData);
    RunFramesUntil([] { return MsgQueue::Instance()->count() == 1; }, 20);
    EXPECT_TRUE(Logged("Network changed -> CarrierData"));
    EXPECT_EQ(MsgQueue::Instance()->Shift()->recordType(), pb::RecordTypeRuntimeInfo);
}

}  // namespace
}  // namespace pivotra::test
