/*
 * Prepares a test with the smash-eggs prefabs registered, a canvas to open windows on and the
 * texts the tests compare.
 */
#include "screens/events/smasheggs/tests/SmashEggsWindowFixture.h"

namespace game::test {

SmashEggsWindowTest::SmashEggsWindowTest() = default;

SmashEggsWindowTest::~SmashEggsWindowTest() = default;

void SmashEggsWindowTest::SetUp() {
    PrefabWindowTest::SetUp();
    smasheggs::RegisterSmashEggsPrefabs();
    MakeCanvas();
    auto& texts = LanguageController::Instance()->LanguageDict();
    texts["SmashEggs.ExitConfirm.ExitLoseRewardsTips"] = "You lose the rewards";
    texts["SmashEggs.ExitConfirm.Tips"] = "{0} levels to the gold eggs";
    texts["SmashEggs.Revive.TipsNew"] = "Gold eggs in {0}";
}

// Wraps a pointer, so the windows see later changes to the fixture's data.
std::any SmashEggsWindowTest::Model() { return std::any(&Data()); }

}  // namespace game::test
