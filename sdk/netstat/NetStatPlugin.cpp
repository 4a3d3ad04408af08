#include "sdk/netstat/NetStatPlugin.h"

#include <algorithm>
#include <limits>
#include <mutex>

#include "pivotra/logsrv_api.pb.h"
#include "sdk/core/AsyncUtils.h"
#include "sdk/core/KTLogger.h"
#include "sdk/core/KTNetworkWatcher.h"
#include "sdk/core/PivotraContext.h"
#include "sdk/netstat/DetectTaskRunner.h"
#include "sdk/netstat/DeviceInfoCollector.h"
#include "sdk/netstat/MsgQueue.h"
#include "sdk/netstat/NetStat4LongConn.h"
#include "sdk/netstat/NetStat4ShortConn.h"
#include "sdk/netstat/NetStatConfig.h"
#include "sdk/netstat/NetStatSessionMgr.h"
#include "sdk/netstat/NetStatTasks.h"
#include "sdk/netstat/NetStatWorker.h"
#include "sdk/netstat/RealtimeReporter.h"

namespace pivotra {

namespace {

struct Player {
    std::mutex mutex;
    std::optional<std::string> id;
};

Player& CurrentPlayer() {
    static Player player;
    return player;
}

}  // namespace

std::optional<std::string> NetStatPlugin::PlayerID() {
    std::lock_guard lock(CurrentPlayer().mutex);
    return CurrentPlayer().id;
}

void NetStatPlugin::Reset() {
    std::lock_guard lock(CurrentPlayer().mutex);
    CurrentPlayer().id.reset();
}

void NetStatPlugin::Initialize() {
    logger().Info("initialize");
    KTNetworkWatcher::Instance()->StartWatch();
    ScheduleUpdate();
}

void NetStatPlugin::OnStartUp() { logger().Info("Start up"); }

Task<> NetStatPlugin::OnPivotraLoginParam(pb::LogSrvLoginReq& req) {
    const bool onPool = !AsyncUtils::IsInEngineThread();
    auto info = co_await DeviceInfoCollector::GetRuntimeInfo();
    req.mutable_runtimeinfo()->CopyFrom(*info);
    req.set_taskid(co_await DetectTaskRunner::GetMaxCompletedTaskID());
    req.mutable_appinfo()->set_sdkversion(std::string(VERSION_NAME));
    if (onPool) co_await AsyncUtils::SwitchToThreadPool();
}

Task<> NetStatPlugin::OnPivotraLoginRsp(const pb::LogSrvLoginRsp& loginRsp) {
    if (loginRsp.head().code() == 0) {
        NetStatSessionMgr::Instance()->uploadedMaxSeq = loginRsp.uploadseq();
        const auto& cfg = loginRsp.cfg();
        NetStatConfig::IsStatEnabled = cfg.statisticsenable();
        NetStatConfig::SingleFileSizeLimit = cfg.filesizelimit();
        NetStatConfig::StatInterval = cfg.statisticsinterval();
        NetStatConfig::UploadPeriodLimit = cfg.uploadperiodlimit();
        NetStatConfig::SetReportCfg(loginRsp.has_reportcfg() ? std::make_shared<pb::EventReportConfig>(loginRsp.reportcfg())
                                                             : nullptr);
        NetStatConfig::SetReqFixCfg({loginRsp.reqfixcfg().begin(), loginRsp.reqfixcfg().end()});
        // Queued only: they run after a pull reply.
        DetectTaskRunner::AddDetectTasks({loginRsp.networkdetecttasklist().begin(), loginRsp.networkdetecttasklist().end()});
        // A shorter interval may bring the next check forward.
        PivotraContext::WakeUpdate();
    }
    NetStatWorker::Instance()->Start();
    co_return;
}

Task<> NetStatPlugin::OnPivotraPullParam(pb::LogSrvPullReq& req) {
    const bool onPool = !AsyncUtils::IsInEngineThread();
    req.set_taskid(co_await DetectTaskRunner::GetMaxCompletedTaskID());
    if (onPool) co_await AsyncUtils::SwitchToThreadPool();
}

Task<> NetStatPlugin::OnPivotraPullRsp(const pb::LogSrvPullRsp& rsp) {
    if (rsp.head().code() != 0 || rsp.networkdetecttasklist_size() == 0) co_return;
    DetectTaskRunner::AddDetectTasks({rsp.networkdetecttasklist().begin(), rsp.networkdetecttasklist().end()});
    co_await DetectTaskRunner::RunTasks(_cancellationTokenSource.Token());
}

void NetStatPlugin::OnGamePlayerLogin(const std::string& uid, const std::map<std::string, std::string>&) {
    if (!NetStatConfig::IsStatEnabled) return;
    bool changed;
    {
        std::lock_guard lock(CurrentPlayer().mutex);
        changed = CurrentPlayer().id != uid;
        CurrentPlayer().id = uid;
    }
    if (!changed) return;
    NetStatTasks::Start([]() -> Task<> {
        NetStatTasks::Counted counted;
        auto info = co_await NetStatTasks::Idle(DeviceInfoCollector::GetRuntimeInfo());
        MsgQueue::Instance()->AddRuntimeInfo(std::move(info));
    });
}

void NetStatPlugin::OnGamePlayerLogout() { Reset(); }

std::shared_ptr<NetStat4ShortConn> NetStatPlugin::GetShortConnectionStat() { return NetStat4ShortConn::Instance(); }

std::shared_ptr<NetStat4LongConn> NetStatPlugin::GetLongConnectionStat() { return NetStat4LongConn::Instance(); }

void NetStatPlugin::OnUpdate() {
    if (!NetStatConfig::IsStatEnabled) return;
    NetStat4LongConn::Instance()->CheckInterval();
    NetStat4ShortConn::Instance()->CheckInterval();
}

UpdateDue NetStatPlugin::NextUpdateDue() const {
    const std::int64_t ms =
        std::min(NetStat4LongConn::Instance()->NextIntervalEnd(), NetStat4ShortConn::Instance()->NextIntervalEnd());
    if (ms == std::numeric_limits<std::int64_t>::max()) return UpdateDue::WhenWoken();
    // The engine time at which the uptime, rounded as KTTimeUtils::GetUptime rounds it, reads `ms`.
    return UpdateDue::AtTime((static_cast<double>(ms) * 1000.0 - 0.5) / 1e6);
}

void NetStatPlugin::OnAppFocus(bool) {
    if (!NetStatConfig::IsStatEnabled) return;
    NetStat4LongConn::Instance()->ResetInterval();
    NetStat4ShortConn::Instance()->ResetInterval();
}

void NetStatPlugin::OnAppPause(bool) {
    if (!NetStatConfig::IsStatEnabled) return;
    NetStat4LongConn::Instance()->ForceFlushAll();
    NetStat4ShortConn::Instance()->ForceFlushAll();
}

void NetStatPlugin::Destroy() {
    logger().Info("destroy");
    _cancellationTokenSource.Cancel();
    KTNetworkWatcher::Instance()->StopWatch();
    NetStatWorker::DestroyInstance();
    UnscheduleUpdate();
    RealtimeReporter::Stop();
}

}  // namespace pivotra
