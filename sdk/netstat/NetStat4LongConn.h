#pragma once
// Statistics of the game's persistent connections, one session per connection id the
// caller picks. Nothing is recorded while statistics are off, and no report ever
// throws into the caller. Engine thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/netstat/LongConnSession.h"

namespace pivotra {

class NetStat4LongConn {
public:
    static std::shared_ptr<NetStat4LongConn> Instance();

    void SetDestination(std::int32_t id, const std::string& domain, std::int32_t port);
    void SetDestination(std::int32_t id, const std::string& domain, const std::string& ip, std::int32_t port,
                        std::int32_t dnsTime);
    void OnStartConnect(std::int32_t id);
    void OnConnected(std::int32_t id);
    void OnConnectError(std::int32_t id);
    void OnDisconnected(std::int32_t id);
    void ReportHeartBeatSuccess(std::int32_t id, std::int32_t ms);
    void ReportHeartBeatTimeOut(std::int32_t id);
    void ReportAPISuccess(std::int32_t id, std::int32_t ms);
    void ReportAPITimeOut(std::int32_t id);
    void ReportSinglePacketSent(std::int32_t id);

    void ForceFlushAll();
    void ResetInterval();
    void CheckInterval();
    // The uptime (ms) from which CheckInterval has a session to flush; max when none.
    std::int64_t NextIntervalEnd() const;

    LongConnSession& GetOrCreateSession(std::int32_t id);

private:
    template <class F>
    void InvokeWithTryCatch(F action);
    void Fail(std::int32_t id, bool disconnected);
    // Runs `counted` on the session when it is connected, after the debug line.
    template <class F>
    void Count(std::int32_t id, const char* line, F counted);
    void SortedKeys(std::vector<std::int32_t>& keys) const;
    // Runs `act` on each session not done, in id order (the ids listed in `keys`), after
    // its debug line `pattern`.
    template <class F>
    void ForEachLiveSession(std::vector<std::int32_t>& keys, const char* pattern, F act);

    std::map<std::int32_t, std::unique_ptr<LongConnSession>> Sessions;
    std::vector<std::int32_t> AllKeysLocal1;
    std::vector<std::int32_t> AllKeysLocal2;
    std::vector<std::int32_t> AllKeysLocal3;
};

}  // namespace pivotra
