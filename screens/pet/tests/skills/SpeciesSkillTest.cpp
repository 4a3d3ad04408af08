// The species' skills on the virtual clock: the eel's strike and its four steps, the
// turtle's delay and stay (the starfish, the octopus, the goldfish and the shark:
// SpeciesRepairTest.cpp).

#include "screens/pet/tests/skills/SpeciesFixture.h"

#include <nlohmann/json.hpp>

#include "engine/Physics.h"
#include "engine/Time.h"
#include "features/pet/StarFishRepair.h"
#include "interface.pb.h"

namespace game::pet::test {
namespace {

// Runs pet skills as coroutines on the virtual clock and checks when their effects happen. Copy
// supplies a model for a species, the test starts one of its routines, and RunUntil or RunFor
// moves time forward until a state or moment is reached. Elapsed times are differences from a
// start read just before the launch, and sounds, colliders and positions show how far a skill has
// come. Models remove themselves after a skill, so an engine::Ref taken beforehand tells whether
// one still exists where a raw pointer would dangle.
TEST_F(SpeciesTest, TheEelsStrikeCallsEachStepOnceInOrderAtItsTime) {
    auto* eel = Copy<ElectricEel>(2);
    ASSERT_NE(eel, nullptr);
    std::vector<std::pair<int, float>> calls;
    const float start = engine::Time::time();
    PetModel::StepCallbacks steps;
    // The index and start time are captured by value, because the loop variable is gone when the
    // steps run. The list is captured by reference and outlives the routine, which the test runs
    // to its end.
    for (int i = 0; i < 4; ++i) steps.push_back([&calls, i, start] { calls.push_back({i, engine::Time::time() - start}); });
    PetModel::SkillArgs args{{"pos", std::any(Vector3{1, 2, 3})}};
    engine::RoutineHandle h = CoroutineProxy::Start(eel->UseSkill(std::move(args), std::move(steps)));
    RunUntil([&] { return !h.IsRunning(); });
    // Times count from the start, not from the previous step: the gaps are 0.5, 0.25, 0.7 and 0.05
    // s.
    const float expected[] = {0.5f, 0.75f, 1.45f, 1.5f};
    ASSERT_EQ(calls.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(calls[static_cast<std::size_t>(i)].first, i);
        EXPECT_TRUE(Near(calls[static_cast<std::size_t>(i)].second, expected[i]))
            << i << " at " << calls[static_cast<std::size_t>(i)].second;
    }
    EXPECT_EQ(sounds_.Count("PetEelBomb.mp3"), 1);
    EXPECT_EQ(sounds_.Count("PetEelSkill2.mp3"), 1);
    EXPECT_FALSE(eel->attackTar->activeSelf());
    // Both waits count from the end of the skill's routine: the eel must still exist 3 s later and
    // be gone by 4.5 s.
    engine::Ref<ElectricEel> held(eel);
    engine().RunFor(3);
    EXPECT_TRUE(held);
    engine().RunFor(1.5);
    EXPECT_FALSE(held) << "the eel goes 4.35 s after its strike light";
}

TEST_F(SpeciesTest, AnExtraRewardShowEndsWhenItsModelGoesMidway) {
    auto* eel = Copy<ElectricEel>(2);
    ASSERT_NE(eel, nullptr);
    Run(eel->LoadExtraModel());
    engine::RoutineHandle show = CoroutineProxy::Start(eel->ShowExtraReward(nullptr));
    engine().RunFor(0.3);
    // Proves that the reward object exists by 0.3 s, so the destruction below falls inside the
    // show and not before it.
    ASSERT_NE(eel->_extraReward.get(), nullptr);
    engine::Destroy(&eel->gameObject());
    RunUntil([&] { return !show.IsRunning(); }, 120);
}

TEST_F(SpeciesTest, TheEelsSplashIsOneObjectForEveryCall) {
    auto* eel = Copy<ElectricEel>(2);
    ASSERT_NE(eel, nullptr);
    eel->StartRoutine(eel->SetSplashPos());
    // The splash is made by the routine, so it is read after two frames. The second call must find
    // this same object, not create another beside it.
    RunFrames(2);
    engine::GameObject* first = eel->splash.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FLOAT_EQ(first->transform().position().y, Global::seaPlaneY);
    eel->StartRoutine(eel->SetSplashPos());
    RunFrames(2);
    EXPECT_EQ(eel->splash.get(), first);
}

TEST_F(SpeciesTest, TheTurtleComesIntoViewAfterAFloatDelayAndGoesSixSecondsLater) {
    struct Case {
        const char* name;
        std::optional<std::any> delay;
        // Zero with a delay given means visible one frame later, and -1 marks a delay of the wrong
        // type, which must act as if there were none.
        float inView;  // seconds after the start
    };
    const std::vector<Case> cases = {
        {"no delay", std::nullopt, 0},
        {"a float", std::any(0.7f), 0.7f},
        {"zero", std::any(0.0f), 0},
        {"not a float", std::any(0.7), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* turtle = Copy<Turtle>(3);
        ASSERT_NE(turtle, nullptr);
        engine::Ref<Turtle> held(turtle);
        auto* collider = turtle->gameObject().GetComponentInChildren<engine::Collider>(true);
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->enabled());
        PetModel::SkillArgs args;
        if (c.delay) args["delay"] = *c.delay;
        const float start = engine::Time::time();
        turtle->StartRoutine(turtle->UseSkill(std::move(args), {}));
        // Read before a frame has run. It separates a skipped wait, where the turtle has already
        // moved, from a wait of 0, which still yields once.
        const bool atOnce = turtle->transform().position() != PetModel::HiddenPosition;
        RunUntil([&] { return held && held->transform().position() != PetModel::HiddenPosition; });
        const float seen = engine::Time::time() - start;
        if (c.inView > 0) {
            EXPECT_TRUE(Near(seen, c.inView)) << seen;
        } else if (c.inView == 0 && c.delay) {
            EXPECT_FALSE(atOnce) << "a wait of 0 still takes a frame";
        } else {
            EXPECT_TRUE(atOnce);
        }
        EXPECT_TRUE(collider->enabled());
        // The sound count carries over between cases, so the expected value is the case's index
        // plus one: the third case expects 3. The index comes from the element's address, so the
        // loop must iterate by reference.
        EXPECT_EQ(sounds_.Count("PetTurtleSkill.mp3"), static_cast<int>(&c - &cases[0]) + 1);
        engine().RunFor(0.5);
        EXPECT_EQ(held->transform().localPosition(), Turtle::attckPosition);
        // With the 0.5 s already run, this stops 0.1 s before the end of the stay. The next 0.2 s
        // passes it by 0.1 s.
        engine().RunFor(Turtle::StaySeconds - 0.6);
        EXPECT_TRUE(held);
        engine().RunFor(0.2);
        EXPECT_FALSE(held);
    }
}

TEST_F(SpeciesTest, TheAttacksTurtleWaitsLessWhileTheEelIsInUse) {
    services_->ShowTurtleSkill(nullptr);
    RunFrames(1);
    EXPECT_EQ(sounds_.Count("PetTurtleSkill.mp3"), 0);
    // No sound after one frame and one sound 0.75 s later bound the shortened wait from both
    // sides.
    engine().RunFor(0.75);
    EXPECT_EQ(sounds_.Count("PetTurtleSkill.mp3"), 1);
}

}  // namespace
}  // namespace game::pet::test
