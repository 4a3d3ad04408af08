// The championship windows' assets: named parts and text, no art. Row templates sit
// inactive under "Templates"; the lists and the pinned own row copy them.

#include <string>
#include <utility>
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
#include "screens/reward/RewardPreviewItem.h"
#include "screens/union/UnionChampionshipWindows.h"
#include "ui/ListViewPrefab.h"
#include "ui/PlayerInfoUI.h"
#include "ui/PrefabParts.h"
#include "ui/TabGroup.h"
#include "ui/TabStripBuilder.h"
#include "ui/TapShowItem.h"
#include "ui/VirtualList.h"
#include "ui/WindowIds.h"

namespace game {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

// Used by the union rows and the reward window. The offsets in both loops are centred for exactly
// three slots, so a different count needs new start values as well.
constexpr int kRewardSlots = 3;

// Builds one reward slot, 100 square, at the given x on its parent's middle line. The icon and the
// number label are stored in the component here, so the code that fills a slot needs no lookup by
// name.
RewardPreviewItem* PreviewItem(GameObject& parent, const std::string& name, float x) {
    GameObject& item = Child(parent, name, {100, 100});
    Rect(item).set_anchoredPosition({x, 0});
    auto* preview = item.AddComponent<RewardPreviewItem>();
    preview->_iconImage = Image(item, "Icon", {80, 80});
    preview->_numText = &At(Label(item, "Num", 100), 0, 0);
    return preview;
}

// One union row (125 high), inactive.
GameObject& UnionRow(GameObject& parent, const char* name) {
    GameObject& row = Child(parent, name, {960, UnionChampionshipRankPanel::ItemHeight});
    auto* item = row.AddComponent<UnionChampionshipUnionRankItem>();
    item->_selfUnionBGGo = &ImageChild(row, "SelfBg", {960, 125});
    GameObject& content = Child(row, "Content", {960, 125});
    item->_contentGo = &content;
    // The rank picture and the rank number share the same spot at x -420, so a row should show one
    // of them at a time. The member row is laid out the same way.
    item->_rankImg = Image(content, "RankImg", {80, 80});
    Rect(item->_rankImg->gameObject()).set_anchoredPosition({-420, 0});
    item->_rankText = &At(Label(content, "Rank", 100), -420, 0);
    item->_unionFlatImg = Image(content, "Flag", {80, 80});
    Rect(item->_unionFlatImg->gameObject()).set_anchoredPosition({-320, 0});
    item->_unionNameText = &At(Label(content, "Name", 260), -160, 0);
    item->_championStarText = &At(Label(content, "Star", 140), 20, 0);
    // The three slots stand at -110, 0 and 110 inside this area, which puts them at 150, 260 and
    // 370 in the row. Measured from its centre, the last slot ends at 420, exactly where the 60
    // wide info button at 450 begins. Widening a slot or the step between slots would run into
    // that button.
    GameObject& rewards = Child(content, "RewardArea", {330, 110});
    Rect(rewards).set_anchoredPosition({260, 0});
    item->_rewardAreaGo = &rewards;
    for (int i = 0; i < kRewardSlots; ++i)
        item->_rewardItem.push_back(PreviewItem(rewards, "Reward" + std::to_string(i), -110.0f + 110.0f * static_cast<float>(i)));
    GameObject& info = LabelledButton(content, "InfoBtn", "i", {60, 60});
    Rect(info).set_anchoredPosition({450, 0});
    item->_unionInfoBtn = info.GetComponent<engine::ui::Button>();
    // Gives the layout column the row's height. It has to agree with the height of the row itself,
    // as the view height in BuildRankPanel is counted in the same ItemHeight.
    PreferredHeight(row, UnionChampionshipRankPanel::ItemHeight);
    row.SetActive(false);
    return row;
}

// As tall as a union row but with no component and no parts, so it takes up one place in a list
// and shows nothing.
GameObject& EmptyRow(GameObject& parent) {
    GameObject& row = Child(parent, "EmptyItem", {960, UnionChampionshipRankPanel::ItemHeight});
    PreferredHeight(row, UnionChampionshipRankPanel::ItemHeight);
    row.SetActive(false);
    return row;
}

// Member rows are 110 high, not ItemHeight, and the size and the preferred height below must be
// changed together.
GameObject& MemberRow(GameObject& parent) {
    GameObject& row = Child(parent, "MemberItem", {960, 110});
    auto* item = row.AddComponent<UnionChampionshipMemberRankItem>();
    item->_rankImg = Image(row, "RankImg", {80, 80});
    Rect(item->_rankImg->gameObject()).set_anchoredPosition({-420, 0});
    item->_rankText = &At(Label(row, "Rank", 100), -420, 0);
    GameObject& nick = Child(row, "Nick", {300, 50});
    Rect(nick).set_anchoredPosition({-200, 0});
    // The name's text and PlayerInfoUI sit on the same object. Only the PlayerInfoUI is handed to
    // the row, so the name is set through it and not through a text field of the row.
    nick.AddComponent<engine::ui::Text>();
    item->_nickUtils = nick.AddComponent<PlayerInfoUI>();
    item->_championStarText = &At(Label(row, "Star", 140), 40, 0);
    item->_onlineStatusText = &At(Label(row, "Online", 200), 220, 0);
    GameObject& position = ImageChild(row, "Position", {140, 50});
    Rect(position).set_anchoredPosition({400, 0});
    item->_unionPositionGo = &position;
    // The label is a child of the position badge, so switching the badge off hides its text too.
    item->_unionPositionText = &At(Label(position, "Label", 140), 0, 0);
    PreferredHeight(row, 110);
    row.SetActive(false);
    return row;
}

GameObject& SeparatorRow(GameObject& parent) {
    GameObject& row = Child(parent, "SeparatorItem", {960, 60});
    // No field points at this label, and the separator has no component of its own. Code that sets
    // the text has to find it under the row, so the child's name and place matter.
    At(Label(row, "Text", 600), 0, 0);
    PreferredHeight(row, 60);
    row.SetActive(false);
    return row;
}

// A scroll view with a "Viewport" over a column content, the virtual list on the view.
// The column grows with its rows: a column of no height would fit the view whatever its
// rows, so the view could not scroll to the rows past its end, and a rebuilt list, read
// as scrolled to its end, would fill from a row near the end with the rows above pushed
// in over it while a player's finger is on it.
VirtualList* ListView(GameObject& parent, const char* name, engine::Vector2 size) {
    VirtualList& list = PrefabBuilder::ListView(parent, name, size, {.viewportChild = true, .fitRows = true});
    // The view's ScrollRect sits on the same object as the list and is handed over here, so both
    // callers get a list that is already connected to its scrolling.
    list.scrollRect = list.gameObject().GetComponent<engine::ui::ScrollRect>();
    return &list;
}

// Builds the window from the top down: close button, time, titles, tabs, the two pages, the tip
// bubble, the templates and the player's own union row. Each part is stored in a field of the
// window component as it is made, so that component must be added first.
void BuildRankPanel(GameObject& root, const nlohmann::json&) {
    WindowRoot(root);
    auto* window = root.AddComponent<UnionChampionshipRankPanel>();
    window->_closeBtn = &ButtonOf(At(LabelledButton(root, "CloseBtn", "X", {200, 80}), {460, 880}));
    GameObject& time = Child(root, "TimeArea", {600, 60});
    Rect(time).set_anchoredPosition({0, 800});
    window->_timeAreaGo = &time;
    window->_timeText = &At(Label(time, "TimeText", 600), 0, 0);
    // One title per championship kind; each shows only while its kind runs.
    GameObject& title = Child(root, "Title", {700, 120});
    Rect(title).set_anchoredPosition({0, 880});
    for (auto [name, type] : {std::pair{"Star", UnionChampionshipType::Star}, std::pair{"Spin", UnionChampionshipType::Spin}}) {
        GameObject& kind = ImageChild(title, name, {700, 120});
        // The title pictures are only decoration; with raycasts off they do not catch touches
        // meant for what lies behind them.
        kind.GetComponent<engine::ui::Image>()->set_raycastTarget(false);
        kind.AddComponent<UnionChampionshipComponentVisible>()->_type = type;
    }
    GameObject& tabs = Child(root, "Tabs", {600, 80});
    Rect(tabs).set_anchoredPosition({0, 700});
    std::vector<engine::Ref<TabButton>> buttons;
    for (int i = 0; i < 2; ++i) {
        static const char* const names[] = {"Unions", "Members"};
        // Tab 0 is Unions at x -130 and tab 1 is Members at x 130. At 240 wide each, that leaves a
        // gap of 20 between them. The order of the buttons is the order the tab group receives, so
        // swapping the names also swaps the indexes.
        buttons.push_back(&TabStripBuilder::Tab(tabs, names[i], {240, 70}, {-130.0f + 260.0f * static_cast<float>(i), 0}));
    }
    window->_tabGroup = &TabStripBuilder::Group(tabs, std::move(buttons));
    // Five union rows show at a time.
    const float viewHeight = UnionChampionshipRankPanel::ItemHeight * static_cast<float>(UnionChampionshipRankPanel::ItemCountPreView);
    GameObject& unionPage = Child(root, "UnionPanel", {1000, 1100});
    Rect(unionPage).set_anchoredPosition({0, 50});
    window->_unionPanelGo = &unionPage;
    window->_unionVList = ListView(unionPage, "UnionList", {1000, viewHeight});
    Rect(window->_unionVList->gameObject()).set_anchoredPosition({0, 200});
    GameObject& self = Child(unionPage, "SelfArea", {1000, 130});
    Rect(self).set_anchoredPosition({0, -450});
    GameObject& memberPage = Child(root, "UnionMemberPanel", {1000, 1100});
    // Both pages have the same size and place, so they cover each other and only one should be
    // active at a time.
    Rect(memberPage).set_anchoredPosition({0, 50});
    window->_unionMemberPanelGo = &memberPage;
    // This page has no pinned row below, so the list takes 1000 of the page's 1100.
    window->_unionMemberVList = ListView(memberPage, "MemberList", {1000, 1000});
    GameObject& bubble = Child(root, "TapShowItem", {310, 100});
    bubble.AddComponent<engine::ui::Image>();
    bubble.AddComponent<TapShowItem>();
    window->_tapShowItem = bubble.GetComponent<TapShowItem>();
    // The label is 290 wide inside a bubble of 310, which leaves a margin of 10 on each side.
    window->_descTipsText = &At(Label(bubble, "Desc", 290), 0, 0);
    // The holder itself stays active and has no size; each row under it is switched off on its
    // own. A copy therefore starts inactive as well and has to be switched on by whoever makes it.
    GameObject& templates = Child(root, "Templates", {0, 0});
    window->_unionItemPrefab = &UnionRow(templates, "UnionItem");
    window->_emptyItemPrefab = &EmptyRow(templates);
    window->_memberItemPrefab = &MemberRow(templates);
    window->_separatorPrefab = &SeparatorRow(templates);
    // The own row comes from the same builder as the list's template, so a change to the row
    // layout reaches both. It is placed in the page rather than under the templates, but still
    // starts inactive until the window shows it.
    GameObject& own = UnionRow(self, "SelfUnionItem");
    window->_selfUnionRankItem = own.GetComponent<UnionChampionshipUnionRankItem>();
    ScalePopup(root);
}

void BuildRewardPanel(GameObject& root, const nlohmann::json&) {
    WindowRoot(root);
    auto* window = root.AddComponent<UnionChampionshipRewardPanel>();
    window->_rankText = &At(Label(root, "RankText", 600), 0, 0);
    Rect(window->_rankText->gameObject()).set_anchoredPosition({0, 300});
    GameObject& rewards = Child(root, "Rewards", {400, 120});
    // The slots stand wider apart here than in a union row: -130, 0 and 130, which spans 360 of
    // the 400 wide area.
    for (int i = 0; i < kRewardSlots; ++i)
        window->_rewardItem.push_back(PreviewItem(rewards, "Reward" + std::to_string(i), -130.0f + 130.0f * static_cast<float>(i)));
    window->_rewardBtn = &ButtonOf(At(LabelledButton(root, "RewardBtn", "Claim", {200, 80}), {0, -300}));
    window->_closeBtn = &ButtonOf(At(LabelledButton(root, "CloseBtn", "X", {200, 80}), {460, 880}));
    ScalePopup(root);
}

}  // namespace

// Ties each window's AssetPath to the function that builds it, so it has to run before either
// window is loaded by that path. The assertion stops the build if the ranking window no longer
// fits its window id.
void RegisterUnionChampionshipPrefabs() {
    using engine::assets::PrefabRegistry;
    static_assert(WindowFitsIdV<UnionChampionshipRankPanel, WinID::UnionChampionshipRankPanel>);
    PrefabRegistry::Register(UnionChampionshipRankPanel::AssetPath, &BuildRankPanel);
    PrefabRegistry::Register(UnionChampionshipRewardPanel::AssetPath, &BuildRewardPanel);
}

}  // namespace game
