#pragma once
// The one shot of an attack (command 800008): at most one request in flight, its reply
// handed to the attack flow that chose the target. The flow is the attack controller;
// until one is set, a shot has no target and nothing is sent.

#include <cstdint>
#include <functional>
#include <memory>

#include "core/ComponentSingleton.h"
#include "engine/Routine.h"

namespace pb {
class SlotFireReq;
class SlotFireRsp;
}  // namespace pb

namespace game {

class InteractTargetDataBase;

// The attack controller's side of a shot.
class IAttackShotFlow {
public:
    virtual ~IAttackShotFlow() = default;
    virtual std::shared_ptr<InteractTargetDataBase> CurrentTargetData() = 0;
    virtual void OnAttackFail(std::int32_t code) = 0;
    virtual void OnAttackFailToTryAgain() = 0;
    virtual void OnAttackRequestSuccess(const pb::SlotFireRsp& rsp) = 0;
    // The start-play handler of a good reply.
    virtual void StartShoot() = 0;
};

class AttackMgr : public ComponentSingleton<AttackMgr> {
public:
    static constexpr const char* Tag = "AttackMgr";
    // The friend is no longer one: the relation changed since the target was offered.
    static constexpr std::int32_t FriendChangedCode = 128406;

    void OnAwake() override;
    void ClearDataAndStatus() override;

    void SetFlow(IAttackShotFlow* flow) { _flow = flow; }
    IAttackShotFlow* Flow() const { return _flow; }

    // True when the current target may still be attacked; otherwise the pet waiting for
    // its skill's answer hears a failure and the flow gets 128406.
    bool PreCheckBeforeAttack(const std::function<void()>& callback = {});
    // A friend target must still be a friend outside the union (else a tip, false).
    static bool IsAttackRelationValid(const InteractTargetDataBase& target);
    static pb::SlotFireReq GetRequestShoot(const InteractTargetDataBase& target, std::int32_t buildingNumber);

    // Sends the shot at building `buildingIndex` (0-based) of the current target;
    // callback(true) exactly when a reply with code 0 came.
    engine::Routine RequestShoot(std::int32_t buildingIndex, std::function<void(bool)> callback);
    bool IsRequesting() const { return _requesting; }

private:
    // `failureShown`: the request layer has already shown a tip for a missing reply.
    void OnRequestAttackResult(const pb::SlotFireRsp* rsp, bool failureShown);
    // After a shot whose reply was lost: the attack is offered again only while the
    // server still holds it; otherwise it ends and the player's state is read anew.
    engine::Routine RefreshAfterLostShot();

    bool _requesting = false;
    IAttackShotFlow* _flow = nullptr;
};

}  // namespace game
