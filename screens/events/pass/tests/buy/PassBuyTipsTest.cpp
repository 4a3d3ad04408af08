// The pass's compact offer, built from its asset though nothing opens it yet: the paid
// rewards waiting to be claimed, remade when the local channel changes; the purchase
// without the click report the full offer sends; payments of other products.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/ReportHelper.h"
#include "core/StringUtils.h"
#include "engine/assets/Prefab.h"
#include "enum.pb.h"
#include "features/shop/PayController.h"
#include "features/shop/PayResult.h"
#include "report.pb.h"
#include "screens/events/pass/UIPassBuyWins.h"
#include "screens/events/pass/UIPassListItem.h"
#include "screens/events/pass/tests/PassWindowFixture.h"
#include "screens/reward/RewardPreviewItem.h"
#include "tools/devserver/DataCenter.h"

namespace game::test {
namespace {

using pass::UIPassBuyPass;
using pass::UIPassBuyPassTips;

class PassBuyTipsTest : public PassWindowTest {
protected:
    void SetUp() override {
        PassWindowTest::SetUp();
        // Reports go to a data centre built on the test's own server, so the click reports counted
        // below are really sent.
        dataCenter_ = std::make_unique<devserver::DataCenter>(*server_);
        ReportHelper::SetReportApi(dataCenter_->Url());
        // Without a store in this world a purchase may stop as soon as it starts.
        EventCenter::AddListener(EventNames::PaymentStoped, [this](const PayResult& r) { ordered_ = r; }, this);
    }
    void TearDown() override {
        // The listener writes to ordered_ in this fixture, so it is removed before the base
        // fixture is torn down.
        EventCenter::RemoveListenersOf(this);
        PassWindowTest::TearDown();
    }
    // Four levels, three reached; level 1's paid reward claimed, so levels 2 and 3 pay
    // 10 + 15 diamonds (their free coins are not the offer's).
    void AtLevel3() {
        LoadCatalogue();
        // The third argument holds the free claims and the fourth the paid ones, keyed by level
        // number as text: "1" here is the paid reward of LevelData[0].
        StartPass(PassRecord(250, 0, {}, {{"1", true}}));
        ASSERT_EQ(Data().CurrentLevel, 3);
    }
    // "kind:amount" of each cell.
    static std::vector<std::string> Shown(const UIPassBuyPassTips& win) {
        std::vector<std::string> shown;
        for (const auto& cell : win.Cells()) {
            // Missing, hidden and still empty cells are left out, so the list holds only cells
            // that show a reward.
            if (!cell || !cell->gameObject().activeSelf() || !cell->Preview() || !cell->Preview()->Data()) continue;
            const auto& reward = *cell->Preview()->Data();
            shown.push_back(reward.PropertyKey() + ":" + std::to_string(reward.Num()));
        }
        return shown;
    }
    // Click-pay records sent so far for the module: the send is logged as it starts.
    int ClickPayReports(pb::ReportMod2 module) const {
        int count = 0;
        for (const std::string& line : logs_) {
            const auto at = line.find("content = ");
            if (at == std::string::npos) continue;
            // The marker "content = " is ten characters long, so at + 10 is where the record
            // begins. Fields are split at '|', and the size check comes first because index 21 is
            // the highest one read; a shorter record is passed over.
            const auto c = StringUtils::Split(line.substr(at + 10), '|');
            if (c.size() > 21 && c[0] == "t_user_action" && c[18] == "1" && c[19] == std::to_string(module) &&
                c[21] == std::to_string(static_cast<int>(ReportAction::ClickPay)))
                ++count;
        }
        return count;
    }

    // The order of the purchase started, paying still or stopped.
    const std::optional<Purchase>& Ordered() {
        // This call also stores what it sees: a running payment is copied on each call, while one
        // that stopped between two calls has already been stored by the listener. The value stays
        // until a test resets it, so polling this in RunUntil catches both outcomes.
        if (PayController::Paying()) ordered_ = *PayController::CurrentPurchase();
        return ordered_;
    }

    std::unique_ptr<devserver::DataCenter> dataCenter_;
    std::optional<Purchase> ordered_;
};

TEST_F(PassBuyTipsTest, ItsAssetIsRegisteredBesideTheFullOffer) {
    EXPECT_TRUE(engine::assets::PrefabRegistry::IsRegistered("DynamicModules/PassMedal/UIPassBuyPassTips"));
    EXPECT_TRUE(engine::assets::PrefabRegistry::IsRegistered(UIPassBuyPass::AssetPath));
    AtLevel3();
    // The modules are read from the window as made, without an OpenWin call.
    UIPassBuyPassTips* win = Make<UIPassBuyPassTips>(UIPassBuyPassTips::AssetPath);
    ASSERT_NE(win, nullptr);
    const ReportModules& modules = win->Modules();
    EXPECT_EQ(modules.module1, pb::ReportMod1Action);
    EXPECT_EQ(modules.module2, pb::ReportMod2GiftPackage);
    EXPECT_EQ(modules.module3, pb::ReportMod3Pass);
    EXPECT_EQ(modules.ExtraData(), "");
}

TEST_F(PassBuyTipsTest, ShowsTheUnclaimedPaidRewardsAndRemakesThemOnAChannelChange) {
    AtLevel3();
    UIPassBuyPassTips* win = OpenWin<UIPassBuyPassTips>();
    ASSERT_NE(win, nullptr);
    // The diamonds of levels 2 and 3 merge into a single cell, 10 + 15 = 25.
    EXPECT_EQ(Shown(*win), std::vector<std::string>{"diamond:25"});
    ASSERT_EQ(win->Cells().size(), 1u);
    // Held as a Ref, which turns false once its object is destroyed; that is how the check below
    // tells a remade cell from a refilled one.
    engine::Ref<pass::UIPassRewardItem> first = win->Cells()[0];

    // Level 2's paid reward claimed meanwhile: only the next change shows it.
    Data().LevelData[1].SetGotPassReward(true);
    engine().RunFrame();
    EXPECT_EQ(Shown(*win), std::vector<std::string>{"diamond:25"});
    EventCenter::Invoke(EventNames::LocalPaymentChannelChange);
    engine().RunFrame();
    // Level 2's 10 are gone and level 3's 15 remain.
    EXPECT_EQ(Shown(*win), std::vector<std::string>{"diamond:15"});
    EXPECT_FALSE(first) << "the old cell is destroyed, not reused";
    ASSERT_EQ(win->Cells().size(), 1u);
    // The parent holds just the new cell, so the remake left no leftover beside it.
    EXPECT_EQ(win->Cells()[0]->transform().parent()->childCount(), 1);
}

TEST_F(PassBuyTipsTest, BuyingRefreshesTheRecordThenPaysWithoutAClickReport) {
    AtLevel3();
    UIPassBuyPassTips* win = OpenWin<UIPassBuyPassTips>();
    ShopListItemPtr pass = mgr_->GetBuyPassShopItem();
    ASSERT_NE(pass, nullptr);
    // The devserver's catalogue prices the pass in coins; the payment flow takes cash only.
    ASSERT_NE(pass->ShopPriceInfo, nullptr);
    // The price object is shared, so it is copied before its currency changes and other holders
    // keep theirs. The item itself stays the same object, which is the one the window orders, as
    // the check on Ordered()->item shows.
    pass->ShopPriceInfo = std::make_shared<ProductBaseItem>(*pass->ShopPriceInfo);
    pass->ShopPriceInfo->CostType = pb::BuyTypeCash;
    // Requests made while starting and opening are counted beforehand, so the check after the tap
    // sees only the one that the tap adds.
    const std::size_t infos = Calls(pass::PassMgr::InfoCommand).size();
    win->OnBuyButtonClicked();
    RunUntil([&] { return Ordered().has_value(); });
    EXPECT_EQ(Calls(pass::PassMgr::InfoCommand).size(), infos + 1) << "the record refreshed first";
    ASSERT_TRUE(Ordered().has_value());
    EXPECT_EQ(Ordered()->item, pass);
    EXPECT_EQ(Ordered()->modules.module2, pb::ReportMod2GiftPackage);
    // An order that has merely started, or stopped, is no success, so the offer stays open.
    EXPECT_TRUE(win->IsOpened());
    EXPECT_EQ(ClickPayReports(pb::ReportMod2GiftPackage), 0);

    // The full offer's purchase, for contrast, reports the tap.
    PayController::Reset();
    // Without this, Ordered would still hold the first order and the next wait would end at once,
    // before the full offer had bought anything.
    ordered_.reset();
    UIPassBuyPass* full = OpenWin<UIPassBuyPass>();
    engine().RunFor(1);
    full->OnBuyButtonClicked();
    RunUntil([&] { return Ordered().has_value(); });
    ASSERT_TRUE(Ordered().has_value());
    EXPECT_EQ(Ordered()->modules.module2, pb::ReportMod2Pass);
    // The full offer reports under its own module, so this count rises to 1 while the compact
    // offer's count stays at 0. It also proves that the log search can find a click report, which
    // gives the zero above its meaning.
    EXPECT_EQ(ClickPayReports(pb::ReportMod2Pass), 1);
    EXPECT_EQ(ClickPayReports(pb::ReportMod2GiftPackage), 0);
}

TEST_F(PassBuyTipsTest, APassBoughtAlreadyUnlocksWithoutAPayment) {
    AtLevel3();
    std::optional<bool> result;
    UIPassBuyPassTips* win = OpenWin<UIPassBuyPassTips>({}, [&](const WinClosed<bool>& r) { result = r.result ? std::optional(*r.result) : std::nullopt; });
    // Posted after the window opened, so the client still believes the pass is locked when the buy
    // button is tapped.
    ASSERT_EQ(PostDev("/dev/pass/state", PassRecord(250, 1).dump()), 200);
    win->OnBuyButtonClicked();
    RunUntil([&] { return !win->IsOpened(); });
    // Ordered covers both a payment still running and one that has stopped, so an empty value
    // means that none was seen at all.
    EXPECT_FALSE(Ordered().has_value());
    EXPECT_TRUE(Data().PassUnlock);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);
}

TEST_F(PassBuyTipsTest, AfterTheSeasonBuyingOnlyShowsTheEndDialog) {
    AtLevel3();
    UIPassBuyPassTips* win = OpenWin<UIPassBuyPassTips>();
    // Eight days on, the season has ended; the assertion below makes sure of it before the tap.
    Advance(8 * 86400);
    ASSERT_FALSE(mgr_->IsEventOnline());
    // Counted after the time jump, so a request caused by the jump itself is not blamed on the
    // tap.
    const std::size_t infos = Calls(pass::PassMgr::InfoCommand).size();
    win->OnBuyButtonClicked();
    engine().RunFor(1);
    // The dialog's asset is not loaded in this world: its attempt is what shows.
    const int dialogs = static_cast<int>(std::count_if(errors_.begin(), errors_.end(), [](const std::string& line) {
        return line.find("Load common win resource fail with id = UIConfirmOptionNoRole,") != std::string::npos;
    }));
    EXPECT_EQ(dialogs, 1) << "the end-of-season dialog";
    EXPECT_EQ(Calls(pass::PassMgr::InfoCommand).size(), infos);
    EXPECT_FALSE(Ordered().has_value());
}

TEST_F(PassBuyTipsTest, OnlyARealPaymentOfThePassProductUnlocksIt) {
    AtLevel3();
    ShopListItemPtr pass = mgr_->GetBuyPassShopItem();
    ASSERT_NE(pass, nullptr);
    ShopListItemPtr other;
    for (const ShopListItemPtr& item : ProductMgr::Instance()->GetItemList(pb::TradeTypeFastPayTili))
        if (item && item->Pid() != pass->Pid()) other = item;
    ASSERT_NE(other, nullptr);
    const struct {
        const char* name;
        ShopListItemPtr item;
        bool real;
        bool unlocks;
    } cases[] = {
        {"another product", other, true, false},
        {"the pass, not a real payment", pass, false, false},
        {"the pass, paid", pass, true, true},
    };
    // The unlocking case has to come last: the pass stays unlocked afterwards, and a later case
    // expecting it locked would fail. Every case opens its own window, because a successful one
    // closes it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UIPassBuyPassTips* win = OpenWin<UIPassBuyPassTips>();
        ASSERT_NE(win, nullptr);
        PayController::SetRealPaySuccess(c.real);
        EventCenter::Invoke(EventNames::PaySucc, c.item);
        engine().RunFrame();
        EXPECT_EQ(win->IsOpened(), !c.unlocks);
        EXPECT_EQ(Data().PassUnlock, c.unlocks);
        // A window that rightly ignored the event is closed by hand, so the next case does not
        // start with it still open.
        if (win->IsOpened()) win->CloseWithoutParam();
        engine().RunFrame();
    }
}

}  // namespace
}  // namespace game::test
