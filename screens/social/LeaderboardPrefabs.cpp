// The leaderboard window's asset: named parts and text, no art.

#include "screens/social/LeaderboardPrefabs.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "core/ScreenAdaptation.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/social/LeaderboardPanel.h"
#include "ui/HeadClickUtils.h"
#include "ui/ListViewPrefab.h"
#include "ui/PlayerInfoUI.h"
#include "ui/Popup.h"
#include "ui/PrefabParts.h"
#include "ui/SocialListItem.h"
#include "ui/TabGroup.h"
#include "ui/TabStripBuilder.h"
#include "ui/VirtualList.h"
#include "ui/WidgetAnimations.h"
#include "ui/WindowIds.h"

namespace game {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

// A tab's object name and, when it reads otherwise, the label a player reads.
struct TabName {
    const char* name;
    const char* label = nullptr;
};

// Makes one strip of tabs and returns its group. The tabs stand 220 apart and are centred on the
// strip: three start at -220 * 2 / 2 = -220 and land at -220, 0 and 220, while two land at -110
// and 110. The list must hold at least one name, since size() is unsigned and 0 - 1 would wrap
// round.
TabGroup* Tabs(GameObject& parent, const char* name, std::vector<TabName> tabs, float y) {
    GameObject& strip = At(Child(parent, name, {1000, 70}), 0, y);
    std::vector<engine::Ref<TabButton>> buttons;
    float x = -220.0f * static_cast<float>(tabs.size() - 1) / 2;
    for (const TabName& tab : tabs) {
        // The object keeps tab.name whatever the label says: "UnionStars" stays the object's name
        // while the player reads "Union stars".
        const std::string label = tab.label ? tab.label : tab.name;
        buttons.push_back(&TabStripBuilder::Tab(strip, tab.name, {200, 60}, {x, 0}, 24, label));
        x += 220;
    }
    return &TabStripBuilder::Group(strip, std::move(buttons));
}

// Builds the template row for a ranked player and wires its parts into the list item. Offsets
// count from the row's centre, so a 980 wide row runs from -490 to 490. The top-three picture and
// the rank text share the place at -430.
GameObject& PlayerRow(GameObject& parent) {
    GameObject& row = Child(parent, "PlayerItem", {980, 120});
    auto* item = row.AddComponent<LeaderboardListItem>();
    item->_top3Image = Image(row, "Top3", {80, 80});
    At(item->_top3Image->gameObject(), -430, 0);
    item->_rankText = &At(Label(row, "Rank", 100), -430, 0);
    GameObject& head = At(ButtonChild(row, "Head", {100, 100}), -320, 0);
    item->_headClick = head.AddComponent<map::HeadClickUtils>();
    item->_nickText = &At(Label(row, "Nick", 300), -120, 0);
    item->_valueText = &At(Label(row, "Value", 200), 330, 0);
    // The row's name plate shows the player's head and star count on the row's own parts.
    auto* nameplate = item->_nickText->gameObject().AddComponent<PlayerInfoUI>();
    nameplate->headImage = &head;
    nameplate->starNumText = item->_valueText;
    item->_unionNameText = &At(Label(row, "UnionName", 250), 80, 0);
    item->_unionFlagImage = Image(row, "UnionFlag", {50, 50});
    At(item->_unionFlagImage->gameObject(), 220, 0);
    item->_layoutRect = &Rect(row);
    row.SetActive(false);
    return row;
}

// Builds the template row that offers account linking. Unlike the player row its words are fixed
// here, so the item has its text before any data reaches it.
GameObject& SocialRow(GameObject& parent) {
    GameObject& row = Child(parent, "SocialItem", {980, 120});
    auto* item = row.AddComponent<SocialListItem>();
    item->_button = &ButtonOf(At(LabelledButton(row, "Button", "Link account", {200, 80}), 300, 0));
    item->_text = &At(Label(row, "Text", 500), -150, 0);
    item->_text->set_text("Link an account to see your friends here.");
    item->_head = &Rect(ImageChild(row, "Head", {100, 100}));
    row.SetActive(false);
    return row;
}

// Builds the template row for a union. The star and union icons share the place at 160 before the
// value, just as the top-three picture and the rank text share -430.
GameObject& UnionRow(GameObject& parent) {
    GameObject& row = Child(parent, "UnionItem", {980, 120});
    auto* item = row.AddComponent<LeaderboardUnionItem>();
    item->_top3 = Image(row, "Top3", {80, 80});
    At(item->_top3->gameObject(), -430, 0);
    item->_rank = &At(Label(row, "Rank", 100), -430, 0);
    item->_flag = Image(row, "Flag", {80, 80});
    At(item->_flag->gameObject(), -320, 0);
    item->_unionName = &At(Label(row, "UnionName", 260), -140, 0);
    item->_levelText = &At(Label(row, "Level", 150), 50, 0);
    item->_starIcon = Image(row, "StarIcon", {50, 50});
    At(item->_starIcon->gameObject(), 160, 0);
    item->_unionIcon = Image(row, "UnionIcon", {50, 50});
    At(item->_unionIcon->gameObject(), 160, 0);
    item->_valueText = &At(Label(row, "Value", 180), 270, 0);
    GameObject& rewards = At(Child(row, "RewardContainer", {100, 100}), 420, 0);
    IconNum(rewards, "rewardItem", {100, 100}, {.num = {100, 50}, .fontSize = 28});
    // The item keeps the container's transform, not the "rewardItem" cell made inside it, so the
    // cell is reached through its parent.
    item->_rewardContainer = &rewards.transform();
    item->_unionInfoBtn = &ButtonOf(At(LabelledButton(row, "InfoBtn", "i", {200, 80}), 360, 0));
    row.SetActive(false);
    return row;
}

// Builds the whole window: the sliding panel with its tabs and lists first, then the row
// templates, then the remaining links into the window component. The data argument is not used, so
// the layout depends on this code alone.
void BuildLeaderboardPanel(GameObject& root, const nlohmann::json&) {
    WindowRoot(root);
    GameObject& slider = Child(root, "SliderPanel", {1080, 1700});
    // Stretched over the window at its designed size; on screens wider than the design
    // its edges move towards the adaptiver's margins.
    PrefabBuilder::Stretch(slider);
    // With the panel stretched, the offsets are distances from the window's lower left and upper
    // right corners. This keeps the full width and takes 110 off the top and the bottom: a window
    // 1920 high leaves 1700, the height given to the panel above.
    PrefabBuilder::Rect(slider).set_offsetMin({0, 110});
    PrefabBuilder::Rect(slider).set_offsetMax({0, -110});
    slider.AddComponent<SliderPanelAdaptiver>();
    auto* main = Tabs(slider, "MainTabs", {{"Players"}, {"Unions"}}, 780);
    // The star and union strips both stand at 690, 90 below the main strip, so they overlap
    // whenever both are active.
    auto* stars = Tabs(slider, "StarTabs", {{"World"}, {"Country"}, {"Friends"}}, 690);
    auto* unions = Tabs(slider, "UnionTabs", {{"Season"}, {"UnionStars", "Union stars"}}, 690);
    GameObject& starRank = At(Child(slider, "StarRank", {1000, 1200}), 0, 0);
    GameObject& unionRank = At(Child(slider, "UnionRank", {1000, 1200}), 0, 0);
    // The panel slides in by its slider; the window's popup, at rest where it stands,
    // holds what lies under it while it shows.
    root.AddComponent<Popup>()->type = PopupType::Slider;
    auto* window = root.AddComponent<LeaderboardPanel>();
    const char* starNames[] = {"WorldList", "CountryList", "FriendsList"};
    // The lists follow the order of the star tabs (World, Country, Friends), so slot i belongs to
    // tab i. Reorder both together.
    for (std::size_t i = 0; i < 3; ++i)
        window->_starLists[i] = &PrefabBuilder::ListView(starRank, starNames[i], {1000, 1200});
    const char* unionNames[] = {"SeasonList", "UnionStarList"};
    // The same pairing holds here: slot 0 is the season list and slot 1 the union star list, as in
    // the union tabs.
    for (std::size_t i = 0; i < 2; ++i)
        window->_unionLists[i] = &PrefabBuilder::ListView(unionRank, unionNames[i], {1000, 1200});
    GameObject& loading = At(Child(slider, "Loading", {200, 200}), 0, 0);
    window->_rankTip = &At(Label(slider, "RankTip", 800), 0, 0);
    // This second placing is the one that counts. The rank holders are 1200 high around the centre
    // and end at -600, so the tip at -660 and the countdown at -730 lie below them.
    At(window->_rankTip->gameObject(), 0, -660);
    window->_countDownTxt = &At(Label(slider, "CountDown", 800), 0, 0);
    At(window->_countDownTxt->gameObject(), 0, -730);
    // The button lies over the "Unions" tab: with two main tabs that one is centred at 110, and
    // this button at 120 is larger than the tab's 200 by 60.
    window->_unionLockBtn = &ButtonOf(At(LabelledButton(slider, "UnionLockBtn", "Locked", {200, 80}), 120, 780));
    window->_closeButton = &ButtonOf(At(LabelledButton(slider, "CloseBtn", "X", {200, 80}), 460, 820));
    // The holder has no size and stays active; each row template under it is switched off on its
    // own.
    GameObject& templates = Child(root, "Templates", {0, 0});
    window->_starItemPrefab = &PlayerRow(templates);
    window->_socialItemPrefab = &SocialRow(templates);
    window->_unionItemPrefab = &UnionRow(templates);
    window->_starRank = &starRank;
    window->_unionRank = &unionRank;
    window->_loading = &loading;
    window->_sliderPanel = slider.AddComponent<SliderPanel>();
    window->_tabGroup = main;
    window->_starTabGroup = stars;
    window->_unionTabGroup = unions;
}

}  // namespace

// The assertion stops the build if the panel type does not fit its window id. Registering only
// hands over the builder's address, so no window is made here.
void RegisterLeaderboardPrefabs() {
    static_assert(WindowFitsIdV<LeaderboardPanel, WinID::LeaderboardPanel>);
    engine::assets::PrefabRegistry::Register(LeaderboardPanel::AssetPath, &BuildLeaderboardPanel);
}

}  // namespace game
