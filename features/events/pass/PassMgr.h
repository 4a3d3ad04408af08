#pragma once
// The battle pass ("passMedal"): its model for the whole run, the three tables, the info
// (3700700), claim (3700702) and boost (3700704) calls, medals from game events, the pass
// product, the daily pass offer after free claims, and the flags the pass window and its
// rows share while they animate. Registers the record's class and jump type 92 while it
// lives. Medals counted here are for display; every claim is the server's to grant.
//
// Read first: InitConfig, OnActivityStatistic, ReqGetReward, ReqBuyBoost.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/JsonUtils.h"
#include "engine/Routine.h"
#include "features/activity/ActivityName.h"
#include "features/events/common/TimedEventMgr.h"
#include "features/events/pass/PassRuntimeData.h"

namespace pb {
class CommonRewardData;
}  // namespace pb

namespace game {
class RewardDisplayInfo;
class ShopListItem;
}  // namespace game
namespace game::activity {
class ActivityData;
}

namespace game::pass {

class ActDataPassMedal;

// The argument of "PassGotReward".
class PassGetRewardParam {
public:
    PassGetRewardParam(bool getAllReward, bool isFree, int levelID)
        : _getAllReward(getAllReward), _levelID(levelID), _isFree(isFree) {}
    bool GetAllReward() const { return _getAllReward; }
    void SetGetAllReward(bool all) { _getAllReward = all; }
    int LevelID() const { return _levelID; }
    void SetLevelID(int id) { _levelID = id; }
    bool IsFree() const { return _isFree; }
    void SetIsFree(bool isFree) { _isFree = isFree; }

private:
    bool _getAllReward;
    int _levelID;
    bool _isFree;
};

enum class RequestDataStatus { None = 0, Requesting = 1, Back = 2 };

class PassMgr : public TimedEventMgr<PassMgr, ActDataPassMedal, activity::ActivityName::Pass> {
public:
    static constexpr const char* LogTag = "PassMgr";
    static constexpr std::int32_t InfoCommand = 3700700;
    static constexpr std::int32_t RewardCommand = 3700702;
    static constexpr std::int32_t BuyCommand = 3700704;
    static constexpr int CanClaimAllRewardLimit = 2;
    static constexpr int MaxFlyCount = 10;
    static constexpr const char* PopupPrefsKey = "BuyPassTipsPopup_";

    void OnAwake() override;

    const std::shared_ptr<activity::ActivityData>& ActData() const { return _actData; }
    PassRuntimeData& Data() { return _data; }
    const PassRuntimeData& Data() const { return _data; }
    bool IsConfigBack() const { return _configStatus == RequestDataStatus::Back; }
    RequestDataStatus ConfigStatus() const { return _configStatus; }
    bool IsEventOnline() const;

    // ---- flows ----
    // The record's parse of the activity list: keeps it and starts the tables and info.
    void InitMgr(std::shared_ptr<activity::ActivityData> entranceData);
    // Tables then info, unless a load runs, the info is in, or the record is not open.
    void RequestPassData();
    engine::Routine InitConfig();
    engine::Routine RequestInfo(std::function<void(bool)> callback, bool needShowLoading);
    // One claim (levelID, track) or, with isReceiveAll, claim all: its reward goes to
    // requestBack (null on a refusal) and the claim window marks the levels.
    engine::Routine ReqGetReward(int levelID, bool isFree, bool isReceiveAll,
                                 std::function<void(std::shared_ptr<const pb::CommonRewardData>)> requestBack = {});
    engine::Routine ReqBuyBoost(int buyLevelCount, std::function<void(bool)> callback);
    // The jump: the pass window once info and tables are in, else the tip "UIPass.WrongData".
    engine::Routine OpenPassPanel();

    bool CanClaimAllRewards() const { return _data.RewardsNumToCliam() >= CanClaimAllRewardLimit; }
    // The pass product of the catalogue, kept once found.
    std::shared_ptr<ShopListItem> GetBuyPassShopItem();
    void DoActivePass();
    bool IsSocialTypeActive(const std::string& wheelType) const;

    // ---- medals ----
    void OnActivityStatistic(const std::string& eventType);
    void OnPassMedalChanged(const std::shared_ptr<RewardDisplayInfo>& info);
    // Applied on the device at once: no request.
    void ClientSendReceiveMedal(int num, bool noAnim);
    void OnReceiveMedal(const Json& record, bool noAnim);

    // ---- tips and offers ----
    static void ShowTips(const std::string& tips);
    void ShowEventEndTips(std::function<void()> callback);
    bool CanPopupBuyPassTipsToday() const;
    void ShowBuyPassTips();
    // Outlives the window that asks.
    void DelayDo(std::function<void()> doAction, float delayTime);

    // ---- what the window and its rows share ----
    float RefreshListItemDelay = 0;
    bool IsPlayingBoostAction = false;
    bool IsPlayingUnlockPassAction = false;
    bool HideItemLight = false;
    bool DontPlayListEnter = false;
    bool IsInfoBack = false;

private:
    // After a levels purchase whose reply was lost: the pass as the server holds it, and
    // the open pass redrawn from it.
    engine::Routine ReadBack();
    static std::string PopupKey();
    bool IsRecordOpen() const;
    void RefreshNotice();
    void FlyMedals(int num);
    engine::Routine ShowBuyPassTipsWhenFree();
    engine::Routine RunDelayed(std::function<void()> doAction, float delayTime);

    std::shared_ptr<activity::ActivityData> _actData;
    PassRuntimeData _data;
    std::shared_ptr<ShopListItem> _passShopListItem;
    RequestDataStatus _configStatus = RequestDataStatus::None;
};

}  // namespace game::pass
