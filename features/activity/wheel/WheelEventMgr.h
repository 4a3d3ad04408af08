#pragma once
// The wheel event: the detail call (303000) and the level rewards (303002), its four
// tables, and the points heard from "ActivityStatistic". With the bar on the spin
// screen (its progress handler set) a gain is queued as a game task that the bar plays;
// without it the points are added at once and a level change shows the server's
// rewards later. Registers the two records' classes with the activity factory.
//
// Read first: RequestDetailData, OnEventTrigger, StartIncreaseProgressTask.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"
#include "features/activity/wheel/ActDataWheelEvent.h"
#include "features/reward/RewardDisplayInfo.h"
#include "proto/ConfigKeys.h"

namespace game::activity {

enum class RequestDataStatus : std::int32_t { None = 0, Requesting = 1, Back = 2 };

class WheelEventMgr : public ComponentSingleton<WheelEventMgr> {
public:
    static constexpr const char* LogTag = "WheelEventMgr";
    static constexpr std::int32_t DetailCommand = 303000;
    static constexpr std::int32_t RewardCommand = 303002;
    static constexpr const char* BaseConfigKey = pb::ConfigKeys::WheelEventBaseConfig;
    static constexpr const char* LevelConfigKey = pb::ConfigKeys::WheelEventLevelsConfig;
    static constexpr const char* ScoreConfigKey = pb::ConfigKeys::WheelEventScoreConfig;
    static constexpr const char* LimitedConfigKey = pb::ConfigKeys::WheelEventLimitedRewardConfig;
    static constexpr int IconTimeout = 20;

    using RewardMap = std::map<std::int32_t, RewardDisplayInfoPtr>;
    using ProgressIncreaseHandler = std::function<void(std::int32_t increment, std::function<void()> onIncreaseDone)>;

    void OnAwake() override;
    void ClearDataAndStatus() override;

    // The records' classes in the activity factory.
    static void RegisterKinds(Owner owner);

    bool IsDataBack() const { return _requestDataStatus == RequestDataStatus::Back; }
    RequestDataStatus Status() const { return _requestDataStatus; }
    const std::shared_ptr<ActDataWheelEvent>& Data() const { return _data; }

    void Init(std::shared_ptr<ActDataWheelEvent> data);
    engine::Routine RequestDetailData(bool isRetry);
    // Once the running detail call has ended (the all-complete follow-up).
    engine::Routine RequestDetailDataAfterRunning();
    engine::Routine RequestLevelReward(std::function<void(RewardMap)> callback);
    engine::Routine RequestWheelEventConfig();

    void SetupProgressIncreaseHandler(ProgressIncreaseHandler handler) { _progressIncreaseHandler = std::move(handler); }
    bool HasProgressIncreaseHandler() const { return static_cast<bool>(_progressIncreaseHandler); }

    bool IsScoreConfigOnline(BehaviorType scoreID) const;
    std::string EntranceIconUrl() const;
    std::shared_ptr<engine::assets::Sprite> EntranceIconSprite();
    void DownloadWheelEventScoreIcon();
    std::string GetRemainTime() const;

    void StartIncreaseProgressTask(std::int32_t increment);
    void OnGetUnclaimedRewardResult(const RewardMap& map);

private:
    // After a level claim whose reply was lost: the levels, and the coins and energy the
    // rewards may have given, as the server holds them.
    engine::Routine ReadBack();
    void OnNewbieGuideFinish();
    void OnEventTrigger(const std::string& name);
    void OnRequestSuccessRetry();

    std::shared_ptr<ActDataWheelEvent> _data;
    RequestDataStatus _requestDataStatus = RequestDataStatus::None;
    bool _isDownloadingEntranceIcon = false;
    std::shared_ptr<engine::assets::Sprite> _entranceIconSprite;
    ProgressIncreaseHandler _progressIncreaseHandler;
};

}  // namespace game::activity
