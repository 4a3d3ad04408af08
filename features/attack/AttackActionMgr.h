#pragma once
// The attack on screen: the label, bear and shell loaded once per attack, the camera
// from the wheel to the target island and back, the shell's ballistic flight to the
// chosen building, the shield breaking or the building hit, and the strikes of the pets
// that replace or reshape the shell. Lives on the attack island's scene object beside
// its Island and AttackIslandMgr; the attack controller drives it.

#include <cstdint>
#include <any>
#include <functional>
#include <memory>

#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
struct Mesh;
}  // namespace engine

namespace game {

class AttackBear;
enum class AttackStatus : std::int32_t;
class GameAssetRequest;
class Island;
class Shell;

// A shell's path from its start to a goal under the constant downward force.
struct ShellTrajectory {
    static constexpr float Gravity = 35;
    static constexpr float AboveGoal = 3;
    static constexpr float AboveStart = 2;

    engine::Vector3 goal;
    engine::Vector3 force{0, -Gravity, 0};
    engine::Vector3 velocity;
    float apex = 0;
    float riseTime = 0;
    float flightTime = 0;

    // The shield shows halfway down.
    float ShieldDelay() const { return riseTime + (flightTime - riseTime) * 0.5f; }
};

class AttackActionMgr : public ComponentSingleton<AttackActionMgr> {
public:
    static constexpr const char* AssetPath = "Common/Attack/AttackAssets";
    static constexpr const char* AnchorName = "Attack";
    static constexpr float ThrowSeconds = 0.73333335f;
    static constexpr float WheelEffectSeconds = 2.5f;
    static constexpr float ShakeSeconds = 0.4f;
    static constexpr float HitLead = 0.05f;
    // tan 70°: a rebound rises no steeper than that.
    static constexpr float MaxReboundSlope = 2.7474773f;
    static constexpr float ReboundSpeedFactor = 0.6f;
    static constexpr float ReboundDrag = 0.1f;
    static constexpr float RefloatShellSeconds = 0.33f;
    static constexpr float SharkShellSeconds = 0.5f;

    static ShellTrajectory CalculateTrajactory(engine::Vector3 start, engine::Vector3 goal);
    // The velocity after the shield: away from the building, flattened to 70°.
    static engine::Vector3 ReboundVelocity(engine::Vector3 shellPos, engine::Vector3 buildingPos,
                                           engine::Vector3 oldVelocity);
    static const char* BombPath(bool shark, bool eel);

    bool IsInitialized() const { return _isInitialized; }
    Island* island() const { return _island.get(); }
    engine::GameObject* AttackLabel() const { return _attackLabel.get(); }
    AttackBear* Bear() const { return _bear.get(); }
    Shell* CurrentShell() const { return _currentShell.get(); }
    engine::Transform* ModelAnchor() const;
    const ShellTrajectory& LastTrajectory() const { return _trajectory; }

    engine::Routine Initialize();
    engine::Routine MoveCameraToIsland();
    void TakeCannonAimAtTarget(bool aimAtPet, const std::function<void()>& complete);
    engine::Routine LaunchShell();
    engine::Routine PreLoadModelByResult();
    void OnShellDefended();
    void ResetShell(bool resetToNormal, bool resetActive);
    void DoOnAttackFail();
    void DisableShellAnimator();
    void SetShellRotationSpeed(engine::Vector3 speed);
    std::shared_ptr<GameAssetRequest> RequestBomb();
    engine::GameObject* InstantiateAndSetBomb(const std::shared_ptr<GameAssetRequest>& request);
    engine::Routine BackToWheel(engine::GameObject* emojiGO);

    // The pets' operations.
    engine::Routine ShootElectricEel();
    void ReplaceShellWithPet(std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::assets::Texture2D> texture,
                             float scale);
    void PlaySinkAnimation();
    void PlayRefloatAnimation();
    void SetPetEffectActive(bool) {}
    // The turtle rising in front of the shot (sooner when the eel strikes).
    void ShowTurtleSkill();
    // The turtle's effect, made by the first result it defends and kept.
    engine::GameObject* TurtleEffect() const { return _turtleEffect.get(); }

    void OnAwake() override;
    void OnDestroyed() override;
    void ClearDataAndStatus() override;

private:
    void OnStatus(const AttackStatus& status);
    void OnBearEmerge();
    engine::Vector3 GoalPoint() const;
    engine::Vector3 GoalBuildingPosition() const;
    engine::Routine KickedOut(float flightTime, float delay, float earlyStop);
    engine::Routine ShowShield(engine::Vector3 goal, float delay);
    engine::Routine BuildingHit(float flightTime);
    engine::Routine HitSound();
    engine::Routine ShieldFallback(float seconds);
    engine::Routine After(float seconds, std::function<void()> action);

    bool _isInitialized = false;
    engine::Ref<engine::GameObject> _modelAnchor;
    engine::Ref<Island> _island;
    engine::Ref<engine::GameObject> _attackLabel;
    engine::Ref<AttackBear> _bear;
    engine::Ref<Shell> _normalShell;
    engine::Ref<Shell> _currentShell;
    engine::Vector3 _shellStartPos;
    engine::Vector3 _shellStartAngles;
    engine::Vector3 _shellScale = engine::Vector3::one();
    std::shared_ptr<GameAssetRequest> _request;
    ShellTrajectory _trajectory;
    engine::RoutineHandle _shieldFallback;
    engine::Ref<engine::GameObject> _turtleEffect;
};

}  // namespace game
