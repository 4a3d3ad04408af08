/*
 * Runs an advert lottery from the opened offer to the shown prize. Opening stores the offer and
 * fills the panel; the watch button passes the offer to the advert manager, and the later reward
 * event starts the focus run on the panel, whose callback shows the prize and decides whether the
 * window closes. The panel's reward count and current index link filling and running: the count
 * bounds the index and the target, and the index outlives a run. Cells hold no logic of their own
 * beyond switching their parts on and off.
 */
#include "screens/adverts/UIAdvertisingLottery.h"

#include <algorithm>
#include <string>

#include "assets/AudioPlayer.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "features/adverts/AdvertisingLotteryReward.h"
#include "features/adverts/AdvertisingMgr.h"
#include "features/adverts/AdvertisingReportData.h"
#include "features/adverts/SceneSubsidyData.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDisplayInfo.h"
#include "screens/adverts/UIConfirmAdvertising.h"
#include "screens/reward/RewardPreviewItem.h"
#include "state/GameStateUtils.h"

namespace game {

namespace {

void ShowPart(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

// ---- one cell ----

void LotteryItem::Awake() { _gameObject = &gameObject(); }

// Swaps the references for their counterparts in the clone map, so that a cell made from the
// template switches its own parts and not the template's.
void LotteryItem::RemapReferences(const engine::CloneMap& map) {
    _normalItem = map.Map(_normalItem.get());
    _forcusItem = map.Map(_forcusItem.get());
    _specialItem = map.Map(_specialItem.get());
    _specialReward = map.Map(_specialReward.get());
    _rewardItem = map.Map(_rewardItem.get());
}

// Activates the cell first because an earlier, shorter list may have hidden it through HideItem.
void LotteryItem::SetItem(RewardDetailPtr data, bool isSpecialReward) {
    if (_gameObject) _gameObject->SetActive(true);
    SetFocus(false);
    SetSpecialReward(isSpecialReward);
    if (_rewardItem) _rewardItem->SetItem(std::move(data));
}

void LotteryItem::SetFocus(bool isFocus) { ShowPart(_forcusItem, isFocus); }

// The focus part's active flag is the sole record of the focus, so there is no second state to
// keep in step.
bool LotteryItem::IsFocused() const { return _forcusItem && _forcusItem->activeSelf(); }

// Normal and special looks exclude each other. The focus is dropped too, so a caller that wants
// the cell focused has to call SetFocus afterwards.
void LotteryItem::SetSpecialReward(bool isSpecialReward) {
    ShowPart(_forcusItem, false);
    ShowPart(_normalItem, !isSpecialReward);
    ShowPart(_specialItem, isSpecialReward);
    ShowPart(_specialReward, isSpecialReward);
}

void LotteryItem::HideItem() {
    if (_gameObject) _gameObject->SetActive(false);
}

// ---- the panel ----

void LotteryPanel::Awake() {
    _transform = &transform();
    _currentIndex = 0;
    engine::Transform* slots = transform().Find("Items");
    // Without slots or a template the list stays empty; SetContent then counts 0 rewards and
    // PlayFocusMove rejects any target.
    if (!slots || !_itemTemplate) return;
    // One cell goes into each child of "Items", so the children's order in the asset sets the cell
    // order that reward indexes and the focus follow.
    for (engine::Transform* slot : slots->children()) {
        engine::GameObject* cell = engine::Instantiate(*_itemTemplate, slot);
        if (auto* item = cell->GetComponent<LotteryItem>()) _itemList.emplace_back(item);
    }
}

void LotteryPanel::RemapReferences(const engine::CloneMap& map) { _itemTemplate = map.Map(_itemTemplate.get()); }

// Gives null outside the list, which lets callers pass an index unchecked and test the result
// instead.
LotteryItem* LotteryPanel::Cell(int index) const {
    if (index < 0 || index >= static_cast<int>(_itemList.size())) return nullptr;
    return _itemList[static_cast<std::size_t>(index)].get();
}

void LotteryPanel::SetContent(std::shared_ptr<RewardData> reward, int specialItemIndex) {
    // The cells are the asset's: a longer list shows its first rewards only.
    _realRewardCount = std::min(reward ? reward->RewardCount() : 0, static_cast<int>(_itemList.size()));
    // A shorter list than the last one's must not leave the focus past its end.
    if (_currentIndex >= _realRewardCount) _currentIndex = 0;
    // The count and index are settled before the routine starts, as SetItems reads the count
    // across several frames. With 12 rewards and 10 cells the count is 10; with the index at 7 and
    // a new count of 5, the index returns to 0.
    StartRoutine(SetItems(std::move(reward), specialItemIndex));
}

// Fills one cell per frame, so 10 rewards take about 10 frames, while surplus cells are hidden
// without a wait. The reward is taken by value because the routine must keep it alive between
// frames.
engine::Routine LotteryPanel::SetItems(std::shared_ptr<RewardData> reward, int specialItemIndex) {
    for (int i = 0; i < static_cast<int>(_itemList.size()); ++i) {
        LotteryItem* cell = Cell(i);
        if (!cell) continue;
        if (i < _realRewardCount && reward) {
            cell->SetItem(reward->GetRewardByIndex(i), i == specialItemIndex);
            co_await engine::NextFrame{};
        } else {
            cell->HideItem();
        }
    }
}

// Waits before it steps, so the gap is how long the current cell stays lit. The index wraps, from
// 9 to 0 with 10 rewards, and the zero check avoids a modulo by zero.
engine::Routine LotteryPanel::MoveFocus(float gap) {
    co_await engine::Seconds{gap};
    AudioPlayer::Play(StepSound);
    if (LotteryItem* cell = Cell(_currentIndex)) cell->SetFocus(false);
    _currentIndex = _realRewardCount > 0 ? (_currentIndex + 1) % _realRewardCount : 0;
    if (LotteryItem* cell = Cell(_currentIndex)) cell->SetFocus(true);
}

// The target must lie in 0 to _realRewardCount - 1. A bad one is logged and answered with false at
// once; a run that reaches its end answers true.
engine::Routine LotteryPanel::PlayFocusMove(int targetIndex, MoveDone onMoveDone) {
    if (targetIndex < 0 || targetIndex >= _realRewardCount) {
        KTDebug::LogError(LogTag, "Wrong targetIndex for LotteryPanel, with targetIndex = " + std::to_string(targetIndex) +
                                      ", rewardCount = " + std::to_string(_realRewardCount));
        if (onMoveDone) onMoveDone(false);
        co_return;
    }
    if (LotteryItem* cell = Cell(_currentIndex)) cell->SetFocus(true);
    // Taken before the first step, so the speed-up counts towards MinCruiseSeconds.
    const double startTime = engine::Time::timeAsDouble();
    float gap = FirstGap;
    co_await MoveFocus(gap);
    // Speed-up; the first gap at or below the cruise gap is the cruise's.
    gap *= SpeedUpFactor;
    // From 0.52 the gap falls to 0.364, 0.255 and so on to 0.043, seven steps in this loop. The
    // next value, about 0.030, is not above 0.04, so it leaves the loop and becomes the cruising
    // gap.
    while (gap > CruiseGap) {
        co_await MoveFocus(gap);
        gap *= SpeedUpFactor;
    }
    co_await MoveFocus(gap);
    // With 12 rewards and target 9 this is (9 + 6) % 12 = 3, six cells short of 9. The distance
    // depends on the count: with 10 rewards it is 5, four cells short.
    const int slowDownFrom = (targetIndex + SlowDownCells) % _realRewardCount;
    // Both conditions must be met: the minimum time has passed and the focus stands on the
    // starting cell. Once the time is up, the second is reached within one lap, since the index
    // moves one cell at a time.
    while (engine::Time::timeAsDouble() - startTime < MinCruiseSeconds || _currentIndex != slowDownFrom)
        co_await MoveFocus(gap);
    // Reaching the target is not enough while the gap is under StopGap. From 0.030, six cells
    // short of the target among 12, the first pass comes at about 0.077, so the focus goes round
    // once more and stops on the second pass, after 18 steps. MaxGap has to stay at or above
    // StopGap, or this loop could not end.
    while (_currentIndex != targetIndex || gap < StopGap) {
        co_await MoveFocus(gap);
        gap = std::min(gap * SlowDownFactor, MaxGap);
    }
    co_await engine::Seconds{StopPause};
    if (onMoveDone) onMoveDone(true);
}

// ---- the window ----

void UIAdvertisingLottery::RemapReferences(const engine::CloneMap& map) {
    _lotteryPanelTemplate = map.Map(_lotteryPanelTemplate.get());
}

// Children are found by name, and a missing one leaves its reference null, which the later methods
// test. The panel is created here, so it exists before OnOpen fills it.
void UIAdvertisingLottery::OnAwake() {
    engine::Transform* container = transform().Find("Container");
    if (!container) return;
    for (engine::Transform* child : container->children()) {
        engine::GameObject& go = child->gameObject();
        const std::string& name = go.name();
        if (name == "LotteryPanelAnchor") {
            if (!_lotteryPanelTemplate) continue;
            engine::GameObject* panel = engine::Instantiate(*_lotteryPanelTemplate, &go.transform());
            _lotteryPanel = panel->GetComponent<LotteryPanel>();
        } else if (name == "Close") {
            if (auto* button = go.GetComponent<engine::ui::Button>())
                button->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIAdvertisingLottery::OnCloseClick));
        } else if (name == "WatchAd") {
            if (auto* button = go.GetComponent<engine::ui::Button>())
                button->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIAdvertisingLottery::OnWatchClick));
            _buttonContentRectTrans = go.GetComponent<engine::ui::RectTransform>();
        }
    }
}

void UIAdvertisingLottery::OnWinEnable() {
    EventCenter::AddListener(EventNames::AdvertisingLotteryReward, {this, &UIAdvertisingLottery::OnGetReward},
                             WhileEnabled());
}

void UIAdvertisingLottery::OnOpen(const std::shared_ptr<AdvertisingConfirmParam>& p) {
    if (!p) {
        // Drops the offer of an earlier opening, so that nothing after this failed one acts on it.
        _param.reset();
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    _param = p;
    UIConfirmAdvertising::Report(*_param, AdvertisingReportStep::ConfirmAppear);
    const SceneSubsidyMgr* mgr = SceneSubsidyMgr::Instance();
    // No cell index equals -1, so none is marked special. A null reward info gives a count of 0
    // and hides the cells.
    if (_lotteryPanel) _lotteryPanel->SetContent(mgr ? mgr->lotteryRewardInfo() : nullptr, -1);
    StartRoutine(RebuildGroupLayout());
}

engine::Routine UIAdvertisingLottery::RebuildGroupLayout() {
    co_await engine::Seconds{RebuildLayoutDelay};
    if (_buttonContentRectTrans) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*_buttonContentRectTrans);
}

// Watching leaves the window open, because the reward event needs its panel and OnMoveDone needs
// _param. Declining tells the offer's callback and closes.
void UIAdvertisingLottery::OnSelectHandle(bool isShowAdvertising) {
    if (isShowAdvertising) {
        if (!_param) return;
        UIConfirmAdvertising::Report(*_param, AdvertisingReportStep::ClickWatch);
        if (AdvertisingMgr* adverts = AdvertisingMgr::Instance()) adverts->PlayRewardedAdvertising(_param);
        return;
    }
    if (_param) _param->Callback(true, false);
    CloseWithoutParam();
}

void UIAdvertisingLottery::OnGetReward(const AdvertisingLotteryReward& reward) {
    // Copied because the prize is shown seconds later, after the focus run, when the event's
    // reference may no longer hold.
    _reward = std::make_shared<AdvertisingLotteryReward>(reward);
    if (!_lotteryPanel) return OnMoveDone(false);
    // The callback runs at the end of a long routine, so it tests this reference before calling
    // back into the window.
    const engine::Ref<UIAdvertisingLottery> self(this);
    const engine::RoutineHandle draw = _lotteryPanel->StartRoutine(_lotteryPanel->PlayFocusMove(
        reward.RewardIndex, [self](bool isSuccess) {
            if (self) self->OnMoveDone(isSuccess);
        }));
    // Input stays off until the routine ends, so neither button can be pressed while the focus is
    // moving.
    GameStateUtils::DisableInputUntil(draw);
}

// A failed run shows no prize but still makes the closing check. The window stays open only while
// its offer reports IsTriggerAble, ready for another advert.
void UIAdvertisingLottery::OnMoveDone(bool isSuccess) {
    if (isSuccess && _reward && _reward->RewardInfo) _reward->RewardInfo->Display();
    if (!_param || !_param->data || !_param->data->IsTriggerAble()) CloseWithoutParam();
}

}  // namespace game
