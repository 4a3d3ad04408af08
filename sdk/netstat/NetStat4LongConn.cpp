/*
 * Keeps one LongConnSession per connection id and drives it from the caller's reports. The usual
 * order is SetDestination, OnStartConnect, OnConnected, then samples and timeouts, and at the end
 * OnConnectError or OnDisconnected; a report that doesn't fit the session's state changes nothing
 * in it. The session builds and queues the records, while CheckInterval flushes those whose
 * interval has run out and NextIntervalEnd tells when the next one will. Reports run through
 * InvokeWithTryCatch, which contains exceptions and then wakes the update.
 */
#include "sdk/netstat/NetStat4LongConn.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "sdk/core/KTLogger.h"
#include "sdk/core/PivotraContext.h"
#include "sdk/core/KTSingleton.h"
#include "sdk/core/KTTimeUtils.h"
#include "sdk/netstat/NetStatConfig.h"

namespace pivotra {

namespace {

IKTLogger& LongConnLog() { return ClassLogger<"NetStat4LongConn">(); }

// Fills in the first "{0}": "[{0}] on connected" with id 7 reads "[7] on connected". A pattern
// without the mark comes back unchanged.
std::string IdLine(const char* pattern, std::int32_t id) {
    std::string text(pattern);
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(id));
    return text;
}

}  // namespace

std::shared_ptr<NetStat4LongConn> NetStat4LongConn::Instance() { return KTSingleton::GetInstance<NetStat4LongConn>(); }

// A call may add a session or bring one back, whose interval the plugin's sleep has to
// take in.
template <class F>
void NetStat4LongConn::InvokeWithTryCatch(F action) {
    // The wake follows even when the action threw or statistics are off.
    InvokeWhileEnabled(LongConnLog(), action);
    PivotraContext::WakeUpdate();
}

// An unknown id gets a new session whichever report names it first. Sessions are held by pointer,
// so the returned reference stays valid when others are added to the map.
LongConnSession& NetStat4LongConn::GetOrCreateSession(std::int32_t id) {
    auto found = Sessions.find(id);
    if (found != Sessions.end()) return *found->second;
    LongConnLog().Debug([&] { return "Create new stat session " + std::to_string(id); });
    auto logger = SdkLogger("LongConnSession");
    logger->WithExtraTag(std::to_string(id));
    auto& session = *(Sessions[id] = std::make_unique<LongConnSession>(std::move(logger)));
    return session;
}

// Leaves ip and dnsTime as they were; with no address set, the connect event starts a lookup of
// the domain.
void NetStat4LongConn::SetDestination(std::int32_t id, const std::string& domain, std::int32_t port) {
    InvokeWithTryCatch([&] {
        auto& s = GetOrCreateSession(id);
        s.domain = domain;
        s.port = port;
    });
}

void NetStat4LongConn::SetDestination(std::int32_t id, const std::string& domain, const std::string& ip, std::int32_t port,
                                      std::int32_t dnsTime) {
    InvokeWithTryCatch([&] {
        auto& s = GetOrCreateSession(id);
        s.domain = domain;
        s.ip = ip;
        s.port = port;
        s.dnsTime = dnsTime;
    });
}

void NetStat4LongConn::OnStartConnect(std::int32_t id) {
    InvokeWithTryCatch([&] {
        auto& s = GetOrCreateSession(id);
        // A startTime of 0 means not started. A repeated call therefore keeps the first start
        // time, and a finished session is not started again.
        if (s.startTime != 0 || s.state != LongConnState::NEW) return;
        s.startTime = KTTimeUtils::GetUptime();
        s.state = LongConnState::CONNECTING;
        s.logger->Debug(IdLine("[{0}] on start connect", id));
    });
}

void NetStat4LongConn::OnConnected(std::int32_t id) {
    InvokeWithTryCatch([&] {
        auto& s = GetOrCreateSession(id);
        if (s.startTime <= 0 || s.state != LongConnState::CONNECTING) return;
        const auto now = KTTimeUtils::GetUptime();
        // Connect time is taken before startTime moves on: started at 5000 and connected at 5230
        // gives 230, and the first statistic's duration then counts from 5230.
        s.connectTotalTime = now - s.startTime;
        s.startTime = now;
        // Set before the event is written, so the session is connected even if a missing domain
        // makes that throw.
        s.state = LongConnState::CONNECTED;
        s.WriteNetworkEvent(true);
        s.logger->Debug(IdLine("[{0}] on connected", id));
    });
}

// Shared by the error and disconnect reports; `disconnected` chooses the log text and nothing
// else. Once Finish has run, neither state below matches, so an error followed by a disconnect is
// recorded once.
void NetStat4LongConn::Fail(std::int32_t id, bool disconnected) {
    auto& s = GetOrCreateSession(id);
    if (s.startTime <= 0) return;
    const auto now = KTTimeUtils::GetUptime();
    if (s.state == LongConnState::CONNECTING) {
        // WriteNetworkEvent reads connectTotalTime, so the times must be set before it.
        s.connectTotalTime = s.sessionTotalTime = now - s.startTime;
        s.WriteNetworkEvent(false);
        s.Finish();
        s.logger->Debug(IdLine(disconnected ? "[{0}] disconnected on connect to server failed" : "[{0}] on connect to server failed", id));
    } else if (s.state == LongConnState::CONNECTED) {
        // The connect was already reported as a success, so a broken connection adds no event,
        // just the statistic that Finish writes.
        s.sessionTotalTime = now - s.startTime;
        s.Finish();
        s.logger->Debug(IdLine(disconnected ? "[{0}] disconnected on connection broken" : "[{0}] on connection broken", id));
    }
}

void NetStat4LongConn::OnConnectError(std::int32_t id) {
    InvokeWithTryCatch([&] { Fail(id, false); });
}

void NetStat4LongConn::OnDisconnected(std::int32_t id) {
    InvokeWithTryCatch([&] { Fail(id, true); });
}

// Logs each report but counts it on a connected session alone, so an answer that arrives after the
// disconnect leaves the figures unchanged.
template <class F>
void NetStat4LongConn::Count(std::int32_t id, const char* line, F counted) {
    InvokeWithTryCatch([&] {
        auto& s = GetOrCreateSession(id);
        LongConnLog().Debug([&] { return line + std::to_string(id); });
        if (s.state == LongConnState::CONNECTED) counted(s);
    });
}

void NetStat4LongConn::ReportHeartBeatSuccess(std::int32_t id, std::int32_t ms) {
    Count(id, "Report heartbeat success ",
          [ms](LongConnSession& s) { s.heartBeatDurationArr.push_back({KTTimeUtils::GetUptime(), ms}); });
}

void NetStat4LongConn::ReportHeartBeatTimeOut(std::int32_t id) {
    Count(id, "Report heartbeat timeout ", [](LongConnSession& s) { ++s.heartBeatTimeOutTimes; });
}

void NetStat4LongConn::ReportAPISuccess(std::int32_t id, std::int32_t ms) {
    Count(id, "Report api success ", [ms](LongConnSession& s) { s.apiCallDurationArr.push_back({KTTimeUtils::GetUptime(), ms}); });
}

void NetStat4LongConn::ReportAPITimeOut(std::int32_t id) {
    Count(id, "Report api timeout ", [](LongConnSession& s) { ++s.apiCallTimeOutTimes; });
}

void NetStat4LongConn::ReportSinglePacketSent(std::int32_t id) {
    Count(id, "Report packet sent ", [](LongConnSession& s) { ++s.singlePacketNum; });
}

// Gives the loops a copy of the ids to walk instead of the map itself. Callers pass a member list,
// which keeps its capacity from one call to the next.
void NetStat4LongConn::SortedKeys(std::vector<std::int32_t>& keys) const {
    keys.clear();
    // The map iterates in ascending key order already.
    for (const auto& [id, session] : Sessions) keys.push_back(id);
}

// The whole walk is one action, so an exception from `act` also ends it for the ids that follow.
template <class F>
void NetStat4LongConn::ForEachLiveSession(std::vector<std::int32_t>& keys, const char* pattern, F act) {
    InvokeWithTryCatch([&] {
        SortedKeys(keys);
        for (auto id : keys) {
            auto& s = *Sessions.at(id);
            if (s.IsDone()) continue;
            LongConnLog().Debug([&] { return IdLine(pattern, id); });
            act(s);
        }
    });
}

void NetStat4LongConn::ForceFlushAll() {
    ForEachLiveSession(AllKeysLocal1, "session [{0}] force flush", [](LongConnSession& s) { s.ForceFlush(); });
}

// Moves the interval start alone: samples and startTime stay, so the next record still covers the
// time before the reset.
void NetStat4LongConn::ResetInterval() {
    ForEachLiveSession(AllKeysLocal2, "session [{0}] reset interval start time",
                       [](LongConnSession& s) { s.intervalStartTime = KTTimeUtils::GetUptime(); });
}

// The extra 1 matches CheckInterval, which flushes when strictly more than the interval has
// passed: with an interval of 60000 and a start of 1000, 61000 is too early and 61001 is due. With
// no live session the result is the largest int64, meaning no deadline.
std::int64_t NetStat4LongConn::NextIntervalEnd() const {
    std::int64_t next = std::numeric_limits<std::int64_t>::max();
    for (const auto& [id, session] : Sessions)
        if (!session->IsDone()) next = std::min(next, session->intervalStartTime + NetStatConfig::StatInterval + 1);
    return next;
}

void NetStat4LongConn::CheckInterval() {
    InvokeWithTryCatch([&] {
        const auto now = KTTimeUtils::GetUptime();
        SortedKeys(AllKeysLocal3);
        for (auto id : AllKeysLocal3) {
            auto& s = *Sessions.at(id);
            if (s.IsDone() || now - s.intervalStartTime <= NetStatConfig::StatInterval) continue;
            // GetStatInfo moves the start itself just when it makes a record. Without this line a
            // session with nothing to report would stay overdue, and NextIntervalEnd would keep
            // returning a time already past.
            s.intervalStartTime = now;
            s.ForceFlush();
            LongConnLog().Debug([&] { return IdLine("session [{0}] flush when over the interval time", id); });
        }
    });
}

}  // namespace pivotra
