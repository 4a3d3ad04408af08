#pragma once
// Resets every process-wide state (ProcessState: the interface layer's shared widgets,
// counters and services among it) and the core fakes, as the asset layer's reset does.
// A fixture whose base reset already ran needs nothing more.

#include "assets/tests/AssetLayerReset.h"
#include "core/ProcessState.h"
#include "core/tests/CoreFakes.h"

namespace game::test {

inline void ResetUiLayerState() {
    test::ResetCoreFakes();
    ProcessState::ResetAll();
}

}  // namespace game::test
