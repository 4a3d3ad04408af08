#pragma once
// How the settings' windows reach others: by window id through the window manager on
// the shared routine runner, and the confirm dialog. One set of calls so that a test
// can record what a window opened without packing every other window.

#include <any>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/CoroutineProxy.h"
#include "ui/ConfirmDialogs.h"
#include "ui/WindowBase.h"
#include "ui/WindowId.h"
#include "ui/WindowManager.h"
#include "ui/WindowRegistry.h"

namespace game::SettingsWindows {

struct Calls {
    // An open with its parameters, if any, as the window would receive them.
    std::function<void(WinID, UIWin::CloseCallback, std::any)> open;
    std::function<void(WinID)> close;
    std::function<bool(WinID)> isOpen;
    std::function<void(ConfirmOptionParam)> confirm;
};

void Open(WinID id, UIWin::CloseCallback onClose = {});
// Hands an open to the tests' calls; false when they keep the window manager's.
bool OpenForTests(WinID id, UIWin::CloseCallback& onClose, std::any param);
template <class Params>
void Open(WindowId<Params> id, UIWin::CloseCallback onClose, std::type_identity_t<Params> param) {
    if (OpenForTests(id.id(), onClose, param)) return;
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(id, std::move(onClose), std::move(param)));
}
void Close(WinID id);
bool IsOpen(WinID id);
void Confirm(ConfirmOptionParam param);
// The text of a language key.
std::string Text(const std::string& key);
// The top tip for the seconds.
void Tip(const std::string& text, float seconds = 2.0f);

// Replaces the calls; an empty member keeps the window manager's (tests).
void SetCallsForTests(Calls calls);

}  // namespace game::SettingsWindows
