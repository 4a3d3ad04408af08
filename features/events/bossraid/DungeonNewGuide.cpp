/*
 * Walks a player through the first summon and the first shot as a chain of awaited steps: the base
 * guide, the raid's main overlay, then the battle. Both halves stop early once an exit is
 * requested. They follow the raid through the overlay service and through the battle event that
 * DungeonSceneManager raises.
 */
#include "features/events/bossraid/DungeonNewGuide.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "core/Services.h"
#include "features/events/bossraid/DungeonSceneManager.h"
#include "features/events/bossraid/IDungeonOverlays.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/GuideRegistry.h"

namespace game::dungeon {

bool DungeonNewGuide::MainShown() {
    return Services::Get<IDungeonOverlays>().MainShown();
}

engine::Routine DungeonNewGuide::MainGuide() {
    co_await ForceGuideBase::MainGuide();
    co_await OpenDungeon();
    // OpenDungeon also returns normally when it was left early, so the request is tested again
    // here; otherwise an abandoned guide would be reported as done.
    if (ExitRequested()) co_return;
    GuideMgr::Instance().ReportGuide(GuideID::Dungeon);
    co_await EnterBattle();
}

engine::Routine DungeonNewGuide::OpenDungeon() {
    while (!MainShown()) co_await engine::NextFrame{};
    std::vector<int> intro{IntroDialog, SummonDialog};
    co_await ShowDialogListOnMask(std::move(intro));
    co_await WaitForFingerTargetRegister(GuideTargetID::DungeonClickSummon);
    co_await ShowFingerWithMask(GuideTargetID::DungeonClickSummon, std::string(), 0);
    if (ExitRequested()) co_return;
    co_await WaitForFingerTargetRegister(GuideTargetID::DungeonClickOpenBtn);
    co_await ShowFingerWithMask(GuideTargetID::DungeonClickOpenBtn, std::string(), 0);
}

engine::Routine DungeonNewGuide::EnterBattle() {
    // DungeonSceneManager::EnterBattle raises this event with true after its battle assets have
    // loaded, so the cannon is looked up below in a prepared view.
    co_await WaitForGuideEventTrue(GuideEvent::EnterDungeonBattle);
    co_await WaitForTime(BattleWaitSeconds);
    if (const DungeonSceneManager* view = DungeonSceneManager::Instance(); view && view->cannon)
        GuideMgr::Instance().SetTarget(GuideTargetID::DungeonCannon, &view->cannon->transform(), GuideTargetType::Scene);
    std::vector<int> cannon{CannonDialog};
    co_await ShowDialogListOnMask(std::move(cannon));
    co_await ShowFinger(GuideTargetID::DungeonCannon, GuideTargetID::Wheel, 0, std::string(), 0);
    if (ExitRequested()) co_return;
    co_await WaitForTime(BattleWaitSeconds);
}

}  // namespace game::dungeon
