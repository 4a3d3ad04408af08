/*
 * Draws the energy display beside the spin button and runs its recovery countdown. The refresh
 * listeners lead to PlayEnergyAni, which compares the last drawn amount with the new one, rewrites
 * the texts and decides whether EnergyCountDown should run. The countdown ticks down
 * nextEnergyTime in SlotMgr's slotData, the same field WheelButtonMgr::ExchangeEnergy refills from
 * its reply, so the two hand over to each other through it. Awake finds the child objects and
 * subscribes; Start does the first drawing.
 */
#include "features/slot/WheelButtonEnergy.h"

#include <algorithm>

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/Language.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "features/slot/BetData.h"
#include "features/slot/SlotMgr.h"
#include "features/slot/WheelButtonMgr.h"
#include "state/Global.h"

namespace game::slot {

namespace {

constexpr engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }
constexpr engine::Color EnergyGreen = Rgb(142, 235, 108);
constexpr engine::Color ExtraGreen = Rgb(139, 231, 105);
constexpr engine::Color Red = Rgb(255, 0, 0);
constexpr engine::Color White = Rgb(255, 255, 255);

std::shared_ptr<UserPropertyData> Energy() { return Global::userData ? Global::userData->Energy() : nullptr; }
std::int32_t ShownEnergyNow() { return Global::userData ? static_cast<std::int32_t>(Energy()->ShowValue()) : 0; }
bool InTutorial() { return Global::userData && Global::userData->IsOnNoviceGuide(); }
SlotData* Data() { return SlotMgr::Instance() ? &SlotMgr::Instance()->slotData : nullptr; }

engine::ui::Text* TextAt(engine::Transform& root, std::string_view path) {
    engine::GameObject* go = engine::ObjectAt(root, path);
    return go ? go->GetComponent<engine::ui::Text>() : nullptr;
}

}  // namespace

// Days are cut off by the % 24: 125 gives "2:05", 3725 gives "1:02:05" and 86400 gives "0:00".
// Zero and negative input give an empty text.
std::string WheelButtonEnergy::CountDownText(std::int32_t seconds) {
    if (seconds < 1) return {};
    const std::int32_t hours = (seconds / 3600) % 24, minutes = (seconds / 60) % 60, secs = seconds % 60;
    std::string text = hours > 0 ? std::to_string(hours) + ":" : std::string();
    // Behind the hours the minutes take two digits, as the seconds always do.
    text += (hours > 0 && minutes < 10 ? "0" : "") + std::to_string(minutes) + ":" + (secs < 10 ? "0" : "") +
            std::to_string(secs);
    return text;
}

engine::Routine WheelButtonEnergy::ShowGainEnergyTips(std::int32_t count) {
    engine::GameObject* tips = s_energyTips;
    if (!tips) co_return;
    if (auto* text = tips->GetComponentInChildren<engine::ui::Text>(true)) text->set_text("#+" + std::to_string(count));
    tips->SetActive(true);
    co_await engine::Seconds{2.0f};
    // The tip can go away during the wait. OnComponentDestroy clears s_energyTips, so the local
    // pointer is used only while the two still match.
    if (s_energyTips == tips) tips->SetActive(false);
}

void WheelButtonEnergy::Awake() {
    _transform = &transform();
    _energyText = TextAt(*_transform, "BgBase/EnergyNum");
    _bubbleGo = engine::ObjectAt(*_transform, "BgBase/Bubble");
    _extraSpinsGo = engine::ObjectAt(*_transform, "ExtraEnergy/ExtraSpins");
    _extraSpinsText = TextAt(*_transform, "ExtraEnergy/ExtraSpins/Num");
    _energyRecoverGo = engine::ObjectAt(*_transform, "ExtraEnergy/EnergyRecover");
    _countDownText = TextAt(*_transform, "ExtraEnergy/EnergyRecover/CountDown");
    _addEnergyText = TextAt(*_transform, "ExtraEnergy/EnergyRecover/AddEnergy/addEnergyText");
    if (engine::GameObject* tips = engine::ObjectAt(*_transform, "AddEnergyTips")) {
        s_energyTips = tips;
        _ownsTips = true;
        tips->SetActive(false);
    }
    if (_bubbleGo) _bubbleGo->SetActive(false);
    if (_energyRecoverGo) _energyRecoverGo->SetActive(false);

    EventCenter::AddListener(UserPropertyData::GetPropertyChangeEventName("tili"),
                             EventCenter::TypedListener<std::int64_t>([this](std::int64_t) { OnRefresh(); }), this);
    EventCenter::AddListener(EventNames::RefreshWheelPower, {this, &WheelButtonEnergy::OnRefresh}, this);
    EventCenter::AddListener(EventNames::NewbieGuideFinish, {this, &WheelButtonEnergy::OnNewbieGuideFinish}, this);
    EventCenter::AddListener(EventNames::WheelEngryNotEnough, {this, &WheelButtonEnergy::OnEnergyNotEnough}, this);
}

void WheelButtonEnergy::Start() { PlayEnergyAni(0, ShownEnergyNow()); }

void WheelButtonEnergy::OnComponentDestroy() {
    HandleEnergyCountDown(false);
    if (_energyTween.valid()) _energyTween.Kill();
    if (_ownsTips) s_energyTips = nullptr;
}

std::int32_t WheelButtonEnergy::MaxEnergy() const { return Data() ? Data()->MaxEnergy() : 0; }

// -1 means nothing has been drawn yet. The live amount then stands in, so a refresh ahead of the
// first drawing starts and ends at the same number and pops nothing.
std::int32_t WheelButtonEnergy::CurrentEnergy() const { return _currentEnergy == -1 ? ShownEnergyNow() : _currentEnergy; }

void WheelButtonEnergy::OnRefresh() { PlayEnergyAni(CurrentEnergy(), ShownEnergyNow()); }

void WheelButtonEnergy::OnNewbieGuideFinish() {
    if (auto energy = Energy()) energy->ResumeValueOnShow();
}

void WheelButtonEnergy::PlayEnergyAni(std::int32_t from, std::int32_t to) {
    _currentEnergy = to;
    const std::int32_t max = MaxEnergy();
    // A countdown already running below the maximum matches neither branch and goes on
    // undisturbed, so spending energy does not restart its current second.
    if (to == max || (to > max && _isEnergyCountDownRunning)) {
        HandleEnergyCountDown(false);
    } else if (to < max && !_isEnergyCountDownRunning && !InTutorial()) {
        // A time below 1 would end EnergyCountDown before its first tick and without a request, so
        // a full recovery period is put in first.
        if (SlotData* data = Data(); data && data->nextEnergyTime < 1) data->nextEnergyTime = data->AutoRecoverTime;
        HandleEnergyCountDown(true);
    }
    if (_energyRecoverGo) _energyRecoverGo->SetActive(_isEnergyCountDownRunning);
    // With a maximum of 50, an amount of 53 shows "50/50" and "+3" on the badge, while exactly 50
    // shows the "full" text instead of "+0".
    if (_extraSpinsGo) _extraSpinsGo->SetActive(to >= max);
    if (to >= max && _extraSpinsText) {
        _extraSpinsText->set_text(to == max ? Language::GetText("Wheel.energyFull")
                                            : "+" + std::to_string(to - max));
        _extraSpinsText->set_color(to < Global::MaxEnergy ? ExtraGreen : Red);
    }
    if (_energyText) {
        _energyText->set_text(std::to_string(std::min(to, max)) + "/" + std::to_string(max));
        // The colour is set only when the energy covers the bet. Otherwise it stays as it was, so
        // the white left by Flash lasts until a refresh with enough energy.
        if (to >= 1 && to >= BetData::Multiple()) _energyText->set_color(EnergyGreen);
    }
    if (from < to) Pop(to >= max ? _extraSpinsText : _energyText);
}

// The running sequence is killed first so that two never drive a scale together. The second step
// ends at the absolute scale 1, so repeated pops do not add up.
void WheelButtonEnergy::Pop(engine::ui::Text* text) {
    if (!text) return;
    if (_energyTween.valid()) _energyTween.Kill();
    _lastPopped = text;
    engine::Transform& t = text->transform();
    engine::anim::Sequence s = engine::anim::Tweens::NewSequence();
    s.Append(engine::anim::TweenScale(t, PopScale, PopUpSeconds).SetEase(engine::anim::Ease::InOutBack));
    s.Append(engine::anim::TweenScale(t, 1.0f, PopDownSeconds).SetEase(engine::anim::Ease::OutBack));
    _energyTween = s;
}

// Stopping the old routine before starting another keeps a single countdown on the shared counter.
// The flag is set here as well because a stopped routine does not reach the line that clears it.
void WheelButtonEnergy::HandleEnergyCountDown(bool isStart) {
    _isEnergyCountDownRunning = isStart;
    _countDown.Stop();
    if (isStart) _countDown = StartRoutine(EnergyCountDown());
}

engine::Routine WheelButtonEnergy::EnergyCountDown() {
    if (_energyRecoverGo) _energyRecoverGo->SetActive(true);
    _isEnergyCountDownRunning = true;
    bool exchangeDue = false;
    SlotData* data = Data();
    std::int32_t left = data ? data->nextEnergyTime : 0;
    // From nextEnergyTime 3 the texts are "0:02", "0:01" and empty, a second apart. The request
    // becomes due after the second wait, when the counter is 1, but is sent only after the loop.
    // The counter is read from slotData at each tick, so a value written there meanwhile is picked
    // up, and SlotMgr is looked up again after each wait because it may be gone.
    while (left > 0 && data) {
        left = --data->nextEnergyTime;
        if (_countDownText) _countDownText->set_text(CountDownText(left));
        if (_addEnergyText) _addEnergyText->set_text("+" + std::to_string(data->Recover()));
        co_await engine::Seconds{1.0f};
        data = Data();
        if (data && data->nextEnergyTime <= 1) exchangeDue = true;
    }
    _isEnergyCountDownRunning = false;
    if (_energyRecoverGo) _energyRecoverGo->SetActive(false);
    // The flag is already down here, so a refresh that follows the reply can start the next
    // countdown. CoroutineProxy runs the request apart from _countDown, whose Stop would otherwise
    // cut it off.
    if (exchangeDue)
        if (WheelButtonMgr* mgr = WheelButtonMgr::Instance()) CoroutineProxy::Start(mgr->ExchangeEnergy());
}

void WheelButtonEnergy::OnEnergyNotEnough() {
    _flash.Stop();
    _flash = StartRoutine(Flash());
}

// Three blinks of 0.2 s, 0.6 s in all, ending on white. OnEnergyNotEnough stops a running flash
// first, so a repeated shortage starts the three blinks again.
engine::Routine WheelButtonEnergy::Flash() {
    for (int i = 0; i < 3; ++i) {
        if (_energyText) _energyText->set_color(Red);
        co_await engine::Seconds{0.1f};
        if (_energyText) _energyText->set_color(White);
        co_await engine::Seconds{0.1f};
    }
}

}  // namespace game::slot
