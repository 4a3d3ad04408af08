#pragma once
// The order missions ("fruit"): the current batch of orders, the fruit stock (property
// "fruit", kinds from 1), the feature's trade record and the notice flags. Requests
// "fruit/list", "fruit/simpleReward", "fruit/finalReward", "fruit/refresh" and the trade
// messages ("userMsg/get", "modName" "fruit"); takes the trade hub's hand-ons for the
// source IndentMission (4). Registers the record's class and the trade source while it
// lives.
//
// Read first: RequestData, RequestMissionReward, the trade hand-ons. Engine thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/UserId.h"
#include "engine/Routine.h"
#include "features/activity/ActivityName.h"
#include "features/events/common/TimedEventMgr.h"
#include "features/events/ordermission/IndentMissionData.h"
#include "features/events/ordermission/IndentMissionMsgData.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "ui/ShareTypes.h"

namespace game {
class FriendData;
class RewardDetailData;
}  // namespace game

namespace game::ordermission {

class ActDataIndentMission;

class IndentMissionMgr
    : public TimedEventMgr<IndentMissionMgr, ActDataIndentMission, activity::ActivityName::IndentMission> {
public:
    static constexpr const char* LogTag = "IndentMissionMgr";

    void OnAwake() override;

    // ---- model ----
    IndentMissionBatchData Data;
    TradeData tradeData;
    bool IsDataBack = false;

    bool HasNewMsg() const { return _hasNewMsg; }
    void SetHasNewMsg(bool value);
    IndentMissionBatchData::Status Status() const { return Data.BatchStatus; }
    std::int32_t PropKindCount() const { return static_cast<std::int32_t>(_dictPropNum.size()); }
    bool IsActNotice() const;
    bool IsShowNotice() const;
    bool GainNotice() const { return _gainNotice; }

    std::int32_t GetPropNum(std::int32_t subKey) const;
    bool IsAllFriendSendProp(std::int32_t subKey) const;
    IndentMissionData GetDataByIndex(std::int32_t index) const;
    IndentMissionData GetDataById(std::int32_t id) const;
    StockOf Stock() const;
    static std::int64_t Now();

    // ---- requests ----
    engine::Routine RequestData(bool force);
    // The callback hears whether the claim's window may close: true when the server made
    // it, and when its reply was lost (the orders are read back).
    void RequestMissionReward(const IndentMissionData& data, std::function<void(bool)> callBack);
    void RequestBatchReward();
    void RefreshBatch();
    engine::Routine RequestMessageList(bool showLoading, std::function<void(std::vector<IndentMissionMsgData>)> callback);
    void CleanGainNotice() { _gainNotice = false; }
    void RefreshPanel();
    static void ChangePropNum(std::map<std::int32_t, std::int32_t>& dict, std::int32_t subKey, std::int32_t deltaNum);

    // ---- trade hand-ons ----
    void OnRequestTradeSuccess(const std::shared_ptr<FriendData>& friendData, std::int32_t propId, ShareType quietType);
    void OnMakeTradeStateChange(const TradeInfo& tradeInfo, bool accept);
    void OnReceiveTradeStateChange(std::int32_t state, UserId friendUid, std::int32_t friendPropId,
                                   std::int32_t myPropId);
    void OnReceiveFriendSend(UserId fuid, std::int32_t subKey);

    // A displayed reward of "fruit".
    void OnIndentPropRewardDisplay(const RewardDetailData* reward);
    // After a claim, a batch refresh or a trade whose reply was lost: the orders, the fruit
    // counts and the coins and energy a reward may give, as the server holds them, and the
    // panel redrawn from them.
    engine::Routine ReadBack();

private:
    void ParsePropNum(const Json& data);
    void OnNewIsland();
    void RefreshNotice();
    engine::Routine MissionRewardRoutine(IndentMissionData data, std::function<void(bool)> callBack);
    engine::Routine BatchRewardRoutine();
    engine::Routine RefreshBatchRoutine();

    bool _hasNewMsg = false;
    std::map<std::int32_t, std::int32_t> _dictPropNum;
    bool _gainNotice = false;
};

}  // namespace game::ordermission
