/*
 * Forwards the raid logic's overlay requests to the main, exit and battle overlays. Nothing is
 * cached here: instances are looked up again at the time of a call, and a call that finds none
 * does nothing or returns a null or false result. LoadOverlays must have finished before
 * OverlaysFailed is asked, because the loads themselves report no result.
 */
#include "screens/events/bossraid/DungeonOverlayService.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "features/events/bossraid/IDungeonOverlays.h"
#include "screens/events/bossraid/UIDungeonBattle.h"
#include "screens/events/bossraid/UIDungeonOverlays.h"

namespace game::dungeon {

namespace {

class DungeonOverlays final : public IDungeonOverlays {
public:
    engine::Routine LoadOverlays() override {
        co_await UIDungeonMain::Init();
        co_await UIDungeonExit::Init();
    }
    // One missing overlay of the two is enough, and the answer is also true while LoadOverlays is
    // still running.
    bool OverlaysFailed() override { return !UIDungeonMain::Instance() || !UIDungeonExit::Instance(); }
    void ActivateOverlays() override {
        if (UIDungeonMain* main = UIDungeonMain::Instance()) main->gameObject().SetActive(true);
        if (UIDungeonExit* exit = UIDungeonExit::Instance()) exit->gameObject().SetActive(true);
    }
    engine::Routine LoadBattleOverlay() override { co_await UIDungeonBattle::Init(); }
    void OnStageChange() override {
        if (UIDungeonMain* main = UIDungeonMain::Instance()) main->SetVisible();
        // True is only a request here; the overlay stays hidden outside a battle.
        if (UIDungeonBattle* battle = UIDungeonBattle::Instance()) battle->SetVisible(true);
    }
    void RefreshMain() override {
        if (UIDungeonMain* main = UIDungeonMain::Instance()) main->RefreshView(false);
    }
    void PlaySummonEffect() override { UIDungeonMain::PlaySummonEff(); }
    bool MainShown() override {
        const UIDungeonMain* main = UIDungeonMain::Instance();
        return main && main->visible;
    }
    engine::Transform* ShowInviteButton() override {
        UIDungeonBattle* battle = UIDungeonBattle::Instance();
        if (!battle || !battle->inviteBtn) return nullptr;
        // Turned on whatever Show decided, so a guided raid, where Show leaves the button off, can
        // still point at it.
        battle->inviteBtn->SetActive(true);
        return &battle->inviteBtn->transform();
    }
};

}  // namespace

void ProvideDungeonOverlays(Owner owner) {
    Services::Provide<IDungeonOverlays>(std::make_shared<DungeonOverlays>(), owner);
}

}  // namespace game::dungeon
