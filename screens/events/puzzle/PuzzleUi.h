#pragma once
// Small helpers the puzzle's screens share: parts by path, their taps, reward previews.

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "features/reward/RewardData.h"
#include "screens/reward/RewardPreviewItem.h"

namespace game::puzzle::ui {

template <class T>
T* Find(engine::Component& owner, const std::string& path) {
    engine::Transform* found = owner.transform().Find(path);
    return found ? found->gameObject().GetComponent<T>() : nullptr;
}

inline engine::GameObject* FindGo(engine::Component& owner, const std::string& path) {
    engine::Transform* found = owner.transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

inline void OnClick(engine::Component& owner, const std::string& path, std::function<void()> action) {
    if (auto* button = Find<engine::ui::Button>(owner, path)) button->onClick().AddListener(std::move(action));
}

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
