/*
 * Drives the pet screens as a chain of coroutines. Show runs ShowPrepare, which starts the wave
 * and waits for the pet data, and then either opens the window or hands over to ShowFail; Quit
 * plays the way back and sends changed carry slots. Between the two, a tap on a carry socket
 * remembers the socket and raises the mask, and the next card tap goes to Carry instead of
 * OpenDetail. The window references, the mask flag and the remembered socket are the state these
 * steps share, so their order matters.
 */
#include "screens/pet/UIPetMgr.h"

#include <functional>
#include <string>

#include "assets/AudioPlayer.h"
#include "assets/EnterSeabedEffect.h"
#include "assets/IFucUnlock.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/KTDebug.h"
#include "core/NetUtils.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "features/guide/GuideMgr.h"
#include "features/main/NavigationMgr.h"
#include "features/pet/PetCameraController.h"
#include "features/pet/PetInterstitial.h"
#include "features/pet/PetMgr.h"
#include "screens/pet/UIPet.h"
#include "screens/pet/UIPetCard.h"
#include "screens/pet/UIPetCarry.h"
#include "screens/pet/UIPetDetail.h"
#include "state/GameCamera.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/INavigation.h"
#include "state/PhysicalBtnBack.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"
#include "state/BackInfo.h"

namespace game::pet {

namespace {

bool ForcePetGuide() {
    GuideMgr* guide = &GuideMgr::Instance();
    return guide && guide->IsForceGuideingById(GuideID::Pet);
}

void SetMainVisible(bool visible) {
    if (GameStateMgr* states = GameStateMgr::Instance()) states->UIMainVisible().SetValue(visible, GameStateChannel::Seabed);
}

// The wave of the seabed, made on first need on an object that outlives scene loads.
EnterSeabedEffect& Wave() {
    if (EnterSeabedEffect* effect = EnterSeabedEffect::Instance()) return *effect;
    engine::GameObject* go = engine::GameObject::Create("EnterSeabedEffect");
    engine::DontDestroyOnLoad(go);
    return *go->AddComponent<EnterSeabedEffect>();
}

engine::Routine PlayCamera(CameraStatus status) {
    if (GameCamera* camera = Global::Camera()) co_await camera->Play(status);
}

// Polls once a frame instead of joining the routine. A handle that has already finished passes
// straight through.
engine::Routine WaitFor(engine::RoutineHandle handle) {
    while (handle.IsRunning()) co_await engine::NextFrame{};
}

}  // namespace

void UIPetMgr::Show() {
    // A second call while the first is still opening is dropped, otherwise two routines would
    // drive the same wave and window.
    if (_opening) return;
    if (!Services::Get<IFucUnlock>().IsActOpen("pet", false)) return;
    _opening = true;
    GameStateUtils::DisableInputUntil(ShowInCoroutine());
}

engine::Routine UIPetMgr::ShowInCoroutine() {
    // The shared pointer lives in the coroutine's frame and keeps the manager alive across every
    // wait. It is declared before `done`, so it is released after the destructor below has written
    // to the manager.
    const std::shared_ptr<UIPetMgr> self = Instance();
    struct Done {
        UIPetMgr* mgr;
        // Clears the flag on every way out: success, the failure branch and the early return
        // without a UI manager. Without it a failed opening would block Show from then on.
        ~Done() { mgr->_opening = false; }
    } done{this};
    co_await ShowPrepare();
    PetMgr* pets = PetMgr::Instance();
    if (!pets || pets->GetAllPets().empty()) {
        co_await ShowFail();
        co_return;
    }
    // ShowPrepare only started the wave. The window must not open until that routine has ended, so
    // the switch happens behind it.
    co_await WaitFor(_cSeabed);
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    co_await ui->OpenWin(WinID::UIPet);
    _uiPet = ui->GetWinInstance<UIPet>(WinID::UIPet);
    // Not awaited, so opening counts as finished while the wave still recedes. The handle is kept
    // because Quit may have to stop it.
    _coroutine = CoroutineProxy::Start(Wave().Hide());
    if (ForcePetGuide()) GuideMgr::Instance().InvokeEvent(GuideEvent::UIPetShow);
}

engine::Routine UIPetMgr::ShowPrepare() {
    PetMgr* pets = PetMgr::Instance();
    // A load is requested only when the list is empty and none is under way, so reopening with
    // pets in memory costs no request.
    if (pets && !pets->IsLoading() && pets->GetAllPets().empty()) pets->LoadDatas();
    SetMainVisible(false);
    if (Services::Get<INavigation>().IsOnWheelPage()) CoroutineProxy::Start(PlayCamera(CameraStatus::Seabed));
    // The wave runs alongside the loading, and its handle is waited for later by ShowInCoroutine
    // or ShowFail. The loop below fetches the manager anew each frame and ends if it is gone.
    _cSeabed = GameStateUtils::DisableInputUntil(Wave().Show(false));
    while ((pets = PetMgr::Instance()) && (pets->IsLoading() || pets->IsCarring())) co_await engine::NextFrame{};
}

engine::Routine UIPetMgr::ShowFail() {
    // The wave has to finish coming in before it is told to go out, since both routines act on the
    // same effect object.
    co_await WaitFor(_cSeabed);
    co_await WaitFor(GameStateUtils::DisableInputUntil(Wave().Hide()));
    NetUtils::BadNetwork();
    co_await PlayCamera(CameraStatus::Wheel);
    SetMainVisible(true);
}

engine::Routine UIPetMgr::Quit() {
    const std::shared_ptr<UIPetMgr> self = Instance();
    GuideMgr::Instance().RemoveEvent(GuideEvent::UIPetShow);
    AudioPlayer::Play("OpenPetUI.mp3");
    engine::RoutineHandle camera;
    if (GameCamera* rig = Global::Camera(); rig && rig->Status() == CameraStatus::Seabed)
        camera = CoroutineProxy::Start(PlayCamera(CameraStatus::Wheel));
    // Leaving soon after opening can find the wave still hiding. That routine is stopped first so
    // it does not work against the Show that follows.
    if (_coroutine.IsRunning()) CoroutineProxy::Stop(_coroutine);
    GameStateUtils::DisableInputUntil(Wave().Show(true));
    EventCenter::Invoke(EventNames::UpdateNoticeNum);
    // Only a carry made in Carry sets the flag, so a visit without a change sends nothing.
    if (_hasChangedCarryStatus) {
        if (PetMgr* pets = PetMgr::Instance()) {
            std::string slots;
            for (int slot = 0; slot < CarrySlotCount; ++slot)
                slots += " " + std::to_string(pets->CarriedId(static_cast<PetStatus>(slot)));
            KTDebug::LogEvent(LogTag, "the carried pets go to the server:" + slots);
            pets->RequestStatusChange();
        }
        _hasChangedCarryStatus = false;
    }
    // The windows stay up for the first 0.4 seconds of the wave, and only then are they taken
    // down.
    co_await engine::Seconds{QuitWait};
    if (_uiPetDetail && _uiPetDetail->IsOpened()) _uiPetDetail->CloseWithoutParam();
    if (_uiPet) _uiPet->HidePanel();
    if (PetCameraController* stages = PetCameraController::Existing()) stages->ResetCameraState();
    // A camera routine exists only if the camera stood at Seabed. Otherwise a single frame passes
    // before the main screen comes back.
    if (camera.IsRunning())
        co_await WaitFor(camera);
    else
        co_await engine::NextFrame{};
    SetMainVisible(true);
    co_await engine::Seconds{AdvertWait};
    Services::Get<IPetInterstitial>().ShowInterstitialAd(AdvertScene);
}

engine::Routine UIPetMgr::OnCardClick(UIPetCard* card) {
    const std::shared_ptr<UIPetMgr> self = Instance();
    if (!card) co_return;
    if (IsCarryMasking)
        co_await Carry(card);
    else
        co_await OpenDetail(card);
}

engine::Routine UIPetMgr::OpenDetail(engine::Ref<UIPetCard> card) {
    UIManager* ui = UIManager::Instance();
    if (!ui || !card) co_return;
    const int id = card->Id();
    if (_uiPet) _uiPet->HidePetContent();
    auto onClose = [](const WinClosed<>&) {
        // The window is looked up when the detail closes, not captured when it opens, so a pet
        // window that has gone by then is skipped.
        if (UIPet* window = Instance()->Pet()) window->ShowPetContent();
    };
    co_await ui->OpenWin(WindowIds::UIPetDetail, onClose, id);
    _uiPetDetail = ui->GetWinInstance<UIPetDetail>(WinID::UIPetDetail);
}

engine::Routine UIPetMgr::Carry(engine::Ref<UIPetCard> card) {
    const bool guide = ForcePetGuide();
    const int id = card->Id();
    // During the forced guide a tap on another card is ignored and the mask stays up, so the
    // player can still pick the expected one.
    if (guide && id != GuideOctopus) co_return;
    PetMgr* pets = PetMgr::Instance();
    engine::Ref<UIPetCarry> target = _replaceCache;
    // The swap needs a remembered socket and a pet that is owned and not carried yet. A tap that
    // fails this test outside the forced guide just ends the selection.
    if (pets && target && pets->OwnPet(id) && !pets->IsCarried(id)) {
        pets->SetCarryStatus(id, target->_socketType);
        if (_uiPet) co_await _uiPet->ReplaceCarry(card, target);
        MaskAll(false);
        _hasChangedCarryStatus = true;
        _replaceCache = nullptr;
    } else if (!guide) {
        MaskAll(false);
    }
}

void UIPetMgr::OnCarrySocketClick(UIPetCarry* carry) {
    if (!carry) return;
    if (ForcePetGuide() && carry->_socketType != PetStatus::carry0) return;
    _replaceCache = carry;
    // Is1stActive also proves that _uiPet is set, which makes the call on it valid.
    if (Is1stActive()) _uiPet->OnCarryClick(carry);
    if (!IsCarryMasking) MaskAll(true);
}

void UIPetMgr::MaskAll(bool isShow) {
    // More than a shortcut: MaskObjects multiplies the current colours, so a second pass in the
    // same direction would dim or brighten the window twice.
    if (IsCarryMasking == isShow) return;
    IsCarryMasking = isShow;
    // In the forced guide only the flag changes, so taps are still routed to Carry but nothing is
    // dimmed and no back entry is announced.
    if (ForcePetGuide()) return;
    UIPet* window = _uiPet.get();
    if (window) {
        window->set_TipVisible(isShow);
        for (const auto& go : window->hide4mask)
            if (go) go->SetActive(!isShow);
        MaskObjects(&window->transform(), isShow);
    }
    BackInfo info;
    info.name = CarryMask;
    if (isShow) {
        // The opening event carries the callback that ends the selection; the closing event below
        // is matched by name alone and needs none.
        info.close = [] { Instance()->OnCloseMask(); };
        EventCenter::Invoke(EventNames::OpenWindow, info);
    } else {
        EventCenter::Invoke(EventNames::CloseWindow, info);
    }
    if (!window) return;
    for (UIPetCard* card : window->GetPetCards()) {
        if (isShow)
            card->JumpRawImg();
        else
            card->LightRawImg();
    }
    if (!isShow) window->ScaleBackAllSockets();
}

void UIPetMgr::MaskObjects(engine::Transform* trans, bool isShow) {
    if (!trans) return;
    // The factors are inverses, so one dimming and one restoring cancel out: 0.8 becomes 0.16 and
    // then 0.8 again. The calls therefore have to come in pairs.
    const float factor = isShow ? 0.2f : 5;
    for (engine::ui::Graphic* graphic : trans->gameObject().GetComponentsInChildren<engine::ui::Graphic>(true)) {
        const std::string& name = graphic->gameObject().name();
        if (!name.empty() && name.back() == '_') continue;
        engine::Color c = graphic->color();
        graphic->set_color({c.r * factor, c.g * factor, c.b * factor, 1});
    }
}

bool UIPetMgr::Active() const {
    return _uiPet && _uiPet->gameObject().activeInHierarchy() && _uiPet->enabled();
}

bool UIPetMgr::Is1stActive() const { return _uiPet && _uiPet->PetContentVisible; }

bool UIPetMgr::Is2ndActive() const {
    return _uiPetDetail && _uiPetDetail->gameObject().activeInHierarchy() && _uiPetDetail->enabled();
}

UIPetCard* UIPetMgr::FindPetCard(int id) const { return Is1stActive() ? _uiPet->FindCard(id) : nullptr; }

engine::Transform* UIPetMgr::GetTransForPetGuide(PetGuideTrans which) const {
    switch (which) {
        case PetGuideTrans::heart: return _uiPetDetail ? _uiPetDetail->HeartTran() : nullptr;
        case PetGuideTrans::heartClickBtn: return _uiPetDetail ? _uiPetDetail->HeartClickTran() : nullptr;
        case PetGuideTrans::levelUp: return _uiPetDetail ? _uiPetDetail->LevelUpTran() : nullptr;
        case PetGuideTrans::carryArea: return _uiPet ? _uiPet->Get1stSocket() : nullptr;
    }
    return nullptr;
}

engine::Transform* UIPetMgr::GetCurFlyEffectTarget() const {
    UIManager* ui = UIManager::Instance();
    // The open pet window comes first, then the registered target on the wheel page, and elsewhere
    // the wheel's tab, so the flight ends on something that belongs to the current page.
    if (ui && ui->IsWinShowing(WinID::UIPet)) return UIPet::PetExpIconTrans();
    if (Services::Get<INavigation>().IsOnWheelPage()) return _flyTarget.get();
    NavigationMgr* navigation = NavigationMgr::Instance();
    return navigation ? navigation->TabTransform(NavigationPageIndex::Wheel) : nullptr;
}

}  // namespace game::pet
