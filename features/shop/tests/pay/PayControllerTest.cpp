// The purchase flow's own rules: what each result does, the focused time-out on the
// virtual clock, the events of a purchase, of a restored one and of one with an auto
// trade, and the pending-order file's matching.

#include <fstream>

#include "features/reward/IPayDeliveries.h"
#include "features/shop/TradeController.h"
#include "features/shop/tests/PayFixture.h"

namespace game::shop::test {
namespace {

using Outcome = platform::StoreBillingHeadless::Outcome;
using R = PayController::ResultType;

class PayFlow : public PayTest {
protected:
    void SetUp() override {
        PayTest::SetUp();
        auto& texts = LanguageController::Instance()->LanguageDict();
        for (const char* key : {"UI.shop.payFail", "UI.shop.payTimeOut", "UI.shop.paySuccNoBack",
                                "UI.shop.payFailNotSufficient", "UI.shop.waitforpay", "UI.shop.restore",
                                "UI.shop.paySucc"})
            texts[key] = std::string("<") + key + ">";
        for (const auto& name :
             {EventNames::TradeSuccessBeforeShowReward, EventNames::TradeGoodsSucc, EventNames::TradeFailed})
            EventCenter::AddListener(
                name, [this, name](const ShopListItemPtr&) { events_.emplace_back(name.name()); }, this);
        Frames(3);
    }
    void TearDown() override {
        PayTest::TearDown();
    }
};

TEST_F(PayFlow, EachResultCleansShowsAndRaisesAsItShould) {
    struct Case {
        R type;
        bool cleans;
        std::vector<std::string> tips;
    };
    const Case cases[] = {
        {R::Limited, false, {}},
        {R::Cancel, true, {"<UI.shop.payFail>"}},
        {R::Fail, true, {"<UI.shop.payFail>"}},
        {R::TimeOut, true, {"<UI.shop.payTimeOut>"}},
        {R::SuccNotBack, true, {"<UI.shop.paySuccNoBack>"}},
        {R::NotSufficient, true, {"<UI.shop.payFailNotSufficient>"}},
        {R::WaitForPay, true, {"<UI.shop.waitforpay>"}},
        {R::Restore, true, {"<UI.shop.restore>"}},
        {R::RestoreButNoRecord, true, {}},
        {R::ConsumeOrder, true, {}},
    };
    for (const Case& c : cases) {
        billing_->Script({Outcome::NoAnswer});
        PayController::Pay(Param(101));
        Frames(3);
        ASSERT_TRUE(PayController::Paying());
        ASSERT_NE(PayController::PayChannel()->item, nullptr);
        tips_.clear();
        results_.clear();
        PayController::StopPay(c.type, "2");
        EXPECT_FALSE(PayController::Paying());
        EXPECT_EQ(PayController::PayChannel()->item == nullptr, c.cleans) << static_cast<int>(c.type);
        EXPECT_EQ(tips_.messages(), c.tips) << static_cast<int>(c.type);
        EXPECT_EQ(results_, std::vector<R>{c.type});
        PayController::PayChannel()->Clean();
    }
}

TEST_F(PayFlow, APurchaseIsIgnoredWhileAnotherRunsAndForNonCashItems) {
    billing_->Script({Outcome::NoAnswer});
    PayController::Pay(Param(101));
    Frames(3);
    PayController::Pay(Param(102));
    PayController::Pay(Param(202));
    Frames(3);
    EXPECT_EQ(billing_->CallCount("makePurchase"), 1);
    EXPECT_EQ(Orders(), std::vector<std::string>{"101:com.pivotra.island.coins1"});
}

TEST_F(PayFlow, TheTimeOutCountsOnlyFocusedTimeSinceTheLastPauseOrResume) {
    billing_->Script({Outcome::NoAnswer});
    PayController::Pay(Param(101));
    Frames(3);
    engine().RunFor(100);
    engine().SetFocused(false);  // the store's dialog in front
    engine().RunFor(300);
    EXPECT_TRUE(results_.empty());
    engine().SetFocused(true);
    engine().RunFor(100);
    EXPECT_TRUE(results_.empty()) << "the count restarted when the focus came back";
    engine().SetPaused(true);
    engine().SetPaused(false);
    engine().RunFor(110);
    EXPECT_TRUE(results_.empty()) << "a pause and a resume restart it too";
    engine().RunFor(15);
    EXPECT_EQ(results_, std::vector<R>{R::TimeOut});
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"<UI.shop.payTimeOut>"});
    EXPECT_EQ(Orders(), std::vector<std::string>{"101:com.pivotra.island.coins1"}) << "kept for a late result";
}

TEST_F(PayFlow, EventsOfAPurchaseOfARestoreAndOfAnAutoTrade) {
    Buy(101);
    EXPECT_EQ(events_, (std::vector<std::string>{"PaymentStoped", "PaySuccessBeforeShowReward", "reward", "PaySucc"}));
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"<UI.shop.paySucc>"});
    EXPECT_TRUE(PayController::IsRealPaySuccess());

    // A paid purchase reported again later, with no purchase in progress.
    events_.clear();
    billing_->Script({Outcome::NoAnswer});
    Buy(102);
    PayController::StopPay(R::TimeOut, "121");
    events_.clear();
    StopClient();
    StartClient();
    Frames(30);
    EXPECT_EQ(events_, (std::vector<std::string>{"PaymentStoped", "reward"})) << "no PaySucc without an item";

    // Coins bought to be traded at once for energy: the coins are applied without a
    // display, then the traded item's reward shows.
    events_.clear();
    rewards_.clear();
    PayController::Param param = Param(101);
    param.autoTradePid = 202;
    param.tradeTimes = 2;
    int successCalls = 0;
    param.onPaySuccess = [&] { ++successCalls; };
    PayController::Pay(param);
    Frames(60);
    EXPECT_EQ(events_, (std::vector<std::string>{"PaymentStoped", "PaySuccessBeforeShowReward", "reward",
                                                 "TradeSuccessBeforeShowReward", "reward", "TradeGoodsSucc", "PaySucc"}));
    EXPECT_EQ(successCalls, 1);
    ASSERT_EQ(rewards_.size(), 2u);
    EXPECT_EQ(rewards_[0], 30000);
    const auto trades = game::test::RpcRequests<pb::PayExchangeReq>(*api_, pb::CMD_PAY_EXCHANGE_REQ);
    ASSERT_EQ(trades.size(), 1u);
    EXPECT_EQ(trades[0].configid(), 202);
    EXPECT_EQ(trades[0].count(), 2);
    EXPECT_FALSE(PayController::IsAutoTrading());
}

TEST_F(PayFlow, ALaterGameControllerKeepsTheStoreChannelAndHearsEachResultOnce) {
    PayController::Init();
    Frames(3);
    EXPECT_EQ(billing_->CallCount("setup"), 1);
    Buy(101);
    EXPECT_EQ(Deliveries().size(), 1u);
    EXPECT_EQ(rewards_, std::vector<std::int64_t>{30000});
    EXPECT_EQ(results_, std::vector<R>{R::Succ});
}

TEST_F(PayFlow, ALateResultOfAnEarlierPurchaseMatchesTheOlderOrder) {
    // Two purchases of one product; the first timed out.
    billing_->Script({Outcome::NoAnswer, Outcome::NoAnswer});
    PayController::Pay(Param(101));
    Frames(3);
    PayController::StopPay(R::TimeOut, "121");
    PayController::Pay(Param(101));
    Frames(3);
    EXPECT_EQ(Orders(), (std::vector<std::string>{"101:com.pivotra.island.coins1", "101:com.pivotra.island.coins1"}));
    PayController::StopPay(R::TimeOut, "121");
    StopClient();
    StartClient();
    Frames(40);
    EXPECT_EQ(Orders(), std::vector<std::string>{});
    EXPECT_EQ(billing_->Consumed().size(), 2u);
    EXPECT_EQ(rewards_, (std::vector<std::int64_t>{30000, 30000}));
}

TEST_F(PayFlow, AFailureWithoutStoreIdRemovesTheCurrentOrder) {
    billing_->Script({Outcome::NoAnswer});
    PayController::Pay(Param(101));
    Frames(3);
    // The bridge could not start the purchase.
    EventCenter::Invoke(EventNames::PlatformDelivery, nlohmann::json{{"ret", "-1"}});
    EXPECT_EQ(results_, std::vector<R>{R::Fail});
    EXPECT_EQ(Orders(), std::vector<std::string>{});
}

TEST_F(PayFlow, AResultForNoKnownProductStaysUnconsumed) {
    platform::AndroidActivityHeadless::SendMessage(
        "AndroidNative", "OnTransactionComplete",
        R"({"ret": 0, "sku": "unknown.sku", "orderId": "GPA.1000-5", "token": "t", "originalJson": "{}",
            "signature": "sig:GPA.1000-5"})");
    Frames(10);
    EXPECT_EQ(results_, std::vector<R>{R::RestoreButNoRecord});
    EXPECT_TRUE(Deliveries().empty());
    EXPECT_TRUE(billing_->Consumed().empty());
}

TEST_F(PayFlow, ADamagedOrderFileIsReadAsEmptyAndReplaced) {
    std::filesystem::create_directories(temp_.path() / "data" / "PayDatas");
    {
        std::ofstream out(PayOfficialBase::OrderFilePath(), std::ios::binary);
        out << "\xff\xff\xff\xff not orders";
    }
    EXPECT_TRUE(Orders().empty());
    EXPECT_EQ(Logged("[PayDatas]Order Deserialize local record fail"), 1);
    std::filesystem::path aside = PayOfficialBase::OrderFilePath();
    aside += ".corrupt";
    EXPECT_TRUE(std::filesystem::exists(aside)) << "kept for a person to look at";
    billing_->Script({Outcome::NoAnswer});
    PayController::Pay(Param(102));
    Frames(3);
    EXPECT_EQ(Orders(), std::vector<std::string>{"102:com.pivotra.island.coins2"});
}

TEST_F(PayFlow, AnOrderFileThatCannotBeReadIsSetAsideNotThrown) {
    // A folder where the file should be: it opens but does not read.
    std::filesystem::create_directories(PayOfficialBase::OrderFilePath());
    EXPECT_NO_THROW(EXPECT_TRUE(Orders().empty()));
    EXPECT_EQ(Logged("[PayDatas]Order Deserialize local record fail"), 1);
    billing_->Script({Outcome::NoAnswer});
    PayController::Pay(Param(102));
    Frames(3);
    EXPECT_EQ(Orders(), std::vector<std::string>{"102:com.pivotra.island.coins2"});
}

TEST_F(PayFlow, TheEditorStoreNeedsTheTestSettingAndTestPacks) {
    engine::Application::set_isEditor(true);
    struct Restore {
        ~Restore() { engine::Application::set_isEditor(false); }
    } restore;
    Buy(101);
    EXPECT_EQ(results_, std::vector<R>{R::Fail}) << "refused without the test setting";
    results_.clear();
    PayEditor::s_enabled = true;
    Buy(101);
    EXPECT_EQ(results_, std::vector<R>{R::Fail}) << "the devserver refuses the editor store outside test packs";
    ASSERT_EQ(Deliveries().size(), 1u);
    EXPECT_EQ(Deliveries()[0].paychannel(), 3);
    EXPECT_TRUE(Deliveries()[0].receipt().empty());
    EXPECT_TRUE(Deliveries()[0].signature().empty());
    ASSERT_EQ(PostDev("/dev/shop/testpack", R"({"on": true})"), 200);
    results_.clear();
    Buy(101);
    EXPECT_EQ(results_, std::vector<R>{R::Succ});
    EXPECT_EQ(billing_->CallCount("makePurchase"), 0);
}

}  // namespace
}  // namespace game::shop::test

namespace game::shop::test {
namespace {

// A web payment delivered by the push channel ("AddAsset" of type "pay", handed on by
// the reward manager): shown once, though the server pushed it twice before the game
// could show it; a delivery pushed after that one has ended is a delivery of its own.
TEST_F(PayFlow, APushedDeliveryIsShownOnceThoughPushedTwice) {
    const nlohmann::json frame = nlohmann::json::parse(
        R"({"msgType": "AddAsset", "reason": "", "type": "pay", "data": {"reward": [{"type": "money", "num": 500}]}})");
    ASSERT_TRUE(Services::Has<IPayDeliveries>());
    Global::gameStatus = GameStatus::Loading;
    Services::Get<IPayDeliveries>().OnPaySuccessFromWebSocket(frame);
    Services::Get<IPayDeliveries>().OnPaySuccessFromWebSocket(frame);
    Frames(5);
    EXPECT_TRUE(rewards_.empty()) << "held until the game plays";
    Global::gameStatus = GameStatus::Playing;
    Frames(30);
    EXPECT_EQ(rewards_, std::vector<std::int64_t>{500});
    EXPECT_EQ(results_, std::vector<R>{R::Succ});

    Services::Get<IPayDeliveries>().OnPaySuccessFromWebSocket(frame);
    Frames(30);
    EXPECT_EQ(rewards_, (std::vector<std::int64_t>{500, 500}));
}

}  // namespace
}  // namespace game::shop::test
