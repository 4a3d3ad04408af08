// The quick-buy popup from its packed asset: the catalogue's quick-buy product of a
// prop, the stepper's unit limit, prices with a discount, the detailed reward's art
// button, the trade it starts and the back key.

#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/guide/GuideBase.h"
#include "features/guide/GuideMgr.h"
#include "screens/shop/tests/ShopWindowFixture.h"
#include "report.pb.h"

namespace game::shop::test {
namespace {

// Opens the quick-buy popup by prop name over a catalogue of two products and reads its texts and
// buttons back, or presses them. SetUp loads the catalogue, so a test that changes a product's
// discount does it through that catalogue, and the popup picks the change up from the same item.
// Buy waits until the popup is active, and the tests then work on the one instance it returns. The
// last test also runs a guide of its own to see which guides the opening ends.
class QuickBuy : public ShopWindowTest {
protected:
    void SetUp() override {
        ShopWindowTest::SetUp();
        LoadShopTables();
        // Quick-buy products: 1,000 energy per step for coins; hearts for the price "50".
        LoadCatalogue(R"({"ary": [
            {"PID": 701, "PriceID": 4, "TradeType": 10, "groupType": 4, "BuyItem": [{"type": "tili", "num": 1000, "maxNum": 1000}]},
            {"PID": 702, "PriceID": 5, "TradeType": 10, "groupType": 4, "BuyItem": [{"type": "heart", "num": 3, "maxNum": 3}]}]})");
    }
    // Waits for the popup to become active and then three frames more, so that its texts are set
    // when a test reads them. The result can be null, so callers check it before use.
    QuickBuyProp* Buy(const std::string& prop, std::function<void()> callback = {},
                      std::shared_ptr<const RewardData> detail = nullptr) {
        QuickBuyProp::Buy(prop, ReportModules(pb::ReportMod1Pet), QuickBuyProp::SkinType::Red, std::move(detail),
                          std::move(callback));
        RunUntil([] { return QuickBuyProp::Active(); });
        Frames(3);
        return QuickBuyProp::Instance();
    }
};

TEST_F(QuickBuy, APurchaseOfAThousandUnitsPerStepLocksAtNinetyNine) {
    QuickBuyProp* popup = Buy("tili");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->Item() && popup->Item()->ProductInfo);
    EXPECT_EQ(popup->Item()->Pid(), 701);
    EXPECT_EQ(popup->CountText()->text(), "1000");
    TradeTimes& times = *popup->Times();
    // The count starts at 1, so 98 presses reach 99: 99 x 1,000 is 99,000, and one more step would
    // make 100,000. The bound of 120 ends the loop even if the button never locks.
    for (int i = 0; i < 120 && times.plus->interactable(); ++i) times.OnBtnPlusClick();
    EXPECT_EQ(times.Times(), 99);
    EXPECT_FALSE(popup->RewardArtButton()->interactable()) << "no detailed reward";
}

TEST_F(QuickBuy, ThreeOfAFiftyPriceWithADiscountOfTenCostOneHundredTwenty) {
    catalogue_->GetItemByPid(702)->SetSendAndDisInfo(10, 0);
    QuickBuyProp* popup = Buy("heart");
    ASSERT_NE(popup, nullptr);
    TradeTimes& times = *popup->Times();
    times.OnBtnPlusClick();
    times.OnBtnPlusClick();
    EXPECT_EQ(times.Times(), 3);
    // Each unit costs 50 - 10 = 40, so three cost 120, beside 3 x 50 = 150 without the discount.
    EXPECT_EQ(popup->PriceText()->text(), "120");
    EXPECT_TRUE(popup->OriginalPriceText()->gameObject().activeSelf());
    EXPECT_EQ(popup->OriginalPriceText()->text(), "150");
    // Without a discount the undiscounted price hides.
    catalogue_->GetItemByPid(702)->CleanSendAndDis();
    // The press brings the count from 3 to 2 and the price is worked out again: 2 x 50 = 100.
    times.OnBtnMinusClick();
    EXPECT_EQ(popup->PriceText()->text(), "100");
    EXPECT_FALSE(popup->OriginalPriceText()->gameObject().activeSelf());
}

TEST_F(QuickBuy, APropWithoutProductShowsNoUnitsAndNoPrice) {
    QuickBuyProp* popup = Buy("snowball");
    ASSERT_NE(popup, nullptr);
    // The popup holds an item even for an unknown prop; a Pid of 0 or less marks it as empty.
    EXPECT_LE(popup->Item()->Pid(), 0);
    EXPECT_EQ(popup->CountText()->text(), "");
    EXPECT_EQ(popup->PriceText()->text(), "");
    popup->OnBuyItem();
    EXPECT_TRUE(QuickBuyProp::Active()) << "nothing to buy";
}

TEST_F(QuickBuy, TheBackKeyHidesThePopupAndRunsTheCallback) {
    int called = 0;
    QuickBuyProp* popup = Buy("tili", [&] { ++called; });
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(QuickBuyProp::Active());
    PhysicalBtnBack::OnClick();
    Seconds(1);
    EXPECT_FALSE(QuickBuyProp::Active());
    EXPECT_EQ(called, 1);
    // Shown again: the same popup, set up again.
    EXPECT_EQ(Buy("heart"), popup);
    EXPECT_EQ(popup->Item()->Pid(), 702);
}

// The popup offers no package: the package's buy button hides with its panel, and a
// press where it stands does not reach it.
TEST_F(QuickBuy, ThePackageButtonHidesWithItsPanel) {
    QuickBuyProp* popup = Buy("tili");
    ASSERT_NE(popup, nullptr);
    engine::Transform* package = popup->transform().Find("Package");
    engine::Transform* button = popup->transform().Find("Package/PackageBtn");
    ASSERT_NE(package, nullptr);
    ASSERT_NE(button, nullptr) << "the button stands in the package panel";
    EXPECT_FALSE(package->gameObject().activeSelf());
    EXPECT_FALSE(button->gameObject().activeInHierarchy());
    EXPECT_FALSE(engine::ui::CanReceivePointer(button->gameObject()));
    // Whatever lies at the button's centre may be hit, or nothing at all; only the button itself
    // or a child of it fails the check.
    const engine::GameObject* hit = engine::ui::ObjectAt(engine::ui::ScreenCenterOf(button->gameObject()));
    EXPECT_TRUE(!hit || !hit->transform().IsChildOf(*button)) << "the press reaches " << hit->name();
}

// A forced guide that holds until it is stopped.
class HeldGuide final : public ForceGuideBase {
public:
    explicit HeldGuide(GuideID id) : ForceGuideBase(id) {}
    engine::Routine MainGuide() override {
        // The wait hands control back each frame; without it the loop would never return to the
        // engine.
        for (;;) co_await engine::NextFrame{};
    }
};

TEST_F(QuickBuy, OpeningStopsARunningPetGuideAndNoOther) {
    GuideMgr& guides = GuideMgr::Instance();
    for (GuideID id : {GuideID::Union, GuideID::Pet}) {
        SCOPED_TRACE(static_cast<int>(id));
        guides.StartGuide(GuideBase::Make<HeldGuide>(id));
        Frames(2);
        ASSERT_TRUE(guides.IsForceGuideingById(id));
        Buy("tili");
        Frames(3);
        EXPECT_EQ(guides.IsGuideing(), id != GuideID::Pet);
        PhysicalBtnBack::OnClick();
        Seconds(1);
        // The Union guide is still running here and has to end before the next round or the end of
        // the test.
        guides.ExitCurrentGuide();
        Frames(3);
        ASSERT_FALSE(guides.CurrentGuide());
    }
    // The manager is a singleton, so its object is removed here rather than left with its state
    // for later tests.
    engine::Destroy(&guides.gameObject());
}

}  // namespace
}  // namespace game::shop::test
