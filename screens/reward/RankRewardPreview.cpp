/*
 * Switches a ranking row's reward column on or off and fills its preview with the reward's first
 * item.
 */
#include "screens/reward/RankRewardPreview.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "features/reward/RewardDetailData.h"
#include "screens/reward/RewardPreviewItem.h"
#include "table.pb.h"

namespace game {

RewardPreviewItem* RankRewardPreview(engine::Transform* container) {
    if (!container) return nullptr;
    engine::Transform* child = container->Find("rewardItem");
    return child ? &RewardPreviewItem::Of(child->gameObject()) : nullptr;
}

void ShowRankReward(engine::Transform* container, const pb::FamilyRankRewardConfig* reward) {
    // Runs before the preview lookup, so a container without a "rewardItem" child is still shown
    // or hidden.
    if (container) container->gameObject().SetActive(reward != nullptr);
    RewardPreviewItem* preview = reward ? RankRewardPreview(container) : nullptr;
    if (!preview) return;
    // An empty list keeps the container active and hides just the preview.
    if (reward->rewardlist_size() > 0)
        preview->SetItem(std::make_shared<RewardDetailData>(reward->rewardlist(0)));
    else
        preview->HideItem();
}

}  // namespace game
