/*
 * Routes the settings' open, close, is-open and confirm requests to a test's call where one is
 * set, otherwise to the window manager or the confirm dialog. Each call is checked separately, so
 * a test can replace one and leave the others real. Without a window manager, opening and closing
 * do nothing and no window counts as open.
 */
#include "screens/settings/SettingsWindows.h"

#include <utility>

#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/Language.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "ui/WindowManager.h"

namespace game::SettingsWindows {

namespace {

Calls& TestCalls() {
    static Calls calls;
    [[maybe_unused]] static const bool joined = ProcessState::Join("SettingsWindows TestCalls", [] { calls = {}; });
    return calls;
}

}  // namespace

// The callback is moved from only once a test call is known to exist, so after false the caller
// still holds it intact and can pass it on.
bool OpenForTests(WinID id, UIWin::CloseCallback& onClose, std::any param) {
    if (!TestCalls().open) return false;
    TestCalls().open(id, std::move(onClose), std::move(param));
    return true;
}

void Open(WinID id, UIWin::CloseCallback onClose) {
    if (OpenForTests(id, onClose, {})) return;
    UIManager* ui = UIManager::Instance();
    if (ui) CoroutineProxy::Start(ui->OpenWin(id, std::move(onClose)));
}

void Close(WinID id) {
    if (TestCalls().close) return TestCalls().close(id);
    if (UIManager* ui = UIManager::Instance()) ui->CloseWin(id);
}

bool IsOpen(WinID id) {
    if (TestCalls().isOpen) return TestCalls().isOpen(id);
    UIManager* ui = UIManager::Instance();
    return ui && ui->IsWinOpened(id);
}

void Confirm(ConfirmOptionParam param) {
    if (TestCalls().confirm) return TestCalls().confirm(std::move(param));
    CoroutineProxy::Start(UIConfirmOption::Show(std::move(param)));
}

std::string Text(const std::string& key) { return Language::GetText(key); }

void Tip(const std::string& text, float seconds) { TopTip::ShowTopTip(text, seconds); }

void SetCallsForTests(Calls calls) { TestCalls() = std::move(calls); }

}  // namespace game::SettingsWindows
