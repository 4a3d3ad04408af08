#include <gtest/gtest.h>

#include <cmath>

#include "screens/reward/RewardPreviewDetailTips.h"

namespace game::test {

TEST(RewardPreviewDetailTipsTest, BubblePlacement) {
    // A bubble 400 wide on a canvas 1000 wide; an icon 100 x 80 with a centred pivot.
    struct Case {
        const char* what;
        float viewportY, viewportX;
        bool below;
        float arrow, pivotX, attachY;
    } cases[] = {
        {"middle of the screen: above, centred", 0.5f, 0.5f, false, 200, 0.5f, 40},
        {"top 30 %: below", 0.7f, 0.5f, true, 200, 0.5f, -40},
        {"just under the top 30 %", 0.69f, 0.5f, false, 200, 0.5f, 40},
        {"left edge: 30 from the canvas side", 0.5f, 0.1f, false, 70, 70.0f / 400, 40},
        {"right edge: 30 from the canvas side", 0.9f, 0.95f, true, 400 - 20, 380.0f / 400, -40},
        {"exactly half a bubble from the left", 0.2f, 0.2f, false, 200, 0.5f, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto p = RewardPreviewDetailTips::SetupContainerPivot(c.viewportY, c.viewportX, {10, 0, 3}, {0.5f, 0.5f},
                                                                    {100, 80}, 400, 1000);
        EXPECT_EQ(p.Below, c.below);
        EXPECT_FLOAT_EQ(p.ArrowDistance, c.arrow);
        EXPECT_FLOAT_EQ(p.Pivot.x, c.pivotX);
        EXPECT_EQ(p.Pivot.y, c.below ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(p.AttachPoint.x, 10);
        EXPECT_FLOAT_EQ(p.AttachPoint.y, c.attachY);
        EXPECT_EQ(p.AttachPoint.z, 3);
        // Pushed in from an edge, the bubble keeps 30 units inside the canvas.
        const float left = c.viewportX * 1000 - p.ArrowDistance;
        if (c.arrow != 200) {
            EXPECT_TRUE(std::abs(left - 30) < 0.01f || std::abs(left + 400 - 970) < 0.01f) << left;
        }
    }
    // A pivot at the icon's corner moves the attach point to the icon's centre and edge.
    const auto corner = RewardPreviewDetailTips::SetupContainerPivot(0.9f, 0.5f, {0, 0, 0}, {0, 0}, {100, 80}, 400, 1000);
    EXPECT_FLOAT_EQ(corner.AttachPoint.x, 50);
    EXPECT_FLOAT_EQ(corner.AttachPoint.y, 0);
}

}  // namespace game::test
