/*
 * Runs a rig of three animated cameras, and the components that work beside it, frame by frame in
 * a test scene. The rig tests send status requests, let frames pass, then compare the rig's
 * status, the status events, the enabled cameras, the animator states and the logged lines. A
 * status changes when its clip ends or when a page change arrives, so tests wait on a routine
 * handle or on the rig before they check it. A table then pins how a status turns into animation
 * steps and covers, and the last tests drive viewport, rotation and field of view directly.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "assets/CamParam.h"
#include "assets/CameraOffseter.h"
#include "assets/GameCameraRig.h"
#include "assets/Shaker.h"
#include "assets/tests/SceneFixture.h"
#include "state/INavigation.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TriggerMotion.h"

namespace game::test {
namespace {

using engine::anim::Animator;
using engine::anim::AnimatorController;
using engine::anim::AnimatorControllerParameterType;

// Long enough that a state is still playing two frames after its request, which the tests reading
// currentStateName() after RunFrames(2) rely on.
constexpr float kClip = 0.5f;

// Every camera trigger plays a 0.5 s state and returns to "Idle".
std::shared_ptr<AnimatorController> CameraController() {
    auto c = std::make_shared<AnimatorController>("CameraController");
    // An Int beside the triggers: it receives the object passed with a StealTarget request, 3 in
    // the visit test.
    c->parameters.push_back({"stealIndex", AnimatorControllerParameterType::Int});
    c->states.push_back({"Idle", "", 1});
    for (const char* trigger : {"toWheel", "toIsland", "toBrokeProtect", "finishShare", "findNewIsland", "toSeabed",
                                "attackPrepare", "attack", "stealPrepare", "steal", "help", "savingPot", "checkIsland"}) {
        c->parameters.push_back({trigger, AnimatorControllerParameterType::Trigger});
        // The state ends up with the trigger's own name, so a test can tell which trigger fired by
        // comparing currentStateName() with it.
        engine::anim::AddTriggerMotion(*c, trigger, kClip);
    }
    c->defaultState = "Idle";
    c->Validate();
    return c;
}

// Shared ground for the rig tests. The listener fills statuses, while MakeRig fills cams and anims
// in step, so one GameCamera index picks a camera and its animator.
class CameraStatusTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Registered before any rig exists, so even the status event of the wheel intro is
        // recorded.
        EventCenter::AddListener(EventNames::CameraStatus, [this](const CameraStatus& s) { statuses.push_back(s); },
                                 this);
    }

    // The rig with its three animated cameras; it asks for Wheel when created.
    GameCameraRig& MakeRig(bool settle = true) {
        engine::GameObject* root = engine::GameObject::Create("Camera");
        auto controller = CameraController();
        // The order is the index: cams and anims are later read with GameCamera::Wheel, Build and
        // Dynamic, so IslandCamera must stay second to answer to Build.
        for (const char* name : {"WheelCamera", "IslandCamera", "DynamicCamera"}) {
            engine::GameObject* go = engine::GameObject::Create(name, &root->transform());
            auto* animator = go->AddComponent<Animator>();
            animator->set_runtimeAnimatorController(controller);
            cams.push_back(go->AddComponent<engine::Camera>());
            anims.push_back(animator);
        }
        // Added last, when the three children already carry their cameras and animators, because
        // the rig starts its Wheel request on creation.
        auto* rig = root->AddComponent<GameCameraRig>();
        // With settle the intro is played out and the rig rests in Wheel. Without it the caller
        // gets a rig that is still playing with status None.
        if (settle) RunUntil([rig] { return !rig->IsPlaying(); });
        // Drops the intro's Wheel event, so a test's expected list starts with its own first
        // request.
        statuses.clear();
        return *rig;
    }

    // Starts a request on the rig's own host, as the features do through a host.
    engine::RoutineHandle Ask(GameCameraRig& rig, CameraStatus s, std::any obj = {}, std::function<void()> cb = {}) {
        // StartRoutine runs the request up to its first wait before returning, so a request with
        // nothing to play has already called cb when Ask returns.
        return rig.StartRoutine(rig.Play(s, std::move(obj), std::move(cb)));
    }
    // Brings the rig to a starting point for a test. It waits for the handle rather than for a
    // status, since a request such as Main on the wheel page ends without changing any, and then
    // forgets the events seen on the way.
    void Reach(GameCameraRig& rig, CameraStatus s) {
        engine::RoutineHandle h = Ask(rig, s);
        RunUntil([&] { return !h.IsRunning(); });
        statuses.clear();
    }
    // Takes the navigation's part. The event is handled inside Invoke, so the rig's status can be
    // checked on the next line without running a frame.
    static void PageChange(NavigationPageIndex page) {
        EventCenter::Invoke(EventNames::OnSelectedPageChange, SelectPageChangeParam{page});
    }

    std::vector<CameraStatus> statuses;
    std::vector<engine::Camera*> cams;
    std::vector<Animator*> anims;
};

TEST_F(CameraStatusTest, CreationRegistersAndPlaysTheWheelIntro) {
    GameCameraRig& rig = MakeRig(false);
    EXPECT_EQ(Global::Camera(), &rig);
    EXPECT_TRUE(rig.IsPlaying());
    // The status follows the animation: it stays None while the intro plays and becomes Wheel at
    // its end.
    EXPECT_EQ(rig.Status(), CameraStatus::None);
    // Gives the trigger time to reach the animator while staying well inside the 0.5 s clip.
    RunFrames(2);
    EXPECT_EQ(anims[GameCamera::Wheel]->currentStateName(), "toWheel");
    RunUntil([&] { return !rig.IsPlaying(); });
    EXPECT_EQ(rig.Status(), CameraStatus::Wheel);
    EXPECT_EQ(statuses, std::vector<CameraStatus>{CameraStatus::Wheel});
    EXPECT_EQ(rig.CameraComponent(), cams[GameCamera::Wheel]);
    EXPECT_TRUE(cams[GameCamera::Wheel]->enabled());
    EXPECT_FALSE(cams[GameCamera::Dynamic]->enabled());
    EXPECT_EQ(Lines("try to play Wheel"), 1);
    EXPECT_EQ(Lines("finish Wheel"), 1);
}

TEST_F(CameraStatusTest, RequestForTheCurrentStatusOnlyRunsTheCallback) {
    GameCameraRig& rig = MakeRig();
    int called = 0;
    engine::RoutineHandle h = Ask(rig, CameraStatus::Wheel, {}, [&] { ++called; });
    EXPECT_EQ(called, 1);  // at once, in the request's own step
    RunUntil([&] { return !h.IsRunning(); });
    EXPECT_TRUE(statuses.empty());
    EXPECT_EQ(Lines("show leaf"), 0);
    // Checked again after the routine has ended, to catch a second call of the callback on
    // completion.
    EXPECT_EQ(called, 1);
}

TEST_F(CameraStatusTest, WheelToBuildGoesThroughTheNavigation) {
    GameCameraRig& rig = MakeRig();
    bool done = false;
    engine::RoutineHandle h = Ask(rig, CameraStatus::Build, {}, [&] { done = true; });
    // At 60 frames a second this is one second, twice the clip length. A request that played a
    // clip would have finished by now, so a handle still running shows that it waits for the page.
    RunFrames(60);
    // The navigation scrolls; no closing animation, no status until the page changes.
    EXPECT_EQ(rig.Status(), CameraStatus::Wheel);
    EXPECT_EQ(anims[GameCamera::Build]->currentStateName(), "Idle");
    EXPECT_FALSE(done);
    EXPECT_TRUE(h.IsRunning());
    PageChange(NavigationPageIndex::Build);
    EXPECT_EQ(rig.Status(), CameraStatus::Build);
    EXPECT_EQ(statuses, std::vector<CameraStatus>{CameraStatus::Build});
    // The page event sets the status at once, but the request itself needs further frames to
    // notice it and run its callback.
    RunUntil([&] { return !h.IsRunning(); });
    EXPECT_TRUE(done);
    EXPECT_EQ(rig.CameraComponent(), cams[GameCamera::Build]);
}

// Counterpart of the navigation case: from Disable the rig isn't on a page, so the same Build
// request plays "toIsland" and needs no page event. The status stays Disable until the clip is
// over.
TEST_F(CameraStatusTest, BuildFromDisablePlaysTheIslandAnimation) {
    GameCameraRig& rig = MakeRig();
    Reach(rig, CameraStatus::Disable);
    EXPECT_EQ(rig.Status(), CameraStatus::Disable);
    for (engine::Camera* c : cams) EXPECT_FALSE(c->enabled());
    EXPECT_EQ(Lines("play Disable show leaf"), 1);

    engine::RoutineHandle h = Ask(rig, CameraStatus::Build);
    RunFrames(2);
    EXPECT_EQ(anims[GameCamera::Build]->currentStateName(), "toIsland");
    EXPECT_EQ(rig.Status(), CameraStatus::Disable);
    RunUntil([&] { return !h.IsRunning(); });
    EXPECT_EQ(rig.Status(), CameraStatus::Build);
    EXPECT_EQ(statuses, std::vector<CameraStatus>{CameraStatus::Build});
    // In Build the wheel camera is enabled along with the island one; just the dynamic camera
    // stays off.
    EXPECT_TRUE(cams[GameCamera::Wheel]->enabled());
    EXPECT_TRUE(cams[GameCamera::Build]->enabled());
    EXPECT_FALSE(cams[GameCamera::Dynamic]->enabled());
}

TEST_F(CameraStatusTest, TwoRequestsInOneFramePlayInOrderAndTheFirstWaitsForBoth) {
    GameCameraRig& rig = MakeRig();
    std::vector<std::string> finished;
    engine::RoutineHandle first = Ask(rig, CameraStatus::AttackTarget, {}, [&] { finished.push_back("attack"); });
    engine::RoutineHandle second = Ask(rig, CameraStatus::Help, {}, [&] { finished.push_back("help"); });
    // The first request is already being played, so it no longer counts as queued and the second
    // alone is left.
    EXPECT_EQ(rig.QueuedCount(), 1u);
    RunUntil([&] { return finished.size() == 1; });
    EXPECT_EQ(rig.Status(), CameraStatus::AttackTarget);
    // AttackTarget has finished and called back, yet its routine goes on until the queued Help is
    // done too. Code waiting on the first handle therefore waits for both.
    EXPECT_TRUE(first.IsRunning());
    RunUntil([&] { return !first.IsRunning(); });
    EXPECT_FALSE(second.IsRunning());
    EXPECT_EQ(finished, (std::vector<std::string>{"attack", "help"}));
    EXPECT_EQ(statuses, (std::vector<CameraStatus>{CameraStatus::AttackTarget, CameraStatus::Help}));
    EXPECT_EQ(Lines("play Help show cloud"), 1);
    EXPECT_FALSE(rig.IsPlaying());
}

TEST_F(CameraStatusTest, StatusSequenceOverAVisitAndBack) {
    GameCameraRig& rig = MakeRig();
    Reach(rig, CameraStatus::Disable);
    // The three handles are dropped on purpose: the routines go on without them, and the test
    // waits on rig.IsPlaying() instead.
    Ask(rig, CameraStatus::BrokeProtect);
    Ask(rig, CameraStatus::StealTarget, 3);
    Ask(rig, CameraStatus::NoviceIslandAppear);
    RunUntil([&] { return !rig.IsPlaying(); });
    // BrokeProtect and NoviceIslandAppear both end in status Build, so three different requests
    // give Build, StealTarget, Build.
    EXPECT_EQ(statuses, (std::vector<CameraStatus>{CameraStatus::Build, CameraStatus::StealTarget, CameraStatus::Build}));
    EXPECT_EQ(anims[GameCamera::Dynamic]->GetInteger("stealIndex"), 3);
    EXPECT_TRUE(cams[GameCamera::Build]->enabled());
}

TEST_F(CameraStatusTest, MainCoversWithLeavesOnlyFromAFeatureView) {
    GameCameraRig& rig = MakeRig();
    Reach(rig, CameraStatus::Main);  // already on the wheel page: nothing to do
    // Has to be checked before the SavingPot request, which logs a leaf line of its own.
    EXPECT_EQ(Lines("show leaf"), 0);
    EXPECT_EQ(rig.Status(), CameraStatus::Wheel);

    Reach(rig, CameraStatus::SavingPot);
    EXPECT_EQ(Lines("play SavingPot show leaf"), 1);
    EXPECT_TRUE(cams[GameCamera::Dynamic]->enabled());
    EXPECT_FALSE(cams[GameCamera::Wheel]->enabled());
    engine::RoutineHandle h = Ask(rig, CameraStatus::Main);
    RunUntil([&] { return !h.IsRunning(); });
    // The line names the status that Main resolves to, Wheel, and not the one asked for.
    EXPECT_EQ(Lines("play Wheel show leaf"), 1);
    EXPECT_EQ(statuses, std::vector<CameraStatus>{CameraStatus::Wheel});
    EXPECT_EQ(rig.CameraComponent(), cams[GameCamera::Wheel]);
}

// From Wheel a swipe to Build changes the status, a swipe to Shop leaves it at Build, and in
// Disable even a swipe to the wheel page is ignored.
TEST_F(CameraStatusTest, PageSwipesChangeTheStatusOnlyOnThePages) {
    GameCameraRig& rig = MakeRig();
    PageChange(NavigationPageIndex::Build);
    EXPECT_EQ(rig.Status(), CameraStatus::Build);
    PageChange(NavigationPageIndex::Shop);
    EXPECT_EQ(rig.Status(), CameraStatus::Build);
    Reach(rig, CameraStatus::Disable);
    PageChange(NavigationPageIndex::Wheel);
    EXPECT_EQ(rig.Status(), CameraStatus::Disable);
}

TEST_F(CameraStatusTest, ScaleZoomsAndResetRestoresTheFirstFieldOfView) {
    GameCameraRig& rig = MakeRig();
    engine::Camera* island = cams[GameCamera::Build];
    island->set_fieldOfView(40);
    // A scale of 0 is ignored, so the view stays at 40. The 20 frames cover the 0.2 s zoom, which
    // takes 12.
    rig.SetScale(GameCamera::Build, 0, 0.2f);
    RunFrames(20);
    EXPECT_FLOAT_EQ(island->fieldOfView(), 40);
    rig.ResetScale(GameCamera::Build, 0.2f);  // nothing remembered by the ignored call
    RunFrames(20);
    EXPECT_FLOAT_EQ(island->fieldOfView(), 40);

    // Scales divide the current field of view and add up: 40 / 2 = 20, then 20 / 2 = 10. The reset
    // returns to 40, the value before the first zoom, and not to the 20 before the last.
    rig.SetScale(GameCamera::Build, 2, 0.2f);
    RunFrames(20);
    EXPECT_FLOAT_EQ(island->fieldOfView(), 20);
    rig.SetScale(GameCamera::Build, 2, 0.2f);
    RunFrames(20);
    EXPECT_FLOAT_EQ(island->fieldOfView(), 10);
    rig.ResetScale(GameCamera::Build, 0.2f);
    RunFrames(20);
    EXPECT_FLOAT_EQ(island->fieldOfView(), 40);
}

TEST_F(CameraStatusTest, ShakeMovesTheCurrentCameraAndRestoresIt) {
    GameCameraRig& rig = MakeRig();
    auto* shaker = rig.gameObject().AddComponent<Shaker>();
    shaker->positionRange = {1, 1, 0};
    shaker->eulerAnglesRange = {5, 5, 5};
    rig.set_shaker(shaker);
    engine::Transform& cam = cams[GameCamera::Wheel]->transform();
    // The pose must be set before the shake begins, because that is the pose the shake has to
    // bring back.
    cam.set_localPosition({1, 2, 3});
    cam.set_localEulerAngles({10, 20, 0});
    // Read back as a quaternion, so the final comparison doesn't depend on converting Euler
    // angles.
    const engine::Quaternion rotation = cam.localRotation();

    engine::RoutineHandle h = rig.StartRoutine(rig.Shake(0.5f));
    EXPECT_TRUE(rig.IsShaking());
    RunFrames(5);
    EXPECT_NE(cam.localPosition(), (engine::Vector3{1, 2, 3}));
    RunUntil([&] { return !h.IsRunning(); });
    EXPECT_FALSE(rig.IsShaking());
    EXPECT_EQ(cam.localPosition(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(cam.localRotation(), rotation);
}

// One row of the table: the status asked for, the status it ends in, the camera index and trigger
// before the cover, the cover itself, and the same pair after it. A row without a step has index
// -1 and an empty trigger.
struct KindCase {
    CameraStatus asked;
    CameraStatus final;
    int pre;
    std::string preTrigger;
    bool leaf, cloud;
    int after;
    std::string afterTrigger;
};

class CamParamKinds : public SceneTest, public ::testing::WithParamInterface<KindCase> {};

// Reads AnimPre and AnimAfter without a null check, so the factory has to supply both even for a
// status that plays nothing.
TEST_P(CamParamKinds, MatchTheirStatus) {
    const KindCase& c = GetParam();
    std::shared_ptr<CamParam> p = CamParamFactory::Create(c.asked, 7);
    EXPECT_EQ(p->FinalStatus, c.final);
    EXPECT_EQ(p->AnimPre->HandleIndex, c.pre);
    EXPECT_EQ(p->AnimPre->Trigger, c.preTrigger);
    EXPECT_EQ(p->PlayLeaf, c.leaf);
    EXPECT_EQ(p->PlayCloud, c.cloud);
    EXPECT_EQ(p->AnimAfter->HandleIndex, c.after);
    EXPECT_EQ(p->AnimAfter->Trigger, c.afterTrigger);
}

using S = CameraStatus;
// AttackPrepare shows a full row: camera 0 plays "attackPrepare", clouds cover the view, then
// camera 2 plays "attackPrepare". NoviceIslandAppear names camera 1 with an empty trigger. The
// last row casts 40 to the enum and expects the fallback: its own value as final status, no cover
// and no animation.
INSTANTIATE_TEST_SUITE_P(
    Table, CamParamKinds,
    ::testing::Values(KindCase{S::None, S::None, -1, "", false, false, -1, ""},
                      KindCase{S::Disable, S::Disable, -1, "", true, false, -1, ""},
                      // No rig, so not on a page: leaves; the navigation shows the wheel.
                      KindCase{S::Main, S::Wheel, -1, "", true, false, 0, "toWheel"},
                      KindCase{S::Build, S::Build, -1, "", false, false, 1, "toIsland"},
                      KindCase{S::BrokeProtect, S::Build, -1, "", false, false, 1, "toBrokeProtect"},
                      KindCase{S::FinishIslandShare, S::FinishIslandShare, -1, "", false, false, 1, "finishShare"},
                      KindCase{S::FindNewIsland, S::FindNewIsland, -1, "", false, false, 1, "findNewIsland"},
                      KindCase{S::NoviceIslandAppear, S::Build, -1, "", false, false, 1, ""},
                      KindCase{S::Wheel, S::Wheel, -1, "", false, false, 0, "toWheel"},
                      KindCase{S::Seabed, S::Seabed, -1, "", false, false, 0, "toSeabed"},
                      KindCase{S::AttackPrepare, S::AttackPrepare, 0, "attackPrepare", false, true, 2, "attackPrepare"},
                      KindCase{S::AttackTarget, S::AttackTarget, -1, "", false, false, 2, "attack"},
                      KindCase{S::StealPrepare, S::StealPrepare, 0, "attackPrepare", false, true, 2, "stealPrepare"},
                      KindCase{S::StealTarget, S::StealTarget, -1, "", false, false, 2, "steal"},
                      KindCase{S::Help, S::Help, -1, "", false, true, 2, "help"},
                      KindCase{S::SavingPot, S::SavingPot, -1, "", true, false, 2, "savingPot"},
                      KindCase{S::CheckIsland, S::CheckIsland, -1, "", true, false, 2, "checkIsland"},
                      KindCase{static_cast<S>(40), static_cast<S>(40), -1, "", false, false, -1, ""}));

class CameraOffseterTest : public SceneTest {
protected:
    // Builds a single camera with the offseter on it and no rig. The field of view and _showPos
    // are set before Setup runs; cam points into the scene's object and isn't owned here.
    CameraOffseter& Make(float showPos) {
        engine::GameObject* go = engine::GameObject::Create("WheelCamera");
        cam = go->AddComponent<engine::Camera>();
        cam->set_fieldOfView(30);
        auto* o = go->AddComponent<CameraOffseter>();
        o->_showPos = showPos;
        o->Setup(640, 1138);
        return *o;
    }
    engine::Camera* cam = nullptr;
};

TEST_F(CameraOffseterTest, FollowsTheScrollOfItsPage) {
    CameraOffseter& o = Make(0.5f);
    EXPECT_EQ(cam->rect(), (engine::Rect{0, 0, 0, 0}));  // nothing before the game starts
    // Progress equal to _showPos means the page is centred. Half a page is 0.125 of progress
    // below, so a whole page is 0.25 and at 0.75 the page is fully out of view.
    o.ApplyProgress(0.5f);
    EXPECT_TRUE(cam->enabled());
    EXPECT_EQ(cam->rect(), (engine::Rect{0, 0, 1, 1}));
    EXPECT_NEAR(o.transform().localEulerAngles().y, 0, 1e-3);

    o.ApplyProgress(0.625f);  // half a page to the left
    EXPECT_TRUE(cam->enabled());
    EXPECT_NEAR(cam->rect().width, 0.5f, 0.03f);
    EXPECT_FLOAT_EQ(cam->rect().x, 0);
    // Half a page of scroll gives half of rotateMax(), while the viewport width is compared
    // loosely, to within 0.03 of one half.
    EXPECT_NEAR(o.transform().localEulerAngles().y, o.rotateMax() / 2, 1e-3);

    o.ApplyProgress(0.375f);  // half a page to the right: the viewport keeps the right part
    EXPECT_NEAR(cam->rect().x + cam->rect().width, 1, 1e-5);
    EXPECT_NEAR(cam->rect().width, 0.5f, 0.03f);

    o.ApplyProgress(0.75f);
    EXPECT_FALSE(cam->enabled());
}

TEST_F(CameraOffseterTest, OtherStatusesTurnTheCameraOff) {
    Make(0);
    // The component listens to the status event itself, so the test needs no rig to switch it.
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::AttackTarget);
    EXPECT_FALSE(cam->enabled());
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::Wheel);
    EXPECT_TRUE(cam->enabled());  // the idle navigation stands at progress 0
}

TEST_F(CameraOffseterTest, AdaptiveWidensTallScreensOnly) {
    auto* go = engine::GameObject::Create("Cam");
    auto* c = go->AddComponent<engine::Camera>();
    c->set_fieldOfView(40);
    auto* adaptive = go->AddComponent<CameraAdaptive>();
    adaptive->Adapt(900, 1600, 640, 1138);
    // 1600 / 900 is about 1.7778, just below the reference 1138 / 640 = 1.7781, so the field of
    // view isn't touched.
    EXPECT_FLOAT_EQ(c->fieldOfView(), 40);
    adaptive->Adapt(900, 1950, 640, 1138);
    const float ratio = (1950.0f / 900) / (1138.0f / 640);
    constexpr float kRad = 3.14159265f / 180;
    // The tangent of the half angle is scaled, not the angle. With ratio 2.1667 / 1.7781 = 1.2185,
    // tan 20° = 0.3640 becomes 0.4435, which gives about 47.8 degrees and not 40 * 1.2185 = 48.7.
    EXPECT_NEAR(std::tan(c->fieldOfView() / 2 * kRad), std::tan(20 * kRad) * ratio, 1e-4);
}

}  // namespace
}  // namespace game::test
