/*
 * Turns the outcome of single requests into statistics, along one of two paths. The public report
 * calls enter through InvokeWithTryCatch and end in Success or Failure. For requests that are not
 * CDN downloads these ask GetFixSession for a session and count there; in other cases Emit queues
 * an event on MsgQueue. Sessions live in FixSessionDic, with order_ listing the same domains so
 * that flushes follow creation order. CheckInterval flushes sessions by their intervalStartTime,
 * and NextIntervalEnd computes from that field when the next flush falls due.
 */
#include "sdk/netstat/NetStat4ShortConn.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "pivotra/struct.pb.h"
#include "sdk/core/AsyncUtils.h"
#include "sdk/core/KTLogger.h"
#include "sdk/core/PivotraContext.h"
#include "sdk/core/KTSingleton.h"
#include "sdk/core/KTTimeUtils.h"
#include "sdk/netstat/LongConnSession.h"
#include "sdk/netstat/MsgQueue.h"
#include "sdk/netstat/MsgToWrite.h"
#include "sdk/netstat/NameResolver.h"
#include "sdk/netstat/NetStatConfig.h"
#include "sdk/netstat/NetStatTasks.h"
#include "sdk/netstat/ProtoExtensions.h"

namespace pb = kestrune::pivotra::proto;

namespace pivotra {

namespace {

IKTLogger& ShortConnLog() { return ClassLogger<"NetStat4ShortConn">(); }

// Looks the domain up on the pool; the session, used on the engine thread only,
// takes the answer there.
Task<> LookUpDomain(std::weak_ptr<LongConnSession> session, std::string domain) {
    // Lives in the coroutine frame, so it spans the whole lookup, including the early return for a
    // domain without addresses.
    NetStatTasks::Counted counted;
    const auto started = KTTimeUtils::GetUptime();
    const auto addresses = NameResolver::Instance()->Resolve(domain, true);
    if (addresses.empty()) co_return;
    const auto ms = static_cast<std::int32_t>(KTTimeUtils::GetUptime() - started);
    // Captures the weak pointer, not the session: one dropped during the lookup is not kept alive,
    // and lock() then yields null and the answer is discarded. The first address is used; ms
    // covers the resolve alone, not the wait for the engine thread.
    AsyncUtils::RunOnEngineThread([session, ip = addresses.front(), ms] {
        if (auto s = session.lock()) {
            s->ip = ip;
            s->dnsTime = ms;
        }
    });
}

// One event with the URL fields, the outcome and the connection; `fill` adds the rest.
template <class F>
void Emit(const std::string& url, bool isCDN, bool success, std::int64_t connSid, std::int32_t retriedTimes, F fill) {
    NetworkEventHolder holder;
    ProtoExtensions::SetUrlInfo(holder, url);
    {
        // The event is filled under the holder's mutex, and this scope ends before the holder is
        // queued, so the lock is not held during AddNetworkEvent.
        std::lock_guard lock(*holder.mutex);
        auto& e = *holder.event;
        e.set_iscdn(isCDN);
        e.set_success(success);
        e.set_connsid(connSid);
        e.set_connretriedtimes(retriedTimes);
        fill(e);
    }
    MsgQueue::Instance()->AddNetworkEvent(holder);
}

}  // namespace

std::shared_ptr<NetStat4ShortConn> NetStat4ShortConn::Instance() { return KTSingleton::GetInstance<NetStat4ShortConn>(); }

// A call may add a session, whose interval the plugin's sleep has to take in.
template <class F>
void NetStat4ShortConn::InvokeWithTryCatch(F action) {
    // The wake follows the action, so a sleep worked out afterwards sees the sessions and interval
    // starts the action left behind.
    InvokeWhileEnabled(ShortConnLog(), action);
    PivotraContext::WakeUpdate();
}

// Creates the session on the first matching URL and returns the same one afterwards. Sessions are
// keyed by domain, so two rules with different prefixes but one srvdomain share a session. No code
// here removes a session: after its rule disappears it gets no new counts through this method, yet
// it stays in the flush loops.
std::shared_ptr<LongConnSession> NetStat4ShortConn::GetFixSession(const std::string& url) {
    const auto rules = NetStatConfig::ReqFixCfg();
    for (const auto& rule : rules) {
        // A prefix test: a URL shorter than the prefix compares unequal, and an empty prefix
        // matches every URL, hiding the rules after it.
        if (url.compare(0, rule.urlprefix().size(), rule.urlprefix()) != 0) continue;
        const auto& domain = rule.srvdomain();
        if (auto found = FixSessionDic.find(domain); found != FixSessionDic.end()) return found->second;
        auto session = std::make_shared<LongConnSession>(SdkLogger("LongConnSession"));
        const auto now = KTTimeUtils::GetUptime();
        session->domain = domain;
        // No connect event arrives for such a session, so it is made as already connected.
        session->state = LongConnState::CONNECTED;
        session->id = static_cast<std::int32_t>(now);
        session->startTime = session->intervalStartTime = now;
        // The map and order_ must grow together: the loops below look up each listed domain with
        // at(), which throws for one that is missing.
        FixSessionDic.emplace(domain, session);
        order_.push_back(domain);
        // The session is returned before the lookup answers, so calls can be counted while ip and
        // dnsTime are not filled in yet.
        NetStatTasks::Start([weak = std::weak_ptr<LongConnSession>(session), domain] { return LookUpDomain(weak, domain); });
        return session;
    }
    return nullptr;
}

void NetStat4ShortConn::Success(const std::string& url, std::int64_t fileSize, std::int32_t costTime, std::int64_t connSid,
                                std::int32_t retriedTimes, bool isCDN) {
    // Drops a zero or negative cost before either path; the speed below divides by it.
    if (costTime <= 0) return;
    if (!isCDN) {
        if (auto session = GetFixSession(url)) {
            ShortConnLog().Debug("Report api call success");
            session->apiCallDurationArr.push_back({KTTimeUtils::GetUptime(), costTime});
            return;
        }
    }
    Emit(url, isCDN, true, connSid, retriedTimes, [&](pb::NetworkEvent& e) {
        e.set_filesize(fileSize);
        e.set_downloadtime(costTime);
        // Scaled before the integer division to keep precision: 1500 bytes in 200 ms give 1500 *
        // 1000 / 200 = 7500 bytes per second.
        e.set_downloadspeed(fileSize * 1000 / costTime);
    });
}

// Mirrors Success: a matching session just gains one count, and the error code and text go into an
// event only when no session takes the failure.
void NetStat4ShortConn::Failure(const std::string& url, std::int64_t connSid, std::int32_t retriedTimes, std::int64_t errorCode,
                                const std::string& errorString, bool isCDN) {
    if (!isCDN) {
        if (auto session = GetFixSession(url)) {
            ++session->apiCallTimeOutTimes;
            ShortConnLog().Debug("Report api call fail");
            return;
        }
    }
    Emit(url, isCDN, false, connSid, retriedTimes, [&](pb::NetworkEvent& e) {
        e.set_errorcode(errorCode);
        e.set_errorstr(errorString);
    });
}

void NetStat4ShortConn::ReportCNDDownloadSuccess(const std::string& url, std::int64_t fileSize, std::int32_t costTime,
                                                 std::int64_t connSid, std::int32_t retriedTimes) {
    InvokeWithTryCatch([&] { Success(url, fileSize, costTime, connSid, retriedTimes, true); });
}

void NetStat4ShortConn::ReportCNDDownloadFail(const std::string& url, std::int64_t connSid, std::int32_t retriedTimes,
                                              std::int64_t errorCode, const std::string& errorString) {
    InvokeWithTryCatch([&] { Failure(url, connSid, retriedTimes, errorCode, errorString, true); });
}

void NetStat4ShortConn::ReportAPICallSuccess(const std::string& url, std::int64_t fileSize, std::int32_t costTime,
                                             std::int64_t connSid, std::int32_t retriedTimes) {
    InvokeWithTryCatch([&] { Success(url, fileSize, costTime, connSid, retriedTimes, false); });
}

void NetStat4ShortConn::ReportAPICallFail(const std::string& url, std::int64_t connSid, std::int32_t retriedTimes,
                                          std::int64_t errorCode, const std::string& errorString) {
    InvokeWithTryCatch([&] { Failure(url, connSid, retriedTimes, errorCode, errorString, false); });
}

void NetStat4ShortConn::CheckInterval() {
    InvokeWithTryCatch([&] {
        const auto now = KTTimeUtils::GetUptime();
        for (const auto& domain : order_) {
            auto& s = *FixSessionDic.at(domain);
            // The interval must be exceeded, not just reached: with a start of 1000 and an
            // interval of 60000, uptime 61000 is skipped and 61001 flushes.
            if (now - s.intervalStartTime <= NetStatConfig::StatInterval) continue;
            s.intervalStartTime = now;
            s.ForceFlush();
        }
    });
}

// The added 1 matches the strict comparison in CheckInterval. Without it a caller sleeping until
// this time could wake one millisecond early and find nothing to flush.
std::int64_t NetStat4ShortConn::NextIntervalEnd() const {
    std::int64_t next = std::numeric_limits<std::int64_t>::max();
    for (const auto& [domain, session] : FixSessionDic)
        next = std::min(next, session->intervalStartTime + NetStatConfig::StatInterval + 1);
    return next;
}

// Restarts each session's interval without flushing it; counts gathered so far stay for a later
// flush.
void NetStat4ShortConn::ResetInterval() {
    InvokeWithTryCatch([&] {
        for (const auto& domain : order_) FixSessionDic.at(domain)->intervalStartTime = KTTimeUtils::GetUptime();
    });
}

// Flushes each session whatever its interval, and leaves intervalStartTime alone in this loop.
void NetStat4ShortConn::ForceFlushAll() {
    InvokeWithTryCatch([&] {
        for (const auto& domain : order_) {
            ShortConnLog().Debug([&] { return "session [" + domain + "] force flush"; });
            FixSessionDic.at(domain)->ForceFlush();
        }
    });
}

}  // namespace pivotra
