// The purchase flow's own rules: what each result does, the focused time-out on the
// virtual clock, the events of a purchase, of a restored one and of one with an auto
// trade, and the pending-order file's matching.

#include <fstream>
#include <optional>

#include "core/ProcessState.h"
#include "features/reward/IPayDeliveries.h"
#include "features/shop/TradeController.h"
#include "features/shop/tests/PayFixture.h"
#include "ui/tests/TestPages.h"

namespace game::shop::test {
namespace {

using Outcome = platform::StoreBillingHeadless::Outcome;
using R = PayController::ResultType;

// Adds two things to the shared pay fixture. Every text key a test may see as a tip is given a
// readable value, and the three trade events are written to the same events_ list that holds the
// purchase's own events, so one comparison checks their order relative to each other.
class PayFlow : public PayTest {
protected:
    void SetUp() override {
        PayTest::SetUp();
        auto& texts = LanguageController::Instance()->LanguageDict();
        // Each text is its own key in angle brackets, so a tip assertion checks which key was
        // shown and does not depend on wording.
        for (const char* key : {"UI.shop.payFail", "UI.shop.payTimeOut", "UI.shop.paySuccNoBack",
                                "UI.shop.payFailNotSufficient", "UI.shop.waitforpay", "UI.shop.restore",
                                "UI.shop.paySucc"})
            texts[key] = std::string("<") + key + ">";
        // The lambda copies the name because the loop variable is gone by the time an event fires.
        // The event's item is ignored; the tests compare names and order.
        for (const auto& name :
             {EventNames::TradeSuccessBeforeShowReward, EventNames::TradeGoodsSucc, EventNames::TradeFailed})
            EventCenter::AddListener(
                name, [this, name](const ShopListItemPtr&) { events_.emplace_back(name.name()); }, this);
        // Lets the billing setup answer before a test scripts a store result or starts a purchase.
        Frames(3);
    }
    void TearDown() override {
        PayTest::TearDown();
    }
};

// Each row starts a purchase the store never answers, then stops it by hand with the row's type.
// That isolates what StopPay does with a type from how the store or server would have led to it.
// Succ has no row here, since a success also carries a delivery and a reward.
TEST_F(PayFlow, EachResultCleansShowsAndRaisesAsItShould) {
    using K = PurchaseOutcome::Kind;
    struct Case {
        R type;
        // Whether the stop clears the channel's item. Limited is the one row that leaves it set.
        bool cleans;
        std::vector<std::string> tips;
        K outcome;
    };
    // To a caller awaiting the purchase, just Cancel and WaitForPay have a kind of their own in
    // this table; the other types all come back as Failed. The exact type stays readable beside
    // the kind, so SuccNotBack and Fail can still be told apart.
    const Case cases[] = {
        {R::Limited, false, {}, K::Failed},
        {R::Cancel, true, {"<UI.shop.payFail>"}, K::Cancelled},
        {R::Fail, true, {"<UI.shop.payFail>"}, K::Failed},
        {R::TimeOut, true, {"<UI.shop.payTimeOut>"}, K::Failed},
        {R::SuccNotBack, true, {"<UI.shop.paySuccNoBack>"}, K::Failed},
        {R::NotSufficient, true, {"<UI.shop.payFailNotSufficient>"}, K::Failed},
        {R::WaitForPay, true, {"<UI.shop.waitforpay>"}, K::Pending},
        {R::Restore, true, {"<UI.shop.restore>"}, K::Failed},
        {R::RestoreButNoRecord, true, {}, K::Failed},
        {R::ConsumeOrder, true, {}, K::Failed},
    };
    for (const Case& c : cases) {
        billing_->Script({Outcome::NoAnswer});
        const PurchaseOperation purchase = PayController::Pay(Param(101));
        Frames(3);
        ASSERT_TRUE(PayController::Paying());
        // Without an item held at this point, the null check after the stop would pass even if the
        // stop cleaned nothing.
        ASSERT_NE(PayController::PayChannel()->Item(), nullptr);
        EXPECT_FALSE(purchase.Settled());
        // Drops whatever starting the purchase and earlier rounds recorded, so the lists below
        // hold the effects of this one stop.
        tips_.clear();
        results_.clear();
        PayController::StopPay(c.type, "2");
        EXPECT_FALSE(PayController::Paying());
        // Compares two booleans: for Limited, cleans is false and the item must still be there;
        // for Cancel it is true and the item must be null.
        EXPECT_EQ(PayController::PayChannel()->Item() == nullptr, c.cleans) << static_cast<int>(c.type);
        EXPECT_EQ(tips_.messages(), c.tips) << static_cast<int>(c.type);
        EXPECT_EQ(results_, std::vector<R>{c.type});
        ASSERT_TRUE(purchase.Settled()) << static_cast<int>(c.type);
        EXPECT_EQ(purchase.Outcome()->kind, c.outcome) << static_cast<int>(c.type);
        EXPECT_EQ(purchase.Outcome()->type, c.type);
        // A stop with nothing in flight (a restore's) leaves the ended purchase's outcome.
        PayController::StopPay(R::Fail);
        EXPECT_EQ(purchase.Outcome()->type, c.type);
        // The Limited stop leaves its item behind, so the channel is cleaned by hand to give each
        // round the same empty start.
        PayController::PayChannel()->Clean();
    }
}

TEST_F(PayFlow, APurchaseIsIgnoredWhileAnotherRunsAndForNonCashItems) {
    billing_->Script({Outcome::NoAnswer});
    const PurchaseOperation first = PayController::Pay(Param(101));
    Frames(3);
    // Item 102 is sold for cash, so the purchase already running is the reason it is refused; 202
    // is priced in coins.
    const PurchaseOperation second = PayController::Pay(Param(102));
    const PurchaseOperation coins = PayController::Pay(Param(202));
    Frames(3);
    // One store call and one order, both for 101: the refused purchases got neither to the store
    // nor into the pending-order file.
    EXPECT_EQ(billing_->CallCount("makePurchase"), 1);
    EXPECT_EQ(Orders(), std::vector<std::string>{"101:com.pivotra.island.coins1"});
    EXPECT_FALSE(first.Settled());
    for (const PurchaseOperation* refused : {&second, &coins}) {
        ASSERT_TRUE(refused->Settled());
        EXPECT_EQ(refused->Outcome()->kind, PurchaseOutcome::Kind::Failed);
    }
    EXPECT_TRUE(results_.empty()) << "a refused purchase reports no stop";
    EXPECT_EQ(PayController::CurrentPurchase()->item->Pid(), 101);
}

// The payment flow pays cash prices alone: an item priced in coins is refused before any
// order, with the failure's tip, not in silence.
TEST_F(PayFlow, AnItemNotPricedInCashIsRefusedWithATip) {
    // Guards the test's premise. If the catalogue ever priced 202 in cash, the test would stop
    // here instead of failing below for a misleading reason.
    ASSERT_NE(mgr_->GetItemByPid(202)->GetCostCurrencyType(), pb::BuyTypeCash);
    tips_.clear();
    const PurchaseOperation coins = PayController::Pay(Param(202));
    Frames(3);
    ASSERT_TRUE(coins.Settled());
    EXPECT_EQ(coins.Outcome()->kind, PurchaseOutcome::Kind::Failed);
    EXPECT_EQ(billing_->CallCount("makePurchase"), 0);
    EXPECT_TRUE(Orders().empty());
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"<UI.shop.payFail>"});
}

// A reset is not a stop. The controller, its channel and its current purchase go away together,
// but the operation the caller still holds gets no outcome and no result is raised.
TEST_F(PayFlow, TheProcessResetTakesThePurchaseInFlightWithTheController) {
    billing_->Script({Outcome::NoAnswer});
    const PurchaseOperation purchase = PayController::Pay(Param(101));
    Frames(3);
    ASSERT_TRUE(PayController::Paying());
    ASSERT_NE(PayController::CurrentPurchase(), nullptr);
    ProcessState::ResetAll();
    EXPECT_FALSE(PayController::Paying());
    EXPECT_EQ(PayController::CurrentPurchase(), nullptr);
    EXPECT_EQ(PayController::PayChannel(), nullptr);
    EXPECT_FALSE(purchase.Settled()) << "ended with its controller, not stopped";
    EXPECT_TRUE(results_.empty());
}

// The limit lies between 110 and 125 seconds of focused time, counted from the last restart. The
// steps are chosen so that a count which failed to restart would pass the limit early: 100 + 100
// focused seconds around the loss of focus, then another 110 after the pause.
TEST_F(PayFlow, TheTimeOutCountsOnlyFocusedTimeSinceTheLastPauseOrResume) {
    billing_->Script({Outcome::NoAnswer});
    PayController::Pay(Param(101));
    Frames(3);
    engine().RunFor(100);
    engine().SetFocused(false);  // the store's dialog in front
    // Far longer than the limit, so a clock that also ran without focus would time out here.
    engine().RunFor(300);
    EXPECT_TRUE(results_.empty());
    engine().SetFocused(true);
    engine().RunFor(100);
    EXPECT_TRUE(results_.empty()) << "the count restarted when the focus came back";
    // No time passes between pause and resume, so the restart must come from the state changes
    // themselves. Without it the count would stand at 100 + 110 = 210 by the next check.
    engine().SetPaused(true);
    engine().SetPaused(false);
    engine().RunFor(110);
    EXPECT_TRUE(results_.empty()) << "a pause and a resume restart it too";
    // 110 + 15 = 125 seconds since the resume, now past the limit.
    engine().RunFor(15);
    EXPECT_EQ(results_, std::vector<R>{R::TimeOut});
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"<UI.shop.payTimeOut>"});
    EXPECT_EQ(Orders(), std::vector<std::string>{"101:com.pivotra.island.coins1"}) << "kept for a late result";
}

TEST_F(PayFlow, AWindowAwaitsWhatItsPurchaseDeliveredAndRewarded) {
    // Shared between the test and the routine, so the test can read what the routine saw at the
    // moment it resumed.
    struct Seen {
        bool resumed = false;
        std::vector<std::string> eventsBefore;
        std::optional<PurchaseOutcome> outcome;
    };
    // Copies the event list as soon as co_await returns, which shows what had been raised before
    // the purchase settled rather than by the end of the test. The operation and the shared
    // pointer are taken by value so that they live in the coroutine's own frame.
    const auto awaiting = [](PurchaseOperation purchase, std::shared_ptr<Seen> seen,
                             const std::vector<std::string>* events) -> engine::Routine {
        co_await purchase;
        seen->resumed = true;
        seen->eventsBefore = *events;
        seen->outcome = *purchase.Outcome();
    };
    using K = PurchaseOutcome::Kind;
    struct Case {
        Outcome store;
        K kind;
        R type;
        std::vector<std::string> eventsBefore;
    };
    // PendingThenPaid settles as Pending straight away: a window is not kept waiting for a payment
    // that may complete much later. The rows that are not delivered raise the stop event and
    // nothing after it.
    const Case cases[] = {
        {Outcome::Paid, K::Delivered, R::Succ, {"PaymentStoped", "PaySuccessBeforeShowReward", "reward", "PaySucc"}},
        {Outcome::Cancelled, K::Cancelled, R::Cancel, {"PaymentStoped"}},
        {Outcome::Failed, K::Failed, R::Fail, {"PaymentStoped"}},
        {Outcome::PendingThenPaid, K::Pending, R::WaitForPay, {"PaymentStoped"}},
    };
    for (const Case& c : cases) {
        events_.clear();
        billing_->Script({c.store});
        auto seen = std::make_shared<Seen>();
        PayController::StartRoutine(awaiting(PayController::Pay(Param(101)), seen, &events_));
        Frames(60);
        ASSERT_TRUE(seen->resumed) << static_cast<int>(c.store);
        // Settled once the purchase has ended: for a delivery, once its reward has shown
        // and it has counted.
        EXPECT_EQ(seen->eventsBefore, c.eventsBefore) << static_cast<int>(c.store);
        EXPECT_EQ(seen->outcome->kind, c.kind) << static_cast<int>(c.store);
        EXPECT_EQ(seen->outcome->type, c.type) << static_cast<int>(c.store);
        // Item and reward are checked for a delivery alone; the other rows are done at this point.
        if (c.kind != K::Delivered) continue;
        ASSERT_NE(seen->outcome->item, nullptr);
        EXPECT_EQ(seen->outcome->item->Pid(), 101);
        ASSERT_NE(seen->outcome->reward, nullptr);
        std::int64_t coins = 0;
        // Adds up the money entries, so the check holds however many entries the reward is split
        // into.
        for (const auto& entry : seen->outcome->reward->commonRewardData->DetailRwardList)
            if (entry->PropertyKey() == "money") coins += entry->Num();
        EXPECT_EQ(coins, 30000) << "the reward the player was shown";
    }
}

// Three purchases that differ in what surrounds them: a plain one, one reported after a restart,
// and one whose coins are traded at once. The event list is cleared between them so each sequence
// is compared from its start.
TEST_F(PayFlow, EventsOfAPurchaseOfARestoreAndOfAnAutoTrade) {
    Buy(101);
    EXPECT_EQ(events_, (std::vector<std::string>{"PaymentStoped", "PaySuccessBeforeShowReward", "reward", "PaySucc"}));
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"<UI.shop.paySucc>"});
    EXPECT_TRUE(PayController::IsRealPaySuccess());

    // A paid purchase reported again later, with no purchase in progress.
    events_.clear();
    billing_->Script({Outcome::NoAnswer});
    Buy(102);
    // Ends the unanswered purchase as timed out, which keeps its order in the file for the store's
    // later report.
    PayController::StopPay(R::TimeOut, "121");
    events_.clear();
    // Restarting makes the store report 102 again. No purchase is in progress then, so the two
    // events that belong to a purchased item are missing while the reward still shows.
    StopClient();
    StartClient();
    Frames(30);
    EXPECT_EQ(events_, (std::vector<std::string>{"PaymentStoped", "reward"})) << "no PaySucc without an item";

    // Coins bought to be traded at once for energy: the coins are applied without a
    // display, then the traded item's reward shows.
    events_.clear();
    rewards_.clear();
    Purchase param = Param(101);
    param.autoTradePid = 202;
    param.tradeTimes = 2;
    const PurchaseOperation purchase = PayController::Pay(param);
    Frames(60);
    // The trade's events fall inside the purchase's: PaySucc waits until the trade has finished.
    // The first "reward" is the coins, the second the traded item.
    EXPECT_EQ(events_, (std::vector<std::string>{"PaymentStoped", "PaySuccessBeforeShowReward", "reward",
                                                 "TradeSuccessBeforeShowReward", "reward", "TradeGoodsSucc", "PaySucc"}));
    ASSERT_TRUE(purchase.Settled());
    EXPECT_TRUE(purchase.Outcome()->Delivered());
    // The outcome names the item paid for in cash, 101, and not the traded 202.
    EXPECT_EQ(purchase.Outcome()->item, param.item);
    ASSERT_EQ(rewards_.size(), 2u);
    EXPECT_EQ(rewards_[0], 30000);
    const auto trades = game::test::RpcRequests<pb::PayExchangeReq>(*api_, pb::CMD_PAY_EXCHANGE_REQ);
    ASSERT_EQ(trades.size(), 1u);
    // autoTradePid and tradeTimes reach the server as configid 202 and count 2, in a single
    // request.
    EXPECT_EQ(trades[0].configid(), 202);
    EXPECT_EQ(trades[0].count(), 2);
    EXPECT_FALSE(PayController::IsAutoTrading());
}

// A player who lacked the coins in the trade window and then buys some is taken back
// to the shop; a purchase without that request leaves the page as it is.
TEST_F(PayFlow, APurchaseAfterTheTradeWindowLackedCoinsOpensTheShop) {
    game::test::TestPages pages;
    Services::Provide<INavigation>(pages, this);
    Buy(101);
    EXPECT_TRUE(pages.jumps.empty());
    // Set directly, in place of a trade window that found too few coins. The purchase before it is
    // the baseline without a jump.
    TradeController::NeedAutoShowShop = true;
    Buy(101);
    EXPECT_EQ(pages.jumps, std::vector<int>{static_cast<int>(NavigationPageIndex::Shop)});
    EXPECT_EQ(events_.back(), "PaySucc");
}

// A second Init must reuse the channel. Billing is set up once, and one purchase still gives one
// delivery, one reward and one result; a second set of listeners would double them.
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
    // Two identical entries: the file keeps one order per purchase and does not merge them by
    // product.
    EXPECT_EQ(Orders(), (std::vector<std::string>{"101:com.pivotra.island.coins1", "101:com.pivotra.island.coins1"}));
    PayController::StopPay(R::TimeOut, "121");
    StopClient();
    StartClient();
    Frames(40);
    // Each of the two late results removed one order. Had one result cleared both entries, or both
    // matched the same one, the orders, consumes and rewards would not come out as none, two and
    // two.
    EXPECT_EQ(Orders(), std::vector<std::string>{});
    EXPECT_EQ(billing_->Consumed().size(), 2u);
    EXPECT_EQ(rewards_, (std::vector<std::int64_t>{30000, 30000}));
}

// The message carries no store id to look up, so the order removed is that of the purchase in
// progress. Nothing was bought, so there is no later result to keep it for.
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
    // A successful result, sent the way the Android side sends one, for a product that neither a
    // pending order nor the catalogue names. It is not sent to the server and not consumed, so the
    // purchase is not used up without a reward.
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
    // No order has been saved yet in this test, so the folder has to be made before the damaged
    // file can be written.
    std::filesystem::create_directories(temp_.path() / "data" / "PayDatas");
    {
        // The inner scope closes the stream, so the bytes are on disk before Orders() reads them.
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
    // The new order stands alone in a fresh file; nothing of the damaged content is carried over.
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
    // An order can be saved at this path again, so the folder no longer blocks it.
    EXPECT_EQ(Orders(), std::vector<std::string>{"102:com.pivotra.island.coins2"});
}

TEST_F(PayFlow, TheEditorStoreNeedsTheTestSettingAndTestPacks) {
    engine::Application::set_isEditor(true);
    // Puts the global editor flag back through a destructor, so it is also reset when a failed
    // ASSERT leaves the test early.
    struct Restore {
        ~Restore() { engine::Application::set_isEditor(false); }
    } restore;
    Buy(101);
    EXPECT_EQ(results_, std::vector<R>{R::Fail}) << "refused without the test setting";
    results_.clear();
    PayEditor::s_enabled = true;
    Buy(101);
    EXPECT_EQ(results_, std::vector<R>{R::Fail}) << "the devserver refuses the editor store outside test packs";
    // One delivery after two purchases: the first was refused in the client, the second by the
    // server.
    ASSERT_EQ(Deliveries().size(), 1u);
    EXPECT_EQ(Deliveries()[0].paychannel(), 3);
    EXPECT_TRUE(Deliveries()[0].receipt().empty());
    EXPECT_TRUE(Deliveries()[0].signature().empty());
    ASSERT_EQ(PostDev("/dev/shop/testpack", R"({"on": true})"), 200);
    results_.clear();
    Buy(101);
    EXPECT_EQ(results_, std::vector<R>{R::Succ});
    // Holds for all three purchases: the editor store never goes through the store's billing.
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
    // While the game is loading the delivery is held, which is what lets the second push arrive
    // before the first has been shown.
    Global::gameStatus = GameStatus::Loading;
    Services::Get<IPayDeliveries>().OnPaySuccessFromWebSocket(frame);
    Services::Get<IPayDeliveries>().OnPaySuccessFromWebSocket(frame);
    Frames(5);
    EXPECT_TRUE(rewards_.empty()) << "held until the game plays";
    Global::gameStatus = GameStatus::Playing;
    Frames(30);
    EXPECT_EQ(rewards_, std::vector<std::int64_t>{500});
    EXPECT_EQ(results_, std::vector<R>{R::Succ});

    // The same frame, unchanged, is shown again. A repeat is dropped while the first delivery is
    // still waiting, not because its content was seen before.
    Services::Get<IPayDeliveries>().OnPaySuccessFromWebSocket(frame);
    Frames(30);
    EXPECT_EQ(rewards_, (std::vector<std::int64_t>{500, 500}));
}

}  // namespace
}  // namespace game::shop::test
