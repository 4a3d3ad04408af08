/*
 * Runs the purchase flow's client against the devserver and records what it announces. SetUp signs
 * the player in, publishes the shop tables and subscribes the recorders before it starts the
 * client; a test may then stop and start the client again to play an app restart. The recorders
 * fill rewards_, results_ and events_, and events_ keeps the order across all four events.
 */
#include "features/shop/tests/PayFixture.h"

namespace game::shop::test {

PayTest::PayTest() = default;

PayTest::~PayTest() = default;

void PayTest::SetUp() {
    GameNetTest::SetUp();
    SignIn(700);
    UseAndroidClient(temp_.path());
    globals_.Enter(user_, island_, 1);
    // Enter puts Global back to its defaults first, so the playing status has to be set after it.
    Global::gameStatus = GameStatus::Playing;
    platform::AndroidActivityHeadless::SetCurrent(std::make_shared<platform::AndroidActivityHeadless>());
    ServeFeatures();
    ASSERT_EQ(PostDev("/dev/shop/tables", nlohmann::json{{"PayPrice", nlohmann::json::parse(ContentTable("PayPrice"))},
                                                          {"ProductInfo", nlohmann::json::parse(ContentTable("ProductInfo"))}}
                                              .dump()),
              200);
    // The listeners are in place before StartClient, so events raised while the client starts are
    // recorded too.
    ProductMgr::s_defaultChannel = "OFFICIAL";
    EventCenter::AddListener(EventNames::OnRewardDisplayComplete, {this, &PayTest::OnReward}, this);
    EventCenter::AddListener(EventNames::PaymentStoped, {this, &PayTest::OnStopped}, this);
    EventCenter::AddListener(EventNames::PaySuccessBeforeShowReward, {this, &PayTest::OnBefore}, this);
    EventCenter::AddListener(EventNames::PaySucc, {this, &PayTest::OnSucc}, this);
    StartClient();
}

void PayTest::TearDown() {
    StopClient();
    platform::AndroidActivityHeadless::SetCurrent(nullptr);
    globals_.Leave();
    GameNetTest::TearDown();
}

void PayTest::StartClient() {
    billing_ = std::make_shared<platform::StoreBillingHeadless>();
    billing_->SetStateFile((temp_.path() / "billing.json").string());
    platform::StoreBillingHeadless::Install(billing_);
    bridgeObject_ = engine::GameObject::Create("AndroidNative");
    bridge_ = bridgeObject_->AddComponent<StoreBridge>();
    // The bridge is registered before PayController::Init, which starts the payment through the
    // registered IStoreBilling.
    Services::Provide<IStoreBilling>(*bridge_, bridge_);
    managers_ = engine::GameObject::Create("Managers");
    mgr_ = managers_->AddComponent<ProductMgr>();
    // Prices go in before products: a product table that arrives first is refused.
    mgr_->OnPriceConfig(Decode<pb::PayPriceConfigAry>("PayPrice.bytes", ContentTable("PayPrice")));
    mgr_->ParseShopItemCfg(Decode<pb::ProductInfoConfigAry>("ProductInfo.bytes", ContentTable("ProductInfo")));
    PayController::Init();
}

void PayTest::StopClient() {
    PayController::Reset();
    Services::RemoveAllFor(bridge_);
    if (managers_) engine::Destroy(managers_);
    if (bridgeObject_) engine::Destroy(bridgeObject_);
    // Cleared so that TearDown's own StopClient does not destroy the objects twice after a test
    // that has already stopped the client.
    managers_ = bridgeObject_ = nullptr;
    engine().RunFrame();
}

void PayTest::Frames(int n) {
    for (int i = 0; i < n; ++i) engine().RunFrame();
}

std::vector<pb::PayCenterDeliveryReq> PayTest::Deliveries() const {
    return game::test::RpcRequests<pb::PayCenterDeliveryReq>(*api_, pb::CMD_PAY_CENTER_DELIVERY_REQ);
}

std::vector<std::string> PayTest::Orders() {
    std::vector<std::string> out;
    const pb::PayOrderInfoItemList list = PayOfficialBase::GetFileOrderList();
    for (const auto& order : list.itemlist())
        out.push_back(std::to_string(order.pid()) + ":" + order.platid());
    return out;
}

// Once the tables are loaded, an unknown pid gives a purchase of an empty product with pid 0, not
// null.
Purchase PayTest::Param(int pid) { return Purchase{mgr_->GetItemByPid(pid)}; }

void PayTest::Buy(int pid, int frames) {
    PayController::Pay(Param(pid));
    Frames(frames);
}

void PayTest::OnReward(const std::shared_ptr<RewardDisplayInfo>& info) {
    // A null info still counts as a "reward" event but adds no amount, and a reward without coins
    // adds 0, so rewards_ can be shorter than events_ suggests.
    if (info) {
        std::int64_t coins = 0;
        for (const auto& entry : info->commonRewardData->DetailRwardList)
            if (entry->PropertyKey() == "money") coins += entry->Num();
        rewards_.push_back(coins);
    }
    events_.push_back("reward");
}

void PayTest::OnStopped(const PayResult& result) {
    results_.push_back(result.type);
    events_.push_back("PaymentStoped");
}

void PayTest::OnBefore(const ShopListItemPtr&) { events_.push_back("PaySuccessBeforeShowReward"); }

void PayTest::OnSucc(const ShopListItemPtr&) { events_.push_back("PaySucc"); }

}  // namespace game::shop::test
