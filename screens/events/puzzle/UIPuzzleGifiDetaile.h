#pragma once
// The board's gift box of the set reward: before the set is taken a tap pops a bubble
// with what a set pays, after it the tap claims the reward, or opens the reward detail
// while a paid extra reward is left.

#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {
class RewardPreviewItem;
class TapShowItem;
}  // namespace game

namespace game::puzzle {

class UIPuzzleGifiDetaile : public GameComponent {
public:
    static constexpr const char* ClickSound = "ClickPuzzleGiftBox.mp3";

    engine::Ref<TapShowItem> _detailedRewardItem;
    engine::Ref<engine::anim::Animator> _anim;
    // The first preview of the bubble, and the copies made from it.
    engine::Ref<engine::GameObject> _rewardItemTemplate;
    std::vector<RewardPreviewItem*> _rewardItemList;

    void Awake() override;
    // Previews the set reward while shown, again at each list reply: the board may open
    // before the first.
    void OnEnable() override;

    void ShowGiftDetail();
    void ShowDetailedReward();
    void Hide();

private:
    void ShowSetReward();
};

}  // namespace game::puzzle
