#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <ext/stdio_filebuf.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "apps/island-client/EventAwaits.h"
#include "apps/island-client/HelpText.h"
#include "apps/island-client/StdinDriver.h"
#include "apps/island-client/Terminal.h"
#include "core/EventCenter.h"
#include "core/EventCenterCensus.h"
#include "core/ProcessState.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/MainThreadQueue.h"
#include "engine/Time.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/tests/UIFixture.h"

namespace {

// Each test starts and ends with the process as the one reset leaves it: no quit asked,
// no input injected. The engine's state joins with the service registry's first use,
// which these tests may never make, so it is joined here.
class StdinDriver : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override { Fresh(); }
    static void Fresh() {
        game::ProcessState::JoinLowerLayers();
        game::ProcessState::ResetAll();
    }
};

TEST_F(StdinDriver, CommandsBecomeInputOnTheNextFrame) {
    using engine::Input;
    using engine::KeyCode;
    struct Case {
        const char* line;
        bool ok;
    } cases[] = {
        {"key Escape", true}, {"key q", true},       {"down 10 20", true}, {"move 11 21", true},
        {"up 11 21", true},   {"", true},            {"key Nope", false},  {"down 1", false},
        {"down 1 y", false},  {"down 1 2 3", false}, {"up", false}, {"move Canvas/Cell", true}, {"jump", false},       {"tap", false},       {"windows", true}, {"state", true},
        {"census", true}, {"buttons", true},
        {"tap Login/LoginButtons/LoginButton/Group/GuestButton", true}, {"type", false},
        {"type Panel/Input ABCD", true}, {"type Panel/Input", true}, {"console", false}, {"console @FPS", true},
        {"shown", false}, {"shown UIMyFriends/Container/Tab/TabGroup/ChatTab/Notice", true},
        {"quit", true},
    };
    for (const Case& c : cases) EXPECT_EQ(island::ApplyCommand(c.line).empty(), c.ok) << c.line;
    EXPECT_FALSE(engine::Application::IsQuitRequested()) << "queued on the main thread";
    engine::MainThreadQueue::Main().Drain();
    EXPECT_FALSE(engine::Application::IsQuitRequested()) << "behind the tap before it, which waits for its target";
    engine::MainThreadQueue::Main().Clear();  // the waiting tap dropped, and the quit with it
    EXPECT_TRUE(island::ApplyCommand("quit").empty());
    engine::MainThreadQueue::Main().Drain();
    EXPECT_TRUE(engine::Application::IsQuitRequested());

    Input::Reset();
    island::ApplyCommand("key Escape");
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    island::ApplyCommand("down 10 20");
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition().x, 10);
    engine::MainThreadQueue::Main().Clear();
}

// "census" asks the client's counts on the engine thread, not on the reader's.
TEST_F(StdinDriver, CensusRunsTheClientsCountsOnTheMainThread) {
    int asked = 0;
    island::SetCensusDump([&] {
        ++asked;
        return std::string("listeners=0 objects=0 windows=0 bundles=0 assets=0");
    });
    EXPECT_TRUE(island::ApplyCommand("census").empty());
    EXPECT_EQ(asked, 0) << "queued on the main thread";
    engine::MainThreadQueue::Main().Drain();
    EXPECT_EQ(asked, 1);
    island::SetCensusDump(nullptr);
}

// A script ending in "quit" gets the answers of the lines before it: the quit waits
// behind them on the main thread instead of ending the run first.
TEST_F(StdinDriver, QuitRunsAfterTheCommandsBeforeIt) {
    std::vector<std::string> order;
    island::SetWindowsDump([&] {
        order.push_back(engine::Application::IsQuitRequested() ? "windows after the quit" : "windows");
        return std::string("no windows");
    });
    EXPECT_TRUE(island::ApplyCommand("windows").empty());
    EXPECT_TRUE(island::ApplyCommand("quit").empty());
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    engine::MainThreadQueue::Main().Drain();
    EXPECT_EQ(order, std::vector<std::string>{"windows"});
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    island::SetWindowsDump(nullptr);
}

// The verbs the help lists: the first word of each line indented by two spaces (wider
// indents continue the line above).
std::vector<std::string> HelpVerbs(std::string_view help) {
    std::vector<std::string> verbs;
    std::istringstream in{std::string(help)};
    std::string line;
    while (std::getline(in, line))
        if (line.size() > 2 && line.starts_with("  ") && line[2] != ' ') verbs.push_back(line.substr(2, line.find(' ', 2) - 2));
    return verbs;
}

TEST_F(StdinDriver, TheHelpListsEveryCommandOfTheTableAndNoOther) {
    std::vector<std::string> table;
    for (std::string_view verb : island::CommandVerbs()) table.emplace_back(verb);
    EXPECT_EQ(HelpVerbs(island::CommandsText()), table) << island::CommandsText();
    EXPECT_THAT(table, testing::Contains("help"));
    for (const std::string& verb : table)
        EXPECT_THAT(island::ApplyCommand(verb), testing::Not(testing::HasSubstr("unknown command"))) << verb;
    EXPECT_THAT(island::ApplyCommand("jump"), testing::HasSubstr("unknown command 'jump'"));
    // The options' help is a separate list, printed first by --help.
    EXPECT_THAT(island::UsageText(), testing::StartsWith("usage: island-client"));
    EXPECT_THAT(island::UsageText(), testing::HasSubstr("--log-level"));
    engine::MainThreadQueue::Main().Clear();
}

// The help's example of a tap is a path a person can type at the login window: the
// object is named "Login" (the login flow test finds the guest button there).
TEST_F(StdinDriver, TheHelpsTapExampleIsTheGuestButtonsPath) {
    const std::string help(island::CommandsText());
    const std::string button = "LoginButtons/LoginButton/Group/GuestButton";
    const std::size_t at = help.find(button);
    ASSERT_NE(at, std::string::npos) << help;
    const std::size_t start = help.find_last_of(" \n", at) + 1;
    EXPECT_EQ(help.substr(start, at + button.size() - start), "Login/" + button);
}

TEST_F(StdinDriver, HelpPrintsTheCommandList) {
    testing::internal::CaptureStdout();
    EXPECT_EQ("", island::ApplyCommand("help"));
    EXPECT_EQ(std::string(island::CommandsText()), testing::internal::GetCapturedStdout());
}

}  // namespace

namespace {

// Runs the engine thread's queue until `done` holds, within a bound of rounds.
template <class F>
bool PumpUntil(F done) {
    for (int i = 0; i < 200000 && !done(); ++i) {
        engine::MainThreadQueue::Main().Drain();
        std::this_thread::yield();
    }
    return done();
}

// "wait N" holds the lines after it for N frames of the engine (queue drains here).
TEST_F(StdinDriver, LinesAfterAWaitRunFramesLater) {
    EXPECT_EQ(island::WaitedFrames("wait 3"), 3);
    EXPECT_EQ(island::WaitedFrames("wait"), 0);
    EXPECT_EQ(island::WaitedFrames("wait -2"), 0);
    EXPECT_EQ(island::WaitedFrames("await 3"), 0);
    EXPECT_FALSE(island::ApplyCommand("wait").empty());
    EXPECT_FALSE(island::ApplyCommand("wait 0").empty());
    EXPECT_TRUE(island::ApplyCommand("wait 5").empty());

    engine::Application::Reset();
    static std::istringstream script;  // the detached reader may outlive the test
    script.clear();  // a repeated run finds the last one's end of file
    script.str("wait 3\nquit\n");
    int drains = 0;
    {
        island::StdinDriver driver(script);
        for (int i = 0; i < 200000 && !engine::Application::IsQuitRequested(); ++i) {
            if (engine::MainThreadQueue::Main().Drain() > 0) ++drains;
            std::this_thread::yield();
        }
        EXPECT_TRUE(engine::Application::IsQuitRequested());
    }
    EXPECT_GE(drains, 4) << "three frames of waiting, then the quit";
    engine::MainThreadQueue::Main().Clear();
}

TEST_F(StdinDriver, LinesAfterAnAwaitWaitForTheEvent) {
    using engine::Input;
    EXPECT_EQ(island::AwaitedEvent("await GameStart"), "GameStart");
    EXPECT_EQ(island::AwaitedEvent("await"), "");
    EXPECT_EQ(island::AwaitedEvent("key q"), "");
    EXPECT_EQ(island::AwaitedPayload("await GameStart"), std::nullopt);
    EXPECT_EQ(island::AwaitedPayload("await StealStatus  Inactive "), "Inactive");
    EXPECT_EQ(island::AwaitedPayload("await Tip Gift code ABCD"), "Gift code ABCD");
    EXPECT_FALSE(island::ApplyCommand("await").empty());
    EXPECT_TRUE(island::ApplyCommand("await GameStart").empty());

    std::mutex mutex;
    std::vector<std::string> awaited;
    std::function<void(const std::string&)> raise;
    island::SetEventAwaiter([&](const std::string& event, const std::optional<std::string>&,
                                std::function<void(const std::string&)> raised) -> std::function<void()> {
        std::lock_guard lock(mutex);
        awaited.push_back(event);
        raise = std::move(raised);
        return {};
    });
    // Static: the reader thread is detached and may still be at the stream's end.
    static std::istringstream script;
    script.clear();
    script.str("await GameStart\nquit\n");
    {
        island::StdinDriver driver(script);
        ASSERT_TRUE(PumpUntil([&] {
            std::lock_guard lock(mutex);
            return raise != nullptr;
        }));
        EXPECT_FALSE(engine::Application::IsQuitRequested()) << "the line after the await waits";
        {
            std::lock_guard lock(mutex);
            raise("");
            raise("");  // a second call changes nothing
        }
        EXPECT_TRUE(PumpUntil([] { return engine::Application::IsQuitRequested(); }));
    }
    EXPECT_EQ(awaited, std::vector<std::string>{"GameStart"});
    island::SetEventAwaiter(nullptr);
    engine::MainThreadQueue::Main().Clear();
}

// "wait EVENT [SECONDS]": the lines after it wait for the event, within game seconds.
TEST_F(StdinDriver, AWaitForAnEventEndsTheRunWhenItsTimeRunsOut) {
    using island::WaitedEventLine;
    struct Parse {
        const char* line;
        std::optional<WaitedEventLine> wait;
        bool ok;
    } parses[] = {
        {"wait GameStart", WaitedEventLine{"GameStart", island::kWaitSeconds}, true},
        {"wait ChatJoinRoomSucc 20", WaitedEventLine{"ChatJoinRoomSucc", 20}, true},
        {"wait OpenWindow 0.5", WaitedEventLine{"OpenWindow", 0.5}, true},
        {"wait 3", std::nullopt, true},
        {"wait GameStart 0", std::nullopt, false},
        {"wait GameStart -1", std::nullopt, false},
        {"wait GameStart soon", std::nullopt, false},
        {"wait GameStart 5 more", std::nullopt, false},
        {"await GameStart", std::nullopt, true},
    };
    for (const Parse& p : parses) {
        EXPECT_EQ(island::WaitedEvent(p.line), p.wait) << p.line;
        EXPECT_EQ(island::ApplyCommand(p.line).empty(), p.ok) << p.line;
    }
    engine::MainThreadQueue::Main().Clear();

    struct Case {
        const char* name;
        bool raise;
        int exitCode;
        std::vector<std::string> ran;
    } cases[] = {
        {"raised in time", true, 0, {"windows"}},
        {"never raised", false, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Application::Reset();
        std::vector<std::string> ran;
        island::SetWindowsDump([&] {
            ran.push_back("windows");
            return std::string();
        });
        std::function<void(const std::string&)> raise;
        std::vector<std::string> awaited;
        island::SetEventAwaiter([&](const std::string& event, const std::optional<std::string>&,
                                    std::function<void(const std::string&)> raised) -> std::function<void()> {
            awaited.push_back(event);
            raise = std::move(raised);
            return {};
        });
        engine::Engine engine(engine::Engine::Options{});
        // Static: the detached reader may still be at the stream's end after the test.
        static std::istringstream scripts[2];
        std::istringstream& script = scripts[c.raise ? 0 : 1];
        script.clear();
        script.str("wait Ready 2\nwindows\nquit\n");
        {
            island::StdinDriver driver(script);
            // The reader thread hands the line over when it gets to run; the seconds count
            // from then.
            for (int i = 0; i < 200000 && awaited.empty(); ++i) {
                engine.RunFrame();
                std::this_thread::yield();
            }
            ASSERT_EQ(awaited.size(), 1u);
            engine.RunFrames(10);
            if (c.raise) raise("");
            for (int i = 0; i < 200000 && !engine::Application::IsQuitRequested(); ++i) {
                engine.RunFrame();
                std::this_thread::yield();
            }
        }
        EXPECT_TRUE(engine::Application::IsQuitRequested());
        EXPECT_EQ(engine::Application::quitExitCode(), c.exitCode);
        EXPECT_EQ(awaited, std::vector<std::string>{"Ready"});
        if (!c.raise) {
            // Nothing later runs, however long the game goes on.
            engine.RunFrames(10);
        }
        EXPECT_EQ(ran, c.ran);
        island::SetEventAwaiter(nullptr);
        island::SetWindowsDump(nullptr);
        engine::MainThreadQueue::Main().Clear();
    }
}

// "await EVENT": bounded as "wait EVENT" is, by kAwaitSeconds of game time, so a script
// that awaits an event the game raised before the line (or never raises) ends, naming it,
// rather than holding the client until it is killed.
TEST_F(StdinDriver, AnAwaitEndsTheRunNamingItsEventWhenItsBoundRunsOut) {
    struct Case {
        const char* name;
        std::optional<double> raiseAfter;  // game seconds after the await began; none: never
        int exitCode;
        std::vector<std::string> ran;
    } cases[] = {
        {"raised just inside the bound", island::kAwaitSeconds - 5, 0, {"windows"}},
        {"never raised", std::nullopt, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Application::Reset();
        std::vector<std::string> ran;
        island::SetWindowsDump([&] {
            ran.push_back("windows");
            return std::string();
        });
        std::function<void(const std::string&)> raise;
        bool cancelled = false;
        island::SetEventAwaiter([&](const std::string&, const std::optional<std::string>&,
                                    std::function<void(const std::string&)> raised) -> std::function<void()> {
            raise = std::move(raised);
            return [&cancelled] { cancelled = true; };
        });
        engine::Engine engine(engine::Engine::Options{});
        static std::istringstream scripts[2];  // the detached reader may outlive the test
        std::istringstream& script = scripts[c.raiseAfter ? 0 : 1];
        script.clear();
        script.str("await Ready now\nwindows\nquit\n");
        testing::internal::CaptureStdout();
        {
            island::StdinDriver driver(script);
            for (int i = 0; i < 200000 && !raise; ++i) {
                engine.RunFrame();
                std::this_thread::yield();
            }
            ASSERT_TRUE(raise);
            const double start = engine::Time::unscaledTimeAsDouble();
            for (int i = 0; i < 400000 && !engine::Application::IsQuitRequested(); ++i) {
                if (c.raiseAfter && raise && engine::Time::unscaledTimeAsDouble() - start >= *c.raiseAfter) {
                    raise("now");
                    raise = nullptr;
                }
                engine.RunFrame();
                std::this_thread::yield();
            }
        }
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(engine::Application::IsQuitRequested());
        EXPECT_EQ(engine::Application::quitExitCode(), c.exitCode);
        if (!c.raiseAfter) {
            EXPECT_THAT(out, testing::HasSubstr("await: Ready now was not raised within 300 seconds"));
            EXPECT_TRUE(cancelled) << "its listener stays on the bus";
            engine.RunFrames(10);
        }
        EXPECT_EQ(ran, c.ran);
        island::SetEventAwaiter(nullptr);
        island::SetWindowsDump(nullptr);
        engine::MainThreadQueue::Main().Clear();
    }
}

TEST_F(StdinDriver, LinesAfterAnUntilWaitUntilTheStateLineHoldsTheText) {
    EXPECT_EQ(island::UntilText("until spinning=0 input=1 "), "spinning=0 input=1");
    EXPECT_EQ(island::UntilText("until"), "");
    EXPECT_EQ(island::UntilText("await spinning=0"), "");
    EXPECT_FALSE(island::ApplyCommand("until").empty());
    EXPECT_TRUE(island::ApplyCommand("until spinning=0").empty());

    std::atomic<int> checks{0};
    std::atomic<bool> atRest{false};
    island::SetStateDump([&] {
        ++checks;
        return std::string(atRest ? "coins=1 spinning=0 input=1" : "coins=1 spinning=1 input=1");
    });
    static std::istringstream script;
    script.clear();
    script.str("until spinning=0 input=1\nquit\n");
    {
        island::StdinDriver driver(script);
        ASSERT_TRUE(PumpUntil([&] { return checks >= 3; }));
        EXPECT_FALSE(engine::Application::IsQuitRequested()) << "the line after the until waits";
        atRest = true;
        EXPECT_TRUE(PumpUntil([] { return engine::Application::IsQuitRequested(); }));
    }
    island::SetStateDump(nullptr);
    engine::MainThreadQueue::Main().Clear();
}

// Runs frames of the engine on its virtual clock until `done` holds, within a bound.
template <class F>
bool RunUntil(engine::Engine& engine, F done) {
    for (int i = 0; i < 200000 && !done(); ++i) {
        engine.RunFrame();
        std::this_thread::yield();
    }
    return done();
}

// The client's hooks over a real event bus: the awaits' listeners and the sign-in's
// once-raised events; "state" answers "coins=1" and counts its answers.
class DriverOverTheBus : public StdinDriver {
protected:
    void SetUp() override {
        StdinDriver::SetUp();
        // On the bus as it is after its reset.
        awaitsOwned = std::make_unique<island::EventAwaits>(nullptr);
        onceOwned = std::make_unique<island::OnceASignIn>(nullptr);
        island::SetEventAwaiter([this](const std::string& event, const std::optional<std::string>& payload,
                                       island::EventAwaits::Raised raised) -> std::function<void()> {
            const long long id = awaitsOwned->Await(event, payload, std::move(raised));
            return [this, event, id] { awaitsOwned->Cancel(event, id); };
        });
        island::SetEarlierRaiseFinder([this](const std::string& event, const std::optional<std::string>& payload)
                                          -> std::optional<island::EarlierRaise> {
            const auto raise = onceOwned->Raised(event, payload);
            if (!raise) return std::nullopt;
            return island::EarlierRaise{raise->frame, raise->seen};
        });
        island::SetStateDump([this] {
            ++states;
            return std::string("coins=1");
        });
    }
    void TearDown() override {
        island::SetEventAwaiter(nullptr);
        island::SetEarlierRaiseFinder(nullptr);
        island::SetStateDump(nullptr);
        engine::MainThreadQueue::Main().Clear();
        onceOwned.reset();
        awaitsOwned.reset();
        StdinDriver::TearDown();
    }
    std::size_t Listening(const std::string& event) {
        const auto counts = game::EventCenterCensus::ListenerCounts();
        const auto it = counts.find(event);
        return it == counts.end() ? 0 : it->second;
    }

    // A new engine for each run: an engine that has delivered a quit runs no more frames.
    void NewRun() {
        engineOwned.reset();
        engine::Application::Reset();
        engineOwned = std::make_unique<engine::Engine>(engine::Engine::Options{});
    }

    std::unique_ptr<engine::Engine> engineOwned = std::make_unique<engine::Engine>(engine::Engine::Options{});
    engine::Engine& Frames() { return *engineOwned; }
    std::unique_ptr<island::EventAwaits> awaitsOwned;
    std::unique_ptr<island::OnceASignIn> onceOwned;
    std::atomic<int> states{0};
};

// "GameStart" comes once a sign-in, often before a person has typed anything: an await
// typed after it answers at once with its frame, and the line after it runs. After a
// logout the next sign-in's raise is awaited.
TEST_F(DriverOverTheBus, AnAwaitForAnEventOfTheSignInRaisedBeforeAnswersAtOnce) {
    Frames().RunFrames(5);
    const int raisedAt = engine::Time::frameCount();
    game::EventCenter::Invoke(game::EventNames::GameStart);
    Frames().RunFrames(5);
    static std::istringstream first;  // the detached reader may outlive the test
    first.clear();
    first.str("await GameStart\nstate\nquit\n");
    testing::internal::CaptureStdout();
    {
        island::StdinDriver driver(first);
        EXPECT_TRUE(RunUntil(Frames(), [] { return engine::Application::IsQuitRequested(); }));
    }
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_THAT(out, testing::HasSubstr("await: GameStart at frame " + std::to_string(raisedAt) +
                                        " (raised before the await)\nstate: coins=1\n"));
    EXPECT_EQ(states, 1);
    EXPECT_EQ(Listening("GameStart"), 1u) << "the sign-in's own listener alone";

    NewRun();
    game::EventCenter::Invoke(game::OwnedEventName::FromRuntimeText("Logout"));
    static std::istringstream second;
    second.clear();
    second.str("await GameStart\nstate\nquit\n");
    testing::internal::CaptureStdout();
    int signedInAt = 0;
    {
        island::StdinDriver driver(second);
        EXPECT_TRUE(RunUntil(Frames(), [&] { return Listening("GameStart") == 2; }));
        Frames().RunFrames(30);
        EXPECT_EQ(states, 1) << "the line after the await waits for the next sign-in";
        signedInAt = engine::Time::frameCount();
        game::EventCenter::Invoke(game::EventNames::GameStart);
        EXPECT_TRUE(RunUntil(Frames(), [] { return engine::Application::IsQuitRequested(); }));
    }
    out = testing::internal::GetCapturedStdout();
    EXPECT_THAT(out, testing::HasSubstr("await: waiting for GameStart"));
    EXPECT_THAT(out, testing::HasSubstr("await: GameStart at frame " + std::to_string(signedInAt) + "\nstate: coins=1\n"));
    EXPECT_EQ(states, 2);
}

// Input that ends without "quit" (a file of commands, a closed pipe) ends the run as
// "quit" would, after the lines before it; kept running, the client goes on.
TEST_F(DriverOverTheBus, TheEndOfInputQuitsAfterTheLinesBeforeItUnlessKeptRunning) {
    struct Case {
        const char* name;
        bool keepRunning;
    } cases[] = {{"quits", false}, {"kept running", true}};
    static std::istringstream scripts[2];  // the detached reader may outlive the test
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewRun();
        states = 0;
        std::istringstream& script = scripts[c.keepRunning ? 1 : 0];
        script.clear();
        script.str("wait 3\nstate\n");
        island::StdinDriver driver(script, {.keepRunning = c.keepRunning});
        ASSERT_TRUE(RunUntil(Frames(), [&] { return states == 1; }));
        Frames().RunFrames(300);
        EXPECT_EQ(engine::Application::IsQuitRequested(), !c.keepRunning);
        EXPECT_EQ(engine::Application::quitExitCode(), 0);
    }
}

// A line typed while an await waits is queued behind it, and the terminal says so.
TEST_F(DriverOverTheBus, ALineTypedWhileAnAwaitWaitsIsQueuedAndSaysSo) {
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "queued-terminal.log";
    std::filesystem::remove(file);
    island::TerminalLog log(file, island::LogLevel::Error);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // Left for the detached reader, which may outlive the test.
    static std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> buffer;
    static std::unique_ptr<std::istream> typed;
    buffer = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(fds[0], std::ios::in);
    typed = std::make_unique<std::istream>(buffer.get());
    const auto type = [&](std::string_view text) { ASSERT_EQ(::write(fds[1], text.data(), text.size()), ssize_t(text.size())); };
    const auto shown = [&] {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    testing::internal::CaptureStdout();
    {
        island::StdinDriver driver(*typed, {.tellQueued = true});
        type("await Ready\n");
        EXPECT_TRUE(RunUntil(Frames(), [&] { return Listening("Ready") == 1; }));
        type("state\n");
        ::close(fds[1]);
        EXPECT_TRUE(RunUntil(Frames(), [&] { return shown().find("input: queued until Ready is raised: state") != std::string::npos; }));
        EXPECT_EQ(states, 0);
        game::EventCenter::Invoke(game::OwnedEventName::FromRuntimeText("Ready"));
        EXPECT_TRUE(RunUntil(Frames(), [] { return engine::Application::IsQuitRequested(); }));
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(states, 1) << "the queued line ran once the await was answered";
    EXPECT_THAT(shown(), testing::HasSubstr("await: waiting for Ready"));
}

}  // namespace

namespace {

// A script's lines run in turn: a line that reads or waits comes after the taps before
// it, and a quit after a tap still waiting for its target. "Canvas/Later" appears a
// second into the run, so a tap on it waits; its click prints "clicked" and shows
// "Canvas/Mark", which is what the reads that follow see. "Canvas/Away" lies off the
// screen. "wait Ready" is never answered.
struct ScriptCase {
    const char* name;
    const char* script;
    int exitCode;
    const char* said;
};

class ScriptInTurn : public engine::ui::test::UITest, public testing::WithParamInterface<ScriptCase> {
protected:
    void TearDown() override {
        island::SetStateDump(nullptr);
        island::SetWindowsDump(nullptr);
        island::SetCensusDump(nullptr);
        island::SetEventAwaiter(nullptr);
        engine::MainThreadQueue::Main().Clear();
        UITest::TearDown();
    }
};

TEST_P(ScriptInTurn, ALineRunsAfterTheTapsBeforeIt) {
    using engine::Application;
    const ScriptCase& c = GetParam();
    int clicks = 0;
    auto* later = Graphic("Later", {0, 0}, {200, 100})->gameObject().AddComponent<engine::ui::Button>();
    engine::GameObject* mark = &Rect("Mark", {0, 300}, {50, 50})->gameObject();
    mark->SetActive(false);
    later->onClick().AddListener([&] {
        ++clicks;
        mark->SetActive(true);
        island::PrintToTerminal("clicked");
    });
    later->gameObject().SetActive(false);
    Graphic("Away", {static_cast<float>(engine::Screen::width()), 0}, {200, 100})
        ->gameObject()
        .AddComponent<engine::ui::Button>();
    const auto clicked = [&] { return "clicks=" + std::to_string(clicks); };
    island::SetStateDump(clicked);
    island::SetWindowsDump([&] { return "open: " + clicked(); });
    island::SetCensusDump(clicked);
    island::SetEventAwaiter([](const std::string&, const std::optional<std::string>&,
                               std::function<void(const std::string&)>) -> std::function<void()> { return {}; });
    static std::deque<std::istringstream> scripts;  // the detached reader may outlive the test
    std::istringstream& script = scripts.emplace_back(c.script);
    testing::internal::CaptureStdout();
    {
        island::StdinDriver driver(script);
        // The frames count from the tap's arrival, however late the driver's threads start.
        for (int i = 0; i < 200000 && engine::MainThreadQueue::Main().Empty(); ++i) std::this_thread::yield();
        for (int frame = 0; frame < 200000 && !Application::IsQuitRequested(); ++frame) {
            if (frame == 60) later->gameObject().SetActive(true);
            driver.HoldFrameForReadyInput();
            engine().RunFrame();
            std::this_thread::yield();
        }
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(Application::IsQuitRequested()) << out;
    EXPECT_EQ(Application::quitExitCode(), c.exitCode) << out;
    EXPECT_THAT(out, testing::HasSubstr(c.said));
}

const ScriptCase kScriptCases[] = {
    {"OffScreenTapThenQuitEndsWithOne", "tap Canvas/Away\nquit\n", 1, "tap: 'Canvas/Away' lies off the screen at"},
    {"OffScreenTapThenTheEndOfInputEndsWithOne", "tap Canvas/Away\n", 1, "tap: 'Canvas/Away' lies off the screen at"},
    {"QuitWaitsForTheTap", "tap Canvas/Later\nquit\n", 0, "clicked\n"},
    {"StateAfterTheTap", "tap Canvas/Later\nstate\nquit\n", 0, "clicked\nstate: clicks=1\n"},
    {"WindowsAfterTheTap", "tap Canvas/Later\nwindows\nquit\n", 0, "clicked\nopen: clicks=1\n"},
    {"CensusAfterTheTap", "tap Canvas/Later\ncensus\nquit\n", 0, "clicked\ncensus at frame "},
    {"ShownAfterTheTap", "tap Canvas/Later\nshown Canvas/Mark\nquit\n", 0, "clicked\nshown: Canvas/Mark at frame "},
    {"ButtonsAfterTheTap", "tap Canvas/Later\nbuttons\nquit\n", 0, "clicked\nbuttons at frame "},
    {"UntilFromTheTap", "tap Canvas/Later\nuntil clicks=\nquit\n", 0, "clicked\nuntil: clicks= at frame "},
    {"WaitFramesFromTheTap", "tap Canvas/Later\nwait 2\nhelp\nquit\n", 0, "clicked\ncommands on standard input"},
    {"WaitSecondsFromTheTap", "tap Canvas/Later\nwait Ready 0.5\nquit\n", 1,
     "clicked\nwait: Ready was not raised within 0.5 seconds\n"},
};

INSTANTIATE_TEST_SUITE_P(Lines, ScriptInTurn, testing::ValuesIn(kScriptCases),
                         [](const testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

}  // namespace
