/*
 * Gives the transform of the game canvas's content, or null without either, so callers must check.
 */
#include "features/attack/PanelLayer.h"

#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "state/Global.h"
#include "ui/GameCanvas.h"

namespace game {

engine::Transform* PanelLayer() {
    GameCanvas* canvas = Global::Canvas();
    return canvas && canvas->Content ? &canvas->Content->transform() : nullptr;
}

}  // namespace game
