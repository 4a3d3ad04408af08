#include "client/tests/game/NotBuiltYet.h"

namespace game::test {

const std::vector<NotBuilt>& NotBuiltYet() {
    static const std::vector<NotBuilt> list = {
        // A friend's puzzle piece.
        {"events/puzzle", {}, {"Action"}},
        // The loading cover's text (the game's general logic): the web payments' countdown.
        {"client", {"ILoadingText"}, {}},
        // The device effect table: whether the spin button shows its light.
        {"settings", {"IDeviceEffects"}, {}},
        {"events/dungeon", {"IDungeon"}, {"dungeon"}},
        {"events/earningOnline", {}, {"earningOnlineChange"}},
        {"events/slingshot", {}, {"slingshot", "slingshotChange"}},
        {"events/puzzle", {}, {"picChange"}},
        // What the start-up steps and the game controller hand features not built yet.
        {"events/slingshot", {"ISlingshot"}, {}},
        // Whether the slingshot still guides, for its scene-subsidy entrance.
        {"events/slingshot", {"ISlingshotGuide"}, {}},
        {"events/earningOnline", {"IEarningOnline"}, {}},
        {"events/recruitment", {}, {"recruitment"}},
    };
    return list;
}

}  // namespace game::test
