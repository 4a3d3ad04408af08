/*
 * Checks that wrapping a World in Play adds nothing to its size.
 */
#include <gtest/gtest.h>

#include "features/play/Play.h"
#include "features/world/World.h"

TEST(PlayTest, HoldsAWorld) { EXPECT_EQ(sizeof(Play), sizeof(World)); }
