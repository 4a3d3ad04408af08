#pragma once
// A graphic's own change (its mesh, and perhaps its preferred size) marks the root canvas
// above it through this rather than Canvas::MarkChanged: while a canvas's only marks are
// such, its next pass rebuilds those graphics and the layouts above them and walks
// nothing else.

namespace engine::ui {

class Graphic;

void MarkGraphicChanged(Graphic& graphic);

}  // namespace engine::ui
