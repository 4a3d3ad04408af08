#include "ui/SharedWindowPrefabs.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/CanvasHelpers.h"
#include "ui/Popup.h"
#include "ui/RuleItems.h"
#include "ui/UIInform.h"
#include "ui/UILittltTip.h"
#include "ui/UISimpleRuleWin.h"
#include "ui/UISmallWin.h"
#include "ui/UIUpgrade.h"

namespace game {

namespace {

using engine::GameObject;
using engine::ui::RectTransform;

GameObject& Child(GameObject& parent, const char* name, engine::Vector2 size = {100, 40}) {
    GameObject* go = GameObject::Create(name, &parent.transform());
    go->AddComponent<RectTransform>()->set_sizeDelta(size);
    return *go;
}

engine::ui::Text& TextChild(GameObject& parent, const char* name, int fontSize = 26) {
    auto* text = Child(parent, name, {600, 40}).AddComponent<engine::ui::Text>();
    text->set_fontSize(fontSize);
    return *text;
}

GameObject& ButtonChild(GameObject& parent, const char* name, const char* label = nullptr) {
    GameObject& button = Child(parent, name, {200, 80});
    button.AddComponent<engine::ui::Image>();
    button.AddComponent<engine::ui::Button>();
    if (label) TextChild(button, label);
    return button;
}

void BuildRuleWin(GameObject& root, const nlohmann::json& /*data*/) {
    root.AddComponent<RectTransform>()->set_sizeDelta({900, 1300});
    ButtonChild(root, "CloseBtn");
    GameObject& content = Child(root, "Content", {860, 1100});
    content.AddComponent<engine::ui::VerticalLayoutGroup>();

    GameObject& ruleItem = Child(root, "RuleItem", {860, 60});
    TextChild(Child(ruleItem, "Index", {60, 60}), "Text");
    TextChild(ruleItem, "Detail");
    ruleItem.AddComponent<UIRuleDetailItem>();
    ruleItem.SetActive(false);

    GameObject& line = Child(root, "RuleLine", {860, 60});
    TextChild(line, "detail");
    line.SetActive(false);

    GameObject& titleItem = Child(root, "RuleTitleItem", {860, 120});
    GameObject& titleRow = Child(titleItem, "TitleRow", {860, 60});
    TextChild(titleRow, "Index");
    TextChild(titleRow, "Title");
    titleItem.AddComponent<UIRuleTitlesItem>()->_contentItem = &line;
    titleItem.SetActive(false);

    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UISimpleRuleWin>();
}

void BuildLittleTip(GameObject& root, const nlohmann::json& /*data*/) {
    root.AddComponent<RectTransform>()->set_sizeDelta({420, 120});
    root.AddComponent<engine::ui::Image>();
    TextChild(root, "Content", 24);
    auto* tip = root.AddComponent<UILittltTip>();
    tip->_backButtonType = BackButtonInteractiveType::Ignore;
}

void BuildInform(GameObject& root, const nlohmann::json& /*data*/) {
    root.AddComponent<RectTransform>()->set_sizeDelta({1000, 220});
    root.AddComponent<CanvasLayout>()->layer = CanvasLayout::Layer::Popup;
    TextChild(root, "Content");
    Child(root, "PetIcon", {300, 80});
    ButtonChild(root, "ConfirmBtn", "Text");
    GameObject& head = Child(root, "ExtraHead", {120, 120});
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
    GameObject& frame = Child(root, "UISmallWin", {860, 860});
    TextChild(frame, "Title");
    ButtonChild(frame, "CloseBtn");
    ButtonChild(frame, "LargeBtn", "Text");
    GameObject& row = Child(frame, "Buttons", {800, 100});
    ButtonChild(row, "LeftBtn", "Text");
    ButtonChild(row, "RightBtn", "Text");
    GameObject& content = Child(frame, "Content", {800, 600});
    GameObject& version = Child(content, "VersionInfo", {800, 100});
    TextChild(version, "Current");
    TextChild(version, "New");
    GameObject& whatsNew = Child(content, "WhatsNew", {800, 400});
    whatsNew.AddComponent<engine::ui::VerticalLayoutGroup>();
    for (const char* name : {"Text1", "Text2", "Text3"}) TextChild(whatsNew, name, 24);
    frame.AddComponent<UISmallWin>();
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UIUpgrade>();
}

}  // namespace

void RegisterSharedWindowPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register("Update/UIUpgrade", &BuildUpgrade);
    PrefabRegistry::Register("UI/UISimpleRuleWin", &BuildRuleWin);
    PrefabRegistry::Register("UI/UIRuleWin", &BuildRuleWin);
    for (const char* path : {"UI/UI_LittleTip", "UI/UI_LittleTipUp", "UI/UI_LittleTipDown"})
        PrefabRegistry::Register(path, &BuildLittleTip);
    PrefabRegistry::Register(UIInform::AssetPath, &BuildInform);
}

}  // namespace game
