/*
 * Builds the received-donations window as a tree of objects in code and registers the builder
 * under the window's asset path. Registration only stores the function; the tree is made when the
 * builder is called with a root. The window component comes last, once the card template it refers
 * to exists.
 */
#include "screens/union/UnionDonatePrefabs.h"

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/chat/UIUnionDonationCardItem.h"
#include "screens/union/UIUnionReceiveDotation.h"
#include "ui/PlayerInfoUI.h"
#include "ui/PrefabParts.h"
#include "ui/UISmallWin.h"
#include "ui/WindowIds.h"

namespace game {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

void BuildReceiveDotation(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& frame = Child(root, "UISmallWin", {700, 620});
    frame.AddComponent<engine::ui::Image>();
    TextChild(frame, "Title", {560, 40}).gameObject().AddComponent<Language>()->key = "Union.Dotation.Receive.Title";
    At(LabelledButton(frame, "CloseBtn", "X", {90, 90}), 310, 270);
    GameObject& content = Child(frame, "Content", {620, 480});
    frame.AddComponent<UISmallWin>();

    GameObject& prop = At(Child(content, "Prop", {160, 160}), 0, 120);
    // The preview's icon and number are wired by reference here, while SubKey is only created.
    auto* preview = prop.AddComponent<RewardPreviewItem>();
    preview->_iconImage = ImageChild(prop, "Icon", {140, 140}).GetComponent<engine::ui::Image>();
    preview->_numText = &TextChild(prop, "Num", {140, 40});
    At(TextChild(prop, "SubKey", {60, 40}, {.fontSize = 26}).gameObject(), 50, 50);

    GameObject& info = At(Child(content, "Info", {620, 200}), 0, -120);
    GameObject& friendInfo = Child(info, "FriendInfo", {400, 80});
    GameObject& name = Child(friendInfo, "Name", {300, 40});
    name.AddComponent<engine::ui::Text>();
    auto* player = name.AddComponent<PlayerInfoUI>();
    player->headImage = &ImageChild(friendInfo, "Head", {80, 80});
    At(TextChild(info, "Tips", {600, 80}, {.fontSize = 26}).gameObject(), 0, -70);

    // An empty holder at the same spot as Prop, (0, 120), so the two cover each other if both are
    // on.
    At(Child(content, "DonationCard", {200, 260}), 0, 120);

    GameObject& templates = Child(root, "Templates", {0, 0});
    // The inactive parent keeps the card template out of sight, whatever the card's own state.
    templates.SetActive(false);
    auto& card = BuildDonationCardItem(templates, "CardItem");

    ScalePopup(root);
    auto* window = root.AddComponent<UIUnionReceiveDotation>();
    // The only reference handed to the window here. Before renaming another node, check whether
    // the window looks it up by name.
    window->_cardItem = &card;
}

}  // namespace

void RegisterUnionDonatePrefabs() {
    // Stops the build if the window class and its id no longer match.
    static_assert(WindowFitsIdV<UIUnionReceiveDotation, WinID::UIUnionReceiveDotation>);
    engine::assets::PrefabRegistry::Register(UIUnionReceiveDotation::AssetPath, &BuildReceiveDotation);
}

}  // namespace game
