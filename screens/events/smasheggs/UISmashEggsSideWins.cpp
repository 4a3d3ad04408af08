/*
 * Runs the side windows around a run: the exit confirmation, the revive offer, the list of ways to
 * collect hammers, the go prompt and the final reward. Widgets are looked up by path in OnAwake,
 * and OnOpen then fills them from the model or value the opener passes in. Reviving, requesting
 * the final reward and entering the event go through SmashEggsMgr, whose answers come back in
 * callbacks that hold an engine::Ref and do nothing once the window is gone. The revive window
 * also opens the exit confirmation and closes itself only when that returns true. Two small
 * components support the windows: one shows the revive currency, the other fills a row of the
 * hammer list.
 */
#include "screens/events/smasheggs/UISmashEggsSideWins.h"

#include <algorithm>

#include "assets/AudioPlayer.h"
#include "core/CoroutineProxy.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityName.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/shop/QuickPaymentParam.h"
#include "features/slot/ScoreTypeIcon.h"
#include "report.pb.h"
#include "screens/events/common/EventWindows.h"
#include "screens/events/smasheggs/SmashEggsUi.h"
#include "screens/reward/RewardCollectEffect.h"
#include "screens/reward/RewardPreviewItem.h"
#include "ui/SkinUIMgr.h"
#include "ui/UIResourceBar.h"
#include "ui/UISimpleRuleWin.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::smasheggs {

using namespace ui;
using namespace widgets;

namespace {

// The first child of a container is the template its entries are made from.
engine::GameObject* TemplateOf(engine::GameObject* container) {
    // A missing or empty container gives null, so callers have to cope with having no template.
    if (!container || container->transform().childCount() == 0) return nullptr;
    engine::GameObject* first = &container->transform().GetChild(0)->gameObject();
    // The template is hidden so that it doesn't show up as an entry itself; hammer rows made from
    // it are switched on again in SetItem.
    first->SetActive(false);
    return first;
}

// With no model or nothing gathered the whole container is hidden and items is left untouched. The
// caller owns items and passes the same vector on every refresh.
void FillRewards(const SmashEggsData* model, engine::GameObject* container, engine::GameObject* templ,
                 std::vector<RewardPreviewItem*>& items) {
    const bool any = model && model->CumulativeReward && model->CumulativeReward->RewardCount() > 0;
    Show(container, any);
    if (any && container && templ) model->CumulativeReward->ShowByAutoLoadPreviewItem(*templ, container->transform(), items);
}

template <class W>
void Bind(W* win, engine::ui::Button* button, void (W::*method)()) {
    // The click handler holds a Ref instead of the raw pointer, so a click that arrives after the
    // window is destroyed does nothing.
    engine::Ref<W> self(win);
    OnClick(button, [self, method] {
        if (self) (self.get()->*method)();
    });
}

}  // namespace

// ---- 148: exit confirm ----

void UISmashEggsExitConfirm::OnAwake() {
    _tipText = Find<engine::ui::Text>(*this, "Content/Tip");
    engine::Ref<UISmashEggsExitConfirm> self(this);
    // The true sent here is what the revive window's callback tests for before it closes itself.
    OnClick(Find<engine::ui::Button>(*this, "Content/Exit"), [self] {
        if (self) self->Close(true);
    });
    for (const char* path : {"Content/Continue", "Content/Close"})
        OnClick(Find<engine::ui::Button>(*this, path), CloseOf(this));
}

// Presence decides the text, not the number: 3 gives the TipsKey text with 3 filled in, and 0
// would be filled in the same way. Without a value, as when the revive window opens this, the text
// warns about losing rewards.
void UISmashEggsExitConfirm::OnOpen(const std::optional<std::int32_t>& levels) {
    SetText(_tipText.get(),
            levels ? Fmt(Language::GetText(TipsKey), *levels) : Language::GetText(LoseRewardsKey));
}

const std::string& UISmashEggsExitConfirm::Tip() const {
    // The method returns a reference, so the case without a text widget needs a string that
    // outlives the call.
    static const std::string none;
    return _tipText ? _tipText->text() : none;
}

// ---- 149: revive ----

void UISamshEggsReviveAssets::Awake() {
    // If two settings share a property key, the later one in the list wins.
    for (const Setting& setting : settings) _settings[setting.propertyKey] = setting;
    _icon = Find<engine::ui::Image>(*this, "Icon");
    _bar = gameObject().GetComponent<UIResourceBar>();
}

void UISamshEggsReviveAssets::OnEnable() {
    SmashEggsMgr* mgr = Mgr();
    // The key is remembered so that OnDisable unregisters the same one, even if the model's revive
    // currency has changed in between.
    _shownKey = mgr ? mgr->GetSmashEggsData().ReviveNeedPropertyName : std::string();
    const auto it = _settings.find(_shownKey);
    // A currency without a setting leaves icon and bar as they were and registers no collect
    // target.
    if (it == _settings.end()) return;
    if (_icon) {
        _icon->set_sprite(it->second.icon);
        _icon->SetNativeSize();
    }
    if (_bar) _bar->SetResource(_shownKey, it->second.changeMin);
    if (_icon) RewardCollectEffect::RegisterDynamicTarget(_shownKey, &_icon->transform());
}

void UISamshEggsReviveAssets::OnDisable() {
    // Matches the early return in OnEnable: a key without a setting was never registered.
    if (_settings.contains(_shownKey)) RewardCollectEffect::UnRegisterDynamicTarget(_shownKey);
}

void UISmashEggsRevive::OnAwake() {
    _reviveBtn = Find<engine::ui::Button>(*this, "Content/Revive");
    _cancelBtn = Find<engine::ui::Button>(*this, "Content/Cancel");
    _rewardsGo = FindGo(*this, "Content/Rewards");
    _rewardTemplate = TemplateOf(_rewardsGo.get());
    _cost = Find<RewardPreviewItem>(*this, "Content/Revive/CostTag/Cost");
    _adIcon = FindGo(*this, "Content/Revive/AdIcon");
    _costTag = FindGo(*this, "Content/Revive/CostTag");
    _tipText = Find<engine::ui::Text>(*this, "Content/Tip");
    Bind(this, _reviveBtn.get(), &UISmashEggsRevive::OnReviveClick);
    Bind(this, _cancelBtn.get(), &UISmashEggsRevive::OnCancelClick);
}

void UISmashEggsRevive::OnOpen(SmashEggsData* const& model) {
    _model = model;
    // A failed advert counts for one opening only; the next opening may offer it again.
    _adFailed = false;
    // Must return before RefreshView, which reads the model without a check.
    if (!_model) {
        LogWrongOpenParams();
        return;
    }
    // Read once per opening, so the button's look and the type chosen on click rest on the same
    // answer.
    _adEnabled = _model->IsAdEnable();
    RefreshView();
    AudioPlayer::Play("SmashEggsShowRevivePopup.mp3");
}

void UISmashEggsRevive::RefreshView() {
    FillRewards(_model, _rewardsGo.get(), _rewardTemplate.get(), _rewardItems);
    // With the next welfare level at 10 and the current one at 7, the tip says 3. At 0 or below
    // there is nothing to announce and the tip is blank.
    const std::int32_t ahead = _model->NextWelfareLevel - _model->CurLevel;
    SetText(_tipText.get(), ahead >= 1 ? Fmt(Language::GetText(TipsKey), ahead) : std::string());
    SetReviveButton(_adEnabled);
}

// The button shows either the advert icon or the price. The price is filled in only when it is
// shown, and the layout is then rebuilt at once because the new content can change its width.
void UISmashEggsRevive::SetReviveButton(bool advert) {
    Show(_adIcon.get(), advert);
    Show(_costTag.get(), !advert);
    if (advert) return;
    if (_cost && _model) _cost->SetItem(_model->GetReviveConsume());
    if (_reviveBtn)
        if (auto* rect = _reviveBtn->gameObject().GetComponent<engine::ui::RectTransform>())
            engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

bool UISmashEggsRevive::IsSetForAdvert() const { return _adIcon && _adIcon->activeSelf(); }

bool UISmashEggsRevive::ButtonsEnabled() const { return _reviveBtn && _reviveBtn->interactable(); }

const std::string& UISmashEggsRevive::Tip() const {
    static const std::string none;
    return _tipText ? _tipText->text() : none;
}

void UISmashEggsRevive::SetButtons(bool enabled) {
    if (_reviveBtn) _reviveBtn->set_interactable(enabled);
    if (_cancelBtn) _cancelBtn->set_interactable(enabled);
}

void UISmashEggsRevive::OnReviveClick() {
    SmashEggsMgr* mgr = Mgr();
    if (!_model || !mgr) return;
    // The advert is used while it is enabled and hasn't failed in this opening; after that the
    // model's own revive type applies.
    const SmashEggsReviveType type =
        _adEnabled && !_adFailed ? SmashEggsReviveType::ReviveByAd : _model->ReviveType;
    // Too little currency opens the payment window instead of sending a revive. The buttons stay
    // enabled, so the player can tap Revive again afterwards.
    if (type != SmashEggsReviveType::ReviveByAd && !_model->IsReviveProptyEnough()) {
        FastPaymentOptionalOpenParam pay(
            _model->ReviveNeedPropertyName, _model->ReviveConsume,
            ReportModules(pb::ReportMod1Action, pb::ReportMod2Guess, pb::ReportMod3Empty, std::to_string(_model->CurLevel)));
        OpenWinAsync(WindowIds::UIFastPaymentOptional, std::move(pay));
        return;
    }
    // Locks both buttons until the answer arrives, so a second tap can't send another revive or
    // start leaving. It has to come before the call: if the callback ran at once, locking
    // afterwards would undo its unlocking.
    SetButtons(false);
    engine::Ref<UISmashEggsRevive> self(this);
    mgr->Revive(type, [self, type](bool success) {
        if (self) self->OnReviveResult(type, success);
    });
}

// Success closes with true. Failure unlocks the buttons, and a failed advert also switches the
// button to the price, so the next tap takes the model's revive type.
void UISmashEggsRevive::OnReviveResult(SmashEggsReviveType type, bool success) {
    if (success) {
        Close(true);
        return;
    }
    SetButtons(true);
    if (type != SmashEggsReviveType::ReviveByAd) return;
    _adFailed = true;
    SetReviveButton(false);
}

// Cancel leaves this window open beneath the confirmation. Only a result of true closes it, and
// then without a result, unlike the true sent after a revive.
void UISmashEggsRevive::OnCancelClick() {
    engine::Ref<UISmashEggsRevive> self(this);
    WinCloseCallback<bool> onClose = [self](const WinClosed<bool>& closed) {
        if (self && closed.result && *closed.result) self->CloseWithoutParam();
    };
    if (UIManager* windows = UIManager::Instance())
        CoroutineProxy::Start(windows->OpenWin(WindowIds::UISmashEggsExitConfirm, std::move(onClose), std::nullopt));
}

// ---- 150: hammers ----

void UISmashEggsCollectHammerItem::Awake() {
    // SetItem calls this directly, so the lookups are done even if the engine hasn't woken the row
    // yet; the flag turns the second call into a no-op.
    if (_awoken) return;
    _awoken = true;
    engine::Transform* container = transform().Find("Container");
    if (!container) return;
    if (engine::Transform* icon = container->Find("TypeIcon")) _typeIcon = icon->gameObject().GetComponentInChildren<engine::ui::Image>(true);
    if (engine::Transform* single = container->Find("SingleOperation")) _single = &single->gameObject();
    if (engine::Transform* multiple = container->Find("MultipleOperation")) _multiple = &multiple->gameObject();
    if (engine::Transform* line = container->Find("Line")) _line = &line->gameObject();
}

void UISmashEggsCollectHammerItem::SetLine(engine::GameObject& line, const activity::ScoreItem& rule) {
    // A reused line may have been hidden by an earlier, shorter rule list.
    line.SetActive(true);
    if (engine::Transform* description = line.transform().Find("Description"))
        if (auto* text = description->gameObject().GetComponent<engine::ui::Text>())
            text->set_text(Language::GetText(rule.DescriptionKey()));
    if (engine::Transform* num = line.transform().Find("ScoreInfo/Num"))
        if (auto* text = num->gameObject().GetComponent<engine::ui::Text>()) text->set_text(std::to_string(rule.Score()));
}

void UISmashEggsCollectHammerItem::SetItem(const activity::WheelEventScoreItemConfig& group, bool isLast) {
    Awake();
    gameObject().SetActive(true);
    if (_typeIcon) {
        const slot::TypeIcon icon = slot::GetTypeIconSprite(group.WheelType());
        _typeIcon->set_sprite(icon.sprite);
        _typeIcon->transform().set_localScale({icon.scale, icon.scale, icon.scale});
        _typeIcon->SetNativeSize();
        _typeIcon->gameObject().set_name(group.WheelType());
    }
    // The separator belongs between rows, so the last one goes without.
    Show(_line.get(), !isLast);
    const auto& rules = group.itemList;
    if (rules.empty()) return;
    if (rules.size() == 1) {
        Show(_single.get(), true);
        Show(_multiple.get(), false);
        if (_single) SetLine(*_single, rules[0]);
        return;
    }
    Show(_single.get(), false);
    Show(_multiple.get(), true);
    if (!_multiple) return;
    // The lines are fixed children, filled by index. With four lines and three rules, the first
    // three are filled and the fourth is hidden; rules beyond the last line have no place to go.
    for (int i = 0; i < _multiple->transform().childCount(); ++i) {
        engine::GameObject& line = _multiple->transform().GetChild(i)->gameObject();
        if (static_cast<std::size_t>(i) < rules.size())
            SetLine(line, rules[static_cast<std::size_t>(i)]);
        else
            line.SetActive(false);
    }
}

void UISmashEggsHammerCollectPanel::OnAwake() {
    _bar = Find<engine::ui::Image>(*this, "Content/Progress/Fill");
    _progressText = Find<engine::ui::Text>(*this, "Content/Progress/Text");
    _countDownText = Find<engine::ui::Text>(*this, "Content/CountDown");
    _loading = FindGo(*this, "Content/Loading");
    _list = FindGo(*this, "Content/List");
    _rowTemplate = TemplateOf(_list.get());
    for (const char* path : {"Content/Close", "Content/Collect"})
        OnClick(Find<engine::ui::Button>(*this, path), CloseOf(this));
    OnClick(Find<engine::ui::Button>(*this, "Content/Rule"), [] {
        CoroutineProxy::Start(UISimpleRuleWin::Show(RuleKey, true, RuleOpenType::SingleIndex));
    });
}

void UISmashEggsHammerCollectPanel::OnOpen(SmashEggsData* const& model) {
    _model = model;
    // These are pointers to configs the panel doesn't own, and SetUp reads them a frame later, so
    // they must stay valid until then.
    _groups = _model ? _model->GetScoreConfigList() : std::vector<const activity::WheelEventScoreItemConfig*>{};
    StartRoutine(SetUp());
}

// Clears the old figures and shows the loading sign first, then fills everything in on the next
// frame.
engine::Routine UISmashEggsHammerCollectPanel::SetUp() {
    engine::Ref<UISmashEggsHammerCollectPanel> self(this);
    if (_bar) _bar->set_fillAmount(0);
    SetText(_progressText.get(), "");
    SetText(_countDownText.get(), "");
    Show(_loading.get(), true);
    co_await engine::NextFrame{};
    // The window may have been destroyed during the wait, so no member may be touched before this
    // check.
    if (!self) co_return;
    Show(_loading.get(), false);
    if (!_model) co_return;
    SetText(_progressText.get(), std::to_string(_model->CurTicketNum) + "/" + std::to_string(_model->NeedTicketNum));
    // 30 of 40 tickets fill the bar to 0.75; 50 of 40 are capped at 1, though the text still reads
    // 50/40. A need of 0 counts as full and avoids dividing by zero.
    const float fill = _model->NeedTicketNum > 0
                           ? std::min(1.0f, static_cast<float>(_model->CurTicketNum) / static_cast<float>(_model->NeedTicketNum))
                           : 1.0f;
    if (_bar) _bar->set_fillAmount(fill);
    if (!_list || !_rowTemplate) co_return;
    for (std::size_t i = 0; i < _groups.size(); ++i) {
        // Rows are kept and reused by index. Three groups create three rows; if a later opening
        // has two, the first two are refilled and the loop at the end hides the third.
        if (i >= _rows.size()) {
            engine::GameObject* row = engine::Instantiate(*_rowTemplate, &_list->transform());
            auto* item = row->GetComponent<UISmashEggsCollectHammerItem>();
            if (!item) item = row->AddComponent<UISmashEggsCollectHammerItem>();
            _rows.push_back(item);
        }
        _rows[i]->SetItem(*_groups[i], i + 1 == _groups.size());
    }
    for (std::size_t i = _groups.size(); i < _rows.size(); ++i) _rows[i]->gameObject().SetActive(false);
}

float UISmashEggsHammerCollectPanel::Progress() const { return _bar ? _bar->fillAmount() : 0; }

const std::string& UISmashEggsHammerCollectPanel::ProgressText() const {
    static const std::string none;
    return _progressText ? _progressText->text() : none;
}

// ---- 151: go ----

void UISmashEggsGoPanel::OnAwake() {
    // The skin's spine replaces the default start graphic only if the manager, the asset and the
    // old node all exist; otherwise the default stays.
    if (SkinUIMgr* skins = SkinUIMgr::Instance())
        if (engine::GameObject* asset = skins->GetObjectAsset(activity::ActivityName::SmashEggs, StartSpine))
            if (engine::GameObject* old = FindGo(*this, "Content/Start")) {
                engine::GameObject* spine = engine::Instantiate(*asset, old->transform().parent());
                // Parent and position are taken from the old node, so this has to happen before it
                // is destroyed.
                spine->transform().set_localPosition(old->transform().localPosition());
                engine::Destroy(old);
            }
    OnClick(Find<engine::ui::Button>(*this, "Content/Close"), CloseOf(this));
    Bind(this, Find<engine::ui::Button>(*this, "Content/Go"), &UISmashEggsGoPanel::OnGoClick);
}

void UISmashEggsGoPanel::OnGoClick() {
    if (SmashEggsMgr* mgr = Mgr()) {
        mgr->Report(ReportAction::Click);
        // Started through CoroutineProxy rather than this window's own StartRoutine, because the
        // window closes right after.
        CoroutineProxy::Start(mgr->ToSmashEggs(false, true));
    }
    CloseWithoutParam();
}

// ---- 152: final reward ----

void UISmashEggsFinalRewardPanel::OnAwake() {
    _claimBtn = Find<engine::ui::Button>(*this, "Content/Claim");
    _rewardsGo = FindGo(*this, "Content/Rewards");
    _rewardTemplate = TemplateOf(_rewardsGo.get());
    _spine = Find<engine::anim::SkeletonGraphic>(*this, "Content/Spine");
    _effectAsset = FindGo(*this, "Content/EffectAsset");
    // The asset is only a source for copies and stays hidden; OnOpen switches on the copy.
    Show(_effectAsset.get(), false);
    if (_spine) _spine->Initialize(false);
    Bind(this, _claimBtn.get(), &UISmashEggsFinalRewardPanel::OnClaimClick);
}

void UISmashEggsFinalRewardPanel::OnOpen(SmashEggsData* const& model) {
    PlayThenLoop(_spine.get(), "appear", "loop");
    _model = model;
    if (!_effect && _effectAsset) _effect = engine::Instantiate(*_effectAsset, _effectAsset->transform().parent());
    Show(_effect.get(), true);
    if (_model) FillRewards(_model, _rewardsGo.get(), _rewardTemplate.get(), _rewardItems);
    if (SmashEggsMgr* mgr = Mgr()) {
        engine::Ref<UISmashEggsFinalRewardPanel> self(this);
        // The answer is kept for OnClaimClick to display, and is dropped if the window has gone by
        // the time it arrives.
        mgr->RequestExitReward(true, [self](std::shared_ptr<RewardDisplayInfo> info) {
            if (self) self->_display = std::move(info);
        });
    }
    AudioPlayer::Play("SmashEggsFinalReward.mp3");
}

void UISmashEggsFinalRewardPanel::OnClaimClick() {
    // Takes its own share of the reward before closing, since closing may destroy the window along
    // with _display. If no answer has arrived by then, the window just closes.
    std::shared_ptr<RewardDisplayInfo> display = _display;
    CloseWithoutParam();
    if (display) display->Display();
}

void UISmashEggsFinalRewardPanel::OnClose() {
    // Removes the copy OnOpen made; the hidden source is left alone.
    if (_effect) engine::Destroy(_effect.get());
    UIWin::OnClose();
}

}  // namespace game::smasheggs
