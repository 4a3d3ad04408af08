// The lottery board opened by its manager through the window manager, from its module
// bundle on a loopback CDN: every way out of the board leaves the camera on the main
// view, since the next event (the slingshot, say) enters only from there.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "assets/GameAssets.h"
#include "engine/assets/BundleFile.h"
#include "engine/tests/TempDir.h"
#include "features/events/lottery/tests/LotteryFixture.h"
#include "screens/events/lottery/LotteryPrefabs.h"
#include "screens/events/common/tests/PrefabBundles.h"
#include "screens/events/lottery/UIHammyLotteryPanel.h"
#include "state/GameStateMgr.h"
#include "state/Global.h"
#include "state/PhysicalBtnBack.h"
#include "state/tests/IdleCamera.h"
#include "tools/devserver/BundleCdn.h"
#include "ui/WindowManager.h"
#include "ui/tests/PopupCurves.h"

namespace game::test {
namespace {

using lottery::UIHammyLotteryPanel;

// True only while a GameStateMgr exists and has input switched off. Without a manager it answers
// false, so the wait in the test cannot hang on a missing one.
bool InputHeld() {
    GameStateMgr* states = GameStateMgr::Instance();
    return states && !states->InputEnabled().Value();
}

class LotteryLeaveTest : public LotteryTest {
protected:
    void SetUp() override {
        LotteryTest::SetUp();
        InstallPopupCurves();
        lottery::RegisterLotteryPrefabs();
        PhysicalBtnBack::Init();
        host_ = engine::GameObject::Create("Camera");
        camera_ = host_->AddComponent<RecordingCamera>();
        // The test reads the view from this recording camera: status is the latest state, plays
        // the list of changes in order.
        Global::set_Camera(camera_);
        cdn_ = std::make_unique<devserver::BundleCdn>(*server_, devserver::BundleCdn::Options{.folder = cdnDir_.path().string()});
        std::string bundle;
        ASSERT_TRUE(GameAssetRequest::ParseDynamicPath(UIHammyLotteryPanel::AssetPath, bundle));
        ServeBundle(*cdn_, cdnDir_.path(), PrefabBundle(bundle, {{"UIHammyLotteryPanel", UIHammyLotteryPanel::AssetPath}}),
                    "hammyparty-v1");
        managers_->AddComponent<GameAssets>();
        ui_ = managers_->AddComponent<UIManager>();
    }
    void TearDown() override {
        // The global pointer goes first, so nothing can reach the camera through it once its host
        // object is destroyed.
        Global::set_Camera(nullptr);
        if (host_) engine::Destroy(host_);
        LotteryTest::TearDown();
    }

    engine::GameObject* host_ = nullptr;
    RecordingCamera* camera_ = nullptr;
    UIManager* ui_ = nullptr;
    std::unique_ptr<devserver::BundleCdn> cdn_;
    engine::test::TempDir cdnDir_{"lottery-leave"};
};

TEST_F(LotteryLeaveTest, EveryWayOutOfTheBoardLeavesTheCameraOnTheMainView) {
    enum class Way { BackKey, CloseButton, EventEnd, FromCode };
    struct Case {
        const char* name;
        Way leave;
    };
    const Case cases[] = {
        {"the back key", Way::BackKey},
        {"its close button", Way::CloseButton},
        {"the event ending under it", Way::EventEnd},
        {"a close from code", Way::FromCode},
    };
    // One party serves all four passes, so each opening after the first also shows that the
    // previous way out left the board fit to open again. No draw is pressed here.
    StartParty(LotteryBoard(12, 7, {Draw({3})}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both are reset in each pass: a view left disabled by one way out must not spoil the next
        // case, and plays must hold this pass alone.
        camera_->status = CameraStatus::Main;
        camera_->plays.clear();
        Run(mgr_->OpenHammyLotteryPanel());
        auto* board = ui_->GetWinInstance<UIHammyLotteryPanel>(WinID::UIHammyLotteryPanel);
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(ui_->IsWinOpened(WinID::UIHammyLotteryPanel));
        EXPECT_EQ(camera_->status, CameraStatus::Disable) << "the board takes the view";

        // The ways enter at different depths: the back key through PhysicalBtnBack, the button and
        // the event's end through the board's own handlers, the last straight through the window
        // manager.
        switch (c.leave) {
            case Way::BackKey: PhysicalBtnBack::OnClick(); break;
            case Way::CloseButton: board->OnClickCloseBtn(); break;
            case Way::EventEnd: board->OnActEndHander(); break;
            case Way::FromCode: ui_->CloseWin(WinID::UIHammyLotteryPanel); break;
        }
        RunUntil([&] { return !ui_->IsWinOpened(WinID::UIHammyLotteryPanel) && !InputHeld(); });
        // Ten frames more give a late or repeated camera change time to be recorded before the
        // checks.
        engine().RunFrames(10);
        EXPECT_FALSE(ui_->IsWinOpened(WinID::UIHammyLotteryPanel));
        EXPECT_EQ(camera_->status, CameraStatus::Main) << "the next event enters only from the main view";
        // The whole list is compared, not just the last status: Disable, Main, Disable, Main would
        // end on the right view and still fail.
        EXPECT_EQ(camera_->plays, (std::vector<CameraStatus>{CameraStatus::Disable, CameraStatus::Main}));
        EXPECT_FALSE(InputHeld()) << "input comes back with the view";
    }
}

}  // namespace
}  // namespace game::test
