/*
 * Gives the unlock window tests their shared state and two ways to drive it: OpenNow runs frames
 * until a window's opening routine ends, and Seconds runs a fixed stretch of frames. Tests then
 * read the windows themselves or what the recording members gathered.
 */
#pragma once
// The unlock windows' fixture: the packed lock, unlock and guide bundles, the window
// manager, the unlock manager on the game controller with a table of three features, and
// the flights the unlock starts.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "assets/GameAssets.h"
#include "assets/tests/AssetsFixture.h"
#include "assets/tests/PlayedSounds.h"
#include "assets/tests/ShownTips.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "features/unlock/IUnlockEntrance.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "core/tests/CoreFakes.h"
#include "core/tests/TestTexts.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/guide/GuideConfig.h"
#include "features/guide/GuideMgr.h"
#include "features/reward/PropFlyDestinationAnchor.h"
#include "features/unlock/FucUnlockMgr.h"
#include "features/unlock/FucUnlockWinParams.h"
#include "screens/guide/UIGuide.h"
#include "screens/unlock/UIFucUnlock.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "state/INavigation.h"
#include "state/PhysicalBtnBack.h"
#include "state/TaskManager.h"
#include "table.pb.h"
#include "ui/Popup.h"
#include "ui/UntypedWindowOpen.h"
#include "ui/WindowManager.h"
#include "ui/WindowPrefabs.h"
#include "state/tests/WheelPage.h"
#include "ui/tests/PopupCurves.h"
#include "ui/tests/UiLayerReset.h"
#include "ui/tests/HeldPlayer.h"

namespace game::test {


// GoogleTest makes a new object for each test, so no member carries over; a test that loops over
// cases has to clear flights_ itself.
class UnlockWindowsTest : public AssetsTest {
protected:
    // Out of line, so the tests compile apart from the fixture's set-up.
    UnlockWindowsTest();
    ~UnlockWindowsTest() override;
    void SetUp() override;
    void TearDown() override;
    void OnFly(const PropFlyDestinationAnchor::PropFlyParamPtr& fly) { flights_.push_back(fly); }
    // Returns null both when the manager has no instance for the id and when the instance is not a
    // W, so callers check the result before using it.
    template <class W>
    W* OpenNow(WinID id, std::any params = {}) {
        engine::RoutineHandle open = CoroutineProxy::Start(UntypedWindowOpen::OpenWin(*manager_, id, {}, std::move(params)));
        RunUntil([&] { return !open.IsRunning(); });
        UIWin* win = manager_->GetWinInstance(id);
        return win ? dynamic_cast<W*>(win) : nullptr;
    }
    void Seconds(float s) {
        // Counts 60 frames to the second. The cast rounds down and the extra frame carries the run
        // past the moment asked for: Seconds(1) runs 61 frames, Seconds(0) runs one.
        const int frames = static_cast<int>(s * 60) + 1;
        for (int i = 0; i < frames; ++i) engine().RunFrame();
    }

    LanguageEntries texts_;
    ShownTips tips_;
    PlayedSounds sounds_;
    std::vector<PropFlyDestinationAnchor::PropFlyParamPtr> flights_;
    WheelPage wheel_;
    // Holds the player's data from SetUp until TearDown calls Restore.
    HeldPlayer player_;
    // Set by SetUp, as are the two pointers below; mgr_ is a component on controller_.
    UIManager* manager_ = nullptr;
    engine::GameObject* controller_ = nullptr;
    FucUnlockMgr* mgr_ = nullptr;
};

}  // namespace game::test
