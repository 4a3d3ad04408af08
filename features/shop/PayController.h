#pragma once
// Every real-money purchase, one at a time: the channel choice, the order and the
// store's payment, the 120-second focused time-out, the result (StopPay with its tips
// and reports), the success flow with the reward, the auto trade and the finish. A
// window starts a purchase with its value and awaits its outcome (PayResult.h). Each
// purchase is one routine (Run) whose frame holds the purchase, its channel, the
// server's grant and the auto trade: it awaits the channel's two steps, Order and
// Deliver (PayBase.h), then runs the success flow. The store's result and the web
// payment's push join it through the purchase's wait, found by the order's id; one
// that no purchase waits for (after a time-out, a restart or a pending payment) takes
// the restore branch. The routines run on the controller's component, made on first use
// and kept across scene loads, which keeps the channels, the pending orders' windows and
// a record of the last purchase for the questions below; the process reset destroys it.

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

    using PayResult = ::game::PayResult;

    static void Init();
    static void CheckSupported();
    // Starts the purchase, whose outcome the operation gives. Refused (Failed at once, no
    // stop reported) while another is in flight or for a product not paid in money.
    static PurchaseOperation Pay(Purchase purchase);
    // Ends the purchase in flight at once (or, with none, only reports the stop).
    static void StopPay(ResultType type, const std::string& obj = {});
    // The channel of the purchase in flight, or of the last one.
    static ChannelType GetCurrentChannelType();
    static ChannelType GetLocalPayChannel();
    // "PaymentDelivery": the store's result, handed to the purchase that waits for its
    // product and read by that purchase's channel, or restored by this phone's store
    // channel.
    static void OnPlatformDelivery(const nlohmann::json& delivery);
    // A web payment's delivery over the push channel, handed to the purchase that waits
    // for its order, or restored. The same frame again while its delivery is still on its
    // way is dropped, so a repeated push grants once.
    static void OnPaySuccessFromWebSocket(const Json& json);
    // "localPayFailed": the web payment's wait ends; a purchase in flight fails.
    static void OnPayFailedFromWebSocket();
    // The local channels' result window (UIPayResultPanel); onClose when it closes.
    static engine::RoutineHandle ShowResultPanel(bool success, const std::string& text,
                                                 std::function<void()> onClose = {});
    static void UpdateOrderAtWinDict(const std::string& orderID, bool remove);
    static void ExitPayTimer();
    static void OnGamePause(bool isPause);
    // The app's focus as the host follows it; whether the game has it (the time-out counts
    // focused time only).
    static void OnGameFocus(bool focused);
    static bool IsOnFocus();

    // The channel of the purchase in flight, or of the last one.
    static PayBase* PayChannel();
    // The purchase in flight (Paying()), or the last one until a restore has finished: its
    // channel reads the store's next result, and a late delivery is reported as its. Null
    // before the first purchase.
    static std::shared_ptr<const Purchase> CurrentPurchase();
    static PayOfficialBase* OfficialChannel();
    static bool Paying();
    // Whether the auto trade of some purchase runs (a reward's display follows its own
    // purchase's trade, not this).
    static bool IsAutoTrading();
    // Whether the last delivery paid in full (a local channel may report less).
    static bool IsRealPaySuccess();
    static void SetRealPaySuccess(bool success);
    // The window on top when a store order went into waiting for payment.
    static const std::map<std::string, WinID>& OrderAtWinDict();

    // Starts a routine on the controller's component, which survives scene loads.
    static engine::RoutineHandle StartRoutine(engine::Routine routine);
    // Everything back to its state before Init: the component goes with its routines
    // (the process reset calls it).
    static void Reset();

    // A purchase started, with its outcome to settle (PayController.cpp).
    struct InFlight;

private:
    using RunPtr = std::shared_ptr<InFlight>;
    static void SetPaying(InFlight* run, bool value);
    static PayBase& ChannelFor(const ShopListItemPtr& item);
    static ChannelType ChannelTypeFor(const ShopListItemPtr& item);
    // The purchase, from the order to the reward.
    static engine::Routine Run(RunPtr run);
    // The stops, by who stops. The purchase's own routine: its channel refused to pay, its
    // order or its delivery failed, or it succeeded.
    static void StopOwn(const RunPtr& run, ResultType type, const std::string& error);
    // From outside its routine (StopPay's, with the last purchase; the store's result that
    // ends the purchase waiting for it): `run` may be none, or have ended already, and then
    // only the stop is reported.
    static void StopFromOutside(const RunPtr& run, ResultType type, const std::string& error);
    // A delivery no purchase waits for, on the channel that restores it: it ends no
    // purchase, leaves the channel of the purchase in flight as it is, and is reported as
    // the last purchase's.
    static void StopRestore(PayBase* channel, ResultType type, const std::string& error);
    // What each stop does once it has logged its result: `run` (if any) ended, the
    // result's tip or panel as `channel` shows it, its clean-up unless `cleans` is false,
    // and "PaymentStoped" with `reported`.
    static void EndWith(InFlight* run, PayBase* channel, bool cleans, ResultType type, const std::string& error,
                        const Purchase& reported);
    // A stop's clean-up of `cleaned` (none: nothing to clean), its failure report and what
    // the player is shown: a tip, or on a web channel (`local`) the result window; nothing
    // when a failed call has shown its tip already (`quiet`).
    static void ShowStop(PayBase* cleaned, bool local, bool quiet, ResultType type, const std::string& e);
    // The purchase that waits for the result of the order `orderId` ("": the result names
    // none), taken from the waits; of a web channel for a push, else of a store.
    static RunPtr TakeWaiting(const std::string& orderId, bool push);
    static engine::Routine PayTimer();
    static engine::Routine Restore(PayOfficialBase* channel, std::shared_ptr<const nlohmann::json> result);
    static engine::Routine DeliverPushed(std::shared_ptr<const Json> json, std::string key);
    // The success flow of a delivery: `run`'s when it is still paying, else the restore.
    static engine::Routine OnPaySuccess(RunPtr run, PayBase* channel, std::string orderId,
                                        std::shared_ptr<const Json> json,
                                        std::shared_ptr<const pb::PayCenterDeliveryRsp> pbRsp);
    static RpcOperation<pb::PayExchangeRsp> RequestAutoTrade(const Purchase& purchase);
    static engine::Routine FinishRestore(std::string orderId, std::shared_ptr<const Json> json,
                                         std::shared_ptr<const pb::PayCenterDeliveryRsp> pbRsp);
    // Shows the reward, or applies it without a display when the purchase's own auto trade
    // shows what it bought.
    static engine::Routine ShowPayReward(std::shared_ptr<RewardDisplayInfo> info, bool autoTrade);
    static engine::Routine FinishPay(RunPtr run, std::shared_ptr<const Json> json,
                                     std::shared_ptr<const pb::PayCenterDeliveryRsp> pbRsp);
    static engine::Routine FinishTrade(RpcOperation<pb::PayExchangeRsp> operation, std::int32_t autoTradePid);
    static void FinishPayStatus(const RunPtr& run, PayBase* channel);
};

}  // namespace game
