#pragma once
// The union store's assets: the exchange window and the contribution ranking (bundle
// "assets/union"), registered under their window paths, and the union page's store tab,
// which the union page's asset builds.

#include "engine/EngineFwd.h"

namespace game {

class TabSelectItem;

void RegisterUnionStorePrefabs();

// The union page's store tab on its page object.
TabSelectItem* BuildUnionStorePage(engine::GameObject& page);

}  // namespace game
