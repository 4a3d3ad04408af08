// Store purchases end to end against the devserver and the store's billing stand-in: a
// table of sequences (store result, time-out, late result, restart, wiped data, server
// code) and what each leaves: the pending-order file, the store's consumes, the
// results and the rewards shown. Receipts and tokens never reach a log line.

#include <optional>
#include <ostream>

#include "error.pb.h"
#include "features/shop/tests/PayFixture.h"
#include "state/IGameRefresh.h"
#include "tools/devserver/LostReplies.h"

namespace game::shop::test {
namespace {

using Outcome = platform::StoreBillingHeadless::Outcome;
using R = PayController::ResultType;
constexpr const char* Coins1 = "101:com.pivotra.island.coins1";

struct Sequence {
    const char* name = "";
    Outcome store = Outcome::Paid;
    std::optional<std::int32_t> serverCode{};  // none: the devserver's own answer
    bool dropReply = false;                  // the delivery's reply never comes
    double waitSeconds = 0;                  // focused seconds after the purchase
    bool completePending = false;
    bool restart = false;                    // the app stops and starts again
    bool wipeData = false;                   // ... with the device's data wiped
    bool stillPaying = false;
    // Expected:
    std::vector<R> results{};
    std::vector<std::string> orders{};
    int deliveries = 0;
    int consumes = 0;
    std::vector<std::int64_t> rewards{};
};

// A failing case names its sequence instead of dumping the struct's bytes.
void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }

class PurchaseSequences : public PayTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(PurchaseSequences, LeaveTheirOrdersConsumesAndResults) {
    const Sequence& s = GetParam();
    if (s.serverCode) {
        const std::int32_t code = *s.serverCode;
        api_->HandleRpc(pb::CMD_PAY_CENTER_DELIVERY_REQ, [code](const devserver::GameCall&) {
            pb::PayCenterDeliveryRsp rsp;
            rsp.mutable_head()->set_code(code);
            return rsp.SerializeAsString();
        });
    }
    Frames(3);  // the billing setup answers
    billing_->Script({s.store});
    if (s.dropReply) api_->Inject("gateway/rpc", devserver::Fault::Drop(), 2);
    PayController::Pay(Param(101));
    Frames(20);
    if (s.waitSeconds > 0) engine().RunFor(s.waitSeconds);
    if (s.completePending) {
        billing_->CompletePending();
        Frames(20);
    }
    if (s.restart) {
        StopClient();
        if (s.wipeData) std::filesystem::remove_all(temp_.path() / "data");
        std::filesystem::create_directories(temp_.path() / "data");
        StartClient();
        Frames(30);
    }
    EXPECT_EQ(results_, s.results);
    EXPECT_EQ(Orders(), s.orders);
    EXPECT_EQ(static_cast<int>(Deliveries().size()), s.deliveries);
    EXPECT_EQ(static_cast<int>(billing_->Consumed().size()), s.consumes);
    EXPECT_EQ(rewards_, s.rewards);
    EXPECT_EQ(PayController::Paying(), s.stillPaying);
    for (const auto& line : logs_) {
        EXPECT_EQ(line.find("sig:GPA"), std::string::npos) << line;
        EXPECT_EQ(line.find("headless-token"), std::string::npos) << line;
        EXPECT_EQ(line.find("purchaseToken"), std::string::npos) << line;
    }
    for (const auto& line : errors_) EXPECT_EQ(line.find("sig:GPA"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Store, PurchaseSequences,
    ::testing::Values(
        Sequence{.name = "Paid", .store = Outcome::Paid, .results = {R::Succ}, .deliveries = 1, .consumes = 1,
                 .rewards = {30000}},
        Sequence{.name = "Cancelled", .store = Outcome::Cancelled, .results = {R::Cancel}},
        Sequence{.name = "Failed", .store = Outcome::Failed, .results = {R::Fail}},
        // A pending payment ends the purchase but keeps its order for the later result.
        Sequence{.name = "Pending", .store = Outcome::PendingThenPaid, .results = {R::WaitForPay}, .orders = {Coins1}},
        Sequence{.name = "PendingThenPaid", .store = Outcome::PendingThenPaid, .completePending = true,
                 .results = {R::WaitForPay, R::Succ}, .deliveries = 1, .consumes = 1, .rewards = {30000}},
        Sequence{.name = "NoAnswerTimesOut", .store = Outcome::NoAnswer, .waitSeconds = 121,
                 .results = {R::TimeOut}, .orders = {Coins1}},
        Sequence{.name = "NoAnswerWaits", .store = Outcome::NoAnswer, .waitSeconds = 110, .stillPaying = true,
                 .results = {},
                 .orders = {Coins1}},
        // The store delivers again at the next setup, matched by store id in the file.
        Sequence{.name = "TimedOutThenRestart", .store = Outcome::NoAnswer, .waitSeconds = 121, .restart = true,
                 .results = {R::TimeOut, R::Succ}, .deliveries = 1, .consumes = 1, .rewards = {30000}},
        // No pending order left: the catalogue names the product by its store id.
        Sequence{.name = "WipedDataThenRestart", .store = Outcome::NoAnswer, .restart = true, .wipeData = true,
                 .results = {R::Succ}, .deliveries = 1, .consumes = 1, .rewards = {30000}},
        Sequence{.name = "AlreadyRewarded", .store = Outcome::Paid, .serverCode = pb::E_MALL_PAY_ALREADY_REWARD,
                 .results = {R::ConsumeOrder}, .deliveries = 1, .consumes = 1},
        Sequence{.name = "ServerRefuses", .store = Outcome::Paid, .serverCode = pb::E_PAYCENTER_GET_ORDERID_DATA,
                 .results = {R::Fail}, .orders = {Coins1}, .deliveries = 1},
        // The refused purchase stays unconsumed; the next run delivers it again.
        Sequence{.name = "ServerRefusesThenRestart", .store = Outcome::Paid,
                 .serverCode = pb::E_PAYCENTER_GET_ORDERID_DATA, .restart = true, .results = {R::Fail, R::Fail},
                 .orders = {Coins1}, .deliveries = 2},
        // Neither the delivery nor the ask after it is answered: the order stays for the
        // next run, unconsumed.
        Sequence{.name = "NoDeliveryReply", .store = Outcome::Paid, .dropReply = true, .waitSeconds = 40,
                 .results = {R::Fail}, .orders = {Coins1}, .deliveries = 2}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

class CountingRefresh final : public IGameRefresh {
public:
    engine::Routine UpdateGame() override {
        ++refreshes;
        co_await engine::NextFrame{};
    }
    int refreshes = 0;
};

TEST_F(PayTest, ADeliveryWhoseReplyIsLostIsGrantedOnceConsumedOnceAndReadBack) {
    texts_["Common.badNetworks0"] = texts_["Common.badNetworks1"] = texts_["Common.badNetworks2"] = "Bad network";
    Frames(3);  // the billing setup answers
    for (devserver::LostReply fault : devserver::kLostReplies) {
        SCOPED_TRACE(devserver::Name(fault));
        auto refresh = std::make_shared<CountingRefresh>();
        Services::Remove<IGameRefresh>();
        Services::Provide<IGameRefresh>(refresh, this);
        results_.clear();
        rewards_.clear();
        tips_.clear();
        const std::size_t deliveries = Deliveries().size(), consumed = billing_->Consumed().size();
        billing_->Script({Outcome::Paid});
        devserver::LoseNextReply(*api_, "gateway/rpc", fault);
        PayController::Pay(Param(101));
        RunUntil([&] { return !results_.empty(); }, 6000);
        Frames(20);
        // The lost call granted it; the ask after it was told so and granted nothing.
        ASSERT_EQ(Deliveries().size(), deliveries + 2);
        EXPECT_EQ(Deliveries()[deliveries].receipt(), Deliveries()[deliveries + 1].receipt());
        EXPECT_EQ(results_, std::vector<R>{R::ConsumeOrder});
        EXPECT_EQ(billing_->Consumed().size(), consumed + 1);
        EXPECT_TRUE(Orders().empty());
        EXPECT_EQ(refresh->refreshes, 1) << "the coins are read from the server";
        EXPECT_FALSE(PayController::Paying());
        EXPECT_TRUE(game::test::OneReadableTip(tips_.messages()));
        api_->SetDeduplication(true);
    }
    Services::Remove<IGameRefresh>();
}

// Every call refused on its way: the delivery and the ask after it are both lost, and the
// purchase shows one tip, the lost reply's, not that and its own failure beside it.
TEST_F(PayTest, APurchaseWhoseCallsAreAllRefusedShowsOneTip) {
    texts_["Common.badNetworks0"] = texts_["Common.badNetworks1"] = texts_["Common.badNetworks2"] = "Bad network";
    texts_["UI.shop.payFail"] = "The purchase did not go through.";
    Frames(3);  // the billing setup answers
    tips_.clear();
    billing_->Script({Outcome::Paid});
    api_->Inject("gateway/rpc", devserver::Fault::Refuse(), 100);
    PayController::Pay(Param(101));
    RunUntil([&] { return !results_.empty(); }, 6000);
    Frames(20);
    EXPECT_EQ(results_, std::vector<R>{R::Fail});
    EXPECT_FALSE(PayController::Paying());
    EXPECT_TRUE(game::test::OneReadableTip(tips_.messages()));
}

}  // namespace
}  // namespace game::shop::test
