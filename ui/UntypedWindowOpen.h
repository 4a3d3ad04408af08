#pragma once
// Opens a window by a run-time id with an untyped parameter, around the typed ids. Tests
// only: the census, which opens every window from one table of recorded parameters; the
// fixtures that open test windows under real ids; and the tests of what a window does
// with a parameter of the wrong type. Game code opens by WindowIds or WinID
// (UIManager::OpenWin), so a wrong parameter does not compile. The close callback is the
// window base's erased one: a callback taking a WinClosed<Result> reads the result only
// when the window closed with that type, and one taking the WinCloseRecord sees whether
// any result came.

#include <any>
#include <utility>

#include "engine/Routine.h"
#include "ui/WindowManager.h"

namespace game {

struct UntypedWindowOpen {
    static engine::Routine OpenWin(UIManager& manager, WinID id, UIWin::ErasedCloseCallback onWinClose, std::any params) {
        return manager.OpenWinWith(id, std::move(onWinClose), std::move(params));
    }
    static engine::Routine OpenCommonWin(UIManager& manager, WinID id, UIWin::ErasedCloseCallback onWinClose,
                                         std::any params) {
        return manager.OpenCommonWinWith(id, std::move(onWinClose), std::move(params));
    }
};

}  // namespace game
