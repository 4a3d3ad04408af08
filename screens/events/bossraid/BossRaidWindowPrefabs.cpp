#include "screens/events/bossraid/BossRaidWindowPrefabs.h"

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "features/events/bossraid/DungeonSceneManager.h"
#include "screens/events/bossraid/UIDungeonFailed.h"
#include "screens/events/bossraid/UIDungeonRule.h"
#include "ui/Popup.h"
#include "ui/RuleItems.h"
#include "ui/UISmallWin.h"
#include "ui/WindowRegistry.h"

namespace game::dungeon {

namespace {

using engine::GameObject;
using PrefabBuilder::At;
using PrefabBuilder::ButtonChild;
using PrefabBuilder::Child;
using PrefabBuilder::ImageChild;
using PrefabBuilder::TextChild;

GameObject& Hidden(GameObject& go) {
    go.SetActive(false);
    return go;
}

// A numbered section: the title row, then its line template (inactive).
GameObject& RuleSection(GameObject& parent) {
    GameObject& section = Hidden(Child(parent, "RuleTitle", {900, 80}));
    section.AddComponent<engine::ui::VerticalLayoutGroup>()->set_childControlHeight(false);
    GameObject& titleRow = Child(section, "TitleRow", {900, 60});
    At(TextChild(titleRow, "Index", {80, 50}), -400, 0);
    At(TextChild(titleRow, "Title", {700, 50}), 50, 0);
    GameObject& line = Hidden(Child(section, "Line", {900, 50}));
    TextChild(line, "detail", {880, 50});
    section.AddComponent<UIRuleTitlesItem>()->_contentItem = &line;
    return section;
}

// A rank's row: its number and three reward items.
GameObject& RewardRow(GameObject& parent) {
    GameObject& row = Hidden(Child(parent, "RewardItem", {880, 120}));
    auto* item = row.AddComponent<UIRuleRewardItem>();
    item->_title = &At(TextChild(row, "Title", {100, 60}), -380, 0);
    for (int i = 0; i < 3; ++i) {
        GameObject& reward = At(ImageChild(row, "Reward" + std::to_string(i), {100, 100}), -200.0f + 150.0f * i, 0);
        TextChild(reward, "Num", {100, 40});
        item->_rewards.emplace_back(&reward);
    }
    return row;
}

void BuildRule(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& templates = Hidden(Child(root, "Templates", {10, 10}));
    auto* window = root.AddComponent<UIDungeonRule>();
    window->_closeBtn = &PrefabBuilder::ButtonOf(At(ButtonChild(root, "CloseBtn", {90, 90}), 460, 880));
    GameObject& content = Child(root, "Content", {900, 1600});
    content.AddComponent<engine::ui::VerticalLayoutGroup>()->set_childControlHeight(false);
    window->_contentGo = &content;
    window->_titleGo = &RuleSection(templates);
    window->_rewardItemGo = &RewardRow(templates);
    root.AddComponent<Popup>()->type = PopupType::Scale;
}

void BuildFailed(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& frame = Child(root, "UISmallWin", {700, 620});
    frame.AddComponent<engine::ui::Image>();
    auto& title = TextChild(frame, "Title", {560, 40});
    At(ButtonChild(frame, "CloseBtn", {90, 90}), 310, 270);
    GameObject& content = Child(frame, "Content", {620, 480});
    At(TextChild(ButtonChild(frame, "LargeBtn", {300, 90}), "Text", {280, 60}).gameObject(), 0, 0);
    PrefabBuilder::At(frame.transform().Find("LargeBtn")->gameObject(), 0, -250);
    auto* base = frame.AddComponent<UISmallWin>();
    GameObject& bar = At(ImageChild(content, "BossHp", {560, 40}), 0, 0);
    auto* hp = bar.AddComponent<DungeonHpManager>();
    hp->hpObj = &ImageChild(bar, "Bar", {560, 40});
    hp->Hp = &TextChild(bar, "Hp", {560, 40}, {.fontSize = 24});
    auto* window = root.AddComponent<UIDungeonFailed>();
    window->_baseWin = base;
    window->_hpManager = hp;
    window->_title = &title;
    // Not counted as a showing popup: the window waits for the others before its bar.
    auto* popup = root.AddComponent<Popup>();
    popup->type = PopupType::Scale;
    popup->isPopup = false;
}

}  // namespace

void RegisterBossRaidWindowPrefabs() {
    engine::assets::PrefabRegistry::Register(*WinConfig::GetPath(WinID::UIDungeonRule), &BuildRule);
    engine::assets::PrefabRegistry::Register(*WinConfig::GetPath(WinID::UIDungeonFailed), &BuildFailed);
}

}  // namespace game::dungeon
