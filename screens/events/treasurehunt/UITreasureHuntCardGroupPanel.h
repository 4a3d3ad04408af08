#pragma once
// The treasure hunt's card group window (window 196,
// "DynamicModules/Luna/UITreasureHuntCardGroupPanel"): the event's action-card group, its
// cards, the reward for completing it and whether that reward was claimed. Opened with
// the group (a GuardCardGroupPtr) from the main view's card entrance; anything else
// closes it at once. Closing marks the group's cards as seen.

#include <any>
#include <memory>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "screens/events/treasurehunt/CardGroupTipsSlot.h"
#include "ui/WindowBase.h"

namespace game {
class GuardCardCardItem;
class GuardCardCompleteTips;
class GuardCardGroupData;
class RewardPreviewItem;
}  // namespace game

namespace game::treasurehunt {

class UITreasureHuntCardGroupPanel : public UIWinOf<std::shared_ptr<GuardCardGroupData>> {
public:
    static constexpr const char* AssetPath = "DynamicModules/Luna/UITreasureHuntCardGroupPanel";

    // Opens the window for `data` on the global routine host.
    static void Show(std::shared_ptr<GuardCardGroupData> data, CloseCallback onClose);

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<GuardCardGroupData>& group) override;
    void OnClose() override;
    void OnWinDestroy() override;

    // ---- what tests read ----
    const std::vector<GuardCardCardItem*>& CardItems() const { return _cardItemList; }
    engine::ui::Text* TitleText() const { return _titleText.get(); }
    engine::ui::Text* CardCompleteText() const { return _cardCompleteText.get(); }
    GuardCardCompleteTips* Tips() const { return _tips.Tips(); }
    engine::ui::HorizontalLayoutGroup* RewardLayout() const;

private:
    engine::Transform* CardView(GuardCardCardItem& item) const;

    engine::Ref<engine::GameObject> _cardTemplate;
    engine::Ref<engine::Transform> _cardContainerTrans;
    engine::Ref<engine::Transform> _rewardContainerTrans;
    engine::Ref<engine::GameObject> _rewardTemplate;
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Text> _cardCompleteText;
    std::vector<RewardPreviewItem*> _itemList;
    std::vector<GuardCardCardItem*> _cardItemList;
    engine::Ref<engine::Transform> _groupContainerTrans;
    CardGroupTipsSlot _tips;
    std::shared_ptr<GuardCardGroupData> _groupData;
};

}  // namespace game::treasurehunt
