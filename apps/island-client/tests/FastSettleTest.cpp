// The --fast run's wait before each frame: for replies on their way, not for held ones.

#include "apps/island-client/FastSettle.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace island {
namespace {

struct Transfers {
    std::vector<std::uint64_t> inFlight;
    std::uint64_t lastId = 0;
    std::vector<std::uint64_t> endDuringWait;  // the ones a wait sees end
    int waits = 0;
    std::size_t pendingAtWait = 0;  // what the last wait was given to wait for, as it began
    std::size_t pendingAfterWait = 0;  // and as it ended

    std::uint64_t Begin() {
        inFlight.push_back(++lastId);
        return lastId;
    }
    void End(std::uint64_t id) { std::erase(inFlight, id); }
};

FastSettle SettleOver(Transfers& t) {
    return FastSettle([&t] { return t.inFlight; },
                      [&t](const FastSettle::Count& pending, std::chrono::milliseconds) {
                          ++t.waits;
                          t.pendingAtWait = pending();
                          for (std::uint64_t id : t.endDuringWait) t.End(id);
                          t.endDuringWait.clear();
                          t.pendingAfterWait = pending();
                      });
}

TEST(FastSettleTest, AHeldReplyCostsOneWaitNotOnePerFrame) {
    Transfers t;
    FastSettle settle = SettleOver(t);
    settle();
    EXPECT_EQ(t.waits, 0) << "nothing in flight";
    t.endDuringWait = {t.Begin()};
    settle();
    EXPECT_EQ(t.waits, 1) << "a reply on its way is waited for";
    EXPECT_TRUE(t.inFlight.empty());

    const std::uint64_t held = t.Begin();  // the server holds this one
    for (int frame = 0; frame < 100; ++frame) settle();
    EXPECT_EQ(t.waits, 2) << "once, then the frames run and its time-out comes";

    t.endDuringWait = {t.Begin()};  // a new request beside the held one
    settle();
    EXPECT_EQ(t.waits, 3);
    EXPECT_EQ(t.pendingAtWait, 1u) << "the new one is waited for, not the held one";
    EXPECT_EQ(t.pendingAfterWait, 0u) << "so the wait ends with the new one's reply, not at its bound";
    for (int frame = 0; frame < 10; ++frame) settle();
    EXPECT_EQ(t.waits, 3);

    t.End(held);  // it timed out
    settle();
    t.Begin();
    settle();
    EXPECT_EQ(t.waits, 4) << "the next request is waited for again";
}

TEST(FastSettleTest, ARequestBegunAfterAHeldOneEndedIsWaitedFor) {
    Transfers t;
    FastSettle settle = SettleOver(t);
    const std::uint64_t slow = t.Begin();  // a reply slower than the wait's bound
    settle();
    EXPECT_EQ(t.waits, 1);
    settle();
    EXPECT_EQ(t.waits, 1) << "held now";

    // Between two frames the slow reply comes and a new request begins: as many in flight
    // as were held, but none of them held.
    t.End(slow);
    t.endDuringWait = {t.Begin()};
    settle();
    EXPECT_EQ(t.waits, 2) << "the new request is waited for in its own right";
    EXPECT_EQ(t.pendingAtWait, 1u);
    EXPECT_TRUE(t.inFlight.empty());
}

TEST(FastSettleTest, AHeldOneEndingLeavesTheOthersHeld) {
    Transfers t;
    FastSettle settle = SettleOver(t);
    const std::uint64_t first = t.Begin();
    t.Begin();
    settle();
    EXPECT_EQ(t.waits, 1) << "both held";
    t.End(first);
    for (int frame = 0; frame < 10; ++frame) settle();
    EXPECT_EQ(t.waits, 1) << "the one still held is not waited for again";
}

}  // namespace
}  // namespace island
