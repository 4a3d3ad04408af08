/*
 * Runs the process-wide reset and checks what it takes and what it leaves: small resets of these
 * tests, the service registry, and the engine state that a game changes. Resets join under a name
 * and ResetAll runs them; the ones joined here append to one static list that is emptied before
 * each test. A joined reset stays for the rest of the process, so the ordering tests filter that
 * list down to their own names before they compare it.
 */
#include "core/ProcessState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/Services.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/Gestures.h"
#include "engine/Input.h"

namespace game::test {
namespace {

// Resets joined here outlive the test (the registry keeps them): they touch statics only.
std::vector<std::string>& Order() {
    // Built at the first call and kept for the process, so a reset without captures can still
    // write here in a pass that a later test starts.
    static std::vector<std::string> order;
    return order;
}

class ProcessStateTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Emptied after the base set-up, because a reset pass in there can run resets joined by an
        // earlier test, and those would leave entries.
        Order().clear();
    }
};

// The order of the given resets alone: resets joined by the other tests of this binary
// run in every pass too.
std::vector<std::string> OrderOf(std::initializer_list<const char*> names) {
    // Keeps run order and repeats. With "joined", "x" and "joining" recorded and the last two
    // names asked for in either order, the result is "joined", "joining".
    std::vector<std::string> out;
    for (const std::string& entry : Order())
        if (std::find(names.begin(), names.end(), entry) != names.end()) out.push_back(entry);
    return out;
}

bool Lists(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(ProcessStateTest, ResetsRunLatestJoinedFirstAndANameJoinsOnce) {
    ProcessState::Join("ProcessStateTest.first", [] { Order().push_back("first"); });
    ProcessState::Join("ProcessStateTest.second", [] { Order().push_back("second"); });
    // The name is taken, so this function is dropped and the first one keeps its place: the pass
    // runs "second", then "first". "first again" is in the filter below so that a replacement
    // would show up in the comparison.
    ProcessState::Join("ProcessStateTest.first", [] { Order().push_back("first again"); });
    ProcessState::ResetAll();
    EXPECT_EQ(OrderOf({"first", "second", "first again"}), (std::vector<std::string>{"second", "first"}));
    const auto joined = ProcessState::Joined();
    EXPECT_EQ(std::count(joined.begin(), joined.end(), "ProcessStateTest.first"), 1);
}

TEST_F(ProcessStateTest, AResetMayJoinAnother) {
    ProcessState::Join("ProcessStateTest.joining", [] {
        Order().push_back("joining");
        // Joins while ResetAll is still going through the resets, so the pass has to cope with the
        // set growing under it.
        ProcessState::Join("ProcessStateTest.joined", [] { Order().push_back("joined"); });
    });
    ProcessState::ResetAll();
    EXPECT_EQ(OrderOf({"joining", "joined"}), std::vector<std::string>{"joining"})
        << "what joins during the pass is fresh";
    Order().clear();
    ProcessState::ResetAll();
    // In the second pass "joined" is the later one and runs first. "joining" then joins it once
    // more, which changes nothing, as the name is known.
    EXPECT_EQ(OrderOf({"joining", "joined"}), (std::vector<std::string>{"joined", "joining"}));
}

class IPinged {
public:
    static constexpr std::string_view ServiceName = "IPinged";
    [[maybe_unused]] static IPinged& Null();
    virtual ~IPinged() = default;
};
[[maybe_unused]] IPinged& IPinged::Null() {
    static IPinged null;
    return null;
}
ISLAND_SERVICE(IPinged);

// The service registry, the event bus and the layers below join without being asked.
TEST_F(ProcessStateTest, TheCoreStateAndTheLayersBelowJoinOnTheirOwn) {
    const auto joined = ProcessState::Joined();
    for (const char* name : {"Services", "EventCenter", "KTDebug", "pivotra::KTLogger", "engine::PlayerPrefs",
                             "engine::Screen", "engine::assets::PrefabRegistry"})
        EXPECT_TRUE(Lists(joined, name)) << name;

    IPinged pinged;
    // The provider is a local and names itself as owner; the pass below withdraws it before it
    // goes out of scope.
    Services::Provide<IPinged>(pinged, &pinged);
    ProcessState::ResetAll();
    EXPECT_FALSE(Services::Has<IPinged>());
}

// What the game changed in the engine goes; what the fixture set up (the test's folders,
// its capture of the console) stays.
TEST_F(ProcessStateTest, TheEngineLosesTheGamesChangesAndKeepsItsFixture) {
    const auto joined = ProcessState::Joined();
    for (const char* name : {"engine::Application", "engine::Console", "engine::Input", "engine::Gestures",
                             "pivotra::KTHttpClient", "pivotra::KTDeviceInfo"})
        EXPECT_TRUE(Lists(joined, name)) << name;

    // Read before the pass, to be compared with the path after it.
    const std::string folder = engine::Application::persistentDataPath();
    engine::Application::set_targetFrameRate(30);
    engine::Application::OpenURL("https://example.com");
    engine::Application::Quit(3);
    engine::Console::SetStackTraceEnabled(engine::LogType::Log, true);
    engine::Input::InjectKeyDown(engine::KeyCode::A);
    engine::Input::BeginFrame();
    // This assertion and the one on the finger make sure there is input to lose; without them the
    // checks after the reset could pass on nothing.
    ASSERT_TRUE(engine::Input::GetKey(engine::KeyCode::A));
    engine::Gestures::OnFingerDown += [](const engine::Finger&) {};
    engine::Gestures::Sample(true, {10, 10}, 0.1f);
    ASSERT_EQ(engine::Gestures::FingerCount(), 1);

    ProcessState::ResetAll();

    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_TRUE(engine::Application::OpenedURLs().empty());
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    EXPECT_EQ(engine::Application::persistentDataPath(), folder) << "never the user's own folder";
    EXPECT_FALSE(engine::Console::IsStackTraceEnabled(engine::LogType::Log));
    // Drops whatever the pass itself logged, since the next comparison wants exactly one line.
    logs_.clear();
    engine::Console::Log("after the reset");
    EXPECT_EQ(logs_, std::vector<std::string>{"after the reset"}) << "the fixture's capture stays";
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::A));
    EXPECT_EQ(engine::Gestures::FingerCount(), 0);
    EXPECT_EQ(engine::Gestures::OnFingerDown.Count(), 0u);
}

}  // namespace
}  // namespace game::test
