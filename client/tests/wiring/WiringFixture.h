// The wiring tests' fixture: a fresh persistent-data folder and a clean process state
// around each test, with the real HTTP client set up.

#pragma once

#include <filesystem>

#include "engine/Application.h"
#include "engine/tests/EngineFixture.h"
#include "engine/tests/TempDir.h"
#include "sdk/core/KTHttpClient.h"

namespace game::test {

class WiringFixture : public engine::test::EngineTest {
protected:
    explicit WiringFixture(const char* tempName) : temp_{tempName} {}

    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::create_directories(root_);
        engine::Application::set_persistentDataPath(root_.string());
        ResetProcessState();
        pivotra::KTHttpClient::Setup();
    }
    void TearDown() override {
        ResetProcessState();
        EngineTest::TearDown();
    }
    // Clears the process-wide state the tests touch, before and after each.
    virtual void ResetProcessState() = 0;

    engine::test::TempDir temp_;
    std::filesystem::path root_ = temp_.path();
};

}  // namespace game::test
