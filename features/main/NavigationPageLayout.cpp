/*
 * Moves its object under the page chosen by `layer` when it awakes and then removes itself in
 * Start, so the component exists only for that one placement.
 */
#include "features/main/NavigationPageLayout.h"

#include <string>

#include "core/KTDebug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "features/main/NavigationMgr.h"
#include "state/Global.h"
#include "ui/GameCanvas.h"

namespace game {

// A main canvas is required even when the page parent would come from the manager. Its absence is
// logged except during login, and the object then stays where it is.
void NavigationPageLayout::Awake() {
    GameCanvas* canvas = Global::Canvas();
    if (!canvas) {
        if (Global::gameStatus != GameStatus::Login)
            KTDebug::LogError(LogTag, "no main canvas in game status " + std::to_string(static_cast<int>(Global::gameStatus)) +
                                          " for " + gameObject().name());
        return;
    }
    NavigationMgr* mgr = NavigationMgr::Instance();
    const int index = static_cast<int>(layer);
    engine::Transform* parent = nullptr;
    // The default layer of -1, an index past the list and a list still empty all fail this test
    // and lead to the canvas content; so does a null entry in the list.
    if (mgr && index >= 0 && index < static_cast<int>(mgr->PageChildTransList().size()))
        parent = mgr->PageChildTransList()[static_cast<std::size_t>(index)];
    if (!parent && canvas->Content) parent = &canvas->Content->transform();
    if (parent) transform().SetParent(parent, false);
}

// Only the component is destroyed; the object it placed stays under its new parent.
void NavigationPageLayout::Start() { engine::Destroy(this); }

}  // namespace game
