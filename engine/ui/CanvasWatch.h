#pragma once
// For a component whose per-frame work only follows what lies under a canvas (a content's
// position, a rectangle's place or size): it sleeps (`engine/Sleep.h`) until any canvas is
// marked (a rectangle, layout or graphic under it changed) or passes (a new screen or
// scale), or the scene's shape changes, and then looks again in its next update.

namespace engine {
class Component;
}

namespace engine::ui {

// False, and no sleep, when no canvas is above `c` (nothing would tell it) or it has no
// per-frame hook.
bool SleepUntilCanvasesChange(Component& c);

}  // namespace engine::ui
