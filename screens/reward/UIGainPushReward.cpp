/*
 * Shows a group of pushed rewards as a row of pooled items and hands them over when the player
 * presses "Get". OnOpen stores the group, sets the height of the row and fills it through
 * SetReward. OnClickGet then runs the done action of each entry, raises the gain event, starts the
 * display of special rewards and closes. Closing returns the items to the pool, while destroying
 * the window also removes the pool and the layout root.
 */
#include "screens/reward/UIGainPushReward.h"

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardItem.h"
#include "features/reward/RewardMgr.h"
#include "screens/reward/UIDisplayRewardPos.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

engine::Routine UIGainPushReward::Show(PushRewardShowParamPtr info, CloseCallback onClose) {
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    co_await ui->OpenWin(WindowIds::UIGainPushReward, std::move(onClose), std::move(info));
}

// Makes the layout root on first use and keeps it until the window is destroyed, so later openings
// reuse it.
UIDisplayRewardPos& UIGainPushReward::CardPos() {
    if (!_cardPos) {
        engine::GameObject* layout =
            _goPosPref ? engine::Instantiate(*_goPosPref) : engine::GameObject::Create("CardPos");
        // A copy of an inactive template starts inactive, and Awake, which moves the root under
        // its camera, waits for activation.
        layout->SetActive(true);
        UIDisplayRewardPos* pos = layout->GetComponent<UIDisplayRewardPos>();
        if (!pos) pos = layout->AddComponent<UIDisplayRewardPos>();
        _cardPos = pos;
    }
    return *_cardPos;
}

void UIGainPushReward::OnAwake() {
    if (engine::Transform* item = _transform->Find("RewardItem")) _rewardItemPrefab = &item->gameObject();
    if (engine::Transform* pos = _transform->Find("CardPos")) _goPosPref = &pos->gameObject();
    if (_rewardItemPrefab) _cardPool = std::make_unique<ObjectPool>(_rewardItemPrefab, MaxShowRewardCount, true);
    if (engine::Transform* get = _transform->Find("Get")) {
        if (auto* button = get->gameObject().GetComponent<engine::ui::Button>())
            button->onClick().AddListener([this] { OnClickGet(); });
    }
}

void UIGainPushReward::OnOpen(const std::shared_ptr<PushRewardShowParam>& p) {
    if (!p) {
        // Drops the group of an earlier opening, so that OnClickGet cannot run its actions again.
        _param = nullptr;
        CloseWithoutParam();
        return;
    }
    _param = p;
    _param->Sort();
    // Raises "OnConstructGotReward" for the group, as every reward on show does.
    RewardDisplayInfoPtr info =
        RewardDisplayInfo::Make(std::make_shared<RewardData>(std::vector<RewardDetailPtr>(_param->rewardData.DetailRwardList)));
    CardPos().Init(*info);
    SetReward();
}

void UIGainPushReward::RecycleItems() {
    // The references go first, so the list holds no item that the pool has already taken back.
    _rewardItemList.clear();
    if (_cardPool) _cardPool->Recycle();
}

void UIGainPushReward::SetReward() {
    RecycleItems();
    if (!_param || !_cardPool) return;
    const int count = static_cast<int>(_param->infoList.size());
    // An empty group, or one larger than the limit, leaves the row empty; "Get" still works
    // through all its entries.
    if (count < 1 || count > MaxShowRewardCount) return;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* object = _cardPool->Retrive();
        // A new copy comes as inactive as its template.
        if (object) object->SetActive(true);
        auto* item = object ? object->GetComponent<RewardItem>() : nullptr;
        if (!item) continue;
        // With three rewards, the second one has i = 1 and goes to slot "3/1".
        item->InitItem(i, CardPos().GetTarTrans(count, i), {});
        item->SetItem(_param->infoList[static_cast<std::size_t>(i)]->Reward, count);
        item->OnAppear();
        item->OnAppearActionDone();
        _rewardItemList.emplace_back(item);
    }
}

void UIGainPushReward::OnClickGet() {
    if (!_param) return CloseWithoutParam();
    // This own reference keeps the group alive through the callbacks below, even if one of them
    // changes _param.
    const PushRewardShowParamPtr param = _param;
    for (std::size_t i = 0; i < param->infoList.size(); ++i) {
        const PushRewardInfoPtr& info = param->infoList[i];
        // The item is set before the action runs, so the action can already use it.
        if (i < _rewardItemList.size()) info->rewardItem = _rewardItemList[i];
        info->InvokeShowDoneAction();
    }
    EventCenter::Invoke(EventNames::OnGainPushReward, param);
    auto reward = std::make_shared<RewardData>(std::vector<RewardDetailPtr>(param->rewardData.DetailRwardList));
    // Runs on the proxy and not on this window, which closes right after.
    CoroutineProxy::Start(RewardMgr::TryShowSpecialRewardDisplay(std::move(reward), {}));
    CloseWithoutParam();
}

void UIGainPushReward::OnClose() {
    UIWin::OnClose();
    RecycleItems();
}

void UIGainPushReward::OnWinDestroy() {
    UIWin::OnWinDestroy();
    _rewardItemList.clear();
    if (_cardPool) _cardPool->Destroy();
    _cardPool.reset();
    // The layout root hangs outside the window's own tree, so it has to be destroyed separately.
    if (_cardPos) engine::Destroy(&_cardPos->gameObject());
    _cardPos = nullptr;
}

}  // namespace game
