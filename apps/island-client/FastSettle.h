#pragma once
// Before each frame of a --fast run. Virtual time must not run ahead of a loopback reply
// on its way, or every request would time out at once, so the frame waits (real time,
// bounded) for the transfers in flight. A reply the server holds back would make every
// frame wait the whole bound: once a wait ends with transfers still in flight, those are
// taken as held and the next frames run at once, so their time-out comes in virtual
// time; a new transfer is waited for again, until it ends, not until the held ones do.

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>

namespace island {

class FastSettle {
public:
    using Count = std::function<std::size_t()>;
    // Waits until `pending` gives 0 or `budget` has passed.
    using Wait = std::function<void(const Count& pending, std::chrono::milliseconds budget)>;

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
        // The transfers beyond the held ones: a held reply does not end while a new one is
        // waited for, so a wait for all of them would last the whole budget every time.
        const std::size_t held = held_.value_or(0);
        wait_([this, held] {
            const std::size_t n = inFlight_();
            return n > held ? n - held : 0;
        }, budget_);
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
