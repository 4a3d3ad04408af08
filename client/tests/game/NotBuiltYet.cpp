#include "client/tests/game/NotBuiltYet.h"

namespace game::test {

const std::vector<NotBuilt>& NotBuiltYet() {
    static const std::vector<NotBuilt> list = {
        // What the start-up steps and the game controller hand features not built yet.
        // Two windows the game names (an id and an asset path) and nothing more: nothing
        // describes their content or opens them.
        {"camera photo", {}, {}, {"CameraPhotoPanel"}},
        {"guide consume", {}, {}, {"UIGuideConsume"}},
    };
    return list;
}

}  // namespace game::test
