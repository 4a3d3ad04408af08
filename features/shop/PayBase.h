#pragma once
// The payment channels. PayBase takes one purchase from order to delivery;
// PayOfficialBase sells through the phone's store: it writes the pending order to
// "PayDatas/<MD5 of successOrderData>" before the store opens, matches each store
// result against it, asks the server to deliver (360701) and removes the order only
// when the server granted it. PayGoogle is the Android store, PayIOS the iPhone store,
// PayEditor a simulated store that succeeds at once (test setting only).

#include <functional>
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

class PayBase {
public:
    virtual ~PayBase() = default;
    // The order this channel serves, from the purchase Order hands it until Clean: the
    // store's and the providers' steps read it, the controller never does.
    ShopListItemPtr item;
    ReportModules modules{static_cast<pb::ReportMod1>(0)};
    PayController::ChannelType ChannelType = PayController::ChannelType::Google;
    // The store's result of the current purchase.
    std::shared_ptr<const nlohmann::json> JsonPlatformDelivery;

    bool IsReadyToOrder() const { return _isReadyToOrder; }

    virtual bool Pay() = 0;
    virtual bool NeedOrder() = 0;
    virtual bool IsSupportPay() { return true; }
    virtual void OrderHandle(const Purchase&, std::function<void(bool)>) {}
    virtual std::string GetOrderId() = 0;
    virtual void OnPlatformDelivery(const nlohmann::json& delivery) = 0;
    virtual engine::Routine OrderExtraHandle(const Purchase& purchase);
    virtual void CleanHandle() = 0;
    virtual void CleanTimeoutCoroutine() = 0;
    virtual bool IsLocalPayChannel() = 0;

    void SetChannelType(PayController::ChannelType type) { ChannelType = type; }
    void SetItem(const Purchase& purchase);
    void Order(const Purchase& purchase, std::function<void(bool)> callback);
    void Clean();

protected:
    bool _isReadyToOrder = true;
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
    void OrderHandle(const Purchase&, std::function<void(bool)> callback) override {
        if (callback) callback(true);
    }
    std::string GetOrderId() override { return {}; }
    void OnPlatformDelivery(const nlohmann::json& delivery) override;
    void CleanHandle() override { JsonPlatformDelivery.reset(); }
    void CleanTimeoutCoroutine() override {}
    bool IsLocalPayChannel() override { return false; }

    virtual void QueryProductInfo(const std::vector<std::string>&) {}
    virtual void PayHandle() {}
    virtual std::string PidFromPlatformDelivery() { return {}; }
    virtual void AddDelivery(pb::PayCenterDeliveryReq& req);
    virtual bool IsPlatformDeliveryCancel() { return false; }
    virtual bool IsPlatformDeliverySucc() { return true; }
    virtual bool IsPlatformWaitForPay() { return false; }
    virtual bool NeedServerDelivery() { return true; }
    virtual void OnServerDeliverySucc(std::shared_ptr<const pb::PayCenterDeliveryRsp> rsp);
    virtual void ConsumeOrder();

    void StoreToFolder();
    static void StoreInFile(const pb::PayOrderInfoItemList& list);
    static pb::PayOrderInfoItemList GetFileOrderList();
    void RemoveOderInfo(const std::string& platId);
    void RemoveOderInfo(int pid);
    std::shared_ptr<pb::PayOrderInfoItem> GetOrderItem();
    engine::Routine RequestServerDelivery();
    static std::string OrderFilePath();

protected:
    // A text member of the store result ("" when missing or not a text).
    std::string ResultText(const char* key) const;
    // A number member ("ret"); the smallest 32-bit integer when missing.
    int ResultInt(const char* key) const;
};

class PayGoogle : public PayOfficialBase {
public:
    PayGoogle();
    bool IsSupportPay() override;
    void QueryProductInfo(const std::vector<std::string>& ids) override;
    void PayHandle() override;
    std::string PidFromPlatformDelivery() override { return ResultText("sku"); }
    void AddDelivery(pb::PayCenterDeliveryReq& req) override;
    bool IsPlatformDeliveryCancel() override { return ResultInt("ret") == 2; }
    bool IsPlatformDeliverySucc() override;
    bool IsPlatformWaitForPay() override { return ResultInt("ret") == 7; }
    std::string GetOrderId() override { return ResultText("orderId"); }
    void OnServerDeliverySucc(std::shared_ptr<const pb::PayCenterDeliveryRsp> rsp) override;
    void ConsumeOrder() override;

private:
    void Consume();
};

// The iPhone store. The headless build answers as Android, so its store calls go
// nowhere; the channel keeps its rules for the day an iPhone bridge exists.
class PayIOS : public PayOfficialBase {
public:
    std::string PidFromPlatformDelivery() override { return ResultText("productId"); }
    void AddDelivery(pb::PayCenterDeliveryReq& req) override;
    bool IsPlatformDeliveryCancel() override { return ResultInt("ret") == 2; }
    bool IsPlatformDeliverySucc() override;
    std::string GetOrderId() override { return ResultText("key"); }
};

class PayEditor : public PayOfficialBase {
public:
    // Only under the test setting; otherwise refuses to pay.
    static inline bool s_enabled = false;
    bool IsSupportPay() override { return s_enabled; }
    bool Pay() override;
    std::string PidFromPlatformDelivery() override;
    void AddDelivery(pb::PayCenterDeliveryReq& req) override;
    std::string GetOrderId() override;
};

}  // namespace game
