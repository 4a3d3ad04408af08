/*
 * Steps particle systems at 60 frames a second and checks particle counts, play state and sleep at
 * frames worked out from lifetime and duration. Settings are written through main() and emission()
 * after the component is added. A system plays without being asked, as the looping test shows, so
 * the tests that count particles call Stop and Play to begin from their own settings.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/Sleep.h"
#include "engine/anim/tests/AnimFixture.h"

namespace engine::anim::test {
namespace {

using ParticleTest = AnimTest;

TEST_F(ParticleTest, AOneShotSystemLivesUntilItsLastParticleDies) {
    auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    ps->main().loop = false;
    ps->main().duration = 1;
    ps->main().startLifetime = 0.5f;
    ps->emission().rateOverTime = 10;
    ps->emission().bursts = {{0, 5}};
    ps->Stop();
    ps->Play();
    engine().RunFrame();
    EXPECT_EQ(ps->particleCount(), 5);  // the burst at 0
    engine().RunFrames(59);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());
    // The burst died at 0.5 s. At 10 a second with a life of 0.5 s, 5 later particles remain.
    EXPECT_EQ(ps->particleCount(), 5);  // emitted in the last half second
    // Frame 89 is just short of 1.5 s, when a particle emitted at the end of the 1 s duration
    // dies; frame 91 is past it.
    engine().RunFrames(29);
    EXPECT_TRUE(ps->IsAlive());
    engine().RunFrames(2);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(ps->isStopped());
}

// Stopped with no particle left, or paused, a system sleeps until a Play; particles left
// by a stop still age.
TEST_F(ParticleTest, AStoppedEmptySystemSleepsUntilPlayed) {
    auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    ps->main().loop = true;
    ps->main().duration = 1;
    ps->main().startLifetime = 0.5f;
    ps->emission().rateOverTime = 0;
    ps->emission().bursts = {{0, 3}};
    ps->Stop();
    engine().RunFrame();
    EXPECT_TRUE(IsAsleep(*ps));
    ps->Play();
    EXPECT_FALSE(IsAsleep(*ps));
    engine().RunFrame();
    EXPECT_EQ(ps->particleCount(), 3);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmitting);
    // The burst came in the first frame after Play, so this ends on the 30th; the particles' 0.5 s
    // runs out on the 31st.
    engine().RunFrames(29);
    EXPECT_EQ(ps->particleCount(), 3) << "they age while it is stopped";
    EXPECT_FALSE(IsAsleep(*ps));
    engine().RunFrame();
    EXPECT_EQ(ps->particleCount(), 0);
    engine().RunFrame();
    EXPECT_TRUE(IsAsleep(*ps));
    ps->Play();
    ps->Pause();
    engine().RunFrame();
    EXPECT_TRUE(IsAsleep(*ps));
    ps->Play();
    EXPECT_FALSE(IsAsleep(*ps)) << "a Play unpauses it";
}

TEST_F(ParticleTest, LoopingSystemsStayAliveUntilStoppedAndChildrenFollow) {
    GameObject* root = GameObject::Create("Fx");
    auto* ps = root->AddComponent<ParticleSystem>();
    auto* child = GameObject::Create("Sparks", &root->transform())->AddComponent<ParticleSystem>();
    ps->main().duration = 0.5f;
    ps->main().startLifetime = 0.2f;
    // 5 s is ten times the duration, so only looping, which is on without being set here, keeps it
    // alive.
    engine().RunFrames(300);
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_TRUE(child->isPlaying());
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_FALSE(child->isPlaying());
    // With false, Play leaves the child system stopped.
    ps->Play(false);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(child->isPlaying());
}

}  // namespace
}  // namespace engine::anim::test
