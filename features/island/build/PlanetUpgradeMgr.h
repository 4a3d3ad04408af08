#pragma once
// The planet-upgrade offer ("planetUpgrade"): for a limited time, finishing an island
// within a range of islands earns an extra reward. The manager checks the offer
// (306500), claims earned rewards (306502) and keeps the reward, the range and the time
// left. The time left counts on the monotonic clock from the check reply's arrival, so a
// changed device clock neither ends nor stretches the offer.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/ComponentSingleton.h"
#include "engine/Routine.h"
#include "ui/WinClosed.h"

namespace game {
class RewardData;
class RewardDisplayInfo;
}  // namespace game

namespace game::island {

class PlanetUpgradeMgr : public ComponentSingleton<PlanetUpgradeMgr> {
public:
    static constexpr const char* LogTag = "PlanetUpgradeMgr";
    static constexpr const char* ActivityId = "planetUpgrade";

    using RewardCallback = std::function<void(std::shared_ptr<RewardDisplayInfo>)>;

    void OnAwake() override;

    // Sends the check; `callBack` (may be empty) learns whether the reply was good.
    void RequestData(std::function<void(bool)> callBack = {});
    // Claims the earned rewards; null to the callback when the offer is not shown or the
    // claim fails.
    void RequestReward(RewardCallback resultCallback);
    // Queues the display of claimed rewards for when the main content shows.
    void ShowUpgradeRewardWithTask(std::shared_ptr<RewardDisplayInfo> rewardInfo);
    // Opens the island-rush reward panel with the rewards and waits for it to open.
    engine::Routine DisplayReward(std::shared_ptr<RewardDisplayInfo> rewardInfo, WinCloseCallback<> onClose);

    // Seconds left: the check's remaining time less the whole seconds elapsed since it came.
    std::int64_t LeftTime() const;
    bool IslandLegal() const;
    bool IsTimeOver() const { return _isRequestBack && LeftTime() < 1; }
    void ShowIllegalTip() const;
    const std::shared_ptr<RewardData>& Reward() const { return _reward; }
    bool HasReward() const;

    // Seen by tests.
    int ClaimsSent() const { return _claimsSent; }

private:
    engine::Routine Check(std::function<void(bool)> callBack);
    engine::Routine ReadBackRoutine();
    engine::Routine Claim(RewardCallback resultCallback);

    std::shared_ptr<RewardData> _reward;
    std::int32_t _minPlanet = 0;
    std::int32_t _maxPlanet = 0;
    std::int64_t _remainTime = 0;
    double _backTime = 0;
    bool _isRequestBack = false;
    int _claimsSent = 0;
};

}  // namespace game::island
