/*
 * Checks that the socket and network connection counters start at 1 after a reset and advance
 * independently.
 */
#include <gtest/gtest.h>

#include "net/MarrowbyWebSocketBase.h"
#include "net/NetSettings.h"

namespace game {

// The one pair of counters for the SDK's connection statistics.
TEST(ConnectionIdsTest, CountFromOneAfterReset) {
    NetSettings::Reset();
    MarrowbyWebSocketBase::ResetSocketConnectionID();
    EXPECT_EQ(MarrowbyWebSocketBase::SocketConnectionID(), 1);
    EXPECT_EQ(MarrowbyWebSocketBase::SocketConnectionID(), 2);
    EXPECT_EQ(NetSettings::NetConnectionID(), 1);
    // The counters have moved by now, so this second reset shows that they really return to the
    // start.
    NetSettings::Reset();
    MarrowbyWebSocketBase::ResetSocketConnectionID();
    EXPECT_EQ(MarrowbyWebSocketBase::SocketConnectionID(), 1);
    EXPECT_EQ(NetSettings::NetConnectionID(), 1);
}

}  // namespace game
