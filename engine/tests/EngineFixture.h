#pragma once
// Shared set-up for engine tests: a fresh fast-mode engine on the virtual clock, with
// process-wide state reset, console messages captured instead of printed, and data and
// cache folders of the test's own.

#include <gtest/gtest.h>

#include <boost/core/demangle.hpp>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/tests/TempDir.h"

namespace engine::test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Console::Reset();
        Console::SetStderrEnabled(false);
        Application::Reset();
        // The default folders are the user's own and every test process would share them
        // (saved preferences, downloads, price caches), so a test's result would hang on
        // what earlier or parallel tests left there.
        UseOwnFolders();
        Input::Reset();
        engine_ = std::make_unique<Engine>();
        Console::messageReceived += decltype(Console::messageReceived)::Listener(this, &EngineTest::OnMessage);
        engine_->incompleteCopy += decltype(engine_->incompleteCopy)::Listener(this, &EngineTest::OnIncompleteCopy);
    }
    void TearDown() override {
        engine_.reset();
        Console::Reset();
    }

    void OnMessage(std::string_view text, const StackTrace&, LogType type) {
        (type == LogType::Log ? logs_ : errors_).emplace_back(text);
    }

    // A copy that leaves a component out is a fault in every test but those that make
    // one on purpose.
    void OnIncompleteCopy(const GameObject& original, const Component& component) {
        ADD_FAILURE() << "Instantiate left a component of '" << original.name() << "' out of its copy ("
                      << boost::core::demangle(typeid(component).name()) << ")";
    }
    void AllowIncompleteCopies() {
        engine_->incompleteCopy -= decltype(engine_->incompleteCopy)::Listener(this, &EngineTest::OnIncompleteCopy);
    }

    Engine& engine() { return *engine_; }

    // Points the data and cache folders at this test's own (again after an
    // `Application::Reset`).
    void UseOwnFolders() {
        Application::set_persistentDataPath((folders_ / "data").string());
        Application::set_temporaryCachePath((folders_ / "cache").string());
    }

    TempDir folders_{"island-test"};
    std::unique_ptr<Engine> engine_;
    std::vector<std::string> logs_;    // Log messages
    std::vector<std::string> errors_;  // everything else
};

}  // namespace engine::test
