/*
 * Checks curve evaluation, the decoding of named curve sets from JSON bytes and the end points of
 * the eases. No engine or frame is involved: curves are built or decoded in place and sampled
 * directly.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"

namespace engine::anim {
namespace {

TEST(CurveTest, KeysInterpolateAndClamp) {
    AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 10);
    AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Flat tangents make each half of the bump a smoothstep, so 0.25 lies midway through the rise
    // and gives 0.5. The same shape gives smooth(0.25) = 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    AnimationCurve bump({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    struct Case {
        const AnimationCurve* curve;
        float t, v;
    } cases[] = {
        {&linear, -1, 0}, {&linear, 0.5f, 2.5f}, {&linear, 2, 10}, {&linear, 5, 10},
        {&smooth, 0.5f, 0.5f}, {&smooth, 0.25f, 0.15625f},
        {&bump, 0.5f, 1}, {&bump, 0.25f, 0.5f}, {&bump, 0.75f, 0.5f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.v, 1e-5f) << c.t;
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0);
}

TEST(CurveTest, CurveSetsDecodeByName) {
    std::string text = R"({"curves": {"itemDrop": {"keys": [[0, 0], [1, 2, 2, 2]]}, "flat": {"linear": [0, 1, 1, 1]}}})";
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    assets::Payload p{"Curves", assets::AssetKind::CurveSet, {}, bytes, nullptr};
    auto set = std::static_pointer_cast<CurveSet>(CurveSet::Type().decode(p));
    ASSERT_TRUE(set->Find("itemDrop"));
    EXPECT_FLOAT_EQ(set->Find("itemDrop")->Evaluate(1), 2);
    EXPECT_FLOAT_EQ(set->Find("flat")->Evaluate(0.5f), 1);
    EXPECT_EQ(set->Find("missing"), nullptr);

    // A key needs more than a time: one number alone must make the decoder throw, not yield a
    // curve.
    std::string bad = R"({"curves": {"x": {"keys": [[0]]}}})";
    std::vector<std::uint8_t> badBytes(bad.begin(), bad.end());
    assets::Payload q{"Curves", assets::AssetKind::CurveSet, {}, badBytes, nullptr};
    EXPECT_THROW(CurveSet::Type().decode(q), assets::BundleError);
}

TEST(CurveTest, EasesStartAtZeroAndEndAtOne) {
    // Walks the enum by integer value, so a new ease placed between these two is covered without a
    // change here.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0), 0, 1e-5f) << e;
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1), 1, 1e-5f) << e;
    }
}

}  // namespace
}  // namespace engine::anim
