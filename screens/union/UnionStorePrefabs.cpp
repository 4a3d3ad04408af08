// The union store's assets: named parts and text, no art. The store tab is built into the
// union page's third page; its card, bubble and counter templates lie inactive under it.

#include "screens/union/UnionStorePrefabs.h"

#include <string>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/union/UIUnionInfoPanel.h"
#include "screens/union/UnionContribution.h"
#include "screens/union/UnionStorePanel.h"
#include "screens/union/UnionUIPrefabs.h"
#include "ui/PrefabParts.h"
#include "ui/UISmallWin.h"
#include "ui/VirtualList.h"
#include "ui/WindowIds.h"

namespace game {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

RewardPreviewItem* Reward(GameObject& parent, engine::Vector2 at) {
    return &RewardPreviewItem::Of(At(IconNum(parent, "Reward", {100, 100}), at));
}

// Template for the goods cards. References are wired here directly, and
// UnionStorePropItem::RemapReferences moves them to the parts of a copy, so a new part needs a
// line in both places.
GameObject& Card(GameObject& parent) {
    GameObject& go = Child(parent, "GoodsItem", {320, 300});
    auto* card = go.AddComponent<UnionStorePropItem>();
    card->_propNameText = &At(Label(go, "Name", 300), {0, 120});
    card->_rewardItem = Reward(go, {0, 40});
    card->_propExchangText = &At(Label(go, "Exchanged", 200), {0, -30});
    card->_exchangeBtn = &ButtonOf(At(LabelledButton(go, "ExchangeBtn", "", {260, 70}), {0, -100}));
    // Icon, price and second lock are children of the button, so they move with it and their
    // positions are relative to it.
    GameObject& button = card->_exchangeBtn->gameObject();
    card->_contributionImage = ImageChild(button, "Icon", {40, 40}).GetComponent<engine::ui::Image>();
    Rect(card->_contributionImage->gameObject()).set_anchoredPosition({-90, 0});
    card->_propPriceText = &At(Label(button, "Price", 180), {20, 0});
    card->_lock0 = &ImageChild(go, "Lock0", {60, 60});
    Rect(*card->_lock0).set_anchoredPosition({120, 110});
    card->_lock1 = &ImageChild(button, "Lock1", {40, 40});
    // Same spot as the contribution icon, on purpose: RefreshStatus shows either the lock or the
    // icon, not both.
    Rect(*card->_lock1).set_anchoredPosition({-90, 0});
    // The template itself stays out of sight; ShowList switches its copies on.
    go.SetActive(false);
    return go;
}

GameObject& Dialogue(GameObject& parent) {
    GameObject& go = ImageChild(parent, "Dialogue", {560, 140});
    // The name has to stay "words": the bubble's references are not wired here, and
    // UIUnionDialogue::Awake finds the text by that name.
    At(Label(go, "words", 520), {0, 0});
    go.AddComponent<UIUnionDialogue>();
    go.SetActive(false);
    return go;
}

GameObject& Counter(GameObject& parent) {
    GameObject& go = Child(parent, "SelfContribution", {500, 80});
    auto* counter = go.AddComponent<UIUnionSelfContribution>();
    counter->_contributionIcon = ImageChild(go, "Icon", {60, 60}).GetComponent<engine::ui::Image>();
    Rect(counter->_contributionIcon->gameObject()).set_anchoredPosition({-220, 0});
    counter->_descriptionTxt = &At(Label(go, "Desc", 200), {-80, 0});
    // Kept in a variable because two fields need it: the text itself and the animator, which sits
    // on the number's own object and not on the whole counter.
    engine::ui::Text* num = &At(Label(go, "Num", 160), {100, 0});
    counter->_contributionNumTxt = num;
    counter->_contributionChangeAni = num->gameObject().AddComponent<engine::anim::Animator>();
    counter->_rankBtn = &At(LabelledButton(go, "RankBtn", "Rank", {100, 70}), {220, 0});
    go.SetActive(false);
    return go;
}

// Builds onto the page object it is given and returns the panel as its tab base. The counter and
// the bubble are only templates at this point; UnionStorePanel::Init makes the visible copies
// under TopBg.
TabSelectItem* BuildStorePage(GameObject& page) {
    auto* panel = page.AddComponent<UnionStorePanel>();
    GameObject& top = Child(page, "TopBg", {1080, 360});
    Rect(top).set_anchoredPosition({0, 480});
    panel->_topBgContainer = &top.transform();
    // Init searches below TopBg for "TopContainer/DialogueContainer". If either name changes, the
    // search finds nothing and no bubble is made.
    GameObject& topContainer = Child(top, "TopContainer", {1080, 300});
    GameObject& dialogues = Child(topContainer, "DialogueContainer", {600, 160});
    Rect(dialogues).set_anchoredPosition({120, 60});
    panel->_omarBtn = &ButtonOf(At(LabelledButton(topContainer, "OmarBtn", "Omar", {180, 220}), {-400, 40}));
    GameObject& list = Child(page, "List", {1040, 900});
    Rect(list).set_anchoredPosition({0, -180});
    auto* grid = list.AddComponent<engine::ui::GridLayoutGroup>();
    // The cell matches the size of a card. Three columns need 3 x 320 + 2 x 20 = 1000, which fits
    // the list's width of 1040.
    grid->set_cellSize({320, 300});
    grid->set_spacing({20, 20});
    grid->set_constraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->set_constraintCount(3);
    panel->_listContent = &list.transform();
    // The templates need a parent other than the list: ShowList and Cards treat the list's
    // children as cards, so a template among them would be filled with a good.
    GameObject& templates = Child(page, "Templates", {0, 0});
    panel->_goodsItemPrefab = &Card(templates);
    panel->_dialoguePrefab = &Dialogue(templates);
    panel->_selfContributionPrefb = &Counter(templates);
    return panel;
}

void BuildExchangePanel(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    // The window's OnAwake finds the frame by this name; under another name the close button would
    // get no handler.
    GameObject& frame = ImageChild(root, "UISmallWin", {800, 700});
    At(Label(frame, "Title", 600), {0, 300}).gameObject().AddComponent<Language>()->key = "ui.unionstore.exchangeTitle";
    ButtonOf(At(LabelledButton(frame, "CloseBtn", "X", {80, 80}), {360, 310}));
    GameObject& content = Child(frame, "Content", {760, 600});
    frame.AddComponent<UISmallWin>();
    // Only references are set here. The click handlers are added in OnAwake, and OnOpen fills in
    // the good, the count and the totals.
    auto* window = root.AddComponent<UIUnionExchangePropPanel>();
    window->_rewardItem = Reward(content, {0, 160});
    window->_delBtn = &ButtonOf(At(LabelledButton(content, "DelBtn", "-", {100, 80}), {-200, 40}));
    window->_tradeNumTxt = &At(Label(content, "TradeNum", 160), {0, 40});
    window->_addBtn = &ButtonOf(At(LabelledButton(content, "AddBtn", "+", {100, 80}), {200, 40}));
    // The left number is what the player owns, set once per opening; the right one is the cost,
    // rewritten whenever the count changes.
    window->_currentContributionTxt = &At(Label(content, "CurrentContribution", 300), {-180, -60});
    window->_needContributionTxt = &At(Label(content, "NeedContribution", 300), {180, -60});
    window->_tradeBtn = &ButtonOf(At(LabelledButton(content, "TradeBtn", "Exchange", {260, 80}), {0, -200}));
    ScalePopup(root);
}

void BuildTaskMyRank(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    auto* window = root.AddComponent<UIUnionTaskMyRank>();
    window->_closeBtn = &ButtonOf(At(LabelledButton(root, "CloseBtn", "X", {80, 80}), {460, 880}));
    window->_memberNumText = &At(Label(root, "MemberNum", 200), {-300, 780});
    // The caption of the current choice: the day's, which the window opens on, until a choice.
    window->_selectDescText = &At(Label(root, "SelectDesc", 300), {200, 780});
    window->_selectDescText->gameObject().AddComponent<Language>()->key = "UI.union.contributeDay";
    window->_selectBtn = &ButtonOf(At(LabelledButton(root, "SelectBtn", "Sort", {120, 70}), {400, 780}));
    window->_selectImageBtn = &ButtonOf(At(LabelledButton(root, "SelectImageBtn", "v", {60, 60}), {300, 780}));
    // The two choices share one parent, so the window can show or hide them together through
    // _selectItemObj. At 50 and -50, with a height of 80, they leave a gap of 20 between them.
    GameObject& select = Child(root, "SelectItem", {300, 200});
    Rect(select).set_anchoredPosition({300, 640});
    window->_selectItemObj = &select;
    window->_selectDayBtn = &ButtonOf(At(LabelledButton(select, "DayBtn", "Day", {200, 80}), {0, 50}));
    window->_selectWeekBtn = &ButtonOf(At(LabelledButton(select, "WeekBtn", "Week", {200, 80}), {0, -50}));
    window->_rankVlist = &UnionPrefabs::RowList(root, "RankList", {1000, 1300}, {0, -150});
    // The row template sits under its own parent, outside the list, and is handed over as the only
    // row kind.
    window->_rankVlist->SetItemPrefabs({&UnionPrefabs::MemberRow(Child(root, "Templates", {0, 0}), "MemberItem")});
    ScalePopup(root);
}

}  // namespace

// The builder above is local to this file, so this is the way in for the code that builds the
// union page. The caller gets the tab base and need not know the panel's class.
TabSelectItem* BuildUnionStorePage(engine::GameObject& page) { return BuildStorePage(page); }

// Hands over the builder functions without running them. The store tab has no entry because
// BuildUnionStorePage puts it into a page that already exists.
void RegisterUnionStorePrefabs() {
    using engine::assets::PrefabRegistry;
    // A window class that does not fit its id stops the build here, instead of failing when the
    // window is opened.
    static_assert(WindowFitsIdV<UIUnionExchangePropPanel, WinID::UIUnionExchangePropPanel>);
    PrefabRegistry::Register(UIUnionExchangePropPanel::AssetPath, &BuildExchangePanel);
    PrefabRegistry::Register(UIUnionTaskMyRank::AssetPath, &BuildTaskMyRank);
}

}  // namespace game
