/*
 * Serves the cash-out windows' prefabs from a bundle CDN on the test server and opens the main
 * window through its own opening coroutine. SetUp has to come first, since the windows load from
 * the bundle it publishes. RunOpen then runs frames until the routine ends, and OpenWindow builds
 * on it, waiting further until the window has its data.
 */
#include "screens/events/cashout/tests/CashoutWindowsFixture.h"

#include <string>

#include "screens/events/common/tests/PrefabBundles.h"
#include "tools/devserver/BundleCdn.h"

namespace game::test {

CashoutWindowsTest::CashoutWindowsTest() = default;

CashoutWindowsTest::~CashoutWindowsTest() = default;

void CashoutWindowsTest::SetUp() {
    CashoutTest::SetUp();
    cashout::RegisterCashoutPrefabs();
    cdn_ = std::make_unique<devserver::BundleCdn>(*server_, devserver::BundleCdn::Options{.folder = cdnDir_.path().string()});
    PrefabEntries prefabs;
    for (const char* name : {"UI_EarningOnline", "UI_EarningOnlineWithdrawCash", "UI_EarningOnlineWithdrawCashConfirm",
                             "UI_EarningOnlineWithdrawPhone", "UI_EarningOnlineWithdrawPhoneConfirm", "UI_EarningOnlineLog",
                             "UI_EarningOnlineShare", "UIEarningOnlineInvite", "UIEarningWaitingOnline"})
        prefabs.emplace_back(name, std::string("DynamicModules/earningOnline/") + name);
    ServeBundle(*cdn_, cdnDir_.path(), PrefabBundle("dynamicmodules_earningonline", prefabs), "earningonline-v1");
}

void CashoutWindowsTest::RunOpen() {
    auto handle = cashout_->StartRoutine(cashout::UIEarningOnline::Open());
    RunUntil([&] { return !handle.IsRunning(); });
}

cashout::UIEarningOnline* CashoutWindowsTest::OpenWindow() {
    RunOpen();
    auto* window = ui_->GetWinInstance<cashout::UIEarningOnline>(WinID::UIEarningOnline);
    EXPECT_NE(window, nullptr);
    // Loading is waited for apart from the opening routine. With no window the failed expectation
    // is recorded and null goes back, so callers assert on the result.
    if (window) RunUntil([&] { return !window->IsLoading(); });
    return window;
}

}  // namespace game::test
