/*
 * Each test gets its own server handlers, managers and signed-in player, and works the settings
 * windows against them. What the windows ask of other windows and dialogs goes into vectors
 * instead of being carried out, and the test reads those afterwards. SetUp starts with the base
 * fixture, whose server and user the later steps use, and TearDown ends with it. State that
 * outlives a fixture, such as the device store and the static flag, is reset on both sides, so no
 * test depends on the one before.
 */
#pragma once
// The settings tests' set-up: the request layer's fixture with the devserver and every
// feature's handlers, a signed-in player, an empty device store, the settings' window
// assets, and the windows' calls to other windows and dialogs recorded.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/tests/GameNetFixture.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/assets/Prefab.h"
#include "features/main/entrance/NotificationContext.h"
#include "features/settings/GameDebuger.h"
#include "features/settings/ISettingsHost.h"
#include "features/settings/Settings.h"
#include "screens/settings/SettingsPanel.h"
#include "screens/settings/SettingsPrefabs.h"
#include "screens/settings/SettingsWindows.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/IStartSource.h"
#include "ui/tests/PrefabWindowTest.h"
#include "ui/tests/TestStartSource.h"
#include "state/Global.h"
#include "state/TaskManager.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"
#include "ui/tests/HeldPlayer.h"

namespace game::test {

// Stands in for the settings' host with fixed answers. Host changes and relogins are only noted,
// in `hosts` and `relogins`, and a test may clear `allowsConsole` to see the refusal.
class FakeHost final : public ISettingsHost {
public:
    bool AllowsConsole() override { return allowsConsole; }
    std::string CurrentPlatformName() override { return "Marrowby"; }
    void SetCustomServerHost(const std::string& host) override { hosts.push_back(host); }
    std::string TestHost() override { return "test.example.com"; }
    std::string PreHost() override { return "pre.example.com"; }
    std::string ProductionHost() override { return "www.example.com"; }
    void ReloginByLastLoginType() override { ++relogins; }
    int VersionCode() override { return 7; }
    bool allowsConsole = true;
    std::vector<std::string> hosts;
    int relogins = 0;
};

// The build's answers the settings windows read: international, a guest when told.
class SettingsStartSource final : public TestStartSource {
public:
    SettingsStartSource() { nativeVersion = "1.0"; }
};

class SettingsTest : public GameNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        SignIn(800);
        player_.Hold(user_);
        Global::IsAppVerify = false;
        engine::PlayerPrefs::DeleteAll();
        // A login reply without push switches: the default day and night windows.
        NotificationContext::Instance().Clear();
        NotificationContext::Instance().ParsePushData(nullptr);
        Services::Provide<ISettingsHost>(host_, this);
        // Built from the base fixture's server and api, so it can't move above
        // GameNetTest::SetUp().
        servers_ = std::make_unique<devserver::FeatureServers>(devserver::FeatureServers{*server_, *api_, push_, {}});
        devserver::RegisterFeatures(*servers_);
        RegisterSettingsPrefabs();
        // The three managers share one object, so TearDown removes them with a single Destroy.
        managers_ = engine::GameObject::Create("Managers");
        managers_->AddComponent<GameStateMgr>();
        managers_->AddComponent<GameStateUtils>();
        managers_->AddComponent<TaskManager>();
        SettingsWindows::Calls calls;
        calls.open = [this](WinID id, UIWin::CloseCallback onClose, std::any param) {
            // The three vectors grow together: entry i of each belongs to the same open call. The
            // close callback is kept, not run, so a test plays the window's closing by calling
            // onCloses_[i] itself.
            opened_.push_back(id);
            openParams_.push_back(std::move(param));
            onCloses_.push_back(std::move(onClose));
        };
        calls.close = [this](WinID id) { closed_.push_back(id); };
        // Answers no even for a window already recorded as opened, so a repeated open isn't held
        // back by this answer.
        calls.isOpen = [](WinID) { return false; };
        // No dialog appears and no choice is made; the test takes the stored parameter and acts on
        // it.
        calls.confirm = [this](ConfirmOptionParam param) { confirms_.push_back(std::move(param)); };
        // The lambdas hold this fixture's `this`, which is why TearDown has to replace them before
        // the fixture goes.
        SettingsWindows::SetCallsForTests(std::move(calls));
    }

    void TearDown() override {
        for (auto& go : windows_)
            if (go) engine::Destroy(go.get());
        if (managers_) engine::Destroy(managers_.get());
        if (GameDebuger::Instance()) engine::Destroy(&GameDebuger::Instance()->gameObject());
        // Runs after the Destroy calls but before the recording calls are dropped, so a window
        // that still calls out during this frame reaches the vectors and not an empty function.
        engine().RunFrame();
        SettingsWindows::SetCallsForTests({});
        player_.Restore();
        Global::IsAppVerify = false;
        engine::PlayerPrefs::DeleteAll();
        NotificationContext::Instance().Clear();
        GameNetTest::TearDown();
    }

    // A window made from its asset and opened with the parameter.
    template <class W>
    W& Open(const char* assetPath, std::any param = {}) {
        // Every window opened here adds to the same `windowCloses_`, so a test with several
        // windows sees their total.
        return OpenActiveCopy<W>(windows_, assetPath, [this](const WinClosed<>&) { ++windowCloses_; }, std::move(param));
    }

    GameDebuger& Console() {
        GameDebuger* console = GameDebuger::GetInstance();
        EXPECT_NE(console, nullptr);
        return *console;
    }

    // Advances in steps of 0.1 rather than one long one, rounding up: 0.25 takes three steps. Sums
    // of 0.1 aren't exact in a double, so 1.0 takes eleven; tests shouldn't count on the exact end
    // time.
    void RunFor(double seconds) {
        for (double t = 0; t < seconds; t += 0.1) engine().RunFor(0.1);
    }

    // Counts calls made since SetUp, repeats included, not windows open now.
    int Opened(WinID id) const { return static_cast<int>(std::count(opened_.begin(), opened_.end(), id)); }
    int Closed(WinID id) const { return static_cast<int>(std::count(closed_.begin(), closed_.end(), id)); }

    HeldPlayer player_;
    FakeHost host_;
    devserver::PushServer push_;
    std::unique_ptr<devserver::FeatureServers> servers_;
    // Windows and objects made by a test; a closed window may already be gone.
    std::vector<engine::Ref<engine::GameObject>> windows_;
    engine::Ref<engine::GameObject> managers_;
    std::vector<WinID> opened_, closed_;
    std::vector<std::any> openParams_;
    std::vector<UIWin::CloseCallback> onCloses_;
    std::vector<ConfirmOptionParam> confirms_;
    int windowCloses_ = 0;
};

}  // namespace game::test
