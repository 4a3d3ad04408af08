#pragma once
// The widget calls windows and list items make on parts that an asset may lack: each
// one does nothing on a missing part, so a window built from a trimmed asset still opens.

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "core/StringUtils.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game::widgets {

inline void SetText(engine::ui::Text* text, const std::string& value) {
    if (text) text->set_text(value);
}

template <class T>
void SetText(const engine::Ref<T>& text, const std::string& value) {
    SetText(text.get(), value);
}

inline void Show(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

// Shows or hides the object a component sits on.
inline void Show(engine::Component* part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}

// The same through a reference a window keeps to its part.
template <class C>
void Show(const engine::Ref<C>& part, bool shown) {
    Show(part.get(), shown);
}

template <class T>
T* Find(const engine::Component& owner, std::string_view path) {
    engine::Transform* found = owner.transform().Find(path);
    return found ? found->gameObject().GetComponent<T>() : nullptr;
}

// The rect transform of an object laid out on a canvas; none for a scene object.
inline engine::ui::RectTransform* RectOf(engine::GameObject* go) {
    return go ? dynamic_cast<engine::ui::RectTransform*>(&go->transform()) : nullptr;
}

inline engine::GameObject* FindGo(const engine::Component& owner, std::string_view path) {
    engine::Transform* found = owner.transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

// The same below an object, none below no object.
inline engine::GameObject* FindGo(const engine::GameObject* root, std::string_view path) {
    engine::Transform* found = root ? root->transform().Find(path) : nullptr;
    return found ? &found->gameObject() : nullptr;
}

template <class T>
T* Find(const engine::GameObject* root, std::string_view path) {
    engine::GameObject* go = FindGo(root, path);
    return go ? go->GetComponent<T>() : nullptr;
}

inline void OnClick(engine::ui::Button* button, std::function<void()> action) {
    if (button) button->onClick().AddListener(std::move(action));
}

inline void OnClick(const engine::Component& owner, std::string_view path, std::function<void()> action) {
    OnClick(Find<engine::ui::Button>(owner, path), std::move(action));
}

// The button on `go`, if it has one.
inline void OnClick(engine::GameObject* go, std::function<void()> action) {
    OnClick(go ? go->GetComponent<engine::ui::Button>() : nullptr, std::move(action));
}

// A copy of the template `templ` under `parent`, named `name` and shown: a row made from
// a hidden template.
inline engine::GameObject* ShownCopy(const engine::GameObject& templ, engine::Transform& parent, std::string name) {
    engine::GameObject* copy = engine::Instantiate(templ, &parent, false);
    copy->set_name(std::move(name));
    copy->SetActive(true);
    return copy;
}

// The action that closes `window` if it is still there when it runs.
template <class W>
std::function<void()> CloseOf(W* window) {
    engine::Ref<W> self(window);
    return [self] {
        if (self) self->CloseWithoutParam();
    };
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
