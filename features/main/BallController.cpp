/*
 * Finds the line on its own object unless one was assigned, then sets its point count; without a
 * line, Start does nothing.
 */
#include "features/main/BallController.h"

#include "engine/GameObject.h"
#include "engine/LineRenderer.h"

namespace game {

void BallController::Start() {
    if (!line) line = gameObject().GetComponent<engine::LineRenderer>();
    if (engine::LineRenderer* l = line.get()) l->set_positionCount(PointCount);
}

void BallController::RemapReferences(const engine::CloneMap& map) { line = map.Map(line.get()); }

}  // namespace game
