#pragma once
// The side margins a full-screen panel's slider gets from the screen's shape: none at the
// designed 9:16, growing to the full margins at 3:4, the bottom and top shrinking from 110
// each towards 16 and 32. One table for every panel that adapts so.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

namespace game::test {

struct SliderMarginCase {
    int width, height;
    float margin;          // left and right
    engine::Vector2 size;  // in the window's 1080 x 1920
};

inline std::vector<SliderMarginCase> SliderMarginCases() {
    return {
        {1080, 1920, 0, {1080, 1700}},              // the reference shape: as designed
        {1200, 1800, 25.57f, {1028.87f, 1795.6f}},  // 2:3, a little over halfway to 3:4
        {1536, 2048, 46, {988, 1872}},              // 3:4: the full margins
    };
}

inline std::string ScreenName(const SliderMarginCase& c) {
    return std::to_string(c.width) + " x " + std::to_string(c.height);
}

// The slider at `path` under the window, against the case.
inline void ExpectSliderMargins(const engine::GameObject& window, const char* path, const SliderMarginCase& c) {
    engine::Transform* found = window.transform().Find(path);
    ASSERT_NE(found, nullptr) << path;
    auto* slider = found->gameObject().GetComponent<engine::ui::RectTransform>();
    ASSERT_NE(slider, nullptr);
    EXPECT_NEAR(slider->offsetMin().x, c.margin, 0.05f);
    EXPECT_NEAR(slider->offsetMax().x, -c.margin, 0.05f);
    EXPECT_NEAR(slider->rect().width, c.size.x, 0.2f);
    EXPECT_NEAR(slider->rect().height, c.size.y, 0.2f);
}

}  // namespace game::test
