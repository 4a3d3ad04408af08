// The purchase confirmations 91 and 92 from their packed assets: confirming with the
// coins at hand, the card-box stepper's limits and prices, the limited box's record,
// the card displays, and a discount that ends while the window is open.

#include <array>
#include <map>
#include <string>
#include <optional>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "features/shop/tests/ShopModelFixture.h"
#include "screens/shop/UIShopTrade.h"
#include "screens/shop/tests/ShopWindowFixture.h"
#include "report.pb.h"

namespace game::shop::test {
namespace {

// Opens purchase confirmation windows on catalogue products and checks what they show and what
// they hand back. Open() wraps the product in a TradeController::Param, and the close callback
// notes in closed_ that the window is gone and in result_ the param it returned. A result means
// the trade goes on, while a close without one means it was refused. Tests set coins, promotions
// or the card-box record before opening, since the window is built from them, and then let time
// pass for closing and countdowns.
class Confirmations : public ShopWindowTest {
protected:
    void SetUp() override {
        ShopWindowTest::SetUp();
        LoadShopTables();
        LoadCatalogue();
    }
    // Both members are cleared first, so that a test can open several windows in turn without
    // reading the last one's outcome. The callback leaves result_ empty when the window closes
    // without a value, which is how a refusal is told from a trade.
    template <class W>
    W* Open(WinID id, ShopListItemPtr item) {
        closed_ = false;
        result_.reset();
        TradeController::Param param(std::move(item), ReportModules(pb::ReportMod1Pay), nullptr);
        return OpenNow<W>(id, std::any(param), [this](const WinClosed<TradeController::Param>& closed) {
            closed_ = true;
            if (closed.result) result_ = *closed.result;
        });
    }
    // A copy of a product with another reward (a limited box) or price row.
    ShopListItemPtr LimitedBox() {
        auto box = std::make_shared<ShopListItem>(*catalogue_->GetItemByPid(201));
        // ProductInfo is held by pointer, so it gets its own copy before its RewardData is
        // swapped. Writing through a shared one would turn the catalogue's product 201 into a
        // limited box for the rest of the test.
        box->ProductInfo = std::make_shared<ProductInfoItem>(*box->ProductInfo);
        box->ProductInfo->RewardData = std::make_shared<RewardData>();
        box->ProductInfo->RewardData->DetailRwardList.push_back(
            std::make_shared<RewardDetailData>("limitCardBox", 1, 1, 7, ""));
        box->ShopPeformInfo.GroupType = ShopGroupType::LimitCardBox;
        return box;
    }
    // Calls the click handler directly, so it has to look at interactable() itself, as a finger
    // would be stopped by the locked button. The bound of 20 ends the loop if the button never
    // locks, and the count returned then fails the caller's check.
    static int PlusUntilLocked(TradeTimes& times) {
        for (int i = 0; i < 20 && times.plus->interactable(); ++i) times.OnBtnPlusClick();
        return times.Times();
    }

    bool closed_ = false;
    std::optional<TradeController::Param> result_;
};

TEST_F(Confirmations, AnEnergyPackCostingExactlyTheCoinsCanBeConfirmed) {
    // The pack costs 1,000, so these are the two sides of the limit: exactly enough goes on, one
    // coin short does not.
    for (const auto& [coins, goesOn] : {std::pair{1000, true}, std::pair{999, false}}) {
        user_->Money()->set_RealValue(coins);
        tips_.clear();
        auto* win = Open<UIShopSimpleVerify>(WinID::UIShopSimpleVerify, catalogue_->GetItemByPid(202));
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(win->Cost(), 1000);
        EXPECT_EQ(win->NumText()->text(), "30,000");
        EXPECT_FALSE(win->OrginNumText()->gameObject().activeSelf());
        win->Buy();
        Seconds(1);
        // The window closes in both cases; only the returned param tells them apart.
        EXPECT_TRUE(closed_) << coins;
        ASSERT_EQ(result_.has_value(), goesOn) << coins;
        if (goesOn) {
            EXPECT_EQ(result_->tradeTimes, 1);
        }
        EXPECT_EQ(tips_.messages(), goesOn ? std::vector<std::string>{} : std::vector<std::string>{"UI.shop.noMoney"});
    }
}

TEST_F(Confirmations, ADiscountEndingWhileOpenFallsBackWithinASecond) {
    const std::int64_t energy = static_cast<std::int64_t>(ShopGroupType::Energy);
    // Drops what SetUp loaded, so that the groups are built anew from the table with the promotion
    // in it. The assert on Discount below makes sure that the promotion has reached the pack
    // before the window opens.
    shop_->ClearDataAndStatus();
    LoadShopTables(ContentTable("ShopGroup"), SwitchTable({{energy, -3600, 2}}));
    shop_->ParseToShopGroup();
    ShopListItemPtr pack = catalogue_->GetItemByPid(202);
    ASSERT_EQ(pack->Discount, 200);
    auto* win = Open<UIShopSimpleVerify>(WinID::UIShopSimpleVerify, pack);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->Cost(), 800);
    // The promotion runs out after two seconds, and the window may take one more to notice. The
    // cost then goes from 1,000 - 200 = 800 back to 1,000.
    Seconds(3.1f);
    EXPECT_EQ(pack->Discount, 0);
    EXPECT_EQ(win->Cost(), 1000);
}

// The coin trade's countdown ends every group's run-out promotion at once, and tells
// the shop's rows, not only its own item.
TEST_F(Confirmations, ADiscountEndingWhileOpenEndsEveryRunOutPromotion) {
    const std::int64_t energy = static_cast<std::int64_t>(ShopGroupType::Energy);
    const std::int64_t coins = static_cast<std::int64_t>(ShopGroupType::Money);
    shop_->ClearDataAndStatus();
    LoadShopTables(ContentTable("ShopGroup"), SwitchTable({{energy, -3600, 2}, {coins, -3600, 2}}));
    shop_->ParseToShopGroup();
    ShopListItemPtr pack = catalogue_->GetItemByPid(202);
    ShopListItemPtr coinPack = catalogue_->GetItemByPid(102);
    ASSERT_EQ(pack->Discount, 200);
    // The two groups carry their promotions differently: the energy pack as a Discount, the coin
    // pack as a SendRate. The trade window is opened on the energy pack alone, so a change in the
    // coin pack shows that the countdown reaches beyond its own item.
    ASSERT_EQ(coinPack->SendRate(), 20);
    int refreshes = 0;
    EventCenter::AddListener(EventNames::FreshDisAndSendState, [&] { ++refreshes; }, this);
    ASSERT_NE(Open<UIShopTrade>(WinID::UIShopTrade, pack), nullptr);
    // Counted after the window is open, so that refreshes sent while opening do not pass for the
    // one at the end of the promotion.
    const int before = refreshes;
    Seconds(3.1f);
    EXPECT_EQ(pack->Discount, 0);
    EXPECT_EQ(coinPack->SendRate(), 0) << "the coin group's promotion ran out with it";
    EXPECT_GT(refreshes, before) << "the rows are told";
    // The listener holds a reference to the local counter and must not outlive it.
    EventCenter::RemoveListenersOf(this);
}

TEST_F(Confirmations, AGuardBoxStepsUpToFiveAndTradesThemAll) {
    auto* win = Open<UIShopCardBoxVerify>(WinID::UIShopCardBoxVerify, catalogue_->GetItemByPid(201));
    ASSERT_NE(win, nullptr);
    ASSERT_NE(win->Times(), nullptr);
    EXPECT_EQ(win->BoxType(), "guardCardBox");
    EXPECT_EQ(PlusUntilLocked(*win->Times()), 5);
    // Five boxes at 1,000 coins.
    EXPECT_EQ(win->Cost(), 5000);
    EXPECT_FALSE(win->RemainTimesText()->gameObject().activeSelf());
    // Box kind 1: one star left, two right, on the normal background.
    EXPECT_EQ(win->CardLeft()->ShownStars(), 1);
    EXPECT_EQ(win->CardRight()->ShownStars(), 2);
    EXPECT_TRUE(win->CardRight()->NormalBgShown());
    win->Buy();
    Seconds(1);
    ASSERT_TRUE(result_.has_value());
    EXPECT_EQ(result_->tradeTimes, 5);
}

TEST_F(Confirmations, ALimitedBoxShowsItsPurchasesAndAllowsWhatIsLeft) {
    struct Case {
        int bought, limit;
        bool textShown;
        int maxCount;
    };
    // With 2 of 3 bought, one is left and the stepper locks at 1. With a limit of 0 nothing is
    // left, yet the count still stands at 1 and the text is hidden, so the refusal has to come
    // from Buy().
    for (const Case& c : {Case{2, 3, true, 1}, Case{0, 0, false, 1}}) {
        // The fakes live in the fixture, longer than this loop, so they take the case by value.
        cardBoxes_.record = [c](const ShopListItem&) {
            return std::optional<UIShopCardBoxVerify::LimitCardBoxRecord>({c.bought, c.limit, 7});
        };
        cardBoxes_.remaining = [c](const ShopListItem&) { return c.limit - c.bought; };
        auto* win = Open<UIShopCardBoxVerify>(WinID::UIShopCardBoxVerify, LimitedBox());
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(win->BoxType(), "limitCardBox");
        EXPECT_EQ(win->RemainTimesText()->gameObject().activeSelf(), c.textShown) << c.limit;
        if (c.textShown) {
            EXPECT_EQ(win->RemainTimesText()->text(), "2/3");
        }
        EXPECT_EQ(PlusUntilLocked(*win->Times()), c.maxCount) << c.limit;
        EXPECT_TRUE(win->CardLeft()->NormalBgShown());
        EXPECT_FALSE(win->CardRight()->NormalBgShown());
        EXPECT_EQ(win->CardLeft()->ShownStars(), 0);
        // Clears earlier tips, so that the list compared below holds just those that Buy() brings
        // up.
        tips_.clear();
        win->Buy();
        Seconds(1);
        // Limit 0: every purchase is over the limit.
        EXPECT_EQ(result_.has_value(), c.limit > c.bought) << c.limit;
        if (c.limit <= c.bought) {
            EXPECT_EQ(tips_.messages(), std::vector<std::string>{"LimitCardBox.OverBuyTimesLimit"});
        }
    }
}

TEST_F(Confirmations, ACardBoxOfThreeHundredLessFiftyCostsFiveHundredForTwo) {
    auto box = std::make_shared<ShopListItem>(*catalogue_->GetItemByPid(201));
    // The price gets its own copy before it is changed, as the catalogue's product 201 may point
    // to the same one. FreshMoneyPrice then has to run, because setting CfgPrice alone does not
    // bring Price() up to date; the assert checks that it did.
    box->ShopPriceInfo = std::make_shared<ProductBaseItem>(*box->ShopPriceInfo);
    box->ShopPriceInfo->CfgPrice = 300;
    box->ShopPriceInfo->FreshMoneyPrice();
    ASSERT_EQ(box->Price(), "300");
    box->SetSendAndDisInfo(50, 0);
    auto* win = Open<UIShopCardBoxVerify>(WinID::UIShopCardBoxVerify, box);
    ASSERT_NE(win, nullptr);
    win->Times()->OnBtnPlusClick();
    // The discount comes off each box: (300 - 50) * 2 = 500, against 300 * 2 = 600 crossed out.
    EXPECT_EQ(win->Cost(), 500);
    EXPECT_EQ(win->PriceText()->text(), "500");
    EXPECT_TRUE(win->OrginPriceText()->gameObject().activeSelf());
    EXPECT_EQ(win->OrginPriceText()->text(), "600");
}

// On its scene's canvas, where the window manager put it.
TEST_F(Confirmations, AFingerOnTheBuyButtonGoesOnWithTheTrade) {
    auto* win = Open<UIShopSimpleVerify>(WinID::UIShopSimpleVerify, catalogue_->GetItemByPid(202));
    ASSERT_NE(win, nullptr);
    Seconds(1);
    // Goes through the event system instead of calling Buy(), so it also covers the way from the
    // button to the handler. The position is read after a second, when the window has had time to
    // settle, and a frame runs between press and release so that they are separate input steps.
    const engine::Vector2 at = engine::ui::ScreenCenterOf(win->transform().Find("BuyBtn")->gameObject());
    engine::ui::PointerDown(at);
    engine().RunFrame();
    engine::ui::PointerUp(at);
    Seconds(1);
    EXPECT_TRUE(result_.has_value());
}

// The count stepper of the prop trade and of the card box reads as a player reads it:
// its buttons say - and +, and the screen check names neither.
TEST_F(Confirmations, EachCountStepperReadsMinusAndPlus) {
    struct Case {
        WinID id;
        int pid;
    };
    for (const Case& c : {Case{WinID::UIShopTrade, 203}, Case{WinID::UIShopCardBoxVerify, 201}}) {
        SCOPED_TRACE(WinConfig::Name(c.id));
        // Opened as the common base, since the two windows have different classes and only their
        // labels are read.
        UIWin* win = Open<UIWin>(c.id, catalogue_->GetItemByPid(c.pid));
        ASSERT_NE(win, nullptr);
        Seconds(1);
        // Labels are kept by the part of their path from "TradeTimes/" on, which is the same in
        // both windows whatever lies above it. A missing label reads as an empty string and fails
        // the comparison.
        std::map<std::string, std::string> read;
        for (const engine::ui::ShownLabel& label : engine::ui::ShownLabels(&win->gameObject()))
            if (const auto at = label.path.find("TradeTimes/"); at != std::string::npos) read[label.path.substr(at)] = label.text;
        EXPECT_EQ(read["TradeTimes/Minus/Text"], "-");
        EXPECT_EQ(read["TradeTimes/Plus/Text"], "+");
        // Only faults under the stepper count here; others in the window are passed over.
        for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&win->gameObject(), {}))
            EXPECT_EQ(fault.path.find("TradeTimes/"), std::string::npos) << fault.path << " " << fault.what;
        windows_->CloseWin(c.id);
        Seconds(1);
    }
}

}  // namespace
}  // namespace game::shop::test
