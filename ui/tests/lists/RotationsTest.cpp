// Spinning widgets: a fixed step per frame, restored on enable; an endless timed spin
// that stops when disabled.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "ui/WidgetRotations.h"
#include "ui/tests/widgets/WidgetsFixture.h"

namespace game::test {
namespace {

class RotationsTest : public WidgetsTest {};

float ZAngle(const engine::Transform& t) { return std::fmod(t.localEulerAngles().z + 360.0f, 360.0f); }

TEST_F(RotationsTest, RotationStepsPerFrameAndStartsOverOnEnable) {
    auto* go = UiObject("Wheel");
    auto* rotation = go->AddComponent<Rotation>();
    rotation->axelChoose = Rotation::axel::z;
    rotation->Rate = 10;
    engine().RunFrames(3);
    EXPECT_NEAR(ZAngle(go->transform()), 30, 1e-3);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_NEAR(ZAngle(go->transform()), 0, 1e-3);
    rotation->axelChoose = Rotation::axel::none;
    engine().RunFrames(3);
    EXPECT_NEAR(ZAngle(go->transform()), 0, 1e-3);
}

TEST_F(RotationsTest, DoRotateSpinsClockwiseUntilDisabled) {
    auto* go = UiObject("Spinner");
    auto* spin = go->AddComponent<DoRotate>();
    engine().RunFrames(30);  // a quarter of the 2 s lap, clockwise
    EXPECT_NEAR(ZAngle(go->transform()), 270, 1);
    engine().RunFrames(75);  // 1.75 s in: past the first lap, which added up
    EXPECT_NEAR(ZAngle(go->transform()), 45, 1);
    spin->set_enabled(false);
    const float stopped = ZAngle(go->transform());
    engine().RunFrames(30);
    EXPECT_FLOAT_EQ(ZAngle(go->transform()), stopped);
}

}  // namespace
}  // namespace game::test
