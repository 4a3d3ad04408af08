// Trades with in-game currency: the count chooser's limits and costs, and the exchange
// against the devserver with its events, refusals and daily limit.

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "core/Services.h"
#include "features/shop/TradeController.h"
#include "features/shop/tests/PayFixture.h"
#include "screens/shop/UIShopTrade.h"
#include "screens/shop/tests/FakeCardBoxes.h"

namespace game::shop::test {
namespace {

// Follows a trade from the count chooser through the confirmation window to the exchange with the
// devserver. The chooser and the window are put together by hand from bare objects, so these tests
// need no packed asset. The count a player reaches sets the cost, goes into the trade's parameter
// and from there into the request. The trade events are gathered by name in events_, in the order
// they arrive, so a test can check the sequence and not just the outcome.
class Trades : public PayTest {
protected:
    void SetUp() override {
        PayTest::SetUp();
        // Each listener notes the name of its event and ignores the product, so events_ becomes
        // the order in which the trade reported its steps.
        for (const auto& name :
             {EventNames::TradeSuccessBeforeShowReward, EventNames::TradeGoodsSucc, EventNames::TradeFailed})
            EventCenter::AddListener(
                name, [this, name](const ShopListItemPtr&) { events_.emplace_back(name.name()); }, this);
        // A known text for the limit tip, which the tests then compare word for word.
        LanguageController::Instance()->LanguageDict()["Quickpay.prop.limit"] = "limit";
        Services::Provide<IShopLimitCardBoxes>(cardBoxes_, this);
    }
    void TearDown() override {
        // The card-box service is a member of this fixture and ends with it, so it is withdrawn
        // before the base takes the rest down.
        Services::RemoveAllFor(this);
        PayTest::TearDown();
    }
    // Builds a new chooser on each call. The object stays inactive until its buttons and its
    // number are set, so the component finds them in place when it becomes active. It hangs under
    // managers_, as do the choosers made before it.
    TradeTimes& Chooser() {
        engine::GameObject* go = engine::GameObject::Create("TradeTimes");
        go->transform().SetParent(&managers_->transform());
        go->SetActive(false);
        auto* times = go->AddComponent<TradeTimes>();
        times->minus = engine::GameObject::Create("minus")->AddComponent<engine::ui::Button>();
        times->plus = engine::GameObject::Create("plus")->AddComponent<engine::ui::Button>();
        times->num = engine::GameObject::Create("num")->AddComponent<engine::ui::Text>();
        // The three fields have different types; the casts give the list one common type to loop
        // over.
        for (engine::Component* c : {static_cast<engine::Component*>(times->minus.get()),
                                     static_cast<engine::Component*>(times->plus.get()),
                                     static_cast<engine::Component*>(times->num.get())})
            c->transform().SetParent(&go->transform());
        go->SetActive(true);
        return *times;
    }
    // Presses plus until it locks; the count reached.
    static int CountAtLock(TradeTimes& times) {
        // 20 presses are more than any limit tested here, so the loop ends even if the button
        // never locks. With the button locked from the start, the result is the first count, 1.
        for (int i = 0; i < 20 && times.plus->interactable(); ++i) times.OnBtnPlusClick();
        return times.Times();
    }

    FakeCardBoxes cardBoxes_;
};

TEST_F(Trades, ThePlusButtonLocksAtEachLimit) {
    struct Case {
        int pid;
        int lockedAt;
    };
    // Guard boxes: five at a time; 30,000 units: a fourth would reach 100,000.
    for (const Case& c : {Case{201, 5}, Case{202, 3}}) {
        TradeTimes& times = Chooser();
        times.Init(mgr_->GetItemByPid(c.pid), nullptr);
        // The count starts at 1 and cannot go lower, so minus is locked until the first press of
        // plus.
        EXPECT_FALSE(times.minus->interactable());
        EXPECT_TRUE(times.plus->interactable());
        EXPECT_EQ(CountAtLock(times), c.lockedAt) << c.pid;
        EXPECT_TRUE(times.minus->interactable()) << c.pid;
    }
}

TEST_F(Trades, ALimitedCardBoxFollowsItsRemainingAllowance) {
    // The item, its product info and its reward data are each made anew, because copying an item
    // copies only the pointer to the info. Without this the reward added below would end up in the
    // catalogue's own product 201.
    auto box = std::make_shared<ShopListItem>(*mgr_->GetItemByPid(201));
    box->ProductInfo = std::make_shared<ProductInfoItem>(*box->ProductInfo);
    box->ProductInfo->RewardData = std::make_shared<RewardData>();
    box->ProductInfo->RewardData->DetailRwardList.push_back(std::make_shared<RewardDetailData>("limitCardBox", 1, 1, 7, ""));
    for (int remaining : {0, 1, 3}) {
        // For 0 there is no function at all, which stands for an allowance nobody can tell. The
        // count then stays at 1, the same as for a remainder of 1; a remainder of 3 allows two
        // presses.
        cardBoxes_.remaining = remaining > 0 ? std::function<int(const ShopListItem&)>(
                                                   [remaining](const ShopListItem&) { return remaining; })
                                             : nullptr;
        TradeTimes& times = Chooser();
        times.Init(box, nullptr);
        EXPECT_EQ(CountAtLock(times), std::max(remaining, 1)) << remaining;
        EXPECT_EQ(times.plus->interactable(), false) << remaining;
    }
}

TEST_F(Trades, APressBeyondTheUnitLimitShowsTheTipAndChangesNothing) {
    TradeTimes& times = Chooser();
    times.Init(mgr_->GetItemByPid(202), nullptr);
    // Called directly, the handler runs even when the button is locked. It looks at the present
    // amount: at count 3 that is 90,000, below 100,000, so it goes on to 4. The button itself had
    // locked at 3, because it looks one step ahead.
    for (int i = 0; i < 3; ++i) times.OnBtnPlusClick();
    EXPECT_EQ(times.Times(), 4) << "3 x 30,000 is below the limit";
    tips_.clear();
    // At count 4 the amount is 120,000, past the limit, so this press only shows the tip.
    times.OnBtnPlusClick();
    EXPECT_EQ(times.Times(), 4);
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"limit"});
    times.OnBtnMinusClick();
    EXPECT_EQ(times.Times(), 3);
    EXPECT_EQ(times.num->text(), "90000");
}

TEST_F(Trades, TheCostCountsTheDiscountForEachUnit) {
    ShopListItemPtr item = mgr_->GetItemByPid(202);  // 1,000 coins on island 1
    item->SetSendAndDisInfo(200, 0);
    std::vector<std::int64_t> costs;
    TradeTimes& times = Chooser();
    times.Init(item, [&](std::int64_t cost) { costs.push_back(cost); });
    times.OnBtnPlusClick();
    times.OnBtnPlusClick();
    // Init reports the cost of the first unit by itself, so two presses give three costs: 1, 2 and
    // 3 times 1,000 - 200 = 800.
    EXPECT_EQ(costs, (std::vector<std::int64_t>{800, 1600, 2400}));
}

TEST_F(Trades, TheConfirmationWindowShowsTheTotalsAndTradesOnlyWithTheCoins) {
    LanguageController::Instance()->LanguageDict()["UI.shop.noMoney"] = "no money";
    using Kept = std::optional<TradeController::Param>;
    // Puts together a window with its chooser and texts, inactive until all are set, and opens it
    // for the item. The two references tell the outcome: `closed` that the window has ended,
    // `closedWith` what it ended with.
    const auto open = [&](ShopListItemPtr item, Kept& closedWith, bool& closed) -> UIShopTrade& {
        engine::GameObject* go = engine::GameObject::Create("UIShopTrade");
        go->transform().SetParent(&managers_->transform());
        go->SetActive(false);
        auto* win = go->AddComponent<UIShopTrade>();
        TradeTimes& times = Chooser();
        times.transform().SetParent(&go->transform());
        win->tradeTimes = &times;
        win->price = engine::GameObject::Create("price")->AddComponent<engine::ui::Text>();
        win->_originalPrice = engine::GameObject::Create("original")->AddComponent<engine::ui::Text>();
        win->_iconMoney = engine::GameObject::Create("icon");
        for (engine::Transform* t : {&win->price->transform(), &win->_originalPrice->transform(),
                                     &win->_iconMoney->transform()})
            t->SetParent(&go->transform());
        go->SetActive(true);
        win->Open(
            [&closedWith, &closed](const WinClosed<TradeController::Param>& result) {
                // No result means closed without a confirmation. That leaves closedWith empty, as
                // it also is before any close, which is why `closed` is kept apart from it.
                closedWith = result.result ? Kept(*result.result) : std::nullopt;
                closed = true;
            },
            TradeController::Param(item, ReportModules(pb::ReportMod1Pay), nullptr));
        return *win;
    };
    ShopListItemPtr item = mgr_->GetItemByPid(202);  // 1,000 coins on island 1
    item->SetSendAndDisInfo(200, 0);
    // Exactly the price of three units, 3 x 800, so having just enough must be accepted.
    user_->Money()->set_Value(2400);
    Kept closedWith;
    bool closed = false;
    UIShopTrade& win = open(item, closedWith, closed);
    EXPECT_EQ(win.price->text(), "800");
    EXPECT_EQ(win.price->fontSize(), 26) << "beside the coin icon";
    win.tradeTimes->OnBtnPlusClick();
    win.tradeTimes->OnBtnPlusClick();
    EXPECT_EQ(win.Cost(), 2400);
    EXPECT_EQ(win.price->text(), "2,400");
    EXPECT_TRUE(win._originalPrice->gameObject().activeSelf());
    EXPECT_EQ(win._originalPrice->text(), "3,000");
    win.OnBtnTradeClick();
    ASSERT_TRUE(closed);
    const auto* confirmed = closedWith ? &*closedWith : nullptr;
    ASSERT_NE(confirmed, nullptr);
    // The count chosen in the window travels back in the parameter, ready for the exchange.
    EXPECT_EQ(confirmed->tradeTimes, 3);
    EXPECT_FALSE(UIShopTrade::NeedAutoShowShop);

    struct Case {
        int pid;
        std::int64_t coins;
    };
    // One coin short, and a diamond price the window cannot confirm.
    for (const Case& c : {Case{202, 799}, Case{204, 1000000}}) {
        user_->Money()->set_Value(c.coins);
        tips_.clear();
        closed = false;
        UIShopTrade& refused = open(mgr_->GetItemByPid(c.pid), closedWith, closed);
        refused.OnBtnTradeClick();
        ASSERT_TRUE(closed) << c.pid;
        EXPECT_FALSE(closedWith.has_value()) << c.pid;
        EXPECT_EQ(tips_.messages(), std::vector<std::string>{"no money"}) << c.pid;
        EXPECT_TRUE(UIShopTrade::NeedAutoShowShop);
        // The flag is static and would otherwise still be set in the next round and in later
        // tests.
        UIShopTrade::NeedAutoShowShop = false;
    }
    // The window only confirms; no exchange has reached the server, not even after the accepted
    // one.
    EXPECT_TRUE(Deliveries().empty());
}

TEST_F(Trades, AnExchangeTakesTheCoinsAndShowsTheRewardOnce) {
    ShopListItemPtr item = mgr_->GetItemByPid(202);
    int successes = 0;
    TradeController::Param param(item, ReportModules(pb::ReportMod1Empty), [&](const TradeController::Param&) { ++successes; });
    param.tradeTimes = 2;
    TradeController::TradeGoods(param);
    // TradeGoodsSucc is the last event of a successful trade, so by then the whole sequence is in
    // events_.
    RunUntil([&] { return !events_.empty() && events_.back() == "TradeGoodsSucc"; });
    EXPECT_EQ(events_, (std::vector<std::string>{"TradeSuccessBeforeShowReward", "reward", "TradeGoodsSucc"}));
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(TradeController::IsPlayingTradeEffect());

    // Refused: not enough coins left on the server.
    ASSERT_EQ(PostDev("/dev/shop/player", R"({"uid": 700, "coins": 10})"), 200);
    events_.clear();
    TradeController::TradeGoods(param);
    RunUntil([&] { return !events_.empty(); });
    // A few frames more, so that an event wrongly sent after the failure would be in the list too.
    Frames(5);
    EXPECT_EQ(events_, std::vector<std::string>{"TradeFailed"});
    EXPECT_EQ(successes, 1) << "never for a failed exchange";
}

TEST_F(Trades, AProductThatReachesItsDailyLimitLeavesAfterTheReward) {
    ShopListItemPtr item = mgr_->GetItemByPid(205);  // free
    // The limit of 1 is already reached by the count of today's purchases. TradeGoods goes through
    // all the same, and the product leaves the catalogue once the trade is done.
    item->MaxDailyLimit = 1;
    item->buyTimesToday = 1;
    TradeController::TradeGoods(TradeController::Param(item, ReportModules(pb::ReportMod1Empty), nullptr));
    RunUntil([&] { return !events_.empty() && events_.back() == "TradeGoodsSucc"; });
    EXPECT_EQ(mgr_->Items.count(205), 0u);
}

TEST_F(Trades, TheExchangeRequestNamesTheProductAndTheCount) {
    TradeController::Param param(mgr_->GetItemByPid(203), ReportModules(pb::ReportMod1Pay), nullptr);
    param.tradeTimes = 3;
    pb::PayExchangeReq req = TradeController::GetExchangeRequest(param);
    EXPECT_EQ(req.configid(), 203);
    EXPECT_EQ(req.count(), 3);
    EXPECT_EQ(req.tradetype(), pb::TradeTypeFastPayProp);
    // The report names the product by a number of its own, not by the configid.
    EXPECT_EQ(req.report().productid(), 9203);
    EXPECT_EQ(req.report().moduleid1(), pb::ReportMod1Pay);
    // Without an item the request can still be built: configid -1 and the parameter's starting
    // count of 1.
    TradeController::Param none(nullptr, ReportModules(pb::ReportMod1Empty), nullptr);
    EXPECT_EQ(TradeController::GetExchangeRequest(none).configid(), -1);
    EXPECT_EQ(TradeController::GetExchangeRequest(none).count(), 1);
}

}  // namespace
}  // namespace game::shop::test
