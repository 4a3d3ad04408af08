#include "ui/WindowPrefabs.h"

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/ConfirmDialogs.h"
#include "ui/Popup.h"
#include "ui/PrefabParts.h"
#include "ui/UISmallWin.h"
#include "ui/WindowIds.h"

namespace game {

namespace {

using engine::GameObject;
using engine::ui::RectTransform;

using PrefabBuilder::At;
using PrefabBuilder::ButtonChild;
using PrefabBuilder::LabelledButton;
using PrefabBuilder::Child;
using PrefabBuilder::TextChild;

// The dialogs' lines, and their buttons with a label child.
constexpr engine::Vector2 kLine{560, 40};
constexpr engine::Vector2 kButton{220, 90};
constexpr engine::Vector2 kLabel{200, 60};

// The dialog root with its frame; returns the frame's content area. A dialog asks for a
// choice: its own back holds the screen around the frame, so no button of what lies under
// it takes a press meant for the dialog (and opens another choice over this one).
GameObject& DialogFrame(GameObject& root) {
    root.AddComponent<RectTransform>()->set_sizeDelta({1080, 1920});
    PrefabBuilder::FullScreenBack(root);
    // Title and close along the top, the content between, the buttons side by side along
    // the bottom: all at the frame's centre, the right button's label took every tap.
    GameObject& frame = Child(root, "UISmallWin", {700, 520});
    frame.AddComponent<engine::ui::Image>();
    At(TextChild(frame, "Title", kLine), 0, 220);
    At(LabelledButton(frame, "CloseBtn", "X", {80, 80}), 310, 220);
    GameObject& content = At(Child(frame, "Content", {620, 300}), 0, 40);
    TextChild(At(ButtonChild(frame, "LargeBtn", kButton), 0, -190), "Text", kLabel);
    GameObject& row = At(Child(frame, "Buttons", {620, 90}), 0, -190);
    TextChild(At(ButtonChild(row, "LeftBtn", kButton), -160, 0), "Text", kLabel);
    TextChild(At(ButtonChild(row, "RightBtn", kButton), 160, 0), "Text", kLabel);
    frame.AddComponent<UISmallWin>();
    return content;
}

void BuildConfirmOption(GameObject& root, const nlohmann::json& /*data*/) {
    GameObject& content = DialogFrame(root);
    // Over the dialog's back, under its frame: a press around the frame cancels.
    GameObject& area = Child(root, "BackClickArea", {1080, 1920});
    area.AddComponent<engine::ui::Image>();
    area.AddComponent<engine::ui::Button>();
    area.transform().SetSiblingIndex(1);
    TextChild(content, "Content", {620, 200});
    Child(content, "RoleInset", {200, 260}).AddComponent<engine::ui::Image>();
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UIConfirmOption>();
}

void BuildConfirmOptionNoRole(GameObject& root, const nlohmann::json& /*data*/) {
    GameObject& content = DialogFrame(root);
    TextChild(content, "TipText", {620, 200});
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UIConfirmOptionNoRole>();
}

// The large button alone; the preview row holds one item, the template of the others.
void BuildConfirmOptionWithProperty(GameObject& root, const nlohmann::json& /*data*/) {
    GameObject& content = DialogFrame(root);
    root.transform().Find("UISmallWin/Buttons")->gameObject().SetActive(false);
    // The dialog leaves its one button's caption to the asset.
    root.transform().Find("UISmallWin/LargeBtn/Text")->gameObject().AddComponent<Language>()->key = "Common.ok";
    TextChild(content, "Content", {620, 120});
    GameObject& container = Child(content, "rewardContainer", {620, 160});
    GameObject& item = Child(container, "RewardPreviewItem", {140, 140});
    Child(item, "Icon", {120, 120}).AddComponent<engine::ui::Image>();
    TextChild(item, "Num", {140, 36});
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UIConfirmOptionWithProperty>();
}

}  // namespace

// Each dialog takes the parameters its id's entry names.
static_assert(WindowFitsIdV<UIConfirmOption, WinID::UIConfirmOption>);
static_assert(WindowFitsIdV<UIConfirmOptionNoRole, WinID::UIConfirmOptionNoRole>);
static_assert(WindowFitsIdV<UIConfirmOptionWithProperty, WinID::UIConfirmOptionWithProperty>);

void RegisterWindowPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register("UI/UIConfirmOption", BuildConfirmOption);
    PrefabRegistry::Register("UI/UIConfirmOptionNoRole", BuildConfirmOptionNoRole);
    PrefabRegistry::Register("UI/UIConfirmOptionWithProperty", BuildConfirmOptionWithProperty);
}

}  // namespace game
