/*
 * Puts an active copy of the shared loading prefab under a window's holder, and does nothing
 * without either one.
 */
#include "screens/events/common/EventWindows.h"

#include "assets/GlobalAssets.h"
#include "engine/GameObject.h"
#include "state/Global.h"

namespace game {

void PlaceLoadingAnimation(engine::GameObject* holder) {
    if (engine::GameObject* prefab = holder ? Global::Assets().LoadingPrefab() : nullptr)
        engine::Instantiate(*prefab, &holder->transform())->SetActive(true);
}

}  // namespace game
