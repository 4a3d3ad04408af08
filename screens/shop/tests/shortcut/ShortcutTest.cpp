// The shortcut chain over the real quick payment and gift-bag windows (the invite panel
// as a stand-in): the offers' order, the end at a purchase, the daily limits, the
// requests while it runs and the new-player hint; and the quick payment windows' contents.

#include <google/protobuf/util/json_util.h>

#include "assets/PrefabBuilder.h"
#include "core/DynamicConfig.h"
#include "core/UserPrefs.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/invite/InviteMgr.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/island/NewUserWheelAndBuildGuide.h"
#include "features/shop/GiftBagMgr.h"
#include "features/shop/MultiStagePackMgr.h"
#include "features/shop/MutiPayGiftBagMgr.h"
#include "features/shop/ShortCutManager.h"
#include "features/shop/tests/GiftBagProducts.h"
#include "features/shop/tests/PackProducts.h"
#include "interface.pb.h"
#include "table.pb.h"
#include "screens/shop/UIQuickPayment.h"
#include "screens/shop/tests/ShopWindowFixture.h"
#include "ui/WindowIds.h"

namespace game::shop::test {
namespace {

// A window that only opens and closes (the tests close it with a value).
class StandInWin : public UIWin {
public:
    void OnOpen(const std::any&) override {}
};

// Builder that ExtraBundles registers for the invite panel. The root needs a UIWin component for
// the window manager to open and close it.
void BuildStandIn(engine::GameObject& root, const json&) {
    PrefabBuilder::WindowRoot(root, {1080, 1920});
    root.AddComponent<StandInWin>();
}

// The pager on the build page.
struct BuildPage final : INavigation {
    // Only the page answers matter to the hint; the jump does nothing, so the page stays the build
    // page whatever the chain asks for.
    bool IsOnWheelPage() override { return false; }
    bool IsOnBuildPage() override { return true; }
    NavigationPageIndex CurrentPageIndex() override { return NavigationPageIndex::Build; }
    float CurrentTotalProgress() override { return 0; }
    void JumpToAssignedPage(NavigationPageIndex, SelectPageChangeSceneType) override {}
    void ShowNaviationPage(bool, bool) override {}
};

// The energy product, two coin products and three diamond products.
bool Offered(int pid) {
    // SetUp copies just these rows out of PackProducts. Adding a pid can change which product the
    // windows pick, such as 802 for the coin shortfall or 812 for 15 diamonds.
    for (int wanted : {104, 801, 802, 811, 812, 813})
        if (pid == wanted) return true;
    return false;
}

// Runs the chain step by step: Config sets which offers are open and in what order, Start asks for
// the chain, Showing lets it move on and names the window on screen, and CloseOffer answers that
// window as paid or unpaid, which decides whether the chain goes on. Offers also need their
// activity to be available, which AllOffers sees to; the quick payment needs none.
class ShortcutTest : public ShopWindowTest {
protected:
    // The name registered for the builder and the "prefab" entry of the bundle have to be the
    // same, since the bundle finds the builder by that name.
    std::vector<json> ExtraBundles() override {
        using engine::assets::PrefabRegistry;
        PrefabRegistry::Register("InviteFriend/UIInviteFriend", &BuildStandIn);
        return {game::test::Bundle("assets/invitefriend", json::array({{{"name", "UIInviteFriend"}, {"kind", "Prefab"},
                                                                        {"prefab", "InviteFriend/UIInviteFriend"}}}))};
    }
    void SetUp() override {
        ShopWindowTest::SetUp();
        json table = json::parse(GiftBagProductTable());
        // The gift-bag products and the chosen packs go into one catalogue, because LoadCatalogue
        // is given the whole table at once.
        for (const auto& row : json::parse(PackProducts))
            if (Offered(row.value("PID", 0))) table["ary"].push_back(row);
        LoadCatalogue(table.dump());
        // Stands in for the shop's own group lists. It reads the catalogue anew at each call and
        // leaves out pids below 800, so neither the energy product 104 nor a gift bag such as 502
        // turns up among the coin or diamond packs.
        catalogue_->SetGroupListSource([this](ShopGroupType type) {
            std::vector<ShopListItemPtr> out;
            for (const auto& [pid, item] : catalogue_->Items)
                if (pid >= 800 && item->GroupType() == type) out.push_back(item);
            return out;
        });
        // One row only: islands 1 to 10 offer product 104. An island outside it, such as 50, finds
        // no product.
        auto fastPay = Decode<pb::FastPayConfigAry>("FastPay.bytes", R"({"ary": [{"MinPlanet": 1, "MaxPlanet": 10, "FastPayID": [104]}]})");
        ShortCutManager::Instance()->SetFastPayConfig(fastPay.get());
        centre_ = controller_->AddComponent<activity::ActivityCenterMgr>();
        registry_ = controller_->AddComponent<GiftBagMgr>();
        multi_ = controller_->AddComponent<MutiPayGiftBagMgr>();
        stages_ = controller_->AddComponent<MultiStagePackMgr>();
        invite_ = controller_->AddComponent<activity::InviteMgr>();
        invite_->InviteRewardLimit = 5;
        // No energy at the start; the hint test sets 5 instead.
        user_->Energy()->set_RealValue(0);
        // No new-player hints: both were shown before.
        NewUserWheelAndBuildGuide::set_Guide2Wheel(1);
        NewUserWheelAndBuildGuide::set_Guide2Island(1);
        Frames(2);
    }
    void TearDown() override {
        ShopWindowTest::TearDown();
    }
    // Every offer available: the invite activity, a multi-pay bag, the multi-stage pack.
    void AllOffers() {
        // The activities are listed first and given a few frames, then the bag is added, so that
        // both the gift bag and the pack are ready when the chain asks for them.
        ListActivity(*centre_, "inviteNew", "4");
        ListActivity(*centre_, "multiPayPack", "4");
        ListActivity(*centre_, "multiStagePack", "4");
        Frames(5);
        pb::multiPayPackInfoItem bag;
        google::protobuf::util::JsonStringToMessage(R"({"modelID": 8, "payInfo": {"PID": 502}, "remainLimit": 3, "remainTime": 3600})", &bag);
        multi_->AddBagData(&bag);
        // A failed ASSERT in a helper returns from the helper only; the calling test goes on with
        // its own checks.
        ASSERT_TRUE(stages_->IsActActive());
    }
    // One segment per offer, split by "|": quick payment, gift bag, invite, multi-stage pack. Each
    // holds an open flag, a daily limit with 0 for none, and the place in the order. So
    // "1,0,2|1,0,1" opens the first two offers, the gift bag before the quick payment.
    void Config(const std::string& text) { ShortCutManager::Instance()->ReadPopConfig(text); }
    void Start(pb::TradeType type = pb::TradeTypeFastPayTili) {
        ShortCutManager::Instance()->Show(type, ReportModules(pb::ReportMod1Play));
    }
    // The offer window open now (one at a time), after the chain has moved on.
    WinID Showing() {
        // Loading and opening a window takes frames, as does the chain's step to the next offer. A
        // result of None therefore means that nothing had opened after 120 frames.
        Frames(120);
        for (WinID id : {WinID::UIInviteFriend, WinID::UIGiftBagConfigurableNewNormal, WinID::UIGiftBagConfigurableNewSpecial,
                         WinID::UIQuickPay, WinID::UIMultiStagePack, WinID::UIGuestAccountBinding})
            if (UIWin* win = windows_->GetWinInstance(id); win && win->gameObject().activeSelf()) return id;
        return WinID::None;
    }
    // Each offer window answers whether it was paid.
    void CloseOffer(WinID id, bool paid) {
        // The window constants may differ in type, so a generic lambda compares each with the id
        // asked for and closes the one that matches with `paid` as its result. An id outside the
        // five closes nothing.
        const auto closeAs = [&](const auto& offer) {
            if (offer.id() == id) windows_->CloseWin(offer, paid);
        };
        closeAs(WindowIds::UIInviteFriend);
        closeAs(WindowIds::UIGiftBagConfigurableNewNormal);
        closeAs(WindowIds::UIGiftBagConfigurableNewSpecial);
        closeAs(WindowIds::UIQuickPay);
        closeAs(WindowIds::UIMultiStagePack);
        // Time for the window to go and for the chain to take the answer in.
        Frames(30);
    }
    bool Running() { return ShortCutManager::Instance()->IsExcuteProcess(); }

    // These are components of the controller's object, which owns them; the fixture keeps plain
    // pointers and deletes none.
    activity::ActivityCenterMgr* centre_ = nullptr;
    GiftBagMgr* registry_ = nullptr;
    MutiPayGiftBagMgr* multi_ = nullptr;
    MultiStagePackMgr* stages_ = nullptr;
    activity::InviteMgr* invite_ = nullptr;
};

TEST_F(ShortcutTest, TheDefaultOrderEndsAtAPurchaseInTheQuickPayment) {
    AllOffers();
    // The built-in setting rather than a text of the test's own, so a change to the default order
    // shows up here.
    Config(DynamicConfig::GetDefaultValue(DynamicConfigKeys::NoMoneyEnergyPopConfig));
    Start();
    ASSERT_EQ(Showing(), WinID::UIInviteFriend);
    EXPECT_TRUE(Running());
    CloseOffer(WinID::UIInviteFriend, false);
    const WinID bag = Showing();
    // Either design of the gift-bag window will do; the test is about the place of the bag in the
    // order.
    ASSERT_TRUE(bag == WinID::UIGiftBagConfigurableNewNormal || bag == WinID::UIGiftBagConfigurableNewSpecial);
    CloseOffer(bag, false);
    ASSERT_EQ(Showing(), WinID::UIQuickPay);
    auto* quick = dynamic_cast<UIQuickPayment*>(windows_->GetWinInstance(WinID::UIQuickPay));
    ASSERT_NE(quick, nullptr);
    // IsShowing holds while the window is still opening, so the item is read and the purchase made
    // only after that.
    RunUntil([&] { return !quick->IsShowing(); });
    EXPECT_EQ(quick->Item()->Pid(), 104) << "the island's energy product";
    quick->Buy();
    Frames(30);
    EXPECT_FALSE(Running());
    // The step is back at 0, so a later request starts from the first offer.
    EXPECT_EQ(ShortCutManager::Instance()->CurrentPopStep(), 0);
    EXPECT_EQ(Showing(), WinID::None) << "the multi-stage pack is not offered after a purchase";
    EXPECT_EQ(ShortCutManager::GetPopTimes(ShortCutPopType::QuickPay), 0) << "a paid offer is not counted";
}

TEST_F(ShortcutTest, WithoutAPurchaseEveryOfferHasItsTurnAndTheChainEnds) {
    AllOffers();
    // The quick payment comes first and the bag second. The invite and the pack are closed by
    // their flags although AllOffers made them available.
    Config("1,0,1|1,0,2|0,0,3|0,0,4");
    Start();
    ASSERT_EQ(Showing(), WinID::UIQuickPay);
    CloseOffer(WinID::UIQuickPay, false);
    const WinID bag = Showing();
    ASSERT_TRUE(bag == WinID::UIGiftBagConfigurableNewNormal || bag == WinID::UIGiftBagConfigurableNewSpecial);
    EXPECT_TRUE(Running());
    CloseOffer(bag, false);
    // Both open offers were refused, and with none left the chain ends by itself.
    EXPECT_FALSE(Running());
    EXPECT_EQ(Showing(), WinID::None);
}

TEST_F(ShortcutTest, ADailyLimitOfTwoSkipsTheOfferForTheRestOfTheDate) {
    // A single segment, so only the quick payment is in the chain, at most twice a day.
    Config("1,2,1");
    for (int round = 0; round < 2; ++round) {
        Start();
        ASSERT_EQ(Showing(), WinID::UIQuickPay) << round;
        CloseOffer(WinID::UIQuickPay, false);
        EXPECT_FALSE(Running());
    }
    // Both unpaid closes were counted, which uses up the limit of 2; the third request finds no
    // offer and ends at once.
    EXPECT_EQ(ShortCutManager::GetPopTimes(ShortCutPopType::QuickPay), 2);
    Start();
    EXPECT_EQ(Showing(), WinID::None);
    EXPECT_FALSE(Running());
    // Another date starts again.
    UserPrefs::SetString(std::string(ShortCutManager::PopTimesKey) + "QuickPay", "1/1/2000|2");
    // The preference holds a date and a count, split by "|". The count of 2 belongs to an earlier
    // date, so it does not hold back today's offer.
    Start();
    EXPECT_EQ(Showing(), WinID::UIQuickPay);
}

TEST_F(ShortcutTest, AllClosedShowsNothingAndEnds) {
    AllOffers();
    // All offers are available here, so it is the flags alone that keep them from showing.
    Config("0,0,1|0,0,2|0,0,3|0,0,4");
    Start();
    EXPECT_EQ(Showing(), WinID::None);
    EXPECT_FALSE(Running());
}

TEST_F(ShortcutTest, AnOfferWhoseWindowCannotLoadPassesTheChainOn) {
    // The multi-stage pack's window has no asset in this fixture's bundles: its load
    // fails, and the chain hears it instead of waiting for a close that never comes.
    AllOffers();
    // Only the pack is open, and with a limit of 2, so its count matters: a failed load that was
    // counted would use up the day's turns.
    Config("0,0,1|0,0,2|0,0,3|1,2,4");
    Start();
    EXPECT_EQ(Showing(), WinID::None);
    EXPECT_FALSE(Running());
    EXPECT_EQ(ShortCutManager::GetPopTimes(ShortCutPopType::MultiStagePack), 0) << "an offer never shown is not counted";
    // The next shortfall runs the chain again.
    Start();
    Frames(120);
    EXPECT_FALSE(Running());
}

TEST_F(ShortcutTest, TwoSegmentsOfferOnlyTheQuickPaymentAndTheGiftBag) {
    AllOffers();
    // The invite and the pack have no segment and are left out, though both are available. The
    // third number puts the bag before the quick payment, against the order of the segments.
    Config("1,0,2|1,0,1");
    Start();
    const WinID bag = Showing();
    ASSERT_TRUE(bag == WinID::UIGiftBagConfigurableNewNormal || bag == WinID::UIGiftBagConfigurableNewSpecial);
    CloseOffer(bag, false);
    ASSERT_EQ(Showing(), WinID::UIQuickPay);
    CloseOffer(WinID::UIQuickPay, false);
    EXPECT_EQ(Showing(), WinID::None);
    EXPECT_FALSE(Running());
}

TEST_F(ShortcutTest, ARequestWhileTheChainRunsShowsNothingNew) {
    Config("1,0,1|0,0,2|0,0,3|1,0,4");
    Start(pb::TradeTypeFastPayTili);
    ASSERT_EQ(Showing(), WinID::UIQuickPay);
    ShortCutManager::Instance()->SetQuickPayMoney(12000);
    // The second request, for coins, comes while the energy window is open. It changes the
    // manager's ShopType, but the open window keeps the parameter it was given, so the two differ
    // from here on.
    Start(pb::TradeTypeFastPayMoney);
    Frames(10);
    EXPECT_EQ(ShortCutManager::Instance()->ShopType(), pb::TradeTypeFastPayMoney) << "the request still notes its kind";
    auto* quick = dynamic_cast<UIQuickPayment*>(windows_->GetWinInstance(WinID::UIQuickPay));
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(quick->Param()->Type, pb::TradeTypeFastPayTili) << "the window shown stays";
    CloseOffer(WinID::UIQuickPay, false);
    // The coin request was not queued: once the energy window closes, the chain is over.
    EXPECT_FALSE(Running());
}

TEST_F(ShortcutTest, TheNewPlayerHintComesOnceBeforeTheOffers) {
    Config("1,0,1");
    // 0 means the hint has not been shown; SetUp had marked it as shown.
    NewUserWheelAndBuildGuide::set_Guide2Wheel(0);
    BuildPage buildPage;
    // The fixture's pager gives way to one that reports the build page. It lives on this test's
    // stack, so it is removed again at the end, before it goes out of scope.
    Services::Remove<INavigation>();
    Services::Provide<INavigation>(buildPage, this);
    user_->Energy()->set_RealValue(5);
    ShortCutManager::Instance()->SetQuickPayMoney(12000);
    Start(pb::TradeTypeFastPayMoney);
    EXPECT_EQ(Showing(), WinID::None) << "led to the wheel instead";
    // The flag is set by the hint itself, so the second request passes it by and reaches the
    // offers.
    EXPECT_EQ(NewUserWheelAndBuildGuide::Guide2Wheel(), 1);
    EXPECT_FALSE(Running());
    // The hint's guide is still running and is ended before the next request.
    GuideMgr::Instance().ExitCurrentGuide();
    Frames(30);
    Start(pb::TradeTypeFastPayMoney);
    EXPECT_EQ(Showing(), WinID::UIQuickPay);
    Services::Remove<INavigation>();
}

// ---- the windows ----

TEST_F(ShortcutTest, TheQuickPaymentShowsTheCoinProductForTheShortfall) {
    user_->Money()->set_RealValue(2000);
    auto param = std::make_shared<QuickPaymentMoneyParam>(12000);
    // A window's parameter travels in a std::any, which is matched by its exact type, so the
    // pointer is converted to the base parameter first.
    auto* quick = OpenNow<UIQuickPayment>(WinID::UIQuickPay, std::shared_ptr<QuickPaymentOpenParam>(param));
    ASSERT_NE(quick, nullptr);
    RunUntil([&] { return !quick->IsShowing(); });
    EXPECT_EQ(quick->Item()->Pid(), 802);
    EXPECT_TRUE(quick->MoneyBackground()->activeSelf());
    EXPECT_FALSE(quick->EnergyBackground()->activeSelf());
    // Only the sign is checked, not the amount behind it.
    EXPECT_EQ(quick->AmountText()->text().substr(0, 1), "+");
    EXPECT_FALSE(quick->LoadingObject()->activeSelf());
}

TEST_F(ShortcutTest, AnIslandOutsideEveryRowOffersTheEmptyProduct) {
    island_->islandId = 50;
    auto* quick = OpenNow<UIQuickPayment>(WinID::UIQuickPay,
                                          std::shared_ptr<QuickPaymentOpenParam>(std::make_shared<QuickPaymentEnergyParam>()));
    ASSERT_NE(quick, nullptr);
    RunUntil([&] { return !quick->IsShowing(); });
    // The window opens even without a product: it holds an empty item and shows an amount of 0 on
    // the energy background.
    EXPECT_LE(quick->Item()->Pid(), 0);
    EXPECT_EQ(quick->AmountText()->text(), "+0");
    EXPECT_TRUE(quick->EnergyBackground()->activeSelf());
}

TEST_F(ShortcutTest, ThePaymentOptionRowFillsItsSlotsAndHidesTheRest) {
    auto* row = OpenNow<UIFastPaymentOptional>(
        WinID::UIFastPaymentOptional,
        UIFastPaymentOptional::OpenParam("diamond", 15, ReportModules(pb::ReportMod1Play)));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->Items().size(), 5u);
    EXPECT_EQ(row->Items()[0]->Item()->Pid(), 811);
    EXPECT_EQ(row->Items()[2]->Item()->Pid(), 813);
    EXPECT_FALSE(row->Items()[3]->gameObject().activeSelf()) << "three products, five slots";
    // Products 811 to 813 fill the first three slots. The pack picked for a need of 15 diamonds is
    // 812, so the pick is not simply the first slot.
    EXPECT_EQ(row->HitItem()->Pid(), 812);
    // A wrong parameter closes the window at once.
    windows_->CloseWin(WinID::UIFastPaymentOptional);
    Frames(30);
    // A plain string instead of an OpenParam. The result is not used, since the window may be gone
    // already.
    OpenNow<UIFastPaymentOptional>(WinID::UIFastPaymentOptional, std::string("tili"));
    Frames(30);
    UIWin* again = windows_->GetWinInstance(WinID::UIFastPaymentOptional);
    // Either outcome counts as closed: no instance left, or one that is inactive.
    EXPECT_TRUE(!again || !again->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::shop::test
