#pragma once
// Small helpers the mining windows share: the manager, parts by path and button wiring.

#include <functional>
#include <string>

#include "core/StringUtils.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "features/events/mining/MinecraftMgr.h"

namespace game::mining::ui {

inline MinecraftMgr* Mgr() { return MinecraftMgr::Instance(); }

template <class T>
T* Find(engine::Component& owner, const char* path) {
    engine::Transform* found = owner.transform().Find(path);
    return found ? found->gameObject().GetComponent<T>() : nullptr;
}

inline engine::GameObject* FindGo(engine::Component& owner, const char* path) {
    engine::Transform* found = owner.transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

inline void OnClick(engine::Component& owner, const char* path, std::function<void()> action) {
    if (auto* button = Find<engine::ui::Button>(owner, path)) button->onClick().AddListener(std::move(action));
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

}  // namespace game::mining::ui
