#pragma once
// Shared set-up for SDK tests: a fresh engine on the virtual clock, the SDK's
// process-wide state back at its start, and every logger line recorded.

#include <gtest/gtest.h>

#include <latch>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/MainThreadQueue.h"
#include "engine/ThreadPool.h"
#include "engine/tests/EngineFixture.h"
#include "sdk/core/KTLogger.h"
#include "sdk/core/KTSingleton.h"
#include "sdk/core/KTTimeUtils.h"

namespace pivotra::test {

struct LoggedLine {
    KTLogLevel level;
    std::string text;
};

class RecordingOutput : public IKTLoggerOutput {
public:
    void Log(KTLogLevel level, std::string_view message) override {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(message)});
    }
    std::vector<LoggedLine> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& l : Lines()) out.push_back(l.text);
        return out;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<LoggedLine> lines_;
};

class SdkTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::MainThreadQueue::Main().Clear();
        KTLogger::Reset();
        KTTimeUtils::Reset();
        KTSingleton::Reset();
        output_ = std::make_shared<RecordingOutput>();
        KTLogger::AddLoggerOutput(output_);
    }
    void TearDown() override {
        QuiescePool();
        engine::MainThreadQueue::Main().Clear();
        KTLogger::Reset();
        KTTimeUtils::Reset();
        KTSingleton::Reset();
        EngineTest::TearDown();
    }

    // Waits until every pool worker has finished what it was running, so no background
    // line is still being written when the engine (and its clock) goes away.
    static void QuiescePool() {
        engine::ThreadPool& pool = engine::ThreadPool::Default();
        const auto workers = static_cast<std::ptrdiff_t>(pool.threadCount());
        auto arrived = std::make_shared<std::latch>(workers);
        auto done = std::make_shared<std::latch>(workers);
        for (std::ptrdiff_t i = 0; i < workers; ++i)
            pool.Post([arrived, done] {
                arrived->arrive_and_wait();  // one barrier per worker
                done->count_down();
            });
        done->wait();
    }

    engine::VirtualClock& clock() { return *engine().virtualClock(); }
    // 2026-01-01 at the given UTC time of day.
    void SetUtc(int h, int m, int s, int ms) {
        clock().SetUtcNowMicros((1767225600LL + h * 3600 + m * 60 + s) * 1'000'000 + ms * 1000LL);
    }

    // Runs frames until `done` holds, yielding to workers between frames.
    template <class Pred>
    void RunFramesUntil(Pred done, int maxFrames = 200000) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            engine().RunFrame();
            std::this_thread::yield();
        }
        ASSERT_TRUE(done()) << "condition not met after " << maxFrames << " frames";
    }

    std::vector<std::string> lines() const { return output_->Texts(); }

    std::shared_ptr<RecordingOutput> output_;
};

}  // namespace pivotra::test
