#pragma once
// The lottery board party ("hammyParty"): its model, the info (300000), draw (300002) and
// stage-reward (300004) calls, the big-win broadcast 2002, the cake count (the player
// property "hammy"), the opening of its three windows (175 board, 176 unlock tip, 177
// quick buy) and the target of flying cakes. The windows read the model through the
// manager and ask it for every request. Registers the record's class, jump type 100 and
// broadcast 2002 while it lives.
//
// Read first: RequstLottery, OpenHammyLotteryPanel, RequestInfoData.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/JsonUtils.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/activity/ActivityName.h"
#include "features/events/common/TimedEventMgr.h"
#include "features/events/lottery/ActDataHammyParty.h"
#include "features/events/lottery/HammyLotteryData.h"

namespace pb {
class CommonRewardData;
class HammyLotteryRsp;
class HammyStageRewardRsp;
}  // namespace pb

namespace game {
class RewardDisplayInfo;
}
namespace game::activity {
class ActivityData;
}

namespace game::lottery {

enum class HammySceneType : std::int32_t { Cake = 0, Ads = 1 };

class HammyLotteryMgr : public TimedEventMgr<HammyLotteryMgr, ActDataHammyParty, activity::ActivityName::HammyParty> {
public:
    static constexpr const char* LogTag = "HammyLotteryMgr";
    static constexpr std::int32_t InfoCommand = 300000;
    static constexpr std::int32_t LotteryCommand = 300002;
    static constexpr std::int32_t StageRewardCommand = 300004;
    static constexpr std::int32_t BroadcastId = 2002;
    static constexpr std::int32_t MaxBoxNum = 3;
    static constexpr std::int32_t MaxBoardDataNum = 15;
    // Error codes beside the request layer's own handling.
    static constexpr std::int32_t E_REWARD_FAILED = 100029;
    static constexpr std::int32_t E_POPS_NOT_ENOUGH = 100040;
    static constexpr std::int32_t E_CONDITION_NOT_MET = 100041;
    static constexpr std::int32_t E_ACTION_OFF_ONLINE = 110003;
    // A draw the server made but the board cannot show (no stop cell on the board).
    static constexpr const char* DrawNotShownTip = "HammyLottery.HammyGoods.DrawNotShown";

    void OnAwake() override;

    // ---- model ----
    HammyLotteryData Data;
    // The ring cell the light stands on; kept between openings of the board.
    std::int32_t CurrentFocusIndex = 0;

    std::int32_t CakeNum() const;
    // Sets the property "hammy" (deferred while a reward shows), then RefreshNoticeStatus.
    void UpdateCakeNum(std::int32_t num);
    const std::map<std::int32_t, HammyGridItemData>& GridDataDict() const { return Data.HammyGridDataDict; }
    const std::vector<RewardDetailPtr>& FinalStageRewards() const { return Data.FinalStageRewardItemList; }
    std::int32_t CurrentStageLevel() const { return Data.CurrentStageLevel; }
    std::int32_t ToatalStageLevel() const { return Data.ToatalStageLevel; }
    std::int32_t CurrentStageGroupId() const { return Data.CurrentStageLevel / MaxBoxNum; }
    bool CanShowRedDot() const;
    bool ActIsDone() const;
    bool IsDataBack() const { return _isDataBack; }
    bool IsNeedRequestNewInfo() const { return _isNeedRequestNewIfo; }
    const std::shared_ptr<activity::ActivityData>& EntranceData() const { return _entranceData; }

    std::int32_t GetFocusIndexById(std::int32_t id) const { return Data.GetFocusIndexById(id); }
    HammyLotteryItemData GetLotteryConfigItemDataByIndex(std::int32_t index) const {
        return Data.GetLotteryConfigItemDataByIndex(index);
    }
    HammyStageRewardGroupData* GetCurStageRewardGroupData() {
        return Data.GetStageRewardGroupDataByGroupId(CurrentStageGroupId());
    }

    // ---- flows ----
    // The record's parse of the activity list: keeps it, asks the info without a cover.
    void InitMgr(std::shared_ptr<activity::ActivityData> entranceData);
    engine::Routine RequestInfoData(bool isShowLoading);
    engine::Routine OpenHammyLotteryPanel();
    // The callback gets true once the result event has been raised.
    engine::Routine RequstLottery(std::int32_t multiple, HammySceneType type, std::function<void(bool)> callback);
    // The last draw's reply was lost: the server may have taken its cakes, so the board does
    // not give them back; the read-back sets the server's count.
    bool DrawOutcomeUnknown() const { return _drawOutcomeUnknown; }
    // The callback gets true as soon as the server accepted, before the reward shows.
    engine::Routine RequstStageReward(std::int32_t level, std::function<void(bool)> callback);
    engine::Routine OpenHammyLotteryPanelFucunlockTipPanel(std::shared_ptr<const pb::CommonRewardData> data);
    // The tip a won reward asks for: its last locked feature's, none when all are open.
    std::shared_ptr<HammyFucunlockTipData> FucunlockTipOf(const pb::CommonRewardData& data) const;
    engine::Routine OpenHammyLotteryQuickBuyPanel();

    void UpdateHammyLotteryTimes(std::int32_t lotteryTimes);
    void UpdateStageRewardData(std::int32_t level);
    void UpdateLotteryData(const pb::HammyLotteryRsp& rsp);
    // The board's close callback and the tail of every cake change.
    void RefreshNoticeStatus();
    void HandleBroadcastMsg(const Json& param);
    void HandleCommonErrorCode(std::int32_t code);

    // The open board's quick-buy button: where flying cakes land while it shows.
    void RegisterIconTrans(engine::Transform* rect);
    engine::Transform* GetCurEffectTarget() const;

private:
    // After a draw or a stage claim whose reply was lost: the party, the cakes and the
    // player's coins and energy as the server holds them.
    engine::Routine ReadBack();
    void HandlePropertyEvent(const std::shared_ptr<RewardDisplayInfo>& info);
    engine::Routine ShowClaimedStageReward(std::shared_ptr<const pb::HammyStageRewardRsp> rsp, std::int32_t level);

    std::shared_ptr<activity::ActivityData> _entranceData;
    bool _isDataBack = false;
    bool _isNeedRequestNewIfo = false;
    bool _drawOutcomeUnknown = false;
    std::vector<std::string> _fucPropertyNameList{"pet"};
    engine::Ref<engine::Transform> _transIcon;
};

}  // namespace game::lottery
