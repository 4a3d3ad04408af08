#pragma once
// What the event's windows share that is the event's own: its manager and the skeletal
// animations' tracks.

#include <any>
#include <string>

#include "engine/anim/Skeleton.h"
#include "features/events/smasheggs/SmashEggsData.h"
#include "features/events/smasheggs/SmashEggsMgr.h"

namespace game::smasheggs::ui {

inline SmashEggsMgr* Mgr() { return SmashEggsMgr::Instance(); }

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

}  // namespace game::smasheggs::ui
