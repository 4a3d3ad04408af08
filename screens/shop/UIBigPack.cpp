/*
 * Drives the big pack's window and its stage slots from one shared record, the manager's
 * BigPackData. Opening fills the slots in stage order, and each slot compares its own Stage with
 * the record's CurrentStage to show itself as bought out, on sale or locked. A
 * BigPackBuyTimesChange event makes the window either refresh the current slot's count or run the
 * stage change as a timed routine, which expects the record to have moved on already. Window
 * animations end through the PauseAnim message, which the waiting routines notice through
 * _isPlayingAnim.
 */
#include "screens/shop/UIBigPack.h"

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
#include "core/Utils.Money.h"
#include "core/Utils.Scene.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/reward/RewardData.h"
#include "features/shop/PayController.h"
#include "features/shop/QuickPaymentParam.h"
#include "features/shop/TradeController.h"
#include "report.pb.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/shop/PayChannelPickers.h"
#include "screens/shop/StagedPackParts.h"
#include "screens/shop/UIShopGroup.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "ui/Widgets.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

constexpr const char* BigPackActivityId = "bigPack";

// Gives a reference to the live record, not a copy, so a slot that reads CurrentStage through it
// sees a stage change at once.
BigPackData& BigPackShared() { return StagedPackParts::DataOf<BigPackMgr>(); }

}  // namespace

// ---- BigPackItem ----

BigPackItem::BigPackItem() : StagedPackCard(pb::ReportMod3BigPack, EventNames::UIBigPackInputState) {}

void BigPackItem::BindParts(engine::Transform& root) {
    if (engine::Transform* stage = root.Find("Stage")) _stageImgGo = &stage->gameObject();
    engine::Transform* container = root.Find("Container");
    // Without a container the parts below stay null, which the later methods allow for by testing
    // each before use.
    if (!container) return;
    _containerGo = &container->gameObject();
    _unlockImg = engine::ComponentAt<engine::ui::Image>(*container, "Unlock");
    if (engine::Transform* lock = container->Find("Lock")) _lockGo = &lock->gameObject();
    _remainText = engine::ComponentAt<engine::ui::Text>(*container, "Remain");
    _buyBtn = engine::ComponentAt<engine::ui::Button>(*container, "BuyBtn");
    _buyText = engine::ComponentAt<engine::ui::Text>(*container, "BuyBtn/Text");
    _channelSelectTrans = container->Find("ChannelSelect");
    BindRewards(container->Find("Rewards"));
}

void BigPackItem::SetDataAndUI(const BigPackData::StagePackData& data) {
    TakeStage(data);
    // A bought-out slot shows only its picture, so its price, lock, reward and pay channels are
    // left as they were.
    if (CheckState()) return;
    // The cost type and the price must be set before SetPrice and ShowLocalPayChannelGroup, which
    // read them. A slot without a shop item counts as BuyTypeMoney, so the pay channel step passes
    // it over.
    _costType = data.ShopItem ? data.ShopItem->GetCostCurrencyType() : pb::BuyTypeMoney;
    _price = StagedPackParts::PriceOf(data.ShopItem, 0);
    FreshNum();
    SetLock();
    SetReward();
    SetPrice();
    ShowLocalPayChannelGroup();
}

bool BigPackItem::CheckState() {
    // With CurrentStage at 2, the slots of stages 0 and 1 show the bought-out picture, slot 2 is
    // on sale, and slot 3 keeps its container and is locked by SetLock.
    const bool boughtOut = _hasStage && _stageData.Stage < BigPackShared().CurrentStage;
    if (_stageImgGo) _stageImgGo->SetActive(boughtOut);
    if (_containerGo) _containerGo->SetActive(!boughtOut);
    return boughtOut;
}

void BigPackItem::FreshNum() {
    // The counts move in the manager's record; the slot's copy follows it.
    const BigPackData& data = BigPackShared();
    // A stage outside the record's list keeps the count it was given.
    if (_stageData.Stage >= 0 && _stageData.Stage < data.StageCount())
        _stageData.hadBuyTimes = data.stageDataList[static_cast<std::size_t>(_stageData.Stage)].hadBuyTimes;
    // Shows the purchases left over the total: 3 in all with 1 made reads 2/3.
    if (_remainText)
        _remainText->set_text(std::to_string(_stageData.TotalBuyTimes - _stageData.hadBuyTimes) + "/" +
                              std::to_string(_stageData.TotalBuyTimes));
}

void BigPackItem::SetLock() {
    const bool locked = BigPackShared().CurrentStage < _stageData.Stage;
    if (_lockGo) _lockGo->SetActive(locked);
    // Alpha 0 hides the unlock image while its object stays active.
    if (locked && _unlockImg) _unlockImg->set_color({1, 1, 1, 0});
}

void BigPackItem::SetReward() { ShowReward(); }

void BigPackItem::SetPrice() {
    if (!_buyText || !_stageData.ShopItem) return;
    switch (_costType) {
        // Cash takes its text from the item, because _price holds only whole numbers.
        case pb::BuyTypeCash: _buyText->set_text(_stageData.ShopItem->GetLocalPrice()); break;
        case pb::BuyTypeMoney:
            _buyText->set_text(_price == 0 ? Language::GetText("UIBigPack.BuyText.Free")
                                           : Utils::GetImgPriceRichText(Utils::ShortenMoney(_price), 0.5f, _costType));
            break;
        default: break;
    }
}

void BigPackItem::ShowLocalPayChannelGroup() {
    // PullUpChannels moves _createStatus to Creating before it starts, so this test turns away a
    // second request while the first is still being answered.
    if (_costType != pb::BuyTypeCash || _stageData.Stage != BigPackShared().CurrentStage ||
        _createStatus != LocalPayManager::CreateStatus::NotCreated || !_channelSelectTrans)
        return;
    StagedPackParts::PullUpChannels(*this, *_channelSelectTrans, _stageData.Id, _createStatus, _reportModule);
}

void BigPackItem::OnLocalPaymentChannelChange() {
    // Bought-out slots and slots not paid in cash have no local price on show, so they are passed
    // over. Locked cash slots do show one and are refreshed too.
    if (_hasStage && _stageData.Stage >= BigPackShared().CurrentStage && _costType == pb::BuyTypeCash)
        SetDataAndUI(_stageData);
}

// The checks go from the stage to the count to the item, and only a click that passes all three is
// reported and reaches Buy.
void BigPackItem::PorcessBuyClick() {
    if (!_hasStage) return;
    if (_stageData.Stage != BigPackShared().CurrentStage) {
        ShowLockedTip("UIBigPack.UnlockTip", 0);
        return;
    }
    // hadBuyTimes is the slot's own copy, as current as the last FreshNum. With no purchase left
    // none is begun, and the manager's AddBuyTimes is called instead.
    if (_stageData.hadBuyTimes >= _stageData.TotalBuyTimes) {
        if (BigPackMgr* mgr = BigPackMgr::Instance()) mgr->AddBuyTimes();
        return;
    }
    if (!BigPackMgr::IsShopItemApproved(_stageData.ShopItem)) {
        KTDebug::LogError(Tag, "ShopItem's buyType is invalid, pid = " + std::to_string(_stageData.Id));
        return;
    }
    // Reported before Buy, so the click counts whatever becomes of the purchase.
    ReportClickBuy(_costType);
    Buy();
}

void BigPackItem::ReportClickBuy(pb::BuyType buyType) const {
    const bool cash = buyType == pb::BuyTypeCash;
    auto report = std::make_shared<ReportOptionalData>(cash ? ReportAction::ClickPay : ReportAction::ClickTrade,
                                                       ReportOperationType::Active, _reportModule, ReportPartner());
    if (_stageData.ShopItem) report->PropId = _stageData.ShopItem->ReportID();
    report->SetExtraField(std::to_string(_stageData.LevelId));
    report->SetModelID(BigPackShared().ModuleID);
    ReportHelper::ReportToDataCenter(report);
}

void BigPackItem::PlayBackImg() {
    if (!_anim) return;
    // A disabled animator plays nothing, so it is enabled before its trigger is set.
    _anim->set_enabled(true);
    _anim->SetTrigger(PlayBackTrigger);
}

void BigPackItem::PlayUnlockAnim() {
    if (!_anim) return;
    _anim->set_enabled(true);
    _anim->SetTrigger(PlayUnlockTrigger);
}

// ---- UIBigPack ----

void UIBigPack::OnAwake() {
    engine::Transform& root = transform();
    _closeBtn = engine::ComponentAt<engine::ui::Button>(root, "Close");
    _countDownTimeText = engine::ComponentAt<engine::ui::Text>(root, "CountDown");
    _titleText = engine::ComponentAt<Language>(root, "Title");
    _desGo = widgets::FindGo(*this, "Des");
    _contentGo = widgets::FindGo(*this, "Content");
    _compeleteGo = widgets::FindGo(*this, "Compelete");
    _caidaiGo = widgets::FindGo(*this, "Caidai");
    _maskGo = widgets::FindGo(*this, "Mask");
    // Slots are collected in child order and their index is later used as a stage number, so the
    // asset must keep them in stage order. Children without a BigPackItem are skipped and take no
    // number.
    if (_contentGo)
        for (int i = 0; i < _contentGo->transform().childCount(); ++i)
            if (auto* item = _contentGo->transform().GetChild(i)->gameObject().GetComponent<BigPackItem>()) {
                item->Init();
                _itemList.push_back(item);
            }
    _anim = gameObject().GetComponent<engine::anim::Animator>();
    // At rest the animator is off: PlayAnim turns it on for an animation and PauseAnim turns it
    // off again.
    if (_anim) _anim->set_enabled(false);
    // Points into the manager's own record, so later reads see its current stage. OnOpen tries
    // again if there was no manager yet.
    if (BigPackMgr* mgr = BigPackMgr::Instance()) _data = &mgr->Data();
    if (_closeBtn) _closeBtn->onClick().AddListener([this] { StartRoutine(CloseRoutine()); });
}

void UIBigPack::OnWinEnable() {
    EventCenter::AddListener(EventNames::BigPackBuyTimesChange, {this, &UIBigPack::PlayStagechangeAnim},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::UIBigPackInputState, {this, &UIBigPack::ChangeInputState}, WhileEnabled());
}

bool UIBigPack::OnMessage(std::string_view method, std::string_view) {
    // The closing and composing animations must end with this message, because CloseRoutine and
    // PlayUpStage wait until PauseAnim clears the playing flag.
    if (method == "PauseAnim") PauseAnim();
    else if (method == "SetCollect") SetCollect();
    else if (method == "PlayAudio") PlayAudio();
    else return false;
    return true;
}

void UIBigPack::OnOpen(const std::any&) {
    // If an earlier CloseRoutine was cut short, the flag would still be set and every later
    // attempt to close would return at once.
    _closing = false;
    if (!_data)
        if (BigPackMgr* mgr = BigPackMgr::Instance()) _data = &mgr->Data();
    InitContents();
    if (_data && !_data->FinishAll) PlayAnim(OpenTrigger);
    ReportExposure();
    // Takes the mask away, even if the last opening ended with it shown.
    ChangeInputState(true);
}

void UIBigPack::InitContents() {
    SetTitle();
    if (_caidaiGo) _caidaiGo->SetActive(false);
    const bool finished = _data && _data->FinishAll;
    if (_desGo) _desGo->SetActive(!finished);
    // A countdown from an earlier opening may still be running; two at once would both write the
    // time and both try to close the window.
    _countDown.Stop();
    _countDown = StartRoutine(CountDown());
    // A missing record is shown in the same way as a finished pack.
    if (finished || !_data) {
        if (_compeleteGo) _compeleteGo->SetActive(true);
        if (_contentGo) _contentGo->SetActive(false);
        return;
    }
    if (_compeleteGo) _compeleteGo->SetActive(false);
    if (_contentGo) _contentGo->SetActive(true);
    for (std::size_t i = 0; i < _itemList.size(); ++i) {
        // Spare slots are hidden: with 5 slots and 3 stages, slots 3 and 4 are switched off.
        const bool shown = i < _data->stageDataList.size();
        _itemList[i]->gameObject().SetActive(shown);
        if (shown) _itemList[i]->SetDataAndUI(_data->stageDataList[i]);
    }
}

void UIBigPack::SetTitle() { StagedPackParts::ApplySkinTitle(_titleText.get(), SkinKey); }

// Looks at the manager again each second, because the activity can end while the window is open.
// It then announces the status change and closes directly, without the closing animation.
engine::Routine UIBigPack::CountDown() {
    while (true) {
        BigPackMgr* mgr = BigPackMgr::Instance();
        if (!mgr || !mgr->IsActActive()) {
            EventCenter::Invoke(EventNames::RefreshActivityStatus, std::string(BigPackActivityId));
            CloseWithoutParam();
            co_return;
        }
        if (_countDownTimeText) _countDownTimeText->set_text(mgr->GetRemainTime());
        co_await engine::Seconds{1};
    }
}

void UIBigPack::PlayAnim(const char* trigger) {
    // Without an animator the playing flag stays clear, so routines that wait on it go straight
    // on.
    if (!_anim) return;
    _anim->set_enabled(true);
    _anim->SetTrigger(trigger);
    _isPlayingAnim = true;
}

void UIBigPack::PauseAnim() {
    if (_anim) _anim->set_enabled(false);
    _isPlayingAnim = false;
}

void UIBigPack::SetCollect() {
    if (_contentGo) _contentGo->SetActive(false);
    if (_compeleteGo) _compeleteGo->SetActive(true);
}

void UIBigPack::PlayAudio() { AudioPlayer::Play("MutipleWheelOpen.mp3"); }

void UIBigPack::ReportExposure() const {
    if (!_data || _data->FinishAll) return;
    // Begins at the current stage: bought-out stages are not reported, while the locked ones after
    // it are.
    for (int i = _data->CurrentStage; i < _data->StageCount(); ++i) {
        const BigPackData::StagePackData& stage = _data->stageDataList[static_cast<std::size_t>(i)];
        StagedPackParts::ReportExposure(pb::ReportMod3BigPack, stage.LevelId, _data->ModuleID, stage.ShopItem);
    }
}

bool UIBigPack::MaskShown() const { return _maskGo && _maskGo->activeSelf(); }

void UIBigPack::ChangeInputState(const bool& value) {
    // The mask is the opposite of the input state: true takes it away.
    if (_maskGo) _maskGo->SetActive(!value);
}

void UIBigPack::PlayStagechangeAnim(const BigPackBuyTimeChangeParam& param) {
    if (param.hadUpStage) {
        // Input stays blocked until the whole PlayUpStage routine is done, its last wait included.
        GameStateUtils::DisableInputUntil(StartRoutine(PlayUpStage()));
        return;
    }
    if (_data && _data->CurrentStage >= 0 && _data->CurrentStage < static_cast<int>(_itemList.size())) {
        _itemList[static_cast<std::size_t>(_data->CurrentStage)]->FreshNum();
    }
}

engine::Routine UIBigPack::PlayUpStage() {
    if (!_data) co_return;
    // CurrentStage already points past the stage just finished: once it has become 1, slot 0 is
    // the one to play back.
    const int finished = _data->CurrentStage - 1;
    if (finished < 0 || finished >= static_cast<int>(_itemList.size())) co_return;
    BigPackItem* done = _itemList[static_cast<std::size_t>(finished)];
    done->FreshNum();
    done->PlayBackImg();
    co_await engine::Seconds{_animParam.playBackImgTime};
    // The back animation ends on the bought-out picture.
    done->CheckState();
    if (_data->FinishAll) {
        PlayAnim(ComposeTrigger);
        // Without an animator no SetCollect message will come, so the completed state is shown
        // directly.
        if (!_anim) SetCollect();
        // The condition holds a Ref and not a bare this, so the wait also ends if the window is
        // destroyed meanwhile.
        const engine::Until composed{[self = engine::Ref<UIBigPack>(this)] { return !self || !self->_isPlayingAnim; }};
        co_await composed;
        co_return;
    }
    if (_data->CurrentStage < static_cast<int>(_itemList.size())) {
        BigPackItem* next = _itemList[static_cast<std::size_t>(_data->CurrentStage)];
        // The slot is filled before its unlock animation starts, so its lock is gone and its
        // reward and price are in place as it plays.
        next->SetDataAndUI(_data->stageDataList[static_cast<std::size_t>(_data->CurrentStage)]);
        next->PlayUnlockAnim();
        next->ShowLocalPayChannelGroup();
    }
    // No step follows this wait. It keeps the input blocked while the unlock animation plays, 0.8
    // seconds unless the asset sets another time.
    co_await engine::Seconds{_animParam.playUnlockTime};
}

engine::Routine UIBigPack::CloseRoutine() {
    // A second request while the closing animation runs changes nothing.
    if (_closing) co_return;
    _closing = true;
    // A finished pack closes at once, just as it opened without an animation.
    if (_data && !_data->FinishAll) {
        PlayAnim(CloseTrigger);
        const engine::Until closed{[self = engine::Ref<UIBigPack>(this)] { return !self || !self->_isPlayingAnim; }};
        co_await closed;
    }
    _closing = false;
    CloseWithoutParam();
}

void UIBigPack::HandlerForBackButton() {
    // The back button does not go through the mask, so the mask is tested here.
    if (!MaskShown()) StartRoutine(CloseRoutine());
}

}  // namespace game
