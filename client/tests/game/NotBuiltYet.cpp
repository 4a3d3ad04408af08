#include "client/tests/game/NotBuiltYet.h"

namespace game::test {

const std::vector<NotBuilt>& NotBuiltYet() {
    static const std::vector<NotBuilt> list = {
        // What the start-up steps and the game controller hand features not built yet.
    };
    return list;
}

}  // namespace game::test
