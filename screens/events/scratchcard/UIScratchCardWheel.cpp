/*
 * Plays one already settled card from opening to closing. OpenCard copies the server's message
 * into a ScratchWheelOpenParam, and OnOpen passes that to the board, whose callback reaches
 * ScratchedAct as positions are scratched. Once opendNum equals the number of positions, the
 * reward list decides between the two ending routines, and both close the window. The routines
 * share _isPlayingAnim: the entry and the endings raise it, and the idle loop reads it to hold
 * back the hint. They check their own reference after a wait, because the window can be gone by
 * then.
 */
#include "screens/events/scratchcard/UIScratchCardWheel.h"

#include "assets/AudioPlayer.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "features/events/scratchcard/ScratchCardMgr.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/slot/BetData.h"
#include "interface.pb.h"
#include "screens/events/scratchcard/SCAutoRollTips.h"
#include "screens/events/scratchcard/ScratchCardPanelItem.h"
#include "state/Global.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::scratchcard {

using namespace widgets;

// Copies all it needs, so the parameter does not depend on the message's lifetime. rewardData is
// non-null even when the message has no reward; a card without a prize shows as an empty reward
// list instead.
ScratchWheelOpenParam::ScratchWheelOpenParam(const pb::ScratchCardZhuanpanDestiny& info)
    : rewardData(std::make_shared<pb::CommonRewardData>(info.rewarddata())) {
    for (const std::uint32_t win : info.wins()) luckyNumList.push_back(static_cast<std::int32_t>(win));
    for (const pb::ScratchCardPosition& position : info.positions())
        cardList.push_back(std::make_shared<pb::ScratchCardPosition>(position));
    for (const pb::ScratchCardWinItem& item : info.scrolls())
        scrollItemList.emplace_back(item.uid(), item.name(), item.reward());
}

void UIScratchCardWheel::OpenCard(const pb::ScratchCardZhuanpanDestiny& scratchInfo,
                                  CloseCallback onClose) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The static entry has no window object to run a routine on, so the proxy runs it. When there
    // is no UIManager, the early return above means onClose is not called.
    CoroutineProxy::Start(
        ui->OpenWin(WindowIds::UIScratchCardWheel, std::move(onClose), ScratchWheelOpenParam(scratchInfo)));
}

void UIScratchCardWheel::OnAwake() {
    _scratchPanel = Find<ScratchCardPanelItem>(*this, "Content/Board");
    _betGo = FindGo(*this, "Content/Bet");
    _betText = Find<engine::ui::Text>(*this, "Content/Bet/Num");
    _rollTips = Find<SCAutoRollTips>(*this, "Content/Roller");
    _tuowei = FindGo(*this, "Content/Trail");
    _rewardEffect = FindGo(*this, "Content/RewardEffect");
    _rewardHappenEffect = FindGo(*this, "Content/HappenEffect");
    _noRewardAnim = Find<engine::anim::Animator>(*this, "Content/NoReward");
    _flashAnim = Find<engine::anim::Animator>(*this, "Content/Flash");
}

void UIScratchCardWheel::OnWinEnable() {
    EventCenter::AddListener(EventNames::OnUIScratchItemChanged, {this, &UIScratchCardWheel::OnItemChanged},
                             WhileEnabled());
}

bool UIScratchCardWheel::IsBetShown() const { return _betGo && _betGo->activeSelf(); }

void UIScratchCardWheel::OnOpen(const std::optional<ScratchWheelOpenParam>& param) {
    _param = param;
    // Counts positions that were open before the window opened, since the callback reports only
    // later scratches. With six positions and two open it starts at 2, and the fourth scratch ends
    // the card.
    opendNum = 0;
    if (_param)
        for (const auto& position : _param->cardList) opendNum += position->isopen() ? 1 : 0;
    Show(_rewardEffect.get(), false);
    Show(_rewardHappenEffect.get(), false);
    _isPlayingAnim = false;
    _emptyTime = 0;
    const std::int32_t bet = slot::BetData::Multiple();
    // A bet of 1 multiplies nothing, so its label stays hidden.
    Show(_betGo.get(), bet > 1);
    if (_betText) _betText->set_text(std::to_string(bet));
    if (!_param) return;
    if (_scratchPanel) {
        _scratchPanel->PlayInitAnim();
        // The board keeps the callback, so it captures a checked reference rather than a bare
        // pointer.
        engine::Ref<UIScratchCardWheel> self(this);
        _scratchPanel->InitContents(_param->luckyNumList, _param->cardList, [self](std::int32_t position) {
            if (self) self->ScratchedAct(position);
        });
    }
    if (_rollTips) _rollTips->InitPlayersRewards(_param->scrollItemList);
    StartRoutine(Entry());
    StartRoutine(Idle());
}

engine::Routine UIScratchCardWheel::Entry() {
    engine::Ref<UIScratchCardWheel> self(this);
    co_await engine::NextFrame{};
    if (!self || !_scratchPanel) co_return;
    _isPlayingAnim = true;
    // Started but not awaited: the items appear one by one while the fixed wait below decides when
    // the lucky numbers begin.
    _scratchPanel->StartRoutine(_scratchPanel->ShowScratchItems(_animParams.everyScratchItemShowGap));
    co_await engine::Seconds{_animParams.showScratchItemToLuckyNumsTime};
    if (!self || !_scratchPanel) co_return;
    _scratchPanel->StartRoutine(_scratchPanel->ShowLuckyText(_animParams.everyLuckyNumsShowGap));
    // Cleared once the lucky numbers start to appear, not when they have finished, so idle time
    // counts from here.
    _isPlayingAnim = false;
}

// Ticks once a second and counts quiet seconds. The comparison is strict: with a limit of 10,
// ticks 1 to 10 pass and the eleventh shows the hint, after which the count restarts. A running
// guide or animation sets it back to zero.
engine::Routine UIScratchCardWheel::Idle() {
    engine::Ref<UIScratchCardWheel> self(this);
    while (self) {
        co_await engine::Seconds{1};
        if (!self) co_return;
        const ScratchCardMgr* mgr = ScratchCardMgr::Instance();
        const bool guiding = mgr && mgr->isPlayingGuide;
        if (guiding || _isPlayingAnim) {
            _emptyTime = 0;
        } else if (++_emptyTime > IdleGuideSeconds) {
            _emptyTime = 0;
            if (_scratchPanel) _scratchPanel->ShowGuide();
        }
    }
}

void UIScratchCardWheel::OnItemChanged(const ScratchItemRewardEffectParam& item) {
    const ScratchItemRewardEffectParam* param = &item;
    if (param->Type != ScratchCardPositionType::Win) return;
    if (_scratchPanel) _scratchPanel->PlayLuckyNumReward(param->Num);
    // Switching off first restarts the effect when an earlier win has left it active.
    Show(_rewardHappenEffect.get(), false);
    Show(_rewardHappenEffect.get(), true);
}

void UIScratchCardWheel::ScratchedAct(std::int32_t) {
    if (ScratchCardMgr* mgr = ScratchCardMgr::Instance()) mgr->canShowGuide = false;
    // The increment must run once per scratch, so it sits behind the parameter check only. With
    // six positions and five open, the next call makes 6, which is not below 6, and the ending
    // starts.
    if (!_param || ++opendNum < static_cast<std::int32_t>(_param->cardList.size())) return;
    if (!_param->rewardData || _param->rewardData->reward_size() == 0)
        StartRoutine(NoWinEnding());
    else
        StartRoutine(WinEnding());
}

engine::Routine UIScratchCardWheel::NoWinEnding() {
    engine::Ref<UIScratchCardWheel> self(this);
    _isPlayingAnim = true;
    PlayTrigger(_noRewardAnim.get(), "display");
    AudioPlayer::Play("ScratchCardNoRewardTips.mp3");
    // Leaves the tip on screen before the window closes.
    co_await engine::Seconds{1.2f};
    if (!self) co_return;
    _isPlayingAnim = false;
    CloseWithoutParam();
}

void UIScratchCardWheel::DecreaseReward() {
    if (!_param || !_param->rewardData || !Global::userData) return;
    // The server has paid already: its amounts are the new totals. The properties go back
    // to before the prize, which the reward display then adds while it shows it.
    for (const pb::CommonAmountItem& amount : _param->rewardData->amount())
        Global::userData->GetUserPropertyData(amount.type())->set_Value(amount.num());
    // Must follow the loop above, which would otherwise overwrite the subtraction. With a server
    // total of 10,000 and a prize of 1,500, the property ends at 8,500.
    for (const pb::CommonRewardItem& reward : _param->rewardData->reward()) {
        auto property = Global::userData->GetUserPropertyData(reward.type());
        property->set_Value(property->Value() - reward.num());
    }
}

engine::Routine UIScratchCardWheel::WinEnding() {
    engine::Ref<UIScratchCardWheel> self(this);
    _isPlayingAnim = true;
    // Done before the first wait, so the balance is already back at its earlier value while the
    // effects play.
    DecreaseReward();
    const std::int32_t bet = slot::BetData::Multiple();
    if (bet >= 2 && _scratchPanel) {
        _scratchPanel->PlayMaskEffect();
        // Not awaited either: the trail gets the same duration as the wait below, so the reward
        // effect starts as the trail arrives.
        _scratchPanel->StartRoutine(_scratchPanel->PlayMutipleEffect(_tuowei.get(), bet, _animParams.sixLightFlyTime));
        co_await engine::Seconds{_animParams.sixLightFlyTime};
        if (!self) co_return;
    }
    Show(_rewardEffect.get(), false);
    Show(_rewardEffect.get(), true);
    AudioPlayer::Play("SmashEggsFinalReward.mp3");
    if (_scratchPanel)
        co_await _scratchPanel->PlayWinLights(_flashAnim.get(), _flashAnim.get(), _animParams.happyEffectToLightGapTime,
                                              _animParams.lightToSCItemWaiGuangGapTime,
                                              _animParams.itemWaiGuangToGainRewardTime);
    if (!self) co_return;
    if (_param && _param->rewardData) RewardDisplayInfo::Make(_param->rewardData.get())->Display();
    _isPlayingAnim = false;
    CloseWithoutParam();
}

}  // namespace game::scratchcard
