#include "client/tests/game/NotBuiltYet.h"

namespace game::test {

const std::vector<NotBuilt>& NotBuiltYet() {
    static const std::vector<NotBuilt> list = {
        // The loading cover's text (the game's general logic): the web payments' countdown.
        {"client", {"ILoadingText"}, {}},
        // The device effect table: whether the spin button shows its light.
        {"settings", {"IDeviceEffects"}, {}},
        // The boss raid's friend list window and its damage detail popup: the raid opens
        // the window by id (jump and chat help) and its rows' logic is built.
        {"events_bossraid", {}, {}, {"UIDungeonFriendList"}},
        // What the start-up steps and the game controller hand features not built yet.
    };
    return list;
}

}  // namespace game::test
