/*
 * Fills the raid screen from the running StealController, then plays a reveal for each pick and a
 * closing sequence for the whole raid. SetContent resets the totals and places the buttons,
 * OnSelect starts one PlayEffect routine per pick, and HideAllBubble waits for those routines
 * before it applies the multiple and calls back. Two totals tie this together: _getMoneyNum is
 * what has been won, _moneyOnShow is what the text currently displays, and PlayMoneyAddEffect
 * moves the second towards the first.
 */
#include "screens/attack/CashKingPanel.h"

#include <algorithm>

#include "assets/AudioPlayer.h"
#include "core/EventCenter.h"
#include "core/IslandData.h"
#include "core/Language.h"
#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "core/StealData.h"
#include "core/Utils.Money.h"
#include "core/Utils.Text.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/attack/StealButton.h"
#include "features/attack/StealController.h"
#include "features/guide/GuideMgr.h"
#include "features/island/scene/Island.h"
#include "features/island/scene/RaidPieces.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "state/IGuide.h"
#include "ui/Widgets.h"

namespace game {

namespace {

constexpr EventName HeadFlyingOver = EventNames::CashKingHeadFlyingOver;

}  // namespace

// Covers the references to other objects; _animDatas holds plain values and needs no remapping. A
// new Ref field of the panel needs its own line here.
void CashKingPanel::RemapReferences(const engine::CloneMap& map) {
    for (auto& button : _bubbleList) engine::Remap(map, button);
    for (auto& key : _stealKeyList) engine::Remap(map, key);
    engine::Remap(map, headImgTrans);
    engine::Remap(map, _headBoomEffect);
    engine::Remap(map, _ckMoneyText);
    engine::Remap(map, _nameText);
    engine::Remap(map, _stoleMoneyText);
    engine::Remap(map, _betText);
    engine::Remap(map, _betRect);
    engine::Remap(map, _maskGo);
    engine::Remap(map, _happyEffect);
    engine::Remap(map, _placeMoneyText);
}

void CashKingPanel::Awake() {
    _remainSelectCount = static_cast<std::int32_t>(_stealKeyList.size());
    // The panel starts hidden and waits for Show().
    gameObject().SetActive(false);
}

void CashKingPanel::OnEnable() {
    // Tied to the enabled state, so a hidden panel does not react to the event.
    EventCenter::AddListener(HeadFlyingOver, {this, &CashKingPanel::OnHeadFlyingOver}, WhileEnabled());
}

void CashKingPanel::OnHeadFlyingOver() {
    widgets::Show(_headBoomEffect, true);
    widgets::Show(headImgTrans, true);
}

bool CashKingPanel::HeadShown() const { return headImgTrans && headImgTrans->activeSelf(); }

void CashKingPanel::SetStoleMoneyText(std::int64_t value) {
    // Keeps the raw number beside the formatted text, because the next count-up starts from it.
    _moneyOnShow = value;
    widgets::SetText(_stoleMoneyText, Utils::FormatMoneyString(std::to_string(value)));
}

void CashKingPanel::SetPlaceMoney(std::string text) {
    _placeMoney = std::move(text);
    widgets::SetText(_placeMoneyText, _placeMoney);
    // Nothing stands there until a pick has told what the spot holds.
    widgets::Show(_placeMoneyText, !_placeMoney.empty());
}

void CashKingPanel::SetContent() {
    _getMoneyNum = 0;
    SetStoleMoneyText(0);
    StealController* controller = StealController::Instance();
    // Without a target only the two totals have been reset; names, buttons and keys stay as they
    // were.
    if (!controller || !controller->Target()) return;
    const auto& target = controller->Target();
    if (target->PlayerData) widgets::SetText(_nameText, Utils::ShortenNick(target->PlayerData->Name, 4, true));
    widgets::SetText(_ckMoneyText, Utils::FormatNum(target->DisplayMoney));
    // A multiple of 1 changes nothing, so its label is hidden and HideAllBubbles skips FlyBet.
    _needPlayBet = controller->Multiple() > 1;
    widgets::SetText(_betText, "x " + std::to_string(controller->Multiple()));
    widgets::Show(_betRect, _needPlayBet);
    _selectedIndexList.clear();
    // Must run before SetBubblePosition, which reads _islandID and _buildingsCount. With no island
    // data the previous values stay in use, at first island 1 with 5 buildings.
    if (controller->island && controller->island->Data()) {
        _islandData = controller->island->Data();
        _islandID = _islandData->islandId;
        _buildingsCount = static_cast<std::int32_t>(_islandData->buildingDataList.size());
    }
    _remainSelectCount = static_cast<std::int32_t>(_stealKeyList.size());
    for (auto& key : _stealKeyList) widgets::Show(key, true);
    SetBubblePosition();
    SetMask(false);
    widgets::Show(_happyEffect, false);
}

void CashKingPanel::SetBubblePosition() {
    for (std::size_t i = 0; i < _bubbleList.size(); ++i) {
        StealButton* button = _bubbleList[i].get();
        if (!button) continue;
        // Buttons run from the last building backwards: with 5 buildings, button 0 sits on
        // building 4 and button 4 on building 0. Further buttons are clamped to building 0 instead
        // of going negative.
        const auto building = std::max<std::int32_t>(0, _buildingsCount - 1 - static_cast<std::int32_t>(i));
        const engine::Vector3 at = Island::GetAttackSelectConfig(_islandID, building) + _animDatas.BubbleDiffValue;
        if (auto* rect = button->gameObject().GetComponent<engine::ui::RectTransform>()) {
            rect->set_anchoredPosition({at.x, at.y});
        } else {
            button->transform().set_localPosition(at);
        }
        // This index is what HideAllBubbles later compares with the picked ones, so it must match
        // the place in _bubbleList.
        button->index = static_cast<std::int32_t>(i);
        // Only the first button serves as the guide's target.
        if (i != 0) continue;
        Services::Get<IGuide>().SetTarget(GuideTargetID::StealSelect, &button->transform(), GuideTargetType::UI);
        if (GuideMgr::HasInstance()) GuideMgr::Instance().InvokeEvent(GuideEvent::StealSelectShow);
    }
}

void CashKingPanel::Show() { gameObject().SetActive(true); }

void CashKingPanel::HideSelf() { gameObject().SetActive(false); }

void CashKingPanel::SetMask(bool on) { widgets::Show(_maskGo, on); }

CashKingPanel* CashKingPanel::Of(const StealController* controller) {
    return controller ? dynamic_cast<CashKingPanel*>(controller->GetCashKingPanel()) : nullptr;
}

void CashKingPanel::StartTargetBubbles() { StartRoutine(ShowTargetBubbles()); }

// Shows the buttons one after another, 0.15 s apart; an empty slot still takes its gap.
engine::Routine CashKingPanel::ShowTargetBubbles() {
    for (auto& button : _bubbleList) {
        if (button) button->Show();
        co_await engine::Seconds{BubbleGapSeconds};
    }
}

void CashKingPanel::OnSelect(std::int32_t index, std::shared_ptr<const StealData> resultData) {
    // Clears the guide target and event that SetBubblePosition set, before the reveal begins.
    Services::Get<IGuide>().SetTarget(GuideTargetID::StealSelect, nullptr, GuideTargetType::UI);
    if (GuideMgr::HasInstance()) GuideMgr::Instance().RemoveEvent(GuideEvent::StealSelectShow);
    StartRoutine(PlayEffect(index, std::move(resultData)));
}

engine::Routine CashKingPanel::PlayEffect(std::int32_t index, std::shared_ptr<const StealData> resultData) {
    if (index < 0 || static_cast<std::size_t>(index) >= _bubbleList.size()) co_return;
    // Held as a Ref because the routine spans many frames.
    engine::Ref<StealButton> button = _bubbleList[static_cast<std::size_t>(index)];
    _selectedIndexList.push_back(index);
    --_remainSelectCount;
    // Keys go out from the end: with 3 keys the first pick lowers the count to 2 and hides key 2,
    // the last one hides key 0. The clamp keeps the index from going negative on extra picks.
    const auto key = static_cast<std::size_t>(std::max(0, _remainSelectCount));
    if (key < _stealKeyList.size()) widgets::Show(_stealKeyList[key], false);
    // A pick without a result still uses up a key, but leaves before the mask and the _playingAinm
    // count are touched.
    if (!resultData) {
        if (button) button->PlayHide();
        co_return;
    }
    SetMask(true);
    // Paired with the decrement at the end; a new early exit between the two would keep
    // HideAllBubbles waiting forever.
    ++_playingAinm;
    if (button) co_await button->PlayOpenBoxEffect(resultData->money > 0, _animDatas.MoneyBoomTime);
    if (resultData->RewardData) {
        // The mask is down while the reward display runs and comes back for the coin part.
        SetMask(false);
        auto info = RewardMgr::GetRewardDisplayInfo(resultData->RewardData.get());
        if (info) {
            RewardMgr::DisplayRewardOf(info);
            co_await info->WaitForComplete();
        }
        SetMask(true);
    }
    // A pick may bring a reward and coins, and then both play in turn. The no-reward text appears
    // only when it brings neither.
    if (resultData->money > 0) {
        SetPlaceMoney(Utils::FormatNum(resultData->money));
        // Added before FlyMoney, since the count-up reads this total as its goal.
        _getMoneyNum += resultData->money;
        co_await FlyMoney();
    } else if (!resultData->RewardData) {
        SetPlaceMoney(Language::GetText("UICashKingPanel.NoReward"));
        co_await ShowTip();
    }
    SetMask(false);
    --_playingAinm;
}

// Only waits out the timings: 0.2 + 0.2 + 0.5 s by default, then the count-up.
engine::Routine CashKingPanel::FlyMoney() {
    co_await engine::Seconds{_animDatas.MoneyScaleTime};
    co_await engine::Seconds{_animDatas.MoneyPauseTime};
    co_await engine::Seconds{_animDatas.MoneyFlyTime};
    // Not awaited; the 0.25 s wait below matches MoneyTextEffectDuration, so both end at about the
    // same time.
    StartRoutine(PlayMoneyAddEffect());
    co_await engine::Seconds{0.25};
}

engine::Routine CashKingPanel::PlayMoneyAddEffect() {
    AudioPlayer::Play("StealMoneyShake.mp3");
    const std::int64_t from = _moneyOnShow;
    const std::int64_t to = _getMoneyNum;
    float elapsed = 0;
    while (elapsed < MoneyTextEffectDuration) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
        const float t = std::min(1.0f, elapsed / MoneyTextEffectDuration);
        // Linear count-up: from 1000 to 1500, halfway gives 1250. The cap on t stops a long frame
        // from overshooting.
        SetStoleMoneyText(from + static_cast<std::int64_t>(static_cast<double>(to - from) * t));
    }
    // Reads the member again instead of using the saved goal, so coins added by an overlapping
    // pick during the count are included.
    SetStoleMoneyText(_getMoneyNum);
}

engine::Routine CashKingPanel::ShowTip() {
    co_await engine::Seconds{_animDatas.MoneyScaleTime};
    co_await engine::Seconds{_animDatas.MoneyPauseTime};
    co_await engine::Seconds{_animDatas.MoneyScaleTime};
    co_await engine::Seconds{_animDatas.MoneyFadeTime};
}

// Runs after the total has been multiplied, so the count-up goes from the plain sum to the
// multiplied one.
engine::Routine CashKingPanel::FlyBet() {
    co_await engine::Seconds{_animDatas.BetDropTime + _animDatas.BetBackTime};
    co_await PlayMoneyAddEffect();
    co_await engine::Seconds{0.2};
}

void CashKingPanel::HideAllBubble(std::function<void()> callBack) { StartRoutine(HideAllBubbles(std::move(callBack))); }

engine::Routine CashKingPanel::HideAllBubbles(std::function<void()> callBack) {
    co_await engine::Seconds{0.8};
    // Picked buttons are left out, as PlayEffect has already dealt with them.
    for (auto& button : _bubbleList)
        if (button && std::find(_selectedIndexList.begin(), _selectedIndexList.end(), button->index) ==
                          _selectedIndexList.end())
            button->PlayHide();
    // After this pause the loop below holds until the running reveals end; multiplying earlier
    // would let a late pick add coins without the multiple.
    co_await engine::Seconds{_animDatas.BoxHideTime};
    while (_playingAinm > 0) co_await engine::NextFrame{};
    StealController* controller = StealController::Instance();
    // Picks of 1000 and 500 at multiple 3 give 4500. This changes the stored total, so it must run
    // once per raid.
    _getMoneyNum *= controller ? controller->Multiple() : 1;
    if (_needPlayBet) co_await FlyBet();
    PlayFinalEffect();
    // These waits make 1.2 s by default, and the callback comes after them.
    co_await engine::Seconds{_animDatas.TittleRewardMoveTime};
    co_await engine::Seconds{_animDatas.TittleMoveGapTime};
    co_await engine::Seconds{_animDatas.TittleMoveTime};
    if (callBack) callBack();
}

void CashKingPanel::PlayFinalEffect() {
    StealController* controller = StealController::Instance();
    if (controller && controller->IsSelectedCK()) {
        // Started without waiting, so the closing waits run alongside it.
        StartRoutine(StealCKEffect());
        return;
    }
    // Switching off first makes an effect that is still active go through a fresh enable.
    widgets::Show(_happyEffect, false);
    widgets::Show(_happyEffect, true);
}

engine::Routine CashKingPanel::StealCKEffect() {
    StealController* controller = StealController::Instance();
    if (!controller || !controller->island) co_return;
    // The sound waits until the effect has been initialized on the island.
    co_await CashKingEffect::Initialize(&controller->island->transform());
    AudioPlayer::Play("StealTrumpetsPositive.mp3");
}

}  // namespace game
