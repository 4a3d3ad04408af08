// End to end: a cash purchase whose delivery reply never reaches the client, which
// stops; at the next start the store delivers the purchase again, the server grants
// it, the reward shows through the restore branch and the store consumes it once.

#include "features/shop/tests/PayFixture.h"

namespace game::shop::test {
namespace {

using R = PayController::ResultType;

TEST_F(PayTest, APurchaseInterruptedBeforeItsDeliveryIsDeliveredAfterTheRestart) {
    Frames(3);
    api_->Inject("gateway/rpc", devserver::Fault::Drop());
    PayController::Pay(Param(102));
    Frames(10);
    ASSERT_EQ(Deliveries().size(), 1u) << "the delivery was asked for";
    EXPECT_TRUE(PayController::Paying());
    EXPECT_EQ(Orders(), std::vector<std::string>{"102:com.pivotra.island.coins2"});
    EXPECT_TRUE(billing_->Consumed().empty());
    EXPECT_TRUE(rewards_.empty());

    StopClient();
    ASSERT_EQ(billing_->Unconsumed().size(), 1u);
    events_.clear();
    StartClient();
    RunUntil([&] { return !rewards_.empty(); });
    Frames(10);

    EXPECT_EQ(billing_->CallCount("setup"), 1);
    EXPECT_EQ(Deliveries().size(), 2u);
    EXPECT_EQ(Deliveries().back().configid(), 102);
    EXPECT_EQ(Deliveries().back().productid(), "com.pivotra.island.coins2");
    EXPECT_EQ(Deliveries().back().paychannel(), pb::PayChannelTypeAndroidPay);
    EXPECT_EQ(Deliveries().back().report().productid(), 9102);
    EXPECT_EQ(rewards_, std::vector<std::int64_t>{200000});
    EXPECT_EQ(events_, (std::vector<std::string>{"PaymentStoped", "reward"})) << "the restore branch";
    EXPECT_EQ(results_, std::vector<R>{R::Succ});
    EXPECT_EQ(billing_->Consumed().size(), 1u);
    EXPECT_TRUE(billing_->Unconsumed().empty());
    EXPECT_TRUE(Orders().empty());

    // A third run has nothing left to deliver.
    StopClient();
    StartClient();
    Frames(20);
    EXPECT_EQ(Deliveries().size(), 2u);
    EXPECT_EQ(rewards_.size(), 1u);
}

}  // namespace
}  // namespace game::shop::test
