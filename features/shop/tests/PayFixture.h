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

#include "assets/tests/GameNetFixture.h"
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

class PayTest : public game::test::GameNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        SignIn(700);
        std::filesystem::create_directories(temp_.path() / "data");
        engine::Application::set_persistentDataPath((temp_.path() / "data").string());
        engine::Application::set_platform(engine::RuntimePlatform::Android);
        engine::Application::set_version("2.31.0");
        Global::ResetToDefaults();
        savedUser_ = Global::userData;
        savedIsland_ = Global::islandData;
        Global::userData = user_;
        Global::islandData = island_;
        Global::gameStatus = GameStatus::Playing;
        island_->islandId = 1;
        island::TotalIslandConfig::Instance().SetCoefficientTable(
            Decode<pb::CoefficientConfigAry>("Coefficient.bytes", ContentTable("Coefficient")));
        island::TotalIslandConfig::ProvideCoefficient();
        platform::AndroidActivityHeadless::SetCurrent(std::make_shared<platform::AndroidActivityHeadless>());
        servers_ = std::make_unique<devserver::FeatureServers>(devserver::FeatureServers{*server_, *api_, push_, {}});
        devserver::RegisterFeatures(*servers_);
        ASSERT_EQ(PostDev("/dev/shop/tables", nlohmann::json{{"PayPrice", nlohmann::json::parse(ContentTable("PayPrice"))},
                                                              {"ProductInfo", nlohmann::json::parse(ContentTable("ProductInfo"))}}
                                                  .dump()),
                  200);
        ProductMgr::s_defaultChannel = "OFFICIAL";
        EventCenter::AddListener(EventNames::OnRewardDisplayComplete, {this, &PayTest::OnReward}, this);
        EventCenter::AddListener(EventNames::PaymentStoped, {this, &PayTest::OnStopped}, this);
        EventCenter::AddListener(EventNames::PaySuccessBeforeShowReward, {this, &PayTest::OnBefore}, this);
        EventCenter::AddListener(EventNames::PaySucc, {this, &PayTest::OnSucc}, this);
        StartClient();
    }
    void TearDown() override {
        StopClient();
        platform::StoreBillingHeadless::Reset();
        platform::AndroidActivityHeadless::SetCurrent(nullptr);
        island::TotalIslandConfig::Instance().Clear();
        Global::userData = savedUser_;
        Global::islandData = savedIsland_;
        Global::ResetToDefaults();
        Services::ResetForTests();
        GameNetTest::TearDown();
    }

    // A run of the app: the store's billing (its state kept on the device's disk), the
    // bridge, the catalogue with its tables, and the purchase flow.
    void StartClient() {
        billing_ = std::make_shared<platform::StoreBillingHeadless>();
        billing_->SetStateFile((temp_.path() / "billing.json").string());
        platform::StoreBillingHeadless::Install(billing_);
        bridgeObject_ = engine::GameObject::Create("AndroidNative");
        bridge_ = bridgeObject_->AddComponent<StoreBridge>();
        Services::Provide<IStoreBilling>(*bridge_, bridge_);
        managers_ = engine::GameObject::Create("Managers");
        mgr_ = managers_->AddComponent<ProductMgr>();
        mgr_->OnPriceConfig(Decode<pb::PayPriceConfigAry>("PayPrice.bytes", ContentTable("PayPrice")));
        mgr_->ParseShopItemCfg(Decode<pb::ProductInfoConfigAry>("ProductInfo.bytes", ContentTable("ProductInfo")));
        PayController::Init();
    }
    // The app stops: its objects and the controller's state go; the disk stays.
    void StopClient() {
        PayController::Reset();
        Services::RemoveAllFor(bridge_);
        if (managers_) engine::Destroy(managers_);
        if (bridgeObject_) engine::Destroy(bridgeObject_);
        managers_ = bridgeObject_ = nullptr;
        engine().RunFrame();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine().RunFrame();
    }
    template <class P>
    void RunUntil(P done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !done(); ++i) engine().RunFrame();
        ASSERT_TRUE(done());
    }
    long PostDev(const std::string& path, const std::string& body) {
        WebRequest request(server_->BaseUrl() + path, "POST");
        request.set_uploadData(body);
        request.SendWebRequest();
        for (int i = 0; i < 600 && !request.isDone(); ++i) engine().RunFrame();
        return request.responseCode();
    }
    std::vector<pb::PayCenterDeliveryReq> Deliveries() const {
        std::vector<pb::PayCenterDeliveryReq> out;
        for (auto& call : api_->Calls("gateway/rpc")) {
            if (call.cmd != pb::CMD_PAY_CENTER_DELIVERY_REQ) continue;
            pb::PayCenterDeliveryReq req;
            req.ParseFromString(call.body);
            out.push_back(req);
        }
        return out;
    }
    // The pending-order file, as "pid:storeId" entries.
    static std::vector<std::string> Orders() {
        std::vector<std::string> out;
        const pb::PayOrderInfoItemList list = PayOfficialBase::GetFileOrderList();
        for (const auto& order : list.itemlist())
            out.push_back(std::to_string(order.pid()) + ":" + order.platid());
        return out;
    }
    PayController::Param Param(int pid) {
        PayController::Param param;
        param.item = mgr_->GetItemByPid(pid);
        return param;
    }
    // Buys and lets the flow run until the purchase has ended (and its success flow).
    void Buy(int pid, int frames = 60) {
        PayController::Pay(Param(pid));
        Frames(frames);
    }

    void OnReward(const std::shared_ptr<RewardDisplayInfo>& info) {
        if (info) {
            std::int64_t coins = 0;
            for (const auto& entry : info->commonRewardData->DetailRwardList)
                if (entry->PropertyKey() == "money") coins += entry->Num();
            rewards_.push_back(coins);
        }
        events_.push_back("reward");
    }
    void OnStopped(const PayResult& result) {
        results_.push_back(result.type);
        events_.push_back("PaymentStoped");
    }
    void OnBefore(const ShopListItemPtr&) { events_.push_back("PaySuccessBeforeShowReward"); }
    void OnSucc(const ShopListItemPtr&) { events_.push_back("PaySucc"); }

    engine::test::TempDir temp_{"shop-pay"};
    std::shared_ptr<UserData> savedUser_;
    std::shared_ptr<IslandData> savedIsland_;
    devserver::PushServer push_;
    std::unique_ptr<devserver::FeatureServers> servers_;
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
