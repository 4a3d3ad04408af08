#pragma once
// The parameters each window's openers pass, for the census to open it as they do.

#include <any>
#include <functional>

#include "ui/WindowRegistry.h"

namespace game::test {

struct CensusParam {
    // Opened as a multi-instance window (OpenCommonWin).
    bool common = false;
    // The open parameter; none when empty.
    std::function<std::any()> make;
};

class CensusParams {
public:
    static CensusParam For(WinID id);
};

}  // namespace game::test
