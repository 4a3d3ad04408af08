#pragma once
// What the slot machine hands over to features above or beside it: an attack result to
// the attack flow, a raid result to the raid flow, the low-energy offers to the scene
// subsidies. The slot owns these services; until their features provide them, a
// hand-over is refused (the result is then not valid and shows nothing) and no offer is
// made.

#include <functional>
#include <string>
#include <string_view>

namespace pb {
class SlotFireInfo;
class SlotStealTarget;
}  // namespace pb

namespace game {

class ISlotAttackHandOver {
public:
    static constexpr std::string_view ServiceName = "ISlotAttackHandOver";
    static ISlotAttackHandOver& Null();
    virtual ~ISlotAttackHandOver() = default;

    // AttackController.Initialize: false refuses the attack.
    virtual bool Initialize(const pb::SlotFireInfo& fireInfo) = 0;
    // Starts the attack flow when the attack controller is idle and the wheel shows.
    virtual void MoveToAttack() = 0;
};

class ISlotStealHandOver {
public:
    static constexpr std::string_view ServiceName = "ISlotStealHandOver";
    static ISlotStealHandOver& Null();
    virtual ~ISlotStealHandOver() = default;

    // StealController.Initialize: false refuses the raid.
    virtual bool Initialize(const pb::SlotStealTarget& target) = 0;
};

class ISceneSubsidy {
public:
    static constexpr std::string_view ServiceName = "ISceneSubsidy";
    static ISceneSubsidy& Null();
    virtual ~ISceneSubsidy() = default;

    virtual bool IsTriggerAble(std::string_view scene) = 0;
    // The scene's extra parameter, empty when there is none.
    virtual std::string GetSceneData(std::string_view scene) = 0;
    // Offers the scene's subsidy (`isAuto`: the offer shows its reward at once); `onDone`
    // runs once the offer has ended, whatever its outcome, also when none was made.
    virtual void Trigger(std::string_view scene, const std::string& param, bool isAuto = false,
                         std::function<void()> onDone = {}) = 0;
    // Offers the no-energy scene when one can be offered.
    virtual void TryTriggerNoEnergyScene() = 0;
};

}  // namespace game
