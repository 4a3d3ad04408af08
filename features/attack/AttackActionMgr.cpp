/*
 * Puts an attack on screen in steps that the attack controller starts and waits for. Initialize
 * loads the prefab and builds anchor, label, shell and bear; MoveCameraToIsland brings the view
 * over; LaunchShell or ShootElectricEel plays the strike. A shell that ends in a hit or on the
 * shield reports through OnShellFlyComplete, while the eel's strike starts ShowAttackResult
 * itself. BackToWheel then returns the camera and calls ClearDataAndStatus, which destroys the
 * attack's objects so that the next Initialize builds them again. The steps share the object
 * references and _isInitialized, and since objects can vanish during a wait, the references are
 * tested before use.
 */
#include "features/attack/AttackActionMgr.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <functional>
#include <string>

#include "assets/AudioPlayer.h"
#include "assets/GameAssets.h"
#include "core/EventCenter.h"
#include "core/IslandData.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"
#include "features/attack/AttackController.h"
#include "features/attack/AttackPets.h"
#include "features/attack/AttackRecords.h"
#include "features/attack/IAttackPanels.h"
#include "features/island/scene/AttackPieces.h"
#include "features/island/scene/Island.h"
#include "features/island/scene/Shield.h"
#include "state/GameCamera.h"
#include "state/GameState.h"
#include "state/GameStateMgr.h"
#include "state/Global.h"
#include "state/IGuide.h"
#include "state/INavigation.h"
#include "state/PlayCamera.h"

namespace game {

using engine::Vector3;

namespace {

constexpr const char* FlightSound = "AttackCannonWhistle.mp3";

void SetMainVisible(bool visible) {
    if (GameStateMgr* states = GameStateMgr::Instance()) states->UIMainVisible().SetValue(visible, GameStateChannel::Attack);
}

engine::Transform* CameraTransform() {
    GameCamera* camera = Global::Camera();
    return camera ? &camera->transform() : nullptr;
}

// Clones the original and returns its T. A clone that lacks the component is destroyed at once, so
// no ownerless object stays in the scene. Null comes back both for a missing original and for a
// missing component, and callers must test for it.
template <class T>
T* Copy(engine::GameObject* original, engine::Transform* parent) {
    if (!original) return nullptr;
    engine::GameObject* go = engine::Instantiate(*original, parent, false);
    T* component = go->GetComponent<T>();
    if (!component) engine::Destroy(go);
    return component;
}

AttackController* Controller() { return AttackController::Instance(); }

}  // namespace

// Solves the arc from a chosen apex instead of a launch angle. With start and goal both at height
// 0 the apex is 3, so the rise takes sqrt(6 / 35), about 0.414 s, the fall takes the same, the
// flight lasts about 0.83 s and the upward speed is 6 / 0.414, about 14.5.
ShellTrajectory AttackActionMgr::CalculateTrajactory(Vector3 start, Vector3 goal) {
    ShellTrajectory t;
    t.goal = goal;
    // The higher of the two clearances wins: from y 5 to y 1 the candidates are 4 and 7, so the
    // apex is 7. Since it lies at least AboveStart over the start, rise stays positive and the
    // square root and division below are well defined.
    t.apex = std::max(goal.y + ShellTrajectory::AboveGoal, start.y + ShellTrajectory::AboveStart);
    const float rise = t.apex - start.y;
    t.riseTime = std::sqrt(2 * rise / ShellTrajectory::Gravity);
    const float fallTime = std::sqrt(2 * std::max(t.apex - goal.y, 0.0f) / ShellTrajectory::Gravity);
    t.flightTime = t.riseTime + fallTime;
    // Equals Gravity * riseTime, the speed that the downward force uses up exactly at the apex.
    t.velocity.y = t.riseTime > 0 ? 2 * rise / t.riseTime : 0;
    // No force acts sideways, so a constant speed of distance over flight time reaches the goal
    // just as the fall ends.
    if (t.flightTime > 0) {
        t.velocity.x = (goal.x - start.x) / t.flightTime;
        t.velocity.z = (goal.z - start.z) / t.flightTime;
    }
    return t;
}

// Aims from the building towards the shell, gives that direction 0.6 of the old speed and takes
// off a tenth of the old velocity. The slope limit applies to the direction before that last term,
// so a falling shell gains a little extra upward speed.
Vector3 AttackActionMgr::ReboundVelocity(Vector3 shellPos, Vector3 buildingPos, Vector3 oldVelocity) {
    Vector3 d = shellPos - buildingPos;
    const float r = std::sqrt(d.x * d.x + d.z * d.z);
    // Limits upward slope only; a shell below the building's origin keeps its negative y. For an
    // offset of (3, 20, 4), r is 5 and y drops from 20 to about 13.7.
    d.y = std::min(d.y, r * MaxReboundSlope);
    return d.normalized() * (oldVelocity.magnitude() * ReboundSpeedFactor) - oldVelocity * ReboundDrag;
}

// The shark is tested first, so it decides the effect if both flags are set.
const char* AttackActionMgr::BombPath(bool shark, bool eel) {
    if (shark) return "Effects/Effect_Bomb/BuildingSharkBomb";
    if (eel) return "Effects/Effect_Bomb/BuildingElectricBomb";
    return "Effects/Effect_Bomb/BuildingBomb";
}

// The controller adds an Island to this object before this component, and that one is picked up
// here; the AddComponent serves an object without one. ClearDataAndStatus runs last to set the
// idle state, and needs _island to be set by then.
void AttackActionMgr::OnAwake() {
    _island = gameObject().GetComponent<Island>();
    if (!_island) _island = gameObject().AddComponent<Island>();
    Global::attackIsland = _island.get();
    StartRoutine(_island->Hide(false));
    EventCenter::AddListener(EventNames::AttackStatus, {this, &AttackActionMgr::OnStatus}, this);
    EventCenter::AddListener(EventNames::AttackBearEmerge, {this, &AttackActionMgr::OnBearEmerge}, this);
    ClearDataAndStatus();
}

// The label needs no line of its own, because it was created as a child of the anchor and goes
// with it. The turtle effect is destroyed here and not in ClearDataAndStatus, as it is kept from
// one attack to the next.
void AttackActionMgr::OnDestroyed() {
    if (_request) _request->Unload();
    _request.reset();
    // Another manager may have registered its island in the meantime, so the global is cleared
    // only while it still points at this one.
    if (Global::attackIsland.get() == _island.get()) Global::attackIsland = nullptr;
    if (_modelAnchor) engine::Destroy(_modelAnchor.get());
    if (_bear) engine::Destroy(&_bear->gameObject());
    if (_normalShell) engine::Destroy(&_normalShell->gameObject());
    if (_turtleEffect) engine::Destroy(_turtleEffect.get());
}

void AttackActionMgr::OnStatus(const AttackStatus& status) {
    if (_island) _island->set_HideEffectActive(status != AttackStatus::Inactive);
}

void AttackActionMgr::OnBearEmerge() {
    if (_bear) _bear->Emerge();
}

engine::Transform* AttackActionMgr::ModelAnchor() const { return _modelAnchor ? &_modelAnchor->transform() : nullptr; }

// Builds the attack's objects over several frames to spread the cost of instantiating them. On a
// load failure it returns with _isInitialized still false; the controller's Attack notices that by
// its own time limit and takes the player back to the wheel.
engine::Routine AttackActionMgr::Initialize() {
    if (_isInitialized) co_return;
    if (!_modelAnchor) {
        _modelAnchor = engine::GameObject::Create(AnchorName);
        if (engine::Transform* camera = CameraTransform()) _modelAnchor->transform().SetParent(camera, true);
        _modelAnchor->SetActive(false);
    }
    if (!_request) _request = GameAssets::LoadAsync<engine::assets::Prefab>(AssetPath);
    // The local copy identifies the load this call waits for. It is const, so std::move cannot
    // empty it and it can still be compared and read after the wait.
    const auto request = _request;
    co_await std::move(request);
    // ClearDataAndStatus and OnDestroyed reset _request. If that happened during the load, this
    // call belongs to an ended attack and must not create objects for it.
    if (_request != request) co_return;
    const auto prefab = request->Get<engine::assets::Prefab>();
    AttackAssets* assets = prefab && prefab->gameObject() ? prefab->gameObject()->GetComponent<AttackAssets>() : nullptr;
    if (!assets) {
        KTDebug::LogError(LogTag(), std::string("the attack assets \"") + AssetPath + "\" could not be loaded");
        co_return;
    }
    co_await engine::NextFrame{};
    if (assets->attackLabel) {
        _attackLabel = engine::Instantiate(*assets->attackLabel, &_modelAnchor->transform(), false);
        _attackLabel->SetActive(false);
    }
    co_await engine::NextFrame{};
    _normalShell = Copy<Shell>(assets->attackShell.get(), nullptr);
    if (_normalShell) {
        engine::GameObject& shell = _normalShell->gameObject();
        shell.SetActive(false);
        // Angles and scale are kept as the prefab has them, because ResetShell writes them back
        // whenever the shell is prepared again.
        _shellStartAngles = shell.transform().localEulerAngles();
        _shellScale = shell.transform().localScale();
        shell.transform().SetParent(nullptr, true);
        // The callback holds a Ref and tests it, so a contact reported after the manager has gone
        // does nothing.
        engine::Ref<AttackActionMgr> self(this);
        _normalShell->onDefended = [self](Shell&, const engine::Contact&) {
            if (self) self->OnShellDefended();
        };
    }
    _currentShell = _normalShell;
    co_await engine::NextFrame{};
    _bear = Copy<AttackBear>(assets->attackBear.get(), nullptr);
    if (_bear) {
        _bear->transform().SetParent(nullptr, true);
        _bear->gameObject().SetActive(false);
        // ResetShell places the shell here. Without a bear the field keeps its earlier value, and
        // the launch falls back on it too.
        _shellStartPos = _bear->GetShellLaunchStartPosition();
    }
    co_await engine::NextFrame{};
    // Set last, after all the objects exist, because MoveCameraToIsland and the controller's
    // Attack take this flag as leave to use them.
    _isInitialized = true;
}

// Shows the attack's objects, hides the main interface, then moves the camera in two legs: to the
// wheel, where the attack effect plays for WheelEffectSeconds, and on to the prepare view. The
// controller awaits the whole of it before it sets Ready, so no building can be chosen while the
// camera is still on its way.
engine::Routine AttackActionMgr::MoveCameraToIsland() {
    if (_bear) _bear->gameObject().SetActive(true);
    if (_modelAnchor) _modelAnchor->SetActive(true);
    SetMainVisible(false);
    Services::Get<INavigation>().ShowNaviationPage(false, false);
    EventCenter::Invoke(EventNames::UIMainBuyActive, false);
    if (_attackLabel && !Services::Get<IGuide>().IsGuidingIncludeOptional()) _attackLabel->SetActive(true);
    co_await PlayCamera(CameraStatus::Wheel);
    while (!_isInitialized) co_await engine::NextFrame{};
    EventCenter::Invoke(EventNames::ShowAttackEffectOnWheel);
    co_await engine::Seconds{WheelEffectSeconds};
    co_await PlayCamera(CameraStatus::AttackPrepare);
    // Passing true switches the shell off after placing it; it is switched on again below, before
    // its emerge and landing animations start.
    ResetShell(false, true);
    if (_currentShell) {
        _currentShell->gameObject().SetActive(true);
        if (auto* look = _currentShell->gameObject().GetComponent<AttackShell>()) {
            look->StartBearEmerge();
            look->ShowHitLandAnimation();
            look->ResetShellObjectLayer();
        }
    }
}

// Calls complete before returning, so a caller has to set up its waiting state first, as
// Requesting does with _aiming.
void AttackActionMgr::TakeCannonAimAtTarget(bool, const std::function<void()>& complete) {
    if (complete) complete();
}

// Puts the current shell back at its launch pose under the anchor. resetToNormal first drops a
// substitute shell and returns the scale to one. resetActive true switches the object off, while
// false leaves its active state alone.
void AttackActionMgr::ResetShell(bool resetToNormal, bool resetActive) {
    if (resetToNormal) {
        _currentShell = _normalShell;
        _shellScale = Vector3::one();
    }
    if (!_currentShell) return;
    _currentShell->Reset();
    engine::Transform& shell = _currentShell->transform();
    // Detached first, so the position, scale and angles below are world values, whatever the shell
    // was attached to. It joins the anchor only after they are written.
    shell.SetParent(nullptr, true);
    shell.set_position(_shellStartPos);
    shell.set_localScale(_shellScale);
    shell.set_localEulerAngles(_shellStartAngles);
    if (_modelAnchor) shell.SetParent(&_modelAnchor->transform(), true);
    if (resetActive) _currentShell->gameObject().SetActive(false);
}

// Asks for inactive objects too, because ReplaceShellWithPet calls this while the shell is still
// switched off by ResetShell.
void AttackActionMgr::DisableShellAnimator() {
    if (!_currentShell) return;
    for (auto* animator : _currentShell->gameObject().GetComponentsInChildren<engine::anim::Animator>(true))
        animator->set_enabled(false);
}

void AttackActionMgr::SetShellRotationSpeed(Vector3 speed) {
    if (!_currentShell) return;
    if (auto* look = _currentShell->gameObject().GetComponent<AttackShell>()) look->set_eulerAnglesVelocity(speed);
}

// Brings the shell back to the launch point for another try. The collider is switched on again
// because a launch with a Damage result turns it off.
void AttackActionMgr::DoOnAttackFail() {
    if (!_currentShell) return;
    DisableShellAnimator();
    _currentShell->transform().SetParent(nullptr, true);
    _currentShell->transform().set_position(_bear ? _bear->GetShellLaunchStartPosition() : _shellStartPos);
    _currentShell->set_ColliderEnabled(true);
}

// The result is in the island's local space. InstantiateAndSetBomb uses it as a local position
// under the island, while the flight and the eel need world space and pass it through
// TransformPoint.
Vector3 AttackActionMgr::GoalPoint() const {
    AttackController* controller = Controller();
    const auto data = controller ? controller->CurrentIslandData() : nullptr;
    const int islandId = data ? data->islandId : 0;
    return Island::GetBombConfig(islandId, controller ? controller->GoalBuildingIndex() : 0);
}

// World position of the building itself, used as the centre the rebound leads away from. When no
// building object stands there, the configured goal point takes its place.
Vector3 AttackActionMgr::GoalBuildingPosition() const {
    AttackController* controller = Controller();
    engine::GameObject* building = _island && controller ? _island->GetBuilding(controller->GoalBuildingIndex()) : nullptr;
    return building ? building->transform().position() : transform().TransformPoint(GoalPoint());
}

// Waits out the bear's throw, releases the shell on a computed arc and then splits by result. A
// Damage result ends by the clock in BuildingHit; anything else, a missing result included, ends
// on the shield by contact or by timer.
engine::Routine AttackActionMgr::LaunchShell() {
    if (_bear) _bear->Attack();
    ResetShell(false, false);
    DisableShellAnimator();
    co_await engine::Seconds{ThrowSeconds};
    // The controller is already in Flying and waits for this report, so it is sent even without a
    // shell; otherwise the attack would stay there.
    if (!_currentShell) {
        if (AttackController* controller = Controller()) controller->OnShellFlyComplete();
        co_return;
    }
    // Nothing suspends between here and the last use of this reference, so the shell needs no
    // further test.
    Shell& shell = *_currentShell;
    shell.gameObject().SetActive(true);
    shell.transform().set_position(_bear ? _bear->GetShellLaunchStartPosition() : _shellStartPos);
    if (_bear) _bear->ShowStickHitShellAnimation();

    const Vector3 goal = GoalPoint();
    _trajectory = CalculateTrajactory(shell.transform().position(), transform().TransformPoint(goal));
    // The anchor hangs from the camera, so a shell still attached to it would be dragged along
    // when the camera moves.
    shell.transform().SetParent(nullptr, true);
    shell.gameObject().SetActive(true);
    shell.transform().set_localScale(_shellScale);
    shell.force = _trajectory.force;
    SetShellRotationSpeed(Vector3{-48, 0, 0});
    shell.set_LookAtFactor(Vector3{0.08f, 0.08f, 1});
    shell.set_Velocity(_trajectory.velocity);
    auto* look = shell.gameObject().GetComponent<AttackShell>();
    if (look) look->SetShellObjectLookAt(goal);
    StartRoutine(KickedOut(_trajectory.flightTime, 0.1f, 0.05f));
    AudioPlayer::Play(FlightSound);
    // Leaves the anchor and its label where they are while the camera goes to the target.
    // BackToWheel attaches it to the camera again.
    if (_modelAnchor) _modelAnchor->transform().SetParent(nullptr, true);
    shell.IsElasticFollow = true;
    shell.elasticFollowSpeed = 0.07f * 60;
    shell.KeepFollowerUpward = true;
    shell.maxFollowDistance = 0.18f;
    if (GameCamera* camera = Global::Camera()) camera->StartRoutine(camera->Play(CameraStatus::AttackTarget));

    AttackController* controller = Controller();
    const auto& result = controller ? controller->Result() : nullptr;
    const bool damage = result && result->resultType == SlotFireResultType::Damage;
    // With the collider off the shell flies through to the building and BuildingHit stops it. For
    // a defended shot the contact is what calls onDefended.
    shell.set_ColliderEnabled(!damage);
    if (!damage) {
        // The physics may miss the shield (a shell without a collider, a headless step):
        // the flight still ends once the shell would be down.
        if (_shieldFallback.IsRunning()) _shieldFallback.Stop();
        _shieldFallback = StartRoutine(ShieldFallback(_trajectory.flightTime));
        co_await ShowShield(goal, _trajectory.ShieldDelay());
    } else {
        StartRoutine(BuildingHit(_trajectory.flightTime));
    }
}

// Makes the turtle's effect ahead of the shot, as soon as the result says it will defend, and
// keeps it hidden. A later attack finds the same object and reuses it.
engine::Routine AttackActionMgr::PreLoadModelByResult() {
    AttackController* controller = Controller();
    const auto& result = controller ? controller->Result() : nullptr;
    if (result && result->IsTurtleDefend()) {
        if (!_turtleEffect) _turtleEffect = Services::Get<IAttackPets>().MakeEffect(IAttackPets::TurtleId, &transform());
        if (_turtleEffect) _turtleEffect->SetActive(false);
    }
    co_await engine::NextFrame{};
}

// Shows the kicked-out animation for the middle of the flight. With 0.83 s of flight, a delay of
// 0.1 and an early stop of 0.05 it stays for 0.68 s; if nothing is left after the two, it is
// hidden again straight away.
engine::Routine AttackActionMgr::KickedOut(float flightTime, float delay, float earlyStop) {
    auto* look = _currentShell ? _currentShell->gameObject().GetComponent<AttackShell>() : nullptr;
    if (!look) co_return;
    engine::Ref<AttackShell> shell(look);
    co_await engine::Seconds{delay};
    if (!shell) co_return;
    shell->ShowKickedOutAnimation();
    const float rest = flightTime - delay - earlyStop;
    if (rest > 0) co_await engine::Seconds{rest};
    if (shell) shell->HideKickedOutAnimation();
}

// Hides the shield, waits, then fits it to the goal building before showing it, so the fitting is
// not seen. LaunchShell passes the time at which the shell is halfway down; the eel passes 0 and
// gets it at once.
engine::Routine AttackActionMgr::ShowShield(Vector3 goal, float delay) {
    Shield* shield = _island ? _island->shield() : nullptr;
    if (!shield) co_return;
    engine::Ref<Shield> ref(shield);
    shield->gameObject().SetActive(false);
    if (delay > 0) co_await engine::Seconds{delay};
    if (!ref) co_return;
    AttackController* controller = Controller();
    ref->TransformScale(_island->GetBuilding(controller ? controller->GoalBuildingIndex() : 0), goal);
    ref->gameObject().SetActive(true);
}

engine::Routine AttackActionMgr::ShieldFallback(float seconds) {
    co_await engine::Seconds{seconds};
    OnShellDefended();
}

// Reached from the shell's contact and from the fallback timer. The first caller moves the
// controller on to FlyComplete, so the status test turns a second call into nothing and the result
// is shown once.
void AttackActionMgr::OnShellDefended() {
    AttackController* controller = Controller();
    if (!controller || controller->Status() != AttackStatus::Flying) return;
    if (_shieldFallback.IsRunning()) _shieldFallback.Stop();
    if (_currentShell) {
        Shell& shell = *_currentShell;
        if (Shield* shield = _island ? _island->shield() : nullptr) {
            // The break point is handed over in the island's local space, so the shell's world
            // position is converted first.
            shield->set_breakPosition(_island->transform().InverseTransformPoint(shell.transform().position()));
            shield->PlayBomb(nullptr);
        }
        AudioPlayer::Play("AttackShieldCrack.mp3");
        shell.set_Velocity(ReboundVelocity(shell.transform().position(), GoalBuildingPosition(), shell.Velocity()));
        SetShellRotationSpeed(Vector3{});
    }
    controller->OnShellFlyComplete();
}

// The caller owns the request and has to Unload it, after destroying the effect made from it.
std::shared_ptr<GameAssetRequest> AttackActionMgr::RequestBomb() {
    IAttackPets& pets = Services::Get<IAttackPets>();
    return GameAssets::LoadAsync<engine::assets::Prefab>(
        BombPath(pets.IsUsingPet(IAttackPets::SharkId), pets.IsUsingPet(IAttackPets::ElectricEelId)));
}

// Gives null when the prefab did not load or the island is gone. The effect is created active, and
// the caller must destroy it.
engine::GameObject* AttackActionMgr::InstantiateAndSetBomb(const std::shared_ptr<GameAssetRequest>& request) {
    const auto prefab = request ? request->Get<engine::assets::Prefab>() : nullptr;
    if (!prefab || !prefab->gameObject() || !_island) return nullptr;
    engine::GameObject* effect = engine::Instantiate(*prefab->gameObject(), &_island->transform(), false);
    effect->SetActive(true);
    effect->transform().set_localPosition(GoalPoint());
    return effect;
}

// Prepares the effect hidden while the shell flies, then swaps shell for explosion in a single
// step HitLead before landing: a flight of 0.83 s ends at the first frame from 0.78 s on.
engine::Routine AttackActionMgr::BuildingHit(float flightTime) {
    float elapsed = 0;
    const auto request = RequestBomb();
    co_await std::move(request);
    engine::Ref<engine::GameObject> effect(InstantiateAndSetBomb(request));
    if (effect) effect->SetActive(false);
    while (elapsed < flightTime - HitLead) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
    // The collider is off for this kind of shot, so nothing else would halt the shell. Force and
    // velocity are cleared along with hiding it.
    if (_currentShell) {
        _currentShell->force = Vector3{};
        _currentShell->set_Velocity(Vector3{});
        _currentShell->gameObject().SetActive(false);
    }
    if (effect) effect->SetActive(true);
    StartRoutine(HitSound());
    AttackController* controller = Controller();
    if (_island && controller) _island->StartRoutine(_island->CreatBuilding(controller->GoalBuildingIndex(), true));
    if (GameCamera* camera = Global::Camera()) camera->StartRoutine(camera->Shake(ShakeSeconds));
    // Reported before the explosion has finished, so the result starts to show while the effect
    // plays out.
    if (controller) controller->OnShellFlyComplete();
    while (effect && effect->activeSelf()) co_await engine::NextFrame{};
    // The loop above ends when the effect switches itself off. The instance goes before the
    // request is unloaded, because it uses that request's assets.
    if (effect) engine::Destroy(effect.get());
    if (request) request->Unload();
}

// Plays the destruction sound 0.4 s after the hit, if the building is marked as damaged and the
// island held in Global has an id of at most 2. A missing controller gives index -1, which the
// range test turns away.
engine::Routine AttackActionMgr::HitSound() {
    co_await engine::Seconds{0.4};
    AttackController* controller = Controller();
    const auto data = controller ? controller->CurrentIslandData() : nullptr;
    const int index = controller ? controller->GoalBuildingIndex() : -1;
    if (!data || index < 0 || index >= static_cast<int>(data->buildingDataList.size())) co_return;
    if (Global::islandData && Global::islandData->islandId <= 2 && !data->buildingDataList[static_cast<std::size_t>(index)].IsUndamage())
        AudioPlayer::Play("BuildDestoryed.mp3");
}

// Undoes the launch and the move to the island, then clears the attack. The clearing comes last
// because it destroys the anchor and empties the island, which can still be in view while the
// camera travels.
engine::Routine AttackActionMgr::BackToWheel(engine::GameObject* emojiGO) {
    engine::Ref<engine::GameObject> face(emojiGO);
    if (_modelAnchor)
        if (engine::Transform* camera = CameraTransform()) _modelAnchor->transform().SetParent(camera, true);
    co_await engine::Seconds{0.1};
    SetMainVisible(true);
    IAttackPanels& panels = Services::Get<IAttackPanels>();
    if (face) co_await panels.DestroyFace(face.get());
    panels.HideTargetUser();
    AudioPlayer::Play("AttackReturn.mp3");
    co_await PlayCamera(CameraStatus::Main);
    EventCenter::Invoke(EventNames::UIMainBuyActive, true);
    ClearDataAndStatus();
}

// Returns to the state before Initialize; it runs on awake and at the end of an attack. Instances
// are destroyed first, then the references are emptied, and the assets are unloaded after that.
void AttackActionMgr::ClearDataAndStatus() {
    _isInitialized = false;
    if (_shieldFallback.IsRunning()) _shieldFallback.Stop();
    if (_island) {
        _island->set_Data(nullptr);
        // A routine needs an active object to run on, so hiding the island is skipped while this
        // one is inactive.
        if (gameObject().activeInHierarchy()) _island->StartRoutine(_island->Hide(false));
    }
    if (_modelAnchor) {
        _modelAnchor->SetActive(false);
        engine::Destroy(_modelAnchor.get());
    }
    if (_attackLabel) engine::Destroy(_attackLabel.get());
    if (_bear) engine::Destroy(&_bear->gameObject());
    // Without a substitute both references name the same shell, and the comparison keeps it from
    // being destroyed twice.
    if (_currentShell && _currentShell != _normalShell) engine::Destroy(&_currentShell->gameObject());
    if (_normalShell) engine::Destroy(&_normalShell->gameObject());
    _modelAnchor = nullptr;
    _attackLabel = nullptr;
    _bear = nullptr;
    _normalShell = nullptr;
    _currentShell = nullptr;
    _shellScale = Vector3::one();
    if (_request) _request->Unload();
    // An Initialize that is still waiting compares its request with this field and gives up once
    // it has been emptied.
    _request.reset();
}

// ---- the pets ----

engine::Routine AttackActionMgr::ShootElectricEel() {
    engine::Ref<AttackActionMgr> self(this);
    auto request = RequestBomb();
    // Shared between the hit step, which stores the effect, and this routine, which destroys it
    // after the skill.
    auto effect = std::make_shared<engine::Ref<engine::GameObject>>();
    const Vector3 goal = GoalPoint() + Vector3::up() * 0.2f;
    AttackEelSteps steps;
    steps.moveCamera = [] {
        if (GameCamera* camera = Global::Camera()) camera->StartRoutine(camera->Play(CameraStatus::AttackTarget));
    };
    steps.shield = [self, goal] {
        AttackController* controller = Controller();
        if (self && controller && controller->Result() && controller->Result()->resultType == SlotFireResultType::Shield)
            self->StartRoutine(self->ShowShield(goal, 0));
    };
    steps.hit = [self, request, effect] {
        if (!self) return;
        if (GameCamera* camera = Global::Camera()) camera->StartRoutine(camera->Shake(ShakeSeconds));
        // A hit effect still loading is skipped; the rest of the hit goes on.
        if (request && request->IsDone()) *effect = self->InstantiateAndSetBomb(request);
        AttackController* controller = Controller();
        if (self->_island && controller)
            self->_island->StartRoutine(self->_island->CreatBuilding(controller->GoalBuildingIndex(), true));
        // No shell is in flight, so OnShellFlyComplete is passed over: the status goes from Flying
        // to Shooted without FlyComplete.
        if (controller) controller->StartRoutine(controller->ShowAttackResult());
    };
    engine::Routine skill = Services::Get<IAttackPets>().UseEelSkill(transform().TransformPoint(goal), std::move(steps));
    co_await std::move(skill);
    if (*effect) engine::Destroy(effect->get());
    if (request) request->Unload();
}

// Restarts the shell in its normal pose, then changes its look SharkShellSeconds later, while the
// bear's switch animation is under way. The delayed action holds its own shares of mesh and
// texture, so they last until it runs, and it tests manager and shell again first.
void AttackActionMgr::ReplaceShellWithPet(std::shared_ptr<engine::Mesh> mesh,
                                          std::shared_ptr<engine::assets::Texture2D> texture, float scale) {
    ResetShell(false, true);
    DisableShellAnimator();
    if (_currentShell) _currentShell->gameObject().SetActive(true);
    if (_bear) _bear->PlayShellSwitchAnimation();
    engine::Ref<AttackActionMgr> self(this);
    StartRoutine(After(SharkShellSeconds, [self, mesh, texture, scale] {
        if (!self || !self->_currentShell) return;
        if (auto* look = self->_currentShell->gameObject().GetComponent<AttackShell>()) look->ReplaceShell(mesh, texture, scale);
    }));
}

void AttackActionMgr::ShowTurtleSkill() { Services::Get<IAttackPets>().ShowTurtleSkill(&transform()); }

void AttackActionMgr::PlaySinkAnimation() {
    if (_currentShell) _currentShell->gameObject().SetActive(false);
    if (_bear) _bear->PlaySinkAnimation();
}

// Reverses PlaySinkAnimation. The shell comes back RefloatShellSeconds after the bear starts to
// rise, not together with it.
void AttackActionMgr::PlayRefloatAnimation() {
    if (_bear) _bear->PlayRefloatAnimation();
    engine::Ref<AttackActionMgr> self(this);
    StartRoutine(After(RefloatShellSeconds, [self] {
        if (self && self->_currentShell) self->_currentShell->gameObject().SetActive(true);
    }));
}

// The action is taken by value and therefore lives in the coroutine's frame; a temporary lambda
// with its captures stays valid through the wait.
engine::Routine AttackActionMgr::After(float seconds, std::function<void()> action) {
    co_await engine::Seconds{seconds};
    if (action) action();
}

}  // namespace game
