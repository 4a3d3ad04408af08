#pragma once
// What the raid's logic asks of its overlays, which live in the screens above it: the main
// and exit overlays made at entry, the battle overlay made with a battle's assets, their
// refreshes and the invite guide's button. Until the screens provide it there are no
// overlays: loads end at once and fail nothing, nothing shows, nothing refreshes.

#include <string_view>

#include "engine/EngineFwd.h"
#include "engine/Routine.h"

namespace game::dungeon {

class IDungeonOverlays {
public:
    static constexpr std::string_view ServiceName = "IDungeonOverlays";
    static IDungeonOverlays& Null();
    virtual ~IDungeonOverlays() = default;

    // Makes the main and exit overlays from their assets, inactive; nothing for one alive.
    virtual engine::Routine LoadOverlays() = 0;
    // An overlay's asset did not load: the entry cannot go on.
    virtual bool OverlaysFailed() = 0;
    // Activates the main and exit overlays once the view shows.
    virtual void ActivateOverlays() = 0;
    // Makes the battle overlay and its ranking row from their assets.
    virtual engine::Routine LoadBattleOverlay() = 0;
    // The stage changed: the main and battle overlays show or hide.
    virtual void OnStageChange() = 0;
    // The own boss's state changed: the main overlay's texts and counts.
    virtual void RefreshMain() = 0;
    // The summon effect on the main overlay, with its count one lower.
    virtual void PlaySummonEffect() = 0;
    // The main overlay is showing.
    virtual bool MainShown() = 0;
    // Shows the battle overlay's invite button; its transform, or null without one.
    virtual engine::Transform* ShowInviteButton() = 0;
};

}  // namespace game::dungeon
