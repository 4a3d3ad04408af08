#pragma once
// The payment channels. A channel takes one purchase from its order to the server's
// grant in two steps that PayController's purchase routine awaits: Order (the channel's
// preparation, the loading cover and the order) and Deliver (the payment, the wait for
// what ends it and the delivery). PayOfficialBase sells through the phone's store: it
// writes the pending order to "PayDatas/<MD5 of successOrderData>" before the store
// opens, reads each store result against it, asks the server to deliver (360701) and
// removes the order only when the server granted it. PayGoogle is the Android store,
// PayIOS the iPhone store, PayEditor a simulated store that succeeds at once (test
// setting only).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Routine.h"
#include "features/shop/PayController.h"

namespace pb {
class PayCenterDeliveryReq;
class PayCenterDeliveryRsp;
class PayOrderInfoItem;
class PayOrderInfoItemList;
}  // namespace pb

namespace game {

// A purchase's wait for what ends its payment: the store's result or the server's push
// for its order, which PayController hands over by the order's id, or the purchase's end
// (a stop, a time-out, or its delivery's success). Polled by the channel's Deliver.
class PaymentWait {
public:
    void Arrive(std::shared_ptr<const nlohmann::json> storeResult) {
        if (keepWaiting()) _result = std::move(storeResult);
    }
    void Arrive(std::shared_ptr<const nlohmann::ordered_json> pushed) {
        if (keepWaiting()) _pushed = std::move(pushed);
    }
    void End() { _ended = true; }
    // The store's paid result, once arrived.
    const std::shared_ptr<const nlohmann::json>& Result() const { return _result; }
    // The server's pushed delivery, once arrived.
    const std::shared_ptr<const nlohmann::ordered_json>& Pushed() const { return _pushed; }
    // The purchase has ended: nothing more arrives, and its loading cover goes.
    bool Ended() const { return _ended; }
    bool keepWaiting() const { return !_result && !_pushed && !_ended; }

private:
    std::shared_ptr<const nlohmann::json> _result;
    std::shared_ptr<const nlohmann::ordered_json> _pushed;
    bool _ended = false;
};

// How a channel's step ended. Order: `ordered`, with the id its result will name it by;
// Deliver: the server's grant (`reply` from the store delivery, or `pushed`, the web
// payment's delivery) with the order id its result carried. Either step may end the
// purchase instead (`stop`, with its error text); a step that finds its purchase already
// ended gives neither.
struct PayStep {
    std::optional<PayResultType> stop;
    std::string error;
    bool ordered = false;
    std::string orderId;
    std::shared_ptr<const pb::PayCenterDeliveryRsp> reply;
    std::shared_ptr<const nlohmann::ordered_json> pushed;
    std::string resultOrderId;

    bool Delivered() const { return reply || pushed; }
    void Stop(PayResultType type, std::string text = {}) {
        stop = type;
        error = std::move(text);
    }
};

class PayBase {
public:
    virtual ~PayBase() = default;
    PayController::ChannelType ChannelType = PayController::ChannelType::Google;

    // The item of the purchase this channel serves, from its Order step until Clean (null
    // between purchases): the store's and the providers' steps read it, the controller
    // never does.
    const ShopListItemPtr& Item() const;
    // That purchase's report modules (empty between purchases).
    ReportModules Modules() const;

    bool IsReadyToOrder() const { return _isReadyToOrder; }

    // Starts the payment; true when the store (or the provider) was called.
    virtual bool Pay() = 0;
    virtual bool NeedOrder() = 0;
    virtual bool IsSupportPay() { return true; }
    // The order at the game server, when NeedOrder: `ordered` says whether it was placed.
    virtual engine::Routine OrderHandle(const Purchase& purchase, bool& ordered);
    // The order id `result` names (the store's result, or a provider's answer).
    virtual std::string GetOrderId(const nlohmann::json& result) = 0;
    // The channel's own steps before the order (the card's windows); may end the purchase.
    virtual engine::Routine OrderExtraHandle(const Purchase& purchase, PayStep& step);
    // The id the store's result or the server's push names this purchase by, once ordered.
    virtual std::string ResultKey() const = 0;
    // The second step: pays and waits for what ends the payment, then gives the server's
    // grant or the stop. `wait` has the store's result or the push when it arrives.
    virtual engine::Routine Deliver(std::shared_ptr<const PaymentWait> wait, PayStep& step) = 0;
    virtual void CleanHandle() = 0;
    virtual void CleanTimeoutCoroutine() = 0;
    virtual bool IsLocalPayChannel() = 0;

    void SetChannelType(PayController::ChannelType type) { ChannelType = type; }
    // The first step: the preparation, then, under the loading cover that stays until the
    // purchase ends (`wait`), the order; the channel serves `purchase` from here until
    // Clean. `step.ordered` once placed.
    engine::Routine Order(std::shared_ptr<const Purchase> purchase, std::shared_ptr<const PaymentWait> wait,
                          PayStep& step);
    void Clean();

protected:
    bool _isReadyToOrder = true;

private:
    void Serve(std::shared_ptr<const Purchase> purchase);
    std::shared_ptr<const Purchase> _served;
};

class PayOfficialBase : public PayBase {
public:
    static constexpr const char* LogTag = "PayOfficialBase";
    static constexpr const char* FolderName = "PayDatas";
    static constexpr const char* OrderFileName = "successOrderData";
    static constexpr std::int32_t E_MALL_PAY_ALREADY_REWARD = 2000302;

    std::shared_ptr<pb::PayOrderInfoItem> currentOrder;

    bool Pay() override;
    bool NeedOrder() override { return false; }
    std::string GetOrderId(const nlohmann::json&) override { return {}; }
    // The product's store id, which its store result carries.
    std::string ResultKey() const override;
    engine::Routine Deliver(std::shared_ptr<const PaymentWait> wait, PayStep& step) override;
    void CleanHandle() override {}
    void CleanTimeoutCoroutine() override {}
    bool IsLocalPayChannel() override { return false; }

    virtual void QueryProductInfo(const std::vector<std::string>&) {}
    virtual void PayHandle() {}
    // The readers of a store result, each given the result it reads: the product's store
    // id, the receipt's fields, whether it cancelled, paid or waits for the payment.
    virtual std::string PidFromPlatformDelivery(const nlohmann::json&) { return {}; }
    virtual void AddDelivery(pb::PayCenterDeliveryReq& req, const nlohmann::json& result);
    virtual bool IsPlatformDeliveryCancel(const nlohmann::json&) { return false; }
    virtual bool IsPlatformDeliverySucc(const nlohmann::json&) { return true; }
    virtual bool IsPlatformWaitForPay(const nlohmann::json&) { return false; }
    virtual bool NeedServerDelivery() { return true; }
    // The store's side of a granted delivery of `result` (the purchase consumed), before
    // the reward.
    virtual void OnServerDeliverySucc(const pb::PayCenterDeliveryRsp&, const nlohmann::json&) {}
    // The store's side of a purchase granted before: consumed, so it is not offered again.
    virtual void ConsumeOrder(const nlohmann::json&) {}

    // A store result as this channel reads it: the pending order kept or dropped as the
    // store said. A paid result gives no stop; any other the stop it ends its purchase with.
    PayStep ReadResult(const nlohmann::json& delivery);
    // The server's delivery of a paid result: its grant, or the stop.
    engine::Routine RequestServerDelivery(std::shared_ptr<const nlohmann::json> result, PayStep& step);

    void StoreToFolder();
    static void StoreInFile(const pb::PayOrderInfoItemList& list);
    static pb::PayOrderInfoItemList GetFileOrderList();
    void RemoveOderInfo(const std::string& platId);
    void RemoveOderInfo(int pid);
    // The pending order of the product `result` names.
    std::shared_ptr<pb::PayOrderInfoItem> GetOrderItem(const nlohmann::json& result);
    static std::string OrderFilePath();

protected:
    // A text member of a store result ("" when missing or not a text).
    static std::string ResultText(const nlohmann::json& result, const char* key);
    // A number member ("ret"); the smallest 32-bit integer when missing.
    static int ResultInt(const nlohmann::json& result, const char* key);
};

class PayGoogle : public PayOfficialBase {
public:
    PayGoogle();
    bool IsSupportPay() override;
    void QueryProductInfo(const std::vector<std::string>& ids) override;
    void PayHandle() override;
    std::string PidFromPlatformDelivery(const nlohmann::json& result) override { return ResultText(result, "sku"); }
    void AddDelivery(pb::PayCenterDeliveryReq& req, const nlohmann::json& result) override;
    bool IsPlatformDeliveryCancel(const nlohmann::json& result) override { return ResultInt(result, "ret") == 2; }
    bool IsPlatformDeliverySucc(const nlohmann::json& result) override;
    bool IsPlatformWaitForPay(const nlohmann::json& result) override { return ResultInt(result, "ret") == 7; }
    std::string GetOrderId(const nlohmann::json& result) override { return ResultText(result, "orderId"); }
    void OnServerDeliverySucc(const pb::PayCenterDeliveryRsp&, const nlohmann::json& result) override { Consume(result); }
    void ConsumeOrder(const nlohmann::json& result) override { Consume(result); }

private:
    void Consume(const nlohmann::json& result);
};

// The iPhone store. The headless build answers as Android, so its store calls go
// nowhere; the channel keeps its rules for the day an iPhone bridge exists.
class PayIOS : public PayOfficialBase {
public:
    std::string PidFromPlatformDelivery(const nlohmann::json& result) override { return ResultText(result, "productId"); }
    void AddDelivery(pb::PayCenterDeliveryReq& req, const nlohmann::json& result) override;
    bool IsPlatformDeliveryCancel(const nlohmann::json& result) override { return ResultInt(result, "ret") == 2; }
    bool IsPlatformDeliverySucc(const nlohmann::json& result) override;
    std::string GetOrderId(const nlohmann::json& result) override { return ResultText(result, "key"); }
};

class PayEditor : public PayOfficialBase {
public:
    // Only under the test setting; otherwise refuses to pay.
    static inline bool s_enabled = false;
    bool IsSupportPay() override { return s_enabled; }
    bool Pay() override;
    // The editor's result is empty: the purchase served names the product and the order.
    std::string PidFromPlatformDelivery(const nlohmann::json&) override;
    void AddDelivery(pb::PayCenterDeliveryReq& req, const nlohmann::json& result) override;
    std::string GetOrderId(const nlohmann::json&) override;
};

}  // namespace game
