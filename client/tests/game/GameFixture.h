#pragma once
// Set-up for the server login and the game controller: the engine on its virtual clock,
// the devserver's game API with "account/login" on loopback (settled before every
// frame, so a reply arrives at an exact frame), the start-up's context over Global, every
// process-wide state of the layers up to this one reset, and a recording stand-in for the
// login state machine (LoginStepHost).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/tests/TempDir.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/NewDays.h"
#include "client/DeepLinkMgr.h"
#include "client/GameController.h"
#include "client/ServerLogin.h"
#include "client/StartupWiring.h"
#include "core/CdnFetch.h"
#include "core/CoroutineProxy.h"
#include "core/DynamicConfig.h"
#include "engine/Application.h"
#include "engine/tests/EngineFixture.h"
#include "interface.pb.h"
#include "net/NetSettings.h"
#include "net/WebRequest.h"
#include "tools/devserver/AccountLogin.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/Server.h"
#include "ui/tests/UiLayerReset.h"

namespace game::test {

namespace fs = std::filesystem;

inline constexpr const char* kTestSymKey = "00112233445566778899aabbccddeeff";

// The login state machine as the steps see it: every call recorded.
class RecordingHost : public LoginStepHost {
public:
    bool success = true;
    std::string message;
    bool retryPanel = false;
    int executes = 0;
    int notifies = 0;
    int platformLogouts = 0;
    int clearedFailTimes = 0;
    std::vector<std::string> funnel, steps, timers;
    std::vector<int> doneStatuses;
    std::string tracker;
    bool hasPlatform = true;
    std::function<void()> onFinish;

    // Out of line (GameFixture.cpp), with its vtable.
    RecordingHost();
    ~RecordingHost() override;
    bool IsLoginSuccess() const override { return success; }
    void SetLoginFail(const std::string& m, bool retry) override {
        success = false;
        message = m.empty() ? "Common.loginFail" : m;
        retryPanel = retry;
    }
    void ExecuteLoginProgress() override { ++executes; }
    void AddMainStep(int status, std::string_view name, int count) override {
        steps.push_back(std::to_string(status) + ":" + std::string(name) + "/" + std::to_string(count));
    }
    void AddSubStep(int status, std::string_view name) override {
        steps.push_back(std::to_string(status) + "." + std::string(name));
    }
    void SetSpecifiedProgress(int, float) override {}
    void SetProgressDone(int status) override { doneStatuses.push_back(status); }
    void SendFunnelEvent(std::string_view e) override { funnel.emplace_back(e); }
    void StartTimer(std::string_view t) override { timers.push_back("start " + std::string(t)); }
    void StopTimer(std::string_view t) override { timers.push_back("stop " + std::string(t)); }
    void ReportLoginTimings() override { timers.push_back("report"); }
    void NotifyLoginFail() override { ++notifies; }
    void ClearLoginFailTimes() override { ++clearedFailTimes; }
    std::unique_ptr<pb::AccountLoginReq> CreateBaseLoginReq() override;
    void LogoutCurrentPlatform() override { ++platformLogouts; }
    std::string BuildInTrackerName() const override { return tracker; }
    std::string DeviceUniqueIdentifier() const override { return "device-1"; }
    bool HasLoginUI() const override { return true; }
    void SetLoadingFinishCallback(std::function<void()> f) override { onFinish = std::move(f); }
    void FadeOutLoginUIOnLoginSuccess() override { funnel.emplace_back("fade-out"); }
};

class GameTest : public engine::test::EngineTest {
protected:
    // Out of line (GameFixture.cpp): the devserver's set-up compiles once, not in every
    // test file.
    GameTest();
    ~GameTest() override;
    void SetUp() override;
    void TearDown() override;

    static void ResetProcessState();

    // A signed-in player whose session the server knows (requests after the login).
    void SignIn();
    // Runs the server login step to its end on an object of its own, as the state machine
    // would at LoginServer; the host records the outcome.
    void RunLoginServerStep();

    // Runs frames until the condition holds (at most `maxFrames`).
    void RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames && !done(); ++i) engine().RunFrame();
        ASSERT_TRUE(done()) << "did not finish in " << maxFrames << " frames";
    }

    engine::test::TempDir temp_{"client-game"};
    fs::path root_ = temp_.path();
    std::unique_ptr<devserver::Server> server_;
    std::unique_ptr<devserver::GameApi> api_;
    std::unique_ptr<devserver::AccountLogin> login_;
    int settler_ = 0;
    RecordingHost host_;
};

}  // namespace game::test
