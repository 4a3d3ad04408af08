#pragma once
// The treasure hunt's windows with the window manager: the manager's fixture with the
// card collection on the game controller, the window manager and its asset loader, the
// module bundles the windows and the card summary come from made here, and the main view
// made from its code-built asset and opened by hand.

#include <string>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "assets/GameAssets.h"
#include "core/DaySignKey.h"
#include "core/DaySignUtils.h"
#include "engine/GameObject.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFile.h"
#include "engine/assets/Prefab.h"
#include "features/card/GuardCardMgr.h"
#include "features/events/treasurehunt/tests/TreasureHuntFixture.h"
#include "features/guide/GuideMgr.h"
#include "screens/card/CardPrefabs.h"
#include "screens/card/UIGuardCardGroup.h"
#include "screens/events/common/tests/PrefabBundles.h"
#include "screens/events/treasurehunt/TreasureHuntPrefabs.h"
#include "screens/events/treasurehunt/UITreasureHuntCardGroupPanel.h"
#include "screens/events/treasurehunt/UITreasureHuntMainView.h"
#include "screens/reward/RewardPrefabs.h"
#include "state/GameStateMgr.h"
#include "ui/WindowManager.h"
#include "ui/tests/PopupCurves.h"

namespace game::test {

// The event's guides count as done and today's map has been seen: opening the main view
// queues no guide and opens no window over it.
void SkipMainViewOpeners();

class TreasureHuntWindowsTest : public TreasureHuntTest {
protected:
    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    TreasureHuntWindowsTest();
    ~TreasureHuntWindowsTest() override;
    void SetUp() override;
    void TearDown() override;

    treasurehunt::UITreasureHuntMainView* OpenView();

    GuardCardMgr* cards_ = nullptr;
    engine::GameObject* gameManager_ = nullptr;
    UIManager* ui_ = nullptr;
    std::vector<engine::Ref<engine::GameObject>> made_;
};

}  // namespace game::test
