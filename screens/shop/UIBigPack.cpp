#include "screens/shop/UIBigPack.h"

#include <charconv>

#include <nlohmann/json.hpp>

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
#include "ui/SkinUIMgr.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

constexpr const char* BigPackActivityId = "bigPack";

BigPackData& BigPackShared() {
    static BigPackData none;
    BigPackMgr* mgr = BigPackMgr::Instance();
    return mgr ? mgr->Data() : none;
}

}  // namespace

// ---- BigPackItem ----

BigPackItem::BigPackItem()
    : _reportModule(pb::ReportMod1Action, pb::ReportMod2GiftPackage, pb::ReportMod3BigPack, "") {}

void BigPackItem::Init() {
    if (_bound) return;
    _bound = true;
    engine::Transform& root = transform();
    if (engine::Transform* stage = root.Find("Stage")) _stageImgGo = &stage->gameObject();
    engine::Transform* container = root.Find("Container");
    if (container) {
        _containerGo = &container->gameObject();
        _unlockImg = engine::ComponentAt<engine::ui::Image>(*container, "Unlock");
        if (engine::Transform* lock = container->Find("Lock")) _lockGo = &lock->gameObject();
        _remainText = engine::ComponentAt<engine::ui::Text>(*container, "Remain");
        _buyBtn = engine::ComponentAt<engine::ui::Button>(*container, "BuyBtn");
        _buyText = engine::ComponentAt<engine::ui::Text>(*container, "BuyBtn/Text");
        _channelSelectTrans = container->Find("ChannelSelect");
        if (engine::Transform* rewards = container->Find("Rewards"); rewards && rewards->childCount() > 0) {
            _previewItem = &rewards->GetChild(0)->gameObject();
            _rewardItemList.push_back(&RewardPreviewItem::Of(*_previewItem));
            _rewardParentTrans = rewards;
        }
    }
    _anim = gameObject().GetComponent<engine::anim::Animator>();
    if (_anim) _anim->set_enabled(false);
    if (_buyBtn) _buyBtn->onClick().AddListener([this] { PorcessBuyClick(); });
    EventCenter::AddListener(EventNames::LocalPaymentChannelChange,
                             {this, &BigPackItem::OnLocalPaymentChannelChange}, this);
}

bool BigPackItem::OnMessage(std::string_view method, std::string_view) {
    return StagedPackParts::AnimationEvent(method, [this] { PauseAnim(); });
}

void BigPackItem::SetDataAndUI(const BigPackData::StagePackData& data) {
    Init();
    _stageData = data;
    _hasStage = true;
    _reportModule.SetExtraData(std::to_string(data.LevelId));
    if (CheckState()) return;
    _costType = data.ShopItem ? data.ShopItem->GetCostCurrencyType() : pb::BuyTypeMoney;
    _price = StagedPackParts::PriceOf(data.ShopItem, 0);
    FreshNum();
    SetLock();
    SetReward();
    SetPrice();
    ShowLocalPayChannelGroup();
}

bool BigPackItem::CheckState() {
    const bool boughtOut = _hasStage && _stageData.Stage < BigPackShared().CurrentStage;
    if (_stageImgGo) _stageImgGo->SetActive(boughtOut);
    if (_containerGo) _containerGo->SetActive(!boughtOut);
    return boughtOut;
}

void BigPackItem::FreshNum() {
    // The counts move in the manager's record; the slot's copy follows it.
    const BigPackData& data = BigPackShared();
    if (_stageData.Stage >= 0 && _stageData.Stage < data.StageCount())
        _stageData.hadBuyTimes = data.stageDataList[static_cast<std::size_t>(_stageData.Stage)].hadBuyTimes;
    if (_remainText)
        _remainText->set_text(std::to_string(_stageData.TotalBuyTimes - _stageData.hadBuyTimes) + "/" +
                              std::to_string(_stageData.TotalBuyTimes));
}

void BigPackItem::SetLock() {
    const bool locked = BigPackShared().CurrentStage < _stageData.Stage;
    if (_lockGo) _lockGo->SetActive(locked);
    if (locked && _unlockImg) _unlockImg->set_color({1, 1, 1, 0});
}

void BigPackItem::SetReward() {
    if (auto reward = _stageData.ShopItem ? _stageData.ShopItem->GetLocalReward() : nullptr;
        reward && _previewItem && _rewardParentTrans)
        reward->ShowByAutoLoadPreviewItem(*_previewItem, *_rewardParentTrans, _rewardItemList);
}

void BigPackItem::SetPrice() {
    if (!_buyText || !_stageData.ShopItem) return;
    switch (_costType) {
        case pb::BuyTypeCash: _buyText->set_text(_stageData.ShopItem->GetLocalPrice()); break;
        case pb::BuyTypeMoney:
            _buyText->set_text(_price == 0 ? Language::GetText("UIBigPack.BuyText.Free")
                                           : Utils::GetImgPriceRichText(Utils::ShortenMoney(_price), 0.5f, _costType));
            break;
        default: break;
    }
}

void BigPackItem::ShowLocalPayChannelGroup() {
    if (_costType != pb::BuyTypeCash || _stageData.Stage != BigPackShared().CurrentStage ||
        _createStatus != LocalPayManager::CreateStatus::NotCreated || !_channelSelectTrans)
        return;
    StagedPackParts::PullUpChannels(*this, *_channelSelectTrans, _stageData.Id, _createStatus, _reportModule);
}

void BigPackItem::OnLocalPaymentChannelChange() {
    if (_hasStage && _stageData.Stage >= BigPackShared().CurrentStage && _costType == pb::BuyTypeCash)
        SetDataAndUI(_stageData);
}

void BigPackItem::PorcessBuyClick() {
    if (!_hasStage) return;
    if (_stageData.Stage != BigPackShared().CurrentStage) {
        const engine::Vector3 at = _buyBtn ? _buyBtn->transform().position() : transform().position();
        UIShopItemDesc::Show({at.x, at.y + 0.2f, at.z}, Language::GetText("UIBigPack.UnlockTip"), 0);
        return;
    }
    if (_stageData.hadBuyTimes >= _stageData.TotalBuyTimes) {
        if (BigPackMgr* mgr = BigPackMgr::Instance()) mgr->AddBuyTimes();
        return;
    }
    if (!BigPackMgr::IsShopItemApproved(_stageData.ShopItem)) {
        KTDebug::LogError(Tag, "ShopItem's buyType is invalid, pid = " + std::to_string(_stageData.Id));
        return;
    }
    ReportClickBuy(_costType);
    switch (_costType) {
        case pb::BuyTypeCash: Pay(); break;
        case pb::BuyTypeFree: Trade(); break;
        case pb::BuyTypeMoney:
            if (StagedPackParts::Coins() >= _price)
                Trade();
            else
                StagedPackParts::OpenQuickPay(_price, _reportModule);
            break;
        default: break;
    }
}

void BigPackItem::ReportClickBuy(pb::BuyType buyType) const {
    const bool cash = buyType == pb::BuyTypeCash;
    int partner = 0;
    if (cash)
        if (LocalPayManager* local = LocalPayManager::Instance()) partner = local->GetCurrentReportChannel(_stageData.Id);
    auto report = std::make_shared<ReportOptionalData>(cash ? ReportAction::ClickPay : ReportAction::ClickTrade,
                                                       ReportOperationType::Active, _reportModule, partner);
    if (_stageData.ShopItem) report->PropId = _stageData.ShopItem->ReportID();
    report->SetExtraField(std::to_string(_stageData.LevelId));
    report->SetModelID(BigPackShared().ModuleID);
    ReportHelper::ReportToDataCenter(report);
}

void BigPackItem::Pay() {
    EventCenter::Invoke(EventNames::UIBigPackInputState, false);
    StagedPackParts::Pay(_stageData.ShopItem, _reportModule);
}

void BigPackItem::Trade() {
    EventCenter::Invoke(EventNames::UIBigPackInputState, false);
    StagedPackParts::Trade(_stageData.ShopItem, _reportModule);
}

void BigPackItem::PlayBackImg() {
    if (!_anim) return;
    _anim->set_enabled(true);
    _anim->SetTrigger(PlayBackTrigger);
}

void BigPackItem::PlayUnlockAnim() {
    if (!_anim) return;
    _anim->set_enabled(true);
    _anim->SetTrigger(PlayUnlockTrigger);
}

void BigPackItem::PauseAnim() {
    if (_anim) _anim->set_enabled(false);
}

// ---- UIBigPack ----

void UIBigPack::OnAwake() {
    engine::Transform& root = transform();
    _closeBtn = engine::ComponentAt<engine::ui::Button>(root, "Close");
    _countDownTimeText = engine::ComponentAt<engine::ui::Text>(root, "CountDown");
    _titleText = engine::ComponentAt<Language>(root, "Title");
    auto object = [&root](const char* path) -> engine::GameObject* {
        engine::Transform* t = root.Find(path);
        return t ? &t->gameObject() : nullptr;
    };
    _desGo = object("Des");
    _contentGo = object("Content");
    _compeleteGo = object("Compelete");
    _caidaiGo = object("Caidai");
    _maskGo = object("Mask");
    if (_contentGo)
        for (int i = 0; i < _contentGo->transform().childCount(); ++i)
            if (auto* item = _contentGo->transform().GetChild(i)->gameObject().GetComponent<BigPackItem>()) {
                item->Init();
                _itemList.push_back(item);
            }
    _anim = gameObject().GetComponent<engine::anim::Animator>();
    if (_anim) _anim->set_enabled(false);
    if (BigPackMgr* mgr = BigPackMgr::Instance()) _data = &mgr->Data();
    if (_closeBtn) _closeBtn->onClick().AddListener([this] { StartRoutine(CloseRoutine()); });
}

void UIBigPack::OnWinEnable() {
    EventCenter::AddListener(EventNames::BigPackBuyTimesChange, {this, &UIBigPack::PlayStagechangeAnim}, this);
    EventCenter::AddListener(EventNames::UIBigPackInputState, {this, &UIBigPack::ChangeInputState}, this);
}

void UIBigPack::OnWinDisable() {
    EventCenter::RemoveListener(EventNames::BigPackBuyTimesChange, {this, &UIBigPack::PlayStagechangeAnim});
    EventCenter::RemoveListener(EventNames::UIBigPackInputState, {this, &UIBigPack::ChangeInputState});
}

bool UIBigPack::OnMessage(std::string_view method, std::string_view) {
    if (method == "PauseAnim") PauseAnim();
    else if (method == "SetCollect") SetCollect();
    else if (method == "PlayAudio") PlayAudio();
    else return false;
    return true;
}

void UIBigPack::OnOpen(const std::any&) {
    _closing = false;
    if (!_data)
        if (BigPackMgr* mgr = BigPackMgr::Instance()) _data = &mgr->Data();
    InitContents();
    if (_data && !_data->FinishAll) PlayAnim(OpenTrigger);
    ReportExposure();
    ChangeInputState(true);
}

void UIBigPack::InitContents() {
    SetTitle();
    if (_caidaiGo) _caidaiGo->SetActive(false);
    const bool finished = _data && _data->FinishAll;
    if (_desGo) _desGo->SetActive(!finished);
    _countDown.Stop();
    _countDown = StartRoutine(CountDown());
    if (finished || !_data) {
        if (_compeleteGo) _compeleteGo->SetActive(true);
        if (_contentGo) _contentGo->SetActive(false);
        return;
    }
    if (_compeleteGo) _compeleteGo->SetActive(false);
    if (_contentGo) _contentGo->SetActive(true);
    for (std::size_t i = 0; i < _itemList.size(); ++i) {
        const bool shown = i < _data->stageDataList.size();
        _itemList[i]->gameObject().SetActive(shown);
        if (shown) _itemList[i]->SetDataAndUI(_data->stageDataList[i]);
    }
}

void UIBigPack::SetTitle() {
    SkinUIMgr* skins = SkinUIMgr::Instance();
    if (!skins || !_titleText) return;
    if (auto config = skins->GetJsonData(SkinKey, SkinCfgName); config && config->is_object() && config->contains(TittleCfgName))
        Utils::ParseSkinTextJsonCfg(_titleText.get(), (*config)[TittleCfgName]);
}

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
    for (int i = _data->CurrentStage; i < _data->StageCount(); ++i) {
        const BigPackData::StagePackData& stage = _data->stageDataList[static_cast<std::size_t>(i)];
        auto report = std::make_shared<ReportOptionalData>(
            ReportAction::PanelExposure, ReportOperationType::None,
            ReportModules(pb::ReportMod1Action, pb::ReportMod2GiftPackage, pb::ReportMod3BigPack, ""), 0);
        report->SetExtraField(std::to_string(stage.LevelId));
        report->SetModelID(_data->ModuleID);
        if (stage.ShopItem) report->PropId = stage.ShopItem->ReportID();
        ReportHelper::ReportToDataCenter(report);
    }
}

bool UIBigPack::MaskShown() const { return _maskGo && _maskGo->activeSelf(); }

void UIBigPack::ChangeInputState(const bool& value) {
    if (_maskGo) _maskGo->SetActive(!value);
}

void UIBigPack::PlayStagechangeAnim(const BigPackBuyTimeChangeParam& param) {
    if (param.hadUpStage) {
        GameStateUtils::DisableInputUntil(StartRoutine(PlayUpStage()));
        return;
    }
    if (_data && _data->CurrentStage >= 0 && _data->CurrentStage < static_cast<int>(_itemList.size())) {
        _itemList[static_cast<std::size_t>(_data->CurrentStage)]->FreshNum();
    }
}

engine::Routine UIBigPack::PlayUpStage() {
    if (!_data) co_return;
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
        if (!_anim) SetCollect();
        const engine::Until composed{[self = engine::Ref<UIBigPack>(this)] { return !self || !self->_isPlayingAnim; }};
        co_await composed;
        co_return;
    }
    if (_data->CurrentStage < static_cast<int>(_itemList.size())) {
        BigPackItem* next = _itemList[static_cast<std::size_t>(_data->CurrentStage)];
        next->SetDataAndUI(_data->stageDataList[static_cast<std::size_t>(_data->CurrentStage)]);
        next->PlayUnlockAnim();
        next->ShowLocalPayChannelGroup();
    }
    co_await engine::Seconds{_animParam.playUnlockTime};
}

engine::Routine UIBigPack::CloseRoutine() {
    if (_closing) co_return;
    _closing = true;
    if (_data && !_data->FinishAll) {
        PlayAnim(CloseTrigger);
        const engine::Until closed{[self = engine::Ref<UIBigPack>(this)] { return !self || !self->_isPlayingAnim; }};
        co_await closed;
    }
    _closing = false;
    CloseWithoutParam();
}

void UIBigPack::HandlerForBackButton() {
    if (!MaskShown()) StartRoutine(CloseRoutine());
}

}  // namespace game
