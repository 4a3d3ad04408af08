#pragma once
// The back key. Windows, panels and modes announce themselves with a BackInfo on
// "WindowChange" when they show and on "CloseWindow" when they go; the key runs the
// close action of the top one. With nothing announced it falls back on the game
// status: quit during login, nothing during loading, and during play the camera back
// towards the spin page and finally the quit panel.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Owner.h"
#include "state/BackInfo.h"
#include "state/IQuit.h"

namespace game {

class PhysicalBtnBack {
public:
    static constexpr const char* LogTag = "PhysicalBtnBack";

    // A fresh, empty stack listening to "WindowChange" and "CloseWindow".
    static void Init();
    // The back action (the back key, tap-outside areas).
    static void OnClick();
    static bool IsDisableBackButton();

    // The stack's names, top first (diagnostics, tests).
    static std::vector<std::string> Names();
    // No instance, no listeners (tests, a restart in-process).
    static void Reset();

private:
    void OnWindowChange(const BackInfo& info);
    void OnCloseWindow(const BackInfo& info);
    void ListenToWindows();

    static inline std::unique_ptr<PhysicalBtnBack> s_backButton;
    std::vector<BackInfo> _list;  // top first; names are unique
    OwnerToken _owner{this};  // last: its listeners go before the stack they read
};

}  // namespace game
