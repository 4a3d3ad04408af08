/*
 * Decides when an offer's button is visible and what a tap on it does. A refresh runs Init, then
 * DoRefreshStatus, which applies the result of IsActive to the object; variants override these
 * steps and keep the flow. A tap goes to OnClick, which asks IsActive again before triggering the
 * offer, except for the stored offers, which open their window directly. The managers are looked
 * up at each use, and a missing SceneSubsidyMgr counts as no offer.
 */
#include "screens/adverts/SceneSubsidyEntrance.h"

#include "assets/IDungeon.h"
#include "assets/SkeletonGraphic.h"
#include "core/CoroutineProxy.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "features/adverts/SceneSubsidyType.h"
#include "features/pet/PetData.h"
#include "features/pet/PetMgr.h"
#include "features/reward/PropFlyDestinationAnchor.h"
#include "screens/adverts/ISlingshotGuide.h"
#include "state/GameCamera.h"
#include "core/UserData.h"
#include "state/Global.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

bool IsTriggerAble(const std::string& type) {
    SceneSubsidyMgr* mgr = SceneSubsidyMgr::Instance();
    return mgr && mgr->IsTriggerAble(type);
}

void Trigger(const std::string& type, const std::string& extraReportParam = {}) {
    if (SceneSubsidyMgr* mgr = SceneSubsidyMgr::Instance()) mgr->Trigger(type, {}, false, extraReportParam);
}

// The pets' skill selector is off during the novice tutorial.
bool SkillSelectorEnabled() { return !(Global::userData && Global::userData->IsOnNoviceGuide()); }

// Without a camera the answer is None, which is neither of the two preparation states, so the
// pet-energy button stays hidden.
CameraStatus CameraNow() {
    GameCamera* camera = Global::Camera();
    return camera ? camera->Status() : CameraStatus::None;
}

}  // namespace

// ---- the base ----

void SceneSubsidyEntrance::Init() {
    // The cached pointer doubles as the "already done" mark. Awake and RefreshStatus both come
    // here, and a second pass would bind the tap twice, so that one tap triggered two offers.
    if (_gameObject) return;
    _gameObject = &gameObject();
    _transform = &transform();
    if (_button) _button->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &SceneSubsidyEntrance::OnClick));
    // Runs after the caching because overrides use _transform.
    OnAwake();
}

engine::Routine SceneSubsidyEntrance::RefreshStatus(bool isOnAppear) {
    // An entrance whose object starts inactive may be refreshed before its Awake has run, and
    // DoRefreshStatus needs _gameObject.
    Init();
    co_await DoRefreshStatus(isOnAppear);
}

engine::Routine SceneSubsidyEntrance::DoRefreshStatus(bool /*isOnAppear*/) {
    _gameObject->SetActive(IsActive());
    co_return;
}

// An entrance without a key is never shown. "slingshot" and "dungeon" must also wait until their
// guides are over; for other keys the manager's answer is enough.
bool SceneSubsidyEntrance::IsActive() {
    if (_sceneType.empty() || !IsTriggerAble(_sceneType)) return false;
    if (_sceneType == "slingshot" && Services::Get<ISlingshotGuide>().NeedGuidePlay()) return false;
    if (_sceneType == "dungeon" && Services::Get<IDungeon>().IsGuiding()) return false;
    return true;
}

void SceneSubsidyEntrance::OnClick() {
    // Asked again because the offer may have lapsed since the last refresh showed the button.
    if (IsActive()) Trigger(_sceneType);
}

void SceneSubsidyEntrance::Awake() { Init(); }
void SceneSubsidyEntrance::OnEnable() { OnEntranceEnable(); }
void SceneSubsidyEntrance::OnDisable() { OnEntranceDisable(); }

void SceneSubsidyEntrance::OnComponentDestroy() {
    OnEntranceDestory();
}

void SceneSubsidyEntrance::RemapReferences(const engine::CloneMap& map) {
    // A button inside the cloned tree is replaced by its copy; one outside has no copy and is
    // kept. Without this the clone would listen to the original's button.
    if (auto* copy = map.Map(_button.get())) _button = copy;
}

// ---- the lottery ----

void SceneSubsidyEntrance_Lottery::RemapReferences(const engine::CloneMap& map) {
    SceneSubsidyEntrance::RemapReferences(map);
    if (auto* copy = map.Map(_redPoint.get())) _redPoint = copy;
}

engine::Routine SceneSubsidyEntrance_Lottery::DoRefreshStatus(bool isOnAppear) {
    // The red point follows the fixed "lottery" key, while the button's own visibility follows
    // _sceneType in the base.
    if (_redPoint) _redPoint->SetActive(IsTriggerAble(SceneType));
    co_await SceneSubsidyEntrance::DoRefreshStatus(isOnAppear);
}

// ---- pet energy ----

bool SceneSubsidyEntrance_RecoverPetEnergy::IsActive() {
    if (!SkillSelectorEnabled() || !IsTriggerAble(SceneType)) return false;
    const CameraStatus status = CameraNow();
    // From here on the status is one of two values, so "not AttackPrepare" below can only mean
    // StealPrepare.
    if (status != CameraStatus::AttackPrepare && status != CameraStatus::StealPrepare) return false;
    const pet::PetMgr* pets = pet::PetMgr::Instance();
    if (!pets) return false;
    return !pets->IsAllOwnPetCanUseSkill(status == CameraStatus::AttackPrepare ? pet::PetUseScene::attack
                                                                               : pet::PetUseScene::steal);
}

void SceneSubsidyEntrance_RecoverPetEnergy::OnClick() {
    if (!IsActive()) return;
    // IsActive has just passed, so the camera is in one of the two preparation states and the
    // report names the matching one.
    Trigger(SceneType, CameraNow() == CameraStatus::AttackPrepare ? SceneSubsidyExtraParamKey::Attack
                                                                   : SceneSubsidyExtraParamKey::Steal);
}

// ---- stored offers ----

void SceneSubsidyEntrance_Storage::OnAwake() {
    engine::Transform* spine = _transform->Find(SpineName);
    // Without the "Spine" child the entrance still works: _spine stays empty and ShowFlyDone ends
    // at once.
    if (!spine) return;
    if (auto* anchor = spine->gameObject().GetComponent<PropFlyDestinationAnchor>())
        anchor->SetParam({}, [this] { OnPropFlyDone(); });
    _spine = spine->gameObject().GetComponent<SkeletonGraphic>();
}

void SceneSubsidyEntrance_Storage::OnPropFlyDone() { StartRoutine(ShowFlyDone()); }

// Plays the opening once, waits for its end and then returns to the loop. The reference is tested
// again after the wait because the graphic can be destroyed in the meantime.
engine::Routine SceneSubsidyEntrance_Storage::ShowFlyDone() {
    engine::Ref<SkeletonGraphic> spine = _spine;
    if (!spine) co_return;
    spine->ChangeAnimation(OpenAnimation, false, 1);
    co_await spine->WaitForCompletion();
    if (spine) spine->ChangeAnimation(LoopAnimation, true, 1);
}

// Before the first opening, adverts must be enabled for the button to show. Afterwards stored
// offers alone are enough, and an empty list hides it in both cases.
bool SceneSubsidyEntrance_Storage::IsActive() {
    SceneSubsidyMgr* mgr = SceneSubsidyMgr::Instance();
    if (!mgr) return false;
    return (_hasOpened || mgr->IsEnableAdTrigger({})) && !mgr->GetStorageDataList().empty();
}

void SceneSubsidyEntrance_Storage::OnClick() {
    // Opens even when the shown state is stale.
    if (UIManager* windows = UIManager::Instance())
        CoroutineProxy::Start(windows->OpenWin(WinID::UIAdvertisingStorage));
    // Has no visible effect until the next refresh calls IsActive.
    _hasOpened = true;
}

}  // namespace game
