#pragma once
// The cash-out event ("earningOnline"): its nine tables by the player's country, the
// exchange between red coins and the player's money, the red-coin balance, the six
// remote calls (info 304000, reward 304004, application list 304006, withdrawal 304008,
// stage check 304012, wheel 304014), the audit push "earningOnlineChange", the entrance's
// red point and the event's two guides. The windows read the models through it and ask
// it for every request. Registers its record class and the push while it lives.
//
// Read first: InitActData, RequestEarningData, RequestWithdraw, RequestWheel.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/EventNames.h"
#include "core/JsonUtils.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/events/cashout/EarningOnlineData.h"
#include "features/events/cashout/EarningOnlineSkinMgr.h"
#include "features/activity/ActivityName.h"
#include "features/events/common/TimedEventMgr.h"
#include "ui/WindowId.h"
#include "ui/WindowRegistry.h"

namespace google::protobuf {
class Message;
}
namespace pb {
class CommonRewardData;
class EarningOnlineRewardRpcRsp;
}  // namespace pb
namespace game::activity {
class ActivityData;
}

namespace game::cashout {

class ActDataEarningOnline;

class EarningOnlineMgr
    : public TimedEventMgr<EarningOnlineMgr, ActDataEarningOnline, activity::ActivityName::EarningOnline> {
public:
    static constexpr const char* LogTag = "EarningOnlineMgr";
    static constexpr std::int32_t InfoCommand = 304000;
    static constexpr std::int32_t InviteCommand = 304002;
    static constexpr std::int32_t RewardCommand = 304004;
    static constexpr std::int32_t ApplyListCommand = 304006;
    static constexpr std::int32_t ApplyCommand = 304008;
    static constexpr std::int32_t CheckCommand = 304012;
    static constexpr std::int32_t WheelCommand = 304014;
    static constexpr std::int32_t E_EARNING_ONLINE_APPLY_DAY_LIMIT = 158200;
    static constexpr std::int32_t E_REWARD_NOT_HANDLE = 115017;
    // The pages whose daily look clears the entrance's red point.
    static constexpr const char* WithdrawPageId = "earningOnlineWithdraw";
    static constexpr const char* LotteryPageId = "exposureIDLottery";

    void OnAwake() override;

    // ---- state ----
    bool IsEarningDataBack = false;
    bool IsEarningCfgBack = false;
    bool InviteBaseCfgBack = false;
    bool StageRewardCfgBack = false;
    std::int64_t NoviceGuideRewardWorth = 0;

    bool IsInviteDataBack() const { return InviteBaseCfgBack && StageRewardCfgBack && _inviteUserInfoBack; }
    bool IsActivityOnline() const;
    const std::shared_ptr<activity::ActivityData>& ActData() const { return _actData; }

    // ---- configuration and money ----
    std::vector<std::string> listBank;
    std::vector<std::string> listWallet;
    std::vector<std::string> listOperator;
    std::map<EarningOnlineAuditStatus, RewardDetailPtr> dictShareReward;
    std::optional<std::string> RuleRefreshTime;

    // Starts the skin download and, after 1 to 4 seconds, the table routine.
    void LoadConfig();
    engine::Routine InitConfig();
    void ParseBaseCfg(const google::protobuf::Message* table);
    void ParseCountryCfg(const google::protobuf::Message* table);
    void ParseInviteRewardCfg(const google::protobuf::Message* table);
    void ParseWithdrawBankCfg(const google::protobuf::Message* table);
    void ParseWithdrawWalletCfg(const google::protobuf::Message* table);
    void ParseWithdrawPhoneCfg(const google::protobuf::Message* table);
    void ParseWithdrawStage(const google::protobuf::Message* table);
    void ParseEarningOnlineLotteryRewardCfg(const google::protobuf::Message* table);
    void ParseVideoADRewardCfg(const google::protobuf::Message* table);

    const EarningOnlineRate& Rate() const { return _rate; }
    std::int64_t Coin2Currency(std::int64_t coin) const { return _rate.Coin2Currency(coin); }
    std::int64_t Currency2Coin(std::int64_t currency) const { return _rate.Currency2Coin(currency); }
    // The amount shortened and put into the country's money format ("$ " without one);
    // no country: the player's.
    std::string FormatCurrency(std::int64_t num, const std::optional<std::string>& country = std::nullopt) const;
    std::int64_t GetWatchADRewardCount(bool min) const { return min ? _minADReward : _maxADReward; }

    // The red-coin balance: the player property "redCoin".
    static std::int64_t THBNum();
    static void SetTHBNum(std::int64_t num);
    static TypedOwnedEventName<std::int64_t> THBChangeEventName();

    // ---- models ----
    EarningOnlineInvite EarningOnlineInviteInfo;
    EarningOnlineLottery EarningOnlineLotteryInfo;
    EarningOnlineSkinMgr EarningSkinMgr;

    const std::vector<EarningOnlineQuotaPtr>& GetQuotaData() const { return _listQuota; }
    std::int32_t QuotaCount() const { return static_cast<std::int32_t>(_listQuota.size()); }
    EarningOnlineQuotaPtr GetQuotaDataByIndex(std::int32_t index) const;
    EarningOnlineQuotaPtr GetQuotaDataByStage(std::int32_t stage) const;
    EarningOnlineApplyPtr GetApplyData(std::int32_t applyID) const;
    const std::vector<EarningOnlineApplyPtr>& CachedApplies() const { return _listApply; }

    bool CanGetInvitSuccReward() const { return EarningOnlineInviteInfo.CanGetInvitSuccReward(); }
    bool NeedFreshAllItems(std::int32_t rewardedIndex) const {
        return EarningOnlineInviteInfo.NeedFreshAllItems(rewardedIndex);
    }
    bool HasEnoughCoinForWheel() const { return THBNum() >= EarningOnlineLotteryInfo.LotteryCost; }
    std::shared_ptr<engine::assets::Sprite> GetIcon(const std::string& img) const { return EarningSkinMgr.GetSprite(img); }

    // ---- flows ----
    // The record's data set-up: the country bundle, then the waiting countdown or the start.
    void InitActData(std::shared_ptr<activity::ActivityData> actData);
    void RequestEarningData(std::function<void()> callback = {});
    engine::Routine RequestInviteReward(EarningOnlineRewardType type, std::int32_t subType, std::int32_t applyID,
                                        std::function<void(bool, const pb::EarningOnlineRewardRpcRsp*)> callBack = {});
    // The callback gets the list, or nothing after a failed call.
    void GetApplyList(std::function<void(const std::vector<EarningOnlineApplyPtr>*)> callback = {});
    void RequestWithdraw(EarningOnlineApplyClientReq req, std::function<void(bool)> callback = {});
    void CheckWithdraw(bool force, std::function<void(bool)> callback = {});
    // The callback gets the stopping slot and the prize, or -1 and nothing.
    void RequestWheel(std::function<void(std::int32_t, std::shared_ptr<const pb::CommonRewardData>)> callBack = {});
    void RequestForLotteryCache(const RewardDetailPtr& questData);
    void OnWebSocketWithdrawSucc(const Json& frame);
    // The main window's opening: clears the day's withdraw notice, then (while the event
    // shows and the window is not open) the cover, the tables and the country bundle, the
    // window and the camera. The bundle is waited for only while its download runs: after
    // a failure the window opens with its default pictures.
    engine::Routine OpenMainWindow();

    // ---- notices, fly targets, guides ----
    bool HasShareNotice() const;
    bool HasEntranceNotice() const;
    void RegistEffectTarget(WinID winID, engine::Transform* anchor);
    engine::Transform* GetCurEffectTarget() const;
    void ActiveEntranceGuide();
    bool TaskExcuteCondition() const;
    void ActiveNoviceGuide();

private:
    // After an invitation, a reward or a wheel spin whose reply was lost: the balance, the
    // stages, the waiting prize, the applications and the player's coins and energy as the
    // server holds them, and the windows redrawn from them.
    engine::Routine ReadBack();
    void InitDatas();
    engine::Routine WaitingOnlinTimeCount();
    engine::Routine RunRequestEarningData(std::function<void()> callback);
    engine::Routine RunGetApplyList(std::function<void(const std::vector<EarningOnlineApplyPtr>*)> callback);
    engine::Routine RunRequestWithdraw(EarningOnlineApplyClientReq req, std::function<void(bool)> callback);
    engine::Routine RunCheckWithdraw(bool force, std::function<void(bool)> callback);
    engine::Routine RunRequestWheel(std::function<void(std::int32_t, std::shared_ptr<const pb::CommonRewardData>)> callBack);
    template <class Params>
    engine::Routine OpenWin(WindowId<Params> id, std::type_identity_t<Params> param);
    engine::Routine RefreshAfterRewardWindow();
    EarningOnlineApplyPtr OnRequestWithdrawSucc(const EarningOnlineApplyClientReq& req, std::int32_t coin,
                                                const EarningOnlinePhoneInfo& phone, std::int64_t applyID);
    void ParseWithdraws(const google::protobuf::Message& reply);
    void OnNewDays();
    void OnTHBCoinChanged(const std::int64_t&);
    void OnNewbieGuideFinish();

    bool _inviteUserInfoBack = false;
    std::shared_ptr<activity::ActivityData> _actData;
    std::vector<EarningOnlineQuotaPtr> _listQuota;
    std::vector<EarningOnlineApplyPtr> _listApply;
    bool _isWithdrawing = false;  // an application on its way or being read back
    std::map<std::string, std::string> _dictCurrencySymbol;
    EarningOnlineRate _rate;
    std::int64_t _minADReward = 20;
    std::int64_t _maxADReward = 60;
    std::map<WinID, engine::Ref<engine::Transform>> _dictEffectTar;
};

}  // namespace game::cashout
