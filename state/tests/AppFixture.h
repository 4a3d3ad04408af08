#pragma once
// A fresh engine on the virtual clock with every process-wide state of the game reset
// (ProcessTest),
// the SDK logger at DEBUG and its lines captured.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "state/GameStateMgr.h"
#include "state/Global.h"
#include "state/KeepStateOnEnable.h"
#include "state/NewDays.h"
#include "state/PhysicalBtnBack.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/ProcessState.h"
#include "core/tests/ProcessFixture.h"
#include "core/Services.h"
#include "core/tests/CapturedLines.h"
#include "engine/tests/EngineFixture.h"
#include "sdk/core/KTLogger.h"

namespace game::test {

class AppTest : public ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        pivotra::KTLogger::SetLevel(pivotra::KTLogLevel::DEBUG);
        lines_ = std::make_shared<CapturedLines>();
        pivotra::KTLogger::AddLoggerOutput(lines_);
    }
    void TearDown() override {
        engine_.reset();
        ResetGameState();
        ProcessTest::TearDown();
    }

    static void ResetGameState() {
        ProcessState::ResetAll();
    }

    // The game controller's object with the state manager (and its holds).
    GameStateMgr& AddStates() {
        if (!controller_) controller_ = engine::GameObject::Create("GameController");
        return *controller_->AddComponent<GameStateMgr>();
    }
    // The same with the game started: the states' first frame run, then the game start
    // raised (the content is on from there).
    GameStateMgr& AddStartedStates() {
        GameStateMgr& states = AddStates();
        engine().RunFrame();
        EventCenter::Invoke(EventNames::GameStart);
        return states;
    }

    // Lines written since the last call whose text holds `part`.
    int CountLines(std::string_view part) const {
        return static_cast<int>(std::count_if(lines_->lines.begin(), lines_->lines.end(),
                                              [&](const auto& l) { return l.text.find(part) != std::string::npos; }));
    }
    void ClearLines() { lines_->lines.clear(); }

    engine::VirtualClock& clock() { return *engine().virtualClock(); }

    engine::GameObject* controller_ = nullptr;
    std::shared_ptr<CapturedLines> lines_;
};

}  // namespace game::test
