#pragma once
// The asset layer's start-up: what the start scene sets up before anything loads.
//
// The object trees of the assets this library owns, registered under their asset paths
// so that the bundles' prefab entries can build them:
//   "Common/TopTip/TopTip"  the top tip: "Panel" (600 x 80) holding "Mask" (560 x 60, the
//                           text's frame) with "Text", and "ClickBtn" over the tip.
//                           Data: {"maskWidth": 560, "fontSize": 28}.
//   "Common/AssetLoadOnLaunchCache"  the start-up preload's launch cache: an ObjectCache
//                           of data {"resources": [{"name", "resource"}]}, each resource
//                           the name of an asset in a loaded bundle.
//   "Common/GlobalCanvas"   the global canvas (a canvas on a rectangle).
//   "Dolphin/DolphinMgr"    the dolphins' manager; data {"position": [{"startPos": [x, z],
//                           "endPos": [x, z]}]}.
//   "Dolphin/Dolphin"       one dolphin.

namespace game {

// Idempotent.
void RegisterAssetPrefabs();
// The prefabs above, and the top tip for the core services' messages.
void InitializeAssets();
// The services this layer provides to the ones below (top tips, the scene buttons' click);
// a provider already in place is kept.
void ProvideAssetServices();

}  // namespace game
