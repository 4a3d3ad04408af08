#include "client/tests/game/NotBuiltYet.h"

namespace game::test {

const std::vector<NotBuilt>& NotBuiltYet() {
    static const std::vector<NotBuilt> list = {
        // What the start-up steps and the game controller hand features not built yet.
        // Two windows the game names (an id and an asset path) and nothing more: nothing
        // describes their content or opens them.
        {"camera photo", {}, {}, {"CameraPhotoPanel"}},
        {"guide consume", {}, {}, {"UIGuideConsume"}},
        // The pass's compact offer has no window id and nothing opens it, so there is
        // nothing here to check it by; it stands in the list so the list is whole.
        {"pass compact offer", {}, {}, {}},
    };
    return list;
}

}  // namespace game::test
