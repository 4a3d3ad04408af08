/*
 * Shows stored advert offers as a list and keeps each row in step with its claims. On opening, the
 * window takes a snapshot of the manager's list and the grid hands each row its entry by index.
 * From then on a row works alone: a tap passes its offer to the manager, the reward event comes
 * back by type, and the row either refreshes or hides. The ends of those animations arrive as text
 * messages through OnMessage, and a hidden row asks the manager whether offers are left before
 * closing the window.
 */
#include "screens/adverts/UIAdvertisingStorage.h"

#include <string>

#include "assets/SkeletonGraphic.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/Utils.Time.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/adverts/SceneSubsidyData.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "features/adverts/SceneSubsidyType.h"
#include "features/reward/RewardData.h"
#include "screens/reward/RewardPreviewItem.h"
#include "state/GameStateUtils.h"
#include "state/NewDays.h"
#include "ui/TweenableGrid.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

// Without a manager the list is empty, which opens the window with no rows and lets a hiding row
// close it.
std::vector<std::shared_ptr<SceneSubsidyData>> StorageDataList() {
    const SceneSubsidyMgr* mgr = SceneSubsidyMgr::Instance();
    return mgr ? mgr->GetStorageDataList() : std::vector<std::shared_ptr<SceneSubsidyData>>{};
}

}  // namespace

// ---- one item ----

void AdvertisingStorageItem::Awake() { InitUI(); }

void AdvertisingStorageItem::InitUI() {
    _transform = &transform();
    _animator = gameObject().GetComponent<engine::anim::Animator>();
    _rewardItem = gameObject().GetComponentInChildren<RewardPreviewItem>(true);
    _spine = engine::ComponentAt<SkeletonGraphic>(transform(), SpinePath);
    if (auto* button = gameObject().GetComponentInChildren<engine::ui::Button>(true))
        button->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &AdvertisingStorageItem::OnClick));
}

void AdvertisingStorageItem::OnEnable() {
    EventCenter::AddListener(EventNames::OnGetSceneSubsidyReward, {this, &AdvertisingStorageItem::OnGetRewardResult},
                             WhileEnabled());
}

// The two method names have to match the messages sent to the row, as they are compared as text.
// Anything else returns false, meaning unhandled.
bool AdvertisingStorageItem::OnMessage(std::string_view method, std::string_view) {
    if (method == "OnAnimatorHideDone") {
        OnAnimatorHideDone();
        return true;
    }
    if (method == "OnAnimatorRefreshDone") {
        OnAnimatorRefreshDone();
        return true;
    }
    return false;
}

// Null data leaves the row as it was. The type is read for the name before the move, which empties
// `data`.
void AdvertisingStorageItem::SetItem(std::shared_ptr<SceneSubsidyData> data) {
    if (!data) return;
    gameObject().set_name(data->Type);
    _data = std::move(data);
    if (_rewardItem) _rewardItem->SetItem(DisplayRewardData());
}

// The first reward of either source stands for the offer; a missing reward gives null. The stored
// item is read anew at each call, so the same _data can yield the next offer after a claim.
RewardDetailPtr AdvertisingStorageItem::DisplayRewardData() const {
    if (!_data) return nullptr;
    if (_data->Type == SceneSubsidyType::NoEnergy) return _data->reward ? _data->reward->GetRewardByIndex(0) : nullptr;
    const SceneSubsidyStorageData first = _data->GetFirstStorageItem();
    return first.Reward ? first.Reward->GetRewardByIndex(0) : nullptr;
}

void AdvertisingStorageItem::OnClick() {
    if (!_data) return;
    // The list is a snapshot, so the offer's activity may have ended since the row was drawn; the
    // tap then shows a tip and starts no advert.
    if (!_data->IsBindingActivityOnline()) {
        activity::ActivityCenterMgr::ShowActFinishTip(_data->BindingctivityId.value_or(""));
        return;
    }
    // Set on the shared data before Show receives it, and renewed at each tap because the first
    // stored offer changes after a claim.
    _data->extraReportParam = _data->GetFirstStorageItem().Param;
    if (SceneSubsidyMgr* mgr = SceneSubsidyMgr::Instance())
        mgr->Show(_data, SceneSubsidyWay::Advertising, false, {}, true);
}

void AdvertisingStorageItem::OnGetRewardResult(const std::string& type) {
    // The event goes to each enabled row, so a row answers only to its own type.
    if (type.empty() || !_data || type != _data->Type) return;
    // With offers left the row stays, and input is held until PlayRefresh ends. Otherwise the row
    // hides, and the hold lasts until _isAnimationing is cleared.
    if (_data->HasStorageCount()) {
        GameStateUtils::DisableInputUntil(StartRoutine(PlayRefresh()));
        return;
    }
    // Must be set before the condition and the trigger. Set later, the condition could be met at
    // once, or, without an animator, the flag would be raised after OnAnimatorHideDone had cleared
    // it and input would stay held.
    _isAnimationing = true;
    const engine::Ref<AdvertisingStorageItem> self(this);
    // The hide's end comes from the row's animator, which stops with a closed window.
    const engine::RoutineHandle hold =
        GameStateUtils::DisableInputUntil(GameStateUtils::Condition([self] { return !self || !self->_isAnimationing; }));
    if (auto* window = gameObject().GetComponentInParent<UIWin>()) window->EndAtClose(hold);
    // An item without its animation hides at once rather than holding input forever.
    if (_animator)
        _animator->SetTrigger(HideTrigger);
    else
        OnAnimatorHideDone();
}

// Ends the hide: clearing the flag releases the input hold. The manager is asked again because the
// window's own list still contains claimed offers.
void AdvertisingStorageItem::OnAnimatorHideDone() {
    gameObject().SetActive(false);
    _isAnimationing = false;
    if (StorageDataList().empty())
        if (UIManager* ui = UIManager::Instance()) ui->CloseWin(WinID::UIAdvertisingStorage);
}

// The new reward is put in when the animation's message arrives, not at the event, so the old one
// stays visible until then.
void AdvertisingStorageItem::OnAnimatorRefreshDone() { SetItem(_data); }

// The returned routine also times the input hold, so a missing spine ends both at once. The spine
// is tested again after each wait, since it can be destroyed meanwhile.
engine::Routine AdvertisingStorageItem::PlayRefresh() {
    if (_animator) _animator->SetTrigger(RefreshTrigger);
    const engine::Ref<SkeletonGraphic> spine = _spine;
    if (!spine) co_return;
    spine->Initialize(true);
    co_await engine::EndOfFrame{};
    if (!spine) co_return;
    spine->gameObject().SetActive(true);
    spine->ChangeAnimation(ShineAnimation, false, 1);
    co_await spine->WaitForCompletion();
    if (spine) spine->gameObject().SetActive(false);
}

// ---- the window ----

engine::Routine UIAdvertisingStorage::Show(CloseCallback onClose) {
    // Without a manager the routine ends at once and onClose is not called.
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    co_await ui->OpenWin(WinID::UIAdvertisingStorage, std::move(onClose));
}

void UIAdvertisingStorage::OnAwake() { InitUI(); }

// Looks up the parts by child name; one that is absent stays null and is skipped where it is used.
void UIAdvertisingStorage::InitUI() {
    engine::Transform* container = transform().Find("Container");
    if (!container) return;
    for (engine::Transform* child : container->children()) {
        engine::GameObject& go = child->gameObject();
        if (go.name() == "Close") {
            if (auto* button = go.GetComponent<engine::ui::Button>())
                button->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIAdvertisingStorage::OnCloseClick));
        } else if (go.name() == "Scroll") {
            _grid = go.GetComponentInChildren<TweenableGrid>(true);
        } else if (go.name() == "CountDown") {
            _countDownText = go.GetComponent<engine::ui::Text>();
        }
    }
}

void UIAdvertisingStorage::OnWinEnable() {
    EventCenter::AddListener(EventNames::NewDays, {this, &UIAdvertisingStorage::OnNewDay}, WhileEnabled());
}

void UIAdvertisingStorage::OnNewDay() { CloseWithoutParam(); }

void UIAdvertisingStorage::OnOpen(const std::any&) {
    // Filled before the grid starts, because the grid's callback looks up its rows' data in this
    // list by index.
    _dataList = StorageDataList();
    if (_grid)
        StartRoutine(_grid->InitContent(static_cast<int>(_dataList.size()),
                                        [this](engine::Transform& item, int index) { SetItem(item, index); }));
    StartRoutine(CountDown());
}

void UIAdvertisingStorage::SetItem(engine::Transform& itemTrans, int index) {
    if (index < 0 || index >= static_cast<int>(_dataList.size())) return;
    if (auto* item = itemTrans.gameObject().GetComponent<AdvertisingStorageItem>())
        item->SetItem(_dataList[static_cast<std::size_t>(index)]);
}

// Writes the time at once and then each second, and ends by itself when the window is no longer
// active. Opening starts it again.
engine::Routine UIAdvertisingStorage::CountDown() {
    while (gameObject().activeInHierarchy()) {
        if (_countDownText)
            _countDownText->set_text(Language::GetText(CountDownKey, Utils::GetTimeStringFullHMS(NewDays::UpdateRemainTime())));
        co_await engine::Seconds{1};
    }
}

}  // namespace game
