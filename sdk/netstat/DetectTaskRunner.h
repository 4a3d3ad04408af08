#pragma once
// The network detection tasks the log server orders: a process-wide queue run one
// task at a time on the pool, each finished probe attempt a network event with the
// task's id. Failed tasks go to the back of the queue until they failed MAX_RUNS
// times; the highest finished id is kept in a device preference and reported back.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pivotra/struct.pb.h"
#include "sdk/core/Task.h"

namespace pivotra {

class DetectTaskRunner {
public:
    static constexpr const char* MAX_COMPLETED_TASK_ID_KEY = "Pivotra.MaxCompletedTaskID";
    static constexpr std::int32_t MAX_RUNS = 4;
    static constexpr std::int64_t TASK_GAP_MS = 1000;
    // The bound of a TCP step when the task gives no time-out.
    static constexpr std::int64_t DEFAULT_TCP_LIMIT_MS = 10000;

    using Config = kestrune::pivotra::proto::NetworkDetectTaskConfig;

    explicit DetectTaskRunner(Config task);

    // Queues the tasks whose id is not queued yet. Any thread.
    static void AddDetectTasks(const std::vector<Config>& tasks);
    // Runs the queue until it is empty or the token is cancelled; returns at once when
    // a run is under way (that run takes the new tasks). Counted pool work.
    static Task<> RunTasks(CancellationToken token);
    static Task<bool> RunTask(Config task, CancellationToken token);
    // The preference, read and written on the engine thread; the task completes there.
    static Task<std::int32_t> GetMaxCompletedTaskID();
    static Task<> UpdateMaxCompletedTaskID(std::int32_t id);

    static std::optional<std::vector<std::uint8_t>> DecodeData(kestrune::pivotra::proto::DataEncodeType type,
                                                                const std::string& text);
    // True when the whole host is an IP address.
    static bool IsIPAddressFormat(const std::string& host);
    // The first IPv4 address of the host; none without one. Blocks: pool only.
    static std::optional<std::string> Host2IPAddress(const std::string& host);

    // Queue, run counts and the running flag back at the start (tests).
    static void Reset();
    static std::size_t QueuedCount();
    static std::int32_t FailedRuns(std::int32_t id);
    // A run of the queue is going (from RunTasks to the loop's end).
    static bool IsRunning();

    Task<bool> Run(CancellationToken token);

private:
    bool TCPConnect(const std::string& endPoint);
    bool TCPData(const std::string& endPoint);
    Task<bool> DoHTTPRequest(std::string dest, int method);
    bool DNSResolve(const std::string& host);
    std::shared_ptr<kestrune::pivotra::proto::NetworkEvent> CreateNetworkEvent() const;
    std::int64_t TcpLimitMs() const;
    void QueueTcpEvent(const std::string& address, bool ok, std::int64_t ms) const;
    // Host and port of "<host>:<port>", the host resolved to an address.
    std::pair<std::string, std::uint16_t> Endpoint(const std::string& endPoint) const;

    bool _isRan = false;
    Config _task;
    std::vector<std::string> _destList;
};

}  // namespace pivotra
