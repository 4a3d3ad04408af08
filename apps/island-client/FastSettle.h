#pragma once
// Before each frame of a --fast run. Virtual time must not run ahead of a loopback reply
// on its way, or every request would time out at once, so the frame waits (real time,
// bounded) for the transfers in flight. A reply the server holds back would make every
// frame wait the whole bound: once a wait ends with transfers still in flight, those are
// taken as held and the next frames run at once, so their time-out comes in virtual
// time; a new transfer is waited for again.

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>

namespace island {

class FastSettle {
public:
    using Count = std::function<std::size_t()>;
    // Waits until `inFlight` gives 0 or `budget` has passed.
    using Wait = std::function<void(const Count& inFlight, std::chrono::milliseconds budget)>;

    FastSettle(Count inFlight, Wait wait, std::chrono::milliseconds budget = std::chrono::seconds(2))
        : inFlight_(std::move(inFlight)), wait_(std::move(wait)), budget_(budget) {}

    void operator()() {
        const std::size_t now = inFlight_();
        if (now == 0) {
            held_.reset();
            return;
        }
        if (held_ && now <= *held_) {
            held_ = now;  // some of the held ones ended; none is new
            return;
        }
        wait_(inFlight_, budget_);
        const std::size_t left = inFlight_();
        if (left == 0) {
            held_.reset();
        } else {
            held_ = left;
        }
    }

private:
    Count inFlight_;
    Wait wait_;
    std::chrono::milliseconds budget_;
    std::optional<std::size_t> held_;  // transfers in flight when the last wait ran out
};

}  // namespace island
