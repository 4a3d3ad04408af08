#pragma once
// Per-thread work buffers, so that building a text (a log line, a formatted string)
// allocates nothing once the thread's buffers have grown. A lease takes the buffer at
// the thread's current nesting depth: a text built while another is being built on the
// same thread (a formatter whose argument formats, an output that logs) gets a buffer
// of its own instead of overwriting the outer one.

#include <cstddef>
#include <memory>
#include <string>

namespace pivotra {

class BuilderLease {
public:
    // The buffer starts empty with room for at least `capacity` bytes.
    explicit BuilderLease(std::size_t capacity = 1024);
    ~BuilderLease();
    BuilderLease(const BuilderLease&) = delete;
    BuilderLease& operator=(const BuilderLease&) = delete;

    std::string& text() { return *text_; }

private:
    std::string* text_;
    std::unique_ptr<std::string> own_;  // once the thread's buffers are gone
};

}  // namespace pivotra
