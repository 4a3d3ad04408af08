#pragma once
// The island championship ("starComp"): the check (306200), the final reward (306202),
// the stage rewards (306204) and the ranking (306206), the score rules of
// "StarCompZhuanpanNew.bytes", and the points heard from "ActivityStatistic". The first
// points of a championship join it; later points are added to the own row (a prediction
// the next ranking replaces), flown to the entrance, and may overtake the player above,
// which plays the rank rise. One rank timer polls the ranking; it belongs to the
// manager and stops with it. Registers the record's class with the activity factory.
//
// Read first: OnActivityStatistic, EnterChampion, RequestRankingData, InitData.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"
#include "features/activity/championship/IslandChampionshipData.h"
#include "proto/ConfigKeys.h"

namespace pb {
class StarCompStageRewardRsp;
}

namespace game::activity {

class ActDataIslanChampion;

class IslandChampionshipMgr : public ComponentSingleton<IslandChampionshipMgr> {
public:
    static constexpr const char* LogTag = "IslandChampionshipMgr";
    static constexpr std::int32_t CheckCommand = 306200;
    static constexpr std::int32_t RewardCommand = 306202;
    static constexpr std::int32_t StageRewardCommand = 306204;
    static constexpr std::int32_t RankListCommand = 306206;
    static constexpr const char* ScoreConfigKey = pb::ConfigKeys::IslandChampionWheelEventCfg;
    static constexpr const char* HitSound = "PointHit.mp3";
    static constexpr std::int64_t RequestRankTimerGap = 900;
    static constexpr std::int64_t RequestRankGapOnFailed = 300;
    static constexpr std::int64_t RequsetRankNormalGap = 60;
    // After an arrival that finished a progress, the rank rise waits this long.
    static constexpr float ProgressWait = 2;

    void OnAwake() override;

    static void RegisterKinds(Owner owner);

    // ---- what the others read ----
    IslandChampionshipData& Data() { return _data; }
    const IslandChampionshipData& Data() const { return _data; }
    IslandChampionshipStatus ChampionshipStatus() const { return _data.ChampionshipStatus; }
    // Raises "IslandChampionStatusChange" when the value changes.
    void SetChampionshipStatus(IslandChampionshipStatus status);
    std::int32_t SelfRankIndex() const { return _data.Rank; }
    bool Inited() const { return _inited; }
    // Seconds to the end, negative after it; 0 without a record.
    std::int64_t ChampionshipLeftTime() const;
    bool HasReward() const;
    bool HasStageReward() const;
    const std::shared_ptr<engine::assets::Sprite>& ScoreIconSprite() const { return _scoreIconSprite; }
    bool IsSocialTypeActive(std::string_view wheelType) const;
    const std::shared_ptr<ActDataIslanChampion>& ActData() const { return _actData; }
    bool IsCfgBack() const { return _isCfgBack; }
    bool IsEnteringNewChampion() const { return _isEnterNewChamp; }
    bool IsRankTimerRunning() const { return _rankTimer.IsRunning(); }
    bool IsCountDownRunning() const { return _countDown.IsRunning(); }
    std::int64_t LastRequestRankStamp() const { return _lastRequestRankStamp; }

    // ---- flows ----
    // The entry panel before joining, else the rank panel; then the analytics record.
    engine::Routine Enter();
    // The start-up task: Enter when the record is over with a reward left to take.
    static engine::Routine TryPopReward();
    engine::Routine GetStageReward(std::int32_t stageId, std::function<void(bool)> callback);
    // The callback hears whether the reward panel may close: true when the server paid,
    // and when the reply was lost (the competition is read back; no second claim).
    engine::Routine RequestRewardData(std::function<void(bool)> callback);
    engine::Routine RequestBaseData(bool needShowErrorTips);
    engine::Routine RequestConfig();
    engine::Routine RequestRankingData(bool requestImidiate);
    // The group of the next stage, else the nearest lower one; null for none.
    StarcompStageRewardGroupData* GetCurStageRewardGroupData();
    // The end acknowledged: status None, the record refreshed, the reward request sent.
    void ReCheckData();

    // The record's creation: keeps it and starts InitData on the manager.
    void StartInitData(std::shared_ptr<ActDataIslanChampion> record);
    engine::Routine InitData(std::shared_ptr<ActDataIslanChampion> record);

    IslandChampionshipType Type = IslandChampionshipType::None;
    bool StageRewardOpend = false;
    // A rank rise is pending or playing; the entrance clears it after its effect.
    bool IsWaitOrPlayingRankRise = false;

private:
    // After a reward or a stage claim whose reply was lost: the competition and its stages,
    // and the coins and energy the rewards may give, as the server holds them.
    engine::Routine ReadBack();
    void OnActivityStatistic(const std::string& name);
    void OnSkinDownloadComplete(const std::string& skin);
    engine::Routine EnterChampion(std::int32_t points);
    void ShowCollectAnim(std::int32_t points);
    engine::Routine ShowProgressAnimat();
    bool CheckExceedLastRank();
    void CheckRankRise();
    engine::Routine ReqireRankRise();
    // Plays the entrance's rank-up effect; false without an entrance.
    bool PlayEntranceRankUp();
    engine::Routine WaitRankUpEffect();
    void StartRankTimer();
    engine::Routine RankTimer();
    void StartCountDown();
    engine::Routine StartChampionshipCountDown();
    engine::Routine ShowRewardAndUpdateStage(std::shared_ptr<const pb::StarCompStageRewardRsp> rsp, std::int32_t level);
    static std::int64_t Now();

    IslandChampionshipData _data;
    std::shared_ptr<ActDataIslanChampion> _actData;
    std::shared_ptr<engine::assets::Sprite> _scoreIconSprite;
    bool _inited = false;
    bool _isCfgBack = false;
    bool _isEnterNewChamp = false;
    std::int64_t _lastRequestRankStamp = 0;
    std::int32_t _lastRank = 0;
    bool _hasFinishProgress = false;
    bool _collectionAllArriveFinish = false;
    float _collectionAnimFiniTime = 0;
    engine::RoutineHandle _rankTimer;
    engine::RoutineHandle _countDown;
};

}  // namespace game::activity
