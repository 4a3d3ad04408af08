#pragma once
// One tracked connection: its connect attempt becomes a network event, its latency
// samples and losses a network statistic every interval. The class-wide series fields
// follow a run of connect attempts across sessions, so a success carries the count of
// the failures before it. Engine thread only, except the lookup a connect event starts.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune::pivotra::proto {
class NetworkStat;
}

#include "sdk/core/KTLogger.h"
#include "sdk/netstat/NetStatConfig.h"

namespace pivotra {

// A reporter's operation: nothing while statistics are off, and no exception ever
// reaches the game's caller (it is logged at error level).
template <class F>
void InvokeWhileEnabled(IKTLogger& log, F& action) {
    if (!NetStatConfig::IsStatEnabled) return;
    try {
        action();
    } catch (const std::exception& e) {
        log.Error(e);
    } catch (...) {
        log.Error("unknown exception");
    }
}

enum class LongConnState : std::int32_t { NEW = 0, CONNECTING = 1, CONNECTED = 2, DISCONNECTED = 3 };

struct LatencyInfo {
    std::int64_t time = 0;
    std::int64_t latency = 0;
};

class LongConnSession {
public:
    // Connect failures further apart than this start a new series.
    static constexpr std::int64_t SERIES_GAP_MS = 40000;

    explicit LongConnSession(std::shared_ptr<IKTLogger> sessionLogger = nullptr);

    // Null when statistics are off or the interval saw no sample and no loss; restarts
    // the interval otherwise. Throws when the domain was never set.
    std::shared_ptr<kestrune::pivotra::proto::NetworkStat> GetStatInfo();
    // The median latency; sorts the list.
    static std::int64_t CalcMidLatency(std::vector<LatencyInfo>& samples);
    bool IsDone() const { return state == LongConnState::DISCONNECTED; }
    void ForceFlush();
    // Queues the connect event and, when no address is known, a lookup of the domain.
    void WriteNetworkEvent(bool isSuccess);
    void WriteNetworkStat();
    void Finish();

    // The domain as records carry it: without a leading "<scheme>://".
    static std::string StripScheme(std::string_view domain);

    // The series back at the start (tests).
    static void ResetSeries();

    std::shared_ptr<IKTLogger> logger;
    std::int32_t id = -1;
    LongConnState state = LongConnState::NEW;
    std::optional<std::string> domain;
    std::optional<std::string> ip;
    std::int32_t port = 0;
    std::int32_t dnsTime = 0;
    std::int64_t startTime = 0;
    std::int64_t intervalStartTime = 0;
    std::int64_t connectTotalTime = 0;
    std::int64_t sessionTotalTime = 0;
    std::vector<LatencyInfo> heartBeatDurationArr;
    std::int64_t heartBeatTimeOutTimes = 0;
    std::vector<LatencyInfo> apiCallDurationArr;
    std::int64_t apiCallTimeOutTimes = 0;
    std::int64_t singlePacketNum = 0;

    static inline std::int32_t FailedTimes = 0;
    static inline std::int64_t LastFailedTime = 0;
    static inline std::int64_t LastSucceedTime = 0;
    // The current series id, a Unix ms time; the first use of the class starts it.
    static std::int64_t& ConnSid();

private:
    const std::string& RequireDomain() const;
};

}  // namespace pivotra
