// The head's pop in and out on the virtual clock.

#include <gtest/gtest.h>

#include <cmath>

#include "core/ProcessState.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/tests/EngineFixture.h"
#include "features/social/profile/HeadAnimation.h"

namespace game::test {
namespace {

// The head is made anew in each test and handed back in TearDown, where a frame runs after Destroy
// so that the engine handles the destruction before ProcessState and the fixture are reset.
class HeadAnimationTest : public engine::test::EngineTest {
protected:
    void TearDown() override {
        if (head_) engine::Destroy(head_);
        engine().RunFrame();
        ProcessState::ResetAll();
        EngineTest::TearDown();
    }
    // The scale of 2 is set before the component is added, so it is the resting size the pops work
    // with; mVisible is set before the first frame, which then applies it.
    HeadAnimation* Make(bool visible) {
        head_ = engine::GameObject::Create("Head");
        head_->transform().set_localScale({2, 2, 2});
        auto* anim = head_->AddComponent<HeadAnimation>();
        anim->mVisible = visible;
        engine().RunFrame();
        return anim;
    }
    float Scale() const { return head_->transform().localScale().x; }
    engine::GameObject* head_ = nullptr;
};

TEST_F(HeadAnimationTest, AHiddenHeadPopsInAfterItsDelayAndOutAgain) {
    auto* anim = Make(false);
    EXPECT_FALSE(head_->activeSelf());
    // A tenth of the resting scale of 2.
    EXPECT_NEAR(Scale(), 0.2f, 1e-5);
    EXPECT_NEAR(anim->rotation(), 0.25f, 1e-5);

    anim->Show(0.2f);
    EXPECT_TRUE(head_->activeSelf());
    engine().RunFor(0.1);
    // At 0.1 s of the 0.2 s delay the scale is 0, no longer the 0.2 of the hidden pose.
    EXPECT_NEAR(Scale(), 0.0f, 1e-5);  // still waiting
    engine().RunFor(0.7);
    EXPECT_NEAR(Scale(), 2.0f, 1e-5);
    EXPECT_NEAR(anim->rotation(), 0.0f, 1e-5);
    anim->Show(0);  // already shown: nothing
    EXPECT_NEAR(Scale(), 2.0f, 1e-5);

    anim->Hide();
    engine().RunFor(0.5);
    EXPECT_FALSE(head_->activeSelf());
    EXPECT_NEAR(Scale(), 0.2f, 1e-5);
    EXPECT_NEAR(anim->rotation(), 0.25f, 1e-5);
}

TEST_F(HeadAnimationTest, TheRotationTurnsTheObject) {
    auto* anim = Make(true);
    EXPECT_TRUE(head_->activeSelf());
    EXPECT_NEAR(Scale(), 2.0f, 1e-5);
    anim->set_rotation(0.5f);
    // Rotation counts whole turns, so 0.5 is 180 degrees; fabs accepts either sign of the half
    // turn.
    EXPECT_NEAR(std::fabs(head_->transform().localEulerAngles().z), 180.0f, 1e-3);
}

}  // namespace
}  // namespace game::test
