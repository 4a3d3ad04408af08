/*
 * Assembles tab strips from prefab builder children. Tab makes a button and its selected image and
 * ties them together in a TabButton; Group then puts a TabGroup on the strip and hands it those
 * buttons.
 */
#include "ui/TabStripBuilder.h"

#include <utility>

#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace game::TabStripBuilder {

TabButton& Tab(engine::GameObject& strip, const std::string& name, engine::Vector2 size, engine::Vector2 at,
               int fontSize, const std::string& label) {
    engine::GameObject& tab = PrefabBuilder::ButtonChild(strip, "Tab" + name, size);
    PrefabBuilder::Rect(tab).set_anchoredPosition(at);
    // An empty label falls back to the name: "Daily" alone gives the object "TabDaily" with the
    // text "Daily".
    PrefabBuilder::TextChild(tab, "Text", size, {.fontSize = fontSize, .text = label.empty() ? name : label});
    // The group hides a selected tab's button: what stands in its place is this image, with
    // the same label, beside it in the strip.
    engine::GameObject& selected = PrefabBuilder::ImageChild(strip, "Selected" + name, size);
    PrefabBuilder::Rect(selected).set_anchoredPosition(at);
    PrefabBuilder::TextChild(selected, "Text", size, {.fontSize = fontSize, .text = label.empty() ? name : label});
    auto* button = tab.AddComponent<TabButton>();
    button->button = tab.GetComponent<engine::ui::Button>();
    // The image is a sibling of the tab, not a child, so it stays visible when the group
    // deactivates the tab's object.
    button->selectedImage = &PrefabBuilder::Rect(selected);
    return *button;
}

// The order of the buttons matters, as TabGroup uses each position as the tab's index.
TabGroup& Group(engine::GameObject& strip, std::vector<engine::Ref<TabButton>> buttons) {
    auto* group = strip.AddComponent<TabGroup>();
    group->set_Buttons(std::move(buttons));
    return *group;
}

}  // namespace game::TabStripBuilder
