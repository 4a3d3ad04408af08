#pragma once

#include <cstdint>
#include <string>

#include "sdk/logger/KTLogBatch.h"

namespace pivotra {

// Where the log-file writer takes its messages from.
class IKTLogReceiver {
public:
    virtual ~IKTLogReceiver() = default;
    virtual void StartReceiving() = 0;
    virtual void StopReceiveing() = 0;
    virtual bool isReceiving() const = 0;
    // Bytes and entries waiting.
    virtual std::int32_t receivedMessageSize() const = 0;
    virtual std::int32_t receivedMessageCount() const = 0;
    // The oldest entry; false with 0, "" and 0 when none waits.
    virtual bool DequeueLogEntry(std::int64_t& logTimeUtcMs, std::string& logMessage, std::int32_t& logMessageSize) = 0;
    // Every waiting entry at once, oldest first, in place of what `batch` held (its
    // capacity is reused); false when none waits.
    virtual bool DequeueAll(KTLogBatch& batch) = 0;
};

}  // namespace pivotra
