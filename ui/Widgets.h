#pragma once
// The widget calls windows and list items make on parts that an asset may lack: each
// one does nothing on a missing part, so a window built from a trimmed asset still opens.

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "core/StringUtils.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game::widgets {

inline void SetText(engine::ui::Text* text, const std::string& value) {
    if (text) text->set_text(value);
}

inline void Show(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

// Shows or hides the object a component sits on.
inline void Show(engine::Component* part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}

template <class T>
T* Find(const engine::Component& owner, std::string_view path) {
    engine::Transform* found = owner.transform().Find(path);
    return found ? found->gameObject().GetComponent<T>() : nullptr;
}

inline engine::GameObject* FindGo(const engine::Component& owner, std::string_view path) {
    engine::Transform* found = owner.transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

inline void OnClick(engine::ui::Button* button, std::function<void()> action) {
    if (button) button->onClick().AddListener(std::move(action));
}

inline void OnClick(const engine::Component& owner, std::string_view path, std::function<void()> action) {
    OnClick(Find<engine::ui::Button>(owner, path), std::move(action));
}

// Restarts a state on an animator that is there and enabled.
inline void Play(engine::anim::Animator* animator, const char* state) {
    if (animator && animator->enabled()) animator->Play(state, -1, 0);
}

// A pattern from a language pack that does not format shows as it is, rather than
// throwing out of a refresh.
template <class... A>
std::string Fmt(const std::string& pattern, const A&... args) {
    try {
        return StringUtils::Format(pattern, args...);
    } catch (const std::exception&) {
        return pattern;
    }
}

}  // namespace game::widgets
