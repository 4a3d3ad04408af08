/*
 * Fills a window from one card group. OnAwake finds the parts by path and starts loading the tips,
 * and OnOpen then writes the texts, rewards and cards. The item lists belong to the window and are
 * reused from one opening to the next, growing when a group needs more. The tips' load and OnOpen
 * can finish in either order, so whichever comes second sets the tips' content.
 */
#include "screens/events/treasurehunt/UITreasureHuntCardGroupPanel.h"

#include <string>

#include "core/CoroutineProxy.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/reward/RewardData.h"
#include "features/card/GuardCardData.h"
#include "features/card/GuardCardMgr.h"
#include "screens/card/GuardCardCardItem.h"
#include "screens/card/UIGuardCardGroup.h"
#include "screens/reward/RewardPreviewItem.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::treasurehunt {

namespace {

using namespace widgets;

// Forms the first half of a text key, as in "ActionCard.TipsNew.GroupReward". Types other than
// ActionCard fall under "GuardCard".
const char* CardTypeName(CardType type) { return type == CardType::ActionCard ? "ActionCard" : "GuardCard"; }

}  // namespace

// Without a UIManager nothing opens, and `onClose` is not called either.
void UITreasureHuntCardGroupPanel::Show(std::shared_ptr<GuardCardGroupData> data, CloseCallback onClose) {
    if (UIManager* ui = UIManager::Instance())
        CoroutineProxy::Start(ui->OpenWin(WindowIds::UITreasureHuntCardGroupPanel, std::move(onClose), std::move(data)));
}

void UITreasureHuntCardGroupPanel::OnAwake() {
    _cardTemplate = FindGo(*this, "Templates/Card");
    if (engine::GameObject* cards = FindGo(*this, "Content/CardContainer")) _cardContainerTrans = &cards->transform();
    if (engine::GameObject* rewards = FindGo(*this, "Content/BigRewardsPreview/RewardContent")) {
        _rewardContainerTrans = &rewards->transform();
        // The container's first child is both the template and the first entry of the item list,
        // so it gets filled with a reward and does not stay behind as a blank.
        if (!rewards->transform().children().empty()) _rewardTemplate = &rewards->transform().children().front()->gameObject();
        if (_rewardTemplate)
            if (auto* first = _rewardTemplate->GetComponent<RewardPreviewItem>()) _itemList.push_back(first);
    }
    _titleText = Find<engine::ui::Text>(*this, "Content/Title/Text");
    _cardCompleteText = Find<engine::ui::Text>(*this, "Content/BigRewardsPreview/Title");
    if (engine::GameObject* group = FindGo(*this, "Content/GroupContainer")) _groupContainerTrans = &group->transform();
    widgets::OnClick(Find<engine::ui::Button>(*this, "Content/CloseBtn"), CloseOf(this));
    // Capturing plain `this` holds because Load tests its owner after the wait and calls back
    // without waiting again. If no group has been set yet, OnOpen supplies the content later.
    CoroutineProxy::Start(_tips.Load(this, _groupContainerTrans, [this] {
        if (_tips.Tips() && _groupData) _tips.Tips()->SetContent(_groupData);
    }));
}

// Returns the object that is the grid's direct child: the card's parent when the card sits inside
// a holder, otherwise the card's own object. Switching that one takes the whole cell along.
engine::Transform* UITreasureHuntCardGroupPanel::CardView(GuardCardCardItem& item) const {
    engine::Transform* parent = item.transform().parent();
    return parent && parent->parent() == _cardContainerTrans.get() ? parent : &item.transform();
}

engine::ui::HorizontalLayoutGroup* UITreasureHuntCardGroupPanel::RewardLayout() const {
    return _rewardContainerTrans ? _rewardContainerTrans->gameObject().GetComponent<engine::ui::HorizontalLayoutGroup>()
                                 : nullptr;
}

void UITreasureHuntCardGroupPanel::OnOpen(const std::shared_ptr<GuardCardGroupData>& group) {
    if (!group) {
        // Dropping the former group first keeps OnClose from marking it as seen.
        _groupData.reset();
        CloseWithoutParam();
        return;
    }
    _groupData = group;
    const GuardCardGroupData& data = *_groupData;
    if (data.CompleteReward && _rewardTemplate && _rewardContainerTrans) {
        data.CompleteReward->ShowByAutoLoadPreviewItem(*_rewardTemplate, *_rewardContainerTrans, _itemList);
        const int count = data.CompleteReward->RewardCount();
        // Fewer rewards stand further apart: 90 for two, 45 for three, 15 for any other count.
        if (auto* layout = RewardLayout()) layout->set_spacing(count == 2 ? 90.0f : count == 3 ? 45.0f : 15.0f);
    }
    SetText(_titleText.get(), data.Name());
    GuardCardMgr* cards = GuardCardMgr::Instance();
    // Without a card manager the reward counts as not yet claimed.
    const bool claimed = cards && cards->HasGetReward(data.Id, data.GroupType);
    SetText(_cardCompleteText.get(),
            Language::GetText(Fmt(std::string("{0}.{1}"), CardTypeName(data.GroupType),
                                  claimed ? "TipsNew.GroupRewardHasGet" : "TipsNew.GroupReward")));
    for (std::size_t i = 0; i < data.CardList.size(); ++i) {
        // Here `i` equals the list's size, so the new item lands exactly at index `i`. If a copy
        // cannot be made, the remaining cards are left out.
        if (i >= _cardItemList.size()) {
            if (!_cardTemplate || !_cardContainerTrans) break;
            engine::GameObject* copy = engine::Instantiate(*_cardTemplate, _cardContainerTrans.get(), false);
            engine::Transform* holder = copy->transform().Find("GuardCardItem");
            auto* item = (holder ? holder->gameObject() : *copy).GetComponent<GuardCardCardItem>();
            if (!item) break;
            _cardItemList.push_back(item);
        }
        GuardCardCardItem* item = _cardItemList[i];
        CardView(*item)->gameObject().SetActive(true);
        item->SetItem(data.CardList[i], true, true, true);
    }
    // Hides views left from a larger group: with 9 views and 6 cards, indices 6 to 8 go dark but
    // stay available.
    for (std::size_t i = data.CardList.size(); i < _cardItemList.size(); ++i)
        CardView(*_cardItemList[i])->gameObject().SetActive(false);
    if (GuardCardCompleteTips* tips = _tips.Tips()) tips->SetContent(_groupData);
}

void UITreasureHuntCardGroupPanel::OnClose() {
    // Marked before the base class closes, so that whatever the closing sets off already finds the
    // cards seen.
    if (_groupData) _groupData->SetHasCheckNew();
    UIWin::OnClose();
}

void UITreasureHuntCardGroupPanel::OnWinDestroy() { _tips.Unload(); }

}  // namespace game::treasurehunt
