/*
 * Keeps one energy bottle and its prefab load in step with the "tili" offer through three statics:
 * the queued task, the load request and the standing bottle. ShowEntrance queues CreateEntrance,
 * which loads the prefab and instantiates it; the copy's Awake then registers itself and listens
 * for subsidy events. Those events recheck the offer and destroy the bottle once it may not
 * trigger, and OnComponentDestroy releases the load, which lets ShowEntrance work again.
 */
#include "features/adverts/AdvertisingEnergyBottleEntrance.h"

#include "assets/GameAssets.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "features/reward/RewardMgr.h"
#include "state/Button3D.h"
#include "state/GameTask.h"
#include "state/Global.h"

namespace game {

namespace {

constexpr const char* kNoEnergyScene = "tili";

// Set from the start of a load until the bottle goes, the load fails or Forget drops it, so a
// standing bottle also counts as taken in ShowEntrance.
std::shared_ptr<GameAssetRequest> s_energyEntranceRequest;
std::shared_ptr<GameTask> s_task;
engine::Ref<AdvertisingEnergyBottleEntrance> s_bottle;

void ReleaseRequest() {
    if (s_energyEntranceRequest) s_energyEntranceRequest->Unload();
    s_energyEntranceRequest.reset();
}

ISLAND_PROCESS_STATE("AdvertisingEnergyBottleEntrance", [] {
    s_energyEntranceRequest.reset();
    s_task.reset();
    s_bottle = {};
});

}  // namespace

bool AdvertisingEnergyBottleEntrance::IsTriggerAble() {
    SceneSubsidyMgr* mgr = SceneSubsidyMgr::Instance();
    return mgr && mgr->IsTriggerAble(kNoEnergyScene);
}

const std::shared_ptr<GameTask>& AdvertisingEnergyBottleEntrance::Task() { return s_task; }
const std::shared_ptr<GameAssetRequest>& AdvertisingEnergyBottleEntrance::Request() { return s_energyEntranceRequest; }

engine::Routine AdvertisingEnergyBottleEntrance::ShowEntrance() {
    // The task covers the wait for the predicate, the request covers the load and the standing
    // bottle; with one check alone a second bottle could be queued in the other phase.
    if (s_task || s_energyEntranceRequest) co_return;
    s_task = GameTask::Create(CreateEntrance(), [] { return RewardMgr::PushRewardShowPredicate(); },
                              TaskPriority::Default);
    s_task->Invoke();
}

void AdvertisingEnergyBottleEntrance::Forget() {
    s_task.reset();
    // A standing bottle still uses the loaded prefab, so its load stays until OnComponentDestroy.
    if (!s_bottle) ReleaseRequest();
}

engine::Routine AdvertisingEnergyBottleEntrance::CreateEntrance() {
    auto request = GameAssets::LoadAsync<engine::assets::Prefab>(AssetPath);
    // Stored before the wait, so Forget can unload a load in flight.
    s_energyEntranceRequest = request;
    co_await *request;
    const auto prefab = request->Get<engine::assets::Prefab>();
    // Forget may have cleared the static during the wait; the failure branch therefore compares it
    // with the local request before releasing.
    if (prefab && prefab->gameObject()) {
        engine::GameObject* root = engine::GameObject::Find(MainSceneName);
        engine::Instantiate(*prefab->gameObject(), root ? &root->transform() : &Global::MainScene());
    } else if (s_energyEntranceRequest == request) {
        // Without a bottle nothing would release the load, and a held load would refuse
        // every later bottle.
        ReleaseRequest();
    }
    // The task has run: the next opening of the offer may queue another.
    s_task.reset();
}

void AdvertisingEnergyBottleEntrance::Awake() {
    _transform = &transform();
    s_bottle = this;
    // The true also finds a button on an inactive child.
    if (auto* button = gameObject().GetComponentInChildren<Button3D>(true)) {
        button->OnPointerDown().Add({this, &AdvertisingEnergyBottleEntrance::OnPointerDown});
        button->OnClick().Add({this, &AdvertisingEnergyBottleEntrance::OnEntranceClick});
    }
    _animator = _bottleGo ? _bottleGo->GetComponent<engine::anim::Animator>() : nullptr;
    if (_animator) _animator->SetTrigger(ANI_SHOW);
    EventCenter::AddListener(EventNames::RefreshSceneSubsidyStatus,
                             {this, &AdvertisingEnergyBottleEntrance::RefreshSceneSubsidyStatus}, this);
    EventCenter::AddListener(EventNames::OnGetSceneSubsidyReward,
                             {this, &AdvertisingEnergyBottleEntrance::OnSubsidyReward}, this);
}

void AdvertisingEnergyBottleEntrance::OnComponentDestroy() {
    if (!_transform) return;  // never woke: a template's part holds no load
    if (s_bottle.get() == this) s_bottle = {};
    ReleaseRequest();
    s_task.reset();
}

void AdvertisingEnergyBottleEntrance::RemapReferences(const engine::CloneMap& map) {
    // A clone must point at its own model, not the template's; where the map has no copy, the
    // reference stays as it is.
    if (auto* copy = map.Map(_bottleGo.get())) _bottleGo = copy;
    if (auto* copy = map.Map(_idleEffectGO.get())) _idleEffectGO = copy;
}

void AdvertisingEnergyBottleEntrance::OnPointerDown() {
    if (_animator) _animator->SetTrigger(ANI_CLICK);
}

void AdvertisingEnergyBottleEntrance::OnEntranceClick() {
    // The offer may have lapsed since the bottle appeared, so each tap asks again.
    if (!IsTriggerAble()) return;
    if (SceneSubsidyMgr* mgr = SceneSubsidyMgr::Instance()) mgr->Trigger(kNoEnergyScene, {}, true, {});
}

void AdvertisingEnergyBottleEntrance::RefreshSceneSubsidyStatus() {
    if (!IsTriggerAble()) engine::Destroy(&gameObject());
}

void AdvertisingEnergyBottleEntrance::OnSubsidyReward(const std::string&) { RefreshSceneSubsidyStatus(); }

}  // namespace game
