#pragma once
// A graphic's own change (its mesh, and perhaps its preferred size) marks the root canvas
// above it through this rather than Canvas::MarkChanged: while a canvas's only marks are
// such, its next pass rebuilds those graphics and the layouts above them and walks
// nothing else.

namespace engine {
class Component;
}

namespace engine::ui {

class Graphic;

void MarkGraphicChanged(Graphic& graphic);

// Puts `c` to sleep until a canvas is marked or passes, or the scene's shape changes:
// what a component that only follows the rectangles under a canvas waits for. False, and
// no sleep, when no canvas is above it (nothing would tell it).
bool SleepUntilCanvasesChange(Component& c);

}  // namespace engine::ui
