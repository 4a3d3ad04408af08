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
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/island/TotalIslandConfig.h"
#include "features/shop/PayController.h"
#include "features/shop/ProductMgr.h"
#include "features/shop/ShopMgr.h"
#include "features/shop/tests/ShopFixture.h"
#include "interface.pb.h"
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
#include "ui/UntypedWindowOpen.h"
#include "ui/WindowManager.h"
#include "ui/tests/PopupCurves.h"
#include "ui/tests/UiLayerReset.h"
#include "ui/tests/HeldPlayer.h"

namespace game::shop::test {

using game::test::json;

// The pager as the shop sees it: a page the test sets, jumps recorded and announced.
// Lists activity `id` in `centre`, running for a day from now at list location `location`.
inline void ListActivity(activity::ActivityCenterMgr& centre, const std::string& id, const char* location) {
    pb::ActData row;
    row.set_id(id);
    row.set_endtime(86400);
    row.set_location(location);
    row.set_status(pb::ActivityStatusActive);
    centre.InsertAct(activity::ActivityDataFactory::CreateActivityData(row));
}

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
    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    ShopWindowTest();
    ~ShopWindowTest() override;
    void SetUp() override;
    void TearDown() override;

    // Bundles a test's windows add to the shop's.
    virtual std::vector<json> ExtraBundles();

    void LoadCatalogue(const std::string& products = ContentTable("ProductInfo"));
    void LoadShopTables(const std::string& groups = ContentTable("ShopGroup"),
                        const std::string& switches = ContentTable("ShopDisSwitch"));
    template <class W>
    W* OpenNow(WinID id, std::any params = {}, UIWin::ErasedCloseCallback onClose = {}) {
        engine::RoutineHandle open = CoroutineProxy::Start(UntypedWindowOpen::OpenWin(*windows_, id, std::move(onClose), std::move(params)));
        RunUntil([&] { return !open.IsRunning(); });
        UIWin* win = windows_->GetWinInstance(id);
        return win ? dynamic_cast<W*>(win) : nullptr;
    }
    UIShop* OpenShop();
    // The shop built with the content's tables and its layout settled.
    UIShop* BuiltShop();
    void Frames(int n);
    void Seconds(float s);

    TestNavigation navigation_;
    FakeCardBoxes cardBoxes_;
    std::shared_ptr<UserData> user_ = std::make_shared<UserData>();
    std::shared_ptr<IslandData> island_ = std::make_shared<IslandData>();
    game::test::HeldPlayer player_;
    game::test::ShownTips tips_;
    UIManager* windows_ = nullptr;
    engine::GameObject* controller_ = nullptr;
    ProductMgr* catalogue_ = nullptr;
    ShopMgr* shop_ = nullptr;
};

}  // namespace game::shop::test
