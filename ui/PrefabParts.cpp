/*
 * Builds the small object trees that code-built windows and rows repeat, on top of the child
 * makers of assets/PrefabBuilder.h. The functions keep no state: each one works on the object it
 * is given, and what it creates hangs under that object.
 */
#include "ui/PrefabParts.h"

#include <utility>

#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/ListViewPrefab.h"
#include "ui/Popup.h"
#include "ui/SocialListItem.h"
#include "ui/VirtualList.h"

namespace game::PrefabBuilder {

void PassTaps(engine::GameObject& go) {
    // Runs once over the graphics present now, so a graphic added after the call takes taps again;
    // call it when the tree is complete.
    for (auto* graphic : go.GetComponentsInChildren<engine::ui::Graphic>(true)) graphic->set_raycastTarget(false);
}

engine::ui::Image* Image(engine::GameObject& parent, std::string name, engine::Vector2 size) {
    return ImageChild(parent, std::move(name), size).GetComponent<engine::ui::Image>();
}

void ScalePopup(engine::GameObject& root) { root.AddComponent<Popup>()->type = PopupType::Scale; }

void ScreenPopup(engine::GameObject& root) { root.AddComponent<Popup>()->type = PopupType::None; }

// The image measures 3240 by 5760 units. Sideways it reaches 1620 from its centre, so that centre
// may lie 1080 off the middle of a 1080 wide screen before an edge shows (1620 - 540).
engine::GameObject& FullScreenBack(engine::GameObject& root, std::string name) {
    // Three reference screens each way: wider and taller than the screen of any aspect,
    // wherever on it the window's panel stands.
    engine::GameObject& back = ImageChild(root, std::move(name), {3 * 1080, 3 * 1920});
    back.GetComponent<engine::ui::Image>()->set_color({0, 0, 0, 0});
    // Keeps a layout group on the root from placing or shrinking the back like one of its parts.
    back.AddComponent<engine::ui::LayoutElement>()->set_ignoreLayout(true);
    // First among the siblings means drawn under them and pressed only where none of them takes
    // the press, even when parts were added earlier.
    back.transform().SetAsFirstSibling();
    return back;
}

void PreferredHeight(engine::GameObject& row, float height) {
    row.AddComponent<engine::ui::LayoutElement>()->set_preferredHeight(height);
}

engine::GameObject& VerticalList(engine::GameObject& parent, std::string name, engine::Vector2 size) {
    return ListView(parent, std::move(name), size).gameObject();
}

engine::GameObject& IconNum(engine::GameObject& parent, std::string name, engine::Vector2 size,
                            const IconNumStyle& style) {
    engine::GameObject& slot = Child(parent, std::move(name), size);
    ImageChild(slot, "Icon", style.icon);
    TextChild(slot, "Num", style.num, {.fontSize = style.fontSize});
    return slot;
}

engine::GameObject& InviteRow(engine::GameObject& templates) {
    engine::GameObject& row = Child(templates, "Invite", {900, 140});
    // The same 140 as the row's own size: a fitted column goes by this value, so the two change
    // together.
    PreferredHeight(row, 140);
    engine::GameObject& button = ButtonChild(row, "Button", {900, 140});
    engine::ui::Text& text = TextChild(button, "Text", {600, 60});
    engine::GameObject& head = ImageChild(row, "Head", {100, 100});
    auto* invite = row.AddComponent<SocialListItem>();
    invite->_button = button.GetComponent<engine::ui::Button>();
    invite->_text = &text;
    invite->_head = &Rect(head);
    return row;
}

}  // namespace game::PrefabBuilder
