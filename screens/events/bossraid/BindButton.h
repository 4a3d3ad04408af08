#pragma once
// Binds the button at a path under an overlay to one of its operations; a missing
// button leaves the operation unbound.

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"

namespace game::dungeon {

template <class T>
void BindButton(T& overlay, const char* path, void (T::*operation)()) {
    engine::Transform* found = overlay.transform().Find(path);
    auto* button = found ? found->gameObject().template GetComponent<engine::ui::Button>() : nullptr;
    if (button) button->onClick().AddListener({&overlay, operation});
}

}  // namespace game::dungeon
