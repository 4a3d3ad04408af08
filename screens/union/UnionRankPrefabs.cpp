// The union ranking windows' assets: named parts and text, no art. The row template is
// shared by both windows and by the own row.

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
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/union/TabSelect.h"
#include "screens/union/UnionRankWindows.h"
#include "ui/ListViewPrefab.h"
#include "ui/PrefabParts.h"
#include "ui/TabGroup.h"
#include "ui/TabStripBuilder.h"
#include "ui/VirtualList.h"

namespace game {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

// One ranking row, inactive: the template the lists and the own row copy.
GameObject& RankRow(GameObject& parent, const char* name) {
    // The row itself is the button, so a press anywhere on it counts; its Button component is
    // picked up further down for _itemClickBtn.
    GameObject& row = ButtonChild(parent, name, {960, 110});
    auto* item = row.AddComponent<UIUnionRankItem>();
    item->_bg = Image(row, "Bg", {960, 110});
    item->_top3 = Image(row, "Top3", {80, 80});
    item->_rankLabel = &Label(row, "Rank", 100);
    // The flag is a child of its background and moves with it, which is why only "FlagBg" appears
    // among the parts laid out below.
    GameObject& flagBg = ImageChild(row, "FlagBg", {90, 90});
    item->_flagBgImage = flagBg.GetComponent<engine::ui::Image>();
    item->_flagImage = Image(flagBg, "Flag", {80, 80});
    item->_nameLabel = &Label(row, "Name", 300);
    item->_levelText = &Label(row, "Level", 160);
    item->_starImage = Image(row, "ScoreIcon", {50, 50});
    item->_numLabel = &Label(row, "Num", 200);
    // One object serves two fields: SetData switches it on for the player's own union through
    // _currentRank and changes its sprite through _titleBg.
    GameObject& current = ImageChild(row, "CurrentRank", {960, 110});
    item->_currentRank = &current;
    item->_titleBg = current.GetComponent<engine::ui::Image>();
    // SetData hands this container, not the item in it, to the reward display.
    GameObject& rewards = Child(row, "RewardContainer", {120, 100});
    IconNum(rewards, "rewardItem", {100, 100}, {.num = {100, 50}, .fontSize = 28});
    item->_rewardContainer = &rewards.transform();
    item->_itemClickBtn = row.GetComponent<engine::ui::Button>();
    // Places the columns from left to right in steps of 110: Top3 at -420, Rank at -310, FlagBg at
    // -200, and so on up to RewardContainer at 350. Find is dereferenced without a check, so each
    // name must match a part created above. Bg and CurrentRank are left out because they span the
    // whole row.
    float x = -420;
    for (const char* part : {"Top3", "Rank", "FlagBg", "Name", "Level", "ScoreIcon", "Num", "RewardContainer"}) {
        if (auto* rect = row.transform().Find(part)->gameObject().GetComponent<engine::ui::RectTransform>())
            rect->set_anchoredPosition({x, 0});
        x += 110;
    }
    // The template must not be visible itself. Its copies start inactive as well, and the own row
    // is switched on by its window after it has been filled.
    row.SetActive(false);
    return row;
}

// Builds the window with two tabs, each with a page and a list of its own. The component is added
// after the parts exist and its references are then filled in directly, without a search by name.
void BuildRankPanel(GameObject& root, const nlohmann::json&) {
    WindowRoot(root);
    GameObject& bar = Child(root, "TabSelect", {1000, 1300});
    Rect(bar).set_anchoredPosition({0, 100});
    GameObject& tabs = Child(bar, "Tabs", {1000, 80});
    Rect(tabs).set_anchoredPosition({0, 640});
    auto* main = bar.AddComponent<TabSelectMain>();
    std::vector<engine::Ref<TabButton>> buttons;
    std::vector<VirtualList*> lists;
    // The order of the names fixes the page numbers: 0 is contribution and 1 is stars, as
    // TabChange expects. Buttons, pages and lists are added in the same pass so that they share
    // that index; the tabs land at x = -110 and 110.
    for (int i = 0; i < 2; ++i) {
        static const char* const names[] = {"Contribution", "Stars"};
        TabButton& b = TabStripBuilder::Tab(tabs, names[i], {181, 58}, {-110.0f + 220.0f * static_cast<float>(i), 0});
        b.gameObject().AddComponent<engine::ui::LayoutElement>();
        buttons.push_back(&b);
        GameObject& page = Child(bar, std::string("Page") + names[i], {1000, 1200});
        main->_selectList.push_back(page.AddComponent<TabSelectItem>());
        lists.push_back(&PrefabBuilder::ListView(page, "List", {1000, 1100}));
    }
    main->_tabGroup = &TabStripBuilder::Group(tabs, std::move(buttons));
    GameObject& self = Child(root, "SelfArea", {1000, 120});
    Rect(self).set_anchoredPosition({0, -640});
    // SelfArea and CountArea are both 120 high and 120 apart, so they meet without a gap or an
    // overlap.
    GameObject& count = Child(root, "CountArea", {1000, 120});
    Rect(count).set_anchoredPosition({0, -760});
    auto* lastRank = &Label(count, "LastRank", 480);
    Rect(lastRank->gameObject()).set_anchoredPosition({-250, 0});
    auto* expire = &Label(count, "ExpireTime", 480);
    Rect(expire->gameObject()).set_anchoredPosition({250, 0});
    auto* close = &ButtonOf(At(LabelledButton(root, "CloseBtn", "X", {200, 80}), {460, 880}));
    auto* help = &ButtonOf(At(LabelledButton(root, "HelpBtn", "?", {200, 80}), {-460, 880}));
    GameObject& templates = Child(root, "Templates", {0, 0});
    // Two separate templates of the same make: one for the list rows, one for the player's own
    // union, which the window copies into SelfArea.
    GameObject& row = RankRow(templates, "RankItem");
    GameObject& ownRow = RankRow(templates, "SelfItem");
    ScalePopup(root);
    auto* window = root.AddComponent<UIUnionRankPanel>();
    window->_closeBtn = close;
    window->_helpBtn = help;
    window->_mainTab = main;
    // Must follow the order of the names in the loop; swapped, each tab would fill the list on the
    // other page.
    window->_ctbVlist = lists[0];
    window->_starVlist = lists[1];
    window->_selfItemAreaGo = &self;
    window->_selfItemPrefab = &ownRow;
    window->_itemPrefab = &row;
    window->_coutAreaTrans = &count.transform();
    window->_lastRankTxt = lastRank;
    window->_expireTimeTxt = expire;
}

// The reward window has one list and no tabs, and reuses the same row template for list and own
// row.
void BuildRankRewardPanel(GameObject& root, const nlohmann::json&) {
    WindowRoot(root);
    auto* list = &PrefabBuilder::ListView(root, "List", {1000, 1200});
    Rect(list->gameObject()).set_anchoredPosition({0, 100});
    GameObject& self = Child(root, "SelfArea", {1000, 120});
    Rect(self).set_anchoredPosition({0, -640});
    auto* reward = &ButtonOf(At(LabelledButton(root, "RewardBtn", "Claim", {200, 80}), {0, -780}));
    auto* close = &ButtonOf(At(LabelledButton(root, "CloseBtn", "X", {200, 80}), {460, 880}));
    GameObject& templates = Child(root, "Templates", {0, 0});
    GameObject& row = RankRow(templates, "RankItem");
    GameObject& ownRow = RankRow(templates, "SelfItem");
    ScalePopup(root);
    auto* window = root.AddComponent<UIUnionRankRewardPanel>();
    window->_selfRankArea = &self.transform();
    // Mind the similar names: _rankItemPrefab takes the own row's template, while _itemPrefab
    // takes the one for the list.
    window->_rankItemPrefab = &ownRow;
    window->_itemPrefab = &row;
    window->_rankVlist = list;
    window->_rewardBtn = reward;
    window->_closeBtn = close;
}

}  // namespace

// Ties each builder to the path its window class declares, so it has to run before either path is
// looked up.
void RegisterUnionRankPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register(UIUnionRankPanel::AssetPath, &BuildRankPanel);
    PrefabRegistry::Register(UIUnionRankRewardPanel::AssetPath, &BuildRankRewardPanel);
}

}  // namespace game
