#pragma once
// Sends statistics records to the realtime endpoint of the login reply's report
// settings instead of writing files: a batch once MaxCached records wait or MaxDelay ms
// have passed since the last one (with at least one record waiting). The first batch of
// a run starts with the DeviceInfo, AppInfo and RuntimeInfo records. A refused batch is
// sent again after 5 s, 10 s, 15 s ... until it is accepted or the reporter stops.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "sdk/core/Task.h"

namespace kestrune::pivotra::proto {
class EventReportConfig;
}

namespace pivotra {

class RealtimeReporter {
public:
    static constexpr std::int64_t POLL_INTERVAL_MS = 1000;
    static constexpr std::int64_t RETRY_DELAY_STEP_MS = 5000;

    // Starts the loop when the settings name an endpoint and a protocol.
    static void Start(std::shared_ptr<const kestrune::pivotra::proto::EventReportConfig> config);
    static void Stop();
    static bool IsRunning() { return s_isRunning.load(); }
    // The running loop's task; empty when none was started.
    static Task<> LoopTask();

    // The protocol's name as log lines show it ("Http").
    static std::string ProtoName(int proto);

private:
    static Task<> RunLoop(std::shared_ptr<const kestrune::pivotra::proto::EventReportConfig> config,
                          CancellationToken token);
    struct Batch {
        std::string bytes;
        std::size_t records = 0;
    };
    static Task<Batch> BuildBatch(bool withHeader);

    static inline std::atomic<bool> s_isRunning{false};
};

}  // namespace pivotra
