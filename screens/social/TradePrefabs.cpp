/*
 * Builds the object trees of the three trade windows in code and registers one builder per window
 * under its asset path. A builder adds the window component to the root, then fills that
 * component's public references with the children it has just made, so the window finds its parts
 * without a search. Small helpers make the shared pieces: the frame, captions, head blocks, slots
 * and the prop chooser. Order matters: Frame must run before Caption, which looks its buttons up
 * by path, and a chooser must exist before the slots that point to it.
 */
#include "screens/social/TradePrefabs.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/social/PropChooseComponet.h"
#include "screens/social/UIDonatePanle.h"
#include "screens/social/UITradeFriendList.h"
#include "screens/social/UITradePanel.h"
#include "screens/social/UITradePropChoose.h"
#include "ui/FriendsList.h"
#include "ui/PlayerInfoUI.h"
#include "ui/PrefabParts.h"
#include "ui/UISmallWin.h"
#include "ui/WindowIds.h"

namespace game {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

constexpr engine::Vector2 kButton{220, 90};
constexpr engine::Vector2 kLabel{200, 60};

// The small-window frame; the dialog's content goes under its "Content".
GameObject& Frame(GameObject& root) {
    // The large button and the "Buttons" row sit at the same height, -430; a window that needs
    // just the single button turns the row off, as BuildDonatePanel does. Captions give up
    // raycasts so that a press lands on the button beneath. The returned "Content" is where the
    // caller hangs its own parts.
    WindowRoot(root);
    GameObject& frame = ImageChild(root, "UISmallWin", {860, 1000});
    At(TextChild(frame, "Title", {700, 60}).gameObject(), 0, 450);
    At(LabelledButton(frame, "CloseBtn", "X", {80, 80}), 400, 470);
    GameObject& content = Child(frame, "Content", {800, 760});
    TextChild(At(ButtonChild(frame, "LargeBtn", kButton), 0, -430), "Text", kLabel).set_raycastTarget(false);
    GameObject& row = At(Child(frame, "Buttons", {700, 90}), 0, -430);
    TextChild(At(ButtonChild(row, "LeftBtn", kButton), -200, 0), "Text", kLabel).set_raycastTarget(false);
    TextChild(At(ButtonChild(row, "RightBtn", kButton), 200, 0), "Text", kLabel).set_raycastTarget(false);
    frame.AddComponent<UISmallWin>();
    return content;
}

// A button's caption of the asset's own, which the window may change afterwards.
void Caption(GameObject& root, const char* button, const char* key) {
    // The path is relative to the frame, so "Buttons/LeftBtn" becomes
    // "UISmallWin/Buttons/LeftBtn/Text". The button must be one that Frame has made, because the
    // result of Find is used unchecked.
    root.transform().Find(std::string("UISmallWin/") + button + "/Text")->gameObject().AddComponent<Language>()->key = key;
}

// A button whose caption comes from the language pack.
engine::ui::Button& KeyedButton(GameObject& parent, const char* name, const char* key, engine::Vector2 size) {
    // The label starts empty and the Language component added to its "Text" child carries the key.
    // This relies on LabelledButton naming that child "Text".
    GameObject& button = LabelledButton(parent, name, "", size);
    button.transform().Find("Text")->gameObject().AddComponent<Language>()->key = key;
    return ButtonOf(button);
}

// The PlayerInfoUI sits on the text object itself, with the head frame as its child, so moving the
// returned component's object moves the whole block. It starts on the left at x -200; callers move
// the friend's block to x 200.
PlayerInfoUI* HeadBlock(GameObject& parent, const char* name) {
    auto& text = TextChild(parent, name, {300, 60});
    At(text.gameObject(), -200, 280);
    auto* info = text.gameObject().AddComponent<PlayerInfoUI>();
    info->headFrameImage = ImageChild(text.gameObject(), "HeadFrame", {120, 120}).GetComponent<engine::ui::Image>();
    return info;
}

// Returns the chooser switched off, with its references filled. One chooser can serve several
// slots, since each slot merely keeps a reference to it.
UITradePropChoose* Chooser(GameObject& parent) {
    GameObject& root = ImageChild(parent, "PropChoose", {700, 500});
    auto* chooser = root.AddComponent<UITradePropChoose>();
    chooser->_bgBtn = &ButtonOf(ButtonChild(root, "Bg", {1080, 1920}));
    chooser->_titleText = &TextChild(root, "Title", {600, 60});
    GameObject& grid = Child(root, "Grid", {660, 400});
    grid.AddComponent<engine::ui::GridLayoutGroup>();
    chooser->_grid = &grid.transform();
    // The cell template hangs under the chooser's root and not under the grid, so the grid layout
    // gives it no place of its own. It is switched off below once its parts are wired.
    GameObject& cell = ButtonChild(root, "Cell", {120, 120});
    auto* item = cell.AddComponent<TradePropChooseItem>();
    item->_cellBtn = cell.GetComponent<engine::ui::Button>();
    item->_numText = &TextChild(cell, "Num", {40, 40});
    item->_countText = &TextChild(cell, "Count", {60, 40});
    item->_icon = ImageChild(cell, "Icon", {100, 100}).GetComponent<engine::ui::Image>();
    GameObject& mark = ImageChild(cell, "FromFriend", {40, 40});
    mark.SetActive(false);
    item->_friendMark = &mark;
    cell.SetActive(false);
    chooser->_cellTemplate = &cell;
    root.SetActive(false);
    return chooser;
}

// Builds one slot at x -200 and ties it to a chooser made beforehand. Callers shift it where
// needed: the friend's slot goes to x 200, the gift panel's single slot to 0.
PropChooseComponet* Slot(GameObject& parent, const char* name, UITradePropChoose* chooser) {
    GameObject& root = At(Child(parent, name, {200, 260}), -200, 0);
    auto* slot = root.AddComponent<PropChooseComponet>();
    // The slot's frame, which the chosen prop or the question mark fills.
    GameObject& button = At(ButtonChild(root, "Button", {180, 180}), 0, 20);
    // The sprite rectangle must match the texture size: 180 by 180 covers the whole of it.
    button.GetComponent<engine::ui::Image>()->set_sprite(engine::assets::Sprite::Create(
        std::make_shared<engine::assets::Texture2D>("propSlot", 180, 180), {0, 0, 180, 180}));
    slot->_showChoosePanelBtn = &ButtonOf(button);
    // The prop's marks lie over its button, whose press opens the choice: they let it through.
    slot->_choosePropIdText = &At(TextChild(root, "Num", {60, 40}), 60, 90);
    slot->_choosePropIdText->set_raycastTarget(false);
    // The button's face: the question mark until a prop is chosen, then the prop's icon.
    engine::ui::Text& question = TextChild(button, "Question", {80, 80}, {.fontSize = 60});
    question.set_text("?");
    question.set_raycastTarget(false);
    slot->_questionGo = &question.gameObject();
    GameObject& icon = ImageChild(button, "Icon", {160, 160});
    // The slot starts without a prop, so the icon is off while the question mark stays on.
    icon.SetActive(false);
    slot->_choosePropImg = icon.GetComponent<engine::ui::Image>();
    slot->_choosePropImg->set_raycastTarget(false);
    GameObject& tip = At(Child(root, "Tip", {200, 50}), 0, 20);
    slot->_choosePropTipGo = &tip;
    slot->_choosePropTipText = &TextChild(tip, "Text", {200, 50});
    slot->_choosePropTipText->set_raycastTarget(false);
    // The count left stands under the button.
    slot->_selfLeftPropNumText = &At(TextChild(root, "LeftNum", {200, 40}), 0, -100);
    // Both slots of the trade panel receive the same chooser here, while the gift panel's slot has
    // one to itself.
    slot->_tradePropChoosePanel = chooser;
    return slot;
}

// Builds the row template with both the send and the trade button in place. Union name and flag
// share one parent, so they can be switched together. The row is left inactive because it is a
// pattern for copies and not an entry of the list.
GameObject& FriendRow(GameObject& parent) {
    GameObject& row = Child(parent, "Item", {640, 120});
    auto* item = row.AddComponent<TradeFriendItem>();
    item->nick = TextChild(row, "Name", {240, 50}).gameObject().AddComponent<PlayerInfoUI>();
    GameObject& group = Child(row, "Union", {200, 50});
    item->_unionGroup = &group;
    item->_unionNameText = &TextChild(group, "UnionName", {150, 40});
    item->_unionFlagImage = ImageChild(group, "UnionFlag", {40, 40}).GetComponent<engine::ui::Image>();
    item->_sendBtn = &KeyedButton(row, "SendBtn", "Trade.SendPanel.SendBtn", {140, 80});
    item->_tradeBtn = &KeyedButton(row, "TradeBtn", "UI.TradePanel.Title", {140, 80});
    row.SetActive(false);
    return row;
}

void BuildTradeFriendList(GameObject& root, const nlohmann::json&) {
    WindowRoot(root, {720, 1300});
    auto* window = root.AddComponent<UITradeFriendList>();
    window->_closeBtn = &ButtonOf(LabelledButton(root, "CloseBtn", "X", {80, 80}));
    At(window->_closeBtn->gameObject(), 320, 610);
    window->_shareBtn = &KeyedButton(root, "ShareBtn", "UI.TradeFriendList.ShareBtn", {200, 80});
    At(window->_shareBtn->gameObject(), -200, -600);
    window->_joinGroupBtn = &KeyedButton(root, "JoinGroupBtn", "JoinFbGroup.Join", {200, 80});
    At(window->_joinGroupBtn->gameObject(), 200, -600);
    // The text and the invite button are children of the notice, so switching this one object
    // shows or hides both.
    GameObject& notice = Child(root, "NoFriend", {600, 300});
    window->_noFriendText = &TextChild(At(Child(notice, "Tip", {600, 120}), 0, 60), "Text", {600, 120});
    window->_inviteBtn = &KeyedButton(notice, "InviteBtn", "UI.MyFriends.InviteBtn", {260, 90});
    At(window->_inviteBtn->gameObject(), 0, -100);
    window->_noFriendGo = &notice;
    GameObject& list = Child(root, "FriendList", {640, 1000});
    auto* wrapper = list.AddComponent<FriendsListWrapper>();
    // The template is made under the window's root, beside the list and not inside it, so it isn't
    // among the list's own children.
    wrapper->itemPrefab = &FriendRow(root);
    window->_friendsListWrapper = wrapper;
    // Rows decide their buttons by the flow's source when made: a fresh list each time.
    window->_destroyAtClose = true;
    ScalePopup(root);
}

// HeadBlock and Slot both place their result on the left, so only the friend's parts are moved:
// the head block from x -200 to 200 at height 280, the slot from x -200 to 200 at height 0.
void BuildTradePanel(GameObject& root, const nlohmann::json&) {
    GameObject& content = Frame(root);
    Caption(root, "LargeBtn", "UI.TradePanel.RequestBtn");
    Caption(root, "Buttons/LeftBtn", "AngryBirdTrade.RefuseTradeBtn");
    Caption(root, "Buttons/RightBtn", "AngryBirdTrade.AgreeTradeBtn");
    auto* window = root.AddComponent<UITradePanel>();
    window->_bottomDesText = &TextChild(At(Child(content, "Bottom", {760, 80}), 0, -300), "Description", {760, 80});
    window->_selfInfo = HeadBlock(content, "SelfInfo");
    window->_friendInfo = HeadBlock(content, "FriendInfo");
    At(window->_friendInfo->gameObject(), 200, 280);
    // Made under the root and not under the frame's content, so it is no child of either slot it
    // serves.
    UITradePropChoose* chooser = Chooser(root);
    window->_selfChoose = Slot(content, "SelfProp", chooser);
    window->_friendChoose = Slot(content, "FriendProp", chooser);
    At(window->_friendChoose->gameObject(), 200, 0);
    ScalePopup(root);
}

void BuildDonatePanel(GameObject& root, const nlohmann::json&) {
    GameObject& content = Frame(root);
    // Only the large button is used here, so the pair at the same height is switched off.
    root.transform().Find("UISmallWin/Buttons")->gameObject().SetActive(false);
    Caption(root, "LargeBtn", "Trade.SendPanel.SendBtn");
    auto* window = root.AddComponent<UIDonatePanle>();
    window->_selfInfo = HeadBlock(content, "SelfInfo");
    window->_friendInfo = HeadBlock(content, "FriendInfo");
    At(window->_friendInfo->gameObject(), 200, 280);
    window->_sendChoose = Slot(content, "SendProp", Chooser(root));
    // The single slot is moved from its default x of -200 to the middle.
    At(window->_sendChoose->gameObject(), 0, 0);
    ScalePopup(root);
}

}  // namespace

void RegisterTradePrefabs() {
    using engine::assets::PrefabRegistry;
    // These checks tie each window class to its id at compile time, so a mismatch stops the build.
    // The class UIDonatePanle and the id UIDonatePanel are spelled differently; keep both
    // spellings.
    static_assert(WindowFitsIdV<UITradeFriendList, WinID::UITradeFriendList>);
    static_assert(WindowFitsIdV<UITradePanel, WinID::UITradePanel>);
    static_assert(WindowFitsIdV<UIDonatePanle, WinID::UIDonatePanel>);
    PrefabRegistry::Register(UITradeFriendList::AssetPath, &BuildTradeFriendList);
    PrefabRegistry::Register(UITradePanel::AssetPath, &BuildTradePanel);
    PrefabRegistry::Register(UIDonatePanle::AssetPath, &BuildDonatePanel);
}

}  // namespace game
