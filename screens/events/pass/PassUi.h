#pragma once
// Small helpers the pass windows share: the manager, parts by path, texts and buttons.

#include <functional>
#include <string>

#include "core/Language.h"
#include "core/StringUtils.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/events/pass/PassMgr.h"

namespace game::pass::ui {

inline PassMgr* Mgr() { return PassMgr::Instance(); }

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

inline void Show(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

inline void SetText(engine::ui::Text* text, const std::string& value) {
    if (text) text->set_text(value);
}

inline void Play(engine::anim::Animator* animator, const char* state) {
    if (animator && animator->enabled()) animator->Play(state, -1, 0);
}

// A pattern from a language pack that does not format shows as it is.
template <class... A>
std::string Fmt(const std::string& key, const A&... args) {
    const std::string pattern = Language::GetText(key);
    try {
        return StringUtils::Format(pattern, args...);
    } catch (const std::exception&) {
        return pattern;
    }
}

}  // namespace game::pass::ui
