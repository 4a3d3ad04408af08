#pragma once
// The card group's completion tips as the main view and the card group window both show
// them: the tips' prefab loaded once, a copy placed in the window's group container, the
// prefab unloaded with the window.

#include <functional>
#include <memory>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {
class GameAssetRequest;
class GuardCardCompleteTips;
}  // namespace game

namespace game::treasurehunt {

class CardGroupTipsSlot {
public:
    // Loads the prefab and places its copy under `container`, then calls `onPlaced`; runs
    // on the global routine host, so it stops short once `owner` (whose member this slot
    // is) or the container is gone.
    engine::Routine Load(engine::Ref<engine::Object> owner, engine::Ref<engine::Transform> container,
                         std::function<void()> onPlaced);
    void Unload();
    GuardCardCompleteTips* Tips() const { return _tips.get(); }

private:
    std::shared_ptr<GameAssetRequest> _request;
    engine::Ref<GuardCardCompleteTips> _tips;
};

}  // namespace game::treasurehunt
