#pragma once
// The build manager: a tap on a building part becomes an upgrade or repair of one
// building of the player's island. The model changes at once (level up, coins taken,
// "Build" raised), then one planet operation per building confirms it; calls for
// different buildings overlap, one building never has two in flight. Coins and island
// of the reply with the newest server stamp are applied once the last call is back, the
// stars once every flying star has landed. A failed call with a reply refunds the coins
// and takes the server's island; one without a reply asks for a game-data refresh, so
// the island and the coins follow the server even though nothing was rolled back.
//
// The client calls it through static members that act on the one instance (and do
// nothing, or answer as an idle manager, without it).

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/ComponentSingleton.h"
#include "engine/Routine.h"
#include "features/island/build/ShowBuildInfo.h"

namespace pb {
class PlanetOperationReq;
class PlanetOperationRsp;
class UserPlanetInfo;
}  // namespace pb

namespace game {
class GameTask;
class IslandData;
}  // namespace game

namespace game::island {

class BuildMgr : public ComponentSingleton<BuildMgr> {
public:
    static constexpr const char* LogTag = "BuildMgr";
    // Islands have five buildings; the request flags have a place for each.
    static constexpr int RequestSlots = 5;
    static constexpr float FailTipInterval = 10.0f;
    static constexpr int CoinTaskPriority = -20;

    using ShowBuildInfo = island::ShowBuildInfo;

    using BuildCallback = std::function<void(bool)>;

    void OnAwake() override;
    void OnEnable() override;
    void OnDestroyed() override;

    // Upgrades or repairs building `index` (0-based); `callBack` (may be empty) gets false
    // when refused or failed, true when the server confirms a build or repair, and is not
    // called when the server answers Next.
    void UpgradeItem(int index, BuildCallback callBack);
    bool CheckCanUpdateItem(int index, int targetLevel) const;
    // The first building (1-based) that may go to its next level, whatever it costs; 0 when none.
    int FirstCanUpdate() const;
    bool IsRequesting() const;
    bool IsAllStartFlyComplete() const { return _isStartFlyList.empty(); }
    bool HaveBuildings() const;
    // Opens the last-island window when the island is complete and the last one.
    bool CheckIslandMax();
    void HandleUIBuildVisibility(bool visible, bool showAni);
    bool ForceHideBuildPart() const { return _forceHideBuildPart; }
    // Places a mini shield on the building (the mini-shield data's number); `callback`
    // runs after a successful reply, `onOutcomeUnknown` (may be empty) when the reply was
    // lost and the shield may or may not have been placed.
    engine::Routine UseMiniShield(int buildingIndex, std::function<void()> callback,
                                  std::function<void()> onOutcomeUnknown = {});
    // Sends the planet operation and handles its reply (also the client's pass request,
    // which has no building).
    engine::Routine RequestPlanetOperation(std::shared_ptr<pb::PlanetOperationReq> request, std::int64_t price,
                                           BuildCallback callBack);

    // ---- what the client calls, on the instance ----
    static void CalculateBuildNum();
    // Buildings whose next level the player can pay now; -1 before the first count.
    static int CanBuildNum();
    static void Show();
    static void SetForceHideBuildPartState(bool force);
    static engine::Routine RequestPlanetOperation(std::shared_ptr<pb::PlanetOperationReq> request, int price,
                                                  std::function<void()> callback);

    // Seen by tests.
    double LastStamp() const { return _lastTime; }
    int PendingStarFlights() const { return static_cast<int>(_isStartFlyList.size()); }

private:
    void MarkTime(const pb::PlanetOperationRsp& reply, std::int64_t time);
    void HandleBuildRepairSuccessOperation(const pb::PlanetOperationReq& request, const pb::PlanetOperationRsp& reply);
    void CheckBuildings(const pb::PlanetOperationRsp& reply, int index, int level);
    void CheckMoneyNotEnoughTask(int index, int level);
    void CheckMoneyNotEnough(int index, int level);
    void OnMoneyNotEnough(std::int64_t price);
    void OnRequestFail(const pb::PlanetOperationRsp* reply, std::int64_t price);
    void OnRequestComplete(const pb::PlanetOperationRsp* reply);
    engine::Routine HandlePassIslandOperation(std::shared_ptr<pb::PlanetOperationRsp> reply);
    engine::Routine ResumeStarNum(std::int64_t star);
    // After a build without a readable reply: the game data read anew; the stars still
    // in flight then land without adding to the count read back.
    engine::Routine ReadBackAfterLanding();
    void DoCalculateBuildNum();

    void OnMoneyChanged();
    void OnMiniShieldBeAttacked(const std::int32_t& index);
    void OnStarFlyComplete();

    int _canBuildNum = -1;
    std::vector<bool> _isStartFlyList;
    int _landingsToUndo = 0;  // stars in flight a read-back has counted already
    std::array<bool, RequestSlots> _isRequestings{};
    bool _forceHideBuildPart = false;
    std::shared_ptr<GameTask> _task;
    float _lastNoInternetTime = -100.0f;
    engine::RoutineHandle _resumeStarCor;
    double _lastTime = 0;
    std::int64_t _money = 0;
    std::shared_ptr<pb::UserPlanetInfo> _userPlanetInfo;
};

}  // namespace game::island
