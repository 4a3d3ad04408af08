/*
 * Checks a curve's points and length in world space, where the object's position shifts the points
 * and its scale stretches the length.
 */
#include "engine/BezierCurve.h"

#include "engine/tests/EngineFixture.h"

namespace engine {
namespace {

class BezierCurveTest : public test::EngineTest {};

TEST_F(BezierCurveTest, PointsAndLengthInWorldSpace) {
    GameObject* go = GameObject::Create("Curve");
    go->transform().set_localPosition({10, 0, 0});
    auto* curve = go->AddComponent<BezierCurve>();
    // Without points the curve shrinks to its object's position.
    EXPECT_FLOAT_EQ(curve->length(), 0);
    EXPECT_FLOAT_EQ(curve->GetPoint(0.5f).x, 10);
    curve->set_points({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}});
    struct Case {
        float t, x;
    };
    // Evenly spaced points give x = 10 + 4t; t is held to 0..1, so 2 ends at 14 and -1 at 10.
    for (auto c : {Case{0, 10}, Case{0.25f, 11}, Case{0.5f, 12}, Case{1, 14}, Case{2, 14}, Case{-1, 10}})
        EXPECT_NEAR(curve->GetPoint(c.t).x, c.x, 1e-4) << c.t;
    EXPECT_NEAR(curve->length(), 4, 1e-3);
    go->transform().set_localScale({2, 2, 2});
    EXPECT_NEAR(curve->length(), 8, 1e-3);
}

TEST_F(BezierCurveTest, ACubicCurveBendsTowardsItsControlPoints) {
    auto* curve = GameObject::Create("Curve")->AddComponent<BezierCurve>();
    curve->set_points({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    // The weights at 0.5 are 1/8, 3/8, 3/8 and 1/8, hence y = 3/8 + 3/8.
    const Vector3 mid = curve->GetPoint(0.5f);
    EXPECT_NEAR(mid.x, 0.5f, 1e-5);
    EXPECT_NEAR(mid.y, 0.75f, 1e-5);
    EXPECT_GT(curve->length(), 1.9f);
    EXPECT_LT(curve->length(), 3.0f);
}

}  // namespace
}  // namespace engine
