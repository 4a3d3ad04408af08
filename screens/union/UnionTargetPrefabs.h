#pragma once
// The union tree's assets: the ranking window (bundle "assets/union") and the score tip
// ("assets/ui"), registered under their window paths, and the union page's tree tab,
// which the union page's asset builds.

#include "engine/EngineFwd.h"

namespace game {

class TabSelectItem;

void RegisterUnionTargetPrefabs();

// The union page's tree tab on its page object.
TabSelectItem* BuildUnionTargetPage(engine::GameObject& page);

}  // namespace game
