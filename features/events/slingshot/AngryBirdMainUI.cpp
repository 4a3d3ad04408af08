/*
 * Runs the buttons, counters and clocks drawn over the slingshot scene. Child objects are looked
 * up by path at each use and a missing one is skipped. Awake wires the clicks and parks the
 * buttons out of view, OnEnable subscribes to events and starts the exchange clock, and OnEnter or
 * OnEnterFriend then fits the layer to the scene being shown. Counter texts come from the
 * context's Data on entering and from property events afterwards. Using a bottle leads from a
 * prompt through a server request to a timed sequence, and the component is checked again after
 * each wait.
 */
#include "features/events/slingshot/AngryBirdMainUI.h"

#include <nlohmann/json.hpp>

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/Listen.h"
#include "core/ProcessState.h"
#include "core/ReportDataBase.h"
#include "core/StringUtils.h"
#include "core/Services.h"
#include "core/URLs.h"
#include "core/UserPropertyData.h"
#include "core/Utils.Time.h"
#include "core/WWWForm.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "features/events/slingshot/AngryBirdContext.h"
#include "features/events/slingshot/AngryBirdView.h"
#include "features/events/slingshot/SlingshotParts.h"
#include "features/reward/PropertyNames.h"
#include "features/shop/IShopWindows.h"
#include "features/shop/ShopListItem.h"
#include "assets/AudioPlayer.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "report.pb.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "ui/ConfirmDialogs.h"
#include "ui/UISimpleRuleWin.h"
#include "ui/WindowManager.h"

// Visible is static and outlives any one layer, so it needs a reset of its own beside the one in
// OnDisable.
ISLAND_PROCESS_STATE("AngryBirdMainUI.Visible", [] { game::slingshot::AngryBirdMainUI::Visible = false; });

namespace game::slingshot {

namespace {

constexpr float TweenDuration = AngryBirdView::MainUITweenDuration;

void OpenMainUIWin(WinID id) {
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(id));
}

void MainUIQuickBuy(const char* property) {
    Services::Get<IShopWindows>().ShowQuickBuy(property, ReportModules(pb::ReportMod1Action, pb::ReportMod2Slingshot));
}

// Pads to two digits: 7 gives "07", 12 stays "12" and 123 keeps its three digits. Expects a value
// of zero or more, which UpdateWindbellTime ensures by clamping.
std::string TwoDigits(std::int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// Goes through Instance(), which creates a context when there is none. Code that resumes after a
// wait must therefore ask HasInstance() before calling this.
AngryBirdData& MainUIData() { return AngryBirdContext::Instance()->Data; }

// The buttons that leave the side and come back as the extra interface hides and shows.
constexpr const char* SideButtons[] = {"Exchange", "Help", "Friend", "BottomButtons"};
constexpr const char* ExitButtons[] = {"Exit", "Return"};

// Binds a click to a member function. The listener holds a Ref instead of the bare pointer, so a
// click that arrives after the layer is destroyed does nothing. A name without a button is
// skipped.
void WireMainUI(engine::GameObject& ui, const char* name, AngryBirdMainUI* self, void (AngryBirdMainUI::*handler)()) {
    auto* button = engine::ComponentAt<engine::ui::Button>(ui.transform(), name);
    if (!button) return;
    engine::Ref<AngryBirdMainUI> ref(self);
    button->onClick().AddListener([ref, handler] {
        if (ref) (ref.get()->*handler)();
    });
}

}  // namespace

engine::GameObject* AngryBirdMainUI::Child(const char* child) const { return engine::ObjectAt(transform(), child); }

engine::ui::Text* AngryBirdMainUI::TextOf(const char* child) const {
    return engine::ComponentAt<engine::ui::Text>(transform(), child);
}

void AngryBirdMainUI::SetText(const char* child, const std::string& text) {
    if (engine::ui::Text* t = TextOf(child)) t->set_text(text);
}

void AngryBirdMainUI::Show(const char* child, bool shown) {
    if (engine::GameObject* go = Child(child)) go->SetActive(shown);
}

// Reads the child's own active flag; an inactive parent does not change the answer. A missing
// child counts as not shown.
bool AngryBirdMainUI::Shown(const char* child) const {
    engine::GameObject* go = Child(child);
    return go && go->activeSelf();
}

// This reader and the three after it return what is on screen, not the data behind it, and an
// empty string when the text object is missing.
std::string AngryBirdMainUI::BirdCountText() const {
    const engine::ui::Text* t = TextOf("BirdCount");
    return t ? t->text() : std::string();
}
std::string AngryBirdMainUI::MagicStickCountText() const {
    const engine::ui::Text* t = TextOf("MagicBtn/Count");
    return t ? t->text() : std::string();
}
std::string AngryBirdMainUI::RemainTimeText() const {
    const engine::ui::Text* t = TextOf("RemainTime");
    return t ? t->text() : std::string();
}
std::string AngryBirdMainUI::ExchangeTimeText() const {
    const engine::ui::Text* t = TextOf("Exchange/Time");
    return t ? t->text() : std::string();
}

void AngryBirdMainUI::Awake() {
    WireMainUI(gameObject(), "BottomButtons/Message", this, &AngryBirdMainUI::OnMessageClick);
    WireMainUI(gameObject(), "Help", this, &AngryBirdMainUI::OnHelpClick);
    WireMainUI(gameObject(), "Friend", this, &AngryBirdMainUI::OnFriendClick);
    WireMainUI(gameObject(), "Exchange", this, &AngryBirdMainUI::OnExchangeClick);
    WireMainUI(gameObject(), "Exit", this, &AngryBirdMainUI::OnExitClick);
    WireMainUI(gameObject(), "Return", this, &AngryBirdMainUI::OnReturnClick);
    WireMainUI(gameObject(), "BirdIcon", this, &AngryBirdMainUI::OnBirdClick);
    WireMainUI(gameObject(), "MagicBtn", this, &AngryBirdMainUI::OnMagicStickClick);
    for (const char* name : {"DisableBtns", "DisableAll", "BottomButtons/Message/RedPoint", "MagicStickEffect", "RemainTime", "RemainLabel",
                             "AngryBirdName", "ClickMe"})
        Show(name, false);
    // Placed without a tween, which also leaves Visible false, so the first OnEnable sees a change
    // and can slide the buttons in.
    SetBtnsVisible(false, false);
}

void AngryBirdMainUI::OnEnable() {
    SetText("RemainTime", "");
    EventCenter::AddListener(UserPropertyData::GetPropertyChangeEventName(PropertyNames::ShotBird),
                             {this, &AngryBirdMainUI::OnShotBirdChanged}, WhileEnabled());
    EventCenter::AddListener(UserPropertyData::GetPropertyChangeEventName(PropertyNames::MagicStick),
                             {this, &AngryBirdMainUI::OnMagicStickChanged}, WhileEnabled());
    EventCenter::AddListener(EventNames::RefreshAngryBirdMsgRedPoint, {this, &AngryBirdMainUI::RefreshRedPoint},
                             WhileEnabled());
    // A bottle just bought leads straight to the prompt to use it. This closes the path from
    // OnMagicStickClick, which opens the quick purchase when the player has none.
    EventCenter::AddListener(
        EventNames::TradeGoodsSucc,
        [this](const std::shared_ptr<ShopListItem>& item) {
            if (item && item->PropName() == PropertyNames::MagicStick) ShowUseMagicStick();
        },
        WhileEnabled());
    GameStateMgr* states = GameStateMgr::Instance();
    if (states)
        Listen(states->UIExtraVisible().OnValueChanged, {this, &AngryBirdMainUI::OnExtraVisible}, WhileEnabled());
    // The listener above reports later changes, so the current value has to be applied by hand
    // here. Without a state manager the buttons count as visible.
    SetBtnsVisible(states ? states->UIExtraVisible().Value() : true, true);
    // Stopping the old handle first keeps a single clock writing to the exchange button.
    _exchangeClock.Stop();
    _exchangeClock = StartRoutine(ExchangeClock());
}

void AngryBirdMainUI::OnDisable() {
    // With Visible cleared, the next OnEnable treats showing the buttons as a change and tweens
    // them instead of placing them.
    Visible = false;
    _exchangeClock.Stop();
}

void AngryBirdMainUI::OnShotBirdChanged(const std::int64_t& count) { SetText("BirdCount", std::to_string(count)); }

void AngryBirdMainUI::OnMagicStickChanged(const std::int64_t& count) {
    SetText("MagicBtn/Count", std::to_string(count));
}

void AngryBirdMainUI::OnExtraVisible(bool value) { SetBtnsVisible(value, true); }

// ---- buttons ----

void AngryBirdMainUI::OnMessageClick() { OpenMainUIWin(WinID::AngryBirdMsgPanel); }
void AngryBirdMainUI::OnFriendClick() { OpenMainUIWin(WinID::AngryBirdFriendPanel); }
void AngryBirdMainUI::OnExchangeClick() { OpenMainUIWin(WinID::AngryBirdExchangePanel); }
// Leaving the event holds input back until Exit() has finished, while leaving a friend's scene
// below is simply started.
void AngryBirdMainUI::OnExitClick() { GameStateUtils::DisableInputUntil(AngryBirdContext::Instance()->Exit()); }
void AngryBirdMainUI::OnReturnClick() { CoroutineProxy::Start(AngryBirdContext::Instance()->ExitFriend()); }
void AngryBirdMainUI::OnBirdClick() { MainUIQuickBuy(PropertyNames::ShotBird); }

void AngryBirdMainUI::OnMagicStickClick() {
    if (MainUIData().MagicStickCount() >= 1) ShowUseMagicStick();
    else MainUIQuickBuy(PropertyNames::MagicStick);
}

void AngryBirdMainUI::OnHelpClick() {
    // The third entry of the third section is a format string that takes the windbell's refresh
    // interval. The size checks come first because the indexing below is unchecked; a shorter rule
    // text is shown as it stands.
    auto rules = UISimpleRuleWin::GetDoubleContsByLggKey("AngryBird.ruleUI");
    if (!rules) return;
    auto& [titles, sections] = *rules;
    if (titles.size() > 2 && sections.size() > 2 && sections[2].size() > 2)
        sections[2][2] = StringUtils::Format(sections[2][2], Utils::GetLeftTimeStringRoughly(MainUIData().windbellRefreshTimeGap));
    CoroutineProxy::Start(UISimpleRuleWin::Show(std::move(titles), std::move(sections), false));
}

// ---- the two windbells ----

void AngryBirdMainUI::OnEnter() {
    // Entering the player's own scene restores what OnEnterFriend changed (return, exit and bottle
    // buttons) and rereads both counts, since change events report only later changes.
    Show("Return", false);
    Show("Exit", true);
    Show("MagicBtn", true);
    SetBtnsEnable(true);
    SetRemainTimeActive();
    SetText("BirdCount", std::to_string(MainUIData().ShotBirdCount()));
    SetText("MagicBtn/Count", std::to_string(MainUIData().MagicStickCount()));
    Show("BottomButtons/Message/RedPoint", MainUIData().ShowMsgRewardRedPoint());
    // The time is kept in the context, not in the layer, so a new layer still respects the
    // interval. A negative value means the hint has not been shown yet. Shown at second 10, it
    // stays away on an entry at second 65 (55 passed) and returns on one at second 71 (61 passed).
    float& last = AngryBirdContext::Instance()->clickMeLastShowTime;
    const float now = engine::Time::time();
    if (last < 0 || now - last > ClickMeInterval) {
        last = now;
        ShowClickMe();
    }
}

void AngryBirdMainUI::OnEnterFriend() {
    Show("Return", true);
    Show("Exit", false);
    Show("MagicBtn", false);
    SetRemainTimeActive();
}

void AngryBirdMainUI::SetGuiding(bool guiding) {
    for (const char* name : {"Exchange", "Help", "Friend", "MagicBtn", "BirdCount"}) Show(name, !guiding);
}

// DisableBtns is shown when the buttons are off, hence the inversion. While a guide is still to be
// played it stays up even if value is true.
void AngryBirdMainUI::SetBtnsEnable(bool value) { Show("DisableBtns", !value || MainUIData().NeedGuidePlay()); }

void AngryBirdMainUI::SetBtnsVisible(bool value, bool animation) {
    // Slides only on a real change. A repeated call with the same value ends any running slide and
    // puts the buttons at their target at once. Visible must still hold the old state here, so it
    // is written after this comparison.
    const bool tween = animation && value != Visible;
    auto place = [tween](engine::GameObject* go, float x) {
        auto* rect = go ? go->GetComponent<engine::ui::RectTransform>() : nullptr;
        if (!rect) return;
        // An earlier slide left running would go on writing the position and fight with the new
        // target.
        engine::anim::Tweens::Kill(rect);
        if (tween) engine::ui::TweenAnchorPosX(*rect, x, TweenDuration);
        else rect->set_anchoredPosition({x, rect->anchoredPosition().y});
    };
    // The two groups leave by different x values: side buttons go from -50 to 60, the exit and
    // return buttons from 0 to -100.
    for (const char* name : SideButtons) place(Child(name), value ? ShownX : HiddenX);
    for (const char* name : ExitButtons) place(Child(name), value ? ExitShownX : ExitHiddenX);
    Visible = value;
}

// ---- clocks ----

void AngryBirdMainUI::SetRemainTimeActive() {
    AngryBirdData& data = MainUIData();
    const bool shown = data.isSelfSecne && data.showWindbellRefreshTime;
    // The text is emptied on a change so that an old time cannot appear before the next
    // UpdateWindbellTime.
    if (shown != _remainTimeShown) SetText("RemainTime", "");
    _remainTimeShown = shown;
    Show("RemainTime", shown);
    // The name is touched only when the clock goes from shown to hidden, and then it appears in
    // the international version alone. _labelShown starts false, so a first call with the clock
    // hidden leaves the name as it was.
    if (shown != _labelShown && !shown) SetNameActive(Global::IsInternationalVersion());
    _labelShown = shown;
    Show("RemainLabel", shown);
}

void AngryBirdMainUI::SetNameActive(bool active) { Show("AngryBirdName", active); }

void AngryBirdMainUI::UpdateWindbellTime(std::int64_t remainSeconds) {
    // Ticks that arrive while the clock is hidden are dropped, which keeps the text empty as
    // SetRemainTimeActive left it.
    if (!_remainTimeShown) return;
    const std::int64_t s = remainSeconds < 0 ? 0 : remainSeconds;
    // Takes hours, minutes and seconds apart by whole division: 3725 gives 1, 62 % 60 = 2 and 5,
    // shown as 01:02:05. A negative remainder was clamped and shows 00:00:00.
    SetText("RemainTime", TwoDigits(s / 3600) + ":" + TwoDigits(s / 60 % 60) + ":" + TwoDigits(s % 60));
}

engine::Routine AngryBirdMainUI::ExchangeClock() {
    engine::Ref<AngryBirdMainUI> self(this);
    // With no remaining time to show, the button gets its plain label back and the routine ends;
    // the next OnEnable starts it afresh.
    if (!MainUIData().NeedShowRemainTime()) {
        Show("Exchange/Text", true);
        SetText("Exchange/Time", "");
        co_return;
    }
    Show("Exchange/Text", false);
    // The remaining time is read anew on each pass instead of being counted down, so late wake-ups
    // do not add up to an error.
    for (std::int64_t left = MainUIData().ExchangeGiftRemainTime(); left >= 1; left = MainUIData().ExchangeGiftRemainTime()) {
        SetText("Exchange/Time", Utils::SecondToHMS(left));
        co_await engine::Seconds{1.0f};
        // Must come before the loop's next read: that read goes through MainUIData(), which would
        // create a context after the event has been left.
        if (!self || !AngryBirdContext::HasInstance()) co_return;
    }
}

// ---- the tap hint, the bird icon, the red point ----

void AngryBirdMainUI::ShowClickMe() {
    engine::GameObject* hint = Child("ClickMe");
    if (!hint) return;
    SetText("ClickMe/Text", Language::GetText("AngryBird.main.clickMe"));
    hint->SetActive(true);
    engine::Transform& t = hint->transform();
    // Ends a hint still playing, including its OnComplete, which could otherwise hide the new one
    // halfway. This works because the sequence below names the same transform as its target.
    engine::anim::Tweens::Kill(&t);
    t.set_localScale({0, 0, 0});
    engine::Ref<engine::GameObject> ref(hint);
    engine::anim::Sequence sequence = engine::anim::Tweens::NewSequence();
    // Waits 3 s, grows in 0.15 s, holds for 3 s and shrinks in 0.1 s, so the hint is done after
    // about 6.25 s and is then deactivated.
    sequence.Append(engine::anim::TweenScale(t, 1.0f, 0.15f).SetDelay(3.0f));
    sequence.Append(engine::anim::TweenScale(t, 0.0f, 0.1f).SetDelay(3.0f));
    sequence.OnComplete([ref] {
        if (ref) ref->SetActive(false);
    });
    sequence.SetTarget(&t);
}

void AngryBirdMainUI::OnLoadBird() {
    engine::GameObject* icon = Child("BirdIcon");
    if (!icon) return;
    engine::Transform& t = icon->transform();
    engine::anim::Tweens::Kill(&t);
    t.set_localScale({0, 0, 0});
    // OutBack swings a little past full size before settling, which gives the newly loaded bird a
    // pop.
    engine::anim::TweenScale(t, 1.0f, 0.5f).SetEase(engine::anim::Ease::OutBack);
}

void AngryBirdMainUI::RefreshRedPoint() {
    Show("BottomButtons/Message/RedPoint", MainUIData().ShowMsgRewardRedPoint());
}

// ---- the magic bottle ----

void AngryBirdMainUI::ShowUseMagicStick() {
    engine::Ref<AngryBirdMainUI> self(this);
    CoroutineProxy::Start(UIConfirmOptionWithProperty::Show(
        PropertyNames::MagicStick, Language::GetText("AngryBird.main.useMagicStick"),
        [self](bool confirm) {
            // The dialog may outlive the layer, so the Ref is tested when the answer comes. The
            // loading state lasts for the request; the sequence is started separately and is not
            // waited for.
            if (confirm && self) GameStateUtils::ActiveLoadingUntil(self->OnUseMagicStick());
        },
        false, Language::GetText("AngryBird.main.useMagicStick.Tittle")));
}

engine::Routine AngryBirdMainUI::OnUseMagicStick() {
    engine::Ref<AngryBirdMainUI> self(this);
    auto operation = HTTP::Submit(URLs::AngryBirdUseMagicStick, std::make_shared<WWWForm>(), true);
    co_await operation;
    const Json* reply = AngryBirdContext::SucceededReply(operation);
    // A failed request yields no reply, and then neither the data nor the scene changes. The layer
    // or the context may also have gone while the request was under way.
    if (!reply || !self || !AngryBirdContext::HasInstance()) co_return;
    // The new windbell has to be stored before the sequence starts, because the sequence reads its
    // dragon flag and super gift from Data.
    MainUIData().OnUseMagicStick(JsonUtils::GetJson(*reply, "data"));
    StartRoutine(MagicStickSequence());
}

engine::Routine AngryBirdMainUI::MagicStickSequence() {
    engine::Ref<AngryBirdMainUI> self(this);
    AudioPlayer::Play("AngryBirdUseMagicStick.mp3");
    // Used only before the first wait, so the reference is not relied on across a suspension.
    const WindbellData& shown = MainUIData().windbellData();
    if (view && view->dragon) view->dragon->SetShellVisible(shown.isDragon);
    if (view && view->windbell) view->windbell->SetSuperGift(shown.superGiftId);
    if (view) view->DarkScene(true, false);
    Show("MagicStickEffect", true);
    // Touch is off for the first 0.6 s, so no shot can be started before the windbell refresh
    // begins.
    if (view && view->slingshot) view->slingshot->TouchEnabled = false;
    co_await engine::Seconds{0.6f};
    if (!self) co_return;
    if (view && view->slingshot) view->slingshot->TouchEnabled = true;
    // The refresh runs beside this routine instead of being awaited, so the times below count from
    // its start: the scene brightens at 2.6 s and the effect goes at 5.6 s from the beginning.
    CoroutineProxy::Start(AngryBirdContext::Instance()->OnWindbellRefresh());
    co_await engine::Seconds{2.0f};
    if (!self) co_return;
    if (view) view->DarkScene(false, false);
    co_await engine::Seconds{3.0f};
    if (!self) co_return;
    Show("MagicStickEffect", false);
}

}  // namespace game::slingshot
