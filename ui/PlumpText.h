#pragma once
// One text shown as several stacked copies, each child holding one, offset downwards
// for a thick, embossed look; the last child is drawn on top.

#include <string>

#include "engine/Component.h"
#include "engine/ui/Layout.h"

namespace game {

class PlumpText : public engine::Component {
public:
    std::string key;  // language key; optional
    int fontSize = 36;
    engine::ui::TextAnchor anchor = engine::ui::TextAnchor::MiddleCenter;

    // The first child's text.
    std::string text() const;
    // Every child's text.
    void set_text(const std::string& value);
    // Pivots, offsets and sizes of the copies (applied to the authored children).
    void LayoutChildren();

    void Awake() override;
};

}  // namespace game
