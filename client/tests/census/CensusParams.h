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

// The parameter records of windows by the first letters of their names, each group
// kept in a file of its own (CensusParamsAF.cpp, CensusParamsGP.cpp, CensusParamsPZ.cpp).
void AddCensusParamsAF(WinIDMap<CensusParam>& params);
void AddCensusParamsGP(WinIDMap<CensusParam>& params);
void AddCensusParamsPZ(WinIDMap<CensusParam>& params);

}  // namespace game::test
