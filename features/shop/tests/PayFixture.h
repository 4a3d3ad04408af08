#pragma once
// The purchase flow's tests against the devserver on loopback (its shop calls serving
// the catalogue tables the client loads) and the store's billing stand-in behind a
// bridge object that turns the store's messages into the bus's events, as the app's
// Android bridge does. The player is signed in and playing; rewards are counted as
// they complete.

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/tests/FeatureNetFixture.h"
#include "cmd.pb.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/tests/TempDir.h"
#include "features/island/TotalIslandConfig.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/shop/IStoreBilling.h"
#include "features/shop/PayBase.h"
#include "features/shop/PayController.h"
#include "features/shop/ProductMgr.h"
#include "core/tests/RpcRequests.h"
#include "features/shop/tests/ShopFixture.h"
#include "interface.pb.h"
#include "net/WebRequest.h"
#include "platform/AndroidActivity.h"
#include "platform/StoreBillingHeadless.h"
#include "state/Global.h"
#include "table.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"

namespace game::shop::test {

// The app's bridge as far as the store goes: the activity's store methods, and the
// store's messages raised as "ProductInfoBack" and "PaymentDelivery".
class StoreBridge final : public engine::Component, public IStoreBilling {
public:
    void PaymentInit() override {
        Activity().Call("init", {"true"});
        Activity().Call("setup", {});
    }
    bool IsSupported() override { return supportCode == 0; }
    void QueryProductInfo(const std::vector<std::string>& ids) override {
        std::string joined;
        for (const auto& id : ids) joined += (joined.empty() ? "" : ",") + id;
        Activity().Call("loadProductList", {joined});
    }
    void PayGoogle(const std::map<std::string, std::string>& ht) override {
        Activity().Call("makePurchase", {ht.at("orderId"), ht.at("sku"), "700", "google", ht.at("productType")});
    }
    void FinishTransaction(const std::string& token, bool isSubscr) override {
        Activity().Call("consume", {token, isSubscr ? "false" : "true"});
    }
    bool OnMessage(std::string_view method, std::string_view argument) override {
        if (method == "OnSetupComplete") {
            supportCode = std::stoi(std::string(argument));
        } else if (method == "OnProductInfoBack") {
            EventCenter::Invoke(EventNames::ProductInfoBack, nlohmann::json::parse(argument));
        } else if (method == "OnTransactionComplete") {
            EventCenter::Invoke(EventNames::PlatformDelivery, nlohmann::json::parse(argument));
        } else {
            return false;
        }
        return true;
    }
    int supportCode = -1;

private:
    static platform::IAndroidActivity& Activity() { return platform::AndroidActivityHeadless::Current(); }
};

class PayTest : public game::test::FeatureNetTest {
protected:
    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    PayTest();
    ~PayTest() override;
    void SetUp() override;
    void TearDown() override;

    // A run of the app: the store's billing (its state kept on the device's disk), the
    // bridge, the catalogue with its tables, and the purchase flow.
    void StartClient();
    // The app stops: its objects and the controller's state go; the disk stays.
    void StopClient();

    void Frames(int n);
    std::vector<pb::PayCenterDeliveryReq> Deliveries() const;
    // The pending-order file, as "pid:storeId" entries.
    static std::vector<std::string> Orders();
    Purchase Param(int pid);
    // Buys and lets the flow run until the purchase has ended (and its success flow).
    void Buy(int pid, int frames = 60);

    void OnReward(const std::shared_ptr<RewardDisplayInfo>& info);
    void OnStopped(const PayResult& result);
    void OnBefore(const ShopListItemPtr&);
    void OnSucc(const ShopListItemPtr&);

    engine::test::TempDir temp_{"shop-pay"};
    ShopGlobals globals_;
    std::shared_ptr<platform::StoreBillingHeadless> billing_;
    engine::GameObject* bridgeObject_ = nullptr;
    StoreBridge* bridge_ = nullptr;
    engine::GameObject* managers_ = nullptr;
    ProductMgr* mgr_ = nullptr;
    std::vector<std::int64_t> rewards_;
    std::vector<PayController::ResultType> results_;
    std::vector<std::string> events_;
};

}  // namespace game::shop::test
