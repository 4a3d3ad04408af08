#pragma once
// Captures every message written to the engine console on the engine thread, stamps it
// with its arrival time and queues it for the log-file writer. While more than 5 MiB
// wait, new messages are dropped, so a stalled writer cannot grow the queue without
// bound. Capture runs on the engine thread, taking on the writer's thread.

#include <atomic>
#include <memory>
#include <string_view>

#include "engine/Console.h"
#include "sdk/core/ConcurrentQueue.h"
#include "sdk/core/KTPool.h"
#include "sdk/logger/IKTLogReceiver.h"
#include "sdk/logger/KTLogEntry.h"

namespace pivotra {

class KTLogReceiver final : public IKTLogReceiver {
public:
    static constexpr std::int32_t MAX_WAITING_BYTES = 5 * 1024 * 1024;

    KTLogReceiver();
    // Stops receiving (engine thread).
    ~KTLogReceiver() override;
    KTLogReceiver(const KTLogReceiver&) = delete;
    KTLogReceiver& operator=(const KTLogReceiver&) = delete;

    // Engine thread; starting or stopping twice changes nothing.
    void StartReceiving() override;
    void StopReceiveing() override;
    bool isReceiving() const override { return isReceiving_; }
    std::int32_t receivedMessageSize() const override { return receivedMessageSize_.load(); }
    std::int32_t receivedMessageCount() const override { return static_cast<std::int32_t>(receivedLogMessages_.Count()); }
    bool DequeueLogEntry(std::int64_t& logTimeUtcMs, std::string& logMessage, std::int32_t& logMessageSize) override;

    // The console's message callback.
    void OnLogMessageReceived(std::string_view logString, std::string_view stackTrace, engine::LogType type);

private:
    bool isReceiving_ = false;
    std::atomic<std::int32_t> receivedMessageSize_{0};
    ConcurrentQueue<std::shared_ptr<KTLogEntry>> receivedLogMessages_;
    KTPool<std::shared_ptr<KTLogEntry>> logEntryPool_;
};

}  // namespace pivotra
