/*
 * Checks that the random generator repeats its sequence for a seed, keeps to pinned values and
 * stays inside the requested ranges. The generator is one shared static state, so each draw moves
 * it on and the order of calls in a test matters. The fixture resets it around each test, which
 * makes the draws here the same on every run.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/tests/ResetFixture.h"

namespace engine {
namespace {

class RandomTest : public test::ResetTest<Random> {
protected:
    static std::vector<int> Draw(int n, int lo, int hi) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) out.push_back(Random::Range(lo, hi));
        return out;
    }
};

TEST_F(RandomTest, ASeedRepeatsItsSequence) {
    Random::InitState(42);
    const std::vector<int> first = Draw(20, 0, 1000);
    const float value = Random::value();
    Random::InitState(42);
    EXPECT_EQ(first, Draw(20, 0, 1000));
    EXPECT_EQ(value, Random::value());
    Random::InitState(43);
    EXPECT_NE(first, Draw(20, 0, 1000));

    // The comma operator runs Reset before Draw. The comparison below shows that a reset leaves
    // the same state as seed 0.
    const std::vector<int> afterReset = (Random::Reset(), Draw(5, 0, 1000));
    Random::InitState(0);
    EXPECT_EQ(afterReset, Draw(5, 0, 1000));
}

// Pinned values: a change of generator or mapping changes every seeded run, so it must
// show up here rather than as a silently different game.
TEST_F(RandomTest, SequenceIsPinned) {
    Random::InitState(12345);
    EXPECT_EQ((std::vector<int>{12, 10, 98, 87, 91, 31, 88, 48}), Draw(8, 0, 100));
    // This is the draw after the eight ints, so moving it or changing their number changes the
    // value.
    EXPECT_EQ(0.317408085f, Random::Range(-1.0f, 1.0f));
}

TEST_F(RandomTest, IntRangesStayInBoundsAndReachEveryValue) {
    struct Case {
        int lo, hi;
        std::set<int> values;
    };
    const Case cases[] = {
        {3, 3, {3}},             // equal bounds: the lower one
        {0, 1, {0}},             //
        {1, 5, {1, 2, 3, 4}},    // upper bound excluded
        {-3, 0, {-3, -2, -1}},   //
        {5, 2, {5, 4, 3}},       // reversed: the first bound stays included
    };
    // Comparing sets catches both a value outside the range and one never reached. With at most
    // four values, 500 draws leave practically no chance of missing one.
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int v : Draw(500, c.lo, c.hi)) seen.insert(v);
        EXPECT_EQ(c.values, seen) << "Range(" << c.lo << ", " << c.hi << ")";
    }
    // The width of this range, 4294967295, does not fit an int, so a mapping that subtracts the
    // bounds as ints would overflow.
    for (int v : Draw(1000, INT_MIN, INT_MAX)) EXPECT_LT(v, INT_MAX);
}

TEST_F(RandomTest, FloatsAndPointsStayInside) {
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // Reversed bounds are accepted for floats too.
        const float r = Random::Range(2.0f, -2.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 2.0f);
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
        ASSERT_NEAR(1.0f, Random::onUnitSphere().magnitude(), 1e-5f);
        const Vector2 c = Random::insideUnitCircle();
        ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f);
    }
    EXPECT_EQ(1.5f, Random::Range(1.5f, 1.5f));
}

}  // namespace
}  // namespace engine
