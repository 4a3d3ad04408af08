/*
 * Moves the shell and switches the effects of an attack. The shell flies by its rigid body:
 * FixedUpdate adds the stored force, brings a separate follower object along and ends the flight
 * at sea level with a splash, while a zero force leaves the shell idle. AttackShell and AttackBear
 * mostly toggle effect objects and fire animator triggers, passing over parts that are not set.
 * They hold no reference to each other: the landing reaches the bear through the
 * AttackShellHitLand event, which it subscribes to in Awake.
 */
#include "features/island/scene/AttackPieces.h"

#include <cmath>

#include "assets/AudioPlayer.h"
#include "assets/GlobalAssets.h"
#include "assets/ItemMotion.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Renderer.h"
#include "state/Global.h"

namespace game {

using engine::GameObject;
using engine::Vector3;

namespace {

// The render layer the scene's island camera draws.
constexpr int kIslandLayer = 8;

void SetActive(const engine::Ref<GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

void Trigger(const engine::Ref<engine::anim::Animator>& animator, const char* trigger) {
    if (animator) animator->SetTrigger(trigger);
}

// A layer belongs to a single object, so the whole tree below has to be walked for the model's
// parts to change with their root.
void SetLayerRecursive(GameObject& go, int layer) {
    go.set_layer(layer);
    for (engine::Transform* child : go.transform().children()) SetLayerRecursive(child->gameObject(), layer);
}

}  // namespace

// ---- Shell ----

void Shell::Reset() {
    set_LookAtFactor(Vector3{});
    set_ColliderEnabled(false);
    set_Velocity(Vector3{});
    set_EulerAnglesVelocity(Vector3{});
    force = Vector3{};
}

Vector3 Shell::Velocity() const {
    auto* body = gameObject().GetComponent<engine::Rigidbody>();
    return body ? body->velocity : Vector3{};
}

void Shell::set_Velocity(Vector3 v) {
    if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) body->velocity = v;
}

Vector3 Shell::EulerAnglesVelocity() const {
    auto* spin = gameObject().GetComponent<Autorotation>();
    return spin ? spin->eulerAnglesVelocity : Vector3{};
}

void Shell::set_EulerAnglesVelocity(Vector3 v) {
    if (auto* spin = gameObject().GetComponent<Autorotation>()) spin->eulerAnglesVelocity = v;
}

bool Shell::ColliderEnabled() const {
    auto* box = gameObject().GetComponent<engine::BoxCollider>();
    return box && box->enabled();
}

void Shell::set_ColliderEnabled(bool enabled) {
    if (auto* box = gameObject().GetComponent<engine::BoxCollider>()) box->set_enabled(enabled);
}

// Made on first use at the shell's position and given no parent, so it does not inherit the
// shell's movement or spin; FixedUpdate has to bring it along.
GameObject* Shell::Follower() {
    if (!_follower) {
        _follower = GameObject::Create("ShellFollower");
        _follower->transform().set_position(transform().position());
    }
    return _follower.get();
}

// Kept under the shared container rather than under the shell, because FixedUpdate deactivates the
// shell right after the splash is shown. Null when there is no prefab; the next call then tries
// again.
GameObject* Shell::Splash() {
    if (!_splash) {
        if (GameObject* prefab = Global::Assets().SplashPrefab()) {
            _splash = engine::Instantiate(*prefab, &Global::Assets().Container());
            _splash->SetActive(false);
        }
    }
    return _splash.get();
}

// The factor weighs each axis of the velocity: with velocity (3, 4, 0) and factor (1, 0, 1) the
// follower looks towards (3, 0, 0) from the shell and ignores the climb. A zero result gives no
// direction, so the last rotation stays.
void Shell::TurnFollower() {
    GameObject* follower = Follower();
    const Vector3 v = Velocity();
    const Vector3 ahead{v.x * _lookAtFactor.x, v.y * _lookAtFactor.y, v.z * _lookAtFactor.z};
    if (ahead != Vector3{}) follower->transform().LookAt(transform().position() + ahead);
}

void Shell::set_LookAtFactor(Vector3 factor) {
    if (factor == _lookAtFactor) return;
    _lookAtFactor = factor;
    TurnFollower();
}

// Knocks the shell back: a fifth of its velocity remains and v, times 15, becomes the force. With
// velocity (10, 0, 0) and v (0, 1, 0) that leaves velocity (2, 0, 0) and force (0, 15, 0) until
// PushBack replaces it.
void Shell::set_PushBackleForce(Vector3 v) {
    set_Velocity(Velocity() * 0.2f);
    force = v * 15;
    // The timer of an earlier push must not run on, or it would cut this push short.
    _pushBack.Stop();
    _pushBack = StartRoutine(PushBack());
}

engine::Routine Shell::PushBack() {
    co_await engine::Seconds{PushBackTimer};
    // From here on the shell is only pulled down, so it falls towards the sea plane.
    force = Vector3{0, -9.81f, 0};
}

void Shell::FixedUpdate() {
    if (force == Vector3{}) return;
    if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) body->AddForce(force);
    GameObject* follower = Follower();
    const Vector3 position = transform().position();
    Vector3 d = position - follower->transform().position();
    if (IsElasticFollow) {
        // The follower covers a part of the gap per physics step, capped in length. With speed 5
        // and maximum 1, a gap of 3 moves it 0.6, and a gap of 10 would give 2 but is cut to 1. A
        // larger speed value therefore follows more slowly; zero skips the division and leaves
        // only the cap.
        if (elasticFollowSpeed != 0) d = d * (1 / elasticFollowSpeed);
        if (d.magnitude() > maxFollowDistance) d = d.normalized() * maxFollowDistance;
        follower->transform().set_position(follower->transform().position() + d);
    } else {
        follower->transform().set_position(position);
    }
    // The fixed rotation takes precedence: while it is on, the look-at factor does not turn the
    // follower here.
    if (KeepFollowerUpward) {
        follower->transform().set_localEulerAngles({0, 180, 0});
    } else if (_lookAtFactor != Vector3{}) {
        TurnFollower();
    }
    // Deactivating comes last, since PlaySplash still reads the shell's position to place the
    // splash above or below it on the sea plane.
    if (position.y <= Global::seaPlaneY) {
        PlaySplash();
        gameObject().SetActive(false);
    }
}

void Shell::PlaySplash() {
    AudioPlayer::Play(SplashSound);
    if (GameObject* splash = Splash()) {
        const Vector3 p = transform().position();
        splash->transform().set_position({p.x, Global::seaPlaneY, p.z});
        splash->SetActive(true);
    }
}

// Contacts with other tags are ignored, and the shell itself does not react: what a defended hit
// means is left to the handler.
void Shell::OnContactEnter(const engine::Contact& contact) {
    if ((contact.otherTag == "Island" || contact.otherTag == "Pet") && onDefended) onDefended(*this, contact);
}

// The follower is no child of the shell, so it would stay in the scene if it were not destroyed
// here.
void Shell::OnDestroy() {
    if (_follower) engine::Destroy(_follower.get());
}

// ---- AttackShell ----

void AttackShell::Awake() {
    // Looked up once; without a spin component the angular velocity reads as zero and setting it
    // does nothing.
    if (_shellObj) _autoRotation = _shellObj->GetComponent<Autorotation>();
}

void AttackShell::StartBearEmerge() { EventCenter::Invoke(EventNames::AttackBearEmerge); }
// Shows nothing itself: AttackBear::OnShellHitLand answers the event and turns its own landing
// effect on.
void AttackShell::ShowHitLandAnimation() { EventCenter::Invoke(EventNames::AttackShellHitLand); }
void AttackShell::HideFlyIntoAnimation() { SetActive(_flyIntoAnimation, false); }
void AttackShell::ShowKickedOutAnimation() { SetActive(_kickedOutAnimation, true); }
void AttackShell::HideKickedOutAnimation() { SetActive(_kickedOutAnimation, false); }

void AttackShell::ResetShellObjectLayer() {
    if (_shellObj) SetLayerRecursive(*_shellObj, kIslandLayer);
}

void AttackShell::SetShellObjectLookAt(Vector3 targetPos) {
    if (!_shellObj) return;
    // An enabled animator could write the rotation again and undo the LookAt below.
    if (auto* animator = _shellObj->GetComponent<engine::anim::Animator>()) animator->set_enabled(false);
    _shellObj->transform().LookAt(targetPos);
    // The kick-out effect takes only the shell's turn about the vertical axis, offset by 194
    // degrees: a shell at 30 gives 224.
    if (_kickedOutAnimation)
        _kickedOutAnimation->transform().set_localEulerAngles({0, _shellObj->transform().localEulerAngles().y + 194, 0});
}

// Without a model object nothing changes, not even the scale. Mesh and texture are applied
// independently, each only if the model has the component or material for it.
void AttackShell::ReplaceShell(std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::assets::Texture2D> texture,
                               float scale) {
    if (!_modelObject) return;
    _modelObject->transform().set_localScale(Vector3::one() * scale);
    if (auto* filter = _modelObject->gameObject().GetComponent<engine::MeshFilter>()) filter->mesh = std::move(mesh);
    if (const auto& material = _modelObject->material()) material->SetTexture("_MainTex", std::move(texture));
}

Vector3 AttackShell::eulerAnglesVelocity() const { return _autoRotation ? _autoRotation->eulerAnglesVelocity : Vector3{}; }

void AttackShell::set_eulerAnglesVelocity(Vector3 v) {
    if (_autoRotation) _autoRotation->eulerAnglesVelocity = v;
}

// ---- AttackBear ----

void AttackBear::Awake() {
    EventCenter::AddListener(EventNames::AttackShellHitLand, {this, &AttackBear::OnShellHitLand}, this);
}

void AttackBear::OnShellHitLand() { ShowShellHitLandAnimation(); }

// The action is taken by value, so it lives in the routine's frame for the whole wait after the
// caller's temporary is gone.
engine::Routine AttackBear::After(float seconds, std::function<void()> action) {
    co_await engine::Seconds{seconds};
    action();
}

void AttackBear::Emerge() {
    SetActive(_launchPlatform, true);
    SetActive(_bear, true);
    StartRoutine(After(SayHelloDelay, [this] { PlaySayHelloAudio(); }));
}

void AttackBear::SayHello() { Trigger(_bearAnimator, "SayHello"); }
void AttackBear::PlaySayHelloAudio() { AudioPlayer::Play("Attack_BearSayHello.mp3"); }

void AttackBear::Attack() {
    Trigger(_bearAnimator, "Attack");
    // The hit effect waits two thirds of a second from the trigger, while the sound below starts
    // at once; a change to the attack clip's timing has to be matched in shootStartDelay.
    StartRoutine(After(shootStartDelay, [this] { ShowBearHitAnimation(); }));
    AudioPlayer::Play("Attack_BearStartAttack.mp3");
}

void AttackBear::ShowBearHitAnimation() { SetActive(_bearHitAnimation, true); }

void AttackBear::ShowStickHitShellAnimation() {
    SetActive(_stickHitShellAnimation1, true);
    SetActive(_stickHitShellAnimation2, true);
    AudioPlayer::Play("Attack_BearHitShell.mp3");
}

void AttackBear::ShowShellHitLandAnimation() { SetActive(_shellHitLandAnimation, true); }

void AttackBear::PlaySinkAnimation() {
    Trigger(_bearAnimator, "Sink");
    Trigger(_platformAnimator, "Sink");
}

void AttackBear::PlayRefloatAnimation() {
    Trigger(_bearAnimator, "Refloat");
    Trigger(_platformAnimator, "Refloat");
}

void AttackBear::PlayShellSwitchAnimation() {
    if (!_shellSwitchAnimation) return;
    // Switching on an object that is already on has no effect, so it goes off first to make the
    // animation start over.
    _shellSwitchAnimation->SetActive(false);
    _shellSwitchAnimation->SetActive(true);
}

// Falls back to the bear's own position when no launch point is set.
Vector3 AttackBear::GetShellLaunchStartPosition() const {
    return _shellLaunchPos ? _shellLaunchPos->position() : transform().position();
}

// A reference to a part of the prefab has to be listed here to be remapped for a clone.
// _autoRotation is not, because Awake derives it from _shellObj.
void AttackShell::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, _flyIntoAnimation);
    engine::Remap(map, _kickedOutAnimation);
    engine::Remap(map, _shellObj);
    engine::Remap(map, _modelObject);
}

void AttackBear::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, _bearAnimator);
    engine::Remap(map, _platformAnimator);
    engine::Remap(map, _shellLaunchPos);
    engine::Remap(map, _launchPlatform);
    engine::Remap(map, _bear);
    engine::Remap(map, _shellHitLandAnimation);
    engine::Remap(map, _bearHitAnimation);
    engine::Remap(map, _stickHitShellAnimation1);
    engine::Remap(map, _stickHitShellAnimation2);
    engine::Remap(map, _shellSwitchAnimation);
}

void AttackAssets::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, attackLabel);
    engine::Remap(map, attackShell);
    engine::Remap(map, attackBear);
}

}  // namespace game
