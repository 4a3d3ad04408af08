/*
 * Builds two profile windows from code, one with dropdowns and input fields for editing and one
 * that shows the same kind of details as plain text, and registers each builder under its window's
 * asset path. Small helpers make the nameplate, dropdowns, fields and frame editor; the builders
 * place these and store pointers to them in the window component. Some parts, such as the dropdown
 * labels and the frame flags, get a name but no pointer here, so their names and nesting matter as
 * much as the links. Neither builder reads the data it is given.
 */
#include "screens/social/ProfilePrefabs.h"

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/settings/Dropdown.h"
#include "screens/social/HeadFrameEditor.h"
#include "screens/social/HeadFrameSelectItem.h"
#include "screens/social/UIUserInfoCard.h"
#include "screens/social/UIUserInfoShow.h"
#include "ui/DisableInputEmoji.h"
#include "ui/PlayerInfoUI.h"
#include "ui/PrefabParts.h"
#include "ui/TapShowItem.h"
#include "ui/WindowIds.h"

namespace game {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;
// Beside the builder's own, not hidden by the one for pointers below.
using PrefabBuilder::At;

// Places a part by its offset from the parent's centre.
template <class T>
T* At(T* component, float x, float y) {
    // Moves the component's object and returns the same pointer, so a part can be made, placed and
    // stored in one expression. The component must not be null.
    At(component->gameObject(), x, y);
    return component;
}

// The nameplate: the name text with the head (its picture is put on when shown), its
// frame beside it and the star badge under the frame.
PlayerInfoUI* Nameplate(GameObject& parent) {
    // The head, frame and badge are children of the name text, so moving the name moves them all.
    // Their offsets count from it: with the name at 60, 520, the head's -260 puts it at -200, 520
    // in the window.
    auto& name = TextChild(parent, "Nick", {300, 60});
    At(name.gameObject(), 60, 520);
    auto* nick = name.gameObject().AddComponent<PlayerInfoUI>();
    nick->headFrameImage = At(Image(name.gameObject(), "HeadFrame", {120, 120}), -260, 0);
    nick->headImage = &At(ImageChild(name.gameObject(), "Head", {100, 100}), -260, 0);
    GameObject& badge = At(ImageChild(name.gameObject(), "StarBar", {110, 36}), -260, -70);
    auto* star = badge.AddComponent<PlayerHeadStarItem>();
    // ImageChild has already given the badge its picture, so the star item takes that one, while
    // the layout group is added here.
    star->_starBarImage = badge.GetComponent<engine::ui::Image>();
    star->_group = badge.AddComponent<engine::ui::HorizontalLayoutGroup>();
    star->_starNumText = &TextChild(badge, "Num", {80, 32}, {.fontSize = 22});
    nick->starItem = star;
    return nick;
}

// Makes a dropdown with its caption. No pointer to the caption is handed over here; it is tied to
// the dropdown only as its child "Label".
Dropdown* Choice(GameObject& parent, const char* name) {
    GameObject& drop = ImageChild(parent, name, {300, 70});
    TextChild(drop, "Label", {280, 70});
    return drop.AddComponent<Dropdown>();
}

// Makes a one-part input field: a background picture with the text that shows what is typed. The
// field is told which text to write to, so the child's name plays no part in that link.
engine::ui::InputField* Field(GameObject& parent, const char* name) {
    GameObject& go = ImageChild(parent, name, {560, 70});
    auto* field = go.AddComponent<engine::ui::InputField>();
    field->set_textComponent(&TextChild(go, "Text", {540, 70}));
    // What is typed here is shown to other players: emoji are kept out.
    go.AddComponent<DisableInputEmoji>();
    return field;
}

// Builds the template for one head frame in the selector. The frame is 130 in a button of 140,
// leaving a border of 5 on each side. All four state flags start hidden, and so does the template
// itself.
GameObject& FrameItem(GameObject& parent) {
    GameObject& item = ButtonChild(parent, "FrameItem", {140, 140});
    Image(item, "Frame", {130, 130});
    for (const char* flag : {"SelectedFlag", "LockedFlag", "UsingFlag", "NewFlag"})
        ImageChild(item, flag, {36, 36}).SetActive(false);
    item.AddComponent<HeadFrameSelectItem>();
    item.SetActive(false);
    return item;
}

// Builds the frame editor: a button that carries a red dot, and a selector panel with the chosen
// frame's name, its description and a grid of frames.
HeadFrameEditor* FrameEditor(GameObject& parent) {
    GameObject& root = Child(parent, "HeadFrameEditor", {700, 600});
    // At 1080 by 1920 this area reaches far beyond the editor's own 700 by 600, so a press well
    // outside the selector can land on it. It is made first, to lie under the button and the
    // selector, and starts switched off.
    ButtonChild(root, "SelectorCloseArea", {1080, 1920}).SetActive(false);
    GameObject& main = At(ButtonChild(root, "Button", {240, 80}), 0, -250);
    // The caption does not take presses itself, which leaves them to the button beneath it.
    TextChild(main, "Text", {220, 70}).set_raycastTarget(false);
    At(ImageChild(main, "RedPoint", {30, 30}), 110, 30).SetActive(false);
    GameObject& selector = At(ImageChild(root, "Selector", {680, 400}), 0, 50);
    At(&TextChild(selector, "SelectedName", {400, 50}), 0, 170);
    At(&TextChild(selector, "SelectedDesc", {600, 60}), 0, 110);
    GameObject& frames = At(Child(selector, "Frames", {640, 260}), 0, -60);
    GameObject& content = Child(Child(frames, "Viewport", {640, 300}), "Content", {640, 300});
    content.AddComponent<engine::ui::GridLayoutGroup>();
    selector.AddComponent<TapShowItem>();
    auto* editor = root.AddComponent<HeadFrameEditor>();
    // The template hangs on the editor's root and not in "Content", so the grid does not give it a
    // cell.
    editor->_itemAsset = &FrameItem(root);
    return editor;
}

// Builds the card with editable fields. Parts are made and placed first and kept in locals, then
// the window component is added and linked to them.
void BuildUserInfoCard(GameObject& root, const nlohmann::json&) {
    WindowRoot(root, {900, 1400});
    auto* close = At(&ButtonOf(LabelledButton(root, "CloseBtn", "X", {80, 80})), 400, 650);
    auto* nick = Nameplate(root);
    auto* gender = At(Choice(root, "Gender"), -200, 400);
    auto* constellation = At(Choice(root, "Constellation"), 200, 400);
    auto* signature = At(Field(root, "Signature"), 0, 300);
    auto* address = At(Field(root, "Address"), 0, 200);
    auto* social = At(Field(root, "SocialCount"), 0, 100);
    auto* unionFlag = At(Image(root, "UnionFlag", {60, 60}), -200, 0);
    auto& unionName = *At(&TextChild(root, "UnionName", {300, 50}), 60, 0);
    auto* genderIcon = At(Image(root, "GenderIcon", {40, 40}), -400, 400);
    auto* nameGenderIcon = At(Image(root, "NameGenderIcon", {30, 30}), 250, 520);
    auto* constellationIcon = At(Image(root, "ConstellationIcon", {60, 60}), 400, 400);
    // The gender dropdown is 300 wide around -200, so it runs from -350 to -50, and the arrow at
    // -80 sits inside its right end.
    GameObject& arrow = At(ImageChild(root, "GenderArrow", {30, 30}), -80, 400);
    auto* editor = FrameEditor(root);
    // The whole editor moves down by 350, so its button at -250 inside ends up at -600 in the
    // window, whose lower edge is at -700.
    At(editor->gameObject(), 0, -350);
    ScalePopup(root);
    auto* window = root.AddComponent<UIUserInfoCard>();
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

// Builds the card that only shows details. The window component is added first here, so each part
// is linked as it is made.
void BuildUserInfoShow(GameObject& root, const nlohmann::json&) {
    WindowRoot(root, {900, 1200});
    auto* window = root.AddComponent<UIUserInfoShow>();
    window->_nickInfo = Nameplate(root);
    window->_uidText = At(&TextChild(root, "Uid", {300, 40}), 60, 460);
    window->_rankText = At(&TextChild(root, "Rank", {300, 40}), 60, 400);
    window->_placeText = At(&TextChild(root, "Place", {300, 40}), -200, 200);
    window->_socialCountText = At(&TextChild(root, "SocialCount", {300, 40}), 200, 200);
    window->_constellationText = At(&TextChild(root, "Constellation", {300, 40}), -200, 120);
    window->_signatureText = At(&TextChild(root, "Signature", {700, 80}), 0, 20);
    window->_extraTipsText = At(&TextChild(root, "ExtraTips", {700, 60}), 0, -100);
    window->_genderIcon = At(Image(root, "GenderIcon", {40, 40}), 250, 520);
    window->_constellationIcon = At(Image(root, "ConstellationIcon", {60, 60}), -400, 120);
    GameObject& block = At(Child(root, "Union", {600, 60}), 0, 300);
    // The flag, name and copy button are set in a row by this group, which is why they get no
    // offsets of their own.
    block.AddComponent<engine::ui::HorizontalLayoutGroup>();
    window->_unionBlock = &block;
    window->_unionFlag = Image(block, "UnionFlag", {50, 50});
    window->_unionName = &TextChild(block, "UnionName", {300, 50});
    window->_copyUnionBtn = &ButtonOf(LabelledButton(block, "CopyBtn", "Copy", {60, 60}, 20));
    // The press that enlarges the head lies over the nameplate's head picture, which is what
    // it shows: nothing of its own is drawn.
    GameObject& largeHead = At(ButtonChild(root, "LargeHeadBtn", {120, 120}), -200, 520);
    // Zero alpha hides the picture but keeps it there to be pressed. The button stands where the
    // nameplate puts the head, 60 - 260 = -200, and its 120 covers the head's 100 with 10 to spare
    // on each side. Move the nameplate and this must follow.
    largeHead.GetComponent<engine::ui::Image>()->set_color({0, 0, 0, 0});
    window->_largeHeadBtn = &ButtonOf(largeHead);
    // Makes a bottom button whose caption comes from a language key. It captures the root by
    // reference, which is fine because it is called only while this builder runs.
    auto captioned = [&root](const char* name, const char* key, float x) {
        GameObject& button = At(LabelledButton(root, name, "", {240, 90}), x, -400);
        button.transform().Find("Text")->gameObject().AddComponent<Language>()->key = key;
        return &ButtonOf(button);
    };
    window->_visitBtn = captioned("VisitBtn", "UI.UserCardShow.VisitBtn", -150);
    window->_chatBtn = captioned("ChatBtn", "UI.UserCardShow.ChatBtn", 150);
    window->_closeBtn = At(&ButtonOf(LabelledButton(root, "CloseBtn", "X", {80, 80})), 400, 550);
    GameObject& loading = Child(root, "Loading", {120, 120});
    loading.SetActive(false);
    window->_loadingGo = &loading;
    // Both buttons start hidden, so the window has to switch on the ones that apply.
    window->_visitBtn->gameObject().SetActive(false);
    window->_chatBtn->gameObject().SetActive(false);
    ScalePopup(root);
}

}  // namespace

void RegisterProfilePrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register(UIUserInfoCard::AssetPath, &BuildUserInfoCard);
    static_assert(WindowFitsIdV<UIUserInfoShow, WinID::UIUserInfoShow>);
    PrefabRegistry::Register(UIUserInfoShow::AssetPath, &BuildUserInfoShow);
}

}  // namespace game
