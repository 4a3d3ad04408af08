// The statistics plugin in the SDK: its fields of the login request, the settings of the
// login reply, the worker's one start, the runtime record and the player hooks, and a
// whole run against the log server with the settings scripts/run uses.

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/SystemInfo.h"
#include "pivotra/logsrv_api.pb.h"
#include "sdk/netstat/DeviceInfoCollector.h"
#include "sdk/netstat/tests/NetStatFixture.h"

namespace pivotra::test {
namespace {

// Checks the plugin from both ends: some tests log the whole SDK in against the local log server,
// others hand its hooks a reply or a player id directly. What the hooks did is then read from the
// static settings, the shared message queue, the requests the server received and the log lines.
// Reading the queue through the helper here also empties it, so a later read counts only newer
// records. A test that counts queued records needs a state in which no writer takes them away.
class NetStatPluginTest : public NetStatTest {
protected:
    // The record is gathered by a task, so frames run until it has ended; its result is read only
    // after that, and copied out.
    pb::RuntimeInfo Runtime() {
        auto task = DeviceInfoCollector::GetRuntimeInfo();
        Await(task);
        return *task.Result();
    }
    // Shifts until the queue gives nothing back. Records of other types are taken out and dropped
    // as well, and the type is checked before the cast because the cast itself checks nothing.
    std::vector<pb::RuntimeInfo> QueuedRuntime() {
        std::vector<pb::RuntimeInfo> out;
        while (auto record = MsgQueue::Instance()->Shift())
            if (record->recordType() == pb::RecordTypeRuntimeInfo)
                out.push_back(static_cast<pb::RuntimeInfo&>(*record->message()));
        return out;
    }
    // The hook itself, as the SDK context calls it on the engine thread, then frames for
    // the runtime record it may queue.
    void PlayerLogin(const std::string& uid) {
        plugin_->OnGamePlayerLogin(uid, {});
        engine().RunFrames(5);
    }
};

TEST_F(NetStatPluginTest, TheLoginRequestCarriesTheRuntimeRecordAndTheStatisticsVersion) {
    StartSdk();
    const auto logins = server_->Requests("POST", logServer_->options().root + "/login");
    ASSERT_FALSE(logins.empty());
    pb::LogSrvLoginReq req;
    ASSERT_TRUE(req.ParseFromString(logins[0].body));
    EXPECT_EQ(req.appinfo().sdkversion(), "0.0.4");
    ASSERT_TRUE(req.has_runtimeinfo());
    EXPECT_EQ(req.runtimeinfo().networktype(), pb::NetworkTypeWifi);
    EXPECT_EQ(req.runtimeinfo().locale(), "en-US");
    EXPECT_EQ(req.runtimeinfo().language(), "English");
    EXPECT_TRUE(Logged("initialize"));
    EXPECT_TRUE(Logged("Start up"));
}

TEST_F(NetStatPluginTest, TheRuntimeRecordTable) {
    struct Case {
        const char* name;
        engine::NetworkReachability reachability;
        int zoneMinutes;
        pb::NetworkType type;
        int zone;
    };
    // The zone is expected in whole hours, cut towards zero: 330 minutes are 5.5 hours and give 5,
    // while -210 minutes are -3.5 hours and give -3, where rounding down would give -4.
    const Case cases[] = {
        {"wifi in UTC", engine::NetworkReachability::ReachableViaLocalAreaNetwork, 0, pb::NetworkTypeWifi, 0},
        {"mobile in India", engine::NetworkReachability::ReachableViaCarrierDataNetwork, 330, pb::NetworkTypeMobile, 5},
        {"unreachable in Newfoundland", engine::NetworkReachability::NotReachable, -210, pb::NetworkTypeNone, -3},
    };
    auto watcher = KTNetworkWatcher::Instance();
    watcher->StartWatch();
    for (const auto& c : cases) {
        engine::Application::set_internetReachability(c.reachability);
        clock().SetZoneOffsetMinutes(c.zoneMinutes);
        // One frame more than the check interval, so the watcher has looked at the new
        // reachability at least once before the record is gathered.
        engine().RunFrames(KTNetworkWatcher::NETWORK_CHECK_INTERVAL_FRAMES + 1);
        const auto info = Runtime();
        EXPECT_EQ(info.networktype(), c.type) << c.name;
        EXPECT_EQ(info.timezone(), c.zone) << c.name;
        EXPECT_EQ(info.mobilenetworktype(), 0) << c.name;
        EXPECT_EQ(info.networkcarrier(), "") << c.name;
        EXPECT_EQ(info.gameuid(), "") << c.name;
    }
    watcher->StopWatch();
    // The last case left the virtual clock at -210 minutes.
    clock().SetZoneOffsetMinutes(0);
}

TEST_F(NetStatPluginTest, ThePlayerHooksQueueARuntimeRecordWhenThePlayerChanges) {
    // Statistics on without a writer, which would take the records from the queue.
    StartSdk();
    // The worker must have seen the flag while it was still off. Switching statistics on before
    // this line is logged could let it go on to its work, and the queue would no longer be left to
    // the test.
    RunFramesUntil([&] { return Logged("Network statistis is disabled!!"); }, 100);
    NetStatConfig::IsStatEnabled = true;
    PlayerLogin("10001");
    // The same id again is no change of player, so the two calls leave one record.
    PlayerLogin("10001");
    auto queued = QueuedRuntime();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].gameuid(), "10001");
    // Logging out forgets the id, which makes the next login with "10001" a change again. The
    // queue was emptied above, so the count of 1 below leaves out the first login's record.
    plugin_->OnGamePlayerLogout();
    EXPECT_FALSE(NetStatPlugin::PlayerID().has_value());
    PlayerLogin("10001");
    EXPECT_EQ(QueuedRuntime().size(), 1u);
}

TEST_F(NetStatPluginTest, WithStatisticsOffThePlayerHooksDoNothing) {
    StartSdk();
    // The log server was given no statistics settings here, and the login leaves them off. The
    // test means nothing if this does not hold, hence the assertion.
    ASSERT_FALSE(NetStatConfig::IsStatEnabled);
    PlayerLogin("10001");
    EXPECT_FALSE(NetStatPlugin::PlayerID().has_value());
    EXPECT_EQ(MsgQueue::Instance()->count(), 0u);
    EXPECT_EQ(Runtime().gameuid(), "");
    EXPECT_TRUE(Logged("Network statistis is disabled!!"));
}

TEST_F(NetStatPluginTest, EveryLoginReplyStartsTheWorkerOnceAndOnlyAnAcceptedOneSetsTheSettings) {
    AddPlugin();
    pb::LogSrvLoginRsp failed;
    // A non-zero code marks the reply as refused. Its settings are filled in with values that
    // differ from the defaults, so taking them over by mistake would show up as true and 9 instead
    // of false and 0.
    failed.mutable_head()->set_code(50);
    failed.mutable_cfg()->set_statisticsenable(true);
    failed.set_uploadseq(9);
    plugin_->OnPivotraLoginRsp(failed);
    EXPECT_FALSE(NetStatConfig::IsStatEnabled);
    EXPECT_EQ(NetStatSessionMgr::Instance()->uploadedMaxSeq, 0);
    const Task<> worker = NetStatWorker::Instance()->task();
    // The task is there as soon as the hook returns, before a frame has run, and although the
    // reply was refused.
    ASSERT_TRUE(worker.valid());

    pb::LogSrvLoginRsp accepted;
    accepted.set_uploadseq(12);
    auto* cfg = accepted.mutable_cfg();
    cfg->set_statisticsenable(true);
    cfg->set_filesizelimit(1234);
    cfg->set_uploadperiodlimit(5678);
    cfg->set_statisticsinterval(910);
    accepted.mutable_reportcfg()->set_endpoint("https://report.test/ev");
    accepted.add_reqfixcfg()->set_urlprefix("https://game.test/");
    plugin_->OnPivotraLoginRsp(accepted);
    EXPECT_TRUE(NetStatConfig::IsStatEnabled);
    EXPECT_EQ(NetStatConfig::SingleFileSizeLimit, 1234);
    EXPECT_EQ(NetStatConfig::UploadPeriodLimit, 5678);
    EXPECT_EQ(NetStatConfig::StatInterval, 910);
    ASSERT_NE(NetStatConfig::ReportCfg(), nullptr);
    EXPECT_EQ(NetStatConfig::ReportCfg()->endpoint(), "https://report.test/ev");
    ASSERT_EQ(NetStatConfig::ReqFixCfg().size(), 1u);
    EXPECT_EQ(NetStatSessionMgr::Instance()->uploadedMaxSeq, 12);
    // The one worker goes on.
    EXPECT_EQ(LinesContaining("Main worker started").size(), 0u);
    // No frame has run since the first reply, so the worker has not logged its start yet. After
    // these frames one line must be there, not two: the second reply found the worker already
    // started.
    engine().RunFrames(3);
    EXPECT_EQ(LinesContaining("Main worker started").size(), 1u);

    // A later accepted reply without report settings clears them.
    accepted.clear_reportcfg();
    plugin_->OnPivotraLoginRsp(accepted);
    EXPECT_EQ(NetStatConfig::ReportCfg(), nullptr);
}

TEST_F(NetStatPluginTest, DestroyEndsTheWorkerAndTheReporter) {
    StartSdk();
    auto report = std::make_shared<pb::EventReportConfig>();
    report->set_endpoint(server_->BaseUrl() + std::string(devserver::NetStatReport::REALTIME_PATH));
    report->set_proto(pb::NetworkProtoHTTP);
    // Started by hand, because the login in this test brings no report settings that would do it.
    RealtimeReporter::Start(report);
    ASSERT_TRUE(RealtimeReporter::IsRunning());
    plugin_->Destroy();
    EXPECT_FALSE(RealtimeReporter::IsRunning());
    // Asks without creating: Instance() would make a new worker after the old one was destroyed.
    EXPECT_FALSE(KTSingleton::HasInstance<NetStatWorker>());
    // Stopping takes effect in two steps: the running flag drops at once, but the loop's task ends
    // some frames later and is waited for here.
    RunFramesUntil([] { return RealtimeReporter::LoopTask().IsCompleted(); }, 20000);
    EXPECT_TRUE(Logged("destroy"));
}

TEST_F(NetStatPluginTest, ARunWithTheDevserverSettingsUploadsAFileThatStartsWithTheHeaders) {
    std::ifstream in(NETSTAT_LOGSRV_JSON);
    const std::string json{std::istreambuf_iterator<char>(in), {}};
    const auto settings = devserver::LogServer::OptionsFromJson(json);
    ASSERT_TRUE(settings.netstat.statisticsEnable);
    // With report settings the worker leaves the files alone and reports in real time, so this run
    // would never see an upload.
    ASSERT_FALSE(settings.netstat.report.has_value());
    // Its detection tasks aim at the program's own listeners; they are run apart
    // (DetectTaskRunnerTest), here they would only add their events.
    auto netstat = settings.netstat;
    netstat.detectTasks.clear();
    logServer_->SetNetStat(netstat);
    StartSdk();
    PlayerLogin("10001");
    for (int i = 0; i < 5; ++i) MsgQueue::Instance()->AddNetworkStat(Stat("game.test", i + 1));
    NetworkEventHolder event;
    event.event->set_url("https://game.test/api");
    event.event->set_srvip("127.0.0.1");
    MsgQueue::Instance()->AddNetworkEvent(event);
    // The file closes off by age, is numbered at the worker's next pass and uploaded.
    RunFramesUntil([&] { return !netstat_->Accepted().empty(); }, Frames(settings.netstat.uploadPeriodLimit / 1000.0 + 40));
    const auto upload = netstat_->Accepted()[0];
    // The first file closed off takes the number after the one the settings say the server already
    // has.
    EXPECT_EQ(upload.seq, settings.netstat.uploadSeq + 1);
    const auto types = Types(upload.records);
    // Guards the range of three below, which would run past the end of a shorter list.
    ASSERT_GE(types.size(), 3u);
    EXPECT_EQ(std::vector<std::uint32_t>(types.begin(), types.begin() + 3), (std::vector<std::uint32_t>{2, 1, 3}));
    // The five statistics and the one event queued above must all have landed in this first file,
    // since only the first upload is looked at.
    EXPECT_EQ(std::count(types.begin(), types.end(), 5u), 5);
    EXPECT_EQ(std::count(types.begin(), types.end(), 4u), 1);
    pb::RuntimeInfo runtime;
    ASSERT_TRUE(runtime.ParseFromString(upload.records[2].body));
    EXPECT_EQ(runtime.locale(), engine::SystemInfo::cultureName());
}

}  // namespace
}  // namespace pivotra::test
