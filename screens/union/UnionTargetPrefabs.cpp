// The union tree's assets: named parts and text, no art. The tree tab is built into the
// union page's first page; the item and picture templates lie inactive under it.

#include "screens/union/UnionTargetPrefabs.h"

#include <string>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/reward/RewardPreviewItem.h"
#include "features/social/HeadImage.h"
#include "screens/union/UIUnionTargetItems.h"
#include "screens/union/UIUnionTargetPanel.h"
#include "screens/union/UIUnionTargetWindows.h"
#include "screens/union/UnionUIPrefabs.h"
#include "ui/ListViewPrefab.h"
#include "ui/PlayerInfoUI.h"
#include "ui/PrefabParts.h"
#include "ui/UIFillSlicedImage.h"
#include "ui/VirtualList.h"
#include "ui/WindowIds.h"

namespace game {

namespace {

using engine::GameObject;
using engine::anim::AnimatorController;
using namespace PrefabBuilder;

// One progress image is as tall as two level slots. Slots sit 150 apart in LevelSlot, so two
// images of 300 cover the four slots of an item. Change this and the slot spacing together.
constexpr float kImageHeight = 300;
constexpr float kPictureHeight = 200;

// The caller gives the height and the vertical place, while the width of 60 and x of -400 stay
// fixed. That puts the bars of level items and of pictures in one line down the left side when the
// rows are stacked.
UIFillSlicedImage* Progress(GameObject& parent, const char* name, float height, float y) {
    GameObject& go = Child(parent, name, {60, height});
    Rect(go).set_anchoredPosition({-400, y});
    auto* image = go.AddComponent<UIFillSlicedImage>();
    image->m_SliceFillMethod = UIFillSlicedImage::SliceFillMethod::Vertical;
    return image;
}

// A reward preview that jumps while its reward can be claimed.
RewardPreviewItem* Reward(GameObject& parent) {
    GameObject& reward = IconNum(parent, "Reward", {100, 100});
    // Built on the first call and then shared by each reward made afterwards, so a change to this
    // controller reaches all of them.
    static const auto motions = [] {
        auto controller = std::make_shared<AnimatorController>("UnionTargetReward");
        controller->clips.push_back({UIUnionTargetLevelItem::RewardIdleState, 1.0f, true, {}});
        controller->clips.push_back({UIUnionTargetLevelItem::RewardNotJumpState, 0, false, {}});
        controller->states.push_back({UIUnionTargetLevelItem::RewardNotJumpState, UIUnionTargetLevelItem::RewardNotJumpState, 1});
        controller->states.push_back({UIUnionTargetLevelItem::RewardIdleState, UIUnionTargetLevelItem::RewardIdleState, 1});
        // A new reward starts at rest, and the jump has to be started by playing the idle state.
        // Both state names are constants of UIUnionTargetLevelItem, so the controller and that
        // class cannot drift apart in spelling.
        controller->defaultState = UIUnionTargetLevelItem::RewardNotJumpState;
        controller->Validate();
        return controller;
    }();
    reward.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(motions);
    return &RewardPreviewItem::Of(reward);
}

// The sprite rectangle covers the whole 60 by 60 texture. The texture gets only a name and a size
// here.
std::shared_ptr<engine::assets::Sprite> StateSprite(const char* name) {
    return engine::assets::Sprite::Create(std::make_shared<engine::assets::Texture2D>(name, 60, 60), {0, 0, 60, 60});
}

// One level: its two rewards with their state images, the score and the island tip.
UIUnionTargetLevelItem* LevelSlot(GameObject& parent, int index) {
    GameObject& go = Child(parent, "Level" + std::to_string(index), {800, 150});
    // Levels climb from the bottom of the item: index 0 lies at -225, 1 at -75, 2 at 75 and 3 at
    // 225. They are spread evenly around the middle of the 600 high item.
    Rect(go).set_anchoredPosition({80, -225.0f + 150.0f * static_cast<float>(index)});
    auto* level = go.AddComponent<UIUnionTargetLevelItem>();
    level->_txtScore = &Label(go, "Score", 160);
    Rect(level->_txtScore->gameObject()).set_anchoredPosition({-300, 0});
    // Each reward is its own button's face: a picture with its count, no caption.
    level->_btnScore = &ButtonOf(At(ButtonChild(go, "ScoreBtn", {140, 140}), {-80, 0}));
    // The preview is a child of the button, so it moves and hides with it. The list gets one entry
    // here, as does the island's list below.
    level->_rewardScore.emplace_back(Reward(level->_btnScore->gameObject()));
    level->_imgScoreState = ImageChild(level->_btnScore->gameObject(), "State", {60, 60}).GetComponent<engine::ui::Image>();
    level->_btnIsland = &ButtonOf(At(ButtonChild(go, "IslandBtn", {140, 140}), {120, 0}));
    level->_rewardIsland.emplace_back(Reward(level->_btnIsland->gameObject()));
    level->_imgIslandState =
        ImageChild(level->_btnIsland->gameObject(), "State", {60, 60}).GetComponent<engine::ui::Image>();
    // Both sprites are made once, and every level slot points at the same pair.
    static const auto lock = StateSprite("UnionTarget_Lock"), claimed = StateSprite("UnionTarget_Claimed");
    level->_spriteLock = lock;
    level->_spriteClaimed = claimed;
    level->_islandUnlockTip = &Label(go, "IslandTip", 240);
    Rect(level->_islandUnlockTip->gameObject()).set_anchoredPosition({300, 0});
    return level;
}

// Builds one tree row of four level slots with two progress images beside them, and returns it
// switched off. A copy has to be activated before it shows.
GameObject& LevelItem(GameObject& parent) {
    GameObject& go = Child(parent, "Item", {1000, 2 * kImageHeight});
    PreferredHeight(go, 2 * kImageHeight);
    auto* item = go.AddComponent<UIUnionTargetItem>();
    // The two images are centred at -150 and 150, so they meet in the middle of the item, between
    // slot 1 at -75 and slot 2 at 75. Index 0 is the lower one, in step with the slots, which also
    // count upwards.
    item->_imgs[0] = Progress(go, "Progress0", kImageHeight, -kImageHeight / 2);
    item->_imgs[1] = Progress(go, "Progress1", kImageHeight, kImageHeight / 2);
    for (int i = 0; i < 4; ++i) item->_items[static_cast<std::size_t>(i)] = LevelSlot(go, i);
    GameObject& tip = Child(go, "UnlockTip", {600, 60});
    // This gives y 270. With a height of 60 the tip ends at 300, flush with the top edge of the
    // item.
    Rect(tip).set_anchoredPosition({0, kImageHeight - 30});
    // The text and the effect are children of the tip, so switching the tip off hides both with
    // it.
    item->_unlockTip = &tip;
    item->_unlockTipText = &Label(tip, "Text", 600);
    item->_unlockTipEffect = &Child(tip, "unlockEffect", {600, 60});
    item->_txtScore = &Label(go, "FillScore", 160);
    go.SetActive(false);
    return go;
}

// The index goes only into the object's name; the pictures are otherwise built alike. One progress
// image runs the full height of 200, so bars of neighbouring rows join without a gap.
GameObject& Picture(GameObject& parent, int index) {
    GameObject& go = Child(parent, "Pic" + std::to_string(index), {1000, kPictureHeight});
    PreferredHeight(go, kPictureHeight);
    auto* pic = go.AddComponent<UIUnionTargetPic>();
    pic->_img = Progress(go, "Progress", kPictureHeight, 0);
    pic->_txtScore = &Label(go, "FillScore", 160);
    go.SetActive(false);
    return go;
}

TabSelectItem* BuildTargetPage(GameObject& page) {
    // A canvas of its own, so hiding the tab keeps its object (and its routines) alive.
    page.AddComponent<engine::ui::Canvas>();
    // The panel goes on the page itself and its fields are filled as the parts are made. It is
    // also what the function returns, as the page's tab item.
    auto* panel = page.AddComponent<UIUnionTargetPanel>();
    GameObject& scroll = Child(page, "Scroll", {1080, 1200});
    // The list is far taller than its view: rows scrolled out must not take the taps
    // meant for the tab bar above.
    scroll.AddComponent<engine::ui::RectMask2D>();
    GameObject& content = Child(scroll, "Content", {1080, 0});
    auto& contentRect = Rect(content);
    // Both anchors and the pivot lie on the bottom edge, so the content grows upwards from the
    // foot of the view when rows are added.
    contentRect.set_anchorMin({0, 0});
    contentRect.set_anchorMax({1, 0});
    contentRect.set_pivot({0.5f, 0});
    auto* column = content.AddComponent<engine::ui::VerticalLayoutGroup>();
    // The group leaves each row at its own height and does not stretch rows to fill space. The
    // fitter then makes the content as tall as its rows: two level items of 600 and one picture of
    // 200 give 1400.
    column->set_childControlHeight(false);
    column->set_childForceExpandHeight(false);
    content.AddComponent<engine::ui::ContentSizeFitter>()->set_verticalFit(
        engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    auto* scrollRect = scroll.AddComponent<engine::ui::ScrollRect>();
    scrollRect->set_content(&contentRect);
    scrollRect->set_horizontal(false);
    panel->_scrollRect = scrollRect;
    // A child of the scroll view and not of its content, so it stays in place while the rows move.
    // It starts with no height.
    panel->_rectMask = &Rect(Child(scroll, "Mask", {1080, 0}));
    panel->_effectSpark = &Child(page, "Spark", {100, 100});
    // The view is 1200 high and so ends at -600. An 80 high button centred at -640 reaches from
    // -680 to -600, just below it, and takes no taps from the rows.
    panel->_btnClaimAll = &ButtonOf(At(LabelledButton(page, "ClaimAllBtn", "Claim all", {200, 80}), {-300, -640}));
    panel->_btnLeaderBoard = &ButtonOf(At(LabelledButton(page, "LeaderBoardBtn", "Ranking", {200, 80}), {300, -640}));
    panel->_txtCountdown = &Label(page, "Countdown", 400);
    Rect(panel->_txtCountdown->gameObject()).set_anchoredPosition({0, 640});
    GameObject& effect = Child(page, "Effect", {600, 200});
    auto* others = effect.AddComponent<UIUnionTargetScoreEffectFromOthers>();
    GameObject& head = Child(effect, "Head", {100, 100});
    head.AddComponent<engine::ui::Image>();
    head.AddComponent<HeadImage>();
    others->_headPref = &head;
    GameObject& score = Child(effect, "Score", {300, 60});
    Label(score, "Text", 300);
    others->_score = &score;
    panel->_effect = others;
    // Kept outside the scroll content, so the layout group never counts the templates as rows.
    GameObject& templates = Child(page, "Templates", {0, 0});
    panel->_itemPref = &LevelItem(templates);
    // The place in _picPref matches the number in the name: entry 0 is Pic0 and entry 2 is Pic2.
    for (int i = 0; i < 3; ++i) panel->_picPref.emplace_back(&Picture(templates, i));
    return panel;
}

void BuildRank(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    auto* close = &ButtonOf(At(LabelledButton(root, "CloseBtn", "X", {200, 80}), {460, 880}));
    GameObject& loading = Child(root, "Loading", {100, 100});
    GameObject& empty = Child(root, "Empty", {600, 60});
    Label(empty, "Text", 600);
    auto* virtualList = &PrefabBuilder::ListView(root, "List", {1000, 1400}, {.column = "Content"});
    GameObject& templates = Child(root, "Templates", {0, 0});
    GameObject& row = Child(templates, "RankItem", {960, 110});
    auto* item = row.AddComponent<UIUnionTargetRankItem>();
    item->_top3Image = ImageChild(row, "Top3", {80, 80}).GetComponent<engine::ui::Image>();
    item->_rankText = &Label(row, "Rank", 100);
    engine::ui::Text* nick = &Label(row, "Nick", 300);
    item->_nick = nick->gameObject().AddComponent<PlayerInfoUI>();
    item->_txtScore = &Label(row, "Score", 160);
    item->_leaveTip = &Child(row, "Leave", {80, 40});
    // The window keeps this row as its _itemPrefab. Switched off, it does not show as an empty
    // entry of the ranking.
    row.SetActive(false);
    ScalePopup(root);
    // The window component comes after the parts, which were held in local variables until now,
    // and then receives them all at once.
    auto* window = root.AddComponent<UIUnionTargetRank>();
    window->_btnClose = close;
    window->_loading = &loading;
    window->_empty = &empty;
    window->_virtualList = virtualList;
    window->_itemPrefab = &row;
}

void BuildScoreTip(GameObject& root, const nlohmann::json&) {
    // The tip calls neither WindowRoot nor ScalePopup, unlike the ranking window, so it adds its
    // own RectTransform and size here.
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({400, 120});
    Label(root, "Gain", 300);
    root.AddComponent<UIUnionTargetScoreTip>();
}

}  // namespace

// BuildTargetPage has internal linkage, so the union page's builder reaches it through this
// function.
TabSelectItem* BuildUnionTargetPage(engine::GameObject& page) { return BuildTargetPage(page); }

void RegisterUnionTargetPrefabs() {
    using engine::assets::PrefabRegistry;
    // Checked at compile time: if the window class and its id stop fitting together, the build
    // fails here.
    static_assert(WindowFitsIdV<UIUnionTargetScoreTip, WinID::UIUnionTargetScoreTip>);
    // Only the builder's address is handed over; nothing is built by this call.
    PrefabRegistry::Register(UIUnionTargetRank::AssetPath, &BuildRank);
    PrefabRegistry::Register(UIUnionTargetScoreTip::AssetPath, &BuildScoreTip);
}

}  // namespace game
