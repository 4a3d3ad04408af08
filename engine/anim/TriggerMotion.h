#pragma once
// For controllers built in code: a one-shot motion that a trigger starts.

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"

namespace engine::anim {

// The state named after `clip`, playing it, which the trigger of the same name enters from
// any state; nothing leaves it but another trigger. The trigger parameter is the caller's.
inline void AddTriggeredState(AnimatorController& c, AnimatorController::Clip clip) {
    c.states.push_back({clip.name, clip.name, 1});
    AnimatorController::Transition in;
    in.to = clip.name;
    in.conditions.push_back({clip.name});
    c.transitions.push_back(in);
    c.clips.push_back(std::move(clip));
}

// The state `trigger`, playing once a clip of that name `seconds` long: the trigger of the
// same name enters it from any state, and the clip's end leaves it for `back`. The trigger
// parameter is the caller's to declare (the parameters' order is theirs).
inline void AddTriggerMotion(AnimatorController& c, const std::string& trigger, float seconds,
                             std::vector<AnimatorController::ClipEvent> events = {},
                             const std::string& back = "Idle") {
    AddTriggeredState(c, {trigger, seconds, false, std::move(events)});
    AnimatorController::Transition out;
    out.from = trigger;
    out.to = back;
    out.hasExitTime = true;
    c.transitions.push_back(out);
}

}  // namespace engine::anim
