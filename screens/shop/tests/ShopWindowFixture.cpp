/*
 * Builds a small running game around the shop windows for tests and takes it down again. SetUp
 * packs prefab bundles, prepares a player, fakes and services, and then creates the window manager
 * and a controller object carrying the catalogue and the shop. Configuration tables are not loaded
 * there: a test calls LoadShopTables and LoadCatalogue itself, or BuiltShop, which does both and
 * opens the shop. Time moves only as frames are run, so results that take time need Frames,
 * Seconds or RunUntil.
 */
#include "screens/shop/tests/ShopWindowFixture.h"

#include "ui/tests/GameWindowStage.h"

namespace game::shop::test {

ShopWindowTest::ShopWindowTest() = default;

ShopWindowTest::~ShopWindowTest() = default;

void ShopWindowTest::SetUp() {
    AssetsTest::SetUp();
    PhysicalBtnBack::Init();
    RegisterShopPrefabs();
    game::test::InstallPopupCurves();
    json assets = json::array();
    // Each name becomes a prefab entry under one folder: "UIShop" gives "Common/Shop/UIShop". A
    // shop window missing from this list is missing from the packed bundle as well.
    for (const char* name : {"UIShop", "ShopItem0", "ShopItem1", "Title0", "Title1", "UIShopSimpleVerify",
                             "UIShopCardBoxVerify", "UI_ShopTrade", "QuickBuyProp", "ShopItemADBox", "UIShopADBox",
                             "ShopItemDailyPackage", "ShopItemAchievePack", "ShopItemGuardCardBox",
                             "ShopItemLimitCardBox", "UI_QuickPayment", "UIFastPaymentOptional"})
        assets.push_back({{"name", name}, {"kind", "Prefab"}, {"prefab", std::string("Common/Shop/") + name}});
    // Added apart from the loop because its path lies directly under "Common", not in the shop
    // folder.
    assets.push_back({{"name", "UIWebView"}, {"kind", "Prefab"}, {"prefab", "Common/UIWebView"}});
    json vie = json::array();
    for (const char* name : {"UIUpayPointCardRechargePanel", "UIUpayPointCardRechargeConfirmPanel",
                             "UIUpayPointCardThirdConfirmPanel", "UIUpayPurchaseNotesPanel", "UIUpayGuidePanel"})
        vie.push_back({{"name", name}, {"kind", "Prefab"}, {"prefab", std::string("LocalPay/Vie/") + name}});
    const json universal = json::array(
        {{{"name", "UIPayResultPanel"}, {"kind", "Prefab"}, {"prefab", "LocalPay/Universal/UIPayResultPanel"}},
         {{"name", "UIPayChannelGroup"}, {"kind", "Prefab"}, {"prefab", "LocalPay/Universal/UIPayChannelGroup"}},
         {{"name", "UIPayChannelPullUpGroup"}, {"kind", "Prefab"}, {"prefab", "LocalPay/Universal/UIPayChannelPullUpGroup"}}});
    json giftBags = json::array();
    for (const char* name : {"UIGiftBagConfigurableNewNormal", "UIGiftBagConfigurableNewSpecial"})
        giftBags.push_back({{"name", name}, {"kind", "Prefab"}, {"prefab", std::string("GiftBag/") + name}});
    std::vector<json> bundles = {game::test::Bundle("assets/common", assets), game::test::Bundle("assets/localpay/vie", vie),
                                 game::test::Bundle("assets/localpay/universal", universal),
                                 game::test::Bundle("assets/giftbag", giftBags)};
    // Extra bundles join before Pack, so they are packed together with the standard ones.
    for (json& bundle : ExtraBundles()) bundles.push_back(std::move(bundle));
    Pack(bundles);
    LoadManifest();

    engine::Application::set_platform(engine::RuntimePlatform::Android);
    engine::Application::set_version("2.31.0");
    player_.Hold(user_, island_);
    island_->islandId = 1;
    // Enough coins for ordinary purchases; a test of the no-money path has to lower this or use a
    // price above 1,000,000.
    user_->Money()->set_RealValue(1'000'000);
    island::TotalIslandConfig::Instance().SetCoefficientTable(
        Decode<pb::CoefficientConfigAry>("Coefficient.bytes", ContentTable("Coefficient")));
    island::TotalIslandConfig::ProvideCoefficient();
    // The lambdas read the members when asked, so a test that replaces user_ or island_ later is
    // seen by the fakes.
    game::test::InstallCoreFakes({.userData = [this] { return user_; }, .islandData = [this] { return island_; }});
    Services::Provide<INavigation>(navigation_, this);
    Services::Provide<IShopLimitCardBoxes>(cardBoxes_, this);
    ProvideShopWindows(this);
    // The texts the tests read stand for themselves.
    auto& texts = LanguageController::Instance()->LanguageDict();
    // A test can then compare a shown tip with its key, in whatever language. One that reads a
    // text outside this list must add its key.
    for (const char* key : {"UI.shop.noMoney", "UI.shop.Tips.TriggerDailyLimit", "LimitCardBox.OverBuyTimesLimit",
                            "UI.shop.flag11", "UIShop.groupTitle1", "UIShop.groupTitle2", "UIShop.groupTitle3", "UIShop.groupTitle4",
                            "UIShop.groupTitle10", "UIShop.groupTitle11"})
        texts[key] = key;

    windows_ = game::test::MakeWindowManager();
    controller_ = engine::GameObject::Create("GameController");
    game::test::AddGameStates(*controller_);
    // Both managers live on the controller object, so destroying it in TearDown ends them too;
    // these pointers must not be used afterwards.
    catalogue_ = controller_->AddComponent<ProductMgr>();
    shop_ = controller_->AddComponent<ShopMgr>();
    // Gives the new components one frame before the test body starts.
    engine().RunFrame();
}

void ShopWindowTest::TearDown() {
    // The test for null covers a SetUp that stopped before the controller was made. The frame
    // after Destroy runs while the player and the fakes are still in place, so components that go
    // away can still reach them; the resets follow, and the base class comes last, mirroring
    // SetUp.
    if (controller_) engine::Destroy(controller_);
    engine().RunFrame();
    island::TotalIslandConfig::Instance().Clear();
    player_.Restore();
    Global::ResetToDefaults();
    game::test::ResetCoreFakes();
    AssetsTest::TearDown();
}

std::vector<json> ShopWindowTest::ExtraBundles() { return {}; }

// Takes the product table as bytes from the test, while prices come from the game's content.
// Prices are handed over before the products.
void ShopWindowTest::LoadCatalogue(const std::string& products) {
    catalogue_->OnPriceConfig(Decode<pb::PayPriceConfigAry>("PayPrice.bytes", ContentTable("PayPrice")));
    catalogue_->ParseShopItemCfg(Decode<pb::ProductInfoConfigAry>("ProductInfo.bytes", products));
}

void ShopWindowTest::LoadShopTables(const std::string& groups,
                    const std::string& switches) {
    // Groups and switches can be varied by a test; the mall box tables come from the content.
    shop_->OnShopGroupConfig(Decode<pb::ShopGroupConfigAry>("ShopGroup.bytes", groups));
    shop_->OnMallBoxShowConfig(Decode<pb::ShopMallBoxShowConfigAry>("ShopMallBoxShow.bytes", ContentTable("ShopMallBoxShow")));
    shop_->OnMallBoxPopConfig(Decode<pb::ShopMallBoxPopConfigAry>("ShopMallBoxPop.bytes", ContentTable("ShopMallBoxPop")));
    shop_->OnDisSwitchConfig(Decode<pb::ShopDisSwitchConfigAry>("ShopDisSwitch.bytes", switches));
    // The discount table goes in last, and only while the shop does not yet report its
    // configuration as back.
    if (!shop_->IsConfigBack())
        shop_->OnDiscountConfig(Decode<pb::ShopDiscountConfigAry>("ShopDiscount.bytes", ContentTable("ShopDiscount")));
}

UIShop* ShopWindowTest::OpenShop() {
    ShopMgr::ShowShop();
    // Opening takes frames, so this runs them until the window instance exists. If none appears,
    // or it has another type, the cast gives null, which callers must test.
    RunUntil([&] { return windows_->GetWinInstance(WinID::UIShop) != nullptr; });
    return dynamic_cast<UIShop*>(windows_->GetWinInstance(WinID::UIShop));
}

UIShop* ShopWindowTest::BuiltShop() {
    LoadShopTables();
    LoadCatalogue();
    UIShop* shop = OpenShop();
    if (!shop) return nullptr;
    // An existing window is not yet a filled one: this waits for its own sign of being ready, and
    // the five frames after it let the layout and late updates settle.
    RunUntil([&] { return shop->IsInited(); });
    Frames(5);
    return shop;
}

void ShopWindowTest::Frames(int n) {
    for (int i = 0; i < n; ++i) engine().RunFrame();
}

// Counts 60 frames to the second. The product is cut to a whole number, and the extra frame makes
// up for the lost part: 0.51 seconds is 30.6, cut to 30, and runs 31 frames.
void ShopWindowTest::Seconds(float s) { Frames(static_cast<int>(s * 60) + 1); }

}  // namespace game::shop::test
