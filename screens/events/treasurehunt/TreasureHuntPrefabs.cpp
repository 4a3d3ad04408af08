/*
 * Builds the object trees of three windows in code and registers each builder under its window's
 * asset path. The child names are a contract: the window classes look their parts up by path, so a
 * renamed or moved child is no longer found. Each builder adds the window's own component last,
 * once the tree it searches is complete. Objects meant for copying sit under an inactive
 * "Templates" child, which keeps the originals out of sight.
 */
#include "screens/events/treasurehunt/TreasureHuntPrefabs.h"

#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/card/GuardCardCardItem.h"
#include "screens/events/treasurehunt/UITreasureHuntCardGroupPanel.h"
#include "screens/events/treasurehunt/UITreasureHuntMainView.h"
#include "screens/events/treasurehunt/UITreasureHuntMap.h"
#include "screens/events/treasurehunt/UITreasureProgress.h"
#include "screens/reward/RewardPreviewItem.h"
#include "ui/LongPressButton.h"
#include "ui/Popup.h"
#include "ui/PrefabParts.h"
#include "ui/TapShowItem.h"
#include "ui/UICarouselInformation.h"
#include "ui/UIFillSlicedImage.h"
#include "ui/WindowIds.h"
#include "ui/WindowShapes.h"

namespace game::treasurehunt {

namespace {

using engine::GameObject;
using PrefabBuilder::At;
using PrefabBuilder::ButtonChild;
using PrefabBuilder::LabelledButton;
using PrefabBuilder::Child;
using PrefabBuilder::ImageChild;
using PrefabBuilder::PassTaps;
using PrefabBuilder::TextChild;

// The ring's size also bounds the results a play may bring: the main view refuses a TargetGridID
// above the number of slots it filled, so with 12 slots id 12 is accepted and 13 is not.
constexpr int kDefaultSlots = 12;

// The scenery's animator: one state of `state`'s name, looping, which the view plays on open.
std::shared_ptr<engine::anim::AnimatorController> Scenery(const char* state) {
    // State and clip share one name because the state refers to its clip by name. For "HouJing"
    // the controller is called "TreasureHuntHouJing" while the state to play stays "HouJing".
    auto controller = std::make_shared<engine::anim::AnimatorController>(std::string("TreasureHunt") + state);
    controller->clips.push_back({.name = state, .length = 1, .loop = true, .events = {}});
    controller->states.push_back({.name = state, .clip = state, .speed = 1});
    controller->defaultState = state;
    controller->Validate();
    return controller;
}

// `go`'s image shows the window's picture `sprite`.
GameObject& Pictured(GameObject& go, const char* sprite) {
    // The sprite's rectangle covers the whole 128 by 128 texture. `go` must already carry an
    // Image, as the component is used without a test.
    auto texture = std::make_shared<engine::assets::Texture2D>(sprite, 128, 128);
    go.GetComponent<engine::ui::Image>()->set_sprite(engine::assets::Sprite::Create(std::move(texture), {0, 0, 128, 128}));
    return go;
}

// A reward preview item: "Icon" and "Num".
GameObject& Preview(GameObject& parent, const std::string& name) {
    GameObject& item = PrefabBuilder::RewardSlot(parent, name);
    RewardPreviewItem::Of(item);
    return item;
}

// The slot starts in its unlit look, "Normal" shown and "Active" hidden, which is the pair
// TreasureHuntGridItem::SetFocus swaps. "Normal", "Active" and "Reward" are the names its
// FindParts looks for.
void Slot(GameObject& templates, const char* name, float size) {
    GameObject& slot = Child(templates, name, {size, size});
    ImageChild(slot, "Normal", {size, size});
    ImageChild(slot, "Active", {size, size}).SetActive(false);
    Preview(slot, "Reward");
    PassTaps(slot);
    slot.AddComponent<TreasureHuntGridItem>();
}

// The score bar: its parts are found by name when it wakes.
void BuildProgress(GameObject& machine) {
    GameObject& bar = At(ButtonChild(machine, "UI_TreasureProgress", {800, 120}), {0, -420});
    bar.AddComponent<engine::anim::Animator>();
    // The fill starts at 0, so the bar shows as empty until the progress component sets it.
    ImageChild(bar, "Fill", {700, 30}).AddComponent<UIFillSlicedImage>()->set_sliceFillAmount(0);
    At(ImageChild(bar, "ProgressBegin", {40, 40}), {-350, 0});
    TextChild(bar, "ProgressText", {300, 40}, {.fontSize = 24});
    GameObject& box = At(Child(bar, "RewardBox", {120, 120}), {400, 0});
    // The box loops once its reward can be taken.
    PrefabBuilder::Animate(Pictured(ButtonChild(box, "Box", {110, 110}), "TreasureHuntBox"),
                           PrefabBuilder::PlayedStates("TreasureHuntBox", {{"Idle", 0}, {UITreasureProgress::ANI_LOOP, 1, true}}));
    // The effect has the same position as "RewardBox" but hangs on the bar and not on the box, so
    // it can be switched without touching the box. It starts hidden.
    At(ImageChild(bar, "CanGetEffect", {160, 160}), {400, 0}).SetActive(false);
    GameObject& preview = At(ImageChild(bar, "RewardPreview", {360, 260}), {300, 200});
    GameObject& rewards = Child(preview, "Rewards", {240, 220});
    // Two cells and a gap take 100 + 20 + 100 = 220, so the 240 by 220 area holds two columns and
    // two rows; a third column would need 340.
    auto* grid = rewards.AddComponent<engine::ui::GridLayoutGroup>();
    grid->set_cellSize({100, 100});
    grid->set_spacing({20, 20});
    Preview(rewards, "0");
    preview.AddComponent<TapShowItem>();
    // Added after its children, since it searches for them when it wakes.
    bar.AddComponent<UITreasureProgress>();
}

void BuildMainView(GameObject& root, const nlohmann::json& data) {
    // Entry data that is not a JSON object, null included, gives the default at once, because
    // value() throws on anything but an object. A "slots" key that is absent gives the default as
    // well.
    const int slots = data.is_object() ? data.value("slots", kDefaultSlots) : kDefaultSlots;
    PrefabBuilder::WindowRoot(root);
    GameObject& container = Child(root, "Container", {1080, 1920});
    GameObject& bottom = At(Child(container, "BottomUI", {1080, 150}), {0, -880});
    At(LabelledButton(bottom, "BtnBack", "<", {100, 100}), {-460, 0});
    At(LabelledButton(bottom, "RuleButton", "?", {100, 100}), {460, 0});
    GameObject& top = At(Child(container, "TopUI", {1080, 150}), {0, 880});
    // The coins shop.
    At(LabelledButton(top, "Right", "Shop", {300, 90}), {350, 0});
    GameObject& tips = At(ImageChild(container, "BetChangeTips", {600, 120}), {0, 300});
    tips.AddComponent<engine::ui::CanvasGroup>();
    TextChild(ImageChild(tips, "BG", {600, 120}), "Tips", {560, 80}, {.fontSize = 30});
    GameObject& content = Child(container, "Content", {1080, 1920});
    // The state name must stay the one the main view plays on "Container/Content/Background"; the
    // same holds for "QianJing" on "Foreground" below.
    Child(content, "Background", {1080, 1920}).AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(
        Scenery("HouJing"));
    GameObject& machine = Child(content, "Machine", {1000, 1400});
    GameObject& buttons = At(Child(machine, "BtnGroup", {900, 160}), {0, -600});
    At(LabelledButton(buttons, "SubBtn", "-", {100, 100}), {-380, 0});
    At(LabelledButton(buttons, "AddBtn", "+", {100, 100}), {-200, 0});
    // Built from a plain image because LongPressButton is itself the button: the view registers
    // its ordinary click on that component as well as the press events.
    GameObject& play = At(Pictured(ImageChild(buttons, "PlayBtn", {260, 140}), "TreasureHuntPlayBtn"), {100, 0});
    play.AddComponent<LongPressButton>();
    // The play button's press: down, held (the automatic play), up, and back at rest.
    PrefabBuilder::Animate(play, PrefabBuilder::PlayedStates("TreasureHuntPlayBtn",
                                                             {{UITreasureHuntMainView::ANI_NORMAL, 1, true},
                                                              {UITreasureHuntMainView::ANI_DOWN, 0.2f},
                                                              {UITreasureHuntMainView::ANI_PRESSING, 1, true},
                                                              {UITreasureHuntMainView::ANI_UP, 0.2f}}));
    At(ButtonChild(buttons, "VideoBtn", {140, 120}), {360, 0});
    GameObject& grid = At(Child(machine, "Grid", {900, 900}), {0, 150});
    // With 0 slots the loop body never runs, so the division by `slots` is not reached.
    for (int i = 0; i < slots; ++i) {
        // Sine for x and cosine for y put slot 0 at the top and run clockwise: of 12 slots, slot 0
        // lies at (0, 380) and slot 3, a quarter turn on, at (380, 0). The child order is the
        // order in which the focus later travels.
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(slots);
        At(Child(grid, "Slot" + std::to_string(i), {140, 140}), {380 * std::sin(angle), 380 * std::cos(angle)});
    }
    // The card entrance.
    GameObject& centre = At(Pictured(ButtonChild(machine, "Center", {300, 300}), "TreasureHuntCards"), {0, 150});
    // Hidden until the view knows whether there is something new to point at.
    ImageChild(centre, "RedPoint", {40, 40}).SetActive(false);
    // The view hands this child to its CardGroupTipsSlot as the container for the tips' copy.
    Child(centre, "GroupContainer", {280, 100});
    BuildProgress(machine);
    GameObject& screen = At(Child(machine, "Screen", {300, 80}), {0, -500});
    ImageChild(Child(screen, "IconContainer", {60, 60}), "Icon", {60, 60});
    TextChild(screen, "Num", {200, 60}, {.fontSize = 30});
    GameObject& carousel = At(Child(machine, "UI_CarouselInformation", {700, 50}), {0, 640});
    // The wrapper is 150 high for three lines of 50, placed at 0, -50 and -100, while its parent
    // is one line high.
    GameObject& wrapper = Child(Child(carousel, "Content", {700, 50}), "TextWrapper", {700, 150});
    // The first element spells out std::pair so that the list's element type can be deduced; the
    // two braced ones after it convert to that type.
    for (auto [name, y] : {std::pair{"Current", 0.0f}, {"Next", -50.0f}, {"PlaceHolder", -100.0f}})
        At(TextChild(wrapper, name, {700, 50}, {.fontSize = 22}), {0, y});
    carousel.AddComponent<UICarouselInformation>();
    At(TextChild(machine, "TimeLeft", {300, 50}, {.fontSize = 24}), {0, 580});
    GameObject& bet = At(Child(machine, "MaxOpenBetArea", {300, 80}), {-300, -500});
    bet.AddComponent<engine::anim::Animator>();
    GameObject& gray = Child(bet, "gray", {300, 80});
    // "ChangeBet" hangs under "CurrentBet" and not beside it, because the view looks for
    // "gray/CurrentBet/ChangeBet".
    GameObject& current = TextChild(gray, "CurrentBet", {200, 60}, {.fontSize = 28}).gameObject();
    TextChild(current, "ChangeBet", {200, 60}, {.fontSize = 28});
    TextChild(Child(bet, "light", {300, 80}), "CurBet", {200, 60}, {.fontSize = 28});
    Child(content, "Foreground", {1080, 1920}).AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(
        Scenery("QianJing"));
    // A button as large as the window, off by default. The view turns it on during the automatic
    // play, where a tap on it ends that play.
    GameObject& raycast = ButtonChild(container, "Raycast", {1080, 1920});
    raycast.SetActive(false);

    // The view copies "BigItem" into each third slot of the ring and "SmallItem" into the others.
    GameObject& templates = Child(root, "Templates", {200, 200});
    Slot(templates, "BigItem", 150);
    Slot(templates, "SmallItem", 120);
    templates.SetActive(false);
    // The event's screen: its own full-screen back holds what lies under it. Its popup
    // neither counts as modal nor takes the content under popups away, as the view plays,
    // leaves and starts the guides it queues in the game's task queue (which modal popups
    // pause) only while the content is on.
    PrefabBuilder::FullScreenBack(root);
    // Must come before the lookup below, which uses the Popup component without a test.
    PrefabBuilder::ScreenPopup(root);
    auto* popup = root.GetComponent<Popup>();
    popup->isPopup = false;
    popup->disableUnderPopup = false;
    // Last, so that the paths the view looks up exist by then.
    root.AddComponent<UITreasureHuntMainView>();
}

// A map piece: its chest anchor, its far end and the path between them.
void MapPiece(GameObject& pieces, int index) {
    // Pieces are stacked upwards by their own height: 0, 465, 930. The end anchor of one piece, at
    // y 180, lies 105 below the start anchor of the next, at 465 - 180 = 285.
    GameObject& piece = At(Child(pieces, "Piece" + std::to_string(index), {900, 465}), {0, 465.0f * static_cast<float>(index)});
    GameObject& first = At(Child(piece, "FirstReward", {10, 10}), {-200, -180});
    GameObject& last = At(Child(piece, "LastReward", {10, 10}), {200, 180});
    Child(piece, "LineAnchor", {900, 465});
    GameObject& path = Child(piece, "Path", {900, 465});
    // The curve runs from the first anchor through the piece's centre to the last. The anchors'
    // positions are local to the piece, and "Path" is a child of that same piece with its size.
    path.AddComponent<MapPathCurve>()->set_points(
        {first.transform().localPosition(), engine::Vector3{0, 0, 0}, last.transform().localPosition()});
}

// The entry's data plays no part here, unlike in BuildMainView; the parameter is there to give the
// builders one signature.
void BuildMap(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& content = Child(root, "Content", {1000, 1700});
    At(LabelledButton(content, "CloseBtn", "X", {90, 90}), {440, 800});
    GameObject& scroll = Child(content, "Scroll", {1000, 1400});
    GameObject& viewport = Child(scroll, "Viewport", {1000, 1400});
    // Starts with no height, as no pieces are placed in it here; they wait under "Templates".
    Child(viewport, "MapContent", {1000, 0});
    Child(scroll, "Scrollbar", {10, 1400}).AddComponent<engine::ui::Scrollbar>();
    GameObject& big = At(Child(content, "BigRewardsPreview", {800, 240}), {0, 700});
    GameObject& rewards = Child(big, "RewardContent", {600, 120});
    rewards.AddComponent<engine::ui::HorizontalLayoutGroup>();
    Preview(rewards, "Item");
    ImageChild(big, "Arrow", {60, 60}).SetActive(false);
    GameObject& prize = Child(Child(Child(big, "PrizeDesc", {400, 60}), "Desc", {400, 60}), "ScoreContainer", {200, 60});
    TextChild(prize, "Score", {200, 60}, {.fontSize = 26});
    // Hidden at first, like the "Arrow" above.
    ImageChild(content, "PathDot", {12, 12}).SetActive(false);
    GameObject& preview = ImageChild(content, "RewardPreview", {400, 300});
    GameObject& previewRewards = Child(preview, "Rewards", {380, 280});
    Preview(Child(previewRewards, "RewardContainer", {360, 120}), "Item");
    TextChild(previewRewards, "Tips", {360, 40}, {.fontSize = 22});
    TextChild(Child(Child(previewRewards, "Desc", {360, 40}), "ScoreContainer", {200, 40}), "Score", {200, 40}, {.fontSize = 22});
    preview.AddComponent<TapShowItem>();

    GameObject& templates = Child(root, "Templates", {200, 200});
    GameObject& pieces = Child(templates, "MapPieces", {900, 900});
    for (int i = 0; i < 3; ++i) MapPiece(pieces, i);
    GameObject& chest = Child(templates, "TreasureItem", {160, 200});
    GameObject& box = Child(chest, "BoxContent", {160, 160});
    box.AddComponent<engine::ui::VerticalLayoutGroup>();
    Pictured(ButtonChild(box, "Box", {150, 150}), "TreasureHuntBox");
    At(ImageChild(chest, "Icon", {40, 40}), {0, -90});
    // Gives the chest three default entries, so indices 0 to 2 are valid; no pictures are assigned
    // to them here.
    chest.AddComponent<TreasureItem>()->_iconSpriteArr.resize(3);
    templates.SetActive(false);
    PrefabBuilder::ScalePopup(root);
    root.AddComponent<UITreasureHuntMap>();
}

// The names match the paths in UITreasureHuntCardGroupPanel::OnAwake, and the data is not read.
void BuildCardGroup(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& content = Child(root, "Content", {900, 1300});
    At(LabelledButton(content, "CloseBtn", "X", {90, 90}), {400, 600});
    TextChild(At(Child(content, "Title", {600, 80}), {0, 560}), "Text", {600, 80}, {.fontSize = 34});
    Child(content, "GroupContainer", {600, 100});
    Child(content, "CardContainer", {800, 700}).AddComponent<engine::ui::GridLayoutGroup>();
    GameObject& big = At(Child(content, "BigRewardsPreview", {800, 240}), {0, -450});
    TextChild(big, "Title", {600, 50}, {.fontSize = 26});
    GameObject& rewards = Child(big, "RewardContent", {600, 120});
    rewards.AddComponent<engine::ui::HorizontalLayoutGroup>();
    // This one child serves the panel twice: as the first reward shown and as the template for
    // further ones.
    Preview(rewards, "Item");
    GameObject& templates = Child(root, "Templates", {200, 260});
    // The card component sits on the child "GuardCardItem" and not on "Card" itself. The panel
    // therefore searches the copy for that child, and its CardView climbs back to "Card" when a
    // whole cell is to be shown or hidden.
    GameObject& card = Child(templates, "Card", {200, 260});
    Child(card, "GuardCardItem", {200, 260}).AddComponent<GuardCardCardItem>();
    templates.SetActive(false);
    PrefabBuilder::ScalePopup(root);
    root.AddComponent<UITreasureHuntCardGroupPanel>();
}

}  // namespace

// Breaks the build when the panel class and its window id do not fit together, so that a mismatch
// does not wait until the window is opened.
static_assert(WindowFitsIdV<UITreasureHuntCardGroupPanel, WinID::UITreasureHuntCardGroupPanel>);

// Hands over pointers to the builders under the AssetPath constants of the window classes, so a
// changed path needs no edit here.
void RegisterTreasureHuntPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register(UITreasureHuntMainView::AssetPath, &BuildMainView);
    PrefabRegistry::Register(UITreasureHuntMap::AssetPath, &BuildMap);
    PrefabRegistry::Register(UITreasureHuntCardGroupPanel::AssetPath, &BuildCardGroup);
}

}  // namespace game::treasurehunt
