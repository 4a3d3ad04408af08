#include "ui/SharedWindowPrefabs.h"

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "core/Language.h"
#include "ui/CanvasHelpers.h"
#include "ui/ClippedColumnPrefab.h"
#include "ui/ListViewPrefab.h"
#include "ui/PlayerInfoUI.h"
#include "ui/Popup.h"
#include "ui/SelectAllMainToggle.h"
#include "ui/UIAskForHelp.h"
#include "ui/RuleItems.h"
#include "ui/UIInform.h"
#include "ui/ConfirmContent.h"
#include "ui/UILittltTip.h"
#include "ui/UISimpleRuleWin.h"
#include "ui/UISmallWin.h"
#include "ui/UIUpgrade.h"
#include "ui/VirtualList.h"
#include "ui/WindowIds.h"

namespace game {

namespace {

using engine::GameObject;
using engine::ui::RectTransform;

using PrefabBuilder::At;
using PrefabBuilder::ButtonChild;
using PrefabBuilder::Child;
using PrefabBuilder::ImageChild;
using PrefabBuilder::LabelledButton;
using PrefabBuilder::TextChild;

// These windows' texts are one line wide; buttons carry their label as a child.
constexpr engine::Vector2 kLine{600, 40};
constexpr engine::Vector2 kButton{200, 80};
const PrefabBuilder::TextStyle kBody{.fontSize = 26};
const PrefabBuilder::TextStyle kSmall{.fontSize = 24};

void BuildRuleWin(GameObject& root, const nlohmann::json& /*data*/) {
    root.AddComponent<RectTransform>()->set_sizeDelta({900, 1300});
    // The close in the top band, the pages in a view under it: long pages scroll within
    // the view and are clipped at its edges, so no line lies over the close.
    At(LabelledButton(root, "CloseBtn", "X", kButton), 340, 590);
    At(PrefabBuilder::ClippedColumn(root, "View", {860, 1100}), 0, -70);

    GameObject& ruleItem = Child(root, "RuleItem", {860, 60});
    TextChild(Child(ruleItem, "Index", {60, 60}), "Text", kLine, kBody);
    TextChild(ruleItem, "Detail", kLine, kBody);
    ruleItem.AddComponent<UIRuleDetailItem>();
    ruleItem.SetActive(false);

    GameObject& line = Child(root, "RuleLine", {860, 60});
    TextChild(line, "detail", kLine, kBody);
    line.SetActive(false);

    GameObject& titleItem = Child(root, "RuleTitleItem", {860, 120});
    GameObject& titleRow = Child(titleItem, "TitleRow", {860, 60});
    TextChild(titleRow, "Index", kLine, kBody);
    TextChild(titleRow, "Title", kLine, kBody);
    titleItem.AddComponent<UIRuleTitlesItem>()->_contentItem = &line;
    titleItem.SetActive(false);

    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UISimpleRuleWin>();
}

void BuildLittleTip(GameObject& root, const nlohmann::json& /*data*/) {
    root.AddComponent<RectTransform>()->set_sizeDelta({420, 120});
    root.AddComponent<engine::ui::Image>();
    TextChild(root, "Content", kLine, kSmall);
    auto* tip = root.AddComponent<UILittltTip>();
    tip->_backButtonType = BackButtonInteractiveType::Ignore;
}

// The banner: the sender's head on the left, the text and the kind icons in the middle,
// the confirm button on the right, where neither covers it.
void BuildInform(GameObject& root, const nlohmann::json& /*data*/) {
    root.AddComponent<RectTransform>()->set_sizeDelta({1000, 220});
    root.AddComponent<CanvasLayout>()->layer = CanvasLayout::Layer::Popup;
    At(TextChild(root, "Content", {560, 100}, kBody), -40, 40).gameObject().AddComponent<ConfirmContent>();
    At(Child(root, "PetIcon", {300, 80}), -40, -55);
    GameObject& confirm = At(ButtonChild(root, "ConfirmBtn", kButton), 370, 0);
    // The banner's own caption, unless its record names another.
    TextChild(confirm, "Text", {180, 60}, kBody).gameObject().AddComponent<Language>()->key = "Common.ok";
    GameObject& head = At(Child(root, "ExtraHead", {120, 120}), -410, 0);
    head.AddComponent<engine::ui::Image>();
    Child(head, "HeadFrame", {130, 130}).AddComponent<engine::ui::Image>();
    auto* popup = root.AddComponent<Popup>();
    popup->type = PopupType::Drop;
    popup->hideMainUI = false;
    popup->disableUnderPopup = false;
    root.AddComponent<UIInform>();
}

void BuildUpgrade(GameObject& root, const nlohmann::json& /*data*/) {
    root.AddComponent<RectTransform>()->set_sizeDelta({900, 900});
    // Title and close along the top, the versions and what's new between, the buttons along
    // the bottom: the what's-new lines took the taps of buttons laid at the window's centre.
    GameObject& frame = Child(root, "UISmallWin", {860, 860});
    // The window's texts are its asset's own; it can show before the server's pack has come.
    const auto keyed = [](engine::ui::Text& label, const char* key) {
        label.gameObject().AddComponent<Language>()->key = key;
    };
    keyed(At(TextChild(frame, "Title", kLine, kBody), 0, 380), "Upgrade.Title");
    At(LabelledButton(frame, "CloseBtn", "X", {80, 80}), 380, 380);
    keyed(TextChild(At(ButtonChild(frame, "LargeBtn", kButton), 0, -350), "Text", kLine, kBody), "Upgrade.UpdateBtn");
    GameObject& row = At(Child(frame, "Buttons", {800, 100}), 0, -350);
    keyed(TextChild(At(ButtonChild(row, "LeftBtn", kButton), -200, 0), "Text", kLine, kBody), "Upgrade.LaterBtn");
    keyed(TextChild(At(ButtonChild(row, "RightBtn", kButton), 200, 0), "Text", kLine, kBody), "Upgrade.UpdateBtn");
    GameObject& content = At(Child(frame, "Content", {800, 600}), 0, 30);
    GameObject& version = Child(content, "VersionInfo", {800, 100});
    TextChild(version, "Current", kLine, kBody);
    TextChild(version, "New", kLine, kBody);
    GameObject& whatsNew = Child(content, "WhatsNew", {800, 400});
    whatsNew.AddComponent<engine::ui::VerticalLayoutGroup>();
    for (const char* name : {"Text1", "Text2", "Text3"}) TextChild(whatsNew, name, kLine, kSmall);
    frame.AddComponent<UISmallWin>();
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UIUpgrade>();
}

// One friend of the ask-for-help list: the row is its own button (it flips the mark).
GameObject& AskForHelpRow(GameObject& templates) {
    GameObject& row = ButtonChild(templates, "Row", {940, 120});
    GameObject& head = At(ImageChild(row, "Head", {100, 100}), -400, 0);
    At(ImageChild(head, "FriendSrc", {36, 36}), 40, -40).GetComponent<engine::ui::Image>()->set_raycastTarget(false);
    head.GetComponent<engine::ui::Image>()->set_raycastTarget(false);
    GameObject& name = At(Child(row, "Name", {400, 44}), -120, 22);
    name.AddComponent<engine::ui::Text>()->set_raycastTarget(false);
    name.AddComponent<PlayerInfoUI>()->headImage = &head;
    At(TextChild(row, "OnlineStatus", {400, 40}, kSmall), -120, -28).set_raycastTarget(false);
    At(LabelledButton(row, "Notify", "Notify", {160, 70}), 240, 0);
    GameObject& select = At(Child(row, "Select", {70, 70}), 410, 0);
    GameObject& mark = Child(select, "Mark", {60, 60});
    mark.AddComponent<engine::ui::Image>()->set_raycastTarget(false);
    mark.AddComponent<SelectAllSubToggle>();
    row.AddComponent<AskForFriendHelpItem>();
    return row;
}

// The ask-for-help window: title and close on top, the union section, the friend list,
// and along the bottom the select-all toggle, the invite button and the send button.
void BuildAskForHelp(GameObject& root, const nlohmann::json& /*data*/) {
    PrefabBuilder::WindowRoot(root);
    GameObject& c = Child(root, "Container", {1000, 1500});
    c.AddComponent<engine::ui::Image>();
    GameObject& head = At(Child(c, "Head", {760, 100}), 0, 680);
    TextChild(head, "Title", {760, 100}, {.fontSize = 34});
    At(LabelledButton(c, "Close", "X", {90, 90}), 440, 680);
    GameObject& content = Child(c, "Content", {960, 1160});
    GameObject& unionPart = At(Child(content, "Union", {960, 160}), 0, 480);
    At(TextChild(unionPart, "Description", {640, 140}, kBody), -150, 0).set_raycastTarget(false);
    At(LabelledButton(unionPart, "Send", "Send", {240, 90}), 340, 0);
    VirtualList& list = PrefabBuilder::ListView(content, "FriendScroll", {960, 800});
    At(list.gameObject(), 0, -20);
    GameObject& templates = Child(root, "Templates", {0, 0});
    templates.SetActive(false);
    list.SetItemPrefabs({&AskForHelpRow(templates)});
    At(TextChild(c, "NoFriend", {700, 80}, {.fontSize = 30, .text = std::string("No friend to ask yet")}), 0, -20)
        .set_raycastTarget(false);
    GameObject& selectAll = At(ImageChild(c, "SelectAll", {80, 80}), -420, -600);
    selectAll.AddComponent<engine::ui::Toggle>();
    selectAll.AddComponent<SelectAllMainToggle>();
    At(LabelledButton(c, "InviteButton", "Invite", {280, 100}), -120, -600);
    GameObject& askHelp = At(LabelledButton(c, "AskHelp", "Send", {320, 100}), 240, -600);
    askHelp.transform().Find("Text")->gameObject().AddComponent<Language>();
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UIAskForHelp>();
}

}  // namespace

// Each window takes the parameters its id's entry names.
static_assert(WindowFitsIdV<UIUpgrade, WinID::UIUpgrade>);
static_assert(WindowFitsIdV<UISimpleRuleWin, WinID::UISimpleRuleWin> && WindowFitsIdV<UISimpleRuleWin, WinID::UIRuleWin>);
static_assert(WindowFitsIdV<UILittltTip, WinID::UILittleTip> && WindowFitsIdV<UILittltTip, WinID::UILittleTipUp> &&
              WindowFitsIdV<UILittltTip, WinID::UILittleTipDown>);
static_assert(WindowFitsIdV<UIAskForHelp, WinID::UIAskForHelp>);

void RegisterSharedWindowPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register("Update/UIUpgrade", &BuildUpgrade);
    PrefabRegistry::Register("UI/UISimpleRuleWin", &BuildRuleWin);
    PrefabRegistry::Register("UI/UIRuleWin", &BuildRuleWin);
    for (const char* path : {"UI/UI_LittleTip", "UI/UI_LittleTipUp", "UI/UI_LittleTipDown"})
        PrefabRegistry::Register(path, &BuildLittleTip);
    PrefabRegistry::Register(UIInform::AssetPath, &BuildInform);
    PrefabRegistry::Register(UIAskForHelp::AssetPath, &BuildAskForHelp);
}

}  // namespace game
