/*
 * Checks a watchdog whose detector thread posts probes to the main thread's queue and logs when
 * they are not run in time. Run replaces the detector's sleep with a function that records the
 * requested span and returns at once, so the order of sleeps and log lines can be compared
 * exactly. The recorded spans are shared between the detector and the test thread under a mutex.
 * One test keeps the real sleep, to show that stopping interrupts it.
 */
#include "sdk/core/KTThreadMonitor.h"

#include <gmock/gmock.h>

#include <condition_variable>
#include <mutex>

#include "engine/GameObject.h"
#include "sdk/core/tests/SdkFixture.h"

namespace pivotra {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Runs the detector without real time: every sleep is recorded and returns at once;
// the detector stops after `limit` sleeps. `onSleep` plays the engine thread.
class KTThreadMonitorTest : public test::SdkTest {
protected:
    // The base set-up comes first because it resets the logger and the singletons. The level must
    // be DEBUG before Instance() is called, since creating the holder logs a debug line. Those
    // lines are set aside and the output cleared, so each test sees its own lines only.
    void SetUp() override {
        SdkTest::SetUp();
        KTLogger::SetLevel(KTLogLevel::DEBUG);
        monitor = KTThreadMonitor::Instance();
        creationLines = output_->Texts();
        output_->Clear();
    }
    void Run(std::size_t limit, std::function<void()> onSleep = {}) {
        monitor->SetSleeper([this, limit, onSleep](std::chrono::milliseconds span) {
            // Called on the detector thread and outside the lock, so the callback doesn't hold up
            // the test thread's polling.
            if (onSleep) onSleep();
            std::lock_guard lock(mutex);
            sleeps.push_back(static_cast<int>(span.count()));
            // Returning false ends the detector: with a limit of 4, the fourth sleep is recorded
            // and is the last.
            return sleeps.size() < limit;
        });
        monitor->StartWatchDog();
        // The detector ends by itself after `limit` sleeps; Stop waits for it.
        for (;;) {
            {
                std::lock_guard lock(mutex);
                if (sleeps.size() >= limit) break;
            }
            std::this_thread::yield();
        }
        monitor->StopWatchDog();
    }
    std::vector<std::string> DebugLines() const {
        std::vector<std::string> out;
        // Cuts the text after the first "] ", which ends the tag prefix, and leaves the bare
        // message.
        for (const auto& l : output_->Lines())
            if (l.level == KTLogLevel::DEBUG) out.push_back(l.text.substr(l.text.find("] ") + 2));
        return out;
    }

    KTThreadMonitor* monitor = nullptr;
    std::vector<std::string> creationLines;
    std::mutex mutex;
    std::vector<int> sleeps;
};

TEST_F(KTThreadMonitorTest, InstanceIsOneHolderKeptAcrossCalls) {
    EXPECT_EQ(KTThreadMonitor::Instance(), monitor);
    EXPECT_EQ(monitor->gameObject().name(), "KTThreadMonitorHolder");
    EXPECT_THAT(creationLines, ElementsAre(HasSubstr("[Debug][Pivotra][KTThreadMonitor] Create KTThreadMonitorHolder"),
                                              HasSubstr("[Info][Pivotra][KTThreadMonitor] Singleton instance created")));
}

TEST_F(KTThreadMonitorTest, ABlockedEngineThreadGivesThreeLinesThenAPause) {
    Run(6);  // nothing drains the main queue: the engine thread is "blocked"
    // The first three sleeps give the lines for 500, 1000 and 1500 ms, then comes the pause of
    // 5000 ms. After it the count starts again at 500. The sixth sleep returns false, so it gives
    // no further line.
    EXPECT_THAT(sleeps, ElementsAre(500, 500, 500, 5000, 500, 500));
    EXPECT_THAT(DebugLines(), ElementsAre("Main thread not responding for 500 ms, probe Running",
                                          "Main thread not responding for 1000 ms, probe Running",
                                          "Main thread not responding for 1500 ms, probe Running",
                                          "Main thread not responding for 500 ms, probe Running"));
    const auto all = output_->Texts();
    EXPECT_THAT(all.front(), HasSubstr("[Info][Pivotra][KTThreadMonitor] Thread detector started"));
    EXPECT_THAT(all.back(), HasSubstr("[Info][Pivotra][KTThreadMonitor] Thread detector stopped"));
}

TEST_F(KTThreadMonitorTest, AResponsiveEngineThreadGetsAProbeEvery500Ms) {
    // Draining the queue during each sleep runs the waiting probe, so the detector finds it
    // finished and goes on without a line or a pause.
    Run(4, [] { engine::MainThreadQueue::Main().Drain(); });
    EXPECT_THAT(sleeps, ElementsAre(500, 500, 500, 500));
    EXPECT_TRUE(DebugLines().empty());
}

TEST_F(KTThreadMonitorTest, OutOfFocusTheDetectorSleepsWithoutProbes) {
    monitor->OnApplicationFocus(false);
    Run(3);
    EXPECT_THAT(sleeps, ElementsAre(1000, 1000, 1000));
    // No probe was posted while out of focus; the queue was emptied in the set-up, so anything in
    // it would be the detector's.
    EXPECT_TRUE(engine::MainThreadQueue::Main().Empty());
}

TEST_F(KTThreadMonitorTest, StopInterruptsTheRealSleepAndStartTwiceMakesOneDetector) {
    monitor->StartWatchDog();
    monitor->StartWatchDog();
    EXPECT_TRUE(monitor->isRunning());
    monitor->StopWatchDog();  // the detector is in its 500 ms sleep: it ends at once
    EXPECT_FALSE(monitor->isRunning());
    const auto all = output_->Texts();
    // A single start line for two calls shows that the second call left the running detector
    // alone.
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const std::string& l) { return l.find("detector started") != std::string::npos; }), 1);
    EXPECT_THAT(all.back(), HasSubstr("Thread detector stopped"));
    for (const auto& l : output_->Lines()) EXPECT_NE(l.level, KTLogLevel::WARN);
}

}  // namespace
}  // namespace pivotra
