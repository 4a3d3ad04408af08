/*
 * Shows the reward for a first group binding, or hides it when there is none to be had. It is
 * worked out on Awake and again at each UnionGroupRewardUpdate event.
 */
#include "screens/union/UnionGroupRewardPreview.h"

#include "core/EventCenter.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "features/union/UnionGroup.h"
#include "screens/reward/RewardPreviewItem.h"

namespace game {

void UnionGroupRewardPreview::Awake() {
    ShowReward();
    EventCenter::AddListener(EventNames::UnionGroupRewardUpdate,
                             {this, &UnionGroupRewardPreview::OnRewardUpdate}, this);
}

void UnionGroupRewardPreview::RemapReferences(const engine::CloneMap& map) { Remap(map, _rewardItem); }

void UnionGroupRewardPreview::ShowReward() {
    if (!_rewardItem) return;
    const UnionGroupData& data = UnionGroupMgr::Instance()->GroupData;
    // Both conditions count: a reward that exists is still hidden once FirstBind is false.
    auto item = data.GetBindGroupReward();
    if (item && data.FirstBind)
        _rewardItem->SetItem(item);
    else
        _rewardItem->gameObject().SetActive(false);
}

}  // namespace game
