/*
 * Builds in code the object trees for the pass windows, from the main reward ladder to the
 * purchase, reward and help popups, and hands each builder to the prefab registry under its
 * window's asset path. A builder sets up the root, lays out named children, parks patterns such as
 * reward cells under an inactive "Templates" object, and adds the window's component last, once
 * the tree stands. Child names tie these trees to the code that uses them, so a rename here must
 * be matched there. Small helpers supply the clips, placeholder sprites, cells and grids that the
 * builders share.
 */
#include "screens/events/pass/PassPrefabs.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/FadeImage.h"
#include "assets/PrefabBuilder.h"
#include "core/ScreenAdaptation.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "screens/events/pass/UIPass.h"
#include "screens/events/pass/UIPassBuyWins.h"
#include "screens/events/pass/UIPassListItem.h"
#include "screens/events/pass/UIPassSmallWins.h"
#include "screens/reward/RewardPrefabs.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/shop/UIProductPrice.h"
#include "ui/ListViewPrefab.h"
#include "ui/Popup.h"
#include "ui/PrefabParts.h"
#include "ui/RichText.h"
#include "ui/ScrollToCenterChild.h"
#include "ui/TapShowItem.h"
#include "ui/UIFillSlicedImage.h"
#include "ui/VirtualList.h"
#include "ui/WindowIds.h"
#include "ui/WindowShapes.h"

namespace game::pass {

namespace {

using engine::GameObject;
using engine::anim::AnimatorController;
using PrefabBuilder::Animate;
using PrefabBuilder::At;
using PrefabBuilder::ButtonChild;
using PrefabBuilder::LabelledButton;
using PrefabBuilder::Child;
using PrefabBuilder::ImageChild;
using PrefabBuilder::PassTaps;
using PrefabBuilder::TextChild;

// A clip's events, each sent to the animator's object as "AnimInvoke" with its name
// (or, for a bare function, as that function).
struct ClipDesc {
    // One name serves both the clip and the state that plays it.
    const char* state;
    float length;
    // Pairs of time and event name, the time counted on the same scale as length, so an event at
    // 0.3 in a clip 0.3 long fires at its end.
    std::vector<std::pair<float, std::string>> events;
    bool invoke = true;
};

// States played by name, each with its clip; the first is the default.
std::shared_ptr<AnimatorController> Clips(const std::string& name, std::initializer_list<ClipDesc> clipDescs) {
    // Each description yields one clip and one state of the same name, so a caller can play a clip
    // by the name it listed.
    auto c = std::make_shared<AnimatorController>(name);
    for (const ClipDesc& clipDesc : clipDescs) {
        AnimatorController::Clip clip{clipDesc.state, clipDesc.length, false, {}};
        for (const auto& [time, event] : clipDesc.events) {
            AnimatorController::ClipEvent e;
            e.time = time;
            // With invoke on, {0.4, "ListItemAppear"} becomes a call of AnimInvoke with
            // "ListItemAppear" as its string. With it off, {0.3, "FadeOutDone"} becomes a call of
            // FadeOutDone, and the string parameter is left unset.
            e.function = clipDesc.invoke ? "AnimInvoke" : event;
            if (clipDesc.invoke) e.stringParameter = event;
            clip.events.push_back(e);
        }
        c->clips.push_back(std::move(clip));
        c->states.push_back({clipDesc.state, clipDesc.state, 1});
    }
    // Reads the first element without a check, so the list must hold at least one clip. Reordering
    // a caller's list changes the state its object starts in.
    c->defaultState = clipDescs.begin()->state;
    // Comes last because clips, states and the default state must all be in place before they can
    // be checked against each other.
    c->Validate();
    return c;
}

// Makes a fresh texture of the same name and size for every call, with the sprite's rectangle
// covering all of it and the pivot at its centre. The texture's size is cut to whole numbers while
// the rectangle's is not, so sizes should be passed whole.
std::shared_ptr<engine::assets::Sprite> Sprite(const std::string& name, float w, float h) {
    return std::make_shared<engine::assets::Sprite>(name, std::make_shared<engine::assets::Texture2D>(name, static_cast<int>(w), static_cast<int>(h)),
                                                    engine::Rect{0, 0, w, h}, engine::Vector2{0.5f, 0.5f}, 100.0f,
                                                    engine::Vector4{});
}

// The reward cell: a preview ("Icon" taps open the detail, "Num") with its idle animator.
GameObject& RewardCell(GameObject& parent, float size = 120) {
    GameObject& cell = Child(parent, "Reward", {size, size});
    // The icon takes 80% of the cell: 96 in the default cell of 120, 80 in one of 100. The count
    // below keeps its height of 36 and its font size whatever the cell's size.
    ButtonChild(cell, "Icon", {size * 0.8f, size * 0.8f});
    TextChild(cell, "Num", {size, 36}, {.fontSize = 22});
    // The count lies across the middle of the icon, so it must let taps through or that strip
    // would not open the detail.
    PassTaps(cell.transform().Find("Num")->gameObject());
    RewardPreviewItem::Of(cell);
    // The zero-length Reward_NotJump comes first and is the default, so a new cell rests until
    // Reward_Idle is played.
    Animate(cell, Clips("PassRewardItem", {{"Reward_NotJump", 0, {}}, {"Reward_Idle", 0.6f, {}}}));
    cell.AddComponent<UIPassRewardItem>();
    return cell;
}

// Gives one track its fixed box, centred vertically in the row and shifted sideways by x.
GameObject& Row(GameObject& layout, const char* name, float x) {
    return At(Child(layout, name, {420, 180}), {x, 0});
}

// Builds one reward column of a level row. The name goes into the object, its controller and its
// sprites: "Pay" gives PassTrackPay, pass_track_Pay and pass_claim_Pay. Children are added from
// back to front: picture, claim button, rewards, corner badge.
void Track(GameObject& row, const char* name, float x) {
    GameObject& track = Row(row, name, x);
    // The track starts in ANI_EMPTY, the first entry. The unlock clip takes its length from
    // UnlockSeconds, so a change to that constant changes the clip too.
    Animate(track, Clips(std::string("PassTrack") + name,
                         {{UIPassListItem::ANI_EMPTY, 0, {}},
                          {UIPassListItem::ANI_ENTER_JUMP, 0.4f, {}},
                          {UIPassListItem::ANI_ENTER_NOT_JUMP, 0.4f, {}},
                          {UIPassListItem::ANI_UNLOCK, UIPassListItem::UnlockSeconds, {}},
                          {UIPassListItem::ANI_GETREWARD, 0.3f, {}},
                          {UIPassListItem::ANI_GETREWARD_END, 0.3f, {}}}));
    // The track's own picture behind its rewards; the claim button sits under the rewards,
    // apart from them: a finger on a reward's icon opens its detail, on the button claims.
    // The picture takes the finger itself, so a drag begun on it scrolls the ladder.
    ImageChild(track, "Bg", {420, 180})
        .GetComponent<engine::ui::Image>()
        ->set_sprite(Sprite(std::string("pass_track_") + name, 420, 180));
    // Centred at -62 and 48 high, the button spans -86 to -38, while the rewards, centred at 24
    // and 120 high, span -36 to 84. That leaves a gap of 2, so moving or enlarging either one can
    // make them overlap.
    GameObject& claim = At(ButtonChild(track, "Claim", {240, 48}), {0, -62});
    claim.GetComponent<engine::ui::Image>()->set_sprite(Sprite(std::string("pass_claim_") + name, 240, 48));
    TextChild(claim, "Text", {220, 44}, {.fontSize = 24}).gameObject().AddComponent<Language>()->key =
        "Common.claimReward";
    GameObject& rewards = At(Child(track, "Rewards", {400, 120}), {0, 24});
    rewards.AddComponent<engine::ui::HorizontalLayoutGroup>();
    // The holder itself takes no touch, so a finger between two rewards reaches the track's
    // picture and can still scroll the ladder.
    PassTaps(rewards);
    // A badge of 60 by 60 at (180, 60) ends at 210 and 90, flush with the top right corner of the
    // 420 by 180 track.
    GameObject& corner = At(ImageChild(track, "CornerBg", {60, 60}), {180, 60});
    ImageChild(corner, "Icon", {48, 48});
    PassTaps(corner);
    // The badge starts hidden and shows only once other code turns it on.
    corner.SetActive(false);
}

// Shared by the level row's light and the header's. Only the fade-out clip turns invoke off, so at
// its end, 0.3, FadeOutDone is called directly on the light's own object instead of going through
// AnimInvoke.
std::shared_ptr<AnimatorController> Light(const std::string& name) {
    return Clips(name, {{"YellowLight_Idle", 0, {}},
                        {"YellowLight_FadeIn", 0.3f, {}},
                        {"YellowLight_FadeOut", 0.3f, {{0.3f, "FadeOutDone"}}, false}});
}

// The ladder's column lays its rows out by their preferred heights: without one a row
// would be 0 high and every row would lie on the next, covering its claim buttons.
void RowHeight(GameObject& row, float height) { row.AddComponent<engine::ui::LayoutElement>()->set_preferredHeight(height); }

// Builds the pattern for one level of the ladder: a level mark in the middle, a track on either
// side, and lights, mask and sweep laid over them.
void LevelRow(GameObject& templates) {
    GameObject& row = Child(templates, "Item", {1000, UIPass::LIST_ITEM_HEIGHT});
    RowHeight(row, UIPass::LIST_ITEM_HEIGHT);
    ImageChild(row, "Bg", {1000, 200});
    At(ImageChild(row, "Line", {8, 200}), {0, 0});
    GameObject& levelIcon = At(ImageChild(row, "LevelIcon", {90, 90}), {0, 0});
    // This label and the row's "Level" text below have the same size and the same spot. It starts
    // hidden so that the two are not drawn on top of each other.
    At(TextChild(levelIcon, "Label", {80, 50}, {.fontSize = 30}).gameObject(), {0, 0}).SetActive(false);
    At(TextChild(row, "Level", {80, 50}, {.fontSize = 30}).gameObject(), {0, 0});
    // The tracks are 420 wide, so this one spans 50 to 470 and the free one -470 to -50. The strip
    // of 100 left between them holds the level icon, which is 90 wide.
    Track(row, "Pay", 260);
    Track(row, "Free", -260);
    GameObject& light = ImageChild(row, "Light", {1000, 200});
    Animate(light, Light("PassRowLight"));
    ImageChild(row, "BottomLight", {1000, 20});
    ImageChild(row, "Mask", {1000, 200});
    Animate(Child(row, "Sweep", {1000, 200}), Clips("PassRowSweep", {{"Reward_Empty", 0, {}},
                                                                    {UIPassListItem::ANI_SAOGUANG, 0.5f, {}}}));
    // Light, BottomLight, Mask and Sweep are created after the tracks and so lie over them. If
    // they took touches, the claim buttons and reward icons beneath could not be reached. Each
    // name here must match a child made above, because the result of Find is used unchecked.
    for (const char* decoration : {"Bg", "Line", "LevelIcon", "Level", "Light", "BottomLight", "Mask", "Sweep"})
        PassTaps(row.transform().Find(decoration)->gameObject());
    // The pattern cell sits under an inactive holder, so it never shows in the row itself.
    GameObject& cells = Child(row, "Templates", {0, 0});
    RewardCell(cells);
    cells.SetActive(false);
    auto* item = row.AddComponent<UIPassListItem>();
    // The sprites are only stored on the component here, not put on any image. Their sizes match
    // the images above: 1000 by 200 for Bg, 90 by 90 for LevelIcon, 8 by 200 for Line and 48 by 48
    // for the corner's Icon.
    item->bgSprites = {Sprite("pass_row_bg_0", 1000, 200), Sprite("pass_row_bg_1", 1000, 200)};
    item->levelOpenSprite = Sprite("pass_level_open", 90, 90);
    item->levelStartSprite = Sprite("pass_level_start", 90, 90);
    item->levelCloseSprite = Sprite("pass_level_close", 90, 90);
    item->lineSprite = Sprite("pass_line", 8, 200);
    item->lockSprite = Sprite("pass_lock", 48, 48);
    item->checkSprite = Sprite("pass_check", 40, 40);
}

// Builds the pattern for the ladder's head row. It has two animators, one on the row for its
// entrance and one on the light, so the two can play independently.
void HeaderRow(GameObject& templates) {
    GameObject& row = Child(templates, "Top", {1000, UIPass::LIST_HEADER_HEIGHT});
    RowHeight(row, UIPass::LIST_HEADER_HEIGHT);
    // The columns' heads: the free rewards and the pass's.
    TextChild(row, "Free", {300, 60}, {.fontSize = 28, .text = std::string("Free")});
    At(TextChild(row, "Pay", {300, 60}, {.fontSize = 28, .text = std::string("Pass")}).gameObject(), {260, 0});
    GameObject& light = ImageChild(row, "Light", {1000, 84});
    Animate(light, Light("PassTopLight"));
    PassTaps(row);
    Animate(row, Clips("PassTopRow", {{UIPassListItemTop::ANI_EMPTY, 0, {}}, {UIPassListItemTop::ANI_ENTER, 0.4f, {}}}));
    row.AddComponent<UIPassListItemTop>();
}

// Builds the main window: level and progress at the top, the ladder in the middle, the action
// button at the bottom. The json argument is there to fit the registry's signature; the layout is
// fixed and does not read it.
void BuildPass(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& content = Child(root, "Content", {1080, 1920});
    // The event times set the order of the unlock sequence: the button switches at 0.4, the rows
    // unlock at 0.6, and completion is reported at 1.5, the clip's very end. Shortening a clip
    // means moving its last event too.
    Animate(content, Clips("UIPass", {{"Idle", 0, {}},
                                      {UIPass::ANI_ENTER, 0.5f, {{0.4f, "ListItemAppear"}}},
                                      {UIPass::ANI_UNLOCK, 1.5f,
                                       {{0.4f, "ActBtnSwitch"}, {0.6f, "ListItemUnlock"}, {1.5f, "JieSuoComplete"}}},
                                      {UIPass::ANI_PROGRESS_NUM, 0.6f, {{0.2f, "NumShake"}, {0.6f, "NumComplete"}}}}));
    // AnimInvoke events arrive at the object that holds the animator, which is content, while
    // UIPass sits on the root. The receiver therefore has to be added here and not on the root.
    content.AddComponent<AnimEventTransmit>();

    // The content is 1920 high, so its edges are at 960 and -960. This band, 420 high at 750,
    // spans 540 to 960; the bottom band, 200 high at -860, spans -960 to -760.
    GameObject& top = At(Child(content, "Top", {1080, 420}), {0, 750});
    At(TextChild(top, "EndTime", {500, 50}, {.fontSize = 26}).gameObject(), {0, 170});
    At(ButtonChild(top, "Back", {90, 90}), {-480, 170}).GetComponent<engine::ui::Image>()->set_sprite(Sprite("pass_back", 90, 90));
    At(LabelledButton(top, "Rule", "?", {90, 90}), {480, 170});
    GameObject& levelIcon = At(ButtonChild(top, "LevelIcon", {140, 140}), {-400, 0});
    levelIcon.GetComponent<engine::ui::Image>()->set_sprite(Sprite("pass_level_icon", 140, 140));
    Animate(levelIcon, Clips("PassLevelIcon", {{"Idle", 0, {}}, {UIPass::ANI_PROGRESS_LEVEL, 0.5f, {}}}));
    At(TextChild(top, "Level", {120, 70}, {.fontSize = 44}).gameObject(), {-400, 0});
    // The level number is a sibling laid over the icon, not its child, so its taps have to fall
    // through to reach the icon's button.
    PassTaps(top.transform().Find("Level")->gameObject());
    At(ButtonChild(top, "MedalIcon", {90, 90}), {-250, -80}).GetComponent<engine::ui::Image>()->set_sprite(Sprite("pass_medal", 90, 90));
    GameObject& progress = At(ButtonChild(top, "Progress", {600, 60}), {100, -80});
    GameObject& bar = Child(progress, "Bar", {600, 40});
    bar.AddComponent<UIFillSlicedImage>();
    // Both numbers are 140 wide: this one spans -130 to 10 and "Need" 10 to 150, so they meet
    // without overlapping.
    At(TextChild(progress, "Current", {140, 40}, {.fontSize = 24}).gameObject(), {-60, 0});
    At(TextChild(progress, "Need", {140, 40}, {.fontSize = 24}).gameObject(), {80, 0});
    GameObject& light = ImageChild(progress, "Light", {600, 60});
    Animate(light, Clips("PassProgressLight", {{"Idle", 0, {}}, {UIPass::ANI_PROGRESS_LIGHT, 0.5f, {}}}));
    light.SetActive(false);
    // These parts cover the progress button, so they let touches through and the button beneath
    // takes them. The names must match the children created above.
    for (const char* decoration : {"Bar", "Current", "Need", "Light"}) PassTaps(progress.transform().Find(decoration)->gameObject());

    GameObject& middle = Child(content, "Middle", {1080, 1300});
    // The rows bring their own heights, which HeaderRow and LevelRow set through RowHeight.
    VirtualList& list = PrefabBuilder::ListView(middle, "List", {1000, 1300}, PrefabBuilder::FittedRows());
    // The list's drags also pull the header down.
    list.gameObject().AddComponent<ScrollRectEventHandler>();
    // The tip is built at its hidden position, so whatever shows it has to move it as well as
    // activate it.
    GameObject& tip = At(ButtonChild(middle, "BigTip", {600, 140}), {0, UIPass::TipHiddenY});
    GameObject& tipRewards = At(Child(tip, "Rewards", {260, 120}), {-160, 0});
    tipRewards.AddComponent<engine::ui::HorizontalLayoutGroup>();
    At(TextChild(tip, "Text", {320, 60}, {.fontSize = 26}).gameObject(), {130, 0});
    for (const char* decoration : {"Rewards", "Text"}) PassTaps(tip.transform().Find(decoration)->gameObject());
    // It rests out of sight until a headline level is advertised.
    tip.SetActive(false);

    GameObject& bottom = At(Child(content, "Bottom", {1080, 200}), {0, -860});
    GameObject& action = ButtonChild(bottom, "Action", {420, 120});
    TextChild(action, "Text", {400, 60}, {.fontSize = 32});
    ImageChild(action, "Effect", {440, 140});
    PassTaps(action.transform().Find("Text")->gameObject());
    // The effect is 20 wider and higher than the button. Letting touches through keeps the
    // touchable area to the button's own 420 by 120.
    PassTaps(action.transform().Find("Effect")->gameObject());

    GameObject& templates = Child(root, "Templates", {0, 0});
    HeaderRow(templates);
    LevelRow(templates);
    // This cell is built at 100 rather than the default 120, which makes its icon 80.
    RewardCell(templates, 100);
    templates.SetActive(false);
    // The event's screen: it holds what lies under it while it shows.
    PrefabBuilder::FullScreenBack(root);
    PrefabBuilder::ScreenPopup(root);
    // The help window and the reward display set this flag as well; the three purchase windows
    // leave it at its default.
    root.AddComponent<UIPass>()->_destroyAtClose = true;
}

// A price label: a rich text with the shop's price component over it.
void Price(GameObject& parent, const char* name, engine::Vector2 at, bool undiscounted) {
    GameObject& price = At(Child(parent, name, {260, 50}), at);
    // The label lies on a buy button, so the text must not catch the taps meant for the button.
    price.AddComponent<RichText>()->set_raycastTarget(false);
    price.AddComponent<UIProductPrice>()->_isFakePrice = undiscounted;
}

// Cells of 120 match the default reward cell. With gaps of 10, a width of 900 holds exactly seven
// columns (840 + 60), 800 holds six (770) and 680 holds five (640).
GameObject& Grid(GameObject& parent, const char* name, engine::Vector2 size, engine::Vector2 at) {
    GameObject& grid = At(Child(parent, name, size), at);
    auto* layout = grid.AddComponent<engine::ui::GridLayoutGroup>();
    layout->set_cellSize({120, 120});
    layout->set_spacing({10, 10});
    return grid;
}

void BuildBuyPass(GameObject& root, const nlohmann::json&) {
    GameObject& content = PrefabBuilder::ClosableContent(root, {1000, 1500});
    GameObject& headlines = At(Child(content, "Headlines", {900, 400}), {0, 450});
    // The slots are named "1" to "3", counting from one, and stand at -300, 0 and 300, which
    // leaves gaps of 50. They start empty and have the same 250 by 250 size as the "Headline"
    // template below.
    for (int i = 1; i <= 3; ++i) At(Child(headlines, std::to_string(i), {250, 250}), {-300.0f + 300.0f * (i - 1), 0});
    Grid(content, "DueList", {900, 400}, {0, 0});
    GameObject& discount = At(ImageChild(content, "Discount", {160, 80}), {300, -350});
    TextChild(discount, "Text", {150, 60}, {.fontSize = 26});
    GameObject& buy = At(ButtonChild(content, "Buy", {400, 130}), {0, -550});
    // Both labels are 50 high: this one spans -15 to 35 and the struck one -65 to -15, so they
    // touch without overlapping and just stay within the button's 130.
    Price(buy, "Price", {0, 10}, false);
    Price(buy, "Struck", {0, -40}, true);
    // The loading picture has the same centre as the buy button and starts hidden, so it does not
    // cover the button at rest.
    At(ImageChild(content, "Loading", {80, 80}), {0, -550}).SetActive(false);
    At(Child(content, "Channel", {900, 120}), {0, -680});
    At(LabelledButton(content, "AllRewards", "All rewards", {200, 80}, 24), {-380, -350});
    // The tap-catcher lies over the window but under the bubble, so the bubble's rewards
    // still take their own taps; the bubble stands below the window's centre, where the
    // catcher takes a tap.
    ButtonChild(content, "Catcher", {1080, 1920}).SetActive(false);
    // At -250 and 400 high the bubble spans -450 to -50, which leaves the centre at 0 to the
    // catcher.
    GameObject& bubble = At(Child(content, "Bubble", {700, 400}), {0, -250});
    bubble.AddComponent<TapShowItem>();
    Grid(bubble, "Rewards", {680, 380}, {0, 0});
    // The bubble's own area lets taps through, so a tap beside its rewards lands on the catcher
    // behind it.
    PassTaps(bubble);
    PassTaps(discount);
    GameObject& templates = Child(root, "Templates", {0, 0});
    RewardCell(templates);
    GameObject& headline = Child(templates, "Headline", {250, 250});
    ImageChild(Child(headline, "RewardItem", {200, 200}), "Icon", {160, 160});
    TextChild(Child(headline, "Bg", {200, 60}), "RewardNum", {200, 50}, {.fontSize = 28});
    PassTaps(headline);
    templates.SetActive(false);
    PrefabBuilder::ScalePopup(root);
    root.AddComponent<UIPassBuyPass>();
}

// Builds a smaller purchase window around one reward grid, with the buy button and an empty
// "Channel" holder under it.
void BuildBuyPassTips(GameObject& root, const nlohmann::json&) {
    GameObject& content = PrefabBuilder::ClosableContent(root, {900, 900});
    Grid(content, "Rewards", {800, 400}, {0, 80});
    At(ButtonChild(content, "Buy", {360, 120}), {0, -250});
    At(Child(content, "Channel", {800, 120}), {0, -380});
    GameObject& templates = Child(root, "Templates", {0, 0});
    RewardCell(templates);
    templates.SetActive(false);
    PrefabBuilder::ScalePopup(root);
    root.AddComponent<UIPassBuyPassTips>();
}

void BuildBuyBoost(GameObject& root, const nlohmann::json&) {
    GameObject& content = PrefabBuilder::ClosableContent(root, {900, 1100});
    At(TextChild(content, "Tips", {800, 60}, {.fontSize = 28}).gameObject(), {0, 400});
    GameObject& list = At(Child(content, "List", {800, 500}), {0, 80});
    // The height of 0 is only a start: the size fitter below sets it from the grid's rows.
    GameObject& rewards = Grid(list, "Rewards", {800, 0}, {0, 0});
    auto* rect = rewards.GetComponent<engine::ui::RectTransform>();
    rect->set_anchorMin({0, 1});
    rect->set_anchorMax({1, 1});
    // With the anchors and the pivot on the top edge, the grid grows downwards as rows are added.
    // Three rows need 380 and fit in the list's 500; a fourth makes it 510, and the list has
    // something to scroll.
    rect->set_pivot({0.5f, 1});
    rewards.AddComponent<engine::ui::ContentSizeFitter>()->set_verticalFit(
        engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = list.AddComponent<engine::ui::ScrollRect>();
    scroll->set_content(rect);
    // The list object is its own viewport, so its 500 of height decides how much of the grid is in
    // view.
    scroll->set_viewport(list.GetComponent<engine::ui::RectTransform>());
    scroll->set_horizontal(false);
    At(LabelledButton(content, "Minus", "-", {100, 100}, 44), {-250, -280});
    At(TextChild(content, "Count", {150, 80}, {.fontSize = 40}).gameObject(), {0, -280});
    At(LabelledButton(content, "Add", "+", {100, 100}, 44), {250, -280});
    GameObject& buy = At(ButtonChild(content, "Buy", {360, 120}), {0, -440});
    TextChild(buy, "Price", {200, 60}, {.fontSize = 32});
    // The price covers the middle of the buy button and must let taps through to it.
    PassTaps(buy.transform().Find("Price")->gameObject());
    GameObject& templates = Child(root, "Templates", {0, 0});
    RewardCell(templates);
    templates.SetActive(false);
    PrefabBuilder::ScalePopup(root);
    root.AddComponent<UIPassBuyBoost>();
}

void BuildDisplayReward(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    // Made before the content, the mask lies behind it and does not cover the buttons.
    ImageChild(root, "Mask", {1080, 1920}).AddComponent<FadeImage>();
    GameObject& content = At(Child(root, "Content", {1000, 400}), {0, -600});
    At(TextChild(content, "Tip", {800, 60}, {.fontSize = 28}).gameObject(), {0, 120});
    // Each button says what it claims: the one reward, or every one the pass holds.
    TextChild(At(ButtonChild(content, "Claim", {360, 120}), {-200, -40}), "Text", {340, 100}, {.fontSize = 32})
        .gameObject()
        .AddComponent<Language>()
        ->key = "Common.claimReward";
    TextChild(At(ButtonChild(content, "ClaimAll", {360, 120}), {200, -40}), "Text", {340, 100}, {.fontSize = 32})
        .gameObject()
        .AddComponent<Language>()
        ->key = "UIPass.ClaimAll";
    GameObject& templates = Child(root, "Templates", {0, 0});
    // The card and its position holder come from the reward screen's builders, so a change to
    // those reaches this window too.
    BuildRewardPosLayout(templates, "CardPos");
    BuildRewardCard(templates);
    templates.SetActive(false);
    PrefabBuilder::ScreenPopup(root);
    root.AddComponent<UIPassDisplayReward>()->_destroyAtClose = true;
}

void Operation(GameObject& parent, const std::string& name, float y) {
    GameObject& line = At(Child(parent, name, {700, 60}), {0, y});
    At(TextChild(line, "Description", {500, 50}, {.fontSize = 24}).gameObject(), {-100, 0});
    GameObject& score = At(Child(line, "ScoreInfo", {180, 50}), {250, 0});
    At(Child(score, "LoadingAnchor", {40, 40}), {-60, 0}).SetActive(false);
    TextChild(score, "Num", {120, 50}, {.fontSize = 24});
}

void BuildIntroduce(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& container = Child(root, "Container", {900, 1300});
    At(LabelledButton(container, "Close", "X", {90, 90}), {400, 600});
    GameObject& list = At(Child(container, "List", {860, 1100}), {0, -40});
    list.AddComponent<engine::ui::VerticalLayoutGroup>();
    GameObject& templates = Child(root, "Templates", {0, 0});
    GameObject& item = Child(templates, "Item", {860, 260});
    ImageChild(At(Child(item, "TypeIcon", {120, 120}), {-360, 0}), "Icon", {100, 100});
    // The template carries both forms, a single line and a pair of lines, and both start active.
    Operation(item, "SingleOperation", 0);
    GameObject& multiple = At(Child(item, "MultipleOperation", {700, 200}), {60, 0});
    // The two lines are named "0" and "1" and stand at 40 and -40. Each is 60 high, so a gap of 20
    // remains between them.
    for (int k = 0; k < 2; ++k) Operation(multiple, std::to_string(k), 40.0f - 80.0f * static_cast<float>(k));
    PassTaps(item);
    item.AddComponent<PassEventIntroduceItem>();
    templates.SetActive(false);
    PrefabBuilder::ScalePopup(root);
    root.AddComponent<UIPassEventIntroduce>()->_destroyAtClose = true;
}

}  // namespace

// Stops the build if a window class and its window id no longer fit together, so the mismatch
// cannot wait until the window is opened.
static_assert(WindowFitsIdV<UIPassDisplayReward, WinID::UIPassDisplayReward>);
static_assert(WindowFitsIdV<UIPassBuyPass, WinID::UIPassBuyPass>);

// Ties each window's AssetPath to its builder. A new pass window needs its own line here, with a
// builder that takes the root and a json value.
void RegisterPassPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register(UIPass::AssetPath, &BuildPass);
    PrefabRegistry::Register(UIPassBuyPass::AssetPath, &BuildBuyPass);
    PrefabRegistry::Register(UIPassBuyPassTips::AssetPath, &BuildBuyPassTips);
    PrefabRegistry::Register(UIPassBuyBoost::AssetPath, &BuildBuyBoost);
    PrefabRegistry::Register(UIPassEventIntroduce::AssetPath, &BuildIntroduce);
    PrefabRegistry::Register(UIPassDisplayReward::AssetPath, &BuildDisplayReward);
}

}  // namespace game::pass
