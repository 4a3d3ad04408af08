// The purchase windows: the boost's level limit and diamond check, the pass bought
// already on the server, and payments of other products.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "enum.pb.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/shop/PayController.h"
#include "screens/events/pass/UIPassBuyWins.h"
#include "screens/events/pass/tests/PassWindowFixture.h"

namespace game::test {
namespace {

using pass::UIPassBuyBoost;
using pass::UIPassBuyPass;

class PassBuyTest : public PassWindowTest {
protected:
    void TearDown() override {
        PassWindowTest::TearDown();
    }
    // The devserver trades from the same catalogue as the client's.
    void ServeCatalogue() {
        auto content = [](const std::string& name) {
            std::ifstream in(std::string(PASS_WINDOWS_FIXTURE_DIR) + "/../../../../../content/devserver/config/" + name + ".json");
            return nlohmann::json::parse(in);
        };
        // Both tables go in one post, keyed by table name, and are read from the same files as the
        // fixture's Table uses. The server needs them before a trade, since it settles the
        // exchange from its own copy.
        ASSERT_EQ(PostDev("/dev/shop/tables", nlohmann::json{{"PayPrice", content("PayPrice")}, {"ProductInfo", content("ProductInfo")}}.dump()), 200);
    }
    // Twenty levels, the pass bought, level 18 reached.
    void AtLevel18(int diamonds) {
        // The records in these tests fit one level per hundred medals, counted from level 1: 250
        // gives level 3, 600 gives 7 and 1700 gives 18. The second argument marks the pass as
        // bought.
        StartPass(PassRecord(1700, 1, {}, {}, diamonds), PassTables(20));
        // The balance is set twice, in the record the pass starts from and in the client's own
        // user data, so that the two agree on what can be afforded.
        Global::userData->Diamond()->set_Value(diamonds);
        ASSERT_EQ(Data().CurrentLevel, 18);
    }
};

TEST_F(PassBuyTest, TheBoostStopsAtTheTopWithATip) {
    AtLevel18(1000);
    UIPassBuyBoost* win = OpenWin<UIPassBuyBoost>();
    ASSERT_NE(win, nullptr);
    // The limit is the distance to the top: 20 levels less the 18 reached.
    EXPECT_EQ(win->MaxBuyTime(), 2);
    EXPECT_EQ(win->Times(), 1);
    EXPECT_EQ(win->TipsText()->text(), "to:18");
    EXPECT_EQ(win->ShownRewards(), 2) << "level 19's coins and diamonds";
    win->OnAdd();
    EXPECT_EQ(win->Times(), 2);
    EXPECT_EQ(win->ShownRewards(), 2) << "levels 19 and 20 merged by kind";
    EXPECT_FALSE(TipShown("UIPass.BuyBoost.BuyLimit"));
    // At the limit of 2 another press leaves the count alone and raises the tip. The check just
    // before shows that merely reaching the limit raises none.
    win->OnAdd();
    EXPECT_EQ(win->Times(), 2);
    EXPECT_TRUE(TipShown("UIPass.BuyBoost.BuyLimit"));
    // From 2 the first press gives 1 and the second has to stop there.
    win->OnMinus();
    win->OnMinus();
    EXPECT_EQ(win->Times(), 1) << "never below one";

    win->OnAdd();
    win->OnBuyButtonClicked();
    RunUntil([&] { return !win->IsOpened(); });
    const auto calls = Calls(pass::PassMgr::BuyCommand);
    ASSERT_EQ(calls.size(), 1u);
    // The command carries the level to reach, not the number of levels bought: 18 + 2 = 20.
    EXPECT_EQ(calls[0].value("id", 0), 20);
    EXPECT_EQ(Data().CurrentLevel, 20);
}

// The boost's count buttons read plus and minus, the pass's list button what it opens.
TEST_F(PassBuyTest, TheCountAndListButtonsSayWhatTheyDo) {
    AtLevel18(1000);
    auto caption = [](UIWin& win, const char* button) {
        engine::Transform* t = win.transform().Find(std::string("Content/") + button + "/Text");
        // A missing caption comes back as a text no button uses, so the comparison fails with a
        // readable message instead of following a null pointer.
        return t ? t->gameObject().GetComponent<engine::ui::Text>()->text() : std::string("(none)");
    };
    UIPassBuyBoost* boost = OpenWin<UIPassBuyBoost>();
    ASSERT_NE(boost, nullptr);
    EXPECT_EQ(caption(*boost, "Add"), "+");
    EXPECT_EQ(caption(*boost, "Minus"), "-");
    UIPassBuyPass* buy = OpenWin<UIPassBuyPass>();
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(caption(*buy, "AllRewards"), "All rewards");
}

TEST_F(PassBuyTest, TheBuyButtonReadsThePriceOfTheLevelsChosen) {
    AtLevel18(1000);
    UIPassBuyBoost* win = OpenWin<UIPassBuyBoost>();
    ASSERT_NE(win, nullptr);
    engine::Transform* label = win->transform().Find("Content/Buy/Price");
    ASSERT_NE(label, nullptr);
    // The label is looked up once and read again after the press, so the window has to update this
    // same component: one level costs 30, two cost 60.
    const auto* price = label->gameObject().GetComponent<engine::ui::Text>();
    EXPECT_EQ(price->text(), "30");
    win->OnAdd();
    EXPECT_EQ(price->text(), "60");
}

TEST_F(PassBuyTest, TooFewDiamondsOpenThePaymentOptionForTheFullPrice) {
    // 59 diamonds cover one level at 30 but fall one short of two at 60, so the refusal depends on
    // the chosen count. Adding the second level is still allowed; the balance matters only at the
    // buy tap.
    AtLevel18(59);
    UIPassBuyBoost* win = OpenWin<UIPassBuyBoost>();
    win->OnAdd();
    EXPECT_EQ(win->Price(), 60) << "two levels at 30";
    win->OnBuyButtonClicked();
    engine().RunFor(1);
    EXPECT_TRUE(TipShown("UIPass.BuyBoost.NoDiamond"));
    EXPECT_EQ(OpenAttempts("UIFastPaymentOptional"), 1);
    EXPECT_TRUE(Calls(pass::PassMgr::BuyCommand).empty());
    // The refusal leaves the window usable: still open, its button pressable, so the purchase can
    // be tried again.
    EXPECT_TRUE(win->IsOpened());
    EXPECT_TRUE(win->BuyButton()->interactable());
}

TEST_F(PassBuyTest, ABoostWithoutAPriceCloses) {
    auto tables = PassTables(20);
    // Changed before StartPass, which hands the tables to the pass; the boost then has a price of
    // zero.
    tables["PassBase.bytes"][0]["upgradeProps"]["upgradePrice"] = 0;
    StartPass(PassRecord(1700, 1), tables);
    UIPassBuyBoost* win = OpenWin<UIPassBuyBoost>();
    EXPECT_FALSE(win->IsOpened());
    bool logged = false;
    // The close alone would not tell why the window went away. Searching the logged errors ties it
    // to the price that was not found.
    for (const std::string& line : errors_) logged |= line.find("Can't find ShopItem [passBoostItem].") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(PassBuyTest, APassBoughtAlreadyStartsNoPayment) {
    LoadCatalogue();
    StartPass(PassRecord(250));
    std::optional<bool> result;
    // The result stays empty both while the window is open and when it closes without a value, so
    // the later has_value check tells a real answer from a bare close.
    UIPassBuyPass* win = OpenWin<UIPassBuyPass>({}, [&](const WinClosed<bool>& r) { result = r.result ? std::optional(*r.result) : std::nullopt; });
    engine().RunFor(1);
    // Three levels give two items because rewards of one kind are merged.
    EXPECT_EQ(win->DueItems().size(), 2u) << "levels 1 to 3's coins and diamonds";
    int activated = 0;
    EventCenter::AddListener(EventNames::PassActivePass, [&] { ++activated; }, this);
    // Only the server learns of the purchase here. The client still holds the pass as locked, so
    // the buy tap has to find out for itself before any payment starts.
    ASSERT_EQ(PostDev("/dev/pass/state", PassRecord(250, 1).dump()), 200);
    win->OnBuyButtonClicked();
    RunUntil([&] { return !win->IsOpened(); });
    EXPECT_FALSE(PayController::Paying());
    EXPECT_EQ(activated, 1);
    EXPECT_TRUE(Data().PassUnlock);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);
}

// The devserver's catalogue prices the pass in coins: it is traded for, not paid (the
// payment flow takes cash alone), and the trade's end unlocks it.
TEST_F(PassBuyTest, APassPricedInCoinsIsTradedForAndTheTradeUnlocksIt) {
    LoadCatalogue();
    StartPass(PassRecord(250));
    std::optional<bool> result;
    UIPassBuyPass* win = OpenWin<UIPassBuyPass>({}, [&](const WinClosed<bool>& r) { result = r.result ? std::optional(*r.result) : std::nullopt; });
    engine().RunFor(1);
    ShopListItemPtr pass = mgr_->GetBuyPassShopItem();
    ASSERT_NE(pass, nullptr);
    // The trade path depends on this currency. With a cash price the tap would go to the payment
    // flow and the checks below would test something else, so the precondition is asserted first.
    ASSERT_EQ(pass->GetCostCurrencyType(), pb::BuyTypeMoney);
    int stops = 0;
    // A payment that started and then stopped would leave no other trace once the window is
    // closed, so the stops are counted.
    EventCenter::AddListener(EventNames::PaymentStoped, [&](const PayResult&) { ++stops; }, this);
    ServeCatalogue();
    win->OnBuyButtonClicked();
    RunUntil([&] { return !win->IsOpened(); });
    ASSERT_EQ(CallsOf(360703).size(), 1u) << "the exchange";
    EXPECT_EQ(stops, 0) << "no payment";
    EXPECT_TRUE(Data().PassUnlock);
    EXPECT_EQ(DevState().value("payLock", 0), 1) << "the server's record holds the purchase";
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);
}

TEST_F(PassBuyTest, OnlyARealPaymentOfThePassProductUnlocksIt) {
    LoadCatalogue();
    StartPass(PassRecord(250));
    UIPassBuyPass* win = OpenWin<UIPassBuyPass>();
    engine().RunFor(1);
    ShopListItemPtr pass = mgr_->GetBuyPassShopItem();
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->Pid(), 801);
    ShopListItemPtr other;
    // There is no break, so the last product with a different id is taken; null entries are
    // skipped, and the assertion after the loop catches a list without any.
    for (const ShopListItemPtr& item : ProductMgr::Instance()->GetItemList(pb::TradeTypeFastPayTili))
        if (item && item->Pid() != pass->Pid()) other = item;
    ASSERT_NE(other, nullptr);

    // The flag is shared PayController state, so it is set before each event whose outcome depends
    // on it. The three steps are another product with the flag, the pass without it, and the pass
    // with it: only both conditions together close the window and unlock the pass.
    PayController::SetRealPaySuccess(true);
    EventCenter::Invoke(EventNames::PaySucc, other);
    engine().RunFrame();
    EXPECT_TRUE(win->IsOpened());
    EXPECT_FALSE(Data().PassUnlock);
    PayController::SetRealPaySuccess(false);
    EventCenter::Invoke(EventNames::PaySucc, pass);
    engine().RunFrame();
    EXPECT_TRUE(win->IsOpened()) << "not a real payment";
    PayController::SetRealPaySuccess(true);
    EventCenter::Invoke(EventNames::PaySucc, pass);
    engine().RunFrame();
    EXPECT_FALSE(win->IsOpened());
    EXPECT_TRUE(Data().PassUnlock);
}

}  // namespace
}  // namespace game::test
