#pragma once
// The assets of the shared widgets, registered in PrefabRegistry under their asset paths
// so that the bundles' prefab entries can build them:
//   "Cloud/Leaf", "Cloud/Cloud"  the transition covers (SceneChanger on a full-screen
//       canvas): "Mask" (the skeleton named by the data's "skeleton", a SkeletonData of
//       a loaded bundle, whose "animShow" closes and "animHide" opens), "LoadingRoot"
//       (the spinning "Loading" mark), "Progress", "Hint"; "audio" is the show sound.
//   "NoMessage/NoMessage"  the empty-list message: "Img", "Text", and the sprite table
//       of the data's "sprites" (Sprite assets of a loaded bundle).
//   "Common/FriendsList/FriendsList"  the shared friend list: "Search" (a field with its
//       "Text") and "Clear", "Scroll" (a VirtualList over "Content") and the inactive
//       trailing rows "InviteItem" ("InviteBtn") and "ConnectItem".
//   "Common/Loading"  the waiting overlay (LoadingItem): the "Loading" mark and the
//       "LoadingText" line.
//   "Common/SimplePropImageItem"  a reward's flying icon (SimplePropImageItem): "Light"
//       (spinning) and "Icon", and an appear clip that ends with "OnAppearAnimDone".

namespace game {

// Idempotent.
void RegisterWidgetPrefabs();

}  // namespace game
