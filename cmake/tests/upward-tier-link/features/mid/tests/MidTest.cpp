/*
 * Calls High through a hand-written declaration, so the dependency shows only when linking.
 */
#include <gtest/gtest.h>

int High();

TEST(MidTest, ReachesUp) { EXPECT_EQ(High(), 3); }
