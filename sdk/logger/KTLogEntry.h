#pragma once
// One captured console message, reused through the receiver's pool.

#include <cstdint>
#include <memory>
#include <string>

namespace pivotra {

class KTLogEntry {
public:
    // Arrival, Unix milliseconds (UTC).
    std::int64_t logTimeUtcMs = 0;
    // The text written to the file: the message, for errors and exceptions a line break
    // and the stack trace, and a closing line break.
    std::string logMessage;
    // UTF-8 bytes of logMessage.
    std::int32_t logMessageSize = 0;

    // Keeps the text's capacity for the next use.
    void Clear() {
        logTimeUtcMs = 0;
        logMessageSize = 0;
        logMessage.clear();
    }
    static bool OnRecycle(std::shared_ptr<KTLogEntry>& entry) {
        entry->Clear();
        return true;
    }
};

}  // namespace pivotra
