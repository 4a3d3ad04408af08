// The store's results and the web payments' pushes reach the purchase that waits for
// them by the product or the order they name: one for another product or order while a
// purchase waits is restored and leaves the purchase waiting for its own; the same
// purchase reported twice is granted once, to the purchase; a store that fails within its
// own call leaves no time-out behind; overlapping success flows each trade their own and
// show their rewards as their own trades say; a store result after a web purchase is the
// store channel's to read.

#include "engine/PlayerPrefs.h"
#include "features/shop/LocalPayManager.h"
#include "features/shop/LocalPayRecords.h"
#include "features/shop/PayThirdParty.h"
#include "features/shop/tests/PayFixture.h"
#include "state/GameStateMgr.h"

namespace game::shop::test {
namespace {

using Outcome = platform::StoreBillingHeadless::Outcome;
using R = PayController::ResultType;

class ResultWaits : public PayTest {
protected:
    void SetUp() override {
        PayTest::SetUp();
        Frames(3);  // the billing setup answers
    }
    // The store reports its unconsumed purchases again, as at each setup.
    static void ReportUnconsumed() { platform::AndroidActivityHeadless::Current().Call("setup", {}); }
};

TEST_F(ResultWaits, AResultForAnotherProductIsRestoredWhileAPurchaseWaitsForItsOwn) {
    billing_->Script({Outcome::PendingThenPaid, Outcome::NoAnswer});
    PayController::Pay(Param(102));
    Frames(20);
    ASSERT_EQ(results_, std::vector<R>{R::WaitForPay});
    const PurchaseOperation waiting = PayController::Pay(Param(101));
    Frames(5);
    ASSERT_TRUE(PayController::Paying());

    // The pending payment of the other product completes while this purchase waits.
    events_.clear();
    billing_->CompletePending();
    Frames(40);
    EXPECT_EQ(rewards_, std::vector<std::int64_t>{200000});
    EXPECT_EQ(events_, (std::vector<std::string>{"PaymentStoped", "reward"})) << "the restore branch";
    EXPECT_TRUE(PayController::Paying()) << "still waiting for its own result";
    EXPECT_FALSE(waiting.Settled());

    // Its own result delivers it.
    events_.clear();
    ReportUnconsumed();
    Frames(40);
    ASSERT_TRUE(waiting.Settled());
    ASSERT_TRUE(waiting.Outcome()->Delivered());
    ASSERT_NE(waiting.Outcome()->item, nullptr);
    EXPECT_EQ(waiting.Outcome()->item->Pid(), 101);
    EXPECT_EQ(events_, (std::vector<std::string>{"PaymentStoped", "PaySuccessBeforeShowReward", "reward", "PaySucc"}));
    EXPECT_EQ(rewards_, (std::vector<std::int64_t>{200000, 30000}));
    EXPECT_EQ(results_, (std::vector<R>{R::WaitForPay, R::Succ, R::Succ}));
    EXPECT_EQ(Deliveries().size(), 2u);
    EXPECT_EQ(billing_->Consumed().size(), 2u);
    EXPECT_TRUE(Orders().empty());
    EXPECT_FALSE(PayController::Paying());
}

TEST_F(ResultWaits, APurchaseTheStoreReportsTwiceIsGrantedOnceToThePurchase) {
    billing_->Script({Outcome::NoAnswer});
    const PurchaseOperation purchase = PayController::Pay(Param(101));
    Frames(5);
    // Both reports come in one frame.
    ReportUnconsumed();
    ReportUnconsumed();
    Frames(60);
    ASSERT_TRUE(purchase.Settled());
    EXPECT_TRUE(purchase.Outcome()->Delivered());
    EXPECT_EQ(rewards_, std::vector<std::int64_t>{30000});
    EXPECT_EQ(results_, (std::vector<R>{R::Succ, R::ConsumeOrder})) << "the second hears it was granted";
    EXPECT_EQ(Deliveries().size(), 2u);
    EXPECT_EQ(billing_->Consumed().size(), 1u);
    EXPECT_TRUE(Orders().empty());
}

// The bridge that cannot prepare the store's payment reports the failure within the call.
class FailingStore final : public IStoreBilling {
public:
    void PaymentInit() override {}
    bool IsSupported() override { return true; }
    void QueryProductInfo(const std::vector<std::string>&) override {}
    void PayGoogle(const std::map<std::string, std::string>&) override {
        EventCenter::Invoke(EventNames::PlatformDelivery, nlohmann::json{{"ret", "-1"}});
    }
    void FinishTransaction(const std::string&, bool) override {}
};

TEST_F(ResultWaits, AStoreThatFailsWithinItsCallLeavesNoTimeOutBehind) {
    FailingStore store;
    Services::Remove<IStoreBilling>();
    Services::Provide<IStoreBilling>(store, &store);
    const PurchaseOperation purchase = PayController::Pay(Param(101));
    ASSERT_TRUE(purchase.Settled());
    EXPECT_EQ(purchase.Outcome()->type, R::Fail);
    EXPECT_EQ(results_, std::vector<R>{R::Fail});
    engine().RunFor(PayController::SDK_PAY_CALLBACK_TIMEOUT + 10);
    EXPECT_EQ(results_, std::vector<R>{R::Fail}) << "no time-out of a purchase that had ended";
    EXPECT_TRUE(Orders().empty());
    Services::RemoveAllFor(&store);
}

// The controller's reset (the process reset's) ends the purchase in flight unsettled;
// the loading cover it raised goes with it.
TEST_F(ResultWaits, TheControllersResetTakesThePurchasesLoadingCover) {
    engine::GameObject* controller = engine::GameObject::Create("GameController");
    GameStateMgr& states = *controller->AddComponent<GameStateMgr>();
    Frames(1);
    EventCenter::Invoke(EventNames::GameStart);
    billing_->Script({Outcome::NoAnswer});
    const PurchaseOperation purchase = PayController::Pay(Param(101));
    Frames(3);
    ASSERT_TRUE(states.LoadingActive());
    PayController::Reset();
    Frames(3);
    EXPECT_FALSE(states.LoadingActive());
    EXPECT_FALSE(purchase.Settled());
    engine::Destroy(controller);
}

// Coins bought to be traded at once, twice: the second purchase's success flow starts
// while the first one's trade is on its way, and trades its own product its own times.
TEST_F(ResultWaits, TwoPurchasesWhoseSuccessFlowsOverlapEachTradeTheirOwn) {
    // The first delivery and the first trade answer late.
    api_->Inject("gateway/rpc", devserver::Fault::Delay(5), 2);
    Purchase first = Param(101);
    first.autoTradePid = 202;
    first.tradeTimes = 2;
    const PurchaseOperation a = PayController::Pay(first);
    RunUntil([&] { return !PayController::Paying(); });
    ASSERT_FALSE(a.Settled()) << "its trade is on its way";
    Purchase second = Param(101);
    second.autoTradePid = 202;
    second.tradeTimes = 3;
    const PurchaseOperation b = PayController::Pay(second);
    RunUntil([&] { return a.Settled() && b.Settled(); });
    EXPECT_TRUE(a.Outcome()->Delivered());
    EXPECT_TRUE(b.Outcome()->Delivered());
    const auto trades = game::test::RpcRequests<pb::PayExchangeReq>(*api_, pb::CMD_PAY_EXCHANGE_REQ);
    ASSERT_EQ(trades.size(), 2u);
    EXPECT_EQ(trades[0].count(), 2);
    EXPECT_EQ(trades[1].count(), 3);
    EXPECT_FALSE(PayController::IsAutoTrading());
}

// The reward of a purchase without a trade shows while another purchase's trade is on its
// way: how a reward shows is its own purchase's, not whether some trade runs.
TEST_F(ResultWaits, ARewardShowsWhileAnotherPurchasesTradeIsOnItsWay) {
    // The first delivery and the first trade answer late.
    api_->Inject("gateway/rpc", devserver::Fault::Delay(5), 2);
    Purchase first = Param(101);
    first.autoTradePid = 202;
    const PurchaseOperation a = PayController::Pay(first);
    RunUntil([&] { return !PayController::Paying(); });
    ASSERT_FALSE(a.Settled()) << "its trade is on its way";
    ASSERT_TRUE(PayController::IsAutoTrading());
    logs_.clear();
    const PurchaseOperation b = PayController::Pay(Param(102));
    RunUntil([&] { return b.Settled(); });
    ASSERT_TRUE(b.Outcome()->Delivered());
    const auto logged = [this](std::string_view text) {
        return std::count_if(logs_.begin(), logs_.end(),
                             [text](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_EQ(logged("ShowPayReward: Replenishment order Show reward finish"), 1);
    EXPECT_EQ(logged("Modify Directly"), 0) << "the second purchase trades nothing";
    RunUntil([&] { return a.Settled(); });
    EXPECT_TRUE(a.Outcome()->Delivered());
    EXPECT_FALSE(PayController::IsAutoTrading());
}

// A wallet payment of product 101 against the devserver's order and page.
class WebResultWaits : public PayTest {
protected:
    void SetUp() override {
        PayTest::SetUp();
        engine::PlayerPrefs::DeleteAll();
        user_->SetCountry("vn");
        managers_->AddComponent<LocalPayManager>();
        PayProviderSettings settings;
        settings.walletHost = server_->BaseUrl() + "/";
        settings.walletServerId = "8765";
        settings.secretKey = "0123456789abcdef0123456789abcdef";
        settings.allowHttp = true;  // the devserver is plain loopback
        LocalPayManager::Instance()->SetProviderSettings(settings);
        const nlohmann::json row = {{"channelID", "TrueWallet"}, {"isOpen", 1}, {"country", "vn"}, {"weight", 10}};
        mgr_->OnChannelSwitchBack(Decode<pb::LocalPaymentSwitchNewConfigAry>(
            "LocalPaymentSwitchNew.bytes", nlohmann::json{{"ary", {row}}}.dump()));
        const nlohmann::json price = {{"channelID", "TrueWallet"}, {"price", "35.00"}};
        mgr_->OnLocalPriceBack(Decode<pb::LocalPaymentItemConfigAry>(
            "VnLocalPayment.bytes", nlohmann::json{{"ary", {{{"PID", 101}, {"channels", {price}}}}}}.dump()));
        mgr_->SetDefaultChannel("TrueWallet");
    }
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        PayTest::TearDown();
    }
    PayThirdPartyBase* Wallet() { return dynamic_cast<PayThirdPartyBase*>(PayController::PayChannel()); }
    // "localPayReward"'s message for the order.
    static Json Reward(const std::string& orderId, std::int64_t coins) {
        return Json{{"data", {{"orderId", orderId}, {"reward", {{{"type", "money"}, {"num", coins}}}}}}, {"payStatus", 0}};
    }
};

TEST_F(WebResultWaits, APushForAnotherOrderIsRestoredWhileAPaymentWaitsForItsOwn) {
    const PurchaseOperation purchase = PayController::Pay(Param(101));
    RunUntil([&] { return Wallet() && Wallet()->IsWaiting(); });
    const std::string orderId = Wallet()->SelfOrderId();
    ASSERT_FALSE(orderId.empty());

    // The late reward of an earlier payment.
    PayController::OnPaySuccessFromWebSocket(Reward(orderId + "-earlier", 500));
    Frames(30);
    EXPECT_EQ(rewards_, std::vector<std::int64_t>{500});
    EXPECT_TRUE(PayController::Paying());
    EXPECT_TRUE(Wallet()->IsWaiting()) << "its wait goes on";
    EXPECT_FALSE(purchase.Settled());

    PayController::OnPaySuccessFromWebSocket(Reward(orderId, 700));
    Frames(30);
    ASSERT_TRUE(purchase.Settled());
    ASSERT_TRUE(purchase.Outcome()->Delivered());
    EXPECT_EQ(purchase.Outcome()->item->Pid(), 101);
    EXPECT_EQ(rewards_, (std::vector<std::int64_t>{500, 700}));
    EXPECT_EQ(results_, (std::vector<R>{R::Succ, R::Succ}));
    EXPECT_FALSE(Wallet()->IsWaiting());
}

// A store result of an earlier, pending store purchase that arrives while the last
// purchase went by the web is read by the store channel and restored; the web payment
// goes on waiting for its own push.
TEST_F(WebResultWaits, AStoreResultAfterAWebPurchaseIsRestored) {
    Frames(3);  // the billing setup answers
    billing_->Script({Outcome::PendingThenPaid});
    PayController::Pay(Param(102));
    Frames(20);
    ASSERT_EQ(results_, std::vector<R>{R::WaitForPay});
    const PurchaseOperation purchase = PayController::Pay(Param(101));
    RunUntil([&] { return Wallet() && Wallet()->IsWaiting(); });
    const std::string orderId = Wallet()->SelfOrderId();

    billing_->CompletePending();
    Frames(40);
    EXPECT_EQ(rewards_, std::vector<std::int64_t>{200000});
    EXPECT_EQ(Deliveries().size(), 1u);
    EXPECT_TRUE(Orders().empty());
    EXPECT_TRUE(PayController::Paying());
    EXPECT_TRUE(Wallet()->IsWaiting()) << "its wait goes on";
    EXPECT_FALSE(purchase.Settled());

    PayController::OnPaySuccessFromWebSocket(Reward(orderId, 700));
    Frames(30);
    ASSERT_TRUE(purchase.Settled());
    EXPECT_TRUE(purchase.Outcome()->Delivered());
    EXPECT_EQ(rewards_, (std::vector<std::int64_t>{200000, 700}));
}

}  // namespace
}  // namespace game::shop::test
