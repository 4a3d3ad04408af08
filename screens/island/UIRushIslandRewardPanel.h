#pragma once
// The planet-upgrade offer's reward panel, opened with the RewardDisplayInfo the offer
// earned: its rewards in items made from the first one, a take button that closes it,
// and on close the special displays of the rewards, after which the info completes for
// whoever waits on it. Opened without an info it logs and closes; nothing completes.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "ui/WindowBase.h"

namespace game {
class RewardDisplayInfo;
class RewardPreviewItem;
}  // namespace game

namespace game::island {

class UIRushIslandRewardPanel : public UIWinOf<std::shared_ptr<RewardDisplayInfo>> {
public:
    static constexpr const char* AssetPath = "PlanetUpgrade/UIRushIslandRewardPanel";

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<RewardDisplayInfo>& p) override;
    void OnClose() override;
    void OnRewardBtnClick();
    void OnAnimEvent(std::string_view name);

    const std::shared_ptr<RewardDisplayInfo>& rewardInfo() const { return _rewardInfo; }
    const std::vector<RewardPreviewItem*>& rewardItems() const { return _rewardItemList; }

private:
    void OnAnimationEvent(const engine::anim::AnimationEvent& e);

    engine::Ref<engine::anim::Animator> _anim;
    engine::Ref<engine::Transform> _rewardTrans;
    engine::Ref<engine::GameObject> _rewardPreviewTemplate;
    std::vector<RewardPreviewItem*> _rewardItemList;
    std::shared_ptr<RewardDisplayInfo> _rewardInfo;
};

}  // namespace game::island
