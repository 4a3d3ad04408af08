/*
 * Drives the coin mine window from stored pot data. OnAwake finds the parts by path and wires the
 * buttons; OnOpen paints everything through FreshView and then starts FreshContents, a loop that
 * repaints only what changes with time. A claim passes through ClaimMoney, Claim and ClaimAni, a
 * level-up through LevelUp, CheckLevelUp and OnLevelUp. The manager's isUIOnClaim flag joins the
 * two sides: while it is set, the claim animation owns the coin number and the gauge, and the loop
 * takes no new balance.
 */
#include "screens/main/UISavingPot.h"

#include <cmath>
#include <string>

#include "assets/AudioPlayer.h"
#include "assets/TopTip.h"
#include "core/CheckedInteger.h"
#include "core/ConfigCenterMgr.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/ILoadingCover.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/UserData.h"
#include "core/Utils.Money.h"
#include "core/Utils.Scene.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/main/coinmine/SavingPotMgr.h"
#include "features/main/coinmine/SavingPotObject.h"
#include "state/GameCamera.h"
#include "state/GameStateUtils.h"
#include "state/IGuide.h"
#include "state/Global.h"
#include "table.pb.h"
#include "ui/Widgets.h"
#include "ui/WindowManager.h"
#include "features/shop/ShortCutManager.h"
#include "report.pb.h"

namespace game {

namespace {

// Gives null when nothing lies at the path, so a layout that lacks a part leaves its field empty;
// the users of these fields test them first.
template <class T>
T* Get(const engine::Transform& root, std::string_view path) {
    engine::Transform* t = root.Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

std::string Formatted(const char* key, std::int64_t number) {
    return widgets::Fmt(Language::GetText(key), Utils::FormatNum(number));
}

// Without user data the balance counts as 0, so a level-up with a price above 0 is then treated as
// unaffordable.
std::int64_t Coins() { return Global::userData ? Global::userData->Money()->Value() : 0; }

bool TableLoaded() {
    const ConfigCenterMgr* centre = ConfigCenterMgr::Instance();
    return centre && centre->IsConfigLoaded(SavingPotMgr::ConfigKey);
}

}  // namespace

void UISavingPot::OnAwake() {
    const engine::Transform& root = transform();
    using Click = engine::ui::UIEvent<>::Listener;
    // Finds one button, keeps it in the given field and hooks the member function to its click; a
    // missing button is left out without stopping the rest of the set-up.
    auto wire = [this, &root](engine::Ref<engine::ui::Button>& field, std::string_view path, void (UISavingPot::*fn)()) {
        field = Get<engine::ui::Button>(root, path);
        if (field) field->onClick().AddListener(Click(this, fn));
    };
    wire(_closeBtn, "Container/CloseBtn", &UISavingPot::Exit);
    wire(_claimBtn, "Container/ClaimBtn", &UISavingPot::ClaimMoney);
    wire(_levelUpgrade, "Container/LevelUpgrade", &UISavingPot::LevelUp);
    wire(_helpBtn, "Container/HelpBtn", &UISavingPot::OnHelp);
    // The confirm button shares LevelUp with the button on the main view; LevelUp tells the two
    // steps apart by whether the detail panel is already showing.
    wire(_levelUpWin.levelUpBtn, "Container/LevelDetail/LevelUpBtn", &UISavingPot::LevelUp);
    if (auto* close = Get<engine::ui::Button>(root, "Container/LevelDetail/CloseBtn"))
        close->onClick().AddListener(Click(this, &UISavingPot::HideLevelDetail));
    // The coin mine's guide points at the claim, the level and the level-up confirm buttons.
    IGuide& guide = Services::Get<IGuide>();
    if (_claimBtn) guide.SetTarget(GuideTargetID::MapGoldClaimBtnn, &_claimBtn->transform(), GuideTargetType::UI);
    if (_levelUpgrade) guide.SetTarget(GuideTargetID::MapGoldUpgradeLevelBtn, &_levelUpgrade->transform(), GuideTargetType::UI);
    if (_levelUpWin.levelUpBtn)
        guide.SetTarget(GuideTargetID::MapGoldUpgradeEnsureBtn, &_levelUpWin.levelUpBtn->transform(), GuideTargetType::UI);
    _slider = Get<engine::ui::Image>(root, "Container/Slider/Fill");
    if (engine::Transform* detail = root.Find("Container/LevelDetail")) {
        _levelDetail = &detail->gameObject();
        // The panel has to start hidden: LevelUp takes a visible panel as the player's
        // confirmation and would send the request on the first tap.
        _levelDetail->SetActive(false);
    }
    _goldCanClaim = Get<engine::ui::Text>(root, "Container/GoldCanClaim");
    _outputOneday = Get<engine::ui::Text>(root, "Container/OutputOneday");
    _maxGold = Get<engine::ui::Text>(root, "Container/MaxGold");
    _calimParticle = Get<engine::anim::ParticleSystem>(root, "Container/ClaimParticle");
    if (engine::Transform* next = root.Find("Container/LevelDetail/MaxGoldContainer"))
        _levelUpWin.maxGoldContainer = &next->gameObject();
    _levelUpWin.levelUpPrice = Get<engine::ui::Text>(root, "Container/LevelDetail/Price");
    _levelUpWin.curLevel = Get<engine::ui::Text>(root, "Container/LevelDetail/CurLevel");
    _levelUpWin.maxLevel = Get<engine::ui::Text>(root, "Container/LevelDetail/NextLevel");
    _levelUpWin.curOutput = Get<engine::ui::Text>(root, "Container/LevelDetail/CurOutput");
    _levelUpWin.nextOutput = Get<engine::ui::Text>(root, "Container/LevelDetail/NextOutput");
    _levelUpWin.curMaxGold = Get<engine::ui::Text>(root, "Container/LevelDetail/CurMaxGold");
    _levelUpWin.nextMaxGold = Get<engine::ui::Text>(root, "Container/LevelDetail/MaxGoldContainer/NextMaxGold");
    if (SavingPotMgr* mgr = SavingPotMgr::Instance()) _potData = mgr->Data;
}

void UISavingPot::OnWinEnable() {
    EventCenter::AddListener(EventNames::CameraStatus, {this, &UISavingPot::OnCameraStatusChanged}, WhileEnabled());
}

void UISavingPot::OnOpen(const std::any&) {
    // Taken again at each open, so the window follows the manager if its data was set or replaced
    // after OnAwake.
    if (SavingPotMgr* mgr = SavingPotMgr::Instance()) _potData = mgr->Data;
    FreshView();
    // Ends the loop of an earlier open before a new one starts; otherwise reopening could leave
    // two loops refreshing side by side.
    StopAllRoutines();
    StartRoutine(FreshContents());
}

void UISavingPot::OnClose() {
    UIWin::OnClose();
    // A window closed in the middle of a claim animation must not leave the flag set, or the next
    // open would show a frozen amount and a disabled claim button.
    if (SavingPotMgr* mgr = SavingPotMgr::Instance()) mgr->isUIOnClaim = false;
}

void UISavingPot::HandlerForBackButton() { Exit(); }

void UISavingPot::Exit() {
    CloseWithoutParam();
    if (SavingPotMgr* mgr = SavingPotMgr::Instance()) mgr->Exit(true);
}

void UISavingPot::OnHelp() {
    if (UIManager* ui = UIManager::Instance())
        // Opens on no scene, as it always has: the int 1 it passed never matched the window's
        // AssistantScene (the mine's help scene, AssistantScene::mapGold, was meant).
        CoroutineProxy::Start(ui->OpenWin(WinID::UIAssistant));
}

void UISavingPot::OnCameraStatusChanged(const CameraStatus& status) {
    // Only a camera that has gone elsewhere closes the window. The manager gets false here and
    // true from Exit, which is how it tells a camera move from the player's own closing.
    if (status == CameraStatus::SavingPot) return;
    CloseWithoutParam();
    if (SavingPotMgr* mgr = SavingPotMgr::Instance()) mgr->Exit(false);
}

// The capacity at the current grade, or 0 without data; callers check for a value above 0 before
// they divide by it.
float UISavingPot::Maximum() const {
    return _potData ? static_cast<float>(_potData->GetMaxStorageGold(SavingPotData::CurrentLevel)) : 0;
}

// Full repaint, used on opening and after a successful level-up. The grade table is parsed first
// because the level, price and capacity texts below are all read from the pot data.
void UISavingPot::FreshView() {
    if (!_potData) return;
    if (ConfigCenterMgr* centre = ConfigCenterMgr::Instance())
        _potData->ParseConfig(ConfigCenterMgr::As<pb::ShellConfigAry>(centre->GetConfig(SavingPotMgr::ConfigKey)).get());
    const int level = _potData->Level();
    const std::int64_t maxNow = _potData->GetMaxStorageGold(level);
    const std::int64_t maxNext = _potData->GetMaxStorageGold(level + 1);
    const std::int64_t cost = _potData->GetLevelUpCost();
    GoldTextChange();
    GoldSliderChange();
    ClaimTextStatusChange();
    LevelUpBtnTextStatusChange();
    widgets::SetText(_outputOneday, Formatted("UI.MapGold.outputOneday", _potData->GetOutputPerDay(level)));
    widgets::SetText(_maxGold, Formatted("UI.MapGold.maxGold", maxNow));
    // A price of 0 shows the "free" text instead of a number.
    widgets::SetText(_levelUpWin.levelUpPrice, cost == 0 ? Formatted("UI.MapGold.Free", 0)
                                                : Formatted("UI.MapGold.nextLevelCost", cost));
    widgets::SetText(_levelUpWin.curLevel, std::to_string(level));
    widgets::SetText(_levelUpWin.maxLevel, std::to_string(level + 1));
    // The current-grade texts of the panel are copied from the main view's labels, so _maxGold and
    // _outputOneday must be set before this point.
    widgets::SetText(_levelUpWin.curMaxGold, _maxGold ? _maxGold->text() : std::string());
    widgets::SetText(_levelUpWin.nextMaxGold, Formatted("UI.MapGold.maxGold", maxNext));
    widgets::SetText(_levelUpWin.curOutput, _outputOneday ? _outputOneday->text() : std::string());
    widgets::SetText(_levelUpWin.nextOutput, Formatted("UI.MapGold.outputOneday", _potData->GetOutputPerDay(level + 1)));
    // The next capacity appears only when the grade raises it: 5000 to 8000 shows the container,
    // 5000 to 5000 hides it.
    if (_levelUpWin.maxGoldContainer) _levelUpWin.maxGoldContainer->SetActive(maxNext > maxNow);
}

engine::Routine UISavingPot::FreshContents() {
    // The reference goes empty when the window is destroyed, which both the loop condition and the
    // check after the wait rely on.
    const engine::Ref<UISavingPot> self(this);
    while (self) {
        // Waits before the first pass, since OnOpen has just painted everything through FreshView.
        co_await engine::Seconds{1};
        if (!self) co_return;
        // Skips this second's pass, but keeps looping, while neither the config centre nor the pot
        // data has the table; a late table is picked up on a later pass.
        if (!TableLoaded() && !(_potData && _potData->HasConfig())) continue;
        GoldTextChange();
        GoldSliderChange();
        ClaimTextStatusChange();
        LevelUpBtnTextStatusChange();
    }
}

// Takes over a new balance and plays the digging sound only when the amount differs from the one
// shown. _moneyValue starts at -1, so a first balance of 0 also counts as a change. During a claim
// the animated value is simply written again.
void UISavingPot::GoldTextChange() {
    if (!_potData) return;
    if (!SavingPotMgr::IsUIOnClaim()) {
        const float coins = _potData->Money();
        if (coins != _moneyValue) {
            _moneyValue = coins;
            AudioPlayer::Play("Digging.mp3");
        }
    }
    SetCanClaimNumText(_moneyValue);
}

void UISavingPot::SetCanClaimNumText(float num) {
    if (!_goldCanClaim) return;
    // Rounds up, so 12.3 coins read as $13; an amount that cannot be converted to a 64-bit integer
    // shows as 0.
    const std::string grouped = Utils::FormatNum(CheckedInteger<std::int64_t>(std::ceil(num)).value_or(0));
    const FormatArg args[] = {FormatArg(grouped)};
    _goldCanClaim->set_text(StringUtils::Format("${0}", std::span<const FormatArg>(args)));
}

void UISavingPot::GoldSliderChange() {
    if (!SavingPotMgr::IsUIOnClaim()) SetSlider();
}

void UISavingPot::SetSlider() {
    if (!_potData || !_slider) return;
    const float maximum = Maximum();
    if (maximum <= 0) return;
    const float coins = _potData->Money();
    // The fill is the stored share of the capacity: 2500 of 10000 gives 0.25. When the grade
    // produces nothing and the coins exceed the capacity, the gauge keeps its last fill.
    if (_potData->GetOutputPerDay(_potData->Level()) > 0 || coins <= maximum) _slider->set_fillAmount(coins / maximum);
}

// Exactly 100 coins is not enough, 101 is. A running claim animation also disables the button,
// which blocks a second claim until it ends.
bool UISavingPot::ClaimBtnEnable() const {
    return _potData && _potData->Money() > 100 && !SavingPotMgr::IsUIOnClaim();
}

void UISavingPot::ClaimTextStatusChange() {
    // Touches the button and its grey look only when the state really changes, as this runs every
    // second.
    if (_claimBtn && _claimBtn->interactable() != ClaimBtnEnable()) SetClaimBtnStatus();
}

void UISavingPot::SetClaimBtnStatus() {
    if (!_claimBtn) return;
    const bool enable = ClaimBtnEnable();
    _claimBtn->set_interactable(enable);
    Utils::SetImageGreyStatus(&_claimBtn->gameObject(), enable);
}

void UISavingPot::LevelUpBtnTextStatusChange() {
    if (!_potData) return;
    const bool top = _potData->Level() == _potData->MaxLevel();
    // Packs three conditions into one number so that an unchanged state costs nothing: 0 to 3
    // without a request, 5 to 8 with one. A request below the top grade with coins to spare gives
    // 5 + 0 + 1 = 6. The starting -1 matches none of them, so the first call goes through.
    const int key = (_onRequestLevelUp ? 5 : 0) + (top ? 2 : 0) + (Coins() > _potData->GetLevelUpCost() ? 1 : 0);
    if (key == _levelupPredicate) return;
    _levelupPredicate = key;
    if (_levelUpWin.levelUpPrice) _levelUpWin.levelUpPrice->gameObject().SetActive(!top);
    // Both level buttons turn grey at the top grade or while a request runs; a lack of coins does
    // not grey them, because OnLevelUp then offers the quick payment.
    const bool colourful = _potData->Level() < _potData->MaxLevel() && !_onRequestLevelUp;
    for (auto* button : {_levelUpgrade.get(), _levelUpWin.levelUpBtn.get()})
        if (button) Utils::SetImageGreyStatus(&button->gameObject(), colourful);
}

// ---- claims ----

void UISavingPot::ClaimMoney() {
    // Checked again at the click, since the button's look is refreshed only once a second and can
    // lag behind the data.
    if (!ClaimBtnEnable()) return;
    GameStateUtils::DisableInputUntil(Claim());
}

engine::Routine UISavingPot::Claim() {
    if (!_potData) co_return;
    const engine::Ref<UISavingPot> self(this);
    // Handed to the request as its callback; the captured reference lets it do nothing if the
    // window has gone by the time it is called.
    std::function<void()> done = [self] {
        if (self) self->ClaimAni();
    };
    co_await _potData->ClaimRequest(std::move(done));
}

void UISavingPot::ClaimAni() {
    if (_calimParticle) _calimParticle->Play();
    // Listeners get the gauge as the place of the claim, or the window itself when the layout has
    // no gauge.
    EventCenter::Invoke(EventNames::MapGoldClaim, _slider ? &_slider->transform() : &transform());
    SavingPotMgr* mgr = SavingPotMgr::Instance();
    // Must be set before the tween and before SetClaimBtnStatus below: it stops the loop from
    // overwriting the counting number, and it makes ClaimBtnEnable return false so the button
    // greys at once.
    if (mgr) mgr->isUIOnClaim = true;
    const engine::Ref<UISavingPot> self(this);
    const float to = _potData ? _potData->Money() : 0;
    engine::anim::Tweens::Value<float>(_moneyValue, to, ClaimSeconds, [self](float v) {
        if (!self) return;
        // Each step is stored, so the loop carries on from the number on screen once the flag is
        // cleared.
        self->_moneyValue = v;
        self->SetCanClaimNumText(v);
        const float maximum = self->Maximum();
        if (self->_slider && maximum > 0) self->_slider->set_fillAmount(v / maximum);
    })
        .SetTarget(this)
        .OnComplete([] {
            // Only clears the flag; the loop's next pass enables the button again if more than 100
            // coins are stored.
            if (SavingPotMgr* m = SavingPotMgr::Instance()) m->isUIOnClaim = false;
        });
    SetClaimBtnStatus();
}

// ---- level-ups ----

bool UISavingPot::CheckLevelUp() {
    if (!_potData) return false;
    if (_potData->Level() == _potData->MaxLevel()) {
        TopTip::ShowTopTip(Language::GetText("UI.MapGold.levelMax"), 2.0f);
        return false;
    }
    if (!_potData->HasConfig()) {
        TopTip::ShowTopTip(Language::GetText("Common.LoadConfigFail"), 2.0f);
        return false;
    }
    return true;
}

void UISavingPot::LevelUp() {
    if (!CheckLevelUp()) return;
    // The first tap opens the details, and a tap with them open sends the request. Without a
    // detail panel in the layout the request goes out directly.
    if (_levelDetail && !_levelDetail->activeSelf()) {
        _levelDetail->SetActive(true);
        return;
    }
    GameStateUtils::DisableInputUntil(OnLevelUp());
}

void UISavingPot::HideLevelDetail() {
    if (_levelDetail) _levelDetail->SetActive(false);
}

engine::Routine UISavingPot::OnLevelUp() {
    if (!_potData) co_return;
    const engine::Ref<UISavingPot> self(this);
    // Coins equal to the price are enough. With fewer, the quick payment opens for the full price
    // and no request is sent.
    if (Coins() < _potData->GetLevelUpCost()) {
        auto shortcut = ShortCutManager::Instance();
        shortcut->SetQuickPayMoney(_potData->GetLevelUpCost());
        shortcut->Show(pb::TradeTypeFastPayMoney, ReportModules(pb::ReportMod1MineShell));
        co_return;
    }
    const int before = _potData->Level();
    _onRequestLevelUp = true;
    co_await Services::Get<ILoadingCover>().ActiveLoadingUntil(_potData->RequestLevelup());
    if (!self) co_return;
    _onRequestLevelUp = false;
    // Success is judged by the level having risen, for example from 3 to 4. After a failure the
    // panel stays open and the loop restores the button colours on its next pass.
    if (_potData->Level() <= before) co_return;
    FreshView();
    HideLevelDetail();
    // From here on no member is used, so the window may close during these waits. The last second
    // keeps the routine, and the input block that LevelUp ties to it, running while the miners'
    // effect plays.
    co_await engine::Seconds{0.3};
    if (SavingPotObject* scene = SavingPotObject::Instance()) scene->PlayMinersLevelUp();
    co_await engine::Seconds{1};
}

}  // namespace game
