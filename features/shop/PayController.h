#pragma once
// Every real-money purchase, one at a time: the channel choice, the order and the
// store's payment, the 120-second focused time-out, the result (StopPay with its tips
// and reports), the success flow with the reward, the auto trade and the finish. A
// delivery that arrives with no purchase in progress (after a time-out, a restart or a
// pending payment) takes the restore branch. Static calls over one payment in progress,
// which the process reset puts back to its first state; the routines run on a host that
// survives scene loads. Read PayBase.h for the channels.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/JsonUtils.h"
#include "core/ReportDataBase.h"
#include "engine/Routine.h"
#include "features/ads/TrackerReportHandlerBase.h"
#include "features/shop/PayResult.h"
#include "features/shop/ShopListItem.h"

namespace pb {
class PayCenterDeliveryRsp;
class PayExchangeRsp;
}  // namespace pb

namespace game {

template <class R>
class RpcOperation;
class PayBase;
class PayOfficialBase;
class RewardDisplayInfo;

class PayController {
public:
    static constexpr const char* LogTag = "PayController";
    static constexpr float SDK_PAY_CALLBACK_TIMEOUT = 120;

    enum class ChannelType : std::int32_t {
        Editor = 0, Google = 1, Ios = 2, UpayPointCard = 3, UpayEbanks = 4, PsmsMOL = 5, TrueWallet = 6,
        CodaPay = 7, RovIdo = 100, VOZU = 101,
    };
    using ResultType = PayResultType;
    enum class PayFailType : std::int32_t { None = 0, OrderFailed = 11, DeliveryFailed = 12 };

    using Param = PayOrderParam;
    using PayResult = ::game::PayResult;

    static void Init();
    static void CheckSupported();
    static void Pay(Param param);
    static void StopPay(ResultType type, const std::string& obj = {});
    static void SetCurrentChannel();
    static ChannelType GetCurrentChannelType();
    static ChannelType GetLocalPayChannel();
    static void OnPlatformDelivery(const nlohmann::json& delivery);
    // A web payment's delivery over the push channel. The same frame again while its
    // delivery is still on its way is dropped, so a repeated push grants once.
    static void OnPaySuccessFromWebSocket(const Json& json);
    // "localPayFailed": the web payment's wait ends; a purchase in flight fails.
    static void OnPayFailedFromWebSocket();
    // The local channels' result window (UIPayResultPanel); onClose when it closes.
    static engine::RoutineHandle ShowResultPanel(bool success, const std::string& text,
                                                 std::function<void()> onClose = {});
    static engine::Routine OnPaySuccess(std::shared_ptr<const Json> json,
                                        std::shared_ptr<const pb::PayCenterDeliveryRsp> pbRsp);
    static RpcOperation<pb::PayExchangeRsp> RequestAutoTrade();
    static engine::Routine FinishRestore(std::string orderId);
    static engine::Routine ShowPayReward(std::shared_ptr<RewardDisplayInfo> info);
    static engine::Routine ContinueResultCache();
    static engine::Routine FinishPay();
    static engine::Routine FinishTrade();
    static void FinishPayStatus();
    static void UpdateOrderAtWinDict(const std::string& orderID, bool remove);
    static void OnOrderCallBack(bool succ);
    static void ExitPayTimer();
    static void OnGamePause(bool isPause);
    // The app's focus as the host follows it; whether the game has it (the time-out counts
    // focused time only).
    static void OnGameFocus(bool focused);
    static bool IsOnFocus();

    static PayBase* PayChannel();
    static Param& PayParam();
    static PayOfficialBase* OfficialChannel();
    static bool Paying();
    static bool IsAutoTrading();
    // Whether the last delivery paid in full (a local channel may report less).
    static bool IsRealPaySuccess();
    static void SetRealPaySuccess(bool success);
    // The window on top when a store order went into waiting for payment.
    static const std::map<std::string, WinID>& OrderAtWinDict();

    // Starts a routine on the controller's host, which survives scene loads.
    static engine::RoutineHandle StartRoutine(engine::Routine routine);
    // Everything back to its state before Init (tests, logout of the process).
    static void Reset();

private:
    static void SetPaying(bool value);
    static engine::Routine OrderHandle();
    static engine::Routine PayTimer();
    static engine::Routine DeliverPushed(std::shared_ptr<const Json> json, std::string key);

    // The payment in progress and what serves it (PayController.cpp), one value that joins
    // ProcessState with Reset.
    struct Payment;
    static Payment& Now();
};

}  // namespace game
