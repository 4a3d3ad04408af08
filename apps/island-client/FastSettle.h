#pragma once
// Before each frame of a --fast run. Virtual time must not run ahead of a loopback reply
// on its way, or every request would time out at once, so the frame waits (real time,
// bounded) for the transfers in flight. A reply the server holds back would make every
// frame wait the whole bound: once a wait ends with transfers still in flight, those are
// taken as held and the next frames run at once, so their time-out comes in virtual
// time; a new transfer is waited for again, until it ends, not until the held ones do.
// The held ones are known by identity: by count, a held one ending as a new one began
// would pass the new one off as held, and virtual time would run it out unanswered.

#include <chrono>
#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace island {

class FastSettle {
public:
    // The transfers in flight, each by an identity no later transfer takes.
    using Ids = std::function<std::vector<std::uint64_t>()>;
    using Count = std::function<std::size_t()>;
    // Waits until `pending` gives 0 or `budget` has passed.
    using Wait = std::function<void(const Count& pending, std::chrono::milliseconds budget)>;

    FastSettle(Ids inFlight, Wait wait, std::chrono::milliseconds budget = std::chrono::seconds(2))
        : inFlight_(std::move(inFlight)), wait_(std::move(wait)), budget_(budget) {}

    void operator()() {
        // The held ones that ended are forgotten, so an identity counts only while it flies.
        std::set<std::uint64_t> flying;
        for (std::uint64_t id : inFlight_())
            if (held_.contains(id)) flying.insert(id);
        held_.swap(flying);
        if (New() == 0) return;
        // Only the transfers beyond the held ones: a held reply does not end while a new
        // one is waited for, so a wait for all of them would last the whole budget.
        wait_([this] { return New(); }, budget_);
        held_.clear();
        for (std::uint64_t id : inFlight_()) held_.insert(id);
    }

private:
    std::size_t New() const {
        std::size_t n = 0;
        for (std::uint64_t id : inFlight_()) n += held_.contains(id) ? 0 : 1;
        return n;
    }

    Ids inFlight_;
    Wait wait_;
    std::chrono::milliseconds budget_;
    std::set<std::uint64_t> held_;  // in flight when a wait ran out, and still in flight
};

}  // namespace island
