// The shop window from its packed assets: building once both the configuration and the
// catalogue are back, the groups it shows and their rows, the jump to a group, the
// tab-again stepping, the items' tags and their taps.

#include <cmath>

#include "engine/Screen.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Press.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "screens/shop/UIProductPrice.h"
#include "screens/shop/UIQuickPayment.h"
#include "screens/shop/UIShopGroup.h"
#include "features/shop/tests/ShopModelFixture.h"
#include "screens/shop/tests/ShopWindowFixture.h"
#include "features/shop/PayResult.h"

namespace game::shop::test {
namespace {

// Opens the packed shop window over a catalogue and checks what it builds, how it scrolls and what
// its items do when tapped. Tests that care about loading or about the rows call LoadShopTables,
// LoadCatalogue and OpenShop themselves and wait for IsInited; the others start from BuiltShop.
// Groups and items are then found by type and product id. Jumps work through static state in
// ShopMgr, which the window reads and clears when it has scrolled. Most checks wait some frames or
// a second first, since layout, scrolling and taps finish later than the call that starts them.
class ShopWindow : public ShopWindowTest {
protected:
    static std::vector<ShopGroupType> Types(const UIShop& shop) {
        std::vector<ShopGroupType> types;
        for (const UIShopGroupBase* group : shop.Groups()) types.push_back(group->Type);
        return types;
    }
    // Null when the group is missing, when no item of it has the product, and also when the item
    // is not a UIShopItemNormal, so a null here does not say which of these it was.
    static UIShopItemNormal* ItemOf(const UIShop& shop, ShopGroupType type, int pid) {
        UIShopGroupBase* group = shop.Group(type);
        if (!group) return nullptr;
        for (UIShopItemBase* item : group->UIItems())
            if (item->Item && item->Item->Pid() == pid) return dynamic_cast<UIShopItemNormal*>(item);
        return nullptr;
    }
    // The scroll position that brings a group to the top of the view. Groups lie at negative
    // heights below the top of the content, while the content scrolls by a positive amount, so the
    // sign is dropped after the offset is added.
    static float Target(const UIShopGroupBase& group) { return std::fabs(group.LocalY + UIShop::GroupOffset); }
};

TEST_F(ShopWindow, StaysEmptyUntilConfigurationAndCatalogueAreBothBack) {
    LoadShopTables();
    UIShop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // The configuration is back but the catalogue is not. A whole second passes, so groups built
    // too early would be there to see.
    Seconds(1);
    EXPECT_TRUE(shop->Groups().empty());
    EXPECT_FALSE(shop->IsInited());
    LoadCatalogue();
    RunUntil([&] { return shop->IsInited(); });
    // Orders 1 to 6; the advert boxes order -1. The guard boxes stay hidden without the cards.
    EXPECT_EQ(Types(*shop), (std::vector<ShopGroupType>{ShopGroupType::Energy, ShopGroupType::Money,
                                                        ShopGroupType::Prop, ShopGroupType::Diamond,
                                                        ShopGroupType::GuardCardBox, ShopGroupType::LimitCardBox}));
    Frames(3);
    // Each group has its title, the missing "Title2" falling back to "Title0".
    for (const UIShopGroupBase* group : shop->Groups()) {
        ASSERT_NE(group->Title(), nullptr) << static_cast<int>(group->Type);
        // The title reads as its language key, which ends in the number of the group's type.
        EXPECT_EQ(group->Title()->TitleText()->text(), "UIShop.groupTitle" + std::to_string(static_cast<int>(group->Type)));
    }
    // A second catalogue refreshes the groups in place.
    LoadCatalogue();
    Frames(3);
    // Still six: the second catalogue has neither added the groups again nor removed any.
    EXPECT_EQ(shop->Groups().size(), 6u);
    EXPECT_TRUE(shop->ContainsProduct(202));
    EXPECT_TRUE(shop->ContainsProduct(201)) << "the guard boxes' group holds it, hidden";
}

TEST_F(ShopWindow, ShowsOnlyGroupsOfOrderZeroAndAbove) {
    LoadShopTables(R"({"ary": [{"id": 1, "order": 2}, {"id": 2, "order": 1}, {"id": 4, "order": -1}, {"id": 0, "order": 0}]})");
    LoadCatalogue();
    UIShop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    RunUntil([&] { return shop->IsInited(); });
    // The groups follow their order and not their place in the table: id 2 with order 1 comes
    // before id 1 with order 2. Id 4 has order -1 and is not shown.
    EXPECT_EQ(Types(*shop), (std::vector<ShopGroupType>{ShopGroupType::Energy, ShopGroupType::Money}));
}

TEST_F(ShopWindow, RowsFollowTheBackgroundTypeAndATypeWithoutTemplateIsLeftOut) {
    LoadShopTables(R"({"ary": [{"id": 1, "order": 1}]})");
    LoadCatalogue(R"({"ary": [
        {"PID": 101, "PriceID": 1, "TradeType": 2, "groupType": 1, "bgType": 0, "BuyItem": [{"type": "money", "num": 1, "maxNum": 1}]},
        {"PID": 102, "PriceID": 2, "TradeType": 2, "groupType": 1, "bgType": 1, "BuyItem": [{"type": "money", "num": 2, "maxNum": 2}]},
        {"PID": 103, "PriceID": 7, "TradeType": 2, "groupType": 1, "bgType": 2, "BuyItem": [{"type": "money", "num": 3, "maxNum": 3}]}]})");
    UIShop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    RunUntil([&] { return shop->IsInited(); });
    Frames(3);
    UIShopGroupBase* group = shop->Group(ShopGroupType::Money);
    ASSERT_NE(group, nullptr);
    // Background types 0 and 1 do not share a row, so each has one with a single item. Product 103
    // has type 2, for which there is no template, and so gets neither a row nor an item.
    ASSERT_EQ(group->ItemRows().size(), 2u);
    EXPECT_EQ(group->UIItems().size(), 2u);
    EXPECT_EQ(group->ItemRows()[0]->childCount(), 1);
    EXPECT_EQ(group->ItemRows()[1]->childCount(), 1);
    EXPECT_EQ(ItemOf(*shop, ShopGroupType::Money, 103), nullptr);

    // A group whose products all lack a template hides itself.
    ShopMgr::ResetShowGroup();
    shop->DeleteGroups();
    shop->AddGroup(ShopGroupDetail(ShopGroupType::Prop, 1, 0), {catalogue_->GetItemByPid(103)});
    Frames(3);
    // The group is still there to be found; only its object is inactive.
    ASSERT_NE(shop->Group(ShopGroupType::Prop), nullptr);
    EXPECT_FALSE(shop->Group(ShopGroupType::Prop)->gameObject().activeSelf());
}

TEST_F(ShopWindow, JumpToShopFromAnotherPageSwitchesPagesAndScrollsToTheGroup) {
    UIShop* shop = BuiltShop();
    ASSERT_NE(shop, nullptr);
    ShopMgr::JumpToShop(ShopGroupType::Money);
    EXPECT_EQ(navigation_.jumps, std::vector<NavigationPageIndex>{NavigationPageIndex::Shop});
    Seconds(1);
    // The flag stands for a jump not yet carried out, and the window clears it once it has
    // scrolled.
    EXPECT_FALSE(ShopMgr::s_needChangePosition);
    const UIShopGroupBase* money = shop->Group(ShopGroupType::Money);
    ASSERT_NE(money, nullptr);
    EXPECT_LT(money->LocalY, 0.0f) << "below the energy group";
    EXPECT_FLOAT_EQ(shop->Content()->anchoredPosition().y, Target(*money));
    // On the shop page already: only the scroll.
    ShopMgr::JumpToShop(ShopGroupType::Energy);
    Seconds(1);
    // The page has been the shop's since the first jump, so no second page switch is recorded.
    EXPECT_EQ(navigation_.jumps.size(), 1u);
    EXPECT_FLOAT_EQ(shop->Content()->anchoredPosition().y, Target(*shop->Group(ShopGroupType::Energy)));
    // A group that does not exist keeps the request.
    ShopMgr::JumpToShop(ShopGroupType::AchievePackage);
    Seconds(1);
    // The request stays open, since there was no group to scroll to.
    EXPECT_TRUE(ShopMgr::s_needChangePosition);
}

TEST_F(ShopWindow, TappingTheTabAgainStepsToTheNextGroupAndFromTheEndToTheFirst) {
    UIShop* shop = BuiltShop();
    ASSERT_NE(shop, nullptr);
    // The pager is on the shop's page from the start, so tapping the tab again is what this test
    // sees and not a page switch.
    navigation_.page = NavigationPageIndex::Shop;
    const auto& groups = shop->Groups();
    ASSERT_EQ(groups.size(), 6u);
    engine::ui::RectTransform& content = *shop->Content();
    auto* view = dynamic_cast<engine::ui::RectTransform*>(&shop->ScrollView()->transform());
    ASSERT_NE(view, nullptr);
    // A short view, so that every group can come to the top.
    view->set_sizeDelta({view->sizeDelta().x, 400});
    Frames(3);
    // Without this the positions below could not be reached, and the cases would say nothing about
    // the stepping.
    ASSERT_GT(content.rect().height, view->rect().height) << "the list scrolls";
    struct Case {
        const char* what;
        float scrolled;
        float expected;
    };
    // The furthest the list scrolls: the content's height less the height of the view.
    const float end = content.rect().height - view->rect().height;
    // A tap goes to the first group whose target lies beyond the present position. From 0 that is
    // the first group, from exactly its target the second, and from half a unit past the second
    // the third. At the end there is no further group, and it goes back to the first.
    for (const Case& c : {Case{"at the top", 0, Target(*groups[0])},
                          Case{"at the first group", Target(*groups[0]), Target(*groups[1])},
                          Case{"in the middle", Target(*groups[1]) + 0.5f, Target(*groups[2])},
                          Case{"at the end", end, Target(*groups[0])}}) {
        content.set_anchoredPosition({content.anchoredPosition().x, c.scrolled});
        // The value is the number of the tapped tab: 0 is the shop's.
        EventCenter::Invoke(EventNames::OnClickCurrentSelectTabAgain, std::int32_t{0});
        Seconds(1);
        EXPECT_FLOAT_EQ(content.anchoredPosition().y, c.expected) << c.what;
    }
    // Another tab tapped again leaves the list alone.
    content.set_anchoredPosition({content.anchoredPosition().x, 3});
    EventCenter::Invoke(EventNames::OnClickCurrentSelectTabAgain, std::int32_t{2});
    Seconds(1);
    // The list was moved to 3, which is no group's resting place in the cases above, so any step
    // would show.
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 3);
}

TEST_F(ShopWindow, ADiscountedCoinProductJumpsToTheCoinsBelowItsPriceAndTradesFromIt) {
    // The energy promotion takes 200 off the pack's 1,000 coins.
    LoadShopTables(R"({"ary": [{"id": 2, "order": 1}, {"id": 1, "order": 2}]})", SwitchTable({{2, -3600, 3600}}));
    LoadCatalogue();
    ASSERT_EQ(catalogue_->GetItemByPid(202)->Discount, 200);
    UIShop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    RunUntil([&] { return shop->IsInited(); });
    Frames(3);
    UIShopItemNormal* pack = ItemOf(*shop, ShopGroupType::Energy, 202);
    ASSERT_NE(pack, nullptr);
    // The price is 1,000 - 200 = 800, so 799 coins are one short. The tap shows the tip and asks
    // for the coin group instead of a trade.
    user_->Money()->set_RealValue(799);
    pack->OnShopBtnClicked();
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"UI.shop.noMoney"});
    EXPECT_EQ(ShopMgr::s_currentShowType, ShopGroupType::Money);
    EXPECT_EQ(navigation_.jumps, std::vector<NavigationPageIndex>{NavigationPageIndex::Shop});
    // Some frames for the confirmation window to appear if it had been opened after all.
    Frames(5);
    EXPECT_FALSE(windows_->IsWinOpened(WinID::UIShopSimpleVerify));
    // Exactly the discounted price is enough: the confirmation opens and no tip is shown.
    user_->Money()->set_RealValue(800);
    tips_.clear();
    pack->OnShopBtnClicked();
    // Opening the window takes frames, so its instance is waited for before it is checked.
    RunUntil([&] { return windows_->GetWinInstance(WinID::UIShopSimpleVerify) != nullptr; });
    EXPECT_TRUE(windows_->IsWinOpened(WinID::UIShopSimpleVerify));
    EXPECT_TRUE(tips_.empty());
}

TEST_F(ShopWindow, TagsShowTheDiscountAsPercentOrTenthsToPayAndTheFlags) {
    LoadShopTables(R"({"ary": [{"id": 2, "order": 1}]})");
    LoadCatalogue(R"({"ary": [
        {"PID": 601, "PriceID": 4, "TradeType": 10, "groupType": 2, "BuyItem": [{"type": "tili", "num": 10, "maxNum": 10}]},
        {"PID": 602, "PriceID": 4, "TradeType": 10, "groupType": 2, "flag": 11, "BuyItem": [{"type": "tili", "num": 20, "maxNum": 20}]},
        {"PID": 603, "PriceID": 4, "TradeType": 10, "groupType": 2, "BuyItem": [{"type": "tili", "num": 30, "maxNum": 30}]}]})");
    UIShop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    RunUntil([&] { return shop->IsInited(); });
    Frames(3);
    UIShopItemNormal* item = ItemOf(*shop, ShopGroupType::Energy, 601);
    ASSERT_NE(item, nullptr);
    struct Case {
        const char* language;
        std::int64_t discount;
        const char* tag;
    };
    // English shows the percentage taken off, 20 or 25. Chinese shows the tenths still to pay:
    // (100 - 20) / 10 = 8 and (100 - 25) / 10 = 7.5.
    for (const Case& c : {Case{"English", 20, "-20"}, Case{"Chinese", 20, "-8"}, Case{"English", 25, "-25"},
                          Case{"Chinese", 25, "-7.5"}}) {
        // A language change loads its own texts.
        LanguageController::Instance()->set_CurrentLanguage(c.language);
        LanguageController::Instance()->LanguageDict()["UIShop.Tag.Discount"] = "-{0}";
        item->Item->SetSendAndDisInfo(c.discount, 0);
        // The tag is written when the item is set, so a changed discount or language shows only
        // after the same item is set again.
        item->SetItem(item->Item);
        EXPECT_EQ(item->TagText()->text(), c.tag) << c.language << " " << c.discount;
        // One colour channel is enough to tell the green outline from the red one.
        EXPECT_EQ(item->TagOutline().g, UIShopItemBase::TagGreenColor.g);
    }
    // Send-more: the rate and the original amount beside the total.
    LanguageController::Instance()->LanguageDict()["UIShop.Tag.More"] = "+{0}%";
    item->Item->SetSendAndDisInfo(0, 30);
    item->SetItem(item->Item);
    EXPECT_EQ(item->TagText()->text(), "+30%");
    EXPECT_TRUE(item->OrginNumText()->gameObject().activeSelf());
    // 30 percent more on 10 units makes 13; the original amount is shown beside it.
    EXPECT_EQ(item->NumText()->text(), "13");
    // The flags: none hides the tag, first double names 11.
    UIShopItemNormal* plain = ItemOf(*shop, ShopGroupType::Energy, 603);
    UIShopItemNormal* flagged = ItemOf(*shop, ShopGroupType::Energy, 602);
    ASSERT_TRUE(plain && flagged);
    EXPECT_FALSE(plain->TagImage()->gameObject().activeSelf());
    EXPECT_FALSE(plain->OrginNumText()->gameObject().activeSelf());
    // The text is the language key with the flag's number at its end.
    EXPECT_EQ(flagged->TagText()->text(), "UI.shop.flag11");
    EXPECT_EQ(flagged->TagOutline().r, UIShopItemBase::TagRedColor.r);
}

TEST_F(ShopWindow, ARealMoneyTapWaitsForThePressAnimationAndADailyLimitOnlyTips) {
    UIShop* shop = BuiltShop();
    ASSERT_NE(shop, nullptr);
    UIShopItemNormal* coins = ItemOf(*shop, ShopGroupType::Money, 101);
    ASSERT_NE(coins, nullptr);
    // An animator with a "Highlighted" clip of half a second stands in for the button's press
    // animation, so the length of the wait is known.
    auto controller = std::make_shared<engine::anim::AnimatorController>("ShopBuyButton");
    controller->clips.push_back({"Highlighted", 0.5f, false, {}});
    controller->states.push_back({"Normal", "", 1});
    controller->Validate();
    coins->ShopButton()->gameObject().AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(controller);
    // The shop's own animator is read when the item wakes: a fresh item takes it.
    engine::GameObject* copy = engine::Instantiate(coins->gameObject(), coins->transform().parent(), false);
    auto* pressed = copy->GetComponent<UIShopItemNormal>();
    pressed->SetItem(coins->Item);
    int stopped = 0;
    EventCenter::AddListener(EventNames::PaymentStoped, [&](const PayResult&) { ++stopped; }, this);
    pressed->OnShopBtnClicked();
    // After half a second, the length of the clip, nothing has started yet; 0.2 seconds later the
    // purchase has been tried once.
    Seconds(0.5f);
    EXPECT_EQ(stopped, 0) << "the store sheet waits for the press animation";
    Seconds(0.2f);
    EXPECT_EQ(stopped, 1) << "the purchase started (and ended: no store here)";

    // One purchase allowed and one already made, so the limit is reached before the next press.
    pressed->Item->MaxDailyLimit = 1;
    pressed->Item->buyTimesToday = 1;
    tips_.clear();
    // This press goes through the button itself and not straight to the handler as before. A full
    // second is more than the animation takes, so a purchase that followed it would be counted.
    pressed->ShopButton()->Press();
    Seconds(1);
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"UI.shop.Tips.TriggerDailyLimit"});
    EXPECT_EQ(stopped, 1);
}


TEST_F(ShopWindow, AFingerOnTheBuyButtonReachesTheButtonThroughItsPriceLabel) {
    LoadShopTables();
    LoadCatalogue();
    // Screen positions and presses need a canvas above the shop, so the window is hung under one
    // made here.
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
    UIShop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    shop->transform().SetParent(&canvas->transform(), false);
    RunUntil([&] { return shop->IsInited(); });
    UIShopItemNormal* pack = ItemOf(*shop, ShopGroupType::Energy, 202);
    ASSERT_NE(pack, nullptr);
    // The centre of the button, where its price label lies too, so the press only works if the
    // label lets it through to the button.
    const engine::Vector2 at = engine::ui::ScreenCenterOf(pack->ShopButton()->gameObject());
    engine::ui::PointerDown(at);
    // A frame between down and up, so that they arrive as two steps, as a real tap does.
    engine().RunFrame();
    engine::ui::PointerUp(at);
    RunUntil([&] { return windows_->GetWinInstance(WinID::UIShopSimpleVerify) != nullptr; });
    EXPECT_TRUE(windows_->IsWinOpened(WinID::UIShopSimpleVerify));
    // The shop hangs under this canvas and goes with it.
    engine::Destroy(canvas);
}

// The buttons under `root` a player sees with nothing written on them, one a line.
std::string EmptyButtons(const engine::GameObject& root) {
    // Gives an empty text when there is no such button. Compared with "", a failure prints the
    // path of each button concerned.
    std::string empty;
    // The kind of fault is known by its exact wording, so this text has to stay the same as the
    // one ShownLabelFaults gives.
    for (const engine::ui::LabelFault& fault : engine::ui::ShownLabelFaults(&root, {}))
        if (fault.what == "is a button with an empty label") empty += "\n" + fault.path;
    return empty;
}

TEST_F(ShopWindow, EveryProductOfTheShopAndOfThePaymentRowReadsItsPrice) {
    // The diamonds are bought with money: each button reads the store's price once known.
    LanguageController::Instance()->LanguageDict()["Shop.UIShopItem.PriceNotBack"] = "Loading...";
    UIShop* shop = BuiltShop();
    ASSERT_NE(shop, nullptr);
    const UIShopGroupBase* diamonds = shop->Group(ShopGroupType::Diamond);
    ASSERT_NE(diamonds, nullptr);
    // Were the group empty, the check for blank buttons would pass without having looked at a
    // single diamond pack.
    EXPECT_FALSE(diamonds->UIItems().empty());
    EXPECT_EQ(EmptyButtons(shop->gameObject()), "");
    UIShopItemNormal* pack = ItemOf(*shop, ShopGroupType::Diamond, 106);
    ASSERT_NE(pack, nullptr);
    // Until the store answers, the button reads the placeholder instead of staying blank.
    EXPECT_EQ(pack->PriceUI()->Text(), "Loading...");
    // The store's answer is a list of products with their prices. It is matched to the pack by its
    // sku, and the price is shown just as it was sent, currency included.
    EventCenter::Invoke(EventNames::ProductInfoBack,
                        nlohmann::json::parse(R"([{"sku": "com.pivotra.island.diamonds1", "price": "US$1.99"}])"));
    Frames(2);
    EXPECT_EQ(pack->PriceUI()->Text(), "US$1.99");

    // The payment row a boost opens when the diamonds fall short offers the same packs.
    auto* row = OpenNow<UIFastPaymentOptional>(WinID::UIFastPaymentOptional,
                                               UIFastPaymentOptional::OpenParam("diamond", 60, ReportModules(pb::ReportMod1Action)));
    ASSERT_NE(row, nullptr);
    Frames(30);
    // The first slot is read next, so there has to be one, and it has to hold an item.
    ASSERT_FALSE(row->Items().empty());
    ASSERT_NE(row->Items()[0]->Item(), nullptr);
    EXPECT_EQ(row->Items()[0]->Item()->Pid(), 106);
    EXPECT_EQ(EmptyButtons(row->gameObject()), "");
}

// The shop's list clips its rows to its view: one scrolled above the view, where the top
// of the screen shows, takes no press meant for what shows there.
TEST_F(ShopWindow, TheRowsOutsideTheListsViewTakeNoPress) {
    UIShop* shop = BuiltShop();
    ASSERT_NE(shop, nullptr);
    // The child "Scroll" is the view that clips the list; the content moves beneath it.
    auto* view = shop->transform().Find("Scroll")->gameObject().GetComponent<engine::ui::RectTransform>();
    // A view shorter than the screen, as the pager's page makes it, leaves rows on the
    // screen above and below it.
    view->set_sizeDelta({view->sizeDelta().x, 700});
    int outside = 0;
    // Each group is brought to the top in turn, so that different rows come to lie outside the
    // view each time.
    for (const UIShopGroupBase* group : shop->Groups()) {
        ShopMgr::JumpToShop(group->Type);
        Seconds(1);
        for (const engine::ui::Button* button : shop->gameObject().GetComponentsInChildren<engine::ui::Button>()) {
            const engine::Vector2 at = engine::ui::ScreenCenterOf(button->gameObject());
            // Judged by the button's centre, the same point a press would be aimed at.
            const bool onScreen = at.x >= 0 && at.y >= 0 && at.x <= static_cast<float>(engine::Screen::width()) &&
                                  at.y <= static_cast<float>(engine::Screen::height());
            // Buttons off the screen cannot be touched, and those inside the view are meant to be
            // pressed; only those on the screen but beside the view are checked.
            if (!onScreen ||
                engine::ui::RectTransformUtility::RectangleContainsScreenPoint(*view, at, nullptr))
                continue;
            ++outside;
            EXPECT_FALSE(engine::ui::IsPressableNow(*button)) << button->gameObject().name();
        }
        // The same rule asked of the general check for faults in what is shown: none may be
        // reported as lying outside its list's viewport.
        for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&shop->gameObject(), {}))
            EXPECT_EQ(fault.what.find("outside its list's viewport"), std::string::npos) << fault.path;
    }
    // If no button had been found beside the view, the loop would have checked nothing and passed.
    EXPECT_GT(outside, 0) << "rows on the screen beside the view";
}

}  // namespace
}  // namespace game::shop::test
