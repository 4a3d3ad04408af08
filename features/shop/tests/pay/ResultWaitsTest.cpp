// The store's results reach the purchase that waits for them by the product they name:
// a result for another product while a purchase waits is restored and leaves the
// purchase waiting for its own; the same purchase reported twice is granted once, to the
// purchase; a store that fails within its own call leaves no time-out behind.

#include "features/shop/tests/PayFixture.h"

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

}  // namespace
}  // namespace game::shop::test
