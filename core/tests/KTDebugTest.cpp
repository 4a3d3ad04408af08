/*
 * Checks KTDebug, the game's logging front, against the SDK logger behind it. A call can end in
 * three places that the tests watch separately: the logger's lines, the console echo in errors_,
 * and the collector's g_collected. The fixture fixes the clock and resets both the game's and the
 * SDK's state around each test, so whole lines can be compared.
 */
#include "core/KTDebug.h"

#include <gmock/gmock.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "core/ProcessState.h"
#include "sdk/core/tests/SdkFixture.h"

namespace game {
namespace {

using pivotra::KTLogLevel;
using pivotra::KTLogger;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::mutex g_collectedMutex;
std::vector<std::string> g_collected;
// A free function handed over by address, so what it gathers has to live at namespace scope. The
// view is copied into a string because the text may not outlive the call.
void Collect(std::string_view text) {
    std::lock_guard lock(g_collectedMutex);
    g_collected.emplace_back(text);
}

class KTDebugTest : public pivotra::test::SdkTest {
protected:
    // The game's state goes outside the SDK fixture, which sets up the logger afresh.
    void SetUp() override {
        ProcessState::ResetAll();
        SdkTest::SetUp();
        g_collected.clear();
        // With the offset of 480 minutes below, each line starts with "09:05:03.042+08".
        SetUtc(9, 5, 3, 42);
        clock().SetZoneOffsetMinutes(480);
    }
    void TearDown() override {
        SdkTest::TearDown();
        ProcessState::ResetAll();
    }
    void Level(KTLogLevel level) {
        KTLogger::SetLevel(level);
        errors_.clear();  // the level change's own console warning
    }
    // The logger's lines without the time part.
    std::vector<std::string> Logged() const {
        std::vector<std::string> out;
        // That time part is 15 characters long, 12 for the time and 3 for the offset, so the rest
        // starts at the level's bracket.
        for (const std::string& line : lines()) out.push_back(line.substr(15));
        return out;
    }
};

// Shows whether an argument was really formatted, since each ToString call adds one. The counter
// is held by pointer so that copies of this object count into the same place.
struct Counted {
    std::atomic<int>* calls;
    std::string ToString() const {
        ++*calls;
        return "counted";
    }
};

// An empty tag leaves out its brackets altogether instead of printing "[]".
TEST_F(KTDebugTest, EachCallWritesItsTagAsThePrefixTag) {
    KTDebug::LogEvent("GameState", "state changed");
    KTDebug::LogError("", "untagged");
    EXPECT_THAT(lines(), ElementsAre("09:05:03.042+08[Event][GameState] state changed", "09:05:03.042+08[Error] untagged"));
}

TEST_F(KTDebugTest, DebugLogOffKeepsEventsAndErrorsOnly) {
    KTDebug::EnableDebugLog(false);
    EXPECT_EQ(KTLogger::GetLevel(), KTLogLevel::EVENT);
    // Drops the console warning caused by the level change, so that the emptiness check below sees
    // just the five calls.
    errors_.clear();
    KTDebug::LogDebug("T", "d");
    KTDebug::LogInfo("T", "i");
    KTDebug::LogWarning("T", "w");
    KTDebug::LogEvent("T", "e");
    KTDebug::LogError("T", "x");
    EXPECT_THAT(Logged(), ElementsAre("[Event][T] e", "[Error][T] x"));
    EXPECT_TRUE(errors_.empty()) << "Enabled is off: nothing echoed to the console";

    KTDebug::EnableDebugLog(true);
    EXPECT_EQ(KTLogger::GetLevel(), KTLogLevel::DEBUG);
    EXPECT_TRUE(KTDebug::CanLogDebug());
}

// The two thresholds together show the ranking: event stands above warning, and error still passes
// at the event level.
TEST_F(KTDebugTest, CanLogFollowsTheSdkThreshold) {
    Level(KTLogLevel::WARN);
    EXPECT_FALSE(KTDebug::CanLogInfo());
    EXPECT_TRUE(KTDebug::CanLogWarning());
    EXPECT_TRUE(KTDebug::CanLogEvent());
    Level(KTLogLevel::EVENT);
    EXPECT_FALSE(KTDebug::CanLogWarning());
    EXPECT_TRUE(KTDebug::CanLogError());
}

TEST_F(KTDebugTest, CollectedInfoReachesTheCollectorEvenWhenInfoIsOff) {
    Level(KTLogLevel::WARN);
    KTDebug::SetCollector(&Collect);
    // The last argument asks for collection, which happens although the threshold blocks the line
    // itself. The collected text is the tag and message without time or level.
    KTDebug::LogInfo("ReportHelper", "sent", true);
    KTDebug::LogInfo("ReportHelper", "not collected");
    EXPECT_THAT(g_collected, ElementsAre("[ReportHelper]sent"));
    EXPECT_TRUE(lines().empty());

    Level(KTLogLevel::INFO);
    KTDebug::SetCollector(nullptr);
    KTDebug::LogInfo("R", "no collector");
    EXPECT_THAT(Logged(), ElementsAre("[Info][R] no collector"));
    EXPECT_EQ(g_collected.size(), 1u);
}

// The plain warning is echoed as its bare message even though the threshold keeps it out of the
// log. The formatted one is not, as a blocked line is never formatted and there is no text to
// echo.
TEST_F(KTDebugTest, EchoToTheConsoleIsIndependentOfTheThreshold) {
    Level(KTLogLevel::EVENT);
    KTDebug::LogWarning("T", "warned");
    EXPECT_TRUE(lines().empty());
    EXPECT_THAT(errors_, ElementsAre("warned"));

    errors_.clear();
    KTDebug::LogWarningFormat("T", "{0}", "formatted");
    EXPECT_TRUE(errors_.empty()) << "a blocked formatted warning is not echoed either";
    EXPECT_TRUE(lines().empty());

    KTDebug::LogException("T", std::runtime_error("boom"));
    EXPECT_THAT(Logged(), ElementsAre("[Error][T]\nruntime_error:boom\n"));
    EXPECT_THAT(errors_, ElementsAre(HasSubstr("runtime_error: boom")));
}

TEST_F(KTDebugTest, FormatFormsFormatOnlyLinesThatPass) {
    Level(KTLogLevel::WARN);
    std::atomic<int> calls{0};
    KTDebug::LogDebugFormat("T", "{0}", Counted{&calls});
    KTDebug::LogInfoFormat("T", false, "{0}", Counted{&calls});
    EXPECT_EQ(calls.load(), 0);
    // The two blocked lines above leave the counter at 0; this one passes and brings it to 1. D2
    // pads 3 to "03", giving "a-03-counted".
    KTDebug::LogEventFormat("T", "{0}-{1:D2}-{2}", "a", 3, Counted{&calls});
    KTDebug::LogErrorFormat("T", nullptr, 1, 2);
    EXPECT_EQ(calls.load(), 1);
    EXPECT_THAT(Logged(), ElementsAre("[Event][T] a-03-counted", "[Error][T]"));
    // An event passes at the warning level, so the format is really run and the missing argument 1
    // is found.
    EXPECT_THROW(KTDebug::LogEventFormat("T", "{1}", "only one"), FormatException);
}

TEST_F(KTDebugTest, BuildParamStringJoinsTexts) {
    EXPECT_EQ(KTDebug::BuildParamString(1, "a", nullptr), "1a");
    EXPECT_EQ(KTDebug::BuildParamString(), "");
    // Booleans come out as "True" with a capital, and a null argument, as in the first case, adds
    // nothing.
    EXPECT_EQ(KTDebug::BuildParamString(2.5, true, 'c'), "2.5Truec");
}

TEST_F(KTDebugTest, LinesFromManyThreadsKeepTheirOwnTags) {
    Level(KTLogLevel::DEBUG);
    constexpr int kThreads = 8;
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            const std::string tag = "Tag" + std::to_string(t);
            while (!go) std::this_thread::yield();
            // Each thread writes 150 lines through each form, so plain and formatted calls from
            // different threads overlap.
            for (int i = 0; i < 300; ++i) {
                if (i % 2)
                    KTDebug::LogDebug(tag, "from " + tag);
                else
                    KTDebug::LogInfoFormat(tag, false, "from {0}", tag);
            }
        });
    go = true;
    for (auto& th : threads) th.join();
    const auto out = Logged();
    ASSERT_EQ(out.size(), std::size_t(kThreads * 300));
    for (const std::string& line : out) {
        // For "[Debug][Tag3] from Tag3" this takes the four characters after "][", "Tag3". The
        // fixed length works while thread numbers have one digit. A tag leaked from another thread
        // would differ from the one in the text.
        const std::string tag = line.substr(line.find("][") + 2, 4);
        EXPECT_THAT(line, HasSubstr("[" + tag + "] from " + tag)) << line;
    }
}

}  // namespace
}  // namespace game
