#pragma once
// The smash-eggs windows from their code-built assets: the manager's fixture with the
// prefabs registered, windows made from their templates and opened by hand with the
// manager's model. A window they open by id is not packed, so its opening shows in the
// manager fixture's log of failed loads.

#include <any>

#include "features/events/smasheggs/tests/SmashEggsFixture.h"
#include "screens/events/smasheggs/EggItem.h"
#include "screens/events/smasheggs/SmashEggsPrefabs.h"
#include "ui/tests/PrefabWindowTest.h"

namespace game::test {

class SmashEggsWindowTest : public PrefabWindowTest<SmashEggsTest> {
protected:
    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    SmashEggsWindowTest();
    ~SmashEggsWindowTest() override;
    void SetUp() override;
    std::any Model();
};

}  // namespace game::test
