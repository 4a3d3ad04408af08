/*
 * Pins down the exact text of log lines, how long lines are split, and which outputs receive them.
 * The fixture fixes the time and zone so that whole lines can be compared; a test logs, reads the
 * lines back from a recording output, and clears it between table cases. Threshold, outputs and
 * the frame and thread switches are static state shared by all loggers, while tags belong to one
 * logger object. Further tests log from several threads, and from destructors that run while a
 * thread or the process is ending.
 */
#include "sdk/core/KTLogger.h"

#include <gmock/gmock.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "sdk/core/tests/SdkFixture.h"

namespace pivotra {
namespace {

using test::SdkTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class KTLoggerTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        // The printed time stays in UTC and the zone is only a label: a line reads 09:05 with
        // "+08", not 17:05.
        SetUtc(9, 5, 3, 42);
        clock().SetZoneOffsetMinutes(8 * 60);
    }
    static constexpr std::string_view kHead = "09:05:03.042+08[Event]";
};

// Combines a standard exception with a stack trace of any length the test picks. The returned view
// points into the `trace` member, so it is valid only while the exception lives.
struct TracedError : std::runtime_error, IHasStackTrace {
    TracedError(const std::string& what, std::string trace) : std::runtime_error(what), trace(std::move(trace)) {}
    std::string_view StackTrace() const override { return trace; }
    std::string trace;
};

TEST_F(KTLoggerTest, LineCarriesUtcTimeDeviceZoneLevelAndTags) {
    SdkLogger("KTLogManager")->Event("worker start");
    EXPECT_THAT(lines(), ElementsAre("09:05:03.042+08[Event][Pivotra][KTLogManager] worker start"));
}

TEST_F(KTLoggerTest, ZoneOffsetIsWholeHoursWithSign) {
    // Minutes are cut off towards zero, not rounded down: 330 gives "+05" and -570 gives "-09",
    // not "-10".
    const std::pair<int, const char*> cases[] = {
        {8 * 60, "+08"}, {-5 * 60, "-05"}, {0, "+00"}, {5 * 60 + 30, "+05"}, {-9 * 60 - 30, "-09"}, {14 * 60, "+14"}};
    auto logger = KTLogger::GetLogger("T");
    for (auto [minutes, text] : cases) {
        // Without this, lines from earlier cases would remain and the single-element match would
        // fail.
        output_->Clear();
        clock().SetZoneOffsetMinutes(minutes);
        logger->Error("x");
        EXPECT_THAT(lines(), ElementsAre(std::string("09:05:03.042") + text + "[Error][T] x")) << minutes;
    }
}

TEST_F(KTLoggerTest, TimeOfDayWrapsAtMidnightAndPadsMilliseconds) {
    SetUtc(23, 59, 59, 7);
    KTLogger::GetLogger("T")->Error("late");
    clock().Advance(0.001);
    KTLogger::GetLogger("T")->Error("later");
    EXPECT_THAT(lines(), ElementsAre("23:59:59.007+08[Error][T] late", "23:59:59.008+08[Error][T] later"));
}

TEST_F(KTLoggerTest, BlankTagsAndMessagesWriteNoBrackets) {
    auto empty = KTLogger::GetLogger("");
    empty->WithPrefixTag("Game");
    empty->Event("only prefix");
    auto blank = KTLogger::GetLogger("  ");
    blank->WithPrefixTag(" ").WithExtraTag("\t");
    blank->Event("none");
    auto all = KTLogger::GetLogger("Tag");
    all->WithPrefixTag("Pre").WithExtraTag("Extra");
    // A blank message drops the separating space as well, so the line ends at the last bracket.
    // Blank tags alone keep that space, as in " none".
    all->Event("   ");
    EXPECT_THAT(lines(), ElementsAre(std::string(kHead) + "[Game] only prefix", std::string(kHead) + " none",
                                     std::string(kHead) + "[Pre][Tag][Extra]"));
}

TEST_F(KTLoggerTest, LoggersAreIndependentObjects) {
    auto a = KTLogger::GetLogger("Same");
    auto b = KTLogger::GetLogger("Same");
    EXPECT_NE(a, b);
    // Tags change the logger in place, so if both calls returned one shared object, "A" would turn
    // up in the line written through `b`.
    a->WithExtraTag("A");
    b->Event("b");
    EXPECT_THAT(lines(), ElementsAre(std::string(kHead) + "[Same] b"));
}

TEST_F(KTLoggerTest, ShortClassNames) {
    struct Local {};
    EXPECT_EQ(KTLogger::ShortTypeName(typeid(std::runtime_error)), "runtime_error");
    EXPECT_EQ(KTLogger::ShortTypeName(typeid(KTConsoleLoggerOutput)), "KTConsoleLoggerOutput");
    // The reference keeps the temporary alive to the end of the test. Its static type is the base
    // class, yet the tag below is "TracedError", because the name comes from the object's dynamic
    // type.
    const std::runtime_error& base = TracedError("m", "");
    EXPECT_EQ(static_cast<const KTLogger&>(*KTLogger::GetLogger(base)).Tag(), "TracedError");
    EXPECT_EQ(static_cast<const KTLogger&>(*KTLogger::GetLogger<KTLogger>()).Tag(), "KTLogger");
}

TEST_F(KTLoggerTest, ThresholdGatesEachLevel) {
    using L = KTLogLevel;
    struct Case {
        L threshold;
        std::vector<std::string> written;
    };
    // Event ranks between Warning and Error, so a threshold of EVENT silences warnings.
    const Case cases[] = {
        {L::DEBUG, {"Debug", "Info", "Warning", "Event", "Error"}},
        {L::INFO, {"Info", "Warning", "Event", "Error"}},
        {L::WARN, {"Warning", "Event", "Error"}},
        {L::EVENT, {"Event", "Error"}},
        {L::ERROR, {"Error"}},
    };
    auto logger = KTLogger::GetLogger("G");
    for (const Case& c : cases) {
        output_->Clear();
        KTLogger::SetLevel(c.threshold);
        logger->Debug("m");
        logger->Info("m");
        logger->Warn("m");
        logger->Event("m");
        logger->Error("m");
        std::vector<std::string> labels;
        // Time and zone take 15 characters and the bracket one more, so the label starts at index
        // 16 and runs up to the first closing bracket.
        for (const std::string& line : lines()) labels.push_back(line.substr(16, line.find(']') - 16));
        EXPECT_EQ(labels, c.written) << static_cast<int>(c.threshold);
        EXPECT_EQ(logger->canLogInfo(), c.threshold <= L::INFO);
        EXPECT_EQ(logger->canLogWarn(), c.threshold <= L::WARN);
        EXPECT_EQ(logger->canLogEvent(), c.threshold <= L::EVENT);
    }
}

TEST_F(KTLoggerTest, InitialThresholdIsWarnAndFactoryBelowItIsNeverCalled) {
    EXPECT_EQ(KTLogger::GetLevel(), KTLogLevel::WARN);
    auto logger = KTLogger::GetLogger("F");
    int calls = 0;
    // Info lies below the initial WARN threshold, so this callable must not run. Only the Warn one
    // does, which leaves the count at 1.
    logger->Info([&] {
        ++calls;
        return std::string("built");
    });
    logger->Warn([&] {
        ++calls;
        return std::string("built");
    });
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(lines(), ElementsAre("09:05:03.042+08[Warning][F] built"));
}

TEST_F(KTLoggerTest, SetLevelWarnsOnTheConsoleBeforeApplying) {
    KTLogger::SetLevel(KTLogLevel::EVENT);
    // EVENT is already in force here, yet the notice is still written. The value 3 has no member
    // name, so it shows as a number.
    KTLogger::SetLevel(static_cast<KTLogLevel>(3));
    EXPECT_THAT(errors_, ElementsAre("Set Log level to ==> EVENT", "Set Log level to ==> 3"));
    EXPECT_TRUE(lines().empty()) << "the warning does not go through the outputs";
}

TEST_F(KTLoggerTest, LevelWithoutMemberPassesByNumberAndIsLabelledByIt) {
    KTLogger::SetLevel(KTLogLevel::INFO);
    auto logger = KTLogger::GetLogger("N");
    // Levels are compared by number even without a member: 3 passes the INFO threshold and is
    // labelled "3", while 1 falls below it and writes nothing.
    logger->Log(static_cast<KTLogLevel>(3), "three", nullptr);
    logger->Log(static_cast<KTLogLevel>(1), "one", nullptr);
    EXPECT_THAT(lines(), ElementsAre("09:05:03.042+08[3][N] three"));
}

TEST_F(KTLoggerTest, ConsoleOutputWritesThePlainLine) {
    KTLogger::GetLogger("C")->Error("to console");
    EXPECT_THAT(logs_, ElementsAre("09:05:03.042+08[Error][C] to console"));
}

TEST_F(KTLoggerTest, FrameAndThreadParts) {
    engine().RunFrames(3);
    // Set again after the frames, so that the expected time holds however far they moved the
    // clock.
    SetUtc(9, 5, 3, 42);
    KTLogger::SetLogFrameSeqNumberEnable(true);
    KTLogger::SetLogThreadIdEnable(true);
    auto logger = KTLogger::GetLogger("P");
    logger->Error("main");
    // Joining at once fixes the order of the two lines and makes the worker's line visible to the
    // check.
    std::thread([&] { logger->Error("worker"); }).join();
    const auto out = lines();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_THAT(out[0], StartsWith("09:05:03.042+08[Error][F:3][T:"));
    // Off the main thread the frame number is given as -1, not as the 3 the engine has reached.
    EXPECT_THAT(out[1], StartsWith("09:05:03.042+08[Error][F:-1][T:"));
    EXPECT_NE(out[0].substr(0, out[0].find("[P]")), out[1].substr(0, out[1].find("[P]"))) << "thread ids differ";
}

TEST_F(KTLoggerTest, ExceptionAddsClassMessageAndStackCutTo4096Units) {
    auto logger = KTLogger::GetLogger("E");
    // Far longer than the limit of 4096 units, so the cut has to show. The line still exceeds 900
    // units after it and arrives in pages.
    std::string trace(10'000, 't');
    logger->Error("failed", TracedError("boom", trace));
    logger->Error(std::runtime_error(""));
    auto out = output_->Texts();
    // Long lines arrive in pages; join them back.
    std::string joined;
    for (const std::string& page : out) {
        // A page starts with a label such as "[1/5]", so a bracket comes first and a slash soon
        // after. The second, unpaged line starts with its time and is left out of the join.
        if (page.rfind("[", 0) == 0 && page.find("/") < 6) joined += page.substr(page.find(']') + 1);
    }
    EXPECT_EQ(joined, "09:05:03.042+08[Error][E] failed\nTracedError:boom\n" + trace.substr(0, 4096));
    // An exception without a stack trace still adds its class, a colon and a line break, even when
    // its message is empty. As no message was logged, the exception text follows the tag directly.
    EXPECT_EQ(out.back(), "09:05:03.042+08[Error][E]\nruntime_error:\n");
}

TEST_F(KTLoggerTest, StackCutNeverSplitsASurrogatePair) {
    std::string trace(4095, 'a');
    trace += "\xF0\x9F\x98\x80";  // one emoji, two units: units 4095 and 4096
    trace += "tail";
    KTLogger::GetLogger("E")->Error(TracedError("m", trace));
    std::string joined;
    for (const std::string& page : lines()) joined += page.substr(page.find(']') + 1);
    // Cutting at exactly 4096 units would keep the first half of the emoji. The cut moves back by
    // one, leaving 4095 units, and the tail is lost with the pair.
    EXPECT_TRUE(joined.ends_with("\n" + std::string(4095, 'a'))) << "the pair is left out whole";
}

class KTLoggerPagingTest : public KTLoggerTest {
protected:
    // A line of exactly `units` UTF-16 units: the head "09:05:03.042+08[Event] " is 23.
    void LogLineOf(std::size_t units, std::string_view filler = "x") {
        // `units` must be at least 23, or the unsigned subtraction wraps round and the loop runs
        // practically without end. For 900 units the default filler gives 877 characters. The
        // logger below has no tag, which keeps the head at 23.
        std::string msg;
        while (msg.size() < units - 23) msg += filler;
        KTLogger::GetLogger("")->Event(msg);
    }
};

TEST_F(KTLoggerPagingTest, LinesUpTo900UnitsGoWhole) {
    LogLineOf(900);
    const auto out = lines();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].size(), 900u);
}

TEST_F(KTLoggerPagingTest, LongerLinesArePagedWithCounters) {
    struct Case {
        std::size_t units;
        std::vector<std::size_t> pages;
    };
    // 10000 units are eleven full pages, 9900 units, and a last one of 100.
    std::vector<std::size_t> twelve(11, 900);
    twelve.push_back(100);  // the counters grow to "[10/12]" past the ninth page
    // 1800 is an exact multiple and must not leave an empty third page; 901 spills a single unit
    // onto a second.
    const Case cases[] = {{901, {900, 1}}, {2000, {900, 900, 200}}, {1800, {900, 900}}, {10000, twelve}};
    for (const Case& c : cases) {
        output_->Clear();
        LogLineOf(c.units);
        const auto out = lines();
        ASSERT_EQ(out.size(), c.pages.size()) << c.units;
        std::string rebuilt;
        for (std::size_t k = 0; k < out.size(); ++k) {
            const std::string label = "[" + std::to_string(k + 1) + "/" + std::to_string(out.size()) + "]";
            ASSERT_THAT(out[k], StartsWith(label));
            // The label comes on top of the 900 units, so it is taken off before measuring.
            EXPECT_EQ(out[k].size() - label.size(), c.pages[k]) << c.units << " page " << k + 1;
            rebuilt += out[k].substr(label.size());
        }
        // The head is written once, at the start of the first page, and isn't repeated on later
        // ones.
        EXPECT_EQ(rebuilt.substr(0, 23), "09:05:03.042+08[Event] ");
        EXPECT_EQ(rebuilt.size(), c.units);
    }
}

TEST_F(KTLoggerPagingTest, ALineLongInBytesButNotInUnitsGoesWhole) {
    // 23 head units + 877 CJK characters: 900 units in 2654 bytes.
    std::string cjk;
    for (int i = 0; i < 900 - 23; ++i) cjk += "\xE4\xB8\xAD";
    KTLogger::GetLogger("")->Event(cjk);
    const auto out = lines();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], "09:05:03.042+08[Event] " + cjk);
}

TEST_F(KTLoggerPagingTest, OneTwoByteCharacterAnywhereInTheLineIsCounted) {
    // Lines of 901 bytes and 900 units: whole only when the one "\xC3\xA9" is seen, in
    // the tag, anywhere in a long message (the copy's blocks, its overlapping last block)
    // or in an exception's text.
    struct Case {
        std::string tag;
        std::size_t at;  // where the message gets it; npos: not in the message
        std::string what;
    };
    constexpr std::size_t kNone = std::string::npos;
    // In the untagged cases the message is 878 bytes: 876 fillers and the two-byte character.
    // Position 876 is therefore its very end, 814 is where its last 64 bytes begin, and at 813 the
    // character straddles that point.
    const Case cases[] = {{"", 0, ""},    {"", 1, ""},    {"", 15, ""},   {"", 16, ""},  {"", 63, ""},
                          {"", 64, ""},   {"", 500, ""},  {"", 813, ""},  {"", 814, ""}, {"", 876, ""},
                          {"\xC3\xA9", kNone, ""}, {"T", kNone, std::string(30, 'w') + "\xC3\xA9"}};
    for (const Case& c : cases) {
        output_->Clear();
        auto logger = KTLogger::GetLogger(c.tag);
        std::string line = "09:05:03.042+08[Event]" + (c.tag.empty() ? "" : "[" + c.tag + "]") + " ";
        const std::string tail = c.what.empty() ? "" : "\nruntime_error:" + c.what + "\n";
        // The filler makes up whatever the head, the exception text and the inserted character
        // leave of 901 bytes. For tag "T" that is 901 - 26 - 48 = 827.
        std::string msg(901 - line.size() - tail.size() - (c.at == kNone ? 0 : 2), 'x');
        if (c.at != kNone) msg.insert(c.at, "\xC3\xA9");
        line += msg + tail;
        // Guards the case itself: at any other length the line might go whole, or be paged, for
        // the wrong reason.
        ASSERT_EQ(line.size(), 901u);
        if (c.what.empty())
            logger->Event(msg);
        else
            logger->Event(msg, std::runtime_error(c.what));
        const auto out = lines();
        ASSERT_EQ(out.size(), 1u) << c.tag << " " << c.at;
        EXPECT_EQ(out[0], line) << c.tag << " " << c.at;
    }
}

TEST_F(KTLoggerPagingTest, PagesCountUnitsAndKeepPairsWhole) {
    // 23 head units + 876 ASCII + emoji: unit 900 would split the pair.
    std::string msg(876, 'a');
    msg += "\xF0\x9F\x98\x80";
    msg += std::string(100, 'b');
    KTLogger::GetLogger("")->Event(msg);
    const auto out = lines();
    ASSERT_EQ(out.size(), 2u);
    // Head and letters make 899 units. The emoji would need units 900 and 901, so it moves whole
    // to the next page and this one stays a unit short.
    EXPECT_EQ(out[0], "[1/2]09:05:03.042+08[Event] " + std::string(876, 'a'));
    EXPECT_EQ(out[1], "[2/2]\xF0\x9F\x98\x80" + std::string(100, 'b'));

    output_->Clear();
    // CJK is one unit per character, three bytes each: 1000 of them page at 900 units.
    std::string cjk;
    for (int i = 0; i < 1000 - 23; ++i) cjk += "\xE4\xB8\xAD";
    KTLogger::GetLogger("")->Event(cjk);
    const auto pages = lines();
    ASSERT_EQ(pages.size(), 2u);
    // The first page holds the 23 head units and 877 characters, which leaves 100 characters of
    // three bytes each.
    EXPECT_EQ(pages[1], "[2/2]" + std::string(cjk.end() - 100 * 3, cjk.end()));
}

TEST_F(KTLoggerTest, AddingAnOutputTwiceRegistersItOnce) {
    // This output already receives the fixture's lines, so a second registration would make the
    // line below appear twice.
    KTLogger::AddLoggerOutput(output_);
    KTLogger::GetLogger("D")->Error("once");
    EXPECT_EQ(lines().size(), 1u);
}

TEST_F(KTLoggerTest, FailingOutputStopsTheLineAndReachesTheCaller) {
    struct Failing : IKTLoggerOutput {
        void Log(KTLogLevel, std::string_view) override { throw std::runtime_error("disk full"); }
    };
    auto late = std::make_shared<test::RecordingOutput>();
    // Outputs are called in the order they were added. The failing one sits between the recording
    // output and `late`, so the first gets the line, the last doesn't, and the exception leaves
    // the logging call.
    KTLogger::AddLoggerOutput(std::make_shared<Failing>());
    KTLogger::AddLoggerOutput(late);
    EXPECT_THROW(KTLogger::GetLogger("X")->Error("line"), std::runtime_error);
    EXPECT_EQ(lines().size(), 1u) << "outputs before the failing one got the line";
    EXPECT_TRUE(late->Lines().empty());
}

TEST_F(KTLoggerTest, OutputsAddedWhileOtherThreadsLogNeverFailALine) {
    KTLogger::SetLevel(KTLogLevel::DEBUG);
    // Holds the writers back until all is ready, so that their logging overlaps with the adding of
    // outputs below.
    std::atomic<bool> go{false};
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&, t] {
            // Each writer takes its own logger and `t` is captured by value, as the loop variable
            // changes while the threads start.
            auto logger = SdkLogger("W" + std::to_string(t));
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < 500; ++i) logger->Debug("line");
        });
    std::vector<std::shared_ptr<test::RecordingOutput>> added;
    go.store(true);
    for (int i = 0; i < 20; ++i) {
        added.push_back(std::make_shared<test::RecordingOutput>());
        KTLogger::AddLoggerOutput(added.back());
    }
    for (auto& w : writers) w.join();
    // The fixture's output was there from the start, so it must hold all 4 × 500 lines. How many
    // reach the added ones depends on timing, so they aren't checked.
    EXPECT_EQ(lines().size(), 2000u);
    for (const std::string& line : lines()) EXPECT_THAT(line, HasSubstr("[Pivotra][W")) << line;
}

// A pool thread may still log while the process exits: its logger's tags stay readable
// after the statics of the exit have gone.
TEST(KTLoggerExitTest, AThreadStillLoggingAsTheProcessExitsReadsItsTags) {
    // This style runs the test program anew for the child process instead of relying on a bare
    // fork, which matters because threads are involved.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            KTLogger::SetLevel(KTLogLevel::DEBUG);
            std::atomic<int> logged{0};
            std::thread([&logged] {
                auto logger = SdkLogger("Exiting");
                logger->WithPrefixTag("Prefix").WithExtraTag("Extra");
                for (;;) {
                    logger->Debug("line");
                    // The main thread waits for ten lines, so the exit begins while this loop is
                    // running. Exiting doesn't unwind the main thread's stack, so the counter this
                    // thread holds by reference stays alive.
                    logged.fetch_add(1);
                }
            }).detach();
            while (logged.load() < 10) std::this_thread::yield();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// A thread-local made before the thread's line buffers is destroyed after them, and
// its destructor may still log: the line is built in a buffer of its own.
TEST_F(KTLoggerTest, ALineLoggedAfterTheThreadsBuffersWentIsWritten) {
    struct LogsAtThreadExit {
        ~LogsAtThreadExit() { KTLogger::GetLogger("Late")->Error("after the buffers"); }
    };
    std::thread([] {
        thread_local LogsAtThreadExit late;
        (void)late;
        KTLogger::GetLogger("Early")->Error("before");
    }).join();
    // The late line is written by a destructor during thread exit, which the join waits for, so it
    // is recorded second and in full.
    EXPECT_THAT(lines(), ElementsAre("09:05:03.042+08[Error][Early] before", "09:05:03.042+08[Error][Late] after the buffers"));
}

// The main thread's thread-locals go before the statics of the exit, whose destructors
// (a pool dropping the work it holds) may resume tasks that log.
TEST(KTLoggerExitTest, TheMainThreadStillLogsWhileTheExitsStaticsGo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern is matched against the child's standard error, so the late line must really be
    // written. The exit code alone would prove only that nothing crashed.
    EXPECT_EXIT(
        {
            struct LogsAtExit {
                // Statics are destroyed in reverse order of construction. The object is made after
                // the first log call, so this runs before the destruction of any static which that
                // call created.
                ~LogsAtExit() { KTLogger::GetLogger("Late")->Error("while the statics go"); }
            };
            KTLogger::GetLogger("Early")->Error("before the exit");
            static LogsAtExit late;
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "\\[Late\\] while the statics go");
}

TEST_F(KTLoggerTest, ResetRestoresTheFirstState) {
    KTLogger::SetLevel(KTLogLevel::DEBUG);
    KTLogger::SetLogThreadIdEnable(true);
    KTLogger::Reset();
    EXPECT_EQ(KTLogger::GetLevel(), KTLogLevel::WARN);
    // The line shows the thread switch is off again, since no "[T:" part appears, and that Reset
    // leaves console output working although the added output is gone.
    KTLogger::GetLogger("R")->Error("after");
    EXPECT_TRUE(lines().empty()) << "the recording output is gone";
    EXPECT_THAT(logs_, ElementsAre("09:05:03.042+08[Error][R] after"));
}

}  // namespace
}  // namespace pivotra
