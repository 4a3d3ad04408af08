#pragma once
// Small helpers the event's windows share: parts by path, texts, shown states, the model
// from an open parameter, and the skeletal animations' tracks.

#include <any>
#include <functional>
#include <string>

#include "core/StringUtils.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/events/smasheggs/SmashEggsData.h"
#include "features/events/smasheggs/SmashEggsMgr.h"

namespace game::smasheggs::ui {

inline SmashEggsMgr* Mgr() { return SmashEggsMgr::Instance(); }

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
void ShowPart(C* part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}

inline void SetText(engine::ui::Text* text, const std::string& value) {
    if (text) text->set_text(value);
}

inline void OnClick(engine::ui::Button* button, std::function<void()> action) {
    if (button) button->onClick().AddListener(std::move(action));
}

// Plays `name` on track 0; null when the skeleton has no state yet.
inline engine::anim::TrackEntry* PlayTrack(engine::anim::SkeletonRenderer* spine, const char* name, bool loop) {
    engine::anim::AnimationState* state = spine ? spine->animationState() : nullptr;
    return state ? state->SetAnimation(0, name, loop) : nullptr;
}

// "appear" once, then "loop" for good, and the like.
inline void PlayThenLoop(engine::anim::SkeletonRenderer* spine, const char* once, const char* loop) {
    engine::anim::AnimationState* state = spine ? spine->animationState() : nullptr;
    if (!state) return;
    state->SetAnimation(0, once, false);
    state->AddAnimation(0, loop, true, 0);
}

inline std::string TrackName(const engine::anim::SkeletonRenderer* spine) {
    engine::anim::AnimationState* state = spine ? spine->animationState() : nullptr;
    engine::anim::TrackEntry* entry = state ? state->GetCurrent(0) : nullptr;
    return entry ? entry->name() : std::string();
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

}  // namespace game::smasheggs::ui
