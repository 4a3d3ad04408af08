/*
 * Shows a pack sold in stages as a row of up to three cards, plus a spare card that slides in when
 * a stage is completed. The window deals stages from the manager's data to the cards, and each
 * card starts its own purchase. The result comes back as MultiStagePackBuyTimeChange, which either
 * refreshes the current card's count or runs PlayUpStage. currentStageIndex is a position in the
 * row, not a stage number. PlayAnim raises _isPlayingAnim, PauseAnim and ResetItem lower it, and
 * the routines wait on it.
 */
#include "screens/shop/UIMultiStagePack.h"

#include <charconv>

#include "assets/AudioPlayer.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/ReportHelper.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "core/ScreenAdaptation.h"
#include "core/Utils.Scene.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "features/reward/RewardData.h"
#include "features/shop/PayController.h"
#include "features/shop/QuickPaymentParam.h"
#include "features/shop/TradeController.h"
#include "report.pb.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/shop/PayChannelPickers.h"
#include "screens/shop/StagedPackParts.h"
#include "screens/shop/UIProductPrice.h"
#include "screens/shop/UIShopGroup.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

constexpr const char* MultiStageActivityId = "multiStagePack";

// A part scaled to 0 is invisible but still active, so FinishStage can tween it in or out from
// there.
void StageCardScale(engine::Transform* t, float s) {
    if (t) t->set_localScale({s, s, s});
}

}  // namespace

// ---- MultiStagePackItem ----

MultiStagePackItem::MultiStagePackItem()
    : StagedPackCard(pb::ReportMod3MultiStagePack, EventNames::UIMultiStagePackInputState) {}

void MultiStagePackItem::BindParts(engine::Transform& root) {
    _bgImg = engine::ComponentAt<engine::ui::Image>(root, "Bg");
    _decorateImg = engine::ComponentAt<engine::ui::Image>(root, "Decorate");
    if (engine::Transform* lock = root.Find("Lock")) _lockGo = &lock->gameObject();
    _remainText = engine::ComponentAt<engine::ui::Text>(root, "Remain");
    _buttomContentTrans = root.Find("Bottom");
    _buyBtn = engine::ComponentAt<engine::ui::Button>(root, "Bottom/BuyBtn");
    _priceTxt = engine::ComponentAt<UIProductPrice>(root, "Bottom/BuyBtn/Price");
    _channelSelectTrans = root.Find("Bottom/ChannelSelect");
    _finishIconTrans = root.Find("Finish");
    BindRewards(root.Find("Rewards"));
}

MultiStagePackData& MultiStagePackItem::Data() const { return StagedPackParts::DataOf<MultiStagePackMgr>(); }

// Compares the card's stage with the pack's present one, so the answer changes when the pack
// advances, even if the card has not been filled again.
bool MultiStagePackItem::IsCurrent() const { return _hasStage && _stageData.Stage == Data().CurrentStage; }

// Puts the card in one of three states by its stage: before the current one it shows the finish
// icon, at the current one the buy area, and after it the buy area with the lock. With
// CurrentStage 1, stage 0 is finished, 1 is open and 2 is locked. Cards are refilled with other
// stages, so both scales are set each time.
void MultiStagePackItem::SetDataAndUI(const MultiStagePackData::StagePackData& stage) {
    TakeStage(stage);
    const MultiStagePackData& data = Data();
    if (_lockGo) _lockGo->SetActive(stage.Stage > data.CurrentStage);
    ShowReward();
    // A finished card returns here, leaving price, count and payment channels untouched because
    // its buy area is scaled away.
    if (stage.Stage < data.CurrentStage) {
        StageCardScale(_buttomContentTrans, 0);
        StageCardScale(_finishIconTrans, 1);
        return;
    }
    StageCardScale(_buttomContentTrans, 1);
    StageCardScale(_finishIconTrans, 0);
    // A stage without a shop item is treated as costing in-game money, which keeps the payment
    // channels off.
    _costType = stage.ShopItem ? stage.ShopItem->GetCostCurrencyType() : pb::BuyTypeMoney;
    // ShowLocalPayChannelGroup only ever switches the slot on, so a card that held a cash stage
    // before has to have it switched off here.
    if (_channelSelectTrans && _costType != pb::BuyTypeCash) _channelSelectTrans->gameObject().SetActive(false);
    _price = StagedPackParts::PriceOf(stage.ShopItem, _price);
    FreshNum();
    if (_priceTxt) _priceTxt->SetShopItem(stage.ShopItem);
    ShowLocalPayChannelGroup();
}

// Purchases are subtracted on the current stage only: with a total of 5 and 2 bought it reads 3/5,
// while a locked stage with the same total reads 5/5.
void MultiStagePackItem::FreshNum() {
    if (!_hasStage || !_remainText) return;
    const int total = _stageData.TotalBuyTime;
    const int remain = IsCurrent() ? total - Data().CurrentStageBuyTime : total;
    _remainText->set_text(std::to_string(remain) + "/" + std::to_string(total));
}

// Channels belong to the current stage, and only when it is paid in cash. The status test lets
// repeated refreshes show the slot again without pulling up the channels once creation has left
// NotCreated.
void MultiStagePackItem::ShowLocalPayChannelGroup() {
    if (_costType != pb::BuyTypeCash || !IsCurrent() || !_channelSelectTrans) return;
    _channelSelectTrans->gameObject().SetActive(true);
    if (_createStatus != LocalPayManager::CreateStatus::NotCreated) return;
    StagedPackParts::PullUpChannels(*this, *_channelSelectTrans, _stageData.Id, _createStatus, _reportModule);
}

// A changed channel matters only for cash stages, so the card is refilled just for those.
void MultiStagePackItem::OnLocalPaymentChannelChange() {
    if (_hasStage && _costType == pb::BuyTypeCash) SetDataAndUI(_stageData);
}

void MultiStagePackItem::Report(ReportAction action, ReportOperationType operation, int partner) const {
    auto report = std::make_shared<ReportOptionalData>(action, operation, _reportModule, partner);
    if (_stageData.ShopItem) report->SetProp(_stageData.ShopItem->ReportInfo());
    report->SetModelID(_stageData.ModelId);
    report->SetExtraField(std::to_string(_stageData.LevelId));
    ReportHelper::ReportToDataCenter(report);
}

// The lock is tested first, so a locked stage answers with the tip whatever its shop item is. The
// click is reported after both checks, so refused clicks send no report.
void MultiStagePackItem::ProcessBuyClick() {
    if (!_hasStage) return;
    if (!IsCurrent()) {
        ShowLockedTip("UIMultiStagePack.UnlockTip", ShowTime);
        return;
    }
    if (!MultiStagePackMgr::IsShopItemApproved(_stageData.ShopItem)) {
        KTDebug::LogError(LogTag, "ShopItem's buyType is invalid, pid = " + std::to_string(_stageData.Id));
        return;
    }
    Report(ReportAction::Click, ReportOperationType::Active, ReportPartner());
    Buy();
}

// Old tweens are killed first so that two do not pull at the same scale. The icon's delay equals
// the shrink time, so it starts to grow once the buy area is gone, and the whole takes twice
// scaleDuration.
void MultiStagePackItem::FinishStage() {
    if (_buttomContentTrans) {
        engine::anim::Tweens::Kill(_buttomContentTrans);
        engine::anim::TweenScale(*_buttomContentTrans, 0.0f, scaleDuration);
    }
    if (_finishIconTrans) {
        engine::anim::Tweens::Kill(_finishIconTrans);
        engine::anim::TweenScale(*_finishIconTrans, 1.0f, scaleDuration).SetDelay(scaleDuration);
    }
}

// Leaves both pictures transparent; resetBg has to bring them back before the card is reused.
void MultiStagePackItem::FadeBg() {
    for (engine::ui::Image* image : {_bgImg.get(), _decorateImg.get()}) {
        if (!image) continue;
        engine::anim::Tweens::Kill(image);
        engine::ui::TweenFade(*image, 0, fadeDuration);
    }
}

// Takes effect only if the asset supplied the other sprite; resetBgImage undoes it.
void MultiStagePackItem::ChangeBg() {
    if (_bgImg && _exchangeSprite) _bgImg->set_sprite(_exchangeSprite);
}

// The lock is hidden before the animator is looked at, so the card opens even without an
// animation.
void MultiStagePackItem::PlayUnlockAnim() {
    if (_lockGo) _lockGo->SetActive(false);
    if (!_anim) return;
    _anim->set_enabled(true);
    _anim->Play(Ani_Unlock);
}

void MultiStagePackItem::resetIcon() {
    StageCardScale(_buttomContentTrans, 1);
    StageCardScale(_finishIconTrans, 0);
}

// Opaque white undoes FadeBg and leaves the sprite's own colours untinted.
void MultiStagePackItem::resetBg() {
    for (engine::ui::Image* image : {_bgImg.get(), _decorateImg.get()})
        if (image) image->set_color({1, 1, 1, 1});
}

void MultiStagePackItem::resetBgImage() {
    if (_bgImg && _originalSprite) _bgImg->set_sprite(_originalSprite);
}

// ---- UIMultiStagePack ----

void UIMultiStagePack::OnAwake() {
    engine::Transform& root = transform();
    _closeBtn = engine::ComponentAt<engine::ui::Button>(root, "Close");
    _countDownTimeText = engine::ComponentAt<engine::ui::Text>(root, "CountDown");
    _titleText = engine::ComponentAt<Language>(root, "Title");
    if (engine::Transform* mask = root.Find("Mask")) _maskGo = &mask->gameObject();
    _animUI = gameObject().GetComponent<engine::anim::Animator>();
    if (engine::Transform* content = root.Find("Content")) {
        _animContent = content->gameObject().GetComponent<engine::anim::Animator>();
        // The order of the names fixes each card's place in _itemList, on which currentStageIndex
        // and PlayUpStage depend. A missing card makes the list shorter, so its users check the
        // size.
        for (const char* name : {"Item0", "Item1", "Item2"})
            if (auto* item = engine::ComponentAt<MultiStagePackItem>(*content, name)) {
                item->Init();
                _itemList.push_back(item);
            }
        // Kept out of _itemList because ShowCards must not deal to it; it only stands in for the
        // stage that follows the row.
        _nextItem = engine::ComponentAt<MultiStagePackItem>(*content, "NextItem");
        if (_nextItem) _nextItem->Init();
        // Events in the content's animation reach OnMoveAniCallback this way, and that is how the
        // slide reports that the cards can be reset.
        if (auto* relay = content->gameObject().GetComponent<AnimEventTransmit>())
            relay->callBackString = [this](const std::string& name) { OnMoveAniCallback(name); };
    }
    // Kept off until PlayAnim enables one, so that neither plays before it is asked to.
    for (engine::anim::Animator* animator : {_animUI.get(), _animContent.get()})
        if (animator) animator->set_enabled(false);
    // May still be null here; OnOpen tries again.
    if (MultiStagePackMgr* mgr = MultiStagePackMgr::Instance()) _data = mgr->DataPtr();
    if (_closeBtn) _closeBtn->onClick().AddListener([this] { CloseWin(); });
}

void UIMultiStagePack::OnWinEnable() {
    EventCenter::AddListener(EventNames::MultiStagePackBuyTimeChange,
                             {this, &UIMultiStagePack::OnMultiStagePackBuyTimeChange}, WhileEnabled());
    EventCenter::AddListener(EventNames::UIMultiStagePackInputState, {this, &UIMultiStagePack::ChangeInputState},
                             WhileEnabled());
}

// Accepts only PauseAnim, which lowers _isPlayingAnim and so lets CloseRoutine go on. Any other
// message is answered as not handled.
bool UIMultiStagePack::OnMessage(std::string_view method, std::string_view) {
    if (method != "PauseAnim") return false;
    PauseAnim();
    return true;
}

void UIMultiStagePack::OnOpen(const std::any&) {
    _hasTradeOrPay = false;
    _closing = false;
    if (!_data)
        if (MultiStagePackMgr* mgr = MultiStagePackMgr::Instance()) _data = mgr->DataPtr();
    InitContents();
    SetTitle();
    PlayAnim(_animUI.get(), Ani_Open);
    if (_maskGo) _maskGo->SetActive(false);
}

// Needs _data, which the callers check. A stage number outside the list hides its card, and first
// may be negative: with 2 stages and 3 cards it is -1, so card 0 is hidden and cards 1 and 2 show
// stages 0 and 1.
void UIMultiStagePack::ShowCards(int first) {
    const MultiStagePackData& data = *_data;
    for (std::size_t i = 0; i < _itemList.size(); ++i) {
        const int stage = first + static_cast<int>(i);
        const bool shown = stage >= 0 && stage < data.StageCount();
        _itemList[i]->gameObject().SetActive(shown);
        if (shown) _itemList[i]->SetDataAndUI(data.stageDataList[static_cast<std::size_t>(stage)]);
    }
}

void UIMultiStagePack::InitContents() {
    // Stops the countdown of an earlier opening, so that two do not run side by side.
    _countDown.Stop();
    _countDown = StartRoutine(CountDown());
    if (!_data) return;
    MultiStagePackData& data = *_data;
    const int count = data.StageCount();
    if (data.reachLastThreeStage) {
        ShowCards(count - MultiStagePackData::ShowStageCnt);
        // In the final stretch the row stands still and the current card moves along it. With 5
        // stages, 3 shown and CurrentStage 3, the row holds stages 2, 3 and 4, and the index is 3
        // - 5 + 3 = 1.
        currentStageIndex = data.CurrentStage - count + MultiStagePackData::ShowStageCnt;
        if (_nextItem) _nextItem->gameObject().SetActive(false);
    } else {
        ShowCards(data.CurrentStage);
        const int next = data.CurrentStage + MultiStagePackData::ShowStageCnt;
        if (_nextItem) {
            _nextItem->gameObject().SetActive(false);
            // Filled while hidden, so that PlayUpStage only has to switch it on before the slide.
            if (next < count) _nextItem->SetDataAndUI(data.stageDataList[static_cast<std::size_t>(next)]);
        }
        currentStageIndex = 0;
    }
    for (MultiStagePackItem* item : _itemList)
        if (item->gameObject().activeSelf() && item->Stage()) ReportExposure(*item->Stage());
}

void UIMultiStagePack::ReportExposure(const MultiStagePackData::StagePackData& stage) const {
    StagedPackParts::ReportExposure(pb::ReportMod3MultiStagePack, stage.LevelId, stage.ModelId, stage.ShopItem);
}

void UIMultiStagePack::SetTitle() { StagedPackParts::ApplySkinTitle(_titleText.get(), SkinKey); }

// Without an animator the flag is not raised, so a routine does not wait for an animation that
// can't end.
void UIMultiStagePack::PlayAnim(engine::anim::Animator* animator, const char* state) {
    if (!animator) return;
    animator->set_enabled(true);
    animator->Play(state);
    _isPlayingAnim = true;
}

void UIMultiStagePack::PauseAnim() {
    for (engine::anim::Animator* animator : {_animUI.get(), _animContent.get()})
        if (animator) animator->set_enabled(false);
    _isPlayingAnim = false;
}

// The manager is fetched on each pass, so its disappearance ends the loop just as the end of the
// activity does. Listeners are told through the event; the window is not closed here.
engine::Routine UIMultiStagePack::CountDown() {
    while (true) {
        MultiStagePackMgr* mgr = MultiStagePackMgr::Instance();
        if (!mgr || !mgr->IsActActive()) {
            EventCenter::Invoke(EventNames::RefreshActivityStatus, std::string(MultiStageActivityId));
            co_return;
        }
        if (_countDownTimeText) _countDownTimeText->set_text(mgr->GetRemainTime());
        co_await engine::Seconds{1};
    }
}

bool UIMultiStagePack::MaskShown() const { return _maskGo && _maskGo->activeSelf(); }

// The value says whether input is allowed, so false shows the mask and true hides it.
void UIMultiStagePack::ChangeInputState(const bool& value) {
    const bool* enabled = &value;
    if (enabled && _maskGo) _maskGo->SetActive(!*enabled);
}

void UIMultiStagePack::OnMultiStagePackBuyTimeChange(const bool& upStage) {
    // Remembered until closing, where it becomes the window's result.
    _hasTradeOrPay = true;
    const bool* up = &upStage;
    if (up && *up) {
        // Input stays off until the whole sequence is over, since a click in between would meet
        // cards that are half changed.
        GameStateUtils::DisableInputUntil(StartRoutine(PlayUpStage()));
        return;
    }
    if (currentStageIndex >= 0 && currentStageIndex < static_cast<int>(_itemList.size()))
        _itemList[static_cast<std::size_t>(currentStageIndex)]->FreshNum();
}

engine::Routine UIMultiStagePack::PlayUpStage() {
    if (!_data || currentStageIndex < 0 || currentStageIndex >= static_cast<int>(_itemList.size())) co_return;
    MultiStagePackItem* finished = _itemList[static_cast<std::size_t>(currentStageIndex)];
    finished->FreshNum();
    finished->FinishStage();
    co_await engine::Seconds{scaleDuration};
    // In the final stretch nothing slides: the next card is unlocked where it stands and the index
    // moves on. After the last stage there is nothing to unlock.
    if (_data->reachLastThreeStage) {
        if (_data->FinishAll()) co_return;
        if (currentStageIndex + 1 < static_cast<int>(_itemList.size())) {
            MultiStagePackItem* next = _itemList[static_cast<std::size_t>(currentStageIndex + 1)];
            next->PlayUnlockAnim();
            // Filled again with its own stage so that lock, count and payment channels match its
            // new place as the current one.
            if (next->Stage()) next->SetDataAndUI(*next->Stage());
        }
        ++currentStageIndex;
        co_await engine::Seconds{unlockDuration};
        co_return;
    }
    // The slide works on cards 1 and 2 by position, so it needs the full row.
    if (_itemList.size() < 3) co_return;
    // The steps run in sequence: card 1's background fades, card 1 unlocks, card 2 takes its other
    // background, and the spare card appears before the row moves. ResetItem later undoes these
    // changes.
    _itemList[1]->FadeBg();
    co_await engine::Seconds{fadeDuration};
    _itemList[1]->PlayUnlockAnim();
    co_await engine::Seconds{unlockDuration};
    _itemList[2]->ChangeBg();
    if (_nextItem && _nextItem->Stage()) _nextItem->gameObject().SetActive(true);
    if (_animContent) {
        PlayAnim(_animContent.get(), Ani_Move);
        const engine::Until moved{[self = engine::Ref<UIMultiStagePack>(this)] { return !self || !self->_isPlayingAnim; }};
        co_await moved;
    } else {
        // With no animator no event would arrive, so the cards are reset directly.
        ResetItem();
    }
    // Only the last card shows a stage that was not in the row before, so only that one is
    // reported.
    if (_itemList.size() >= 3 && _itemList[2]->Stage()) ReportExposure(*_itemList[2]->Stage());
}

void UIMultiStagePack::OnMoveAniCallback(const std::string& name) {
    if (name == "ResetItem") {
        ResetItem();
    } else if (name == "levelUp" && _animContent) {
        _animContent->Play(Ani_Empty);
    }
}

// Undoes what the sequence did to each card, the finish icon on 0, the fade on 1 and the sprite on
// 2, then deals the stages again from the current one. The cards thus return to their starting
// roles, one stage further on.
void UIMultiStagePack::ResetItem() {
    if (_itemList.size() >= 3) {
        _itemList[0]->resetIcon();
        _itemList[1]->resetBg();
        _itemList[2]->resetBgImage();
    }
    if (_data) {
        MultiStagePackData& data = *_data;
        // Written into the pack's data, where InitContents and PlayUpStage read it to choose their
        // branch. With 5 stages and 3 shown, CurrentStage 1 gives 4 and a spare card is prepared;
        // CurrentStage 2 gives 5, so the row already holds the last stages and the spare stays
        // hidden.
        data.reachLastThreeStage = data.CurrentStage + MultiStagePackData::ShowStageCnt >= data.StageCount();
        ShowCards(data.CurrentStage);
        if (_nextItem) {
            const int next = data.CurrentStage + MultiStagePackData::ShowStageCnt;
            _nextItem->gameObject().SetActive(false);
            if (!data.reachLastThreeStage && next < data.StageCount())
                _nextItem->SetDataAndUI(data.stageDataList[static_cast<std::size_t>(next)]);
        }
        currentStageIndex = 0;
    }
    if (_animContent) _animContent->set_enabled(false);
    // Releases the wait in PlayUpStage.
    _isPlayingAnim = false;
}

// The back button is ignored while the mask is up, because the mask means that input is blocked.
void UIMultiStagePack::HandlerForBackButton() {
    if (!MaskShown()) CloseWin();
}

void UIMultiStagePack::CloseWin() {
    // Further clicks during the closing animation are dropped, so only one CloseRoutine runs.
    if (_closing) return;
    _closing = true;
    StartRoutine(CloseRoutine());
}

engine::Routine UIMultiStagePack::CloseRoutine() {
    PlayAnim(_animUI.get(), Ani_Close);
    const engine::Until closed{[self = engine::Ref<UIMultiStagePack>(this)] { return !self || !self->_isPlayingAnim; }};
    co_await closed;
    _closing = false;
    // The result tells the opener whether a purchase change arrived while the window was open. The
    // refresh event follows, so its listeners run after the close has been requested.
    Close(_hasTradeOrPay);
    EventCenter::Invoke(EventNames::RefreshActivityStatus, std::string(MultiStageActivityId));
}

}  // namespace game
