#pragma once
// Small helpers the treasure hunt's windows share: parts by path, texts and shown states.

#include <functional>
#include <string>

#include "core/StringUtils.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game::treasurehunt::ui {

inline void SetText(engine::ui::Text* text, const std::string& value) {
    if (text) text->set_text(value);
}

inline void Show(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

template <class T>
T* Find(engine::Component& owner, const char* path) {
    engine::Transform* found = owner.transform().Find(path);
    return found ? found->gameObject().GetComponent<T>() : nullptr;
}

inline engine::GameObject* FindGo(engine::Component& owner, const char* path) {
    engine::Transform* found = owner.transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

inline void OnClick(engine::ui::Button* button, std::function<void()> action) {
    if (button) button->onClick().AddListener(std::move(action));
}

// A pattern from a language pack that does not format shows as it is.
template <class... A>
std::string Fmt(const std::string& pattern, const A&... args) {
    try {
        return StringUtils::Format(pattern, args...);
    } catch (const std::exception&) {
        return pattern;
    }
}

}  // namespace game::treasurehunt::ui
