#pragma once
// One attack from the spin that grants it to the return to the wheel: the target shown
// first, the target's island, the building choice, the shot (AttackMgr), the flight
// (AttackActionMgr), the result and the way back. Fed by the slot machine as its attack
// hand-over (Initialize, MoveToAttack); driven by the building buttons
// ("IslandButtonClick") and the target panel. Idle between attacks.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/attack/AttackMgr.h"
#include "features/slot/SlotHandOvers.h"

namespace game {

class AttackActionMgr;
class AttackInfoData;
class AttackIslandMgr;
class AttackResultData;
class ConfirmParms;
class GameAssetRequest;
class IslandData;
class StealMoney;

enum class AttackStatus : std::int32_t {
    Inactive = 0,
    Prepare = 1,
    Ready = 2,
    Shooting = 3,
    Flying = 4,
    FlyComplete = 5,
    Shooted = 6,
    Backing = 7,
};
std::string_view AttackStatusName(AttackStatus status);

class AttackController : public ComponentSingleton<AttackController>, public ISlotAttackHandOver, public IAttackShotFlow {
public:
    static constexpr const char* Tag = "AttackController";
    static constexpr const char* DropMoneyPath = "Common/DropMoney";
    static constexpr std::int32_t TargetBuildFinishCode = 128409;
    static constexpr float PanelDelaySeconds = 0.4f;
    static constexpr float FaceSeconds = 0.3f;
    static constexpr float DropSeconds = 2;
    static constexpr float ResumeDelaySeconds = 5;
    // An attack whose assets never arrive, or a share or subsidy that never answers,
    // ends this long after it began.
    static constexpr float GiveUpSeconds = 30;

    // ISlotAttackHandOver
    bool Initialize(const pb::SlotFireInfo& fireInfo) override;
    void MoveToAttack() override;

    // IAttackShotFlow
    std::shared_ptr<InteractTargetDataBase> CurrentTargetData() override { return _currentTarget; }
    void OnAttackFail(std::int32_t code) override;
    void OnAttackFailToTryAgain() override;
    void OnAttackRequestSuccess(const pb::SlotFireRsp& rsp) override;
    void StartShoot() override;

    void set_CurrentTargetData(std::shared_ptr<InteractTargetDataBase> target) { _currentTarget = std::move(target); }
    const std::shared_ptr<AttackInfoData>& AttackInfoDatas() const { return _infoData; }
    const std::shared_ptr<AttackResultData>& Result() const { return _result; }
    std::shared_ptr<IslandData> CurrentIslandData() const;
    const std::shared_ptr<IslandData>& IslandToShow() const { return _islandToShow; }
    std::int32_t GoalBuildingIndex() const { return _goalBuildingIndex; }
    void SetGoalBuildingIndex(std::int32_t index) { _goalBuildingIndex = index; }
    void StartRequest(std::int32_t index);
    bool HasFriendToAttack() const;
    AttackStatus Status() const { return _status; }
    void SetStatus(AttackStatus status);
    bool TargetComplete() const { return _targetComplete; }
    bool IsSharing() const { return _isSharing; }
    StealMoney* MoneyDrop() const { return _moneyDrop.get(); }
    engine::GameObject* Face() const { return _emojiGO.get(); }
    AttackActionMgr* Action() const { return _action.get(); }
    AttackIslandMgr* IslandMgr() const { return _islandMgr.get(); }

    // The target panel and the building buttons, hidden while a pet's quick buy shows and
    // shown again with the current target afterwards.
    static void HidePanels();
    void ShowPanels();
    // The building buttons' bubbles turn to gold (the shark's shell).
    static void Change2GoldBubble();

    void FatalError(const std::string& message);
    void OnShellFlyComplete();
    // The starfish of a result whose building the server repaired.
    void PetRepair();
    engine::Routine ShowAttackResult();
    void ChangeIsland(std::shared_ptr<IslandData> island);
    void BackToWheel();
    void OnConfirm();
    void OnShare();
    void DelayEnsureCallback();
    void Deactivate();
    std::shared_ptr<ConfirmParms> FormatParms();

    void OnAwake() override;
    void OnDestroyed() override;
    void OnEnable() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnRefreshFriendList();
    void OnBuildingClick(const std::int32_t& index);
    void ShowAgain(std::shared_ptr<InteractTargetDataBase> panelTarget, std::shared_ptr<IslandData> selectIsland);
    bool SubsidyEnabled() const;
    void ShowFace();
    engine::Routine SetUp();
    engine::Routine ChooseTarget();
    engine::Routine Attack();
    engine::Routine Requesting();
    engine::Routine Shooting();
    engine::Routine MoneyDropRoutine();
    engine::Routine Return();
    engine::Routine ResumeAfterDelay();
    engine::Routine GiveUpWaiting(float seconds);

    std::shared_ptr<InteractTargetDataBase> _currentTarget;
    std::shared_ptr<AttackInfoData> _infoData;
    std::shared_ptr<AttackResultData> _result;
    std::shared_ptr<ConfirmParms> _confirmParms;
    std::shared_ptr<IslandData> _islandToShow;
    engine::Ref<engine::GameObject> _emojiGO;
    engine::Ref<StealMoney> _moneyDrop;
    std::shared_ptr<GameAssetRequest> _dropRequest;
    engine::Ref<AttackActionMgr> _action;
    engine::Ref<AttackIslandMgr> _islandMgr;
    std::int32_t _goalBuildingIndex = -1;
    bool _targetComplete = true;
    AttackStatus _status = AttackStatus::Inactive;
    bool _isSharing = false;
    bool _aiming = false;
    bool _requestSucceeded = false;
    engine::RoutineHandle _resumeRoutine;
    engine::RoutineHandle _shareGiveUp;
};

}  // namespace game
