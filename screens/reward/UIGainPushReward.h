#pragma once
// The push reward window (id 72): one group of pushed rewards on the slots of the
// reward layout and a "Get" button that collects them: the icons fly, the shown totals
// rise, and the group's special windows follow. The asset holds the item template
// "RewardItem" and the layout template "CardPos" (both inactive) and the button "Get".

#include <memory>
#include <vector>

#include "core/ObjectPool.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/reward/PushRewardInfo.h"
#include "ui/WindowBase.h"

namespace game {

class RewardItem;
class UIDisplayRewardPos;

class UIGainPushReward : public UIWinOf<std::shared_ptr<PushRewardShowParam>> {
public:
    static constexpr int MaxShowRewardCount = 6;

    UIGainPushReward() = default;
    // Asset copies: everything here is found or made when the copy wakes.
    UIGainPushReward(const UIGainPushReward& o) : UIWinOf(o) {}

    // Opens the window with the group; ends when the opening ends.
    static engine::Routine Show(PushRewardShowParamPtr info, CloseCallback onClose = {});

    UIDisplayRewardPos& CardPos();
    const std::vector<engine::Ref<RewardItem>>& Items() const { return _rewardItemList; }
    const PushRewardShowParamPtr& Param() const { return _param; }

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<PushRewardShowParam>& p) override;
    void OnClose() override;
    void OnWinDestroy() override;

    void SetReward();
    void OnClickGet();

private:
    void RecycleItems();

    engine::GameObject* _rewardItemPrefab = nullptr;
    engine::GameObject* _goPosPref = nullptr;
    engine::Ref<UIDisplayRewardPos> _cardPos;
    std::vector<engine::Ref<RewardItem>> _rewardItemList;
    PushRewardShowParamPtr _param;
    std::unique_ptr<ObjectPool> _cardPool;
};

}  // namespace game
