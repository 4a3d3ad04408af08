#pragma once
// A stack trace as the console captures it: the frames' addresses, walked when the message
// is written, and their names looked up only when someone reads the text. Naming costs far
// more than the walk, so a listener that drops the message, or keeps it without its trace,
// never pays for it, and one that writes it later names it on its own thread. Copies share
// one capture; the text is named once, whichever thread reads it first.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class StackTrace {
public:
    // No frames: the text is empty.
    StackTrace() = default;
    // A trace whose text is already known (a message logged again from its text).
    static StackTrace FromText(std::string text);
    // The calling thread's frames, leaving out the innermost `skip` (this function's own
    // frame is never included), at most `depth` of them.
    static StackTrace Capture(std::size_t skip, std::size_t depth);

    // Frame by frame, "N# function at file:line" lines; "" for no frames. Safe from any
    // thread; the first call names the frames.
    const std::string& text() const;
    // True when there is nothing to name or show.
    bool empty() const;

    // How many captures have had their frames named, since the process started: for tests
    // and benchmarks that check who pays for naming.
    static std::uint64_t Namings();

private:
    struct Captured;
    std::shared_ptr<Captured> captured_;
};

}  // namespace engine
