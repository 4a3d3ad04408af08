/*
 * Turns the timings and counts of one connection into records for MsgQueue. WriteNetworkEvent
 * reports the outcome of a connect attempt and advances the series that all sessions share;
 * GetStatInfo condenses the samples gathered since the last record into one statistic and clears
 * them, and ForceFlush queues it. An event without an address is queued at once while a pool task
 * looks the name up and fills it in later. The domain must be set before either kind of record is
 * made.
 */
#include "sdk/netstat/LongConnSession.h"

#include <algorithm>
#include <stdexcept>

#include "pivotra/struct.pb.h"
#include "sdk/core/KTLogger.h"
#include "sdk/core/KTTimeUtils.h"
#include "sdk/netstat/MsgQueue.h"
#include "sdk/netstat/MsgToWrite.h"
#include "sdk/netstat/NameResolver.h"
#include "sdk/netstat/NetStatConfig.h"
#include "sdk/netstat/NetStatTasks.h"

namespace pb = kestrune::pivotra::proto;

namespace pivotra {

namespace {

struct Series {
    bool started = false;
    std::int64_t connSid = 0;
};

Series& TheSeries() {
    static Series series;
    return series;
}

// Finds the event's server address on the pool. Only an address text itself stands
// in for a failed lookup: a name is never recorded as an address.
Task<> LookUp(NetworkEventHolder holder, std::string host) {
    // The name is resolved before the event's lock is taken, so a writer polling for the address
    // is not held up while the lookup blocks.
    NetStatTasks::Counted counted;
    const auto started = KTTimeUtils::GetUptime();
    const auto addresses = NameResolver::Instance()->Resolve(host, false);
    std::lock_guard lock(*holder.mutex);
    if (!addresses.empty()) {
        holder.event->set_srvip(addresses.front());
        holder.event->set_dnsresolvetime(KTTimeUtils::GetUptime() - started);
    } else if (NameResolver::IsIPAddress(host)) {
        holder.event->set_srvip(host);
    }
    co_return;
}

}  // namespace

// Returns a reference because WriteNetworkEvent replaces the id in place when a series ends.
std::int64_t& LongConnSession::ConnSid() {
    auto& series = TheSeries();
    if (!series.started) {
        series.started = true;
        series.connSid = KTTimeUtils::CurrentUnixMs();
    }
    return series.connSid;
}

// Clearing `started` as well makes the next ConnSid call take a fresh time.
void LongConnSession::ResetSeries() {
    TheSeries() = {};
    FailedTimes = 0;
    LastFailedTime = 0;
    LastSucceedTime = 0;
}

LongConnSession::LongConnSession(std::shared_ptr<IKTLogger> sessionLogger)
    : logger(sessionLogger ? std::move(sessionLogger) : SdkLogger("LongConnSession")) {}

std::string LongConnSession::StripScheme(std::string_view domain) {
    const auto at = domain.find("://");
    return std::string(at == std::string_view::npos ? domain : domain.substr(at + 3));
}

const std::string& LongConnSession::RequireDomain() const {
    if (!domain) throw std::logic_error("the session's destination was never set");
    return *domain;
}

std::int64_t LongConnSession::CalcMidLatency(std::vector<LatencyInfo>& samples) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end(), [](const LatencyInfo& a, const LatencyInfo& b) { return a.latency < b.latency; });
    // With latencies 10, 20, 30, 40, k is 2 and the result is (20 + 30) / 2 = 25. The integer
    // division drops a half: 10 and 15 give 12.
    const auto k = samples.size() / 2;
    if (samples.size() % 2 == 1) return samples[k].latency;
    return (samples[k - 1].latency + samples[k].latency) / 2;
}

std::shared_ptr<pb::NetworkStat> LongConnSession::GetStatInfo() {
    if (!NetStatConfig::IsStatEnabled) return nullptr;
    // Packets counted singly don't make a record by themselves. Returning here leaves startTime
    // alone, so the next record's duration takes in the quiet time too.
    if (heartBeatDurationArr.empty() && apiCallDurationArr.empty() && heartBeatTimeOutTimes == 0 && apiCallTimeOutTimes == 0)
        return nullptr;
    // Checked before anything is cleared, so the throw for a missing domain loses no samples.
    const auto& where = RequireDomain();
    const auto now = KTTimeUtils::GetUptime();
    auto stat = std::make_shared<pb::NetworkStat>();
    stat->set_srvip(ip.value_or(std::string()));
    stat->set_timestamp(now);
    stat->set_duration((now - startTime) / 1000);
    stat->set_srvdomain(StripScheme(where));
    std::vector<LatencyInfo> all = heartBeatDurationArr;
    all.insert(all.end(), apiCallDurationArr.begin(), apiCallDurationArr.end());
    std::int64_t sent = 0;
    if (!all.empty()) {
        // CalcMidLatency sorts `all`, which is what makes its front the minimum and its back the
        // maximum; it has to run first.
        stat->set_latencymid(CalcMidLatency(all));
        stat->set_latencymin(all.front().latency);
        stat->set_latencymax(all.back().latency);
        sent = static_cast<std::int64_t>(all.size());
    }
    const auto loss = heartBeatTimeOutTimes + apiCallTimeOutTimes;
    stat->set_packetloss(loss);
    // Answered, lost and single packets together: 8 samples, 2 timeouts and 5 single packets give
    // 15.
    stat->set_packetsent(sent + loss + singlePacketNum);
    startTime = now;
    heartBeatDurationArr.clear();
    apiCallDurationArr.clear();
    heartBeatTimeOutTimes = 0;
    apiCallTimeOutTimes = 0;
    intervalStartTime = now;
    return stat;
}

void LongConnSession::ForceFlush() {
    if (auto stat = GetStatInfo()) MsgQueue::Instance()->AddNetworkStat(std::move(stat));
}

void LongConnSession::WriteNetworkStat() {
    if (NetStatConfig::IsStatEnabled) ForceFlush();
}

void LongConnSession::WriteNetworkEvent(bool isSuccess) {
    if (!NetStatConfig::IsStatEnabled) return;
    NetworkEventHolder holder;
    auto& event = *holder.event;
    event.set_timestamp(KTTimeUtils::GetUptime());
    event.set_srvdomain(StripScheme(RequireDomain()));
    if (ip && !ip->empty()) {
        event.set_srvip(*ip);
        event.set_dnsresolvetime(dnsTime);
    }
    event.set_connecttime(connectTotalTime);
    event.set_success(isSuccess);
    const auto now = KTTimeUtils::CurrentUnixMs();
    auto& connSid = ConnSid();
    // A success closes the series: it carries the old id and the failures so far, then the next
    // series gets the current time as its id.
    if (isSuccess) {
        event.set_connsid(connSid);
        event.set_connretriedtimes(FailedTimes);
        FailedTimes = 0;
        LastFailedTime = 0;
        LastSucceedTime = now;
        connSid = now;
    } else {
        // LastFailedTime is 0 after a success, so the next failure opens a new series too. A gap
        // of exactly 40000 ms still continues the old one.
        if (now - LastFailedTime > SERIES_GAP_MS) {
            FailedTimes = 0;
            LastFailedTime = 0;
            LastSucceedTime = 0;
            connSid = now;
        }
        // Counted before it is recorded, so three failures in one series carry 1, 2 and 3, and a
        // success after them carries 3.
        FailedTimes += 1;
        LastFailedTime = now;
        event.set_connsid(connSid);
        event.set_connretriedtimes(FailedTimes);
    }
    // The copied holder shares the event and its lock with the queue, so the lookup may end before
    // or after the event is queued. LookUp takes its arguments by value, which keeps them alive in
    // the coroutine once the lambda is gone.
    if (event.srvip().empty()) NetStatTasks::Start([holder, host = event.srvdomain()] { return LookUp(holder, host); });
    MsgQueue::Instance()->AddNetworkEvent(holder);
}

void LongConnSession::Finish() {
    if (!NetStatConfig::IsStatEnabled || IsDone()) return;
    logger->Debug("finish");
    // Set before the last statistic is written, so the session counts as done even if that throws,
    // and a second call does nothing.
    state = LongConnState::DISCONNECTED;
    WriteNetworkStat();
}

}  // namespace pivotra
