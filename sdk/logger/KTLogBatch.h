#pragma once
// Captured console messages handed from the receiver to the writer in one piece: their
// file texts back to back, and each one's arrival time and length. The writer keeps one
// and the receiver fills another; they trade places on each hand-over, so in the steady
// state neither side allocates.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/StackTrace.h"

namespace pivotra {

struct KTLogBatch {
    struct Record {
        // Arrival, Unix milliseconds (UTC).
        std::int64_t logTimeUtcMs = 0;
        // UTF-8 bytes of the message's text in `text`.
        std::int32_t logMessageSize = 0;
    };

    // The texts in arrival order: the message, for errors and exceptions a line break
    // and the stack trace, and a closing line break.
    std::string text;
    std::vector<Record> records;

    // Stack traces not named yet, by the index of their record, in order: naming is left
    // to whoever takes the batch (the writer, on its own thread), so the engine thread
    // never pays for it. Until then their record's text and size end before the trace.
    struct Unnamed {
        std::size_t record = 0;
        engine::StackTrace trace;
    };
    std::vector<Unnamed> unnamed;

    // Text storage worth keeping between hand-overs; a larger buffer is let go once written.
    static constexpr std::size_t kKeptBytes = 64 * 1024;

    bool empty() const { return records.empty(); }
    // Keeps the capacity for the next use.
    void Clear() {
        text.clear();
        records.clear();
        unnamed.clear();
    }
};

}  // namespace pivotra
