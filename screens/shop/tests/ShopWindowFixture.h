#pragma once
// Set-up for the shop's windows: the shop's assets packed into "assets/common" from
// their builders, the window manager, the catalogue and the shop model with the
// content's tables, a player on island 1 (coin coefficient 1) and a navigation whose
// page the test moves.

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/GameAssets.h"
#include "assets/tests/AssetsFixture.h"
#include "assets/tests/ShownTips.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/LanguageController.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "core/tests/CoreFakes.h"
#include "engine/GameObject.h"
#include "features/island/TotalIslandConfig.h"
#include "features/shop/PayController.h"
#include "features/shop/ProductMgr.h"
#include "features/shop/ShopMgr.h"
#include "features/shop/tests/ShopFixture.h"
#include "screens/shop/QuickBuyProp.h"
#include "screens/shop/ShopPrefabs.h"
#include "screens/shop/ShopWindows.h"
#include "screens/shop/UIShop.h"
#include "screens/shop/UIShopTrade.h"
#include "screens/shop/UIShopVerify.h"
#include "screens/shop/tests/FakeCardBoxes.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/INavigation.h"
#include "state/PhysicalBtnBack.h"
#include "table.pb.h"
#include "ui/Popup.h"
#include "ui/WindowManager.h"
#include "ui/tests/PopupCurves.h"
#include "ui/tests/UiLayerReset.h"

namespace game::shop::test {

using game::test::json;

// The pager as the shop sees it: a page the test sets, jumps recorded and announced.
class TestNavigation final : public INavigation {
public:
    bool IsOnWheelPage() override { return page == NavigationPageIndex::Wheel; }
    bool IsOnBuildPage() override { return false; }
    NavigationPageIndex CurrentPageIndex() override { return page; }
    float CurrentTotalProgress() override { return 0; }
    void JumpToAssignedPage(NavigationPageIndex index, SelectPageChangeSceneType type) override {
        jumps.push_back(index);
        page = index;
        EventCenter::Invoke(EventNames::OnSelectedPageChange, SelectPageChangeParam{index, type});
    }
    void ShowNaviationPage(bool, bool) override {}

    NavigationPageIndex page = NavigationPageIndex::Wheel;
    std::vector<NavigationPageIndex> jumps;
};

class ShopWindowTest : public game::test::AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        Services::ResetForTests();
        PhysicalBtnBack::Init();
        RegisterShopPrefabs();
        game::test::InstallPopupCurves();
        json assets = json::array();
        for (const char* name : {"UIShop", "ShopItem0", "ShopItem1", "Title0", "Title1", "UIShopSimpleVerify",
                                 "UIShopCardBoxVerify", "QuickBuyProp", "ShopItemADBox", "UIShopADBox",
                                 "ShopItemDailyPackage", "ShopItemAchievePack", "ShopItemGuardCardBox",
                                 "ShopItemLimitCardBox", "UI_QuickPayment", "UIFastPaymentOptional"})
            assets.push_back({{"name", name}, {"kind", "Prefab"}, {"prefab", std::string("Common/Shop/") + name}});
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
        for (json& bundle : ExtraBundles()) bundles.push_back(std::move(bundle));
        Pack(bundles);
        LoadManifest();

        engine::Application::set_platform(engine::RuntimePlatform::Android);
        engine::Application::set_version("2.31.0");
        savedUser_ = Global::userData;
        savedIsland_ = Global::islandData;
        Global::userData = user_;
        Global::islandData = island_;
        island_->islandId = 1;
        user_->Money()->set_RealValue(1'000'000);
        island::TotalIslandConfig::Instance().SetCoefficientTable(
            Decode<pb::CoefficientConfigAry>("Coefficient.bytes", ContentTable("Coefficient")));
        island::TotalIslandConfig::ProvideCoefficient();
        game::test::InstallCoreFakes({.userData = [this] { return user_; }, .islandData = [this] { return island_; }});
        Services::Provide<INavigation>(navigation_, this);
        Services::Provide<IShopLimitCardBoxes>(cardBoxes_, this);
        ProvideShopWindows(this);
        ProductMgr::s_defaultChannel = "OFFICIAL";
        ShopMgr::ResetShowGroup();
        // The texts the tests read stand for themselves.
        auto& texts = LanguageController::Instance()->LanguageDict();
        for (const char* key : {"UI.shop.noMoney", "UI.shop.Tips.TriggerDailyLimit", "LimitCardBox.OverBuyTimesLimit",
                                "UI.shop.flag11", "UIShop.groupTitle1", "UIShop.groupTitle2", "UIShop.groupTitle3", "UIShop.groupTitle4",
                                "UIShop.groupTitle11"})
            texts[key] = key;

        engine::GameObject* managerRoot = engine::GameObject::Create("GameManager");
        managerRoot->AddComponent<GameAssets>();
        windows_ = managerRoot->AddComponent<UIManager>();
        controller_ = engine::GameObject::Create("GameController");
        controller_->AddComponent<GameStateMgr>();
        controller_->AddComponent<GameStateUtils>();
        controller_->AddComponent<PopupMgr>();
        catalogue_ = controller_->AddComponent<ProductMgr>();
        shop_ = controller_->AddComponent<ShopMgr>();
        engine().RunFrame();
    }
    void TearDown() override {
        QuickBuyProp::Reset();
        UIShopTrade::NeedAutoShowShop = false;
        PayController::Reset();
        if (controller_) engine::Destroy(controller_);
        engine().RunFrame();
        ShopMgr::ResetShowGroup();
        island::TotalIslandConfig::Instance().Clear();
        LanguageController::Reset();
        Global::userData = savedUser_;
        Global::islandData = savedIsland_;
        Global::ResetToDefaults();
        Services::ResetForTests();
        game::test::ResetCoreFakes();
        AssetsTest::TearDown();
    }

    // Bundles a test's windows add to the shop's.
    virtual std::vector<json> ExtraBundles() { return {}; }

    void LoadCatalogue(const std::string& products = ContentTable("ProductInfo")) {
        catalogue_->OnPriceConfig(Decode<pb::PayPriceConfigAry>("PayPrice.bytes", ContentTable("PayPrice")));
        catalogue_->ParseShopItemCfg(Decode<pb::ProductInfoConfigAry>("ProductInfo.bytes", products));
    }
    void LoadShopTables(const std::string& groups = ContentTable("ShopGroup"),
                        const std::string& switches = ContentTable("ShopDisSwitch")) {
        shop_->OnShopGroupConfig(Decode<pb::ShopGroupConfigAry>("ShopGroup.bytes", groups));
        shop_->OnMallBoxShowConfig(Decode<pb::ShopMallBoxShowConfigAry>("ShopMallBoxShow.bytes", ContentTable("ShopMallBoxShow")));
        shop_->OnMallBoxPopConfig(Decode<pb::ShopMallBoxPopConfigAry>("ShopMallBoxPop.bytes", ContentTable("ShopMallBoxPop")));
        shop_->OnDisSwitchConfig(Decode<pb::ShopDisSwitchConfigAry>("ShopDisSwitch.bytes", switches));
        if (!shop_->IsConfigBack())
            shop_->OnDiscountConfig(Decode<pb::ShopDiscountConfigAry>("ShopDiscount.bytes", ContentTable("ShopDiscount")));
    }
    template <class W>
    W* OpenNow(WinID id, std::any params = {}, UIWin::CloseCallback onClose = {}) {
        engine::RoutineHandle open = CoroutineProxy::Start(windows_->OpenWin(id, std::move(onClose), std::move(params)));
        RunUntil([&] { return !open.IsRunning(); });
        UIWin* win = windows_->GetWinInstance(id);
        return win ? dynamic_cast<W*>(win) : nullptr;
    }
    UIShop* OpenShop() {
        ShopMgr::ShowShop();
        RunUntil([&] { return windows_->GetWinInstance(WinID::UIShop) != nullptr; });
        return dynamic_cast<UIShop*>(windows_->GetWinInstance(WinID::UIShop));
    }
    // The shop built with the content's tables and its layout settled.
    UIShop* BuiltShop() {
        LoadShopTables();
        LoadCatalogue();
        UIShop* shop = OpenShop();
        if (!shop) return nullptr;
        RunUntil([&] { return shop->IsInited(); });
        Frames(5);
        return shop;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine().RunFrame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60) + 1); }

    TestNavigation navigation_;
    FakeCardBoxes cardBoxes_;
    std::shared_ptr<UserData> user_ = std::make_shared<UserData>();
    std::shared_ptr<IslandData> island_ = std::make_shared<IslandData>();
    std::shared_ptr<UserData> savedUser_;
    std::shared_ptr<IslandData> savedIsland_;
    game::test::ShownTips tips_;
    UIManager* windows_ = nullptr;
    engine::GameObject* controller_ = nullptr;
    ProductMgr* catalogue_ = nullptr;
    ShopMgr* shop_ = nullptr;
};

}  // namespace game::shop::test
