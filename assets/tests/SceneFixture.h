/*
 * Gives scene tests a common base that captures log lines and steps the engine until something
 * holds. SetUp resets the process state and then attaches a SceneLines output to the logger, which
 * Lines searches for text. TearDown destroys the engine before the base resets the rest. StillRig
 * is a camera rig whose answers are plain fields, for code that reaches the camera through Global.
 */
#pragma once
// Set-up for the scene components' tests: a fresh engine on the virtual clock, every
// process-wide state reset (ProcessTest), the SDK logger's lines captured.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "state/GameCamera.h"
#include "state/Global.h"
#include "core/EventCenter.h"
#include "core/KTDebug.h"
#include "core/tests/ProcessFixture.h"
#include "engine/Random.h"
#include "engine/anim/Tween.h"
#include "engine/tests/EngineFixture.h"
#include "sdk/core/KTLogger.h"

namespace game::test {

class SceneLines : public pivotra::IKTLoggerOutput {
public:
    // Copies the text, because a string_view does not keep the logger's buffer alive after the
    // call.
    void Log(pivotra::KTLogLevel, std::string_view message) override { lines.emplace_back(message); }
    std::vector<std::string> lines;
};

// A rig that stays on one camera and status.
class StillRig : public GameCamera {
public:
    CameraStatus Status() const override { return status; }
    CloudManage* Cloud() const override { return nullptr; }
    bool IsPlaying() const override { return false; }
    bool IsShaking() const override { return false; }
    engine::Camera* CameraComponent() const override { return camera; }
    engine::Camera* GetCamera(int) const override { return camera; }
    // co_return makes this a coroutine that ends as soon as it runs. The completion callback is
    // not called, so code waiting for it would not go on.
    engine::Routine Play(CameraStatus, std::any, std::function<void()>) override { co_return; }
    engine::Routine Shake(float) override { co_return; }
    void SetScale(int, float, float) override {}
    void ResetScale(int, float) override {}
    // Not owned, and null until a test assigns it; both camera getters return it.
    engine::Camera* camera = nullptr;
    CameraStatus status = CameraStatus::Wheel;
};

class SceneTest : public ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        // The lowest levels must pass the filter, or Lines would miss debug messages.
        pivotra::KTLogger::SetLevel(pivotra::KTLogLevel::DEBUG);
        lines_ = std::make_shared<SceneLines>();
        // The logger and the fixture share the object, so lines stay readable here while the
        // logger writes to it.
        pivotra::KTLogger::AddLoggerOutput(lines_);
    }
    void TearDown() override {
        // Components may use process-wide state while being destroyed, so the engine goes first.
        engine_.reset();
        ProcessTest::TearDown();
    }

    // The condition is tested before each frame, so one that already holds costs none. A failed
    // ASSERT leaves this helper alone; the calling test carries on after it.
    void RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames && !done(); ++i) engine().RunFrame();
        ASSERT_TRUE(done()) << "still waiting after " << maxFrames << " frames";
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) engine().RunFrame();
    }
    // Counts the lines containing the text since SetUp, so a line that holds it twice counts once.
    int Lines(std::string_view part) const {
        return static_cast<int>(std::count_if(lines_->lines.begin(), lines_->lines.end(),
                                              [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }

    std::shared_ptr<SceneLines> lines_;
};

}  // namespace game::test
