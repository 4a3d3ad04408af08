#pragma once
// Statistics of the game's single requests and CDN downloads: each becomes a network
// event, except requests under a request-fix rule of the log server, which add to a
// per-domain session that reports like a long connection. No report ever throws into
// the caller. Engine thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pivotra {

class LongConnSession;

class NetStat4ShortConn {
public:
    static std::shared_ptr<NetStat4ShortConn> Instance();

    void ReportCNDDownloadSuccess(const std::string& url, std::int64_t fileSize, std::int32_t costTime, std::int64_t connSid,
                                  std::int32_t retriedTimes);
    void ReportCNDDownloadFail(const std::string& url, std::int64_t connSid, std::int32_t retriedTimes,
                               std::int64_t errorCode, const std::string& errorString);
    void ReportAPICallSuccess(const std::string& url, std::int64_t fileSize, std::int32_t costTime, std::int64_t connSid,
                              std::int32_t retriedTimes);
    void ReportAPICallFail(const std::string& url, std::int64_t connSid, std::int32_t retriedTimes, std::int64_t errorCode,
                           const std::string& errorString);

    // The per-domain session of the first rule whose prefix begins the URL; null when
    // no rule matches.
    std::shared_ptr<LongConnSession> GetFixSession(const std::string& url);

    void ResetInterval();
    void CheckInterval();
    // The uptime (ms) from which CheckInterval has a session to flush; max when none.
    std::int64_t NextIntervalEnd() const;
    void ForceFlushAll();

private:
    template <class F>
    void InvokeWithTryCatch(F action);
    void Success(const std::string& url, std::int64_t fileSize, std::int32_t costTime, std::int64_t connSid,
                 std::int32_t retriedTimes, bool isCDN);
    void Failure(const std::string& url, std::int64_t connSid, std::int32_t retriedTimes, std::int64_t errorCode,
                 const std::string& errorString, bool isCDN);

    std::map<std::string, std::shared_ptr<LongConnSession>> FixSessionDic;
    // Domains in the order their sessions were made.
    std::vector<std::string> order_;
};

}  // namespace pivotra
