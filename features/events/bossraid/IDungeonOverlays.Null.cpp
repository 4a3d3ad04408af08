/*
 * Supplies the do-nothing overlays, one shared object whose loads end without waiting and whose
 * queries answer false or null. Only LoadOverlays logs that the service is missing.
 */
#include "features/events/bossraid/IDungeonOverlays.h"

#include "core/ProcessState.h"
#include "core/Services.h"

namespace game::dungeon {

namespace {

// No overlays: the raid runs without them.
class NullDungeonOverlays final : public IDungeonOverlays {
public:
    engine::Routine LoadOverlays() override {
        Services::LogMissing(ServiceName, "LoadOverlays");
        co_return;
    }
    bool OverlaysFailed() override { return false; }
    void ActivateOverlays() override {}
    engine::Routine LoadBattleOverlay() override { co_return; }
    void OnStageChange() override {}
    void RefreshMain() override {}
    void PlaySummonEffect() override {}
    bool MainShown() override { return false; }
    engine::Transform* ShowInviteButton() override { return nullptr; }
};

}  // namespace

IDungeonOverlays& IDungeonOverlays::Null() {
    static NullDungeonOverlays instance;
    // The static initialiser makes Join run once, on the first call. The callback assigns over the
    // object in place, so references returned earlier stay valid.
    [[maybe_unused]] static const bool joined = ProcessState::Join("IDungeonOverlays::Null", [] { instance = {}; });
    return instance;
}

ISLAND_SERVICE(IDungeonOverlays);

}  // namespace game::dungeon
