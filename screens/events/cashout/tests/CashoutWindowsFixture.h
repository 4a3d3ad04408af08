#pragma once
// The cash-out windows against the devserver: the event's fixture with the window assets
// in the event's module bundle on a loopback bundle CDN, so the window manager opens them
// as it does in the game.

#include <fstream>
#include <memory>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "engine/assets/BundleFile.h"
#include "engine/tests/TempDir.h"
#include "features/events/cashout/tests/CashoutFixture.h"
#include "screens/events/cashout/CashoutPrefabs.h"
#include "screens/events/cashout/UIEarningOnline.h"
#include "screens/union/TabSelect.h"
#include "tools/devserver/BundleCdn.h"

namespace game::test {

class CashoutWindowsTest : public CashoutTest {
protected:
    void SetUp() override {
        CashoutTest::SetUp();
        cashout::RegisterCashoutPrefabs();
        cdn_ = std::make_unique<devserver::BundleCdn>(*server_, devserver::BundleCdn::Options{.folder = cdnDir_.path().string()});
        engine::assets::BundleSource source;
        source.name = "dynamicmodules_earningonline";
        for (const char* name : {"UI_EarningOnline", "UI_EarningOnlineWithdrawCash", "UI_EarningOnlineWithdrawCashConfirm",
                                 "UI_EarningOnlineWithdrawPhone", "UI_EarningOnlineWithdrawPhoneConfirm", "UI_EarningOnlineLog",
                                 "UI_EarningOnlineShare", "UIEarningOnlineInvite", "UIEarningWaitingOnline"})
            source.assets.push_back(
                {name, engine::assets::AssetKind::Prefab, std::string("DynamicModules/earningOnline/") + name, {}});
        const std::vector<std::uint8_t> bytes = engine::assets::WriteBundle(source);
        std::ofstream(cdnDir_.path() / "earningonline-v1", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        AssetBundleManager::SetUrl(source.name, cdn_->Url("earningonline-v1"));
    }
    void RunOpen() {
        auto handle = cashout_->StartRoutine(cashout::UIEarningOnline::Open());
        RunUntil([&] { return !handle.IsRunning(); });
    }
    // The main window through its opening, with its data in.
    cashout::UIEarningOnline* OpenWindow() {
        RunOpen();
        auto* window = ui_->GetWinInstance<cashout::UIEarningOnline>(WinID::UIEarningOnline);
        EXPECT_NE(window, nullptr);
        if (window) RunUntil([&] { return !window->IsLoading(); });
        return window;
    }
    template <class W>
    W* OpenById(WinID id, std::any params) {
        auto handle = CoroutineProxy::Start(ui_->OpenWin(id, {}, std::move(params)));
        RunUntil([&] { return ui_->IsWinShowing(id) || !handle.IsRunning(); });
        return ui_->GetWinInstance<W>(id);
    }

    std::unique_ptr<devserver::BundleCdn> cdn_;
    engine::test::TempDir cdnDir_{"cashout-windows"};
};

}  // namespace game::test
