#pragma once
// The coin mine's entry, exit and requests. Entering covers the screen with clouds, asks
// the server for the mine, loads the mine scene, moves the camera to it and opens the
// mine window; leaving unloads the scene 0.3 s later. `Data` is dropped at logout.

#include <functional>
#include <memory>

#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/main/coinmine/SavingPotData.h"
#include "proto/ConfigKeys.h"

namespace pb {
enum LoginType : int;
}

namespace game {

class GameAssetRequest;

class SavingPotMgr : public ComponentSingleton<SavingPotMgr> {
public:
    static constexpr const char* LogTag = "SavingPotMgr";
    static constexpr const char* UnlockId = "mineShell";
    static constexpr const char* ScenePath = "SavingPot/SavingPot";
    static constexpr const char* ConfigKey = pb::ConfigKeys::GoldMineConfig;
    static constexpr float UnloadDelay = 0.3f;

    std::shared_ptr<SavingPotData> Data;
    // The window's claim animation is running: the HUD flies coins meanwhile.
    bool isUIOnClaim = false;

    // Whether a claim animation runs now (false without a manager).
    static bool IsUIOnClaim();

    void Enter();
    void Exit(bool backToMain);
    void RequestData();
    engine::Routine RequestDatas(std::function<void(bool)> callBack);
    engine::Routine RequestConfig();
    void ParseConfig(const pb::ShellConfigAry* config);
    engine::Routine OpenResource();
    engine::Routine PrepareRsc();
    void UnloadRsc();
    engine::Routine DelayUnloadRsc();
    engine::Routine OnExit(bool backToMain);

    bool CanUpgrade() const { return Data && Data->IsCanUpgrade(); }
    bool IsMoneyFull() const { return Data && Data->MoneyIsFull(); }
    engine::GameObject* SceneObject() const { return _islandObj.get(); }

    void ClearDataAndStatus() override;
    void OnAwake() override;
    void OnDestroyed() override;

private:
    void OnLogout(const ::pb::LoginType&);
    // After an upgrade or a claim whose reply was lost: the mine and the coins.
    engine::Routine ReadBackRoutine();

    std::shared_ptr<GameAssetRequest> _request;
    engine::Ref<engine::GameObject> _islandObj;
};

}  // namespace game
