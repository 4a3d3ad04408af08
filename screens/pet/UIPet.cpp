/*
 * Runs the pet window: binds its children, keeps the heart and experience texts current, and plays
 * the flight that puts a pet into a carry socket. Opening goes through ShowPetContent, which
 * starts the page list, shows the sockets and refills the counts. Help and buying first hide the
 * content, and their callbacks bring it back by looking the window up again through UIPetMgr.
 * Property changes reach the same text setters that the first fill uses. Child lookups may come
 * back null, so the methods test a pointer before using it.
 */
#include "screens/pet/UIPet.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "assets/AudioPlayer.h"
#include "core/Bezier.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/guide/GuideMgr.h"
#include "features/hud/AssistantWinParams.h"
#include "features/pet/PetCameraController.h"
#include "features/pet/PetQuickBuy.h"
#include "screens/pet/PetPropertyWatch.h"
#include "screens/pet/UIPetCard.h"
#include "screens/pet/UIPetCarry.h"
#include "screens/pet/UIPetMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::pet {

namespace {

bool ForcePetGuide() {
    GuideMgr* guide = &GuideMgr::Instance();
    return guide && guide->IsForceGuideingById(GuideID::Pet);
}

// Falls back to "0" when there is no user data or no such property, so a count text is never left
// blank by a missing record.
std::string ValueText(const char* key) {
    const std::shared_ptr<UserData>& user = Global::userData;
    auto property = user ? user->GetUserPropertyData(key) : nullptr;
    return property ? property->ValueText() : std::string("0");
}

}  // namespace

void UIPet::OnAwake() {
    engine::Transform& root = *_transform;
    _heart = engine::ComponentAt<engine::ui::Text>(root, "heart");
    _petExp = engine::ComponentAt<engine::ui::Text>(root, "petExp");
    _btnBack = engine::ComponentAt<engine::ui::Button>(root, "btnBack");
    _bgBtn = engine::ComponentAt<engine::ui::Button>(root, "bgBtn");
    _petExpPlusBtn = engine::ComponentAt<engine::ui::Button>(root, "petExpPlusBtn");
    _heartPlusBtn = engine::ComponentAt<engine::ui::Button>(root, "heartPlusBtn");
    _helpBtn = engine::ComponentAt<engine::ui::Button>(root, "helpBtn");
    _petContent = engine::ObjectAt(root, "petContent");
    _pages = engine::ComponentAt<UIPet1stPages>(root, "petContent/pages");
    _carryArea = engine::ComponentAt<UIPetCarryArea>(root, "petContent/carryArea");
    _petExpIconTrans = root.Find("petExpIcon");
    _carryTip = engine::ObjectAt(root, "carryTip");
    _carryEffects.clear();
    hide4mask.clear();
    // Child order matters here: ReplaceCarry takes index 0 as the launch effect, 1 as the line and
    // 2 as the arrival. With fewer children, the later effects are skipped.
    if (engine::Transform* effects = root.Find("carryEffects"))
        for (engine::Transform* child : effects->children()) _carryEffects.push_back(&child->gameObject());
    if (engine::Transform* hide = root.Find("hide4mask"))
        for (engine::Transform* child : hide->children()) hide4mask.emplace_back(&child->gameObject());
    s_petExpIconTrans = _petExpIconTrans;
    if (_btnBack) _btnBack->onClick().AddListener([this] { HandlerForBackButton(); });
    if (_bgBtn) _bgBtn->onClick().AddListener([this] { OnBGClick(); });
    if (_helpBtn) _helpBtn->onClick().AddListener([this] { OnHelpClick(); });
    if (_heartPlusBtn) _heartPlusBtn->onClick().AddListener([this] { OnBuyPorp("heart"); });
    if (_petExpPlusBtn) _petExpPlusBtn->onClick().AddListener([this] { OnBuyPorp("petExp"); });
}

void UIPet::OnOpen(const std::any&) { ShowPetContent(); }

void UIPet::OnWinEnable() {
    WatchPetProperties({this, &UIPet::OnHeartChanged}, {this, &UIPet::OnPetExpChanged}, {this, &UIPet::OnPetChanged},
                       WhileEnabled());
}

void UIPet::OnWinDestroy() {
    // The static icon is shared by all instances. It is cleared only if it still points at this
    // window's icon, so a window made later keeps its own.
    if (s_petExpIconTrans.get() == _petExpIconTrans) s_petExpIconTrans = nullptr;
    CoroutineProxy::Start(PetCameraController::Clean());
}

void UIPet::HandlerForBackButton() { GameStateUtils::DisableInputUntil(UIPetMgr::Instance()->Quit()); }

// The delivered value is ignored and the text is read afresh from the user data, which is why
// SetCounts can call this with an empty argument.
void UIPet::OnHeartChanged(const std::int64_t&) {
    if (_heart) _heart->set_text(ValueText("heart"));
}

void UIPet::OnPetExpChanged(const std::int64_t&) {
    if (_petExp) _petExp->set_text(ValueText("petExp"));
}

// Only the card with this id is redrawn. An id without a card, for example before the pages are
// filled, does nothing.
void UIPet::OnPetChanged(const std::int32_t& id) {
    if (UIPetCard* card = FindCard(id)) card->SetContents();
}

void UIPet::SetCounts() {
    OnHeartChanged({});
    OnPetExpChanged({});
}

// Runs on every opening and also after help or a purchase closes, so it must stay repeatable. The
// page list makes cards only while it has none and otherwise just refreshes them.
void UIPet::ShowPetContent() {
    if (_pages) CoroutineProxy::Start(_pages->Init());
    if (_carryArea) _carryArea->ShowCarries();
    if (_petContent) _petContent->SetActive(true);
    PetContentVisible = true;
    set_TipVisible(false);
    SetCounts();
}

void UIPet::HidePetContent() {
    if (PetCameraController* stages = PetCameraController::Existing()) stages->ResetCameraState();
    if (_petContent) _petContent->SetActive(false);
    PetContentVisible = false;
}

void UIPet::HidePanel() {
    HidePetContent();
    if (IsOpened()) CloseWithoutParam();
}

UIPetCard* UIPet::FindCard(int id) const { return _pages ? _pages->FindCard(id) : nullptr; }

std::vector<UIPetCard*> UIPet::GetPetCards() const {
    return _petContent ? _petContent->GetComponentsInChildren<UIPetCard>(true) : std::vector<UIPetCard*>{};
}

void UIPet::set_TipVisible(bool visible) {
    if (_carryTip) _carryTip->SetActive(visible);
}

// A tap on the background ends the carry selection, except while the forced pet guide is running,
// when the mask has to stay.
void UIPet::OnBGClick() {
    UIPetMgr& mgr = *UIPetMgr::Instance();
    if (mgr.IsCarryMasking && !ForcePetGuide()) mgr.MaskAll(false);
}

void UIPet::OnHelpClick() {
    if (ForcePetGuide()) return;
    UIManager* ui = UIManager::Instance();
    // This test comes before the content is hidden, because without a window manager no close
    // callback would ever show it again.
    if (!ui) return;
    HidePetContent();
    // Captures nothing on purpose: the window may be gone when the callback runs, so it is fetched
    // again and tested.
    auto onClose = [](const WinClosed<>&) {
        if (UIPet* window = UIPetMgr::Instance()->Pet()) window->ShowPetContent();
    };
    CoroutineProxy::Start(ui->OpenWin(WindowIds::UIAssistant, onClose, AssistantScene::UIPet));
    AudioPlayer::Play("UIClick.mp3");
}

void UIPet::OnBuyPorp(const std::string& property) {
    HidePetContent();
    auto onHidden = [] {
        if (UIPet* window = UIPetMgr::Instance()->Pet()) window->ShowPetContent();
    };
    Services::Get<IPetQuickBuy>().Buy(property, IPetQuickBuy::PetReportModule, IPetQuickBuy::OrangeSkin, onHidden);
}

void UIPet::OnCarryClick(UIPetCarry* carry) {
    if (_carryArea) _carryArea->OnCarryClick(carry);
}

void UIPet::ScaleBackAllSockets() {
    if (_carryArea) _carryArea->ScaleBackAll();
}

engine::Transform* UIPet::Get1stSocket() const { return _carryArea ? _carryArea->Get1stSocket() : nullptr; }

float UIPet::FlightUnit() const {
    // The flight is timed in the world units of a camera canvas of 100 units to one; an
    // overlay canvas's world unit is a screen pixel.
    const engine::Transform* root = _transform;
    // Keeps overwriting root on the way up, so the outermost canvas wins. A world scale of 0.01
    // gives 1 and a scale of 1 gives 100. A scale of zero or less gives 1, which keeps the
    // division in ReplaceCarry valid.
    for (const engine::Transform* t = _transform; t; t = t->parent())
        if (t->gameObject().GetComponent<engine::ui::Canvas>()) root = t;
    const float scale = root ? root->lossyScale().x : 1.f;
    return scale > 0 ? scale / CameraCanvasScale : 1.f;
}

// Plays launch, flight and arrival in turn, and fills the socket only when the line has landed.
// The references are tested again after waits because the window or the socket can be destroyed
// meanwhile.
engine::Routine UIPet::ReplaceCarry(engine::Ref<UIPetCard> card, engine::Ref<UIPetCarry> carry) {
    const engine::Ref<UIPet> self(this);
    if (!carry || !card) co_return;
    // Both ends are fixed before the first wait, so the path doesn't change if the card or socket
    // moves later.
    const engine::Vector3 target = carry->transform().position();
    const engine::Vector3 start = card->transform().position();
    AudioPlayer::Play("PetCarry.mp3");
    if (_carryEffects.size() > 0) {
        engine::GameObject* launch = engine::Instantiate(*_carryEffects[0], _transform);
        launch->transform().set_position(start);
        launch->SetActive(true);
        engine::Destroy(launch, LaunchEffectLife);
    }
    co_await engine::Seconds{LaunchWait};
    if (!self || !carry) co_return;
    const float unit = FlightUnit();
    // Dividing by the unit makes the time independent of canvas scale: 2000 world units at unit
    // 100 are 20 flight units, which take 2 seconds at speed 10.
    const float duration = (target - start).magnitude() / unit / FlightSpeed;
    if (_carryEffects.size() > 1) {
        engine::GameObject* line = engine::Instantiate(*_carryEffects[1], _transform);
        line->transform().set_position(start);
        line->SetActive(true);
        _line = line;
    }
    const engine::Vector3 mid = (start + target) * 0.5f;
    const float sign = mid.x > target.x ? 1.f : -1.f;
    const float a = engine::Random::value(), b = engine::Random::value();
    const float c = engine::Random::value(), d = engine::Random::value();
    const engine::Vector3 first{a + 0.5f, sign * (b + 0.5f), 0};
    const engine::Vector3 second{c + 0.5f, sign * (d + 0.5f), 0};
    // The curve bends to one of two sides at random, and further on longer flights. In the 2
    // second example the factor is 2 * 4 * 100 = 800, multiplied by the random components of the
    // chosen vector.
    const engine::Vector3 control =
        engine::Random::value() > 0.5f ? mid + first * (duration * 4 * unit) : mid - second * (duration * 4 * unit);
    float t = 0;
    // When start and target coincide the duration is 0 and the body never runs, so t / duration is
    // not evaluated with a zero divisor.
    while (duration - t > 0) {
        if (_line) _line->transform().set_position(Bezier::GetPoint(start, control, target, std::clamp(t / duration, 0.f, 1.f)));
        co_await engine::NextFrame{};
        if (!self) co_return;
        t += engine::Time::deltaTime();
    }
    if (_line) engine::Destroy(_line.get(), LineLife);
    _line = nullptr;
    engine::GameObject* arrival = nullptr;
    if (_carryEffects.size() > 2) {
        arrival = engine::Instantiate(*_carryEffects[2], _transform);
        arrival->transform().set_position(target);
        arrival->SetActive(true);
    }
    if (carry) carry->Init(true, false);
    co_await engine::Seconds{ArrivalLife};
    if (arrival) engine::Destroy(arrival);
}

}  // namespace game::pet
