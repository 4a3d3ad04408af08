// The shop window's advert boxes, pack groups and card-box groups from their packed
// assets: the boxes' countdowns, taps, drop-in, island gate, names and information
// window; the daily pack fading out at its limit; the guard boxes' advert offer, tags
// and extra cards; the limited boxes' lock and their activity's end.

#include <memory>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/SimpleActivityMgr.h"
#include "features/shop/tests/FakeShopServices.h"
#include "screens/shop/UIShopADBox.h"
#include "screens/shop/UIShopPackGroups.h"
#include "screens/shop/tests/ShopWindowFixture.h"
#include "ui/RichText.h"

namespace game::shop::test {
namespace {

// Drives the shop window's advert, pack and card-box groups through fake services and reads back
// what their items show. A test first sets the island and the fakes, then loads a group table and
// opens the window through the fixture, because some groups decide at opening which items to make.
// Later changes are written straight into the fakes, announced by an event or a direct refresh
// call, and checked after a few frames. The expected texts come from short formats put into the
// language dictionary, so an assertion shows which value was filled in.
constexpr const char* Box1 = IShopSubsidies::ADGiftBox1;
constexpr const char* Box2 = IShopSubsidies::ADGiftBox2;

// The fakes are members, so a test can change them after the window has opened and the groups see
// the change at their next refresh. Each test gets its own set, so no tap count or advert carries
// over.
class ExtraGroups : public ShopWindowTest {
protected:
    // The base set-up has to run first, since the controller and the language dictionary used here
    // belong to the environment it prepares. Plain labels get their own key as text. Labels with a
    // value get a format, so "Tip{0}" filled with 4 must read "Tip4".
    void SetUp() override {
        ShopWindowTest::SetUp();
        Services::Provide<IShopSubsidies>(subsidies_, this);
        Services::Provide<IShopAchievePack>(achieve_, this);
        Services::Provide<IShopGuardCardBoxes>(guard_, this);
        Services::Provide<IShopCardPreview>(preview_, this);
        auto& texts = LanguageController::Instance()->LanguageDict();
        for (const char* key : {"UIShop.ADBoxUI.shopADGiftBox1.title", "UIShop.ADBoxUI.shopADGiftBox2.title",
                                "UIShop.ADBoxUI.Claim", "UIShop.ADBoxUI.NoConfig", "UIShop.DailyPackage.Name",
                                "LimitCardBox.IslandLocked"})
            texts[key] = key;
        texts["UIShop.ADBoxUI.Tip"] = "Tip{0}";
        texts["UIShop.DailyPackage.LimitTimesNotice"] = "{0}/{1}";
        texts["UIShop.AchieveGiftBag.Name"] = "Island{0}";
        texts["UIShop.Tag.Discount"] = "-{0}";
        texts["UI.SendMoreTip.SingleLine"] = "+{0}%";
        texts["LimitCardBox.unlockIsland"] = "From{0}";
        // The daily pack is an activity: the test that needs it inserts one here before it opens
        // the window.
        centre_ = controller_->AddComponent<activity::ActivityCenterMgr>();
    }

    // Loads both tables before the window opens and returns null when it does not open, so callers
    // assert on the result before using it. Initialisation spreads over frames, hence the wait for
    // it, and five more frames let the items settle. The card tests pass their own product table
    // in place of the default one.
    UIShop* Build(const std::string& groups, const std::string& products = ContentTable("ProductInfo")) {
        LoadShopTables(groups);
        LoadCatalogue(products);
        UIShop* shop = OpenShop();
        if (!shop) return nullptr;
        RunUntil([&] { return shop->IsInited(); });
        Frames(5);
        return shop;
    }
    // A missing group gives an empty list. An item of another type gives a null entry rather than
    // being dropped, so the size alone does not prove the type.
    template <class T>
    static std::vector<T*> Items(const UIShop& shop, ShopGroupType type) {
        std::vector<T*> items;
        if (UIShopGroupBase* group = shop.Group(type))
            for (UIShopItemBase* item : group->UIItems()) items.push_back(dynamic_cast<T*>(item));
        return items;
    }
    // Needs an Animator on the item itself, as the boxes that drop in have.
    static std::string State(UIShopItemBase* item) {
        return item->gameObject().GetComponent<engine::anim::Animator>()->currentStateName();
    }

    FakeShopSubsidies subsidies_;
    FakeAchievePack achieve_;
    FakeGuardCardBoxes guard_;
    FakeCardPreview preview_;
    activity::ActivityCenterMgr* centre_ = nullptr;
};

constexpr const char* BoxGroups = R"({"ary": [{"id": 6, "order": 0}, {"id": 1, "order": 1}]})";

TEST_F(ExtraGroups, AReadyBoxClaimsAndAWaitingBoxCountsDownItsSecondsNamedEachByItsBox) {
    island_->islandId = 6;
    subsidies_.AddBox(Box1, 0, 3);
    // The second argument is the wait in seconds, so the first box is ready at once and this one
    // has 65 s to go.
    subsidies_.AddBox(Box2, 65);
    UIShop* shop = Build(BoxGroups);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->Group(ShopGroupType::AdBox)->gameObject().activeSelf());
    auto items = Items<UIShopItemADBox>(*shop, ShopGroupType::AdBox);
    ASSERT_EQ(items.size(), 2u);
    UIShopItemADBox* ready = items[0];
    UIShopItemADBox* waiting = items[1];
    // The boxes sit in the group's second row, each named by its box.
    EXPECT_EQ(ready->transform().parent(), shop->Group(ShopGroupType::AdBox)->ItemRows()[1]);
    EXPECT_EQ(ready->gameObject().name(), "ItemshopADGiftBox1");
    EXPECT_EQ(ready->NameText()->text(), "UIShop.ADBoxUI.shopADGiftBox1.title");
    EXPECT_EQ(waiting->NameText()->text(), "UIShop.ADBoxUI.shopADGiftBox2.title");
    EXPECT_EQ(ready->BoxAnim()->startingAnimation, "1");
    EXPECT_EQ(waiting->BoxAnim()->startingAnimation, "2");
    EXPECT_EQ(ready->AdBack()->sprite()->name(), "ShopADBoxLight1");
    EXPECT_EQ(waiting->AdBack()->sprite()->name(), "ShopADBoxLight2");

    EXPECT_TRUE(ready->CanWatchVideo());
    EXPECT_FALSE(ready->AdIcon()->activeSelf());
    EXPECT_EQ(ready->PriceText()->text(), "UIShop.ADBoxUI.Claim");
    EXPECT_FALSE(waiting->CanWatchVideo());
    EXPECT_TRUE(waiting->AdIcon()->activeSelf());

    // A fresh description of the boxes restarts the wait at 65 s.
    subsidies_.boxes[1] = {Box2, nullptr, UserData::ServerTime() + 65, 1};
    EventCenter::Invoke(EventNames::OnADBoxFreshed);
    Seconds(1);
    EXPECT_EQ(waiting->PriceText()->text(), "00:01:04");
    Seconds(1);
    EXPECT_EQ(waiting->PriceText()->text(), "00:01:03");

    // Taps: a waiting box does nothing; a ready one without an advert shows the tip.
    waiting->OnShopBtnClicked();
    // No advert can be triggered yet, so both taps leave the trigger list empty. The tip count of
    // exactly one is what shows that the waiting box did not even give a tip.
    ready->OnShopBtnClicked();
    EXPECT_TRUE(subsidies_.triggers.empty());
    EXPECT_EQ(subsidies_.noAdTips, 1);
    // With an advert on hand the same tap goes to the trigger, and the tip count has to stay where
    // it was.
    subsidies_.triggerable = {Box1};
    ready->OnShopBtnClicked();
    EXPECT_EQ(subsidies_.triggers, std::vector<std::string>{Box1});
    EXPECT_EQ(subsidies_.noAdTips, 1);

    // Two seconds of the 65 have passed already, so 64 more end one second beyond the wait.
    Seconds(64);
    EXPECT_TRUE(waiting->CanWatchVideo());
    EXPECT_FALSE(waiting->AdIcon()->activeSelf());
    EXPECT_EQ(waiting->PriceText()->text(), "UIShop.ADBoxUI.Claim");
}

TEST_F(ExtraGroups, TheBoxesDropInOneAfterTheOtherAndShowOnlyFromTheirIsland) {
    island_->islandId = 6;
    subsidies_.AddBox(Box1, 0);
    subsidies_.AddBox(Box2, 0);
    UIShop* shop = Build(BoxGroups);
    ASSERT_NE(shop, nullptr);
    UIShopGroupBase* group = shop->Group(ShopGroupType::AdBox);
    auto items = Items<UIShopItemADBox>(*shop, ShopGroupType::AdBox);
    ASSERT_EQ(items.size(), 2u);
    // At 60 frames a second the checks fall after 5, 8, 11 and 13 frames. The first box must start
    // between 0.083 s and 0.133 s, the second between 0.183 s and 0.217 s, which fits a step of
    // 0.1 s for each box.
    group->PlayDropAinm();
    Frames(5);  // 0.083 s
    EXPECT_EQ(State(items[0]), "Idle");
    Frames(3);  // 0.133 s
    EXPECT_EQ(State(items[0]), "Show");
    EXPECT_EQ(State(items[1]), "Idle");
    Frames(3);  // 0.183 s
    EXPECT_EQ(State(items[1]), "Idle");
    Frames(2);  // 0.217 s
    EXPECT_EQ(State(items[1]), "Show");

    // Below the advert-box island the group hides, as it does with the boxes closed.
    island_->islandId = 5;
    // Writing the island into the fake raises no event here, so the group is told to refresh by
    // hand.
    group->FreshItems();
    Frames(2);
    EXPECT_FALSE(group->gameObject().activeSelf());
    // The island goes back to 6 before the boxes are closed, so that the closed state alone can be
    // what hides the group this time.
    island_->islandId = 6;
    subsidies_.opened = false;
    group->FreshItems();
    Frames(2);
    EXPECT_FALSE(group->gameObject().activeSelf());
    // Opening the boxes again must bring the same group back: it was hidden, not destroyed.
    subsidies_.opened = true;
    group->FreshItems();
    Frames(2);
    EXPECT_TRUE(group->gameObject().activeSelf());
}

// Unlike the refresh above, the island is too low when the window opens. The group object exists
// but stays inactive and holds no items. A box is offered all the same, so the empty list comes
// from the island and not from a lack of boxes.
TEST_F(ExtraGroups, OnIslandFiveUnderALimitOfSixNoBoxesAreMade) {
    island_->islandId = 5;
    subsidies_.AddBox(Box1, 0);
    UIShop* shop = Build(BoxGroups);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->Group(ShopGroupType::AdBox), nullptr);
    EXPECT_FALSE(shop->Group(ShopGroupType::AdBox)->gameObject().activeSelf());
    EXPECT_TRUE(shop->Group(ShopGroupType::AdBox)->UIItems().empty());
}

TEST_F(ExtraGroups, TheInformationWindowShowsTheBoxAndClosesWithATipWithoutOne) {
    island_->islandId = 6;
    // Only the second box is offered, so it is the first item of the group. Title and animation
    // must therefore follow the box's own name and not its place in the list. The 4 is the number
    // that the description fills in.
    subsidies_.AddBox(Box2, 30, 4);
    UIShop* shop = Build(BoxGroups);
    ASSERT_NE(shop, nullptr);
    auto items = Items<UIShopItemADBox>(*shop, ShopGroupType::AdBox);
    ASSERT_EQ(items.size(), 1u);
    tips_.clear();
    // Opened without a box, the window has nothing to show: it gives one tip and closes itself
    // within two frames.
    auto* window = OpenNow<UIShopADBox>(WinID::UIShopADBox);
    ASSERT_NE(window, nullptr);
    Frames(2);
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"UIShop.ADBoxUI.NoConfig"});
    EXPECT_FALSE(window->BoxCFG());
    EXPECT_FALSE(windows_->IsWinOpened(WinID::UIShopADBox));

    tips_.clear();
    ASSERT_NE(items[0]->transform().Find("InfoBtn"), nullptr);
    // Pressing the item's real button checks the wiring too, namely that the button hands this
    // item's box to the window.
    items[0]->transform().Find("InfoBtn")->gameObject().GetComponent<engine::ui::Button>()->Press();
    RunUntil([&] { return windows_->IsWinOpened(WinID::UIShopADBox); });
    // The window opened earlier has closed, so the instance is looked up again.
    window = windows_->GetWinInstance<UIShopADBox>(WinID::UIShopADBox);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->BoxCFG());
    EXPECT_EQ(window->TitleText()->text(), "UIShop.ADBoxUI.shopADGiftBox2.title");
    EXPECT_EQ(window->DescText()->text(), "Tip4");
    EXPECT_EQ(window->BoxAnim()->startingAnimation, "2");
    EXPECT_TRUE(tips_.empty());
}

constexpr const char* PackGroups = R"({"ary": [{"id": 8, "order": 1}, {"id": 9, "order": 2}]})";

TEST_F(ExtraGroups, TheDailyPackBoughtToItsLimitFadesOutOverHalfASecond) {
    auto pack = std::make_shared<activity::ActDataDailyPackage>("dailyPack", false);
    // The limit text shows what is left, not what was bought: one of two bought leaves "1/2", and
    // the purchase below turns it into "0/2". The achievement pack reads the same way, 3 left of
    // 5.
    pack->SetupDetailInfo(Json{{"product", {{"pid", 301}}}, {"buy", 1}, {"dailyMaxBuy", 2}, {"endTime", 3600}});
    centre_->InsertAct(pack);
    achieve_.canShow = true;
    achieve_.pid = 301;
    achieve_.remain = 3;
    achieve_.dailyMax = 5;
    island_->islandId = 7;
    UIShop* shop = Build(PackGroups);
    ASSERT_NE(shop, nullptr);
    auto daily = Items<UIShopItemDailyPackage>(*shop, ShopGroupType::DailyPackage);
    ASSERT_EQ(daily.size(), 1u);
    ASSERT_NE(daily[0], nullptr);
    EXPECT_EQ(daily[0]->Item->Pid(), 301);
    EXPECT_EQ(daily[0]->NameText()->text(), "UIShop.DailyPackage.Name");
    EXPECT_EQ(daily[0]->LimitText()->text(), "1/2");
    EXPECT_EQ(daily[0]->RewardItems().size(), 2u) << "the pack's two rewards";
    auto achieve = Items<UIShopItemAchievePackage>(*shop, ShopGroupType::AchievePackage);
    ASSERT_EQ(achieve.size(), 1u);
    EXPECT_EQ(achieve[0]->NameText()->text(), "Island7");
    EXPECT_EQ(achieve[0]->LimitText()->text(), "3/5");

    UIShopGroupBase* group = shop->Group(ShopGroupType::DailyPackage);
    // Reports a successful payment straight to the item, so no payment channel takes part.
    daily[0]->OnPaySuccess();
    EXPECT_EQ(daily[0]->LimitText()->text(), "0/2");
    // The item goes inactive at once while its group stays for the fade. Two frames and 0.4 s make
    // about 0.43 s, still inside the half second, and the next 0.2 s lead to about 0.63 s, past
    // its end.
    Frames(2);
    EXPECT_FALSE(daily[0]->gameObject().activeSelf()) << "fading";
    EXPECT_TRUE(group->gameObject().activeSelf());
    Seconds(0.4f);
    EXPECT_TRUE(group->gameObject().activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(group->gameObject().activeSelf());

    // The achievement pack hides when its bag does.
    achieve_.canShow = false;
    // The event names the activity that changed. The full second after it leaves room for the
    // group to hide.
    EventCenter::Invoke(EventNames::RefreshActivityStatus, std::string("achievePackage"));
    Seconds(1);
    EXPECT_FALSE(shop->Group(ShopGroupType::AchievePackage)->gameObject().activeSelf());
}

constexpr const char* CardGroups = R"({"ary": [{"id": 3, "order": 1}, {"id": 10, "order": 2}]})";
// The param of a guardCardBox tells its kind: 1 is the normal box, 2 the middle and 3 the super
// one. The groupType has to match a group id in the table above, or the box has no group to appear
// in.
constexpr const char* CardBoxes = R"({"ary": [
    {"PID": 501, "PriceID": 4, "TradeType": 10, "groupType": 3, "BuyItem": [{"type": "guardCardBox", "num": 1, "maxNum": 1, "param": 1}]},
    {"PID": 502, "PriceID": 4, "TradeType": 10, "groupType": 3, "BuyItem": [{"type": "guardCardBox", "num": 1, "maxNum": 1, "param": 2}]},
    {"PID": 503, "PriceID": 4, "TradeType": 10, "groupType": 3, "BuyItem": [{"type": "guardCardBox", "num": 1, "maxNum": 1, "param": 3}]},
    {"PID": 601, "PriceID": 4, "TradeType": 10, "groupType": 10, "BuyItem": [{"type": "limitCardBox", "num": 1, "maxNum": 1, "param": 71}]},
    {"PID": 602, "PriceID": 4, "TradeType": 10, "groupType": 10, "BuyItem": [{"type": "limitCardBox", "num": 1, "maxNum": 1, "param": 72}]}]})";

TEST_F(ExtraGroups, GuardBoxesOfferAnAdvertForNormalAndSuperOnlyAndTagTheirDiscountAndExtraCards) {
    guard_.canShow = true;
    // Both adverts can be triggered, so the middle box's empty advert type comes from its kind and
    // not from the state of the subsidies.
    subsidies_.triggerable = {"superGuardCardBox", "mallGuardCardBox"};
    UIShop* shop = Build(CardGroups, CardBoxes);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->Group(ShopGroupType::GuardCardBox)->gameObject().activeSelf());
    auto boxes = Items<UIShopItemGuardCardBox>(*shop, ShopGroupType::GuardCardBox);
    ASSERT_EQ(boxes.size(), 3u);
    UIShopItemGuardCardBox* normal = boxes[0];
    UIShopItemGuardCardBox* middle = boxes[1];
    UIShopItemGuardCardBox* super = boxes[2];
    EXPECT_EQ(normal->AdType(), "mallGuardCardBox");
    EXPECT_EQ(super->AdType(), "superGuardCardBox");
    EXPECT_EQ(middle->AdType(), "") << "a middle box is never free";
    EXPECT_TRUE(super->AdLabel()->activeSelf());
    EXPECT_FALSE(super->PriceHolder()->activeSelf());
    EXPECT_FALSE(middle->AdLabel()->activeSelf());
    EXPECT_TRUE(middle->PriceHolder()->activeSelf());
    // A tap on a box with an advert triggers the subsidy under the box's advert type instead of
    // starting a purchase.
    super->OnShopBtnClicked();
    EXPECT_EQ(subsidies_.triggers, std::vector<std::string>{"superGuardCardBox"});

    // Once the subsidy cannot be triggered the price comes back.
    subsidies_.triggerable.clear();
    EventCenter::Invoke(EventNames::RefreshSceneSubsidyStatus);
    EXPECT_EQ(super->AdType(), "");
    EXPECT_TRUE(super->PriceHolder()->activeSelf());

    struct Case {
        const char* language;
        const char* tag;
    };
    // Chinese writes a discount as the tenths still to pay: 20 percent off leaves 80 percent, so
    // the tag reads 8, where English shows the 20 itself.
    for (const Case& c : {Case{"English", "-20"}, Case{"Chinese", "-8"}}) {
        LanguageController::Instance()->set_CurrentLanguage(c.language);
        // The format is put in after each language switch, so the tag finds it whichever
        // dictionary is then in use.
        LanguageController::Instance()->LanguageDict()["UIShop.Tag.Discount"] = "-{0}";
        middle->Item->Discount = 20;
        // Setting the same item again makes the box read the changed discount.
        middle->SetItem(middle->Item);
        EXPECT_EQ(middle->TagText()->text(), c.tag) << c.language;
        EXPECT_FALSE(middle->SendMore()->activeSelf());
    }
    LanguageController::Instance()->LanguageDict()["UI.SendMoreTip.SingleLine"] = "+{0}%";
    // Both maps are keyed by the box's kind. Three extra cards on a box of ten are 3 * 100 / 10 =
    // 30 percent.
    guard_.extra = {{1, 3}};
    guard_.cardsPerBox = {{1, 10}};
    normal->SetItem(normal->Item);
    EXPECT_TRUE(normal->SendMore()->activeSelf());
    EXPECT_FALSE(normal->TagImage()->gameObject().activeSelf());
    EXPECT_EQ(normal->SendMoreText()->text(), "+30%");

    // Without the advert: the daily limit's tip, then the coins' jump below the price.
    for (const char* key : {"UI.shop.Tips.TriggerDailyLimit", "UI.shop.noMoney"})
        LanguageController::Instance()->LanguageDict()[key] = key;
    tips_.clear();
    // One purchase allowed and one made: the limit stops the tap with its tip. Taking the purchase
    // back lets the next tap get as far as the money check, where 79 coins do not cover the price
    // and the shop turns to the money group.
    middle->Item->MaxDailyLimit = 1;
    middle->Item->buyTimesToday = 1;
    middle->OnShopBtnClicked();
    middle->Item->buyTimesToday = 0;
    user_->Money()->set_RealValue(79);
    middle->OnShopBtnClicked();
    EXPECT_EQ(tips_.messages(), (std::vector<std::string>{"UI.shop.Tips.TriggerDailyLimit", "UI.shop.noMoney"}));
    EXPECT_EQ(ShopMgr::s_currentShowType, ShopGroupType::Money);
}

TEST_F(ExtraGroups, ALimitedBoxLockedBelowItsIslandAndTheGroupGoneWithItsActivity) {
    guard_.canShow = true;
    cardBoxes_.dataBack = true;
    cardBoxes_.leftSecond = 600;
    // Only product 601 gets a record. Product 602 is in the same table but has none, so the group
    // makes no item for it.
    cardBoxes_.record = [](const ShopListItem& item) -> std::optional<IShopLimitCardBoxes::Record> {
        if (item.Pid() != 601) return std::nullopt;
        IShopLimitCardBoxes::Record record;
        record.BuyTimesLimit = 3;
        // The box opens on island 5 and the player stands on 4, which gives the locked text
        // "From5".
        record.UnlockPlant = 5;
        record.GuardCardStart = 1;
        record.GuardCardEnd = 4;
        return record;
    };
    island_->islandId = 4;
    UIShop* shop = Build(CardGroups, CardBoxes);
    ASSERT_NE(shop, nullptr);
    UIShopGroupBase* group = shop->Group(ShopGroupType::LimitCardBox);
    ASSERT_TRUE(group->gameObject().activeSelf());
    auto boxes = Items<UIShopItemLimitCardBox>(*shop, ShopGroupType::LimitCardBox);
    ASSERT_EQ(boxes.size(), 1u) << "only the box with a record";
    UIShopItemLimitCardBox* box = boxes[0];
    EXPECT_TRUE(box->LockedText()->gameObject().activeSelf());
    EXPECT_FALSE(box->PriceHolder()->activeSelf());
    // The original text still holds the picture's tag in front of the words, so tag and island
    // number can be compared as one string.
    EXPECT_EQ(box->LockedText()->originText(), std::string(UIShopItemLimitCardBox::LockImage) + "From5");
    // The lock picture comes with the text, so the tag shows.
    ASSERT_EQ(box->LockedText()->quadInfoList().size(), 1u);
    EXPECT_TRUE(box->LockedText()->quadInfoList()[0]->canShow);
    tips_.clear();
    box->OnShopBtnClicked();
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"LimitCardBox.IslandLocked"});
    // The preview works while the box is still locked, and it receives the box's record: the last
    // card, 4, arrives unchanged.
    box->InfoButton()->Press();
    ASSERT_EQ(preview_.shown.size(), 1u);
    EXPECT_EQ(preview_.shown[0].box.GuardCardEnd, 4);

    // Standing exactly on the unlocking island is enough. The box pointer from before is read
    // again after the event, so this relies on the group refreshing its item in place.
    island_->islandId = 5;
    EventCenter::Invoke(EventNames::LimitCardBoxItemsChange);
    Frames(2);
    EXPECT_FALSE(box->LockedText()->gameObject().activeSelf());
    EXPECT_TRUE(box->PriceHolder()->activeSelf());

    // No seconds left means the activity is over, and the next data event hides the whole group,
    // unlocked box included.
    cardBoxes_.leftSecond = 0;
    EventCenter::Invoke(EventNames::LimitCardBoxDataBack);
    Frames(2);
    EXPECT_FALSE(group->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::shop::test
