#pragma once
// Shared set-up for engine tests: a fresh fast-mode engine on the virtual clock, with
// process-wide state reset and console messages captured instead of printed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"

namespace engine::test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Console::Reset();
        Console::SetStderrEnabled(false);
        Application::Reset();
        Input::Reset();
        engine_ = std::make_unique<Engine>();
        Console::messageReceived += decltype(Console::messageReceived)::Listener(this, &EngineTest::OnMessage);
    }
    void TearDown() override {
        engine_.reset();
        Console::Reset();
    }

    void OnMessage(std::string_view text, std::string_view, LogType type) {
        (type == LogType::Log ? logs_ : errors_).emplace_back(text);
    }

    Engine& engine() { return *engine_; }

    std::unique_ptr<Engine> engine_;
    std::vector<std::string> logs_;    // Log messages
    std::vector<std::string> errors_;  // everything else
};

}  // namespace engine::test
