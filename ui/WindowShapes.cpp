/*
 * Builds UI nodes under objects the caller owns and hands back references to the part still to be
 * filled, so calls can be nested or continued. The node builders rest on the shared Child, At and
 * TextChild style helpers and keep no state of their own. Animator controllers are put together
 * apart from any node: clips, states and parameters go in first, Validate runs on the finished
 * set, and Animate then attaches the result to an object.
 */
#include "ui/WindowShapes.h"

#include <utility>

#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/anim/TriggerMotion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "ui/PlayerInfoUI.h"
#include "ui/PrefabParts.h"

namespace game::PrefabBuilder {

engine::GameObject& ClosableContent(engine::GameObject& root, engine::Vector2 size, float closeInset) {
    WindowRoot(root);
    engine::GameObject& content = Child(root, "Content", size);
    // The offset counts from the content's centre: for a 900 x 1200 content and an inset of 50 the
    // button's centre is at (400, 550).
    At(LabelledButton(content, "Close", "X", {90, 90}), {size.x / 2 - closeInset, size.y / 2 - closeInset});
    return content;
}

engine::GameObject& RuleTemplates(engine::GameObject& root, engine::GameObject& content) {
    Child(content, "Contents", {800, 1000}).AddComponent<engine::ui::VerticalLayoutGroup>();
    // The templates hang under the root, beside the content, so hiding them leaves the "Contents"
    // column showing.
    engine::GameObject& templates = Child(root, "Templates", {800, 200});
    engine::GameObject& title = Child(templates, "Title", {800, 80});
    title.AddComponent<engine::ui::VerticalLayoutGroup>();
    TextChild(title, "Num", {60, 40}, {.fontSize = 24});
    TextChild(title, "Title", {700, 40}, {.fontSize = 24});
    TextChild(templates, "Line", {760, 40}, {.fontSize = 20});
    return templates;
}

engine::GameObject& SenderRow(engine::GameObject& templates, float nickY) {
    engine::GameObject& item = Child(templates, "Item", {800, 120});
    // The preferred height repeats the 120 of the row's own size; change the two together.
    item.AddComponent<engine::ui::LayoutElement>()->set_preferredHeight(120);
    engine::GameObject& nick = At(TextChild(item, "Nick", {160, 40}, {.fontSize = 22}).gameObject(), {-300, nickY});
    // The head is the nick's sibling under the row, so the component on "Nick" is handed its image
    // here.
    nick.AddComponent<PlayerInfoUI>()->headImage = &At(ImageChild(item, "Head", {80, 80}), {-420, 0});
    return item;
}

// Returns the object it was given, so it can wrap the call that creates a part.
engine::GameObject& Hidden(engine::GameObject& go) {
    go.SetActive(false);
    return go;
}

void SortedLayer(engine::GameObject& root, int order) {
    root.AddComponent<engine::ui::Canvas>()->set_sortingOrder(order);
}

engine::GameObject& RewardSlot(engine::GameObject& parent, std::string name) {
    return IconNum(parent, std::move(name), {100, 100}, {.num = {100, 36}});
}

std::shared_ptr<engine::anim::AnimatorController> TriggerMotions(const std::string& name, float seconds,
                                                                 std::initializer_list<TriggerMotion> triggers,
                                                                 std::initializer_list<const char*> flags) {
    using engine::anim::AnimatorController;
    auto c = std::make_shared<AnimatorController>(name);
    // The resting clip lasts 0 seconds and does not loop.
    c->clips.push_back({"Idle", 0, false, {}});
    c->states.push_back({"Idle", "Idle", 1});
    c->defaultState = "Idle";
    for (const TriggerMotion& motion : triggers) c->parameters.push_back({motion.trigger});
    // A flag is only declared here, with no state or motion added for it.
    for (const char* flag : flags) c->parameters.push_back({flag, engine::anim::AnimatorControllerParameterType::Bool});
    // Runs once all parameters are declared. Triggers "Show" and "Hide" with 0.3 seconds give two
    // motions of 0.3 each, with their own events.
    for (const TriggerMotion& motion : triggers)
        engine::anim::AddTriggerMotion(*c, motion.trigger, seconds, motion.events);
    c->Validate();
    return c;
}

std::shared_ptr<engine::anim::AnimatorController> PlayedStates(const std::string& name,
                                                               std::initializer_list<PlayedState> states) {
    auto c = std::make_shared<engine::anim::AnimatorController>(name);
    for (const PlayedState& state : states) {
        c->clips.push_back({state.name, state.seconds, state.loop, {}});
        c->states.push_back({state.name, state.name, 1});
    }
    // An empty list has no first element to read, so the default state is then left as
    // constructed.
    if (states.size() > 0) c->defaultState = states.begin()->name;
    c->Validate();
    return c;
}

engine::anim::AnimatorController::ClipEvent ClipAt(float time, const char* function) {
    engine::anim::AnimatorController::ClipEvent event;
    event.time = time;
    event.function = function;
    return event;
}

void Animate(engine::GameObject& go, std::shared_ptr<engine::anim::AnimatorController> controller) {
    go.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(std::move(controller));
}

}  // namespace game::PrefabBuilder
