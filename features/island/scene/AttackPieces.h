#pragma once
// The 3D pieces an attack on another island is played with: the physics shell flying
// from the cannon to the target (Shell, on a box collider and a rigid body), its model
// with the fly-in and kick-out effects (AttackShell), the bear on its launch platform
// that strikes the shell away (AttackBear), and the holder of their assets
// (AttackAssets, "Common/Attack/AttackAssets"). The attack flow owns the sequence; these
// do what it asks, with the timings it relies on. Engine thread only.

#include <any>
#include <functional>
#include <memory>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Routine.h"

namespace engine {
class MeshRenderer;
struct Mesh;
}  // namespace engine

namespace game {

class Autorotation;

class AttackAssets : public engine::Component {
public:
    void RemapReferences(const engine::CloneMap& map) override;
    static constexpr const char* AssetPath = "Common/Attack/AttackAssets";
    engine::Ref<engine::GameObject> attackLabel, attackShell, attackBear;
};

class Shell : public engine::Component, public engine::ContactListener {
public:
    static constexpr float PushBackTimer = 0.13f;
    static constexpr const char* SplashSound = "WaterSplash.mp3";

    // Added to the body at every physics step; zero: at rest, the step does nothing.
    engine::Vector3 force;
    bool IsElasticFollow = false;
    float elasticFollowSpeed = 5;
    bool KeepFollowerUpward = false;
    float maxFollowDistance = 1;
    // The attack flow's handler of a shell that touched a shield ("Island") or a pet.
    std::function<void(Shell&, const engine::Contact&)> onDefended;

    void Reset();
    engine::Vector3 Velocity() const;
    void set_Velocity(engine::Vector3 v);
    engine::Vector3 EulerAnglesVelocity() const;
    void set_EulerAnglesVelocity(engine::Vector3 v);
    bool ColliderEnabled() const;
    void set_ColliderEnabled(bool enabled);
    engine::Vector3 LookAtFactor() const { return _lookAtFactor; }
    void set_LookAtFactor(engine::Vector3 factor);
    void set_PushBackleForce(engine::Vector3 v);
    engine::GameObject* Follower();
    engine::GameObject* Splash();

    void FixedUpdate() override;
    void OnDestroy() override;
    void OnContactEnter(const engine::Contact& contact) override;

private:
    void PlaySplash();
    void TurnFollower();
    engine::Routine PushBack();

    engine::Vector3 _lookAtFactor;
    engine::Ref<engine::GameObject> _follower;
    engine::Ref<engine::GameObject> _splash;
    engine::RoutineHandle _pushBack;
};

class AttackShell : public engine::Component {
public:
    void RemapReferences(const engine::CloneMap& map) override;
    engine::Ref<engine::GameObject> _flyIntoAnimation, _kickedOutAnimation, _shellObj;
    engine::Ref<engine::MeshRenderer> _modelObject;

    void StartBearEmerge();
    void ShowHitLandAnimation();
    void HideFlyIntoAnimation();
    void ShowKickedOutAnimation();
    void HideKickedOutAnimation();
    void ResetShellObjectLayer();
    void SetShellObjectLookAt(engine::Vector3 targetPos);
    void ReplaceShell(std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::assets::Texture2D> texture, float scale);
    engine::Vector3 eulerAnglesVelocity() const;
    void set_eulerAnglesVelocity(engine::Vector3 v);

    void Awake() override;

private:
    engine::Ref<Autorotation> _autoRotation;
};

class AttackBear : public GameComponent {
public:
    void RemapReferences(const engine::CloneMap& map) override;
    static constexpr float shootStartDelay = 2.0f / 3.0f;
    static constexpr float shootDelay = 11.0f / 15.0f;
    static constexpr float SayHelloDelay = 0.88f;
    static float GetWaitForShellTime() { return 1.5f; }

    engine::Ref<engine::anim::Animator> _bearAnimator, _platformAnimator;
    engine::Ref<engine::Transform> _shellLaunchPos;
    engine::Ref<engine::GameObject> _launchPlatform, _bear;
    engine::Ref<engine::GameObject> _shellHitLandAnimation, _bearHitAnimation, _stickHitShellAnimation1,
        _stickHitShellAnimation2, _shellSwitchAnimation;

    void Emerge();
    void SayHello();
    void PlaySayHelloAudio();
    void Attack();
    void ShowBearHitAnimation();
    void ShowStickHitShellAnimation();
    void ShowShellHitLandAnimation();
    void PlaySinkAnimation();
    void PlayRefloatAnimation();
    void PlayShellSwitchAnimation();
    engine::Vector3 GetShellLaunchStartPosition() const;

    void Awake() override;

private:
    void OnShellHitLand();
    engine::Routine After(float seconds, std::function<void()> action);
};

}  // namespace game
