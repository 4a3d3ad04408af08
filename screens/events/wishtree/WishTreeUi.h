/*
 * Null-tolerant lookups and wiring: a null root or an unmatched path makes Node return null,
 * PartOf hands that null on, and OnClick ignores a null button, so calls can be chained on a
 * prefab that lacks a part without checks between them.
 */
#pragma once
// What the wish tree's windows share: parts found by path and click wiring.

#include <functional>
#include <string>
#include <string_view>

#include "core/Utils.Money.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"

namespace game::wishtree::ui {

inline engine::GameObject* Node(engine::GameObject* root, std::string_view path) {
    engine::Transform* found = root ? root->transform().Find(path) : nullptr;
    return found ? &found->gameObject() : nullptr;
}

template <class T>
T* PartOf(engine::GameObject* root, std::string_view path) {
    engine::GameObject* go = Node(root, path);
    return go ? go->GetComponent<T>() : nullptr;
}

inline void OnClick(engine::ui::Button* button, std::function<void()> action) {
    if (button) button->onClick().AddListener(std::move(action));
}

}  // namespace game::wishtree::ui
