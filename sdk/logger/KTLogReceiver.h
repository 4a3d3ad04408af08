#pragma once
// Captures every message written to the engine console on the engine thread, stamps it
// with its arrival time and queues it for the log-file writer. While more than 5 MiB
// wait, new messages are dropped, so a stalled writer cannot grow the queue without
// bound. Capture runs on the engine thread, taking on the writer's thread; an error's
// stack trace is named as it is taken, so its bytes count from then on.
//
// The queue is one batch: texts appended to one buffer under a short lock, taken by the
// writer all at once by swapping buffers, so a message costs an append and no
// allocation once the buffers have grown. The counts are atomics, so polling them takes
// no lock.

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string_view>

#include "engine/Console.h"
#include "sdk/logger/IKTLogReceiver.h"
#include "sdk/logger/KTLogBatch.h"

namespace pivotra {

class KTLogReceiver final : public IKTLogReceiver {
public:
    static constexpr std::int32_t MAX_WAITING_BYTES = 5 * 1024 * 1024;

    KTLogReceiver() = default;
    // Stops receiving (engine thread).
    ~KTLogReceiver() override;
    KTLogReceiver(const KTLogReceiver&) = delete;
    KTLogReceiver& operator=(const KTLogReceiver&) = delete;

    // Engine thread; starting or stopping twice changes nothing.
    void StartReceiving() override;
    void StopReceiveing() override;
    bool isReceiving() const override { return isReceiving_; }
    std::int32_t receivedMessageSize() const override { return receivedMessageSize_.load(std::memory_order_relaxed); }
    std::int32_t receivedMessageCount() const override { return receivedMessageCount_.load(std::memory_order_relaxed); }
    bool DequeueLogEntry(std::int64_t& logTimeUtcMs, std::string& logMessage, std::int32_t& logMessageSize) override;
    bool DequeueAll(KTLogBatch& batch) override;

    // The console's message callback.
    void OnLogMessageReceived(std::string_view logString, const engine::StackTrace& stackTrace, engine::LogType type);

private:
    bool isReceiving_ = false;
    std::atomic<std::int32_t> receivedMessageSize_{0};
    std::atomic<std::int32_t> receivedMessageCount_{0};

    std::mutex mutex_;  // guards what follows
    KTLogBatch waiting_;
    // Entries (and their bytes) at the head of waiting_ already taken one at a time.
    std::size_t takenRecords_ = 0;
    std::size_t takenBytes_ = 0;
    std::size_t takenUnnamed_ = 0;
};

}  // namespace pivotra
