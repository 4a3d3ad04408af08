#pragma once
// The union tree's assets: the ranking window (bundle "assets/union") and the score tip
// ("assets/ui"), registered under their window paths, and the union page's tree tab,
// which the union page's asset builds through its page hook.

namespace game {

void RegisterUnionTargetPrefabs();

}  // namespace game
