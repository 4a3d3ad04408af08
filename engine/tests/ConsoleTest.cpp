/*
 * Checks the path of a log message: from any thread to standard error or the output set in its
 * place, and from the engine thread to the listeners as well. It also covers which kinds carry a
 * stack trace, and that a trace's frames are named late and once. The console is static, so the
 * fixture resets it around each test, keeps it off standard error and collects what listeners
 * receive. Tests that look at standard error turn it on and capture it themselves.
 */
#include "engine/Console.h"
#include "engine/ConsoleOutput.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>
#include <cstdio>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Outside any anonymous namespace, so that the names the tests look for are whole.
namespace trace_names {
// Kept out of line so that it has a frame of its own in the trace. Returning a string leaves work
// to do after the call, so the call is not the last act of the function and its frame stays.
[[gnu::noinline]] std::string FirstCaller() {
    Console::LogError("first");
    return {};
}
// A second name, so that a test can tell whether a trace names its own caller or repeats the one
// before.
[[gnu::noinline]] std::string SecondCaller() {
    Console::LogError("second");
    return {};
}
}  // namespace trace_names

namespace {

namespace app {
// Sits in an unnamed namespace inside engine, and the full path to it is part of the text that the
// exception test expects.
struct QuotaExceeded : std::runtime_error {
    using std::runtime_error::runtime_error;
};
}  // namespace app

struct Message {
    // A copy, because the listener is handed a view that need not outlast the call.
    std::string text;
    StackTrace trace;  // kept unread: reading it names its frames
    LogType type;
};

class ConsoleTest : public testing::Test {
protected:
    void SetUp() override {
        // Comes first, since a reset drops the listeners; the one added below would be lost if it
        // ran later.
        Console::Reset();
        Console::SetStderrEnabled(false);
        Console::messageReceived += [this](std::string_view text, const StackTrace& trace, LogType type) {
            messages.push_back({std::string(text), trace, type});
        };
    }
    // Drops the listener before the fixture, whose members it writes to, is gone.
    void TearDown() override { Console::Reset(); }

    std::vector<Message> messages;
};

TEST_F(ConsoleTest, EachKindArrivesWithATraceOnlyWhereItCarriesOne) {
    struct Case {
        LogType type;
        bool trace;
    };
    const Case cases[] = {{LogType::Log, false},  {LogType::Warning, false},  {LogType::Error, true},
                          {LogType::Assert, true}, {LogType::Exception, true}};
    for (const Case& c : cases) {
        // The loop shares one list, so it is emptied for each kind and index 0 is the message just
        // written.
        messages.clear();
        Console::Write(c.type, "hello");
        ASSERT_EQ(1u, messages.size()) << ToString(c.type);
        EXPECT_EQ("hello", messages[0].text);
        EXPECT_EQ(c.type, messages[0].type);
        EXPECT_EQ(c.trace, !messages[0].trace.text().empty()) << ToString(c.type);
    }
    messages.clear();
    Console::Log("l");
    Console::LogWarning("w");
    Console::LogError("e");
    ASSERT_EQ(3u, messages.size());
    EXPECT_EQ(LogType::Log, messages[0].type);
    EXPECT_EQ(LogType::Warning, messages[1].type);
    EXPECT_EQ(LogType::Error, messages[2].type);
}

TEST_F(ConsoleTest, StackTracesCanBeSwitchedPerKind) {
    // The opposite of the defaults for both kinds, so neither check below can pass by default.
    Console::SetStackTraceEnabled(LogType::Log, true);
    Console::SetStackTraceEnabled(LogType::Error, false);
    Console::Log("l");
    Console::LogError("e");
    ASSERT_EQ(2u, messages.size());
    // "0#" starts the first frame of a trace.
    EXPECT_THAT(messages[0].trace.text(), testing::HasSubstr("0#"));
    EXPECT_EQ("", messages[1].trace.text());

    Console::Reset();
    EXPECT_TRUE(Console::IsStackTraceEnabled(LogType::Error));
    EXPECT_FALSE(Console::IsStackTraceEnabled(LogType::Log));
}

TEST_F(ConsoleTest, EveryNewTraceNamesItsFrames) {
    // Naming hands the symbol table's pages back; the next naming reads them again.
    for (int round = 0; round < 2; ++round) {
        messages.clear();
        // The two callers must show up under their own names in both rounds, so naming one trace
        // may not spoil the next.
        trace_names::FirstCaller();
        trace_names::SecondCaller();
        ASSERT_EQ(2u, messages.size());
        EXPECT_THAT(messages[0].trace.text(), testing::HasSubstr("trace_names::FirstCaller"));
        EXPECT_THAT(messages[1].trace.text(), testing::HasSubstr("trace_names::SecondCaller"));
    }
}

// The process reset puts the trace switches back and keeps the host's listener, standard
// error and output.
TEST_F(ConsoleTest, TheGamesChangesGoAndTheHostsSetUpStays) {
    Console::SetStackTraceEnabled(LogType::Log, true);
    Console::SetStackTraceEnabled(LogType::Error, false);
    std::vector<std::string> output;
    SetConsoleOutput([&output](LogType, std::string_view text) { output.emplace_back(text); });

    Console::ResetGameChanges();
    EXPECT_FALSE(Console::IsStackTraceEnabled(LogType::Log));
    EXPECT_TRUE(Console::IsStackTraceEnabled(LogType::Error));
    Console::Log("kept");
    ASSERT_EQ(messages.size(), 1u) << "the listener stays";
    EXPECT_EQ(messages[0].text, "kept");
    EXPECT_TRUE(messages[0].trace.text().empty());
    // The output was set while standard error was off. It does not get the message, as the switch
    // governs both.
    EXPECT_TRUE(output.empty()) << "standard error stays off, and the output with it";
    // The output refers to the local vector, so it is taken off before the vector goes; the reset
    // in TearDown() would come too late.
    SetConsoleOutput({});
}

TEST_F(ConsoleTest, ExceptionTextNamesTheDynamicType) {
    try {
        // Caught below as std::exception, so the name in the message has to come from the object
        // itself and not from the type in the catch clause.
        throw app::QuotaExceeded("too many spins");
    } catch (const std::exception& e) {
        Console::LogException(e);
    }
    Console::LogException(std::out_of_range("index 3"));
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ("engine::(anonymous namespace)::app::QuotaExceeded: too many spins", messages[0].text);
    EXPECT_EQ(LogType::Exception, messages[0].type);
    EXPECT_EQ("std::out_of_range: index 3", messages[1].text);
}

TEST_F(ConsoleTest, OnlyEngineThreadMessagesReachListeners) {
    // Joined at once, so that the check for no messages cannot run before the worker has logged.
    std::thread([] { Console::Log("from a worker"); }).join();
    EXPECT_TRUE(messages.empty());

    // A thread's id is known only once the thread exists, so the worker waits here until it has
    // been declared the engine thread. Without the wait its message could come too early and be
    // held back from the listeners.
    std::promise<void> go;
    std::thread worker([ready = go.get_future()]() mutable {
        ready.wait();
        Console::Log("from the engine thread");
    });
    // Once the engine runs on another thread, this one is a worker.
    Console::SetEngineThread(worker.get_id());
    Console::Log("from the old thread");
    go.set_value();
    // The listener fills the list on the worker's thread, so the list is not read until the worker
    // has ended.
    worker.join();
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ("from the engine thread", messages[0].text);

    // Delivery follows the id and can be handed back.
    Console::SetEngineThread(std::this_thread::get_id());
    Console::Log("back");
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ("back", messages.back().text);
}

TEST_F(ConsoleTest, ListenersNeitherRecurseNorThrowIntoTheCaller) {
    int calls = 0;
    // Runs in addition to the fixture's listener, which has to receive its message although this
    // one throws.
    Console::messageReceived += [&](std::string_view, const StackTrace&, LogType) {
        ++calls;
        // Delivering this to the listeners would call this one again without end. The single call
        // and the single collected message show that it was not.
        Console::LogWarning("logged by a listener");  // stderr only
        throw std::runtime_error("listener failed");
    };
    testing::internal::CaptureStderr();
    Console::SetStderrEnabled(true);
    EXPECT_NO_THROW(Console::Log("first"));
    Console::SetStderrEnabled(false);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, calls);
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ("first", messages[0].text);
    EXPECT_THAT(err, testing::HasSubstr("[Warning] logged by a listener\n"));
    // The exception is turned into a line of its own on standard error, so the caller of Log()
    // notices nothing.
    EXPECT_THAT(err, testing::HasSubstr("[Exception] in a log listener: std::runtime_error: listener failed\n"));

    // A mark that a delivery is under way, if left set after the throw, would silence the
    // listeners from here on.
    Console::Log("second");  // delivery works again afterwards
    EXPECT_EQ(2, calls);
}

TEST_F(ConsoleTest, StderrGetsOneLinePerMessageAndTheTrace) {
    Console::SetStderrEnabled(true);
    testing::internal::CaptureStderr();
    Console::Log("plain");
    Console::LogError("bad");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, testing::StartsWith("[Log] plain\n[Error] bad\n"));
    // The known lines are cut off first, so the frame mark is looked for in what follows them: the
    // trace of the error.
    EXPECT_THAT(err.substr(std::string("[Log] plain\n[Error] bad\n").size()), testing::HasSubstr("0#"));

    Console::SetStderrEnabled(false);
    testing::internal::CaptureStderr();
    Console::LogError("quiet");
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
}

TEST_F(ConsoleTest, AnOutputTakesWhatStderrWouldGetFromEveryThread) {
    Console::SetStderrEnabled(true);
    std::vector<std::pair<LogType, std::string>> out;
    SetConsoleOutput([&out](LogType type, std::string_view text) { out.emplace_back(type, std::string(text)); });
    testing::internal::CaptureStderr();
    Console::Log("plain");
    // A worker's message reaches the output though it would not reach the listeners. The join
    // fixes the order of the three entries and keeps two threads out of the vector.
    std::thread([] { Console::LogWarning("from a worker"); }).join();
    Console::LogError("bad");
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    ASSERT_EQ(3u, out.size());
    // The output gets the finished line with its kind and line break, while a listener gets the
    // bare text.
    EXPECT_EQ(std::make_pair(LogType::Log, std::string("[Log] plain\n")), out[0]);
    EXPECT_EQ(std::make_pair(LogType::Warning, std::string("[Warning] from a worker\n")), out[1]);
    EXPECT_EQ(LogType::Error, out[2].first);
    EXPECT_THAT(out[2].second, testing::StartsWith("[Error] bad\n"));
    EXPECT_THAT(out[2].second, testing::HasSubstr("0#")) << "the trace comes with the text";

    Console::SetStderrEnabled(false);
    // Turning standard error off silences the output that stands in for it.
    Console::LogError("quiet");
    EXPECT_EQ(3u, out.size());

    // An empty output, and Reset, give the text back to standard error.
    Console::SetStderrEnabled(true);
    SetConsoleOutput({});
    testing::internal::CaptureStderr();
    Console::Log("back");
    EXPECT_EQ("[Log] back\n", testing::internal::GetCapturedStderr());
    SetConsoleOutput([&out](LogType type, std::string_view text) { out.emplace_back(type, std::string(text)); });
    // Drops the output too: the next message goes to standard error and the count stays at 3.
    Console::Reset();
    testing::internal::CaptureStderr();
    Console::Log("after reset");
    EXPECT_EQ("[Log] after reset\n", testing::internal::GetCapturedStderr());
    EXPECT_EQ(3u, out.size());
}

// Builds a line from two numbers, so the reader can build it again and compare the whole. The 64
// trailing letters make it long enough for a torn write to show.
std::string Numbered(int writer, int line) {
    return "writer " + std::to_string(writer) + " line " + std::to_string(line) + " " + std::string(64, 'x');
}

TEST_F(ConsoleTest, ConcurrentWritersNeverInterleave) {
    constexpr int kThreads = 8, kLines = 200;
    Console::SetStderrEnabled(true);
    testing::internal::CaptureStderr();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) Console::Log(Numbered(t, i));
        });
    // All writers must have ended before the capture is closed, or late lines would be missing
    // from it.
    for (std::thread& t : threads) t.join();
    const std::string err = testing::internal::GetCapturedStderr();

    // Every line is whole, and every message is there once.
    std::set<std::pair<int, int>> seen;
    std::istringstream in(err);
    std::string l;
    int count = 0;
    while (std::getline(in, l)) {
        int t = -1, i = -1;
        // Reads the two numbers back; a line whose start is broken fails here.
        ASSERT_EQ(2, std::sscanf(l.c_str(), "[Log] writer %d line %d", &t, &i)) << l;
        // The comparison covers the whole line, so a piece of another writer's text further along
        // fails as well.
        ASSERT_EQ("[Log] " + Numbered(t, i), l);
        seen.emplace(t, i);
        ++count;
    }
    // 8 threads with 200 lines each make 1600. The set drops repeats and the counter does not, so
    // both reaching 1600 means that each message came exactly once.
    EXPECT_EQ(std::size_t{kThreads * kLines}, seen.size());
    EXPECT_EQ(kThreads * kLines, count);
}

// Naming costs far more than the walk, so the frames are named only where the text is read:
// by a listener that keeps it, or by standard error when it prints.
TEST_F(ConsoleTest, ATraceIsNamedOnlyWhenItsTextIsRead) {
    // The counter is shared by the process, so the tests compare it with the value read at their
    // start.
    const std::uint64_t before = StackTrace::Namings();
    trace_names::FirstCaller();
    ASSERT_EQ(1u, messages.size());
    // Asking whether a trace is empty looks at the frames that were walked and names none of them.
    EXPECT_FALSE(messages[0].trace.empty());
    EXPECT_EQ(before, StackTrace::Namings()) << "a listener that never reads the trace names nothing";

    // Kept as a reference, because its address is compared with that of the copy's text below.
    const std::string& text = messages[0].trace.text();
    EXPECT_THAT(text, testing::HasSubstr("trace_names::FirstCaller"));
    EXPECT_THAT(text, testing::HasSubstr("0#"));
    EXPECT_EQ(before + 1, StackTrace::Namings());
    const StackTrace copy = messages[0].trace;
    EXPECT_EQ(&text, &copy.text()) << "copies share the one naming";
    EXPECT_EQ(before + 1, StackTrace::Namings());

    // Printed on standard error: named there once, and a listener reading it after pays nothing.
    Console::SetStderrEnabled(true);
    testing::internal::CaptureStderr();
    trace_names::SecondCaller();
    const std::string err = testing::internal::GetCapturedStderr();
    Console::SetStderrEnabled(false);
    EXPECT_EQ(before + 2, StackTrace::Namings());
    ASSERT_EQ(2u, messages.size());
    EXPECT_THAT(err, testing::StartsWith("[Error] second\n 0# "));
    // The listener's trace shares the naming done for printing, so reading it here leaves the
    // count at two above the start.
    EXPECT_THAT(err, testing::HasSubstr(messages[1].trace.text()));
    EXPECT_EQ(before + 2, StackTrace::Namings());
}

TEST_F(ConsoleTest, TwoThreadsReadingATraceNameItOnce) {
    trace_names::FirstCaller();
    ASSERT_EQ(1u, messages.size());
    const StackTrace trace = messages[0].trace;
    const std::uint64_t before = StackTrace::Namings();
    std::promise<void> go;
    // Holds both readers back until they are released together, so that their first reads can
    // overlap. Started freely, one might be done before the other begins.
    std::shared_future<void> start = go.get_future().share();
    const std::string* seen[2] = {};
    std::thread readers[2];
    for (int i = 0; i < 2; ++i)
        readers[i] = std::thread([&, i] {
            start.wait();
            // Each reader writes to its own slot, and the slots are read after the join, so they
            // need no lock.
            seen[i] = &trace.text();
        });
    go.set_value();
    for (std::thread& t : readers) t.join();
    EXPECT_EQ(before + 1, StackTrace::Namings());
    ASSERT_NE(nullptr, seen[0]);
    // Equal addresses, not just equal text: both readers got the one stored string.
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_THAT(*seen[0], testing::HasSubstr("trace_names::FirstCaller"));
}

TEST_F(ConsoleTest, ATraceMadeFromItsTextOrEmptyHasNothingToName) {
    const std::uint64_t before = StackTrace::Namings();
    // A trace made from text already has its names, so reading it returns the text as given and
    // the count does not move. An empty text gives an empty trace.
    const StackTrace given = StackTrace::FromText("0# f() at a.cpp:1\n");
    EXPECT_FALSE(given.empty());
    EXPECT_EQ("0# f() at a.cpp:1\n", given.text());
    EXPECT_TRUE(StackTrace().empty());
    EXPECT_EQ("", StackTrace().text());
    EXPECT_TRUE(StackTrace::FromText("").empty());
    EXPECT_EQ(before, StackTrace::Namings());
}

}  // namespace
}  // namespace engine
