#pragma once
// The parameters each window's openers pass, for the census to open it as they do.

#include <any>
#include <functional>
#include <memory>

#include "core/UserId.h"
#include "ui/WindowRegistry.h"

namespace game {
class UnionMemberData;
}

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

// The record `make` builds, asked for just before the open.
template <class T>
CensusParam CensusParamOf(std::function<T()> make, bool common = false) {
    return {.common = common, .make = [make = std::move(make)] { return std::any(make()); }};
}

// Bruno, Ada's friend and her union's Member in the census world.
inline constexpr UserId kCensusFriend = 1002;
// His record in the union's member list, or a Member record of his id while the list is
// not loaded.
std::shared_ptr<UnionMemberData> CensusFriendMember();

// The parameter records of windows by the first letters of their names, each group
// kept in a file of its own (CensusParamsAF.cpp, CensusParamsGP.cpp, CensusParamsPZ.cpp).
void AddCensusParamsAF(WinIDMap<CensusParam>& params);
void AddCensusParamsGP(WinIDMap<CensusParam>& params);
void AddCensusParamsPZ(WinIDMap<CensusParam>& params);

}  // namespace game::test
