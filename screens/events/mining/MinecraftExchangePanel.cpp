/*
 * Shows the mining event's gift exchange and the window that claims one of its rows. The exchange
 * panel builds a box for each config row when it wakes, and Refresh then repaints boxes, piece
 * counts and the claim count from MinecraftMgr's exchangeData, on opening and on every
 * MinecraftUpdateProp. A box's click carries its row index through OnRowAction to the reward
 * window, which lists that row's rewards and starts ExchangeBox. Listeners and coroutines that may
 * outlive a window hold a Ref to it and test it before use.
 */
#include "screens/events/mining/MinecraftExchangePanel.h"

#include <algorithm>

#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/StringUtils.h"
#include "engine/GameObject.h"
#include "screens/events/common/EventWindows.h"
#include "screens/events/mining/MiningUi.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "features/adverts/SceneSubsidyType.h"
#include "features/events/mining/MinecraftMgr.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "net/ErrorCodeHelper.h"
#include "ui/HangTagAnchor.h"
#include "ui/Popup.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::mining {

namespace {

using namespace widgets;
using ui::Mgr;
using ui::RewardLine;

// Pads to two digits: 7 gives "07", 123 stays "123". Expects zero or more, which the clamp in
// RemainingTime ensures.
std::string Two(std::int64_t value) { return value < 10 ? "0" + std::to_string(value) : std::to_string(value); }

}  // namespace

// ---- one box ----

void MinecraftExchangeItem::Awake() {
    _box = FindGo(*this, "CanReward");
    engine::Ref<MinecraftExchangeItem> self(this);
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        button->onClick().AddListener([self] {
            // The callback and index are read at the click, not here, so the panel can set both
            // after this listener was added.
            if (self && self->onClick) self->onClick(self->index);
        });
}

void MinecraftExchangeItem::SetCanReward(bool value) {
    _canReward = value;
    // The open box shows while the row can be claimed.
    if (_box) _box->SetActive(value);
}

// ---- the panel ----

void MinecraftExchangePanel::OnAwake() {
    _exchangeCountText = Find<engine::ui::Text>(*this, "Content/Count");
    _durationText = Find<engine::ui::Text>(*this, "Content/Duration");
    _msgRedPoint = FindGo(*this, "Content/TradeMsg/RedPoint");
    _sceneSubsidyHangTag = Find<HangTagAnchor>(*this, "Content/HangTag");
    _containerPopup = Find<Popup>(*this, "Content");
    _list = FindGo(*this, "Content/List");
    _itemTemplate = FindGo(*this, "Templates/Item");
    // A text's position here is the piece number Refresh passes to GetPieceNum, so the order of
    // the children under Pieces matters. Each needs a Count child: one without it is skipped and
    // moves those after it down by one.
    _propCounts.clear();
    if (engine::Transform* pieces = transform().Find("Content/Pieces"))
        for (engine::Transform* piece : pieces->children())
            if (engine::Transform* count = piece->Find("Count"))
                _propCounts.emplace_back(count->gameObject().GetComponent<engine::ui::Text>());
    engine::Ref<MinecraftExchangePanel> self(this);
    OnClick(*this, "Content/Close", [self] {
        if (self) self->HandlerForBackButton();
    });
    if (_sceneSubsidyHangTag) {
        const auto* body = engine::ui::AsRectTransform(transform().Find("Content"));
        _sceneSubsidyHangTag->Init(body ? body->rect() : engine::Rect{}, [self] {
            if (self) self->OnClickSceneSubsidy();
        });
    }
    OnClick(*this, "Content/Trade", [self] {
        if (!self) return;
        // Counts the presses since the panel was opened, so the first one passes 1; OnOpen sets it
        // back to 0.
        ++self->_triggerTradeTimes;
        if (TradeSystemMgr* hub = TradeSystemMgr::Instance())
            hub->ShowTradeFriendList(TradeSource::Minecraft, {}, 0, self->_triggerTradeTimes);
    });
    OnClick(*this, "Content/TradeMsg", [self] {
        if (!self) return;
        if (self->_msgRedPoint) self->_msgRedPoint->SetActive(false);
        OpenWinAsync(WinID::UIMinecraftMsg);
        // With the state at MsgHandle, a later MinecraftRefreshRedPoint keeps the dot hidden.
        if (MinecraftMgr* mgr = Mgr()) mgr->SetMsgState(NewMsgState::MsgHandle);
    });
    // The boxes are made only here, so exchangeConfig must be filled before the panel wakes;
    // Refresh repaints them but adds none.
    _items.clear();
    MinecraftMgr* mgr = Mgr();
    if (!mgr || !_itemTemplate || !_list) return;
    const auto& rows = mgr->exchangeData.exchangeConfig;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        engine::GameObject* go = engine::Instantiate(*_itemTemplate, &_list->transform());
        go->set_name("Item" + std::to_string(i));
        go->SetActive(true);
        auto* item = go->GetComponent<MinecraftExchangeItem>();
        if (!item) continue;
        // The box keeps its own row number because rows skipped above would make its position in
        // _items differ from its row.
        item->index = static_cast<int>(i);
        item->onClick = [self](int index) {
            if (self) self->OnRowAction(index);
        };
        if (engine::Transform* icons = go->transform().Find("Icons")) {
            int k = 0;
            for (engine::Transform* icon : icons->children()) {
                const auto& strategy = rows[i].exchangeStrategy;
                // Strategies count from 1 and icons from 0: a row with strategies 1 and 3 shows
                // the first and third icons and hides the rest.
                icon->gameObject().SetActive(std::find(strategy.begin(), strategy.end(), k + 1) != strategy.end());
                ++k;
            }
        }
        _items.push_back(item);
    }
}

void MinecraftExchangePanel::OnWinEnable() {
    EventCenter::AddListener(EventNames::MinecraftUpdateProp, {this, &MinecraftExchangePanel::Refresh}, WhileEnabled());
    EventCenter::AddListener(EventNames::RefreshSceneSubsidyStatus, [this] {
        if (!_sceneSubsidyHangTag) return;
        SceneSubsidyMgr* subsidies = SceneSubsidyMgr::Instance();
        const bool offered = subsidies && subsidies->IsTriggerAble(SceneSubsidyType::MinecraftExchangeChance);
        // A change of status while the panel is up shows the tag without delay; only the opening
        // waits SubsidyTagDelay.
        StartRoutine(offered ? _sceneSubsidyHangTag->ShowTag(0) : _sceneSubsidyHangTag->HideTag());
    }, WhileEnabled());
    EventCenter::AddListener(EventNames::OnGetSceneSubsidyReward,
                             {this, &MinecraftExchangePanel::OnGetSceneSubsidyReward}, WhileEnabled());
    EventCenter::AddListener(EventNames::MinecraftRefreshRedPoint, [this] {
        if (MinecraftMgr* mgr = Mgr(); mgr && _msgRedPoint) _msgRedPoint->SetActive(mgr->MsgState() != NewMsgState::MsgHandle);
    }, WhileEnabled());
    // RemainingTime loops for as long as the panel lives, so the handle is kept for OnWinDisable
    // to stop it. Otherwise enabling the panel again could start a second loop beside the first.
    _timer = StartRoutine(RemainingTime());
}

void MinecraftExchangePanel::OnWinDisable() {
    if (_timer.IsRunning()) _timer.Stop();
}

void MinecraftExchangePanel::OnOpen(const std::any&) {
    // The update listener hears only changes made while the panel is enabled, so the opening has
    // to catch up with earlier ones.
    Refresh();
    MinecraftMgr* mgr = Mgr();
    if (_msgRedPoint) _msgRedPoint->SetActive(mgr && mgr->MsgState() != NewMsgState::MsgHandle);
    _triggerTradeTimes = 0;
    StartRoutine(PopIn());
}

// The body pops in; the advert offer hangs down once it stands.
engine::Routine MinecraftExchangePanel::PopIn() {
    engine::Ref<MinecraftExchangePanel> self(this);
    if (_containerPopup) co_await _containerPopup->Show();
    // The panel may have been destroyed during the pop-in, and ShowSubsidyTag reads its members.
    if (!self) co_return;
    co_await ShowSubsidyTag(SubsidyTagDelay);
}

engine::Routine MinecraftExchangePanel::ShowSubsidyTag(float delay) {
    SceneSubsidyMgr* subsidies = SceneSubsidyMgr::Instance();
    if (!_sceneSubsidyHangTag || !subsidies || !subsidies->IsTriggerAble(SceneSubsidyType::MinecraftExchangeChance))
        co_return;
    co_await _sceneSubsidyHangTag->ShowTag(delay);
}

void MinecraftExchangePanel::OnClickSceneSubsidy() {
    if (SceneSubsidyMgr* subsidies = SceneSubsidyMgr::Instance())
        subsidies->Trigger(SceneSubsidyType::MinecraftExchangeChance);
}

// The raised limit: the count swells red and settles back white.
void MinecraftExchangePanel::OnGetSceneSubsidyReward(const std::string& type) {
    // The event carries the type of the subsidy that was rewarded; other types leave this count
    // alone.
    if (type != SceneSubsidyType::MinecraftExchangeChance || !_exchangeCountText) return;
    engine::Transform& count = _exchangeCountText->transform();
    // Both halves of the pulse are targeted at this transform, so one Kill stops whichever is
    // running and two rewards in quick succession don't pull the scale two ways.
    engine::anim::Tweens::Kill(&count);
    engine::Ref<MinecraftExchangePanel> self(this);
    engine::anim::TweenScale(count, 1.5f, PulseSeconds)
        .SetEase(engine::anim::Ease::InCubic)
        .SetTarget(&count)
        .OnComplete([self] {
            if (!self || !self->_exchangeCountText) return;
            // The text changes at the peak of the swell, with the counts read afresh from the
            // manager, so the new limit appears together with the red.
            self->SetCountText("FF0000");
            engine::Transform& t = self->_exchangeCountText->transform();
            engine::anim::TweenScale(t, 1.0f, PulseSeconds)
                .SetEase(engine::anim::Ease::InOutSine)
                .SetTarget(&t)
                .OnComplete([self] {
                    if (self) self->SetCountText("FFFFFF");
                });
        });
}

// The colour is passed as hex digits without a '#', and fills the text's first place, before the
// claimed count and the limit.
void MinecraftExchangePanel::SetCountText(const char* colour) {
    MinecraftMgr* mgr = Mgr();
    if (!mgr || !_exchangeCountText) return;
    const MinecraftExchangeData& data = mgr->exchangeData;
    _exchangeCountText->set_text(
        Fmt(Language::GetText("AngryBird.exchange.Count"), colour, data.HasExchangeGiftCount, data.MaxExchangeGiftCount));
}

void MinecraftExchangePanel::Refresh() {
    MinecraftMgr* mgr = Mgr();
    if (!mgr) return;
    const MinecraftExchangeData& data = mgr->exchangeData;
    const bool atLimit = data.IsReachExchangeGiftLimit();
    if (_exchangeCountText)
        _exchangeCountText->set_text(Fmt(Language::GetText("AngryBird.exchange.Count"), atLimit ? "FF0000" : "FFFFFF",
                                         data.HasExchangeGiftCount, data.MaxExchangeGiftCount));
    // A box opens only if its row can be exchanged and the limit is not reached. The limit is
    // common to all rows, so reaching it shuts every box at once.
    for (MinecraftExchangeItem* item : _items)
        item->SetCanReward(data.IsCanExchange(static_cast<std::size_t>(item->index)) && !atLimit);
    for (std::size_t k = 0; k < _propCounts.size(); ++k)
        if (_propCounts[k]) _propCounts[k]->set_text(std::to_string(mgr->GetPieceNum(static_cast<std::int32_t>(k))));
}

// Splits the seconds left into days, hours and minutes: 93784 gives 01, 02 and 03, and the 4
// seconds over are dropped. The last minute therefore reads 00, 00, 00, as does a missing manager.
engine::Routine MinecraftExchangePanel::RemainingTime() {
    engine::Ref<MinecraftExchangePanel> self(this);
    while (self) {
        MinecraftMgr* mgr = Mgr();
        const std::int64_t left = std::max<std::int64_t>(0, mgr ? mgr->ExchangeGiftRemainTime() : 0);
        if (_durationText)
            _durationText->set_text(Fmt(Language::GetText("AngryBird.exchange.actionTime"), Two(left / 86400),
                                        Two(left % 86400 / 3600), Two(left % 3600 / 60)));
        co_await engine::Seconds{1};
    }
}

void MinecraftExchangePanel::OnRowAction(int index) {
    activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
    // The event can end while the panel stands open, so it is asked at each click. A missing
    // centre counts as ended.
    if (!centre || !centre->IsActivityShow(MinecraftMgr::ActivityId)) {
        TopTip::ShowTopTip(ErrorCodeHelper::FormatErrorMessage(E_SLINGSHOT_REWARD_OUT_OF_TIME), 2);
        CloseWithoutParam();
        return;
    }
    OpenWinAsync(WindowIds::UIMinecraftRewardPanel, index);
}

// The close button comes through here too, so both ways out play the same closing.
void MinecraftExchangePanel::HandlerForBackButton() { StartRoutine(Closing()); }

// Undoes the opening in reverse: the tag goes up first, then the body shrinks, and the window
// closes last. Each wait is followed by a test of self, since the panel may go away meanwhile.
engine::Routine MinecraftExchangePanel::Closing() {
    engine::Ref<MinecraftExchangePanel> self(this);
    if (_sceneSubsidyHangTag) co_await _sceneSubsidyHangTag->HideTag();
    if (!self) co_return;
    if (_containerPopup) co_await _containerPopup->Hide();
    if (!self) co_return;
    EventCenter::Invoke(EventNames::MinecraftRefreshRedPoint);
    CloseWithoutParam();
}

// ---- the reward panel ----

void MinecraftRewardPanel::OnAwake() {
    _rewardBtn = Find<engine::ui::Button>(*this, "Content/Claim");
    _layout = FindGo(*this, "Content/Rewards");
    _rewardItemGo = FindGo(*this, "Templates/Reward");
    engine::Ref<MinecraftRewardPanel> self(this);
    OnClick(*this, "Content/Close", CloseOf(this));
    if (_rewardBtn)
        _rewardBtn->onClick().AddListener([self] {
            if (self) self->Reward();
        });
}

void MinecraftRewardPanel::OnOpen(const std::optional<int>& index) {
    MinecraftMgr* mgr = Mgr();
    if (!index || !mgr) return;
    _rewardIndex = *index;
    // The window can be opened again for another row, so the earlier row's lines go before the
    // index is checked; a bad index then shows no stale rewards.
    for (engine::GameObject* go : _rewardItems) engine::Destroy(go);
    _rewardItems.clear();
    const auto& rows = mgr->exchangeData.exchangeConfig;
    if (_rewardIndex < 0 || static_cast<std::size_t>(_rewardIndex) >= rows.size()) return;
    const auto& row = rows[static_cast<std::size_t>(_rewardIndex)];
    if (_rewardItemGo && _layout && row.rewardData)
        for (const RewardDetailPtr& entry : row.rewardData->DetailRwardList) {
            engine::GameObject* go = engine::Instantiate(*_rewardItemGo, &_layout->transform());
            go->SetActive(true);
            if (auto* text = go->GetComponent<engine::ui::Text>())
                text->set_text(RewardLine(*entry));
            _rewardItems.push_back(go);
        }
    // The gap narrows as the rewards grow in number, from 64 for two down to 0 for five. Other
    // numbers keep the spacing already set.
    if (auto* layout = _layout ? _layout->GetComponent<engine::ui::HorizontalLayoutGroup>() : nullptr) {
        const std::size_t n = _rewardItems.size();
        if (n == 2) layout->set_spacing(64);
        else if (n == 3) layout->set_spacing(32);
        else if (n == 4) layout->set_spacing(12);
        else if (n == 5) layout->set_spacing(0);
    }
    // Only the row itself is asked here, not the limit that Refresh also applies, so the button
    // can stay live at the limit; Reward deals with that case.
    if (_rewardBtn) _rewardBtn->set_interactable(mgr->exchangeData.IsCanExchange(static_cast<std::size_t>(_rewardIndex)));
}

void MinecraftRewardPanel::OnWinDisable() {
    for (engine::GameObject* go : _rewardItems) engine::Destroy(go);
    // Emptied along with the objects, so the next OnOpen does not destroy the same pointers again.
    _rewardItems.clear();
}

void MinecraftRewardPanel::Reward() {
    MinecraftMgr* mgr = Mgr();
    if (!mgr) return;
    // Read before the claim starts. If ExchangeBox raised the count at once, the last allowed
    // claim, from 4 of 5 to 5 of 5, would otherwise look like one at the limit and leave the
    // window open.
    const bool atLimit = mgr->exchangeData.IsReachExchangeGiftLimit();
    // Started on CoroutineProxy and not as the panel's own routine, because the panel may close
    // right after this while the claim is still running.
    CoroutineProxy::Start(mgr->ExchangeBox(static_cast<std::size_t>(_rewardIndex)));
    // The claim goes out and the panel closes at once; at the limit only the tip shows.
    if (!atLimit) CloseWithoutParam();
}

}  // namespace game::mining
