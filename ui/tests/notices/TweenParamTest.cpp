// A tween's completion callback that carries a value.

#include <any>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Tween.h"
#include "engine/tests/EngineFixture.h"
#include "ui/TweenExtensions.h"
#include "ui/tests/UiLayerReset.h"

namespace game {
namespace {

// Checks two free functions that extend a tween, OnComplete with a value and SetTimeScale; both
// return a reference to the tween they were given, so calls can be chained.
class TweenParamTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        test::ResetUiLayerState();
    }
    void TearDown() override {
        test::ResetUiLayerState();
        EngineTest::TearDown();
    }
};

TEST_F(TweenParamTest, CompletionGetsTheParameterAndReplacesTheOldCallback) {
    bool oldCalled = false;
    std::string got;
    engine::anim::Tween tween = engine::anim::Tweens::Value<float>(0, 1, 1, [](float) {});
    tween.OnComplete([&] { oldCalled = true; });
    // The value goes in as std::string, since any_cast throws for a different held type, such as a
    // const char pointer.
    engine::anim::Tween& same =
        OnComplete(tween, [&](const std::any& param) { got = std::any_cast<std::string>(param); }, std::string("box"));
    EXPECT_EQ(&same, &tween);
    EXPECT_TRUE(got.empty());
    tween.Complete();
    EXPECT_EQ(got, "box");
    EXPECT_FALSE(oldCalled);
}

TEST_F(TweenParamTest, SetTimeScaleSpeedsTheTweenAndReturnsIt) {
    float value = 0;
    engine::anim::Tween tween =
        engine::anim::Tweens::Value<float>(0, 1, 1, [&](float v) { value = v; }).SetEase(engine::anim::Ease::Linear);
    EXPECT_EQ(&SetTimeScale(tween, 3), &tween);
    // At 60 frames a second, 1/6 s times 3 is 0.5 s of a one-second linear tween from 0 to 1,
    // hence 0.5.
    engine().RunFrames(10);  // 1/6 s at three times the speed
    EXPECT_NEAR(value, 0.5f, 1e-3f);
}

}  // namespace
}  // namespace game
