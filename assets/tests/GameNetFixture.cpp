// The request layer's fixture above the asset layer, compiled once for the test binaries
// that use it.

#include "assets/tests/GameNetFixture.h"

namespace game::test {

GameNetTest::GameNetTest() = default;
GameNetTest::~GameNetTest() = default;

void GameNetTest::SetUp() {
    NetTest::SetUp();
    // The request layer's tips as the game shows them, not the net fixture's record.
    Services::Remove<ITopTip>();
    ProvideAssetServices();
    Global::userData = user_;
    Global::islandData = island_;
    Global::CgiBaseUrl = baseUrl_;
}

}  // namespace game::test
