#pragma once
// The scratch-card windows from their code-built assets: the manager's fixture with the
// prefabs registered, windows made from their templates and opened by hand.

#include "features/events/scratchcard/tests/ScratchFixture.h"
#include "screens/events/scratchcard/ScratchCardPrefabs.h"
#include "ui/tests/PrefabWindowTest.h"

namespace game::test {

class ScratchWindowTest : public PrefabWindowTest<ScratchTest> {
protected:
    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    ScratchWindowTest();
    ~ScratchWindowTest() override;
    void SetUp() override;
    void Seconds(float seconds);
};

}  // namespace game::test
