/*
 * Builds the slot's three assets in code and registers each builder under the path its component
 * class declares. A builder sizes the root, adds the children and puts the controlling component
 * on the root. The gain window and the timing panel then get pointers to their children written
 * straight into their fields.
 */
#include "features/slot/SlotPrefabs.h"

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/slot/UIBet.h"
#include "features/slot/UIBetGainAnim.h"
#include "features/slot/UITestSlot.h"

namespace game::slot {

namespace {

using engine::GameObject;
using PrefabBuilder::Child;
using PrefabBuilder::Rect;
using PrefabBuilder::TextChild;

void BuildBet(GameObject& root, const nlohmann::json& /*data*/) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({400, 120});
    TextChild(root, "Text", {400, 120}, {.fontSize = 56, .alignment = engine::ui::TextAnchor::MiddleCenter});
    // No child pointer is handed over here, and the component goes on last, when the text child is
    // already in place.
    root.AddComponent<UIBet>();
}

void BuildBetGainAnim(GameObject& root, const nlohmann::json& /*data*/) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1920});
    GameObject& num = Child(root, "Num", {200, 120});
    // The icon hangs under "Num" and the text under the icon, so moving "Num" carries both, while
    // moving the icon leaves "Num" where it is.
    GameObject& icon = Child(num, "Icon", {120, 120});
    icon.AddComponent<engine::ui::Image>();
    engine::ui::Text& text =
        TextChild(icon, "Text", {120, 60}, {.fontSize = 40, .alignment = engine::ui::TextAnchor::MiddleCenter});
    auto* window = root.AddComponent<UIBetGainAnim>();
    window->_transNum = &num.transform();
    window->_transIcon = &Rect(icon);
    window->_txtMultiple = &text;
}

// Makes one input row: an image, the field and the text it writes to. Rows are 60 high and the
// callers step `y` by 90, which leaves 30 between neighbours, as from 360 to 270.
engine::ui::InputField* Field(GameObject& parent, const char* name, float y) {
    GameObject& go = Child(parent, name, {300, 60});
    Rect(go).set_anchoredPosition({0, y});
    go.AddComponent<engine::ui::Image>();
    auto* field = go.AddComponent<engine::ui::InputField>();
    field->set_textComponent(&TextChild(go, "Text", {300, 60}, {.fontSize = 28}));
    return field;
}

void BuildTestSlot(GameObject& root, const nlohmann::json& /*data*/) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({640, 900});
    GameObject& content = Child(root, "Content", {640, 900});
    auto* panel = root.AddComponent<UITestSlot>();
    panel->_contentTrans = &Rect(content);
    panel->_leastTimeField = Field(content, "LeastTime", 360);
    panel->_startTime1 = Field(content, "StartTime1", 270);
    panel->_startTime2 = Field(content, "StartTime2", 180);
    panel->_startTime3 = Field(content, "StartTime3", 90);
    panel->_scapeTimeField = Field(content, "ScapeTime1", 0);
    panel->_scapeTimeField2 = Field(content, "ScapeTime2", -90);
    panel->_speedField = Field(content, "Speed", -180);
    GameObject& start = PrefabBuilder::ButtonChild(content, "StartBtn", {200, 80});
    Rect(start).set_anchoredPosition({0, -300});
    panel->_startBtn = start.GetComponent<engine::ui::Button>();
    // A child of the root, not of "Content", so hiding or moving the content leaves this button in
    // place. With centred anchors its width of 80 at x -360 runs from -400 to -320, touching the
    // left edge of the 640 wide panel.
    GameObject& toggle = PrefabBuilder::ButtonChild(root, "SwitchBtn", {80, 80});
    Rect(toggle).set_anchoredPosition({-360, 0});
    panel->_switchButton = toggle.GetComponent<engine::ui::Button>();
}

}  // namespace

void RegisterSlotPrefabs() {
    engine::assets::PrefabRegistry::Register(UIBet::AssetPath, &BuildBet);
    engine::assets::PrefabRegistry::Register(UIBetGainAnim::AssetPath, &BuildBetGainAnim);
    engine::assets::PrefabRegistry::Register(UITestSlot::AssetPath, &BuildTestSlot);
}

}  // namespace game::slot
