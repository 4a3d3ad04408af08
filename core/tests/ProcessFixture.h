#pragma once
// The base of every game fixture: a fresh engine on the virtual clock, and every
// process-wide state the game holds (ProcessState) reset before and after each test, so
// no test depends on what ran before it.

#include "core/ProcessState.h"
#include "engine/tests/EngineFixture.h"

namespace game::test {

class ProcessTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ProcessState::ResetAll();
    }
    void TearDown() override {
        ProcessState::ResetAll();
        EngineTest::TearDown();
    }
};

}  // namespace game::test
