#pragma once
// Core's and the request layer's view of this login's records, answered from Global as
// the client answers it: a test above the game state sets Global's records and the code
// below reads the same ones.

#include "core/tests/CoreFakes.h"
#include "state/Global.h"

namespace game::test {

inline void AnswerSessionFromGlobal() {
    InstallCoreFakes({.userData = [] { return Global::userData; }, .islandData = [] { return Global::islandData; }});
}

}  // namespace game::test
