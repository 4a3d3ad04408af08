#include <gtest/gtest.h>

#include "engine/Sleep.h"
#include "engine/anim/Animator.h"
#include "engine/anim/tests/AnimFixture.h"

namespace engine::anim::test {
namespace {

using nlohmann::json;

std::shared_ptr<AnimatorController> Decode(const json& j, std::string* error = nullptr) {
    std::string text = j.dump();
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    assets::Payload p{"Button", assets::AssetKind::AnimatorController, {}, bytes, nullptr};
    try {
        return std::static_pointer_cast<AnimatorController>(AnimatorController::Type().decode(p));
    } catch (const assets::BundleError& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

// A button: "Pressed" plays a 0.25 s clip with an event half-way and one at its end,
// then returns to "Normal"; "Glow" loops a 0.5 s clip with an event at 0.
json ButtonController() {
    json parameters = json::array({{{"name", "Pressed"}, {"type", "Trigger"}},
                                   {{"name", "On"}, {"type", "Bool"}},
                                   {{"name", "Level"}, {"type", "Int"}, {"default", 1}}});
    json pressedEvents = json::array({{{"time", 0.25}, {"function", "clickComplete"}},
                                      {{"time", 0.125}, {"function", "half"}, {"string", "p"}}});
    json clips = json::array({{{"name", "Pressed"}, {"length", 0.25}, {"events", pressedEvents}},
                              {{"name", "Glow"}, {"length", 0.5}, {"loop", true},
                               {"events", json::array({{{"time", 0}, {"function", "pulse"}}})}}});
    json states = json::array({{{"name", "Normal"}}, {{"name", "Pressed"}}, {{"name", "Glow"}}, {{"name", "High"}}});
    auto when = [](const char* param, const char* mode, float threshold = 0) {
        return json::array({{{"parameter", param}, {"mode", mode}, {"threshold", threshold}}});
    };
    json transitions = json::array({{{"from", "Any"}, {"to", "Pressed"}, {"conditions", when("Pressed", "If")}},
                                    {{"from", "Pressed"}, {"to", "Normal"}, {"exitTime", 1}},
                                    {{"from", "Normal"}, {"to", "Glow"}, {"conditions", when("On", "If")}},
                                    {{"from", "Normal"}, {"to", "High"}, {"conditions", when("Level", "Greater", 2)}}});
    return {{"parameters", parameters}, {"clips", clips}, {"states", states}, {"transitions", transitions}};
}

class Receiver : public Component {
public:
    bool OnMessage(std::string_view method, std::string_view arg) override {
        calls.push_back(std::string(method) + "(" + std::string(arg) + ")@" + std::to_string(Time::frameCount() + 1));
        return true;
    }
    std::vector<std::string> calls;
};

class AnimatorTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        go = GameObject::Create("Btn");
        receiver = go->AddComponent<Receiver>();
        animator = go->AddComponent<Animator>();
        animator->set_runtimeAnimatorController(Decode(ButtonController()));
        ASSERT_TRUE(animator->runtimeAnimatorController());
        animator->stateEnded += [this](Animator&, std::string_view s) { ended.push_back(std::string(s) + "@" + std::to_string(Time::frameCount() + 1)); };
    }
    GameObject* go = nullptr;
    Receiver* receiver = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> ended;
};

TEST_F(AnimatorTest, ATriggerPlaysItsClipRaisesEventsOnTheirFramesAndReturns) {
    EXPECT_EQ(animator->currentStateName(), "Normal");
    engine().RunFrames(2);
    animator->SetTrigger("Pressed");
    engine().RunFrame();  // frame 3 enters Pressed and advances it one frame
    EXPECT_EQ(animator->currentStateName(), "Pressed");
    EXPECT_FALSE(animator->GetBool("Pressed")) << "the transition consumed the trigger";
    engine().RunFrames(20);
    // 0.125 s is 7.5 frames into the state: the 8th frame in it (frame 10); its end
    // (0.25 s, 15 frames) is frame 17, where the exit-time transition also returns.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"half(p)@10", "clickComplete()@17"}));
    EXPECT_EQ(ended, std::vector<std::string>{"Pressed@17"});
    EXPECT_EQ(animator->currentStateName(), "Normal");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Normal"));
}

TEST_F(AnimatorTest, SpeedScalesTheClip) {
    animator->set_speed(2);
    animator->SetTrigger("Pressed");
    engine().RunFrames(8);
    EXPECT_EQ(ended, std::vector<std::string>{"Pressed@8"});
    EXPECT_EQ(animator->currentStateName(), "Normal");
}

// A change of the animator's parameters, and the state it leads to.
struct ParameterCase {
    const char* what;
    std::function<void(Animator&)> set;
    const char* state;
};

TEST_F(AnimatorTest, ConditionsOnBoolsAndIntegers) {
    const ParameterCase cases[] = {
        {"nothing set", [](Animator&) {}, "Normal"},
        {"bool on", [](Animator& a) { a.SetBool("On", true); }, "Glow"},
        {"int not above 2", [](Animator& a) { a.SetInteger("Level", 2); }, "Normal"},
        {"int above 2", [](Animator& a) { a.SetInteger("Level", 3); }, "High"},
    };
    for (const ParameterCase& c : cases) {
        animator->Rebind();
        EXPECT_EQ(animator->GetInteger("Level"), 1);
        c.set(*animator);
        engine().RunFrame();
        EXPECT_EQ(animator->currentStateName(), c.state) << c.what;
    }
}

// An animator at rest in a state still takes a transition in the very frame after one
// of its parameters changes, however long it rested, and a rest after a change too.
TEST_F(AnimatorTest, AParameterSetAfterARestIsSeenInTheNextFrame) {
    const ParameterCase cases[] = {
        {"trigger", [](Animator& a) { a.SetTrigger("Pressed"); }, "Pressed"},
        {"bool on", [](Animator& a) { a.SetBool("On", true); }, "Glow"},
        {"int not above 2, then above", [](Animator& a) { a.SetInteger("Level", 2); }, "Normal"},
        {"int above 2", [](Animator& a) { a.SetInteger("Level", 3); }, "High"},
    };
    for (const ParameterCase& c : cases) {
        engine().RunFrames(5);
        EXPECT_EQ(animator->currentStateName(), "Normal") << c.what;
        c.set(*animator);
        engine().RunFrame();
        EXPECT_EQ(animator->currentStateName(), c.state) << c.what;
        if (animator->currentStateName() != "Normal") animator->Rebind();
    }
    // Set from a clip's event while it plays (a receiver of the animator's events).
    animator->animationEvent += [this](const AnimationEvent& e) {
        if (e.functionName == "half") animator->SetBool("On", true);
    };
    animator->SetTrigger("Pressed");
    engine().RunFrames(30);
    // Back in Normal at the clip's end, where On, set half-way, takes it on to Glow.
    EXPECT_EQ(animator->currentStateName(), "Glow");
}

// A clip that only poses waits for nobody: frames at rest with it playing may be caught
// up later. One that raises events, or whose state's end someone hears, keeps them due.
TEST_F(AnimatorTest, AClipThatRaisesNothingKeepsNoFrameDue) {
    animator->Play("Glow");
    engine().RunFrames(2);
    EXPECT_EQ(engine().FramesAtRest(), 0) << "Glow raises its pulse every loop";
    animator->set_fireEvents(false);
    engine().RunFrame();
    EXPECT_GT(engine().FramesAtRest(), 0) << "a loop raising nothing";
    animator->SetTrigger("Pressed");
    engine().RunFrames(2);
    EXPECT_EQ(engine().FramesAtRest(), 0) << "Pressed ends on time, and its end is heard";
}

// In a state without a clip nothing moves with time: with nothing holding, the animator
// sleeps off the frame until a parameter, a Play or a new controller wakes it, and takes
// what they lead to in the very next frame. A clip playing keeps it on.
TEST_F(AnimatorTest, WithNothingToPlayItSleepsUntilAParameterOrAPlay) {
    engine().RunFrames(2);
    EXPECT_TRUE(IsAsleep(*animator)) << "Normal plays no clip";
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
    animator->SetTrigger("Pressed");
    EXPECT_FALSE(IsAsleep(*animator));
    engine().RunFrame();
    EXPECT_EQ(animator->currentStateName(), "Pressed");
    engine().RunFrames(5);
    EXPECT_FALSE(IsAsleep(*animator)) << "Pressed plays its clip";
    engine().RunFrames(12);
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_EQ(animator->currentStateName(), "Normal");
    engine().RunFrame();
    EXPECT_TRUE(IsAsleep(*animator));

    animator->Play("Glow");
    engine().RunFrames(3);
    EXPECT_FALSE(IsAsleep(*animator)) << "a looping clip";
    animator->Play("High");
    engine().RunFrames(2);
    EXPECT_TRUE(IsAsleep(*animator));
    animator->SetInteger("Level", 1);  // no transition leaves High: awake, and asleep again
    EXPECT_FALSE(IsAsleep(*animator));
    engine().RunFrame();
    EXPECT_TRUE(IsAsleep(*animator));

    animator->set_runtimeAnimatorController(nullptr);
    engine().RunFrame();
    EXPECT_TRUE(IsAsleep(*animator)) << "no controller";
    animator->set_runtimeAnimatorController(Decode(ButtonController()));
    EXPECT_FALSE(IsAsleep(*animator));
    animator->SetBool("On", true);
    engine().RunFrame();
    EXPECT_EQ(animator->currentStateName(), "Glow");
}

TEST_F(AnimatorTest, ALoopingClipRaisesItsEventsEveryLoop) {
    animator->Play("Glow");
    engine().RunFrames(61);  // 1.0166 s: loops start at 0, 0.5, 1.0
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"pulse()@1", "pulse()@30", "pulse()@60"}));
    EXPECT_TRUE(ended.empty());
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0333f, 1e-3f);
}

TEST_F(AnimatorTest, ReEnablingResetsAndUnknownNamesWarn) {
    animator->SetTrigger("Pressed");
    engine().RunFrames(3);
    EXPECT_EQ(animator->currentStateName(), "Pressed");
    animator->set_enabled(false);
    engine().RunFrames(30);
    EXPECT_EQ(animator->currentStateName(), "Pressed");  // frozen while disabled
    animator->set_enabled(true);
    EXPECT_EQ(animator->currentStateName(), "Normal");
    animator->SetTrigger("Missing");
    animator->Play("Nowhere");
    EXPECT_EQ(errors_.size(), 2u);
    EXPECT_EQ(animator->currentStateName(), "Normal");
    EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("Glow")));
    EXPECT_FALSE(animator->HasState(0, Animator::StringToHash("Nowhere")));
    EXPECT_FLOAT_EQ(animator->GetClipLength("Pressed"), 0.25f);
}

// A state or trigger the controller lacks is a warning naming the object by its path, so
// a run's log check names the prefab that lacks it.
TEST_F(AnimatorTest, AMissingStateOrTriggerWarnsWithTheObjectsPath) {
    GameObject* window = GameObject::Create("UIWindow");
    GameObject* panel = GameObject::Create("Panel");
    panel->transform().SetParent(&window->transform());
    go->transform().SetParent(&panel->transform());
    errors_.clear();
    animator->Play("Down");
    animator->SetTrigger("play");
    animator->SetBool("Missing", true);
    EXPECT_EQ(errors_, (std::vector<std::string>{"Animator of 'UIWindow/Panel/Btn': no state named 'Down'",
                                                 "Animator of 'UIWindow/Panel/Btn': trigger 'play' does not exist",
                                                 "Animator of 'UIWindow/Panel/Btn': bool 'Missing' does not exist"}));
}

TEST_F(AnimatorTest, CopiesRunOnTheirOwnAndBadControllersAreRefused) {
    GameObject* copy = Instantiate(*go);
    auto* a2 = copy->GetComponent<Animator>();
    ASSERT_TRUE(a2);
    a2->SetTrigger("Pressed");
    engine().RunFrames(20);
    EXPECT_TRUE(ended.empty()) << "listeners stay with the original";
    EXPECT_EQ(copy->GetComponent<Receiver>()->calls.size(), 2u);
    EXPECT_TRUE(receiver->calls.empty());

    json bad = ButtonController();
    bad["transitions"].push_back({{"from", "Normal"}, {"to", "Ghost"}, {"exitTime", 1}});
    std::string error;
    EXPECT_FALSE(Decode(bad, &error));
    EXPECT_NE(error.find("unknown state"), std::string::npos) << error;
    // The state's hashes are those of its name and of its path in the base layer.
    const AnimatorStateInfo info = a2->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(a2->currentStateName(), "Normal");
    EXPECT_EQ(static_cast<std::uint32_t>(info.shortNameHash), 0x26296DD2u);  // CRC-32 of "Normal"
    EXPECT_EQ(static_cast<std::uint32_t>(info.fullPathHash), 0x251AC391u);   // of "Base Layer.Normal"
    EXPECT_EQ(static_cast<std::uint32_t>(Animator::StringToHash("123456789")), 0xCBF43926u);  // CRC-32 check value
}

}  // namespace
}  // namespace engine::anim::test
