// The gift-bag windows opened through the registry: button styles, the skin's pictures
// and texts, the purchases left, the reward spacing, the close values the bags' managers
// hand on, and the fly-to-shop close.

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFile.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "core/Language.h"
#include "screens/shop/UIProductPrice.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/shop/AchieveGiftBagMgr.h"
#include "features/shop/GiftBagMgr.h"
#include "features/shop/MutiPayGiftBagMgr.h"
#include "features/shop/SuperGiftBagMgr.h"
#include "features/shop/tests/GiftBagProducts.h"
#include "interface.pb.h"
#include "screens/shop/UIGiftBagConfigurable.h"
#include "screens/shop/tests/ShopWindowFixture.h"
#include "features/main/IWheelButton.h"
#include "state/ISlot.h"
#include "state/NewDays.h"
#include "state/TaskManager.h"
#include "ui/SkinUIMgr.h"

namespace game::shop::test {
namespace {

// Opens gift-bag windows, by hand through GiftBagMgr or through the bags' own managers, and checks
// their look and the value they close with. Show() starts the opening and runs frames until a
// window holding the given bag is active, while the close callback keeps the outcome in closed_.
// The manager tests instead put activity rows into centre_ and listen to the managers' callbacks.
// Skins are bundles built in memory, which must be in place before the window opens. Tests that
// open several windows close one and let frames pass before the next.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// An activity-list row of `id` ending in ten minutes, carrying `detail`.
pb::ActData Row(const char* id, const google::protobuf::Message* detail = nullptr) {
    pb::ActData row;
    row.set_id(id);
    row.set_endtime(600);
    // A row without detail data stands for an activity whose bag arrives later, as in the
    // multi-pay test.
    if (detail) row.set_detaildata(detail->SerializeAsString());
    return row;
}

// The slot and its button as the super bag's wait reads them.
struct TestSlot final : public ISlot, public IWheelButton {
    // The flags are changed by the test while the super bag's wait is running, so they are read
    // anew on each call. The other members do nothing or give a fixed answer.
    bool IsPlaying() override { return spinning; }
    bool IsCanResponseClickSignal(bool) override { return true; }
    bool IsAutoPlay() override { return autoPlay; }
    void ShowIcon(bool) override {}
    void AttachButton(engine::GameObject&) override {}
    bool spinning = false;
    bool autoPlay = false;
};

class GiftBagWindowTest : public ShopWindowTest {
protected:
    void SetUp() override {
        ShopWindowTest::SetUp();
        // The gift-bag tests use their own product table, which holds the products 501 to 504
        // opened below.
        LoadCatalogue(GiftBagProductTable());
        skins_ = controller_->AddComponent<SkinUIMgr>();
        centre_ = controller_->AddComponent<activity::ActivityCenterMgr>();
        registry_ = controller_->AddComponent<GiftBagMgr>();
        multi_ = controller_->AddComponent<MutiPayGiftBagMgr>();
        achieve_ = controller_->AddComponent<AchieveGiftBagMgr>();
        super_ = controller_->AddComponent<SuperGiftBagMgr>();
        controller_->AddComponent<TaskManager>();
        Services::Provide<ISlot>(slot_, this);
        Services::Provide<IWheelButton>(slot_, this);
        auto& texts = LanguageController::Instance()->LanguageDict();
        // {0} is filled in by the window. "over{0}" has no space before it, so the activity name
        // used in the ended-offer test brings its own.
        texts["GiftBag.Tips.CountDown"] = "ends in {0}";
        texts["Activity.Tips.HasOver"] = "over{0}";
        texts["Skin.Title"] = "Big Week";
        texts["GiftBag.Tips.DiscountText"] = "{0}% off";
    }
    // A bag of `pid` for `activity`, ending in an hour.
    GiftBagDataPtr Bag(int pid, const char* type = GiftBagType::Super, const char* activity = "bigItem") {
        // The bag is not entered in centre_. The window opens without an activity of that name,
        // but buying needs one, which the ended-offer test relies on.
        auto bag = std::make_shared<GiftBagData>(type, activity, pid);
        bag->endTimestamp = NewDays::LocalTimeStamp() + 3600;
        return bag;
    }
    // Opens the bag's window through the registry; the close value is kept.
    UIGiftBagConfigurableBase* Show(GiftBagDataPtr bag) {
        // Cleared first, so that a value found later belongs to this window. The result is null
        // when no window shows the bag within 600 frames, which callers must check.
        closed_.reset();
        auto onClose = [this](const WinClosed<bool>& value) { Keep(value); };
        CoroutineProxy::Start(GiftBagMgr::ShowGiftBagPanel(bag, onClose, false));
        UIGiftBagConfigurableBase* window = nullptr;
        for (int i = 0; i < 600 && !window; ++i) {
            Frames(1);
            // The product's template picks the window, so both ids are looked up.
            for (WinID id : {WinID::UIGiftBagConfigurableNewNormal, WinID::UIGiftBagConfigurableNewSpecial}) {
                auto* win = windows_->GetWinInstance<UIGiftBagConfigurableBase>(id);
                // An instance from an earlier bag can still be found under the same id. It must
                // therefore be active and hold this very bag, compared by pointer, before it
                // counts as shown.
                if (win && win->gameObject().activeInHierarchy() && win->Data() == bag) window = win;
            }
        }
        Frames(3);
        return window;
    }
    // The activity's skin bundle with the given assets.
    void Skin(const std::string& activity, bool background, const char* config) {
        engine::assets::BundleSource source;
        // The counter gives each bundle a name of its own, so a second skin for the same activity
        // is not mistaken for the first.
        source.name = "skin_" + activity + std::to_string(++skinCount_);
        if (background) {
            source.assets.push_back({UIGiftBagConfigurableBase::BgSkinName, engine::assets::AssetKind::Sprite, "",
                                     Bytes(R"({"width": 900, "height": 1300})")});
            source.assets.push_back({UIGiftBagConfigurableBase::TagSkinName, engine::assets::AssetKind::Sprite, "",
                                     Bytes(R"({"width": 200, "height": 180})")});
        }
        if (config)
            source.assets.push_back({UIGiftBagConfigurableBase::SkinCfgJsonName, engine::assets::AssetKind::TextAsset, "",
                                     Bytes(config)});
        // Ties the activity to the bundle's name, then hands the bundle over as if its download
        // had just finished.
        skins_->SetActSkinNameCfg(activity, source.name);
        skins_->OnDownloadSkinBundleSuccess(activity, engine::assets::AssetBundle::LoadFromMemory(engine::assets::WriteBundle(source)));
    }
    // False while the window is open, and also after a close without a value: an empty inner
    // optional equals neither true nor false. Closed(false) therefore means that false was really
    // handed on.
    bool Closed(bool value) const { return closed_ && *closed_ == value; }
    // Both branches have the type std::optional<bool>, so a close without a value fills closed_
    // with an empty inner optional. Assigning std::nullopt directly would empty the outer one and
    // look like a window that is still open.
    void Keep(const WinClosed<bool>& value) { closed_ = value.result ? std::optional(*value.result) : std::nullopt; }

    SkinUIMgr* skins_ = nullptr;
    activity::ActivityCenterMgr* centre_ = nullptr;
    GiftBagMgr* registry_ = nullptr;
    MutiPayGiftBagMgr* multi_ = nullptr;
    AchieveGiftBagMgr* achieve_ = nullptr;
    SuperGiftBagMgr* super_ = nullptr;
    TestSlot slot_;
    // Closed, and with what (nothing by the back key).
    std::optional<std::optional<bool>> closed_;
    int skinCount_ = 0;
};

TEST_F(GiftBagWindowTest, TheTemplateChoosesTheWindowAndAWrongBagClosesAtOnce) {
    UIGiftBagConfigurableBase* normal = Show(Bag(501));
    ASSERT_NE(normal, nullptr);
    EXPECT_NE(dynamic_cast<UIGiftBagConfigurableNewNormal*>(normal), nullptr);
    normal->CloseWithoutParam();
    // Waits for the close, so that the next Show does not start while this window is still going
    // away.
    RunUntil([&] { return closed_.has_value(); });
    auto* special = dynamic_cast<UIGiftBagConfigurableNewSpecial*>(Show(Bag(502, GiftBagType::Achievement, "achievePackage")));
    ASSERT_NE(special, nullptr);
    ASSERT_NE(special->CurrentIslandText(), nullptr);
    EXPECT_TRUE(special->CurrentIslandText()->gameObject().activeSelf());
    // The island the fixture's player is on.
    EXPECT_EQ(special->CurrentIslandText()->text(), "1");
    special->CloseWithoutParam();
    RunUntil([&] { return closed_.has_value(); });
    // The special window's close left a value here, which would end the next wait at once.
    closed_.reset();

    // A bag whose product the catalogue lacks, and no bag at all.
    CoroutineProxy::Start(GiftBagMgr::ShowGiftBagPanel(Bag(999), [this](const WinClosed<bool>& v) { Keep(v); }, false));
    // Started without Show(), which would spend its 600 frames looking for a window that does not
    // stay. The caller still gets an answer, and it is false, not an empty close.
    RunUntil([&] { return closed_.has_value(); });
    EXPECT_TRUE(Closed(false));
    closed_.reset();
    CoroutineProxy::Start(GiftBagMgr::ShowGiftBagPanel(nullptr, [this](const WinClosed<bool>& v) { Keep(v); }, false));
    RunUntil([&] { return closed_.has_value(); });
    EXPECT_TRUE(Closed(false));
}

TEST_F(GiftBagWindowTest, TheButtonStyleIsTheConfigModuloAHundredWithinThePictures) {
    struct Case {
        int config;
        std::string picture;
        TextEffect::OutlineEffectType outline;
        TextEffect::GradientEffectType gradient;
    } cases[] = {
        {102, "GiftBagBuyBtn2", TextEffect::OutlineEffectType::DarkRed, TextEffect::GradientEffectType::Red},
        {7, "GiftBagBuyBtn4", TextEffect::OutlineEffectType::None, TextEffect::GradientEffectType::None},
        {1, "GiftBagBuyBtn1", TextEffect::OutlineEffectType::DarkGreen, TextEffect::GradientEffectType::Green},
        {0, "GiftBagBuyBtn0", TextEffect::OutlineEffectType::DarkBrown, TextEffect::GradientEffectType::Orange},
    };
    // 102 modulo 100 gives picture 2. 7 lies beyond the last picture and takes number 4, but gets
    // neither outline nor gradient, so the text effect does not follow the picture there.
    for (const Case& c : cases) {
        // Changes the catalogue's own product, so it has to come before the window is opened; the
        // next round overwrites it.
        catalogue_->GetItemByPid(501)->BagPeformInfo.BuyButtonConfig = c.config;
        UIGiftBagConfigurableBase* window = Show(Bag(501));
        ASSERT_NE(window, nullptr) << c.config;
        ASSERT_NE(window->BuyButtonImage()->sprite(), nullptr);
        EXPECT_EQ(window->BuyButtonImage()->sprite()->name(), c.picture) << c.config;
        ASSERT_TRUE(window->TextEffect().has_value());
        EXPECT_EQ(window->TextEffect()->OutLineType, c.outline) << c.config;
        EXPECT_EQ(window->TextEffect()->GradientType, c.gradient) << c.config;
        // The style must reach the price label's Language component too, not only the window's own
        // record of it.
        auto* label = window->PriceUI()->gameObject().GetComponent<Language>();
        EXPECT_EQ(label->outlineEffectType, c.outline) << c.config;
        window->CloseWithoutParam();
        // Lets the close finish before the next round opens the same window.
        Frames(10);
    }
}

TEST_F(GiftBagWindowTest, TheSkinSetsPicturesAndTextsOnlyWithItsBackground) {
    // Asks for the rewards to be hidden. The window follows this only when the skin brings a
    // background that shows them itself, so the first half expects them visible and the second
    // half hidden.
    catalogue_->GetItemByPid(501)->BagPeformInfo.IsShowProduct = false;
    // No "GiftBagBg": the default background, the rewards shown, no skin texts, no title.
    Skin("bigItem", false, R"({"Title": {"style": 1, "languageKey": "Skin.Title", "color": "#ff0000"}})");
    UIGiftBagConfigurableBase* window = Show(Bag(501));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->DownloadBgSuccess());
    EXPECT_EQ(window->BgImage()->sprite(), nullptr);
    EXPECT_EQ(window->DiscountImage()->sprite(), nullptr);
    EXPECT_TRUE(window->RewardParent()->gameObject().activeSelf());
    EXPECT_FALSE(window->TitleLanguage()->gameObject().activeSelf());
    // The tag's object and its text come from the product's discount, so they show even though the
    // skin has no picture for the tag.
    EXPECT_TRUE(window->DiscountObject()->activeSelf()) << "a discount product shows its tag";
    EXPECT_FALSE(window->DiscountText()->text().empty());
    window->CloseWithoutParam();
    Frames(10);

    // With it: the skin's pictures, the title styled, the rewards as the product says.
    Skin("bigItem", true, R"({"Title": {"style": 1, "languageKey": "Skin.Title", "color": "#ff0000"}})");
    // The same product and the same config text as before; only the pictures are new, so the
    // differences below come from the background.
    window = Show(Bag(501));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->DownloadBgSuccess());
    ASSERT_NE(window->BgImage()->sprite(), nullptr);
    EXPECT_EQ(window->BgImage()->sprite()->name(), "GiftBagBg");
    ASSERT_NE(window->DiscountImage()->sprite(), nullptr);
    EXPECT_EQ(window->DiscountImage()->sprite()->name(), "GiftBagTag");
    EXPECT_FALSE(window->RewardParent()->gameObject().activeSelf());
    EXPECT_TRUE(window->TitleLanguage()->gameObject().activeSelf());
    EXPECT_EQ(window->TitleLanguage()->gameObject().GetComponent<engine::ui::Text>()->text(), "Big Week");
}

TEST_F(GiftBagWindowTest, ABuyAfterTheActivityEndedOnlyTellsSo) {
    // Put into "over{0}", this gives "over Big".
    LanguageController::Instance()->LanguageDict()["ActivityName.Name.bigItem"] = " Big";
    UIGiftBagConfigurableBase* window = Show(Bag(501));
    ASSERT_NE(window, nullptr);
    // The activity centre holds no "bigItem": the offer is over.
    window->OnClickBuy();
    Frames(3);
    const std::vector<std::string> shown = tips_.messages();
    ASSERT_FALSE(shown.empty());
    // Only the last tip is compared, since others may have come before it.
    EXPECT_EQ(shown.back(), "over Big");
    // The buy stops at the tip: no payment starts and the window stays open.
    EXPECT_FALSE(PayController::Paying());
    EXPECT_FALSE(closed_.has_value());
}

TEST_F(GiftBagWindowTest, PurchasesLeftShowOnlyForALimitedBag) {
    GiftBagDataPtr bag = Bag(501);
    // The text reads purchases left over purchases allowed, here 2 of 3.
    bag->DailyRemainCount = 2;
    bag->DailyMaxCount = 3;
    UIGiftBagConfigurableBase* window = Show(bag);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->RemainBuyTimesObject()->activeSelf());
    EXPECT_EQ(window->RemainBuyTimesText()->text(), "2/3");
    window->CloseWithoutParam();
    Frames(10);
    GiftBagDataPtr unlimited = Bag(501);
    // A bag is limited unless told otherwise, as the first half shows; clearing the flag hides the
    // whole counter, not just its text.
    unlimited->IsLimitTimes = false;
    window = Show(unlimited);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->CanShowBuyTimes());
    EXPECT_FALSE(window->RemainBuyTimesObject()->activeSelf());
    // The countdown reads the language's format.
    EXPECT_EQ(window->CountDownText()->text().substr(0, 9), "ends in 0");
}

TEST_F(GiftBagWindowTest, TheNormalWindowSpacesTheRewardsByTheirCount) {
    struct Case {
        int pid;
        float spacing;
    } cases[] = {{501, 70}, {504, 50}, {503, 0}};
    for (const Case& c : cases) {
        // The bags are of the achievement type and still open the normal window, because the
        // product decides and not the bag's type. A null here can mean that no window came or that
        // it was the special one.
        auto* window = dynamic_cast<UIGiftBagConfigurableNewNormal*>(Show(Bag(c.pid, GiftBagType::Achievement, "achievePackage")));
        ASSERT_NE(window, nullptr) << c.pid;
        ASSERT_NE(window->RewardLayoutGroup(), nullptr);
        EXPECT_EQ(window->RewardLayoutGroup()->spacing(), c.spacing) << c.pid;
        window->CloseWithoutParam();
        Frames(10);
    }
}

TEST_F(GiftBagWindowTest, ABoughtBagClosesWithTrueAndTheCloseButtonWithFalse) {
    UIGiftBagConfigurableBase* window = Show(Bag(501));
    ASSERT_NE(window, nullptr);
    // Payment is announced by event with the product paid for, and the window must compare it with
    // its own. 101 leaves it open, 501 closes it with true.
    EventCenter::Invoke(EventNames::PaySuccessBeforeShowReward, catalogue_->GetItemByPid(101));
    Frames(3);
    EXPECT_FALSE(closed_.has_value()) << "another product";
    EventCenter::Invoke(EventNames::PaySuccessBeforeShowReward, catalogue_->GetItemByPid(501));
    RunUntil([&] { return closed_.has_value(); });
    EXPECT_TRUE(Closed(true));
    Frames(10);
    window = Show(Bag(501));
    ASSERT_NE(window, nullptr);
    // The button hands on false, unlike the back key, which closes without a value.
    window->OnBtnCloseClick();
    RunUntil([&] { return closed_.has_value(); });
    EXPECT_TRUE(Closed(false));
    EXPECT_FALSE(window->IsFlying()) << "no shop open";
}

TEST_F(GiftBagWindowTest, ClosingABagTheOpenShopListsFliesToTheShop) {
    // The shop must be open and list the bag's product for the flight to happen; 101 is used
    // because the shop sells it. Without an open shop the same button closes the window with no
    // flight, as the test before this one shows.
    UIShop* shop = BuiltShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->ContainsProduct(101));
    UIGiftBagConfigurableBase* window = Show(Bag(101));
    ASSERT_NE(window, nullptr);
    window->OnBtnCloseClick();
    // The flight starts within the click itself, but the close value is held back until it ends.
    // Three frames are too few for that, 0.4 seconds are enough.
    EXPECT_TRUE(window->IsFlying());
    Frames(3);
    EXPECT_FALSE(closed_.has_value()) << "still flying";
    Seconds(0.4f);
    EXPECT_TRUE(Closed(false));
    EXPECT_FALSE(window->IsFlying());
}

TEST_F(GiftBagWindowTest, AnAchievementBagFromItsIconAnswersShownThenTheCloseValue) {
    pb::ActAchievePackageData detail;
    detail.mutable_product()->set_pid(504);
    detail.set_remaintimes(2);
    detail.set_limit(2);
    detail.set_remainshowtime(600);
    // Entering the activity is what gives the manager its bag; TryShow below works from that.
    centre_->InsertAct(activity::ActivityDataFactory::CreateActivityData(Row("achievePackage", &detail)));
    std::vector<std::string> answers;
    auto param = std::make_shared<AchieveGiftBagParam>(AchieveSceneOpenType::Icon);
    // Two separate answers are recorded in one list, so their order is checked as well: first
    // whether the window was shown, then whether the bag was paid for.
    param->callBack = [&](bool shown) { answers.push_back(shown ? "shown" : "not shown"); };
    param->payCallback = [&](bool paid) { answers.push_back(paid ? "paid" : "not paid"); };
    achieve_->TryShow(param);
    UIGiftBagConfigurableBase* window = nullptr;
    // The manager creates the bag itself, so the window is recognised by holding the manager's
    // Data.
    RunUntil([&] {
        window = windows_->GetWinInstance<UIGiftBagConfigurableBase>(WinID::UIGiftBagConfigurableNewNormal);
        return window && window->Data() == achieve_->Data;
    });
    Frames(3);
    // The back key closes without a value: not paid.
    window->HandlerForBackButton();
    // The back key gives no value, and the manager has to turn that into a plain false for its
    // caller.
    RunUntil([&] { return answers.size() == 2; });
    EXPECT_EQ(answers, (std::vector<std::string>{"shown", "not paid"}));
}

// Finds the special window, which is the one product 502 opens. An instance that is inactive or
// holds no bag counts as not shown, so one left over from an earlier close does not end a wait too
// soon.
UIGiftBagConfigurableBase* ShownWindow(UIManager& windows) {
    auto* win = windows.GetWinInstance<UIGiftBagConfigurableBase>(WinID::UIGiftBagConfigurableNewSpecial);
    return win && win->gameObject().activeInHierarchy() && win->Data() ? win : nullptr;
}

TEST_F(GiftBagWindowTest, AMultiPayTriggerAnswersTrueBeforeTheWindowAndHandsOnTheCloseValue) {
    centre_->InsertAct(activity::ActivityDataFactory::CreateActivityData(Row("multiPayPack")));
    // Without a server the info call fails and ends the bag; a bag then arrives.
    RunUntil([&] { return multi_->ActData() && !multi_->ActData()->IsActive(); });
    Frames(5);
    // Bag data arriving after the failed call makes the ended activity active again, which the
    // assert below checks before anything is triggered.
    pb::multiPayPackInfoItem info;
    info.mutable_payinfo()->set_pid(502);
    info.set_remainlimit(2);
    info.set_remaintime(300);
    multi_->AddBagData(&info);
    ASSERT_TRUE(multi_->ActData()->IsActive());

    std::vector<std::string> answers;
    // Notes at the moment of the answer whether the window is already up. "shown closed" thus
    // proves that the trigger is answered before the window opens.
    auto trigger = [&](bool shown) {
        answers.push_back(std::string(shown ? "shown" : "not shown") + (ShownWindow(*windows_) ? " open" : " closed"));
    };
    auto pay = [&](bool paid) { answers.push_back(paid ? "paid" : "not paid"); };
    EXPECT_TRUE(multi_->TryTriggerBag(trigger, pay));
    RunUntil([&] { return ShownWindow(*windows_) != nullptr; });
    Frames(3);
    EventCenter::Invoke(EventNames::PaySuccessBeforeShowReward, catalogue_->GetItemByPid(502));
    RunUntil([&] { return answers.size() == 2; });
    EXPECT_EQ(answers, (std::vector<std::string>{"shown closed", "paid"}));
    // The purchase takes one from the 2 left.
    EXPECT_EQ(multi_->Data->PayLimited, 1);
    // Lets the paid window go away completely, or the next wait could find it still active.
    Frames(30);

    answers.clear();
    // One purchase is left, so the bag may be triggered again. This round ends with the back key
    // and must answer "not paid".
    EXPECT_TRUE(multi_->TryTriggerBag(trigger, pay));
    RunUntil([&] { return ShownWindow(*windows_) != nullptr; });
    Frames(3);
    ShownWindow(*windows_)->HandlerForBackButton();
    RunUntil([&] { return answers.size() == 2; });
    EXPECT_EQ(answers, (std::vector<std::string>{"shown closed", "not paid"}));
}

TEST_F(GiftBagWindowTest, TheSuperBagWaitsForTheSpinAutoPlayAndTheWheelPage) {
    pb::ActBigItemData detail;
    detail.mutable_product()->set_pid(501);
    detail.set_remainbuy(1);
    detail.set_dailymaxcount(1);
    detail.set_remaintime(600);
    centre_->InsertAct(activity::ActivityDataFactory::CreateActivityData(Row("bigItem", &detail)));
    ASSERT_TRUE(super_->CanShow());
    // All three obstacles are set before the bag is asked for and then taken away one at a time.
    // Each check after a step shows that the next obstacle holds the window back on its own.
    slot_.spinning = true;
    slot_.autoPlay = true;
    navigation_.page = NavigationPageIndex::Build;
    // Returns while the wait is still going on; the window comes later, from the manager's own
    // routine.
    super_->TryShow(true);
    auto shown = [&] {
        auto* win = windows_->GetWinInstance<UIGiftBagConfigurableBase>(WinID::UIGiftBagConfigurableNewNormal);
        return win && win->gameObject().activeInHierarchy() && win->Data() == super_->Data;
    };
    // A second gives the window time to appear if nothing held it back, so that its absence means
    // something.
    Seconds(1);
    EXPECT_FALSE(shown());
    slot_.spinning = false;
    Seconds(1);
    EXPECT_FALSE(shown()) << "auto-play";
    slot_.autoPlay = false;
    Seconds(1);
    EXPECT_FALSE(shown()) << "off the wheel page";
    // The last obstacle: the running wait must notice the page change without a second TryShow.
    navigation_.page = NavigationPageIndex::Wheel;
    RunUntil(shown);
}

}  // namespace
}  // namespace game::shop::test
