#pragma once
// Small helpers the puzzle's screens share: parts by path and their taps.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"

namespace game::puzzle::ui {

template <class T>
T* Find(engine::Component& owner, const std::string& path) {
    engine::Transform* found = owner.transform().Find(path);
    return found ? found->gameObject().GetComponent<T>() : nullptr;
}

inline engine::GameObject* FindGo(engine::Component& owner, const std::string& path) {
    engine::Transform* found = owner.transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

inline void OnClick(engine::Component& owner, const std::string& path, std::function<void()> action) {
    if (auto* button = Find<engine::ui::Button>(owner, path)) button->onClick().AddListener(std::move(action));
}

}  // namespace game::puzzle::ui
