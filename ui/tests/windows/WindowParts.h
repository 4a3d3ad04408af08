#pragma once
// A window's parts by their path under its root, as the dialog tests look at and press them.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "ui/WindowBase.h"

namespace game::test {

inline bool Shown(UIWin* win, const char* path) {
    engine::Transform* t = win->transform().Find(path);
    return t && t->gameObject().activeInHierarchy();
}

inline void Press(UIWin* win, const char* path) {
    engine::Transform* t = win->transform().Find(path);
    ASSERT_NE(t, nullptr) << path;
    t->gameObject().GetComponent<engine::ui::Button>()->onClick().Invoke();
}

}  // namespace game::test
