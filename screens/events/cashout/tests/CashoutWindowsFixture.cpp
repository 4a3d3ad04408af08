#include "screens/events/cashout/tests/CashoutWindowsFixture.h"

#include <fstream>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "engine/assets/BundleFile.h"
#include "tools/devserver/BundleCdn.h"

namespace game::test {

CashoutWindowsTest::CashoutWindowsTest() = default;

CashoutWindowsTest::~CashoutWindowsTest() = default;

void CashoutWindowsTest::SetUp() {
    CashoutTest::SetUp();
    cashout::RegisterCashoutPrefabs();
    cdn_ = std::make_unique<devserver::BundleCdn>(*server_, devserver::BundleCdn::Options{.folder = cdnDir_.path().string()});
    engine::assets::BundleSource source;
    source.name = "dynamicmodules_earningonline";
    for (const char* name : {"UI_EarningOnline", "UI_EarningOnlineWithdrawCash", "UI_EarningOnlineWithdrawCashConfirm",
                             "UI_EarningOnlineWithdrawPhone", "UI_EarningOnlineWithdrawPhoneConfirm", "UI_EarningOnlineLog",
                             "UI_EarningOnlineShare", "UIEarningOnlineInvite", "UIEarningWaitingOnline"})
        source.assets.push_back({name, engine::assets::AssetKind::Prefab, std::string("DynamicModules/earningOnline/") + name, {}});
    const std::vector<std::uint8_t> bytes = engine::assets::WriteBundle(source);
    std::ofstream(cdnDir_.path() / "earningonline-v1", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    AssetBundleManager::SetUrl(source.name, cdn_->Url("earningonline-v1"));
}

void CashoutWindowsTest::RunOpen() {
    auto handle = cashout_->StartRoutine(cashout::UIEarningOnline::Open());
    RunUntil([&] { return !handle.IsRunning(); });
}

cashout::UIEarningOnline* CashoutWindowsTest::OpenWindow() {
    RunOpen();
    auto* window = ui_->GetWinInstance<cashout::UIEarningOnline>(WinID::UIEarningOnline);
    EXPECT_NE(window, nullptr);
    if (window) RunUntil([&] { return !window->IsLoading(); });
    return window;
}

}  // namespace game::test
