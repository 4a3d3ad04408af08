#pragma once
// For the graphics' setters: a drawn property takes its new value and the graphic is
// rebuilt at the next canvas update.

#include <utility>

#include "engine/ui/Graphic.h"

namespace engine::ui {

// A property that only moves or recolours the vertices.
template <class T, class V>
void SetVertexProperty(Graphic& graphic, T& field, V&& value) {
    field = std::forward<V>(value);
    graphic.SetVerticesDirty();
}

// A property that changes what is drawn (sprite, font, texture, kind of fill).
template <class T, class V>
void SetDrawnProperty(Graphic& graphic, T& field, V&& value) {
    field = std::forward<V>(value);
    graphic.SetAllDirty();
}

}  // namespace engine::ui
