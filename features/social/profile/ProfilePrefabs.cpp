/*
 * Builds the object trees of the editable profile card and the read-only profile view in code, and
 * registers both builders under the windows' asset paths. Small helpers make the shared parts,
 * such as the nameplate, and return the component the window needs. Each builder then stores those
 * components in the window's fields, so a part and its field have to be kept in step.
 */
#include "features/social/profile/ProfilePrefabs.h"

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/settings/Dropdown.h"
#include "features/social/HeadImage.h"
#include "features/social/profile/HeadFrameEditor.h"
#include "features/social/profile/HeadFrameSelectItem.h"
#include "features/social/profile/UIUserInfoCard.h"
#include "features/social/profile/UIUserInfoShow.h"
#include "ui/PlayerInfoUI.h"
#include "ui/Popup.h"
#include "ui/TapShowItem.h"

namespace game {

namespace {

using engine::GameObject;
using PrefabBuilder::ButtonChild;
using PrefabBuilder::Child;
using PrefabBuilder::ImageChild;
using PrefabBuilder::TextChild;

engine::ui::Button* Button(GameObject& parent, const char* name, engine::Vector2 size) {
    return ButtonChild(parent, name, size).GetComponent<engine::ui::Button>();
}

engine::ui::Image* Image(GameObject& parent, const char* name, engine::Vector2 size) {
    return ImageChild(parent, name, size).GetComponent<engine::ui::Image>();
}

// The nameplate: the name text with the head and its frame beside it.
PlayerInfoUI* Nameplate(GameObject& parent) {
    // Head and frame are children of the name text, so they move and hide with it. The frame is
    // 120 wide against the head's 100, which leaves 10 units on each side when both are centred.
    auto& name = TextChild(parent, "Nick", {300, 60});
    auto* nick = name.gameObject().AddComponent<PlayerInfoUI>();
    nick->headFrameImage = Image(name.gameObject(), "HeadFrame", {120, 120});
    GameObject& head = ImageChild(name.gameObject(), "Head", {100, 100});
    head.AddComponent<HeadImage>();
    nick->headImage = &head;
    return nick;
}

Dropdown* Choice(GameObject& parent, const char* name) {
    GameObject& drop = ImageChild(parent, name, {300, 70});
    TextChild(drop, "Label", {280, 70});
    return drop.AddComponent<Dropdown>();
}

engine::ui::InputField* Field(GameObject& parent, const char* name) {
    GameObject& go = ImageChild(parent, name, {560, 70});
    auto* field = go.AddComponent<engine::ui::InputField>();
    // The field shows its content in this child, so the two must be linked by hand; the text is 20
    // units narrower than the box.
    field->set_textComponent(&TextChild(go, "Text", {540, 70}));
    return field;
}

GameObject& FrameItem(GameObject& parent) {
    GameObject& item = ButtonChild(parent, "FrameItem", {140, 140});
    Image(item, "Frame", {130, 130});
    // The flags begin hidden, so a fresh item claims no state until code turns one on.
    for (const char* flag : {"SelectedFlag", "LockedFlag", "UsingFlag", "NewFlag"})
        ImageChild(item, flag, {36, 36}).SetActive(false);
    item.AddComponent<HeadFrameSelectItem>();
    // This is the pattern for the items, not an item to be seen; a copy starts inactive as well
    // and has to be switched on.
    item.SetActive(false);
    return item;
}

HeadFrameEditor* FrameEditor(GameObject& parent) {
    // Only the item pattern is handed to the editor as a field. The other parts are known by their
    // names and places in the tree, so look at HeadFrameEditor before renaming or moving one.
    GameObject& root = Child(parent, "HeadFrameEditor", {700, 600});
    // Much larger than the 700 x 600 editor, so it can catch taps around the selector. It starts
    // inactive, or it would get in the way of the card's other controls.
    ButtonChild(root, "SelectorCloseArea", {1080, 1920}).SetActive(false);
    GameObject& main = ButtonChild(root, "Button", {240, 80});
    TextChild(main, "Text", {220, 70});
    ImageChild(main, "RedPoint", {30, 30}).SetActive(false);
    GameObject& selector = ImageChild(root, "Selector", {680, 480});
    TextChild(selector, "SelectedName", {400, 50});
    TextChild(selector, "SelectedDesc", {600, 80});
    GameObject& frames = Child(selector, "Frames", {640, 300});
    GameObject& content = Child(Child(frames, "Viewport", {640, 300}), "Content", {640, 300});
    // The grid arranges the children of Content; the item pattern goes under the root instead, so
    // it takes up no cell.
    content.AddComponent<engine::ui::GridLayoutGroup>();
    selector.AddComponent<TapShowItem>();
    auto* editor = root.AddComponent<HeadFrameEditor>();
    editor->_itemAsset = &FrameItem(root);
    return editor;
}

void BuildUserInfoCard(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({900, 1400});
    auto* close = Button(root, "CloseBtn", {80, 80});
    auto* nick = Nameplate(root);
    auto* gender = Choice(root, "Gender");
    auto* constellation = Choice(root, "Constellation");
    auto* signature = Field(root, "Signature");
    auto* address = Field(root, "Address");
    auto* social = Field(root, "SocialCount");
    auto* unionFlag = Image(root, "UnionFlag", {60, 60});
    auto& unionName = TextChild(root, "UnionName", {300, 50});
    auto* genderIcon = Image(root, "GenderIcon", {40, 40});
    auto* nameGenderIcon = Image(root, "NameGenderIcon", {30, 30});
    auto* constellationIcon = Image(root, "ConstellationIcon", {60, 60});
    GameObject& arrow = ImageChild(root, "GenderArrow", {30, 30});
    auto* editor = FrameEditor(root);
    root.AddComponent<Popup>()->type = PopupType::Scale;
    auto* window = root.AddComponent<UIUserInfoCard>();
    // These references point into the prefab's own tree, not at shared assets, so the parts have
    // to exist by now.
    window->_closeBtn = close;
    window->_nickInfo = nick;
    window->_genderDropdown = gender;
    window->_constellationDropdown = constellation;
    window->_signatureInput = signature;
    window->_addressInput = address;
    window->_socialCountInput = social;
    window->_unionFlag = unionFlag;
    window->_unionName = &unionName;
    window->_genderIcon = genderIcon;
    window->_nameGenderIcon = nameGenderIcon;
    window->_constellationIcon = constellationIcon;
    window->_genderArrow = &arrow;
    window->_headFrameEditor = editor;
}

void BuildUserInfoShow(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({900, 1200});
    // Here the window is added first and gets each part as it is made, so the children stand in
    // the order of these lines.
    auto* window = root.AddComponent<UIUserInfoShow>();
    window->_nickInfo = Nameplate(root);
    window->_uidText = &TextChild(root, "Uid", {300, 40});
    window->_rankText = &TextChild(root, "Rank", {300, 40});
    window->_placeText = &TextChild(root, "Place", {300, 40});
    window->_socialCountText = &TextChild(root, "SocialCount", {300, 40});
    window->_constellationText = &TextChild(root, "Constellation", {300, 40});
    window->_signatureText = &TextChild(root, "Signature", {700, 80});
    window->_extraTipsText = &TextChild(root, "ExtraTips", {700, 60});
    window->_genderIcon = Image(root, "GenderIcon", {40, 40});
    window->_constellationIcon = Image(root, "ConstellationIcon", {60, 60});
    GameObject& block = Child(root, "Union", {600, 60});
    // The row holds the flag, the name and the copy button, 50 + 300 + 60 = 410 of its 600 units
    // before spacing. Hiding the block hides all three.
    block.AddComponent<engine::ui::HorizontalLayoutGroup>();
    window->_unionBlock = &block;
    window->_unionFlag = Image(block, "UnionFlag", {50, 50});
    window->_unionName = &TextChild(block, "UnionName", {300, 50});
    window->_copyUnionBtn = Button(block, "CopyBtn", {60, 60});
    window->_largeHeadBtn = Button(root, "LargeHeadBtn", {140, 140});
    window->_visitBtn = Button(root, "VisitBtn", {240, 90});
    window->_chatBtn = Button(root, "ChatBtn", {240, 90});
    window->_closeBtn = Button(root, "CloseBtn", {80, 80});
    GameObject& loading = Child(root, "Loading", {120, 120});
    loading.SetActive(false);
    window->_loadingGo = &loading;
    // Visit and chat begin hidden, so a profile that allows neither needs no further step.
    window->_visitBtn->gameObject().SetActive(false);
    window->_chatBtn->gameObject().SetActive(false);
    root.AddComponent<Popup>()->type = PopupType::Scale;
}

}  // namespace

void RegisterProfilePrefabs() {
    using engine::assets::PrefabRegistry;
    // Only the addresses of the builders are handed over; a root object is passed in when one is
    // called. Register before a window is opened by its path.
    PrefabRegistry::Register(UIUserInfoCard::AssetPath, &BuildUserInfoCard);
    PrefabRegistry::Register(UIUserInfoShow::AssetPath, &BuildUserInfoShow);
}

}  // namespace game
