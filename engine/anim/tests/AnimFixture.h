#pragma once
// Engine fixture for animation tests: tweens reset, and the number of the frame being
// run (1 for the first RunFrame) for callbacks to record.

#include "engine/Time.h"
#include "engine/anim/Tween.h"
#include "engine/tests/EngineFixture.h"

namespace engine::anim::test {

class AnimTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tweens::Reset();
    }
    void TearDown() override {
        Tweens::Reset();
        EngineTest::TearDown();
    }
    // Inside a frame: the 1-based number of the frame running.
    static int Frame() { return Time::frameCount() + 1; }
};

}  // namespace engine::anim::test
