// The --fast run's wait before each frame: for replies on their way, not for held ones.

#include "apps/island-client/FastSettle.h"

#include <gtest/gtest.h>

namespace island {
namespace {

struct Transfers {
    std::size_t inFlight = 0;
    std::size_t finishDuringWait = 0;  // how many a wait sees end
    int waits = 0;
    std::size_t pendingAtWait = 0;  // what the last wait was given to wait for, as it began
    std::size_t pendingAfterWait = 0;  // and as it ended
};

FastSettle SettleOver(Transfers& t) {
    return FastSettle([&t] { return t.inFlight; },
                      [&t](const FastSettle::Count& pending, std::chrono::milliseconds) {
                          ++t.waits;
                          t.pendingAtWait = pending();
                          t.inFlight -= std::min(t.inFlight, t.finishDuringWait);
                          t.pendingAfterWait = pending();
                      });
}

TEST(FastSettleTest, AHeldReplyCostsOneWaitNotOnePerFrame) {
    Transfers t;
    FastSettle settle = SettleOver(t);
    settle();
    EXPECT_EQ(t.waits, 0) << "nothing in flight";
    t.inFlight = 1;
    t.finishDuringWait = 1;
    settle();
    EXPECT_EQ(t.waits, 1) << "a reply on its way is waited for";
    EXPECT_EQ(t.inFlight, 0u);

    t.inFlight = 1;
    t.finishDuringWait = 0;  // the server holds this one
    for (int frame = 0; frame < 100; ++frame) settle();
    EXPECT_EQ(t.waits, 2) << "once, then the frames run and its time-out comes";

    t.inFlight = 2;  // a new request beside the held one
    t.finishDuringWait = 1;
    settle();
    EXPECT_EQ(t.waits, 3);
    EXPECT_EQ(t.pendingAtWait, 1u) << "the new one is waited for, not the held one";
    EXPECT_EQ(t.pendingAfterWait, 0u) << "so the wait ends with the new one's reply, not at its bound";
    for (int frame = 0; frame < 10; ++frame) settle();
    EXPECT_EQ(t.waits, 3);

    t.inFlight = 0;  // the held one timed out
    settle();
    t.inFlight = 1;
    settle();
    EXPECT_EQ(t.waits, 4) << "the next request is waited for again";
}

}  // namespace
}  // namespace island
