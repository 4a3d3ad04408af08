#pragma once
// A real-money purchase as a value: what the button asks for (Purchase), how it ended
// (PurchaseOutcome), the awaitable the button's window waits on (PurchaseOperation), and
// what "PaymentStoped" carries (PayResult).
//
//   PurchaseOperation purchase = PayController::Pay(Purchase{item, modules});
//   co_await purchase;                        // polled once per frame, as RpcOperation
//   if (purchase.Outcome()->Delivered()) ...  // what the server delivered and rewarded

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/ReportDataBase.h"
#include "features/ads/TrackerReportHandlerBase.h"
#include "features/shop/ShopListItem.h"

namespace game {

class RewardDisplayInfo;

enum class PayResultType : std::int32_t {
    Succ = 0, Fail = 1, Cancel = 2, TimeOut = 3, Limited = 4, SuccNotBack = 5, NotSufficient = 6,
    WaitForPay = 7, Restore = 8, RestoreButNoRecord = 9, ConsumeOrder = 10,
};

// The order a button places: carried by value from the tap through the channel's order,
// the store and the server's delivery to the reward and the auto trade.
struct Purchase {
    ShopListItemPtr item;
    ReportModules modules{static_cast<pb::ReportMod1>(0)};
    std::int32_t autoTradePid = 0;
    std::int32_t tradeTimes = 1;
    PayType payType = PayType::Package;
    std::string ToString() const;
};

struct PurchaseOutcome {
    enum class Kind : std::uint8_t {
        Delivered,  // the server granted it, its reward shown and its auto trade done
        Failed,     // stopped as `type` says; also a purchase refused at its start
        Cancelled,  // the player (or the provider) cancelled
        Pending,    // the store waits for the payment: a later delivery restores it
    };
    Kind kind = Kind::Failed;
    PayResultType type = PayResultType::Fail;
    // What was delivered and rewarded (Delivered only).
    ShopListItemPtr item;
    std::shared_ptr<RewardDisplayInfo> reward;

    bool Delivered() const { return kind == Kind::Delivered; }
    // The outcome of an order that stopped as `type` (anything but Succ).
    static PurchaseOutcome Stopped(PayResultType type);
};

// A purchase started: waits until it is settled, once, by whoever ends the purchase (the
// channel, the store's result, the server's reply). Copies share one outcome.
class PurchaseOperation {
public:
    PurchaseOperation() = default;
    static PurchaseOperation Started() {
        PurchaseOperation operation;
        operation._outcome = std::make_shared<std::optional<PurchaseOutcome>>();
        return operation;
    }

    // Null until settled.
    const PurchaseOutcome* Outcome() const { return _outcome && *_outcome ? &**_outcome : nullptr; }
    bool Settled() const { return Outcome() != nullptr; }
    explicit operator bool() const { return _outcome != nullptr; }
    bool keepWaiting() const { return _outcome && !*_outcome; }

    // The first outcome stands; a later one is dropped.
    void Settle(PurchaseOutcome outcome) const {
        if (_outcome && !*_outcome) *_outcome = std::move(outcome);
    }

private:
    std::shared_ptr<std::optional<PurchaseOutcome>> _outcome;
};

// The order as it stopped, and how.
struct PayResult : Purchase {
    PayResult(const Purchase& purchase, PayResultType resultType) : Purchase(purchase), type(resultType) {}
    PayResultType type;
};

}  // namespace game
