#pragma once
// The cash-out windows against the devserver: the event's fixture with the window assets
// in the event's module bundle on a loopback bundle CDN, so the window manager opens them
// as it does in the game.

#include <memory>

#include "engine/tests/TempDir.h"
#include "features/events/cashout/tests/CashoutFixture.h"
#include "screens/events/cashout/CashoutPrefabs.h"
#include "screens/events/cashout/UIEarningOnline.h"
#include "screens/union/TabSelect.h"
#include "ui/UntypedWindowOpen.h"

namespace devserver {
class BundleCdn;
}

namespace game::test {

class CashoutWindowsTest : public CashoutTest {
protected:
    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    CashoutWindowsTest();
    ~CashoutWindowsTest() override;
    void SetUp() override;
    void RunOpen();
    // The main window through its opening, with its data in.
    cashout::UIEarningOnline* OpenWindow();
    template <class W>
    W* OpenById(WinID id, std::any params) {
        auto handle = CoroutineProxy::Start(UntypedWindowOpen::OpenWin(*ui_, id, {}, std::move(params)));
        RunUntil([&] { return ui_->IsWinShowing(id) || !handle.IsRunning(); });
        return ui_->GetWinInstance<W>(id);
    }

    std::unique_ptr<devserver::BundleCdn> cdn_;
    engine::test::TempDir cdnDir_{"cashout-windows"};
};

}  // namespace game::test
