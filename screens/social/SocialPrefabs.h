#pragma once
// The assets of the social feature, registered in PrefabRegistry under their paths so
// that the packed bundles' prefab entries can build them:
//   "Common/TextureAssets/nickImgAssets"  NickImgAsset with its sprite cache. Data:
//       {"male": "<Sprite>", "female": "<Sprite>", "bgTags": ["<Sprite>", ...],
//        "sprites": ["HeadFrame1", "StarBar1", ...]}, sprites of the loaded bundles.
//   "Common/TextureAssets/FriendSrcIcon"  the platform badges. Data:
//       {"icons": [{"src": 0, "sprite": "<Sprite>"}, ...]} (src: FB 0, QQ 1, WX 2).
//   "UserInfoCard/UI_CheckHeadPic"  the large head (scale popup): "HeadPic" (the
//       picture, hidden until one is shown), "Head" (a HeadImage) and "CloseBtn".

namespace game {

// Idempotent.
void RegisterSocialPrefabs();

}  // namespace game
