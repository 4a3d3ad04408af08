#pragma once
// The reward column of a union ranking row (the leaderboard's and the union rank
// window's): a container holding the preview "rewardItem", shown only for a rank that
// has a reward, the preview showing that reward's first item.

#include "engine/EngineFwd.h"

namespace pb {
class FamilyRankRewardConfig;
}  // namespace pb

namespace game {

class RewardPreviewItem;

// The preview under `container`; null without one.
RewardPreviewItem* RankRewardPreview(engine::Transform* container);
// Shows `container` only with a reward; its preview shows the first item (hidden when the
// reward lists none).
void ShowRankReward(engine::Transform* container, const pb::FamilyRankRewardConfig* reward);

}  // namespace game
