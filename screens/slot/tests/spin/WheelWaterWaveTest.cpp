// The spin screen's energy tank: its level and wave width for an energy and maximum.

#include <gtest/gtest.h>

#include "screens/slot/WheelWaterWave.h"

namespace game::test {
namespace {

TEST(WheelWaterWaveTest, TheTankNeverOverflowsOrDividesByZero) {
    const struct {
        int energy, max;
        float fill, width;
    } cases[] = {
        {80, 50, (50 - 1.5f) / 50, 0.7f},  // above the maximum: full, just under the top
        {50, 50, (50 - 1.5f) / 50, 0.7f},
        {25, 50, 0.5f, 1.0f},
        {0, 50, 0.0f, 0.7f},
        {10, 0, 0.0f, 0.7f},  // no maximum: an empty tank
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(WheelWaterWave::FillOf(c.energy, c.max), c.fill) << c.energy << "/" << c.max;
        EXPECT_FLOAT_EQ(WheelWaterWave::WidthRateOf(c.energy, c.max), c.width) << c.energy << "/" << c.max;
    }
}

}  // namespace
}  // namespace game::test
