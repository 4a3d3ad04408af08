#pragma once
// The activity centre's windows on the virtual clock: the shipped window prefabs packed
// into test bundles, the window manager and the game controller's managers, a camera at
// the spin page, a loopback CDN serving the bulletin pictures, records installed as an
// accepted list, and a stand-in for the activity reward window the draws open.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "assets/IFucUnlock.h"
#include "assets/tests/AssetsFixture.h"
#include "assets/tests/ShownTips.h"
#include "core/Config.h"
#include "core/I18NManager.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/tests/TestTexts.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/tests/CoreFakes.h"
#include "engine/GameObject.h"
#include "features/activity/ActivityCenterMgr.h"
#include "screens/activity/ActivityPrefabs.h"
#include "features/activity/BulletinPictureMgr.h"
#include "features/activity/NoticeBoardMgr.h"
#include "features/activity/tests/ActivityFixture.h"
#include "interface.pb.h"
#include "state/GameCamera.h"
#include "state/tests/IdleCamera.h"
#include "state/tests/WheelPage.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/INavigation.h"
#include "state/NewDays.h"
#include "state/TaskManager.h"
#include "tools/devserver/CdnFiles.h"
#include "assets/GameAssets.h"
#include "state/PhysicalBtnBack.h"
#include "ui/Popup.h"
#include "ui/WindowManager.h"
#include "ui/WindowPrefabs.h"
#include "ui/tests/PopupCurves.h"
#include "ui/tests/UiLayerReset.h"
#include "ui/tests/HeldPlayer.h"

namespace devserver {
class LanguageCdn;
}

namespace game::test {

class SpinRig final : public IdleCamera {
public:
    CameraStatus Status() const override { return CameraStatus::Wheel; }
    engine::Routine Play(CameraStatus, std::any, std::function<void()> callback) override {
        if (callback) callback();
        co_return;
    }
};


inline json ActivityWindowEntry(const std::string& name, const std::string& prefab) {
    return {{"name", name}, {"kind", "Prefab"}, {"prefab", prefab}};
}

// The activity reward window as the draws open it: a claim button that closes it.
class RewardWindowStandIn : public UIWin {
public:
    void OnAwake() override;
};
void BuildRewardWindow(engine::GameObject& root, const json& data);

class ActivityWindowsTest : public AssetsTest {
protected:
    // 2026-03-05 10:00:00 UTC, as in ActivityTest.
    static constexpr std::int64_t kStart = 1772704800;

    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    ActivityWindowsTest();
    ~ActivityWindowsTest() override;
    void SetUp() override;
    void TearDown() override;

    // The game controller's managers, as at a game start.
    void StartController();
    // A logout and the next game start.
    void Restart();

    void InstallRows(const std::vector<RowSpec>& rows);

    void Advance(std::int64_t seconds);
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine().RunFrame();
    }
    std::vector<UIWin*> Windows(WinID id) const { return ui_->GetWinAllInstance(id); }

    LanguageEntries texts_;
    ShownTips tips_;
    std::string channel_ = "google";
    std::shared_ptr<TestGate> gate_ = std::make_shared<TestGate>();
    std::shared_ptr<WheelPage> page_ = std::make_shared<WheelPage>();
    std::shared_ptr<UserData> user_ = std::make_shared<UserData>();
    std::shared_ptr<IslandData> island_ = std::make_shared<IslandData>();
    game::test::HeldPlayer player_;
    static constexpr int kBulletinPictures = 9;
    std::unique_ptr<devserver::CdnFiles> files_;
    std::unique_ptr<devserver::LanguageCdn> languages_;
    SpinRig* rig_ = nullptr;
    UIManager* ui_ = nullptr;
    engine::GameObject* controller_ = nullptr;
    GameStateMgr* states_ = nullptr;
    activity::ActivityCenterMgr* mgr_ = nullptr;
    activity::BulletinPictureMgr* bulletins_ = nullptr;
    activity::NoticeBoardMgr* board_ = nullptr;
};

}  // namespace game::test
