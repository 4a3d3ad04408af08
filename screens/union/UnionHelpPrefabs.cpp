/*
 * Builds the union's level-up and help windows in code and registers each builder under its
 * window's asset path. Each builder adds the window component early, then fills its fields as the
 * children come into being. The help window has two pages behind two tabs, and its rule sections
 * and score rows are built once as patterns for the window to use. Buttons, pages and templates
 * are tied to the window by reference, so a new part has to be both created and assigned.
 */
#include "screens/union/UnionHelpPrefabs.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/union/UIUnionLevelUpPanel.h"
#include "screens/union/UIUnionRule.h"
#include "ui/PrefabParts.h"
#include "ui/RuleItems.h"
#include "ui/TabGroup.h"
#include "ui/TabStripBuilder.h"
#include "ui/WindowIds.h"

namespace game {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

// A small window: a description above, a confirm button below and a close button near the upper
// right, each assigned to the window as it is made.
void BuildLevelUpPanel(GameObject& root, const nlohmann::json&) {
    WindowRoot(root);
    auto* window = root.AddComponent<UIUnionLevelUpPanel>();
    window->_descText = &At(Label(root, "Desc", 800), {0, 200});
    window->_confirmBtn = &ButtonOf(At(LabelledButton(root, "ConfirmBtn", "OK", {200, 80}), {0, -200}));
    window->_closeBtn = &ButtonOf(At(LabelledButton(root, "CloseBtn", "X", {200, 80}), {460, 880}));
    ScalePopup(root);
}

// A numbered rule section: the title row, then its line template (inactive).
GameObject& RuleSection(GameObject& parent) {
    GameObject& section = Child(parent, "RuleTitle", {900, 80});
    auto* column = section.AddComponent<engine::ui::VerticalLayoutGroup>();
    // With height control off, the column stacks its children but leaves each its own height: 60
    // for the title row, 50 for a line.
    column->set_childControlHeight(false);
    GameObject& titleRow = Child(section, "TitleRow", {900, 60});
    At(Label(titleRow, "Index", 80), {-400, 0});
    At(Label(titleRow, "Title", 700), {50, 0});
    GameObject& line = Child(section, "Line", {900, 50});
    At(Label(line, "detail", 880), {0, 0});
    // The line is a pattern inside a pattern. It is switched off by itself, so a copy of the
    // section that is switched on does not show the bare line.
    line.SetActive(false);
    section.AddComponent<UIRuleTitlesItem>()->_contentItem = &line;
    // The section hides itself, because the Templates parent in BuildHelpPanel is left active.
    section.SetActive(false);
    return section;
}

void BuildHelpPanel(GameObject& root, const nlohmann::json&) {
    WindowRoot(root);
    // The class and the id have different names here, so this check is what ties them together at
    // compile time.
    static_assert(WindowFitsIdV<UIUnionRule, WinID::UIUnionHelpPanel>);
    auto* window = root.AddComponent<UIUnionRule>();
    window->_btnClose = &ButtonOf(At(LabelledButton(root, "CloseBtn", "X", {200, 80}), {460, 880}));
    GameObject& tabs = Child(root, "Tabs", {600, 80});
    Rect(tabs).set_anchoredPosition({0, 760});
    std::vector<engine::Ref<TabButton>> buttons;
    for (int i = 0; i < 2; ++i) {
        static const char* const names[] = {"Rules", "Scores"};
        // The tabs' centres lie at -130 and 130, that is 260 apart; at 240 wide each, this leaves
        // a gap of 20 between them.
        buttons.push_back(&TabStripBuilder::Tab(tabs, names[i], {240, 70}, {-130.0f + 260.0f * static_cast<float>(i), 0}));
    }
    window->_tabGroup = &TabStripBuilder::Group(tabs, std::move(buttons));
    GameObject& rules = Child(root, "RulePage", {1000, 1500});
    GameObject& container = Child(rules, "Container", {1000, 1500});
    container.AddComponent<engine::ui::VerticalLayoutGroup>()->set_childControlHeight(false);
    window->_transContainer = &container.transform();
    // The picture that stands inside the fourth section.
    GameObject& insert = ImageChild(rules, "InsertPicture", {600, 200});
    // The picture's parent is the page and not Container, so the container's column does not lay
    // it out here.
    window->_insertPrefab = &insert;
    GameObject& scores = Child(root, "ScorePage", {1000, 1500});
    GameObject& list = Child(scores, "List", {1000, 1400});
    list.AddComponent<engine::ui::VerticalLayoutGroup>()->set_childControlHeight(false);
    GameObject& row = Child(list, "ScoreItem", {1000, 100});
    GameObject& iconTran = Child(row, "IconTran", {90, 90});
    Rect(iconTran).set_anchoredPosition({-420, 0});
    ImageChild(iconTran, "icon", {80, 80});
    At(Label(row, "desc", 600), {-40, 0});
    At(Label(row, "score", 160), {400, 0});
    // The row handed over as the pattern for a score: the icon holder at the left, the description
    // in the middle and the score at the right.
    window->_targetScoreItem = &row;
    // The order must match the tab buttons above, Rules then Scores, or a tab would open the other
    // page.
    window->_tabRoot = {&rules, &scores};
    GameObject& templates = Child(root, "Templates", {0, 0});
    window->_titlePrefab = &RuleSection(templates);
    ScalePopup(root);
}

}  // namespace

void RegisterUnionHelpPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register(UIUnionLevelUpPanel::AssetPath, &BuildLevelUpPanel);
    PrefabRegistry::Register(UIUnionRule::AssetPath, &BuildHelpPanel);
}

}  // namespace game
