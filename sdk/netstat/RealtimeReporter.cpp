#include "sdk/netstat/RealtimeReporter.h"

#include <mutex>
#include <optional>
#include <sstream>

#include "pivotra/enum.pb.h"
#include "pivotra/struct.pb.h"
#include "sdk/core/KTDeviceInfo.h"
#include "sdk/core/KTLogger.h"
#include "sdk/core/KTTimeUtils.h"
#include "sdk/core/TaskDelay.h"
#include "sdk/netstat/DeviceInfoCollector.h"
#include "sdk/netstat/MsgQueue.h"
#include "sdk/netstat/MsgToWrite.h"
#include "sdk/netstat/NetStatSessionMgr.h"
#include "sdk/netstat/NetStatTasks.h"

namespace pivotra {

namespace pb = kestrune::pivotra::proto;

namespace {

IKTLogger& RealtimeReporterLog() { return ClassLogger<"RealtimeReporter">(); }

struct Run {
    std::mutex mutex;
    std::optional<CancellationTokenSource> cts;
    Task<> loop;
};

Run& Current() {
    static Run run;
    return run;
}

}  // namespace

std::string RealtimeReporter::ProtoName(int proto) {
    switch (proto) {
        case pb::NetworkProtoNone:
            return "None";
        case pb::NetworkProtoTCP:
            return "Tcp";
        case pb::NetworkProtoUDP:
            return "Udp";
        case pb::NetworkProtoHTTP:
            return "Http";
        case pb::NetworkProtoKCP:
            return "Kcp";
        default:
            return std::to_string(proto);
    }
}

void RealtimeReporter::Start(std::shared_ptr<const pb::EventReportConfig> config) {
    if (!config || config->endpoint().empty() || config->proto() == pb::NetworkProtoNone) {
        RealtimeReporterLog().Event("Event reporter config not found, disable realtime reporting.");
        return;
    }
    RealtimeReporterLog().Event("Realtime reporting worker started");
    std::lock_guard lock(Current().mutex);
    s_isRunning = true;
    Current().cts.emplace();
    const CancellationToken token = Current().cts->Token();
    Current().loop = NetStatTasks::Start([config, token] { return RunLoop(config, token); });
}

void RealtimeReporter::Stop() {
    std::lock_guard lock(Current().mutex);
    if (!s_isRunning.exchange(false)) return;
    if (Current().cts) Current().cts->Cancel();
    Current().cts.reset();
}

Task<> RealtimeReporter::LoopTask() {
    std::lock_guard lock(Current().mutex);
    return Current().loop;
}

Task<RealtimeReporter::Batch> RealtimeReporter::BuildBatch(bool withHeader) {
    std::ostringstream buffer;
    if (withHeader) {
        RealtimeReporterLog().Debug("Writing header packages.");
        auto device = co_await NetStatTasks::Idle(KTDeviceInfo::GetDeviceInfo());
        co_await MsgToWrite::From(std::move(device))->WriteTo(buffer);
        auto app = co_await NetStatTasks::Idle(KTDeviceInfo::GetAppInfo());
        co_await MsgToWrite::From(std::move(app))->WriteTo(buffer);
        auto runtime = co_await NetStatTasks::Idle(DeviceInfoCollector::GetRuntimeInfo());
        co_await MsgToWrite::From(std::move(runtime))->WriteTo(buffer);
    }
    auto queue = MsgQueue::Instance();
    std::size_t written = 0;
    while (queue->count() > 0) {
        if (auto record = queue->Shift()) {
            co_await record->WriteTo(buffer);
            ++written;
        }
    }
    buffer.flush();
    co_return Batch{buffer.str(), written};
}

Task<> RealtimeReporter::RunLoop(std::shared_ptr<const pb::EventReportConfig> config, CancellationToken token) {
    NetStatTasks::Counted counted;
    std::int64_t lastSend = KTTimeUtils::CurrentUnixMs();
    bool headerSent = false;
    auto queue = MsgQueue::Instance();
    try {
        while (!token.IsCancellationRequested() && s_isRunning) {
            const auto waiting = static_cast<std::int64_t>(queue->count());
            if (waiting == 0 ||
                (waiting < config->maxcached() && KTTimeUtils::CurrentUnixMs() - lastSend < config->maxdelay())) {
                co_await NetStatTasks::Idle(TaskDelay::Delay(POLL_INTERVAL_MS, token));
                continue;
            }
            const Batch batch = co_await BuildBatch(!headerSent);
            headerSent = true;
            std::int64_t delay = RETRY_DELAY_STEP_MS;
            while (!token.IsCancellationRequested()) {
                RealtimeReporterLog().Debug([&] {
                    return "Start reporting " + std::to_string(batch.records) + " records by " + ProtoName(config->proto());
                });
                bool success = false;
                try {
                    if (config->proto() == pb::NetworkProtoHTTP)
                        success = co_await NetStatSessionMgr::Instance()->ReportByHTTP(batch.bytes, config->endpoint(), token);
                } catch (const OperationCanceledException&) {
                    throw;
                } catch (const std::exception& e) {
                    RealtimeReporterLog().Error(e);
                }
                if (success || token.IsCancellationRequested()) break;
                RealtimeReporterLog().Debug("wait " + std::to_string(delay) + "ms for retry..");
                co_await NetStatTasks::Idle(TaskDelay::Delay(delay, token));
                delay += RETRY_DELAY_STEP_MS;
            }
            lastSend = KTTimeUtils::CurrentUnixMs();
        }
    } catch (const OperationCanceledException&) {
    }
    RealtimeReporterLog().Debug("loop end");
}

}  // namespace pivotra
