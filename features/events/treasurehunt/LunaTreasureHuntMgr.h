#pragma once
// The treasure hunt ("luna"): its model, the configuration (305000), info (305002), play
// (305004) and stage-claim (305006) calls, the big-win broadcast 4000, the entrance's red
// point and where the score icons fly after a play. The windows (194 main view, 195 map,
// 196 card group) read the model through the manager and ask it for every request.
// Registers the record's class and broadcast 4000 while it lives; jump type 103 opens
// the main view, which the composition root registers with the manager as its owner.
//
// Read first: Init, RequsetInfoData, RequestPlay, RequestStageReward.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/EventNames.h"
#include "core/JsonUtils.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/activity/ActivityName.h"
#include "features/events/common/TimedEventMgr.h"
#include "features/events/treasurehunt/LunaTreasureHuntData.h"
#include "features/reward/IPropIconFlights.h"

namespace game::activity {
class ActivityData;
}

namespace game::treasurehunt {

class ActDataLunaTreasureHunt;

class LunaTreasureHuntMgr
    : public TimedEventMgr<LunaTreasureHuntMgr, ActDataLunaTreasureHunt, activity::ActivityName::LunaTreasureHunt> {
public:
    static constexpr const char* LogTag = "LunaTreasureHuntMgr";
    static constexpr std::int32_t ConfigCommand = 305000;
    static constexpr std::int32_t InfoCommand = 305002;
    static constexpr std::int32_t PlayCommand = 305004;
    static constexpr std::int32_t StageRewardCommand = 305006;
    static constexpr std::int32_t BroadcastId = 4000;
    static constexpr int MaxFlyIconCount = 10;
    static constexpr float FlyDuration = 0.35f;
    static inline const TypedOwnedEventName<std::int64_t> ScoreChangeEventName =
        EventNames::AfterPropertyChanged.With("lunaScore");

    void OnAwake() override;

    LunaTreasureHuntData TreasureHuntData;
    std::shared_ptr<activity::ActivityData> ActData;
    int CurrentFocusIndex = 0;
    bool IsNewOnLine = false;

    bool IsConfigBack() const { return _isConfigBack; }
    bool IsInfoBack() const { return _isInfoBack; }
    bool IsActive() const;

    void Init(std::shared_ptr<activity::ActivityData> actData, bool isNewOnLine);
    engine::Routine RequestConfig(bool forceRequest);
    engine::Routine RequsetInfoData(std::function<void(bool)> callback);
    engine::Routine RequestPlay(LunaPlayParam param);
    engine::Routine RequestStageReward(int levelID, std::function<void()> requestCallback, std::function<void()> callback);

    void SetCurrentFocusIndex(int index) { CurrentFocusIndex = index; }
    int GetBetNum(int delta) const;
    void HandleBroadcastMsg(const Json& param);
    bool IsShowRedNotice() const;
    void SetIsNewOnline() { IsNewOnLine = false; }
    void SetLuckyBoxIconSprite(engine::ui::Image* image, const LunaStageRewardItemData& data) const;
    void RegistEffectTarget(engine::Transform* target);
    engine::Transform* EffectTarget() const { return _effectTarget.get(); }
    std::optional<PropIconFlight> GetPropertyIconFlyParam(std::int64_t rewardNum) const;
    void OnRefreshRedDot();

private:
    // After a play or a stage claim whose reply was lost: the event, and the coins and
    // energy its cost and prizes move, as the server holds them.
    engine::Routine ReadBack();
    void OnPassNewIsland();
    void OnScoreChanged(const std::int64_t& score);

    bool _isConfigBack = false;
    bool _isInfoBack = false;
    engine::Ref<engine::Transform> _effectTarget;
};

}  // namespace game::treasurehunt
