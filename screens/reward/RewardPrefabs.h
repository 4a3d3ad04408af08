#pragma once
// The reward windows' assets, registered in PrefabRegistry under their paths so that
// the packed bundles' prefab entries can build them:
//   "GainReward/UIGainPushReward"  the push reward window: "Get" (button), the item
//       template "RewardItem" (a card item) and the layout template "CardPos" (both
//       inactive).
//   "GainReward/UIGainHeadFrame"  the head frame window: "Head/Head" (the player's
//       head, an image) with "Frame", and the buttons "Use" and "Confirm".
//   "GainReward/UIDisplayReward3D"  the reward display window with its mask, texts,
//       confirm button and the templates "CardPos", "Box" (a 3D chest) and "Card".
//   "GainReward/RewardCollectEffect"  the collect effect's root: "Light", "Canvas" and
//       the inactive templates "Tip" (a text) and "IconFly" (a flying icon).
//   "GainReward/UI_ActivityReward"  the activity reward window: "Multi" with the page's
//       boxes ("slots" of the data, 5 unless told), "Single", "Claim" and "ClaimTimes".
//   "DynamicModules/GuardCard/UILuckyBox"  the lucky box window, its slot layout holding
//       rows of up to six for counts 1 to 12.
//   "GainReward/rewardPref_<key>"  the flying model of each key that flies as models.
// The layout template holds the slots "<count>/<index>" for counts 1 to 6, one row
// centred on the root, 1.2 apart.

#include "engine/EngineFwd.h"

namespace game {

// Idempotent.
void RegisterRewardPrefabs();

// The layout root with its slots, under `parent`, inactive: a template to copy.
engine::GameObject& BuildRewardPosLayout(engine::GameObject& parent, const char* name);
// An inactive push reward item: "Canvas/Root/Image", "Canvas/NumRoot/Num", its component.
engine::GameObject& BuildRewardItem(engine::GameObject& parent, const char* name);
// An inactive reward card ("Icon", "Num", "Selected", "Mesh"), as the display window's.
engine::GameObject& BuildRewardCard(engine::GameObject& parent);

}  // namespace game
