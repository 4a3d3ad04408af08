#pragma once
// Small helpers the event's windows share: parts by path, texts and shown states.

#include <functional>
#include <string>

#include "core/StringUtils.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game::scratchcard::ui {

template <class T>
T* Part(engine::Component& owner, const char* path) {
    engine::Transform* found = owner.transform().Find(path);
    return found ? found->gameObject().GetComponent<T>() : nullptr;
}

inline engine::GameObject* PartGo(engine::Component& owner, const char* path) {
    engine::Transform* found = owner.transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

inline void Show(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

template <class C>
void ShowPart(const engine::Ref<C>& part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}

inline void SetText(engine::ui::Text* text, const std::string& value) {
    if (text) text->set_text(value);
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

}  // namespace game::scratchcard::ui
