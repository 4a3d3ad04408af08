#pragma once
// The request layer's fixture for the code above the asset layer: the player's records
// and the game server's address are Global's as well as the request layer's, and every
// top tip, the request layer's included, goes to the top tip itself, whose log the test
// reads. The process reset gives Global its defaults again.

#include "assets/AssetsStartup.h"
#include "assets/tests/ShownTips.h"
#include "core/INotices.h"
#include "core/Services.h"
#include "net/tests/NetFixture.h"
#include "state/Global.h"

namespace game::test {

class GameNetTest : public NetTest {
protected:
    GameNetTest();
    ~GameNetTest() override;
    void SetUp() override;

    ShownTips tips_;
};

}  // namespace game::test
