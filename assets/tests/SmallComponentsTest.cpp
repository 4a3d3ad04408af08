/*
 * Checks small components that move, fade, scale, time out or recolour the object they sit on.
 * Most tests add a component, set its fields, run the engine for some frames or seconds and read
 * the object back. Where a component reads its fields at creation, the fields are set on a
 * template and an instance of it is checked. Time is virtual, so waits are exact to about a frame,
 * and the tolerances allow for that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "assets/AutoDeactive.h"
#include "assets/FadeImage.h"
#include "assets/ItemMotion.h"
#include "assets/ParticleScaler.h"
#include "assets/tests/SceneFixture.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Renderer.h"
#include "engine/ui/Graphic.h"

namespace game::test {
namespace {

using engine::Vector3;
using engine::anim::ParticleSystem;

class SmallComponentsTest : public SceneTest {};

TEST_F(SmallComponentsTest, SuspendSwaysBetweenTwoPoints) {
    engine::GameObject* still = engine::GameObject::Create("Still");
    auto* s0 = still->AddComponent<Suspend>();
    s0->suspendType = Suspend::SuspendType::UNIFORM;
    s0->range = {0, 1, 0};
    engine().RunFor(1);
    // A period of 0 means no motion; the position must stay at the origin and not become a
    // division by zero.
    EXPECT_EQ(still->transform().localPosition(), (Vector3{}));  // period 0

    // The start position and the fields are set on a template, so the live copy is created with
    // them already in place.
    engine::GameObject* go = engine::GameObject::CreateTemplate("Buoy");
    go->transform().set_localPosition({0, 5, 0});
    auto* s = go->AddComponent<Suspend>();
    s->suspendType = Suspend::SuspendType::UNIFORM;
    // One period is the time from one end to the other. From y = 5 it reaches 6 after 1 s, 4 after
    // 2 s more, and is back at 5 one second later.
    s->period = 2;
    s->range = {0, 1, 0};
    engine::GameObject* live = engine::Instantiate(*go);
    EXPECT_EQ(live->GetComponent<engine::Rigidbody>(), nullptr);
    auto y = [&] { return live->transform().localPosition().y; };
    engine().RunFor(1);
    EXPECT_NEAR(y(), 6, 0.05);
    engine().RunFor(2);
    EXPECT_NEAR(y(), 4, 0.05);
    engine().RunFor(1);
    EXPECT_NEAR(y(), 5, 0.05);

    // Without UNIFORM the component adds a Rigidbody, with gravity off so that the object does not
    // fall. The uniform one above has none.
    auto* physics = engine::GameObject::Create("Physics")->AddComponent<Suspend>();
    auto* body = physics->gameObject().GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->useGravity);
}

TEST_F(SmallComponentsTest, FadeInDuringAFadeOutKeepsTheObjectOn) {
    engine::GameObject* go = engine::GameObject::Create("Glow");
    auto* image = go->AddComponent<engine::ui::Image>();
    auto* fade = go->AddComponent<FadeImage>();
    EXPECT_FALSE(go->activeSelf());  // hidden at creation
    // Takes effect at once, with no fade: alpha is 1 before any frame runs.
    fade->set_Visible(true);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FLOAT_EQ(image->color().a, 1);

    fade->FadeOut();
    engine().RunFor(0.1);
    EXPECT_LT(image->color().a, 1);
    // Starts while the fade-out is still under way. The abandoned fade must not switch the object
    // off later, so the loop checks every frame.
    fade->FadeIn();
    for (int i = 0; i < 40; ++i) {
        engine().RunFrame();
        EXPECT_TRUE(go->activeSelf());
    }
    EXPECT_FLOAT_EQ(image->color().a, 1);

    fade->FadeOut();
    engine().RunFor(0.5);
    // A fade-out that is left to finish does switch the object off, and alpha ends at 0.
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FLOAT_EQ(image->color().a, 0);
}

TEST_F(SmallComponentsTest, AutoDestroyOfALoopingEffectWarnsAndWaitsForItsLifetime) {
    engine::GameObject* go = engine::GameObject::Create("Burst");
    go->AddComponent<ParticleSystem>();  // loops by default
    auto* auto_ = go->AddComponent<AutoDestoryParticle>();
    // A looping effect never plays out by itself, so maxLifetime is what ends it: still there
    // after 1 s, gone after 2.1 s.
    auto_->maxLifetime = 2;
    // A raw pointer cannot tell that its object was destroyed; the Ref turns false when that
    // happens.
    const engine::Ref<engine::GameObject> ref(go);
    engine().RunFor(1);
    EXPECT_EQ(Lines("Loop particle can't be auto Destory. Name: Burst"), 1);
    EXPECT_TRUE(ref);
    engine().RunFor(1.1);
    EXPECT_FALSE(ref);
}

TEST_F(SmallComponentsTest, AutoDeactiveParticleWhenPlayedOut) {
    engine::GameObject* go = engine::GameObject::Create("Burst");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main().loop = false;
    // Particles can be alive until 0.2 + 0.2 = 0.4 s. The object must therefore still be on when
    // emission ends at 0.2 s.
    ps->main().duration = 0.2f;
    ps->main().startLifetime = 0.2f;
    go->AddComponent<AutoDeactiveParticle>();
    engine().RunFor(0.2);
    EXPECT_TRUE(go->activeSelf());
    engine().RunFor(1);
    EXPECT_FALSE(go->activeSelf());

    // With no particle system there is nothing to wait for, and the object is switched off as
    // well.
    engine::GameObject* empty = engine::GameObject::Create("Empty");
    empty->AddComponent<AutoDeactiveParticle>();
    RunFrames(30);
    EXPECT_FALSE(empty->activeSelf());
}

TEST_F(SmallComponentsTest, AutoDeactiveAndDelay) {
    engine::GameObject* go = engine::GameObject::Create("Tip");
    auto* a = go->AddComponent<AutoDeactive>();
    a->deactiveDelay = 1;
    engine().RunFor(0.9);
    EXPECT_TRUE(go->activeSelf());
    engine().RunFor(0.2);
    EXPECT_FALSE(go->activeSelf());

    // Delay hides its child at creation, so the child is assigned on a template. The instance must
    // act on its own copy of the child, which is why liveChild is looked up below the instance.
    engine::GameObject* parent = engine::GameObject::CreateTemplate("Panel");
    engine::GameObject* child = engine::GameObject::Create("Star", &parent->transform());
    auto* delay = parent->AddComponent<Delay>();
    delay->child = child;
    delay->delayTime = 0.5f;
    engine::GameObject* live = engine::Instantiate(*parent);
    engine::GameObject* liveChild = &live->transform().GetChild(0)->gameObject();
    EXPECT_FALSE(liveChild->activeSelf());
    engine().RunFor(0.6);
    EXPECT_TRUE(liveChild->activeSelf());
}

// The factor is scale / prev: 2 / 1 = 2 and 1 / 2 = 0.5. A scale that is zero, negative or equal
// to prev changes nothing, which is factor 1.
struct ScaleCase {
    float prev;
    float scale;
    float factor;  // on the particle values; 1: unchanged
};

class ParticleScales : public SmallComponentsTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ParticleScales, ScaleByTheRatioToThePreviousScale) {
    const ScaleCase& c = GetParam();
    engine::GameObject* go = engine::GameObject::Create("Fx");
    auto* ps = engine::GameObject::Create("Sparks", &go->transform())->AddComponent<ParticleSystem>();
    ps->main().startSpeed = 4;
    ps->main().startSize = 2;
    ps->main().gravityModifier = 1;
    ps->sizeBySpeed().rangeMax = 3;
    ps->velocityOverLifetime().yMultiplier = 5;
    auto* trail = go->AddComponent<engine::TrailRenderer>();
    auto* scaler = go->AddComponent<ParticleScaler>();
    // Overrides the starting scale before the first ChangeScale, so that the ratio is taken
    // against c.prev.
    scaler->particleScale = c.prev;
    scaler->alsoScaleObject = true;
    scaler->ChangeScale(c.scale);
    EXPECT_FLOAT_EQ(ps->main().startSpeed, 4 * c.factor);
    EXPECT_FLOAT_EQ(ps->main().startSize, 2 * c.factor);
    EXPECT_FLOAT_EQ(ps->main().gravityModifier, c.factor);
    EXPECT_FLOAT_EQ(ps->sizeBySpeed().rangeMax, 3 * c.factor);
    EXPECT_FLOAT_EQ(ps->velocityOverLifetime().yMultiplier, 5 * c.factor);
    // A new trail has width 1, so its width afterwards is the factor itself, as with the gravity
    // above.
    EXPECT_FLOAT_EQ(trail->startWidth(), c.factor);
    EXPECT_TRUE(std::isfinite(ps->main().startSpeed));
    // The object takes the new scale itself, not the ratio. From 0 to 2 it becomes {2, 2, 2}
    // although the particle values stay.
    if (c.scale > 0 && c.scale != c.prev) EXPECT_EQ(go->transform().localScale(), (Vector3{c.scale, c.scale, c.scale}));
    else EXPECT_EQ(go->transform().localScale(), (Vector3{1, 1, 1}));
}

INSTANTIATE_TEST_SUITE_P(Table, ParticleScales,
                         ::testing::Values(ScaleCase{1, 2, 2}, ScaleCase{2, 1, 0.5f}, ScaleCase{1, 0, 1},
                                           ScaleCase{1, -1, 1}, ScaleCase{1, 1, 1},
                                           // From 0 there is no ratio: the particles stay.
                                           ScaleCase{0, 2, 1}));

TEST_F(SmallComponentsTest, ParticleScaleFromZeroScalesLaterChanges) {
    engine::GameObject* go = engine::GameObject::Create("Fx");
    auto* ps = go->AddComponent<ParticleSystem>();
    auto* scaler = go->AddComponent<ParticleScaler>();
    scaler->particleScale = 0;
    // No ratio exists from 0, so the speed stays, but 2 is remembered as the previous scale. The
    // next call then has 4 / 2 = 2 and doubles the default speed from 5 to 10.
    scaler->ChangeScale(2);
    scaler->ChangeScale(4);
    EXPECT_FLOAT_EQ(ps->main().startSpeed, 10);
    EXPECT_FLOAT_EQ(scaler->prevScale, 4);
}

TEST_F(SmallComponentsTest, AnimationSpeedSetsClipsOnceAndGoes) {
    engine::GameObject* go = engine::GameObject::Create("Fx");
    auto* clips = engine::GameObject::Create("Child", &go->transform())->AddComponent<engine::anim::Animation>();
    clips->clips = {{"a", 1, 1}, {"b", 2, 1}};
    go->AddComponent<AnimationSpeed>()->speed = 1;
    engine().RunFrame();
    // The component removes itself once it has set the clips, so a later change of speed needs a
    // new component. It reaches clips on child objects too.
    EXPECT_EQ(go->GetComponent<AnimationSpeed>(), nullptr);
    EXPECT_FLOAT_EQ(clips->clips[1].speed, 1);
    go->AddComponent<AnimationSpeed>()->speed = 0.5f;
    engine().RunFrame();
    EXPECT_FLOAT_EQ(clips->clips[0].speed, 0.5f);
    EXPECT_FLOAT_EQ(clips->clips[1].speed, 0.5f);
}

TEST_F(SmallComponentsTest, DayPercentByTheLocalHour) {
    constexpr std::int64_t kNewYear = 1767225600;
    auto at = [&](int h, int m) {
        engine().virtualClock()->SetUtcNowMicros((kNewYear + h * 3600 + m * 60) * 1'000'000);
        return SetTime::DayPercent();
    };
    // The value is (hour + 1) / 24 and ignores minutes: 0:30 gives 1 / 24, 11:00 gives 12 / 24,
    // and 23:59 reaches the full 1.
    EXPECT_FLOAT_EQ(at(0, 30), 1.0f / 24);
    EXPECT_FLOAT_EQ(at(23, 59), 1.0f);
    EXPECT_FLOAT_EQ(at(11, 0), 0.5f);
    engine::GameObject* go = engine::GameObject::Create("Sky");
    auto shared = std::make_shared<engine::assets::Material>("Sky");
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->set_sharedMaterial(shared);
    // The clock still stands at 11:00 from the last call of at, hence the 0.5 below. Reordering
    // the calls above would change it.
    go->AddComponent<SetTime>();
    engine().RunFrame();
    EXPECT_FLOAT_EQ(renderer->sharedMaterial()->GetFloat("_Percent"), 0.5f);
    EXPECT_FALSE(shared->HasProperty("_Percent"));  // the object's own copy
}

TEST_F(SmallComponentsTest, RotatorsTurnTheirObject) {
    engine::GameObject* go = engine::GameObject::Create("Coin");
    auto* spin = go->AddComponent<ItemRotate>();
    // Degrees per second about z: 60 * 0.5 s = 30.
    spin->rotateSpeed = 60;
    engine().RunFor(0.5);
    EXPECT_NEAR(go->transform().localEulerAngles().z, 30, 0.5);

    engine::GameObject* bg = engine::GameObject::Create("Bg");
    // Degrees per frame about y, so 10 frames give 10 degrees whatever the frame rate.
    bg->AddComponent<BackgroundRotate>()->speed = 1;
    RunFrames(10);
    EXPECT_NEAR(bg->transform().localEulerAngles().y, 10, 1e-3);

    engine::GameObject* body = engine::GameObject::Create("Body");
    body->AddComponent<engine::Rigidbody>();
    body->AddComponent<AngularVelocity>()->angularVelocity = {0, 3, 0};
    // Set when created, before the value above was given.
    EXPECT_EQ(body->GetComponent<engine::Rigidbody>()->angularVelocity, (Vector3{}));
}

}  // namespace
}  // namespace game::test
