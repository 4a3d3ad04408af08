// Log uploads against the devserver's log server: the form, the window, the retry
// schedule and the forced mode, with the SDK session logged in.

#include <gtest/gtest.h>

#include <cstdio>

#include "pivotra/error.pb.h"
#include "pivotra/logsrv_api.pb.h"
#include "sdk/logger/tests/LoggerFixture.h"

namespace pivotra::test {
namespace {

// Hour h of 2025-12-31, the day before the virtual clock's start.
std::int64_t Dec31(int h, int m = 0) { return kStartMs - (24 - h) * kHourMs + m * 60000LL; }
std::string Dec31File(int h) {
    char name[32];
    std::snprintf(name, sizeof name, "20251231%02d_01.kx", h);
    return name;
}

class KTLogUploadTest : public LoggerTest {
protected:
    // The plugin started, the SDK logged in and, unless told otherwise, the player too.
    void StartSdk(bool loginPlayer = true) {
        AddPlugin();
        Context().StartUp();
        RunFramesUntil([&] { return Context().sessionMgr()->isLoggedIn(); }, 200);
        if (loginPlayer) Context().OnGamePlayerLogin("10001", {{"Platform", "android"}, {"Environment", "test"}});
    }
    void OpenWindow(std::int64_t startMs, std::int64_t endMs) {
        pb::LogSrvPullRsp rsp;
        rsp.mutable_clientlogcfg()->set_enabled(true);
        rsp.mutable_clientlogcfg()->set_logtimestart(startMs);
        rsp.mutable_clientlogcfg()->set_logtimeend(endMs);
        plugin_->OnPivotraPullRsp(rsp);
    }
    std::vector<std::string> UploadedNames() const {
        std::vector<std::string> out;
        for (const auto& u : reports_->Uploads())
            if (auto* f = u.Find("LogFile")) out.push_back(f->fileName);
        return out;
    }
    std::vector<double> UploadArrivals() const {
        std::vector<double> out;
        for (auto& r : server_->Requests("POST", logServer_->options().root + "/client_log_report")) out.push_back(r.receivedAt);
        return out;
    }
    bool Logged(const std::string& text) const { return !LinesContaining(text).empty(); }
    static int Count(const std::string& fileName) {
        return engine::PlayerPrefs::GetInt(std::string(KTLogManager::PERSIST_KEY_LOG_UPLOAD_FAILED_COUNT_) + fileName, 0);
    }
};

TEST_F(KTLogUploadTest, AnUploadIsTheFormPartsInOrderAndAnAcceptedFileIsDeleted) {
    const fs::path file = logDir_ / "10001" / Dec31File(10);
    Put(file, "hello");
    engine::PlayerPrefs::SetInt(std::string(KTLogManager::PERSIST_KEY_LOG_UPLOAD_FAILED_COUNT_) + Dec31File(10), 1);
    StartSdk();
    OpenWindow(Dec31(10), Dec31(11));
    RunFramesUntil([&] { return !fs::exists(file); }, 300);
    engine().RunFrames(3);

    ASSERT_EQ(reports_->Uploads().size(), 1u);
    const auto upload = reports_->Uploads()[0];
    EXPECT_EQ(upload.code, 0);
    EXPECT_EQ(upload.accessToken, Context().sessionMgr()->accessToken());
    std::vector<std::string> names;
    for (const auto& p : upload.parts) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"UID", "Platform", "Env", "FileCheckSum", "LogFile"}));
    EXPECT_EQ(upload.Find("UID")->content, "10001");
    EXPECT_EQ(upload.Find("Platform")->content, "android");
    EXPECT_EQ(upload.Find("Env")->content, "test");
    EXPECT_EQ(upload.Find("FileCheckSum")->content, "bc4b2a76b9719d91");  // MD5 5d41402abc4b2a76b9719d911017c592
    EXPECT_EQ(upload.Find("LogFile")->fileName, Dec31File(10));
    EXPECT_EQ(upload.Find("LogFile")->content, "hello");
    EXPECT_TRUE(Logged("Upload log file -> " + file.string()));
    EXPECT_TRUE(Logged("Delete uploaded log file -> " + file.string()));
    EXPECT_EQ(Count(Dec31File(10)), 0);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(std::string(KTLogManager::PERSIST_KEY_LOG_UPLOAD_FAILED_COUNT_) + Dec31File(10)));
}

TEST_F(KTLogUploadTest, OnlyPlayerFilesOfTheWindowsHoursAreSentWhicheverWayItIsGiven) {
    for (int h = 9; h <= 13; ++h) Put(logDir_ / "10001" / Dec31File(h), "hour " + std::to_string(h));
    Put(logDir_ / "20002" / Dec31File(11), "another player");
    StartSdk();
    // An ownerless file put there after the writer's start-up, which would have moved it.
    RunFramesUntil([&] { return Manager()->writingFileName().has_value(); }, 200);
    Put(logDir_ / Dec31File(11), "without owner");
    OpenWindow(Dec31(12, 40), Dec31(10, 15));  // start after end: the bounds are swapped
    RunFramesUntil([&] { return reports_->AcceptedCount() == 4; }, 500);
    RunSeconds(5);

    EXPECT_EQ(UploadedNames(), (std::vector<std::string>{Dec31File(10), Dec31File(11), Dec31File(12), Dec31File(11)}));
    EXPECT_EQ(reports_->Uploads()[3].Find("UID")->content, "20002");  // the folder's player
    for (int h : {9, 13}) EXPECT_TRUE(fs::exists(logDir_ / "10001" / Dec31File(h))) << h;
    EXPECT_TRUE(fs::exists(logDir_ / Dec31File(11)));
}

TEST_F(KTLogUploadTest, FailuresWaitFourThenFiveSecondsAndTheThirdEndsThePass) {
    const fs::path file = logDir_ / "10001" / Dec31File(10);
    Put(file, "refused");
    reports_->Refuse(pb::ERR_CODE_SERVER_INTERNAL, -1);
    StartSdk();
    OpenWindow(Dec31(10), Dec31(10));
    RunFramesUntil([&] { return Logged("out of session retry times, skip.."); }, 300);
    RunSeconds(10);

    auto times = UploadArrivals();
    ASSERT_EQ(times.size(), 3u);
    // Each gap is the wait after the failure plus the same few frames of hops around
    // a request.
    const double hops = times[1] - times[0] - 4.0;
    EXPECT_GE(hops, 0.0);
    EXPECT_LT(hops, 1.0);
    EXPECT_NEAR(times[2] - times[1] - 5.0, hops, 1e-6);
    EXPECT_TRUE(Logged("session retried 1, waitting 3s"));
    EXPECT_TRUE(Logged("session retried 2, waitting 4s"));
    EXPECT_EQ(Count(Dec31File(10)), 3);
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(KTLogUploadTest, AFileThatFailedNineTimesGetsOneAttemptAPass) {
    Put(logDir_ / "10001" / Dec31File(10), "refused");
    engine::PlayerPrefs::SetInt(std::string(KTLogManager::PERSIST_KEY_LOG_UPLOAD_FAILED_COUNT_) + Dec31File(10), 9);
    reports_->Refuse(pb::ERR_CODE_SERVER_INTERNAL, -1);
    StartSdk();
    OpenWindow(Dec31(10), Dec31(11));
    RunFramesUntil([&] { return Logged("total retried 10, skip.."); }, 300);
    RunSeconds(10);
    EXPECT_EQ(UploadArrivals().size(), 1u);
    EXPECT_EQ(Count(Dec31File(10)), 10);

    OpenWindow(Dec31(10), Dec31(11));  // the next pass: again one attempt
    RunFramesUntil([&] { return Logged("total retried 11, skip.."); }, 300);
    EXPECT_EQ(UploadArrivals().size(), 2u);
}

TEST_F(KTLogUploadTest, HttpErrorsAndUndecodableRepliesCountAsFailures) {
    const fs::path file = logDir_ / "10001" / Dec31File(10);
    Put(file, "x");
    server_->Inject("POST", logServer_->options().root + "/client_log_report", devserver::Fault::Status(500));
    server_->Script("POST", logServer_->options().root + "/client_log_report", devserver::Response::Bytes("not a reply"));
    StartSdk();
    OpenWindow(Dec31(10), Dec31(11));
    RunFramesUntil([&] { return !fs::exists(file); }, 500);
    engine().RunFrames(3);
    EXPECT_EQ(UploadArrivals().size(), 3u);
    EXPECT_EQ(reports_->AcceptedCount(), 1u);
    EXPECT_TRUE(Logged("upload response does not decode"));
    EXPECT_EQ(Count(Dec31File(10)), 0);  // deleted with the file
}

TEST_F(KTLogUploadTest, WithoutAWindowOrAPlayerNothingIsSent) {
    Put(logDir_ / "10001" / Dec31File(10), "x");
    StartSdk(false);
    RunFramesUntil([&] { return Logged("player not login"); }, 100);
    Context().OnGamePlayerLogin("10001", {});
    Manager()->uploadFilesTrigger().Raise();
    RunFramesUntil([&] { return Logged("upload time not set"); }, 100);

    pb::LogSrvPullRsp disabled;
    disabled.mutable_clientlogcfg()->set_enabled(false);
    disabled.mutable_clientlogcfg()->set_logtimestart(Dec31(0));
    disabled.mutable_clientlogcfg()->set_logtimeend(Dec31(23));
    plugin_->OnPivotraPullRsp(disabled);
    RunSeconds(5);
    EXPECT_EQ(Manager()->uploadTimeStart(), 0);
    EXPECT_EQ(Manager()->uploadTimeEnd(), 0);
    EXPECT_TRUE(reports_->Uploads().empty());
}

TEST_F(KTLogUploadTest, AForcedUploadSendsEveryPlayerFileButTheOneBeingWrittenEveryFifteenSeconds) {
    engine::PlayerPrefs::SetString(KTLogManager::PERSIST_KEY_LAST_LOGIN_PLAYER_UID, "10001");
    engine::PlayerPrefs::SetString(KTLogManager::PERSIST_KEY_LAST_LOGIN_PLATFORM, "ios");
    Put(logDir_ / "10001" / Dec31File(5), "early");
    StartSdk(false);
    RunFramesUntil([&] { return Manager()->writingFileName() == "2026010100_01.kx"; }, 200);
    LogAndFlush({"in the file being written"});
    Put(logDir_ / Dec31File(6), "without owner");

    plugin_->ForceUploadAllLogs();
    RunFramesUntil([&] { return reports_->AcceptedCount() == 1; }, 300);
    RunSeconds(5);
    EXPECT_EQ(UploadedNames(), std::vector<std::string>{Dec31File(5)});
    const auto upload = reports_->Uploads()[0];
    EXPECT_EQ(upload.Find("UID")->content, "10001");
    EXPECT_EQ(upload.Find("Platform")->content, "ios");
    EXPECT_EQ(upload.Find("Env")->content, "unknown");
    EXPECT_TRUE(Logged("Force upload all logs requested"));

    Put(logDir_ / "10001" / "2026010100_09.kx", "came later");
    RunSeconds(15);
    EXPECT_EQ(UploadedNames(), (std::vector<std::string>{Dec31File(5), "2026010100_09.kx"}));
    EXPECT_TRUE(fs::exists(logDir_ / "10001" / "2026010100_01.kx"));
    EXPECT_TRUE(fs::exists(logDir_ / Dec31File(6)));
}

}  // namespace
}  // namespace pivotra::test
