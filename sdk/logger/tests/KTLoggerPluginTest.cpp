// The logger plugin inside the SDK: its hooks, the pull requests it fills and the
// upload window it takes from pull replies.

#include <gtest/gtest.h>

#include "pivotra/logsrv_api.pb.h"
#include "sdk/logger/tests/LoggerFixture.h"

namespace pivotra::test {
namespace {

class KTLoggerPluginTest : public LoggerTest {
protected:
    std::vector<pb::LogSrvPullReq> Pulls() const {
        std::vector<pb::LogSrvPullReq> out;
        for (auto& r : server_->Requests("POST", logServer_->options().root + "/pull")) {
            out.emplace_back();
            EXPECT_TRUE(out.back().ParseFromString(r.body));
        }
        return out;
    }
};

TEST_F(KTLoggerPluginTest, PullsCarryThePlayerWhileOneIsLoggedIn) {
    AddPlugin();
    Context().StartUp();
    RunFramesUntil([&] { return Count("pull") == 1; }, 300);
    Context().OnGamePlayerLogin("10001", {{"Platform", "android"}, {"Environment", "release"}});
    RunFramesUntil([&] { return Count("pull") == 2; }, 300);
    Context().OnGamePlayerLogout();
    RunFramesUntil([&] { return Count("pull") == 3; }, 300);

    auto pulls = Pulls();
    ASSERT_EQ(pulls.size(), 3u);
    EXPECT_EQ(pulls[0].uid(), "");
    EXPECT_EQ(pulls[0].platform(), "");
    EXPECT_EQ(pulls[1].uid(), "10001");
    EXPECT_EQ(pulls[1].platform(), "android");
    EXPECT_EQ(pulls[2].uid(), "");
    EXPECT_EQ(pulls[2].platform(), "");
}

TEST_F(KTLoggerPluginTest, APullReplyWithAWindowSendsItsFilesAndTheNextReplyClosesIt) {
    // The reply opens the two hours before the clock's start.
    pb::LogSrvPullRsp rsp;
    rsp.mutable_head()->set_code(0);
    rsp.mutable_clientlogcfg()->set_enabled(true);
    rsp.mutable_clientlogcfg()->set_logtimestart(kStartMs - 2 * kHourMs);
    rsp.mutable_clientlogcfg()->set_logtimeend(kStartMs - kHourMs);
    server_->Script("POST", logServer_->options().root + "/pull", devserver::Response::Bytes(rsp.SerializeAsString()));
    for (const char* name : {"2025123121_01.kx", "2025123122_01.kx", "2025123123_01.kx"}) Put(logDir_ / "10001" / name, name);

    AddPlugin();
    Context().StartUp();
    Context().OnGamePlayerLogin("10001", {});
    RunFramesUntil([&] { return reports_->AcceptedCount() == 2; }, 500);
    EXPECT_TRUE(fs::exists(logDir_ / "10001" / "2025123121_01.kx"));
    EXPECT_EQ(Manager()->uploadTimeEnd(), kStartMs - kHourMs);

    RunFramesUntil([&] { return Count("pull") == 2; }, 500);
    engine().RunFrames(3);
    EXPECT_EQ(Manager()->uploadTimeStart(), 0);
    EXPECT_EQ(Manager()->uploadTimeEnd(), 0);
}

TEST_F(KTLoggerPluginTest, ALoginWithoutExtrasStoresEmptyTextsAndHooksBeforeInitialiseDoNothing) {
    KTLoggerPlugin detached;
    detached.OnGamePlayerLogin("10001", {});
    detached.OnGamePlayerLogout();
    detached.ForceUploadAllLogs();
    detached.Destroy();
    pb::LogSrvPullReq req;
    detached.OnPivotraPullParam(req).Result();
    EXPECT_EQ(req.uid(), "");

    AddPlugin();
    Context().OnGamePlayerLogin("10001", {});
    engine().RunFrames(2);
    EXPECT_EQ(Manager()->gamePlatform(), "");
    EXPECT_EQ(Manager()->gameEnvironment(), "");
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(KTLogManager::PERSIST_KEY_LAST_LOGIN_PLATFORM));
    EXPECT_EQ(engine::PlayerPrefs::GetString(KTLogManager::PERSIST_KEY_LAST_LOGIN_PLATFORM, "unset"), "");
    EXPECT_EQ(engine::PlayerPrefs::GetString(KTLogManager::PERSIST_KEY_LAST_LOGIN_ENV, "unset"), "");
    EXPECT_FALSE(Manager()->isWorkerRunning());  // no SDK start-up yet
}

}  // namespace
}  // namespace pivotra::test
