#pragma once
// What the puzzle's screens share: its reward previews.

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "features/reward/RewardData.h"
#include "screens/reward/RewardPreviewItem.h"

namespace game::puzzle::ui {

// Shows `reward` through `items`: missing items are copies of the first under its parent,
// surplus ones hidden.
inline void ShowRewards(const RewardData& reward, std::vector<RewardPreviewItem*>& items) {
    if (items.empty() || !items.front()) return;
    RewardPreviewItem& first = *items.front();
    for (int i = static_cast<int>(items.size()); i < reward.RewardCount(); ++i) {
        engine::GameObject* copy = engine::Instantiate(first.gameObject(), first.transform().parent(), false);
        copy->set_name(first.gameObject().name() + std::to_string(i));
        items.push_back(copy->GetComponent<RewardPreviewItem>());
    }
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (!items[static_cast<std::size_t>(i)]) continue;
        RewardPreviewItem& item = *items[static_cast<std::size_t>(i)];
        if (i < reward.RewardCount()) {
            item.gameObject().SetActive(true);
            item.SetItem(reward.GetRewardByIndex(i));
        } else {
            item.HideItem();
        }
    }
}

}  // namespace game::puzzle::ui
