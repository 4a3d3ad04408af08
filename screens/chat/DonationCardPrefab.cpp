/*
 * Builds the card item that a card donation row keeps as its prefab, with a button on the root and
 * the selection background, name and count handed to a single component.
 */
#include <string>

#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/chat/UIUnionDonationCardItem.h"

namespace game {

using engine::GameObject;
using namespace PrefabBuilder;

UIUnionDonationCardItem& BuildDonationCardItem(GameObject& parent, const std::string& name) {
    GameObject& item = ButtonChild(parent, name, {180, 240});
    // Larger than the item by 10 each way, so a rim of 5 shows around it once switched on.
    GameObject& select = ImageChild(item, "SelectBg", {190, 250});
    select.SetActive(false);
    GameObject& content = Child(item, "Content", {180, 240});
    engine::ui::Text& cardName = TextChild(content, "Name", {170, 40}, {.fontSize = 22});
    At(cardName.gameObject(), 0, -90);
    engine::ui::Text& num = TextChild(content, "Num", {60, 40}, {.fontSize = 22});
    At(num.gameObject(), 60, 100);
    auto* component = item.AddComponent<UIUnionDonationCardItem>();
    component->_selectBgGO = &select;
    component->_button = item.GetComponent<engine::ui::Button>();
    component->_nameText = &cardName;
    component->_numText = &num;
    return *component;
}

}  // namespace game
