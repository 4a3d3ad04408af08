// The friend help list's asset: the list with its help row and invite row, the claim-all
// and close buttons and the empty notice; no art.

#include "screens/social/FriendHelpPrefabs.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/social/UIFriendHelpList.h"
#include "ui/HeadClickUtils.h"
#include "ui/ListViewPrefab.h"
#include "ui/PlayerInfoUI.h"
#include "ui/PrefabParts.h"
#include "ui/VirtualList.h"

namespace game {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

// Builds the help row and gives its components their parts by pointer, so a part renamed or moved
// here stays wired as long as its assignment is kept.
GameObject& HelpRow(GameObject& templates) {
    GameObject& row = Child(templates, "Help", {900, 140});
    // Repeats the 140 of the row's own size, so a layout that reads preferred heights gives the
    // row the space its parts were placed for.
    PreferredHeight(row, 140);
    GameObject& head = At(ButtonChild(row, "Head", {110, 110}), -380, 0);
    GameObject& picture = ImageChild(head, "Picture", {100, 100});
    GameObject& name = At(Child(row, "Name", {300, 40}), -150, 30);
    name.AddComponent<engine::ui::Text>();
    auto* nick = name.AddComponent<PlayerInfoUI>();
    // The picture hangs under Head and not under Name, where this component sits, so it has to be
    // handed over.
    nick->headImage = &picture;
    auto* item = row.AddComponent<UIFriendHelpItem>();
    item->_nick = nick;
    item->_headClick = head.AddComponent<map::HeadClickUtils>();
    item->_msgText = &TextChild(At(Child(row, "Msg", {400, 40}), -100, -25), "Text", {400, 40}, {.fontSize = 22});
    item->_time = &TextChild(At(Child(row, "Time", {200, 40}), 200, 30), "Text", {200, 40}, {.fontSize = 20});
    GameObject& claim = At(ButtonChild(row, "Claim", {180, 90}), 340, -10);
    TextChild(claim, "Text", {160, 60}, {.fontSize = 26, .text = std::string("Claim")});
    item->_claim = &claim;
    // The done mark has the claim button's centre (340, -10) and its height of 90, so one can
    // stand in the other's place. Move them together.
    item->_done = &At(ImageChild(row, "Done", {90, 90}), 340, -10);
    return row;
}

// The JSON argument is unnamed because the layout is fixed in code; it is there for the signature
// the registry takes.
void BuildFriendHelpList(GameObject& root, const nlohmann::json&) {
    WindowRoot(root);
    ScalePopup(root);
    GameObject& panel = Child(root, "Panel", {1000, 1500});
    auto* window = root.AddComponent<UIFriendHelpList>();
    window->_btnClose = At(LabelledButton(panel, "CloseBtn", "X", {90, 90}), 450, 700).GetComponent<engine::ui::Button>();
    GameObject& all = At(ButtonChild(panel, "ClaimAllBtn", {320, 100}), 0, -650);
    TextChild(all, "Text", {300, 60}, {.fontSize = 28, .text = std::string("Claim all")});
    window->_btnClaimAll = all.GetComponent<engine::ui::Button>();
    window->_noMsg = &TextChild(panel, "NoMsg", {600, 80}, {.fontSize = 30}).gameObject();
    VirtualList* list = &ListView(panel, "Scroll", {960, 1200}, FittedRows());
    GameObject& templates = Child(root, "Templates", {0, 0});
    // Only the holder is switched off. The row templates below stay out of sight while keeping
    // their own active flag.
    templates.SetActive(false);
    std::vector<engine::Ref<GameObject>> rows;
    // The help row gets index 0 and the invite row index 1. Code that picks a row prefab by its
    // index depends on this order.
    rows.emplace_back(&HelpRow(templates));
    // The guest's rows alone: the press opens the account binding.
    GameObject& invite = InviteRow(templates);
    // The path is followed without a check, so InviteRow has to go on making a Button child with a
    // Text child inside.
    invite.transform().Find("Button/Text")->gameObject().AddComponent<Language>()->key =
        "UI.MyFriends.BindAccountBtn";
    rows.emplace_back(&invite);
    list->SetItemPrefabs(std::move(rows));
    window->_vList = list;
}

}  // namespace

void RegisterFriendHelpPrefabs() {
    // Passes the builder's address, not a finished window, so registering builds nothing here.
    engine::assets::PrefabRegistry::Register(UIFriendHelpList::AssetPath, &BuildFriendHelpList);
}

}  // namespace game
