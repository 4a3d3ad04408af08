#pragma once
// The raid: the spin outcome "steal". The player is shown another player's island,
// picks three of its buildings and takes the coins the server has already decided.
// Fed by the slot machine (Initialize, as its raid hand-over), started by "ToSteal",
// driven by the pick buttons ("IslandButtonClick") and by pet skills (OnSelect), told
// of a new cash king by its reply and by the "CKChange" push. Idle between raids.

#include <cstdint>
#include <any>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/slot/SlotHandOvers.h"

namespace pb {
class SlotStealCK;
class SlotStealRpcRsp;
}  // namespace pb

namespace game {

class ConfirmParms;
class GameAssetRequest;
class Island;
class IslandData;
class IslandLoader;
class StealAssets;
class StealData;
class StealIslandLoading;
class StealTargetData;

// The raid's panel as the controller drives it at its fixed points; the raid screen's
// panel, copied from the raid assets, implements it.
class IRaidPanel {
public:
    virtual ~IRaidPanel() = default;
    virtual void SetContent() = 0;
    // Starts the pick buttons' pop-up over the target's buildings.
    virtual void StartTargetBubbles() = 0;
    virtual void Show() = 0;
    virtual void HideSelf() = 0;
    virtual void OnSelect(std::int32_t index, std::shared_ptr<const StealData> resultData) = 0;
    virtual void HideAllBubble(std::function<void()> callBack) = 0;
};

enum class StealStatus : std::int32_t { Inactive = 0, Prepare = 1, Ready = 2, Stealing = 3, Stole = 4, Backing = 5 };
std::string_view StealStatusName(StealStatus status);

class StealController : public ComponentSingleton<StealController>, public ISlotStealHandOver {
public:
    static constexpr const char* AssetPath = "Steal/Steal";
    static constexpr std::int32_t Picks = 3;
    static constexpr float ResumeDelaySeconds = 5;

    bool Initialize(const pb::SlotStealTarget& target) override;
    void OnSelect(std::int32_t index);
    void RequestSteal(std::function<void(bool)> callBack);
    // Null changes nothing.
    void ChangeCashKing(const pb::SlotStealCK* ck);
    void BackToWheel();
    void ShowConfirmPanel();
    std::shared_ptr<ConfirmParms> FormatParms();
    void OnConfirm();
    void Deactivate();
    void DelayEnsureCallback();

    const std::shared_ptr<StealTargetData>& Target() const { return _target; }
    IRaidPanel* GetCashKingPanel() const;
    // The raid panel, hidden while a pet's quick buy shows and shown again afterwards.
    void HideCashKingPanel();
    void ShowCashKingPanel();
    std::int32_t StealTimes() const { return _stealTimes; }
    bool IsSelectedCK() const { return _isSelectedCK; }
    std::int32_t Multiple() const { return _multiple; }
    StealStatus Status() const { return _status; }
    void SetStatus(StealStatus status);
    bool IsInitialized() const { return _isInitialized; }
    bool IsRequesting() const { return _isRequesting; }
    const std::vector<std::shared_ptr<const StealData>>& Results() const { return _resultDataList; }
    // The total of the result dialog: the picks' coins times the target's multiple.
    std::int64_t TotalMoney() const;
    bool ResumePending() const { return _resumeRoutine.IsRunning(); }

    // Set in the scene; made under the controller when the scene has none.
    engine::Ref<Island> island;
    engine::Ref<IslandLoader> _islandLoader;

    void OnAwake() override;
    void OnDestroyed() override;
    void Start() override;
    void OnEnable() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnSteal();
    void OnSelectArgs(const std::int32_t& index);
    void OnCKChange(const pb::SlotStealCK& ck);
    // `failureShown`: the request layer has already shown a tip for this failure.
    void OnReply(const pb::SlotStealRpcRsp* rsp, bool failureShown, const std::function<void(bool)>& callBack);
    void Reveal(std::int32_t index);
    engine::Routine SetUp();
    engine::Routine IslandAndPanel();
    engine::Routine IslandRoutine();
    engine::Routine Raid();
    engine::Routine Prepare();
    engine::Routine Return();
    engine::Routine ResumeAfterDelay();
    engine::Routine RequestRoutine(std::function<void(bool)> callBack);
    // After a steal whose reply was lost: the raid is offered again only while the server
    // still holds it; otherwise it ends and the player's state is read anew.
    engine::Routine RefreshAfterLostSteal(std::function<void(bool)> callBack);

    std::shared_ptr<StealTargetData> _target;
    engine::Ref<engine::GameObject> _cashKingPanel;
    std::shared_ptr<IslandData> _islandData;
    std::int32_t _stealTimes = 0;
    std::vector<std::shared_ptr<const StealData>> _resultDataList;
    bool _isSelectedCK = false;
    StealStatus _status = StealStatus::Inactive;
    std::int32_t _multiple = 1;
    engine::Ref<StealIslandLoading> _islandLoading;
    engine::Ref<StealAssets> _assets;
    std::shared_ptr<GameAssetRequest> _request;
    bool _isRequesting = false;
    bool _isInitialized = false;
    bool _isCreatingIsland = false;
    engine::RoutineHandle _resumeRoutine;
};

}  // namespace game
