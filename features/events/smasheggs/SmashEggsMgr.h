#pragma once
// The smash-eggs event ("guess"): its three tables, its four remote calls (360800 info,
// 360802 open, 360804 paid revive, 360806 exit), hammers earned from game actions, the
// go panel offered when they are full, and the window the player lands in
// (ToSmashEggs). Registers its record class and jump type 89 while it lives; the
// windows (147 to 152) read the model through GetSmashEggsData and ask the manager for
// every request.
//
// Read first: ToSmashEggs, RequestSmashEgg, GainIncrease.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ReportDataBase.h"
#include "engine/Routine.h"
#include "features/activity/ActivityName.h"
#include "features/events/common/TimedEventMgr.h"
#include "features/events/smasheggs/ActDataSmashEggs.h"
#include "features/events/smasheggs/SmashEggsData.h"

namespace game {
class GameTask;
class RewardDisplayInfo;
}  // namespace game

namespace game::smasheggs {

enum class RequestDataStatus : std::int32_t { None = 0, Requesting = 1, Back = 2 };

class SmashEggsMgr : public TimedEventMgr<SmashEggsMgr, ActDataSmashEggs, activity::ActivityName::SmashEggs> {
public:
    static constexpr const char* LogTag = "SmashEggsMgr";
    static constexpr std::int32_t InfoCommand = 360800;
    static constexpr std::int32_t OpenCommand = 360802;
    static constexpr std::int32_t ReviveCommand = 360804;
    static constexpr std::int32_t ExitCommand = 360806;
    static constexpr std::int32_t MaxFlyIcons = 10;
    static constexpr int GoPanelPriority = -100;
    // An open that failed before the server answered.
    static constexpr std::int32_t NoReply = INT32_MIN;
    // The reply was lost and the run could not be read back either: the server may have
    // opened the egg, so a main view showing the round before it closes rather than offer
    // that egg again. Once the run is read back, the open is told as its reply would have
    // told it (a prize, the troublemaker), or as a failure when the server opened nothing.
    static constexpr std::int32_t ReplyLost = INT32_MIN + 1;

    using ResultCallback = std::function<void(bool)>;
    using SmashCallback = std::function<void(std::int32_t ret, bool isTroublemaker, std::vector<RewardDetailPtr> rewards,
                                             std::int32_t rewardIndex, bool isMaxReward)>;
    using ExitCallback = std::function<void(std::shared_ptr<RewardDisplayInfo>)>;

    void OnAwake() override;
    void ClearDataAndStatus() override;

    void InitMgr(std::shared_ptr<ActDataSmashEggs> data);
    engine::Routine RequestConfig(ResultCallback callback = {});
    engine::Routine RequestInfo(ResultCallback callback = {});

    SmashEggsData& GetSmashEggsData() { return _smashData; }
    const SmashEggsData& GetSmashEggsData() const { return _smashData; }
    const std::shared_ptr<ActDataSmashEggs>& EntranceData() const { return _entranceData; }
    RequestDataStatus ConfigStatus() const { return _configStatus; }
    bool IsInRequestInfo() const { return _inRequestInfo; }
    bool HasGoPanelTask() const { return _goPanelTask != nullptr; }
    bool NeedShowNotice() const { return _smashData.CurStatus != SmashEggsStatus::InCollectingHammer; }

    void ShowWillExpireTipsIfNeed();
    engine::Routine ToSmashEggs(bool isFromEntrance, bool forceFreshInfo);
    engine::Routine EnterSmashEggsMainView();
    engine::Routine RequestSmashEgg(EggPosition pos, SmashCallback callback);
    void RequestExitReward(bool isFinal, ExitCallback callback = {});
    void Revive(SmashEggsReviveType type, ResultCallback callback);
    void ReviveByAd(ResultCallback callback);
    engine::Routine ReviveByProperty(SmashEggsReviveType type, ResultCallback callback);
    void GainIncrease(std::int32_t increaseNum);
    engine::Routine PlayIncreaseAnimat(std::int32_t increaseNum, std::function<void()> after);
    bool IsSlotResultScoreOnline(const std::string& slotResultType) const;
    void Report(ReportAction action, const std::string& extraData = {});

private:
    // After an egg, a revive or an exit whose reply was lost: the run, and the coins,
    // energy and props its prizes and costs move, as the server holds them.
    engine::Routine ReadBack();
    // The run as an open found it, to tell from the run read back what the open did.
    struct RunBefore {
        std::int32_t round = 0, level = 0;
        SmashEggsStatus status = SmashEggsStatus::InCollectingHammer;
        std::shared_ptr<RewardData> totals;
    };
    // What the open whose reply was lost did, once the read-back has read the run.
    engine::Routine SettleLostOpen(RunBefore before, std::vector<RewardDetailPtr> rewards, SmashCallback callback);
    void OnActivityStatistic(const std::string& name);
    void OnNewIsland();
    void OnToSmashCheckResult(bool success, bool isFromEntrance);
    void QueueGoPanel();
    engine::Routine RunExit(bool isFinal, ExitCallback callback);

    std::shared_ptr<ActDataSmashEggs> _entranceData;
    SmashEggsData _smashData;
    RequestDataStatus _configStatus = RequestDataStatus::None;
    bool _inRequestInfo = false;
    int _infosRead = 0;  // good info replies taken
    std::shared_ptr<GameTask> _goPanelTask;
};

}  // namespace game::smasheggs
