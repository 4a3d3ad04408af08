#pragma once
// The reward of a union's first group binding, shown on a window while it is still to be
// had, and shown again whenever the union announces it ("UnionGroupRewardUpdate").

#include <any>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class RewardPreviewItem;

class UnionGroupRewardPreview : public GameComponent {
public:
    // Set on the window asset.
    engine::Ref<RewardPreviewItem> _rewardItem;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void ShowReward();

private:
    void OnRewardUpdate() { ShowReward(); }
};

}  // namespace game
