#pragma once
// Node shapes the code-built pop-up windows repeat: the content panel with its close
// button, the rule window's column and templates, the sender's row of a message list, a
// reward slot, and the short trigger motions their parts play.

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/anim/Animator.h"

namespace game::PrefabBuilder {

// The window root and its "Content" of `size`, with a 90-wide "Close" button `closeInset`
// in from the content's top right corner; returns the content.
engine::GameObject& ClosableContent(engine::GameObject& root, engine::Vector2 size, float closeInset = 50);

// The rule window's parts: the "Contents" column in `content` and, under `root`, the
// "Templates" holding the numbered "Title" row and a "Line"; returns the templates, which
// the caller fills further and hides.
engine::GameObject& RuleTemplates(engine::GameObject& root, engine::GameObject& content);

// A message list's row "Item" under `templates`, of a fitted column's height: the sender's
// "Nick" at (-300, `nickY`) showing the player, over the "Head" image.
engine::GameObject& SenderRow(engine::GameObject& templates, float nickY);

// `go`, hidden: a part made inactive as it is made.
engine::GameObject& Hidden(engine::GameObject& go);

// A screen layer of its own for `root`, drawn at `order` among the canvases.
void SortedLayer(engine::GameObject& root, int order);

// A reward slot of 100: its "Icon" and "Num".
engine::GameObject& RewardSlot(engine::GameObject& parent, std::string name);

// A trigger of a motion and the events on its clip.
struct TriggerMotion {
    TriggerMotion(const char* trigger, std::vector<engine::anim::AnimatorController::ClipEvent> events = {})
        : trigger(trigger), events(std::move(events)) {}
    const char* trigger;
    std::vector<engine::anim::AnimatorController::ClipEvent> events;
};

// A state machine resting in "Idle" whose every trigger plays a state of its name for
// `seconds` and goes back; `flags` are bool parameters beside.
std::shared_ptr<engine::anim::AnimatorController> TriggerMotions(const std::string& name, float seconds,
                                                                 std::initializer_list<TriggerMotion> triggers,
                                                                 std::initializer_list<const char*> flags = {});

// A state the code plays by name, with its clip of `seconds` (looping or not).
struct PlayedState {
    const char* name;
    float seconds;
    bool loop = false;
};

// A state machine of the states a view plays by name, resting in the first: a code-built
// prefab's animator holds every state its view plays.
std::shared_ptr<engine::anim::AnimatorController> PlayedStates(const std::string& name,
                                                               std::initializer_list<PlayedState> states);

// A clip event calling `function` at `time`.
engine::anim::AnimatorController::ClipEvent ClipAt(float time, const char* function);

// An animator on `go` running `controller`.
void Animate(engine::GameObject& go, std::shared_ptr<engine::anim::AnimatorController> controller);

}  // namespace game::PrefabBuilder
