/*
 * Leads the player through the pet feature as one chain of coroutines: unlock dialog and reward, a
 * guided wheel spin, the octopus skill in a raid, then carrying, feeding and levelling in the pet
 * windows. Each stage awaits the next, so Gudie clears the reward only after the whole chain has
 * ended. The steps follow the game through guide events, camera status and flags polled once a
 * frame. The reward and feedingFinished are static and outlast a single guide object.
 */
#include "features/pet/PetGuide.h"

#include <any>
#include <vector>

#include "assets/IPets.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "features/attack/AttackPets.h"
#include "features/guide/GuideAudioPlayer.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/GuideRegistry.h"
#include "features/pet/PetData.h"
#include "features/pet/PetMgr.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "state/GameCamera.h"
#include "state/GameStateMgr.h"
#include "state/Global.h"
#include "state/ISlot.h"
#include "ui/WindowManager.h"

namespace game::pet {

namespace {

ISLAND_PROCESS_STATE("PetGuide", [] {
    PetGuide::feedingFinished = false;
    // The argument is typed because a bare nullptr would also convert to Json and make the
    // overload ambiguous.
    PetGuide::SetUnlockResult(std::shared_ptr<RewardDisplayInfo>());
});

GuideMgr& Mgr() { return GuideMgr::Instance(); }

void SetWheelButton(bool enabled) {
    if (GameStateMgr* states = GameStateMgr::Instance())
        states->WheelButonEnabled().SetValue(enabled, GameStateChannel::Guide);
}

bool RewardShowing() {
    RewardMgr* rewards = RewardMgr::Instance();
    return rewards && rewards->IsDisplayingReward();
}

// With no camera the status is None, so the raid check in GuideNewPetNew fails and the guide ends
// there.
CameraStatus Status() {
    GameCamera* camera = Global::Camera();
    return camera ? camera->Status() : CameraStatus::None;
}

bool CameraPlaying() {
    GameCamera* camera = Global::Camera();
    return camera && camera->IsPlaying();
}

// A dialog id as a list, made outside the coroutine frames.
std::vector<int> Lines(int id) { return std::vector<int>(1, id); }

// Gives 0 when there is no pet manager or the first carry place is empty.
int CarriedFirst() {
    PetMgr* pets = PetMgr::Instance();
    const PetMgr::PetPtr data = pets ? pets->GetData(PetStatus::carry0) : nullptr;
    return data ? data->Id : 0;
}

}  // namespace

bool PetGuide::uiEnterEffectShow() { return GuideMgr::PetEnterEffectShown(); }

void PetGuide::SetUnlockResult(const Json& data) { _rewardInfo = RewardDisplayInfo::Make(data); }
void PetGuide::SetUnlockResult(std::shared_ptr<RewardDisplayInfo> info) { _rewardInfo = std::move(info); }

// A missing transform removes the target, so the id doesn't keep pointing at an element registered
// earlier.
void PetGuide::Point(GuideTargetID id, engine::Transform* trans) {
    if (trans) {
        Mgr().SetTarget(id, trans, GuideTargetType::UI);
    } else {
        Mgr().RemoveTarget(id);
    }
}

engine::Routine PetGuide::MainGuide() { co_await Gudie(); }

engine::Routine PetGuide::Gudie() {
    co_await ShowDialogListOnMask(Lines(UnlockDialog));
    SetMaskActive(false);
    if (_rewardInfo) RewardMgr::DisplayRewardOf(_rewardInfo);
    // The pause and the extra frame give the reward time to appear; polled straight away,
    // RewardShowing could still be false and the guide would run on beneath it.
    co_await WaitForTime(StepPause);
    co_await engine::NextFrame{};
    while (RewardShowing()) co_await engine::NextFrame{};
    co_await GuideNewPetNew();
    // Dropped once used, so a later run without a new unlock result shows no reward.
    _rewardInfo.reset();
}

// The wheel button is enabled just for the guided tap and disabled again right after it, which
// holds the player to one spin. The slot and then the camera must come to rest before the status
// is read, as only then does it tell where the spin led.
engine::Routine PetGuide::GuideNewPetNew() {
    co_await WaitForTime(StepPause);
    SetMaskActive(true);
    EventCenter::Invoke(EventNames::BetMultipleChangeSignal);
    SetWheelButton(true);
    co_await ShowFinger(GuideTargetID::Wheel, GuideTargetID::Wheel, 0, "", 0);
    SetWheelButton(false);
    while (Services::Get<ISlot>().IsPlaying()) co_await engine::NextFrame{};
    while (CameraPlaying()) co_await engine::NextFrame{};
    // Only a spin that leads to a raid goes on to the octopus.
    if (Status() != CameraStatus::StealPrepare) co_return;
    co_await UseOctopusNew();
}

engine::Routine PetGuide::UseOctopusNew() {
    // The skill options belong to the selector, so they are looked up only after it has reported
    // itself shown.
    co_await WaitForGuideEventTrue(GuideEvent::UISkillSelectorShow);
    co_await WaitForTime(StepPause);
    engine::Transform* option = Services::Get<IAttackPets>().GetSkillOption(OctopusId);
    PetMgr* pets = PetMgr::Instance();
    // The finger needs a child to point at and the player must own the octopus; otherwise the
    // guide ends quietly here.
    if (!option || option->childCount() == 0 || !pets || !pets->OwnPet(OctopusId)) co_return;
    // The octopus option is registered under this id, and the finger below must use the same one
    // to find it.
    Mgr().SetTarget(GuideTargetID::SelectSharkSkill, option->GetChild(0), GuideTargetType::UI);
    co_await ShowDialogListOnMask(Lines(SkillDialog));
    co_await ShowFingerWithMask(GuideTargetID::SelectSharkSkill, "", 0);
    SetMaskActive(false);
    co_await WaitForFingerTargetRegister(GuideTargetID::ConfirmButton);
    co_await WaitForTime(ConfirmPause);
    // Waits for the raid to finish and the camera to return to the wheel before the mask goes back
    // up and the pet button is pointed out.
    co_await WaitForCameraStatus(CameraStatus::Wheel);
    SetMaskActive(true);
    co_await GuideCheckPetNew();
}

engine::Routine PetGuide::GuideCheckPetNew() {
    co_await WaitForCameraStatus(CameraStatus::Wheel);
    co_await CheckPetNew();
}

// The pet window must announce itself before the carry step starts asking it for its elements.
engine::Routine PetGuide::CheckPetNew() {
    co_await WaitForCanAtiveGuide();
    co_await ShowFingerWithMask(GuideTargetID::PetButton, "", 0);
    co_await WaitForGuideEvent(GuideEvent::UIPetShow);
    co_await Guide2CarryNew();
    co_await GuideToSecondaryPanelNew();
}

engine::Routine PetGuide::Guide2CarryNew() {
    IPets& windows = Services::Get<IPets>();
    while (!windows.IsPetListVisible()) co_await engine::NextFrame{};
    engine::Transform* area = windows.GetTransForPetGuide(IPets::GuideTarget::carryArea);
    // Without a carry area the mask comes down so that it doesn't block the screen. This return
    // ends only the carry step: CheckPetNew still goes on to wait for the detail window.
    if (!area) {
        SetMaskActive(false);
        co_return;
    }
    co_await Wait4ClickSocketNew(area);
    // Looked up after the carry area has been tapped, then used for two taps: the first carries
    // the octopus, the second opens its details.
    engine::Transform* card = windows.FindPetCard(OctopusId);
    co_await Wait4CarryNew(card);
    co_await WaitForTime(CarriedPause);
    // This tap opens the octopus's details.
    Point(GuideTargetID::PetClickPet, card);
    co_await ShowFingerWithMask(GuideTargetID::PetClickPet, "", 0);
}

engine::Routine PetGuide::Wait4ClickSocketNew(engine::Transform* area) {
    Point(GuideTargetID::PetCarryArea, area);
    co_await WaitForTime(CarryPause);
    co_await ShowDialogListOnMask(Lines(CarryDialog));
    co_await ShowFingerWithMask(GuideTargetID::PetCarryArea, "", 0);
}

// The tap alone doesn't prove that the pet is carried, so this also waits until the pet data shows
// the octopus in the first carry place.
engine::Routine PetGuide::Wait4CarryNew(engine::Transform* card) {
    Point(GuideTargetID::PetClickPet, card);
    co_await ShowFingerWithMask(GuideTargetID::PetClickPet, "", 0);
    while (CarriedFirst() != OctopusId) co_await engine::NextFrame{};
}

// Polls until the detail window is the current one; the manager is fetched anew each frame, so its
// absence only prolongs the wait.
engine::Routine PetGuide::GuideToSecondaryPanelNew() {
    for (;;) {
        UIManager* windows = UIManager::Instance();
        if (windows && windows->CurrentWinId() == WinID::UIPetDetail) break;
        co_await engine::NextFrame{};
    }
    co_await WaitForTime(StepPause);
    co_await GuidePetInfoNew();
}

// Explains the heart, has the player tap its button, and holds until feedingFinished turns true
// before moving to the level-up button. That flag is not set here, so the guide stays at this
// point while it is false. Each ShowTopMask is paired with a HideTopMask once its finger step is
// over.
engine::Routine PetGuide::GuidePetInfoNew() {
    IPets& windows = Services::Get<IPets>();
    Point(GuideTargetID::PetEngery, windows.GetTransForPetGuide(IPets::GuideTarget::heart));
    Point(GuideTargetID::PetEngeryBtn, windows.GetTransForPetGuide(IPets::GuideTarget::heartClickBtn));
    co_await ShowDialogListOnMask(Lines(HeartDialog));
    ShowTopMask(GuideTargetID::PetEngery);
    co_await ShowFingerWithMask(GuideTargetID::PetEngeryBtn, "", 0);
    HideTopMask();
    while (!feedingFinished) co_await engine::NextFrame{};
    // Registered only after feeding, just before the finger needs it.
    Point(GuideTargetID::PetLeveUp, windows.GetTransForPetGuide(IPets::GuideTarget::levelUp));
    ShowTopMask(GuideTargetID::PetPatch);
    co_await ShowDialogList(Lines(LevelUpDialog));
    co_await ShowFingerWithMask(GuideTargetID::PetLeveUp, "", 0);
    HideTopMask();
}

void PetGuide::Exit() {
    GuideBase::Exit();
    // Sent after the base class has finished its own exit, so listeners run once that is done.
    EventCenter::Invoke(EventNames::FucUnlockGuideComplete);
}

void PetGuide::StopAudio() { GuideAudioPlayer::Instance().StopAudio(); }

// Waits for the next press anywhere on the screen, then hides the finger; the mask is left as it
// is.
engine::Routine PetGuide::CloseComponentsWhenTouch() {
    while (!engine::Input::GetMouseButtonDown(0)) co_await engine::NextFrame{};
    HideFinger();
}

// Ties this class to the Pet guide id, so it must run before the registry is asked for that guide.
void PetGuide::Register() { GuideRegistry::Register<PetGuide>(GuideID::Pet); }

}  // namespace game::pet
