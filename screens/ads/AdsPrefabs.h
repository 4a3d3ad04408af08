#pragma once
// The feature's window assets, registered in PrefabRegistry under their paths so that
// the packed bundles' prefab entries can build them:
//   "TrackingPreAuthority/UIPreAuthority1" to "...4"  the pre-permission prompt (scale
//       popup): "Content" (the text), "CdnImage" (the picture, hidden until loaded),
//       "AllowBtn" and "LaterBtn".

namespace game {

// Idempotent.
void RegisterAdsPrefabs();

}  // namespace game
