/*
 * Loads a dolphin manager and its dolphins, then sends small groups swimming across the sea at
 * intervals. The manager's set-up starts both loads, creates the manager from the first and gives
 * it an object pool from the second; until the pool is there, a group ends at once. Each dolphin
 * taken from the pool moves itself, repeats its jump and goes back to the pool when its swim is
 * over. The load requests are shared process-wide, and mark a manager as being made as well as
 * keeping what must be unloaded.
 */
#include "assets/DolphinMgr.h"

#include "assets/IDungeon.h"
#include "assets/IPets.h"
#include "core/ProcessState.h"
#include "core/Services.h"

#include "state/Global.h"
#include "assets/GameAssets.h"
#include "assets/GlobalAssets.h"
#include "core/KTDebug.h"
#include "core/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Sleep.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"

namespace game {

namespace {

constexpr const char* kTag = "DolphinMgr";

// Null at any stage: no request, no loaded prefab, or a prefab without an object.
engine::GameObject* TemplateOf(const std::shared_ptr<GameAssetRequest>& request) {
    auto prefab = request ? request->Get<engine::assets::Prefab>() : nullptr;
    return prefab ? prefab->gameObject() : nullptr;
}

// The templates of the manager being made (or made) and of its dolphins.
struct DolphinRequests {
    std::shared_ptr<GameAssetRequest> mgr, dolphin;
};
DolphinRequests& Requests() {
    static DolphinRequests requests;
    [[maybe_unused]] static const bool joined = ProcessState::Join("DolphinMgr.requests", [] { requests = {}; });
    return requests;
}
// The bundle layer forgets its loads in the same reset: drop them without unloading.
ISLAND_PROCESS_STATE("DolphinMgr.requests", [] { Requests() = {}; });

}  // namespace

// The path points are flat: their y is the world's z, and the height comes from the sea plane.
engine::Vector3 DolphinPos::Start() const { return {startPos.x, Global::seaPlaneY, startPos.y}; }
engine::Vector3 DolphinPos::End() const { return {endPos.x, Global::seaPlaneY, endPos.y}; }

// ---- DolphinMgr ----

engine::Routine DolphinMgr::Init() {
    // A load under way counts as a manager on its way.
    if (Instance() || Requests().mgr) co_return;
    // Both loads start before the first wait, so they run side by side, and they are recorded
    // before it, so a second call meanwhile returns early.
    auto requestMgr = GameAssets::LoadAsync<engine::assets::Prefab>(MgrPath);
    auto requestDolphin = GameAssets::LoadAsync<engine::assets::Prefab>(DolphinPath);
    Requests() = {requestMgr, requestDolphin};
    co_await requestMgr;
    engine::GameObject* mgrTemplate = TemplateOf(requestMgr);
    // During the wait a reset may have dropped these requests, or a later call replaced them; this
    // routine then must not create a manager.
    if (Requests().mgr != requestMgr) co_return;
    if (!mgrTemplate) {
        KTDebug::LogError(kTag, std::string("Load failed: ") + MgrPath);
        Reset();  // a later Init tries again
        co_return;
    }
    engine::GameObject* go = engine::Instantiate(*mgrTemplate);
    go->set_name("DolphinMgr");
    go->transform().SetParent(&Global::MainScene(), false);
    if (!go->GetComponent<DolphinMgr>()) go->AddComponent<DolphinMgr>();
    // The manager already exists while the dolphin loads. If that load fails, it stays without a
    // pool and shows no dolphins.
    co_await requestDolphin;
    engine::GameObject* dolphinTemplate = TemplateOf(requestDolphin);
    if (!dolphinTemplate) {
        KTDebug::LogError(kTag, std::string("Load failed: ") + DolphinPath);
        co_return;
    }
    // Looked up again because the manager may have been destroyed during the wait.
    if (DolphinMgr* mgr = Instance()) mgr->_pool = std::make_shared<ObjectPool>(dolphinTemplate, PoolSize, false);
}

bool DolphinMgr::CanShowDolphin() {
    GameCamera* rig = Global::Camera();
    return rig && rig->IsAlmostPlayOrIsland() && !Services::Get<IPets>().IsPetWindowActive()
           && !Services::Get<IDungeon>().HasBattleView();
}

// Clearing the requests after unloading also lets a later set-up start over.
void DolphinMgr::Reset() {
    DolphinRequests& requests = Requests();
    if (requests.mgr) requests.mgr->Unload();
    if (requests.dolphin) requests.dolphin->Unload();
    requests = {};
}

// The first group also waits one full gap.
void DolphinMgr::OnAwake() { timer = _restGap; }

void DolphinMgr::Update() {
    engine::CatchUpAtRest(*this);  // the dolphins only swim in the scene
    // While dolphins may not show, the countdown stands still and later goes on from where it
    // stopped.
    if (!CanShowDolphin()) return;
    timer -= engine::Time::deltaTime();
    if (timer > 0) return;
    timer = _restGap;
    if (!position.empty()) StartRoutine(Group());
}

engine::Routine DolphinMgr::Group() {
    // The reference into the list is used only before the first wait; the end points are copied,
    // so later changes to the list do not disturb a running group.
    const DolphinPos& path = position[engine::Random::Range(0, static_cast<int>(position.size()))];
    const bool forward = engine::Random::value() > 0.5f;
    const engine::Vector3 start = forward ? path.Start() : path.End();
    const engine::Vector3 end = forward ? path.End() : path.Start();
    // The upper bound is excluded, as the index pick above relies on, so a group has 1 to 3
    // dolphins.
    const int count = engine::Random::Range(1, 4);
    for (int i = 0; i < count; ++i) {
        // One offset, flattened to the sea plane, shifts both ends of the swim, so the group's
        // paths run parallel and at most _distanceGap from the chosen one.
        engine::Vector3 offset = engine::Random::onUnitSphere() * _distanceGap;
        offset.y = 0;
        if (!_pool) co_return;
        engine::GameObject* go = _pool->Retrive();
        if (!go) co_return;
        // The parent must be set before the dolphin's set-up, which places the splash under that
        // same parent.
        go->transform().SetParent(&transform(), true);
        Dolphin* dolphin = go->GetComponent<Dolphin>();
        if (!dolphin) dolphin = go->AddComponent<Dolphin>();
        dolphin->Init(_pool);
        dolphin->Swim(start + offset, end + offset);
        co_await engine::Seconds{0.3};
    }
}

void DolphinMgr::OnDestroyed() {
    StopAllRoutines();
    // Only the registered manager releases the shared loads; a duplicate being destroyed must not
    // unload what the live one uses.
    if (Existing() == this) Reset();
}

// ---- Dolphin ----

void Dolphin::Awake() {
    _anim = gameObject().GetComponent<engine::anim::Animator>();
    _triggerTimer = triggerGap;
}

void Dolphin::Init(std::shared_ptr<ObjectPool> pool) {
    _pool = pool;
    // A pooled dolphin comes through here on each reuse and keeps its first splash. The splash is
    // a sibling rather than a child, so it stays where it was put while the dolphin swims on.
    if (_splash) return;
    if (engine::GameObject* splash = Global::Assets().SplashPrefab()) {
        _splash = engine::Instantiate(*splash, transform().parent());
        _splash->SetActive(false);
    }
}

void Dolphin::Swim(engine::Vector3 start, engine::Vector3 end) {
    transform().set_position(start);
    transform().LookAt(end);
    // Swim time from distance and speed: 12 units at speed 3 take 4 seconds.
    _recycleTimer = (end - start).magnitude() / speed;
    gameObject().SetActive(true);
    if (_anim) _anim->SetTrigger(JUMP);
}

void Dolphin::Update() {
    engine::CatchUpAtRest(*this);
    const float dt = engine::Time::deltaTime();
    _recycleTimer -= dt;
    // Moves along the dolphin's own forward axis, which LookAt turned towards the end point.
    transform().set_position(transform().position() + transform().rotation() * engine::Vector3{0, 0, speed * dt});
    _triggerTimer -= dt;
    if (_triggerTimer > 0) return;
    // The end of the swim is noticed only when a jump is due, so the last jump interval runs out
    // first. A fresh dolphin with a gap of 2 s and a swim of 5 s jumps again at about 2 and 4 s
    // and is recycled at about 6 s.
    if (_recycleTimer <= 0) {
        if (_splash) _splash->SetActive(false);
        // The dolphin does not keep the pool alive; if the pool is gone, it just hides.
        if (auto pool = _pool.lock()) pool->Recycle(&gameObject());
        else gameObject().SetActive(false);
        return;
    }
    _triggerTimer = triggerGap;
    if (_anim) _anim->SetTrigger(JUMP);
}

// Reacts to the one message name it knows; the result tells the sender whether it was handled.
bool Dolphin::OnMessage(std::string_view method, std::string_view) {
    if (method != "Splash") return false;
    Splash();
    return true;
}

void Dolphin::Splash() {
    if (!_splash) return;
    // Switching off, moving and switching on again restarts a splash that is still showing, at the
    // new spot on the sea plane.
    _splash->SetActive(false);
    const engine::Vector3 p = transform().position();
    _splash->transform().set_position({p.x, Global::seaPlaneY, p.z});
    _splash->SetActive(true);
}

}  // namespace game
