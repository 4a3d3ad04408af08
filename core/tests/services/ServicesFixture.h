#pragma once
// Set-up for the core services' tests: a fresh engine (virtual clock, captured console),
// every process-wide state reset (an empty event bus, no service provided), a seeded
// random source and every log level on.
// Providers are withdrawn again after each test, so none answers the next one.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "core/EventCenter.h"
#include "core/KTDebug.h"
#include "core/tests/ProcessFixture.h"
#include "core/Services.h"
#include "engine/Random.h"
#include "engine/tests/EngineFixture.h"
#include "sdk/core/KTLogger.h"

namespace game::test {

class ServicesTest : public ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        KTDebug::EnableDebugLog(true);
        engine::Random::InitState(20260101);
        logs_.clear();
        errors_.clear();
    }
    void TearDown() override {
        ProcessTest::TearDown();
    }

    // Logger lines that contain `text` (the logger writes each line to the console once,
    // as a plain message; warnings and errors are also echoed bare, not counted here).
    int Logged(std::string_view text) const {
        return static_cast<int>(std::count_if(
            logs_.begin(), logs_.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
    void ClearLogs() {
        logs_.clear();
        errors_.clear();
    }
};

}  // namespace game::test
