/*
 * Checks the seabed entry effect and the dolphin groups, whose prefabs are built in code and
 * loaded from packed bundles. The work happens in routines, so the tests start one, step frames
 * until a condition holds, and then read the objects. The seabed effect is created on the first
 * Show and reused later. The dolphin manager is created by Init, counts its timer down only while
 * the status of the rig in Global allows it, and returns finished dolphins to a pool. The fixture
 * must have registered the prefabs, loaded the manifest and set the rig before any of this.
 */
#include <gtest/gtest.h>

#include "assets/DolphinMgr.h"
#include "assets/EnterSeabedEffect.h"
#include "assets/tests/AssetsFixture.h"
#include "assets/tests/SceneFixture.h"
#include "core/CoroutineProxy.h"
#include "core/ObjectPool.h"
#include "engine/anim/Animator.h"

namespace game::test {
namespace {

using engine::anim::Animator;
using engine::anim::AnimatorController;

// Serves both the wave and the dolphins, hence a Visible flag and a jump trigger together. The
// single state plays no clip, but the length of Show matters: the effect's Show lasts 1.0 / Speed
// seconds.
std::shared_ptr<AnimatorController> WaveController() {
    auto c = std::make_shared<AnimatorController>("Wave");
    c->parameters.push_back({"Visible", engine::anim::AnimatorControllerParameterType::Bool});
    c->parameters.push_back({"jump", engine::anim::AnimatorControllerParameterType::Trigger});
    c->clips.push_back({"Show", 1.0f, false, {}});
    c->clips.push_back({"Hide", 0.5f, false, {}});
    c->states.push_back({"Idle", "", 1});
    c->Validate();
    return c;
}

class SeabedAndDolphinsTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        using engine::assets::PrefabRegistry;
        PrefabRegistry::Register(EnterSeabedEffect::EffectPath, [](engine::GameObject& root, const nlohmann::json&) {
            engine::GameObject::Create("Up", &root.transform());
            engine::GameObject::Create("Down", &root.transform());
            engine::GameObject::Create("Wave", &root.transform())->AddComponent<Animator>()->set_runtimeAnimatorController(WaveController());
        });
        // The builder reads paths when the manager is instantiated, not when it is registered. A
        // test must therefore fill paths before it runs Init.
        PrefabRegistry::Register(DolphinMgr::MgrPath, [this](engine::GameObject& root, const nlohmann::json&) {
            auto* mgr = root.AddComponent<DolphinMgr>();
            mgr->position = paths;
        });
        PrefabRegistry::Register(DolphinMgr::DolphinPath, [](engine::GameObject& root, const nlohmann::json&) {
            root.AddComponent<Animator>()->set_runtimeAnimatorController(WaveController());
            root.AddComponent<Dolphin>();
        });
        Pack({Bundle("assets/enterseabed", {{{"name", "EnterSeabedEffect"}, {"kind", "Prefab"}, {"prefab", EnterSeabedEffect::EffectPath}}}),
              Bundle("assets/dolphin", {{{"name", "DolphinMgr"}, {"kind", "Prefab"}, {"prefab", DolphinMgr::MgrPath}},
                                        {{"name", "Dolphin"}, {"kind", "Prefab"}, {"prefab", DolphinMgr::DolphinPath}}})});
        LoadManifest();
        engine::GameObject* camera = engine::GameObject::Create("Camera");
        rig = camera->AddComponent<StillRig>();
        Global::set_Camera(rig);
    }
    void TearDown() override {
        CoroutineProxy::StopAll();
        AssetsTest::TearDown();
    }
    // Like the engine's own RunFor, but calls each after every frame so that a short-lived state
    // can be sampled. The 1e-9 keeps rounding in the summed time from adding one frame more.
    template <class F>
    void RunFor(double seconds, F each) {
        const double end = engine::Time::timeAsDouble() + seconds;
        while (engine::Time::timeAsDouble() < end - 1e-9) {
            engine().RunFrame();
            each();
        }
    }

    // Start and end points of the swim paths; left empty, no group can appear.
    std::vector<DolphinPos> paths;
    StillRig* rig = nullptr;
};

TEST_F(SeabedAndDolphinsTest, SeabedEffectShowsOnceAndHides) {
    auto* seabed = engine::GameObject::Create("Seabed")->AddComponent<EnterSeabedEffect>();
    EXPECT_EQ(EnterSeabedEffect::Instance(), seabed);
    engine::RoutineHandle hide = seabed->StartRoutine(seabed->Hide());
    EXPECT_FALSE(hide.IsRunning());  // hidden already

    engine::RoutineHandle show = seabed->StartRoutine(seabed->Show(false));
    // Visible turns true as soon as Show starts, before the effect has loaded. That is why the
    // second Show below ends at once and makes no second effect.
    EXPECT_TRUE(seabed->Visible());
    engine::RoutineHandle again = seabed->StartRoutine(seabed->Show(false));
    EXPECT_FALSE(again.IsRunning());
    RunUntil([&] { return seabed->effect() && seabed->effect()->activeSelf(); });
    // The load took a few frames; the rest of the 0.12 s was waited out.
    EXPECT_GE(engine::Time::timeAsDouble(), 0.12 - 1e-6);
    engine::GameObject* effect = seabed->effect();
    // Up accompanies showing and Down accompanies hiding; just one of the two is on.
    EXPECT_TRUE(effect->transform().Find("Up")->gameObject().activeSelf());
    EXPECT_FALSE(effect->transform().Find("Down")->gameObject().activeSelf());
    auto* wave = effect->transform().Find("Wave")->gameObject().GetComponent<Animator>();
    EXPECT_TRUE(wave->GetBool("Visible"));
    EXPECT_FLOAT_EQ(wave->speed(), EnterSeabedEffect::Speed);
    const double shownAt = engine::Time::timeAsDouble();
    RunUntil([&] { return !show.IsRunning(); });
    // Measured from the moment the effect became active, so the load time does not count. The 0.05
    // allows for whole frames.
    EXPECT_NEAR(engine::Time::timeAsDouble() - shownAt, 1.0 / EnterSeabedEffect::Speed, 0.05);

    hide = seabed->StartRoutine(seabed->Hide());
    EXPECT_FALSE(seabed->Visible());
    EXPECT_FALSE(wave->GetBool("Visible"));
    EXPECT_TRUE(effect->transform().Find("Down")->gameObject().activeSelf());
    RunUntil([&] { return !hide.IsRunning(); });
    EXPECT_FALSE(effect->activeSelf());

    show = seabed->StartRoutine(seabed->Show(true));  // the made effect is reused
    RunUntil([&] { return !show.IsRunning(); });
    EXPECT_EQ(seabed->effect(), effect);
    // With true, Show hides the effect again before its routine ends; with false it stayed visible
    // until Hide was called.
    EXPECT_FALSE(seabed->Visible());
}

TEST_F(SeabedAndDolphinsTest, DolphinManagerIsMadeOnceUnderTheMainScene) {
    paths = {{{0, 0}, {70, 0}}};
    engine::RoutineHandle h = CoroutineProxy::Start(DolphinMgr::Init());
    // Started while the first Init may still be loading, so this overlap must not create a second
    // manager. The count over the main scene's children checks that.
    CoroutineProxy::Start(DolphinMgr::Init());
    RunUntil([&] { return !h.IsRunning(); });
    DolphinMgr* mgr = DolphinMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(mgr->gameObject().name(), "DolphinMgr");
    EXPECT_EQ(mgr->transform().parent(), &Global::MainScene());
    ASSERT_NE(mgr->pool(), nullptr);
    int managers = 0;
    for (engine::Transform* t : Global::MainScene().children()) managers += t->gameObject().GetComponent<DolphinMgr>() != nullptr;
    EXPECT_EQ(managers, 1);
}

TEST_F(SeabedAndDolphinsTest, GroupsSwimOnlyWhileAllowedAndComeBack) {
    paths = {{{0, 0}, {70, 0}}};
    rig->status = CameraStatus::AttackTarget;  // not allowed: the timer stands still
    engine::RoutineHandle h = CoroutineProxy::Start(DolphinMgr::Init());
    RunUntil([&] { return !h.IsRunning(); });
    DolphinMgr* mgr = DolphinMgr::Instance();
    // A long rest keeps a second group from starting, so the counts below belong to one group.
    mgr->_restGap = 60;  // one group in this test
    auto swimming = [&] {
        int n = 0;
        for (Dolphin* d : mgr->gameObject().GetComponentsInChildren<Dolphin>()) n += d->gameObject().activeInHierarchy();
        return n;
    };
    engine().RunFor(20);
    // Twenty seconds have passed and the timer still holds its full 10, because this status does
    // not let it run.
    EXPECT_FLOAT_EQ(mgr->timer, 10);
    EXPECT_EQ(swimming(), 0);

    rig->status = CameraStatus::Wheel;
    // Stops 0.1 s short of the timer's 10 s, so nothing swims yet. The 1.5 s window after it
    // covers the moment the group starts.
    engine().RunFor(9.9);
    EXPECT_EQ(swimming(), 0);
    int most = 0;
    // Keeps the highest count seen in any frame, because the dolphins of a group need not all be
    // active at the same time. A group has one to three.
    RunFor(1.5, [&] { most = std::max(most, swimming()); });
    EXPECT_GE(most, 1);
    EXPECT_LE(most, 3);
    // 70 units at 7 per second, recycled at the first jump tick after that.
    engine().RunFor(12);
    EXPECT_EQ(swimming(), 0);
    // The finished dolphins wait in the pool for reuse; they are not destroyed.
    EXPECT_GE(mgr->pool()->idleCount(), 1u);
}

TEST_F(SeabedAndDolphinsTest, NoPathsNoGroup) {
    engine::RoutineHandle h = CoroutineProxy::Start(DolphinMgr::Init());
    RunUntil([&] { return !h.IsRunning(); });
    DolphinMgr* mgr = DolphinMgr::Instance();
    engine().RunFor(10.5);
    // The timer runs from 10 to 0 and restarts, so after 10.5 s about 9.5 is left. A timer stuck
    // at zero would fail here.
    EXPECT_GT(mgr->timer, 9);  // it ran out and started again
    // The true includes inactive objects, so a dolphin created but hidden would be found too.
    EXPECT_TRUE(mgr->gameObject().GetComponentsInChildren<Dolphin>(true).empty());
}

}  // namespace
}  // namespace game::test
