/*
 * Builds the share offer and the quiet-message friend list as windows in code, and registers each
 * builder under its asset path. Both builders work in the same order: the children first, then the
 * scale popup, then the window component, which is given pointers to the parts it uses. A part
 * added to a window thus needs both a child and an assignment at the end of its builder. The
 * friend list also carries one hidden row, made by QuietRow, as the template for its entries.
 */
#include "screens/social/SharePrefabs.h"

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/social/FriendSrcIcon.h"
#include "screens/social/UIQuietMessageListPanel.h"
#include "screens/social/UISocialShare.h"
#include "ui/ListViewPrefab.h"
#include "ui/PlayerInfoUI.h"
#include "ui/PrefabParts.h"
#include "ui/SelectAllMainToggle.h"
#include "ui/VirtualList.h"
#include "ui/WindowIds.h"

namespace game {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

// The JSON argument is unused. The parts are kept in local pointers because the window component
// that receives them is added only at the end.
void BuildSocialShare(GameObject& root, const nlohmann::json&) {
    WindowRoot(root, {720, 900});
    auto& title = TextChild(root, "Title", {600, 80});
    auto& share = TextChild(root, "ShareText", {600, 160});
    auto& ways = TextChild(root, "ShareWayText", {600, 80});
    auto* close = &ButtonOf(LabelledButton(root, "CloseBtn", "X", {80, 80}));
    auto* dialogue = &ButtonOf(ButtonChild(root, "DialogueBtn", {300, 90}));
    auto* messenger = &ButtonOf(ButtonChild(root, "ShareBtn", {300, 90}));
    ScalePopup(root);
    auto* window = root.AddComponent<UISocialShare>();
    window->_title = &title;
    window->_shareText = &share;
    window->_shareWayText = &ways;
    window->_closeBtn = close;
    window->_sendDialogueBtn = dialogue;
    window->_sendShareBtn = messenger;
}

// Makes the friend row and wires its item script, then returns the row so that the caller can set
// it as the window's template.
GameObject& QuietRow(GameObject& parent) {
    GameObject& row = ButtonChild(parent, "Item", {600, 100});
    GameObject& select = Child(row, "Select", {60, 60});
    GameObject& mark = Child(select, "Mark", {50, 50});
    // The mark takes no raycasts, so a tap on it is left to the row's button.
    mark.AddComponent<engine::ui::Image>()->set_raycastTarget(false);
    auto* mark_toggle = mark.AddComponent<SelectAllSubToggle>();
    GameObject& name = Child(row, "Name", {300, 50});
    name.AddComponent<engine::ui::Text>();
    auto* nick = name.AddComponent<PlayerInfoUI>();
    GameObject& src = Child(row, "FriendSrc", {36, 36});
    src.AddComponent<engine::ui::Image>();
    auto* srcIcon = src.AddComponent<FriendSrcIcon>();
    auto& unionName = TextChild(row, "UnionName", {200, 40});
    GameObject& flag = Child(row, "UnionFlag", {40, 40});
    auto* flagImage = flag.AddComponent<engine::ui::Image>();
    auto* item = row.AddComponent<UIQuietMessageListItem>();
    item->_selectToggle = mark_toggle;
    item->_nick = nick;
    item->_srcIcon = srcIcon;
    item->_unionNameText = &unionName;
    item->_unionFlagImage = flagImage;
    // ButtonChild has already put a button on the row, so that one is fetched and no second one is
    // added.
    item->_itemBtn = row.GetComponent<engine::ui::Button>();
    // The template is a child of the window, not of the list's content, and would show as a stray
    // row if left active.
    row.SetActive(false);
    return row;
}

void BuildQuietMessageList(GameObject& root, const nlohmann::json&) {
    // Title and close on top, the select-all above the list, the tip and the two buttons
    // beneath it: laid at the window's centre, the list's rows took their taps.
    WindowRoot(root, {720, 1200});
    auto& title = At(TextChild(root, "Title", {600, 80}), 0, 540);
    auto& tip = At(TextChild(root, "BottomTip", {600, 80}), 0, -430);
    // Makes a button with an empty label and puts a language key on its text. It relies on
    // LabelledButton naming that child "Text", since the result of Find is used unchecked.
    auto captioned = [&root](const char* name, const char* key, float x) {
        GameObject& button = At(LabelledButton(root, name, "", {300, 90}), x, -530);
        button.transform().Find("Text")->gameObject().AddComponent<Language>()->key = key;
        return &ButtonOf(button);
    };
    auto* send = captioned("SendBtn", "UI.quietMessage.SendBtn", 170);
    auto* close = &ButtonOf(At(LabelledButton(root, "CloseBtn", "X", {80, 80}), 320, 540));
    // Cancel and send mirror each other: at 170 either side and 300 wide, they span -320 to -20
    // and 20 to 320, which leaves a gap of 40.
    auto* cancel = captioned("CancelBtn", "Common.cancel", -170);
    GameObject& selectAll = At(ImageChild(root, "SelectAll", {60, 60}), -300, 460);
    selectAll.AddComponent<engine::ui::Toggle>();
    auto* selectAllToggle = selectAll.AddComponent<SelectAllMainToggle>();
    // The list finds the scroll view on its own object: a reference set here would not
    // follow the window into its copy.
    auto* virtualList = &PrefabBuilder::ListView(root, "FriendScroll", {600, 800});
    // At 20 and 800 high the list spans -380 to 420. The tip's top edge is at -390 and the lower
    // edge of the select-all at 430, so 10 is left on both sides; a taller list would overlap
    // them.
    At(virtualList->gameObject(), 0, 20);
    GameObject& row = QuietRow(root);
    ScalePopup(root);
    auto* window = root.AddComponent<UIQuietMessageListPanel>();
    window->_tittleText = &title;
    window->_bottomTipText = &tip;
    window->_sendQuietBtn = send;
    window->_closeBtn = close;
    window->_cancelBtn = cancel;
    window->_selectAllToggle = selectAllToggle;
    window->_vList = virtualList;
    // The hidden row is passed as an object, while the other parts are passed as components.
    window->_itemTemplate = &row;
}

}  // namespace

void RegisterSharePrefabs() {
    using engine::assets::PrefabRegistry;
    // These checks run at compile time, so a class paired with the wrong window id does not build.
    static_assert(WindowFitsIdV<UISocialShare, WinID::UISocialShare>);
    static_assert(WindowFitsIdV<UIQuietMessageListPanel, WinID::UIQuietMessageListPanel>);
    PrefabRegistry::Register(UISocialShare::AssetPath, &BuildSocialShare);
    PrefabRegistry::Register(UIQuietMessageListPanel::AssetPath, &BuildQuietMessageList);
}

}  // namespace game
