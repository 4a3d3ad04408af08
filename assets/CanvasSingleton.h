#pragma once
// The one global canvas, made from the global assets' template on first use and kept
// across scene loads; the top tips sit on it.

#include "engine/EngineFwd.h"

namespace game {

class CanvasSingleton {
public:
    static constexpr const char* LogTag = "CanvasSingleton";
    // Null (logged) while the template is missing.
    static engine::ui::RectTransform* GetCanvas();
    static void Reset();
};

}  // namespace game
