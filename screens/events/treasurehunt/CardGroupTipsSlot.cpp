/*
 * Loads a prefab in a coroutine and keeps the request, so that Unload can release it, and the
 * component of the placed copy.
 */
#include "screens/events/treasurehunt/CardGroupTipsSlot.h"

#include <utility>

#include "assets/GameAssets.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "screens/card/UIGuardCardGroup.h"

namespace game::treasurehunt {

engine::Routine CardGroupTipsSlot::Load(engine::Ref<engine::Object> owner, engine::Ref<engine::Transform> container,
                                        std::function<void()> onPlaced) {
    _request = GameAssets::LoadAsync<engine::assets::Prefab>(GuardCardCompleteTips::AssetPath);
    // The local pointer keeps the request alive through the wait, even if Unload resets the member
    // meanwhile.
    const std::shared_ptr<GameAssetRequest> request = _request;
    co_await request;
    if (!owner || !container) co_return;
    auto prefab = request->Get<engine::assets::Prefab>();
    if (!prefab || !prefab->gameObject()) co_return;
    engine::GameObject* copy = engine::Instantiate(*prefab->gameObject(), container.get(), false);
    _tips = copy->GetComponent<GuardCardCompleteTips>();
    if (onPlaced) onPlaced();
}

void CardGroupTipsSlot::Unload() {
    // With no load started, or after an earlier Unload, there is nothing to release.
    if (_request) _request->Unload();
    _request.reset();
}

}  // namespace game::treasurehunt
