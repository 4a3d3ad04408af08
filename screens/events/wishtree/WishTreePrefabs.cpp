/*
 * Builds the wish tree's interface objects in code and registers each builder under its asset
 * path. Small helpers put a picture on an image, make a press area transparent, or turn a list of
 * state names into an animator controller. The child names are a contract: the box components find
 * their parts by paths such as "Box/Reward", so a child that is renamed or moved is no longer
 * found. The window and box components are added last, once the children they work with exist.
 */
#include "screens/events/wishtree/WishTreePrefabs.h"

#include <initializer_list>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/social/HeadImage.h"
#include "screens/events/wishtree/UIWishTree.h"
#include "screens/events/wishtree/UIWishTreeRewards.h"
#include "screens/events/wishtree/WishTreeTargetItem.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/reward/RewardTargetProgressSlider.h"
#include "ui/HeadClickUtils.h"
#include "ui/Popup.h"
#include "ui/PrefabParts.h"
#include "ui/TapShowItem.h"
#include "ui/UIFillSlicedImage.h"
#include "ui/WindowIds.h"
#include "ui/WindowShapes.h"

namespace game::wishtree {

namespace {

using engine::GameObject;
using PrefabBuilder::At;
using PrefabBuilder::ButtonChild;
using PrefabBuilder::LabelledButton;
using PrefabBuilder::Child;
using PrefabBuilder::ImageChild;
using PrefabBuilder::TextChild;

// `go`'s image shows the window's picture `sprite`.
GameObject& Pictured(GameObject& go, const char* sprite) {
    // The sprite's rectangle spans the whole 128 by 128 texture, so the picture is used uncropped;
    // change both sizes together. The object must already carry an Image, as the component is used
    // without a check.
    auto texture = std::make_shared<engine::assets::Texture2D>(sprite, 128, 128);
    go.GetComponent<engine::ui::Image>()->set_sprite(engine::assets::Sprite::Create(std::move(texture), {0, 0, 128, 128}));
    return go;
}

// A press area over what its animation draws.
GameObject& Clear(GameObject& go) {
    // Sets only the colour, to zero alpha, and leaves the Image component on the object, which
    // must have one. It is used where a skeleton draws the visible picture, which the button's own
    // image would otherwise compete with.
    go.GetComponent<engine::ui::Image>()->set_color({0, 0, 0, 0});
    return go;
}

// "Icon" and "Num".
RewardPreviewItem& Preview(GameObject& parent, const std::string& name) {
    return RewardPreviewItem::Of(PrefabBuilder::RewardSlot(parent, name));
}

// A state machine that goes to the state named by each trigger, whatever state it is in;
// the first state is where it starts.
std::shared_ptr<engine::anim::AnimatorController> TriggeredStates(const char* name, std::initializer_list<const char*> states) {
    // Each name serves as trigger, clip, state and transition target at once. With {"Idle",
    // "Active"} the controller gets two of each, and SetTrigger("Active") on its animator leads to
    // the state Active. The names must therefore match those the box code triggers.
    auto controller = std::make_shared<engine::anim::AnimatorController>(name);
    for (const char* state : states) {
        controller->parameters.push_back({.name = state});
        controller->clips.push_back({.name = state, .length = 1, .loop = true, .events = {}});
        controller->states.push_back({.name = state, .clip = state, .speed = 1});
        controller->transitions.push_back({.from = "", .to = state, .conditions = {{.parameter = state}}});
    }
    // Reads the first name without a check, so the list must hold at least one. The start state is
    // set before Validate so that the check sees the finished controller.
    controller->defaultState = *states.begin();
    controller->Validate();
    return controller;
}

void BuildTree(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& container = Child(root, "Container", {1080, 1920});
    GameObject& buttons = At(Child(container, "Buttons", {900, 160}), {0, -700});
    buttons.AddComponent<engine::ui::HorizontalLayoutGroup>();
    // Makes Button0 to Button2 with the same parts. The layout group on their parent arranges
    // them, so they get no position of their own.
    for (int i = 0; i < 3; ++i) {
        GameObject& button = ButtonChild(buttons, "Button" + std::to_string(i), {280, 140});
        TextChild(button, "Count", {260, 50}, {.fontSize = 28});
        GameObject& icon = At(Child(button, "Icon", {200, 60}), {0, -40});
        TextChild(icon, "Num", {120, 50}, {.fontSize = 26});
        ImageChild(icon, "Image", {50, 50});
    }
    // The reward notices.
    At(Pictured(ButtonChild(container, "NoticeEntrance", {100, 100}), "WishTreeNotice"), {-440, 700});
    GameObject& balls = At(ButtonChild(container, "WishTree", {240, 80}), {-360, 860});
    TextChild(balls, "Num", {160, 60}, {.fontSize = 30});
    ImageChild(balls, "Image", {60, 60});
    At(LabelledButton(container, "Introduce", "?", {90, 90}), {-480, 900});
    At(LabelledButton(container, "Close", "X", {90, 90}), {480, 900});
    At(TextChild(container, "CountDown", {500, 50}, {.fontSize = 26}), {0, 900});
    // The tree shakes once with "doudong", its event half-way, and idles with "daiji".
    auto tree = std::make_shared<engine::anim::SkeletonData>("WishTree");
    engine::anim::SkeletonData::TimedEvent shake;
    shake.time = 0.5f;
    // The event bears the animation's own name, so one constant identifies both the motion and the
    // moment inside it.
    shake.name = UIWishTree::TreeSpineName_Active;
    tree->animations.push_back({UIWishTree::TreeSpineName_Active, 1.0f, {shake}});
    tree->animations.push_back({UIWishTree::TreeSpineName_Idle, 2.0f, {}});
    GameObject& treeGo = At(Clear(ButtonChild(container, "Tree", {800, 900})), {0, 100});
    auto* spine = treeGo.AddComponent<engine::anim::SkeletonGraphic>();
    // Both animations are already in the data when it is handed over. The starting one is chosen
    // by name, so that name must stay among them.
    spine->set_skeletonDataAsset(tree);
    spine->startingAnimation = UIWishTree::TreeSpineName_Idle;
    spine->startingLoop = true;
    GameObject& tips = At(ButtonChild(container, "TopTips", {700, 60}), {0, 780});
    ImageChild(ImageChild(tips, "Great", {700, 60}), "Effect", {700, 60});
    ImageChild(tips, "Normal", {700, 60});
    GameObject& strip = Child(tips, "Content", {600, 50});
    GameObject& current = Child(strip, "Current", {600, 50});
    current.AddComponent<engine::ui::Text>()->set_fontSize(24);
    // Next is a child of Current and moves with it. It lies 50 lower, which is the strip's height,
    // so raising Current by 50 brings Next exactly to where Current stood.
    At(Child(current, "Next", {600, 50}), {0, -50}).AddComponent<engine::ui::Text>()->set_fontSize(24);
    // The event's screen: it holds what lies under it while it shows.
    PrefabBuilder::FullScreenBack(root);
    PrefabBuilder::ScreenPopup(root);
    root.AddComponent<UIWishTree>()->_destroyAtClose = true;
}

// A bar: "Fill", "Items" with the template "Item".
GameObject& Bar(GameObject& parent, const char* name, engine::Vector2 at, bool entire) {
    // Both bars share the slider, the fill and the marker container; `entire` decides what the
    // item template holds and which box component drives it.
    GameObject& bar = At(Child(parent, name, {900, 160}), at);
    bar.AddComponent<RewardTargetProgressSlider>();
    ImageChild(bar, "Fill", {700, 30}).AddComponent<UIFillSlicedImage>()->set_sliceFillAmount(0);
    // The markers stand at their distance along the bar from its start: the parent's
    // pivot is the bar's left end, over the fill's.
    GameObject& items = Child(bar, "Items", {700, 120});
    // The fill is 700 wide and centred on the bar, so it runs from -350 to 350. With its pivot at
    // the left and its position at -350, the container starts where the fill starts.
    PrefabBuilder::Rect(items).set_pivot({0, 0.5f});
    PrefabBuilder::Rect(items).set_anchoredPosition({-350, 0});
    GameObject& item = Child(items, "Item", {120, 140});
    // Count and Box sit directly under the item because the box component looks them up from there
    // as "Count" and "Box".
    TextChild(item, "Count", {120, 30}, {.fontSize = 20});
    GameObject& box = ButtonChild(item, "Box", {100, 100});
    if (entire) {
        // The box waits with "loop_<colour>" and calls for a tap with "click_<colour>".
        auto boxData = std::make_shared<engine::anim::SkeletonData>("WishTreeEntireBox");
        // Four colours times two motions give eight animations, from "click_green" to "loop_red".
        // ShowBox puts the same names together from motion and colour, so a new colour or motion
        // has to exist on both sides.
        for (const char* colour : WishTreeTargetItemEntire::BoxColours)
            for (const char* motion : {"click", "loop"})
                boxData->animations.push_back({std::string(motion) + "_" + colour, 1.0f, {}});
        Clear(box);
        // This child has the same name as its button, so its path from the item is "Box/Box". The
        // skeleton sits here, while the outer Box keeps the press area and the bubble.
        Child(box, "Box", {100, 100}).AddComponent<engine::anim::SkeletonGraphic>()->set_skeletonDataAsset(boxData);
        GameObject& bubble = At(Child(box, "Reward", {300, 120}), {0, 120});
        bubble.AddComponent<engine::ui::HorizontalLayoutGroup>();
        // The only preview placed in the bubble. FillBubble searches for it and uses it as the
        // template for the target's rewards.
        Preview(bubble, "0");
        bubble.AddComponent<TapShowItem>();
        // Starts hidden; ShowBubble turns it on.
        bubble.SetActive(false);
        GameObject& head = Child(item, "PlayerHead", {90, 90});
        head.AddComponent<engine::ui::RawImage>();
        head.AddComponent<HeadImage>();
        head.AddComponent<map::HeadClickUtils>();
        // The head takes the box's place only when the status becomes HasGet; until then the box
        // is what shows.
        head.SetActive(false);
        item.AddComponent<WishTreeTargetItemEntire>();
    } else {
        // Switched on and off together with "lizi" by SetBoxActive, so both mark a claimable box.
        ImageChild(box, "quan", {110, 110}).SetActive(false);
        // The glow plays as the box turns on; the box rests or calls for a tap.
        ImageChild(box, "lizi", {110, 110}).AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(
            TriggeredStates("WishTreeBoxGlow", {"Show"}));
        // Idle is listed first and so is the start state. SetBoxActive sends one of these two
        // triggers, so the names must stay the same there.
        Pictured(ImageChild(box, "Box", {100, 100}), "WishTreeBox").AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(
            TriggeredStates("WishTreeBox", {"Idle", "Active"}));
        // The tick over a taken box, off until the status becomes HasGet.
        ImageChild(box, "Hook", {50, 50}).SetActive(false);
        // Here the preview item is itself the bubble, unlike the server-wide box, whose bubble is
        // a row around its previews. "Box/Reward" therefore yields the object, its TapShowItem and
        // its RewardPreviewItem alike.
        GameObject& bubble = At(Preview(box, "Reward").gameObject(), {0, 120});
        bubble.AddComponent<TapShowItem>();
        bubble.SetActive(false);
        item.AddComponent<WishTreeTargetItemSelf>();
    }
    return bar;
}

void BuildTargets(GameObject& root, const nlohmann::json&) {
    // A plain rectangle rather than a window root, since these bars are content and not a popup.
    // The bars are 160 high with centres 200 apart, which leaves 40 between them.
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 600});
    Bar(root, "SelfTarget", {0, -450}, false);
    GameObject& entire = Bar(root, "EntireTarget", {0, -250}, true);
    // Only the server-wide bar gets this extra progress column.
    GameObject& progress = Child(entire, "Progress", {40, 500});
    Child(progress, "Foreground", {40, 500});
    // The effect starts with no height inside the 500 high column, so it takes up no space until
    // it is resized.
    ImageChild(progress, "Effect", {40, 0});
    TextChild(progress, "CurrentValue", {120, 40}, {.fontSize = 22});
}

void BuildEntireReward(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& container = Child(root, "Container", {800, 700});
    GameObject& rewards = Child(container, "Rewards", {700, 200});
    rewards.AddComponent<engine::ui::HorizontalLayoutGroup>();
    // One preview to begin with; the layout group on the row makes room for others placed beside
    // it.
    Preview(rewards, "0");
    At(LabelledButton(container, "Get", "Claim", {300, 100}), {0, -250});
    PrefabBuilder::ScalePopup(root);
    root.AddComponent<UIWishTreeEntireReward>();
}

void BuildNotice(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& container = Child(root, "Container", {900, 1200});
    At(LabelledButton(container, "Close", "X", {90, 90}), {400, 550});
    // The asset's own texts: the section's title and the three empty-state hints.
    const auto keyed = [](engine::ui::Text& text, const char* key) { text.gameObject().AddComponent<Language>()->key = key; };
    keyed(TextChild(container, "NoTipsAll", {700, 60}, {.fontSize = 28}), "WishTree.RewardNotice.NoTipsAll");
    GameObject& hasGet = At(Child(container, "HasGet", {800, 400}), {0, 250});
    keyed(TextChild(hasGet, "Title", {700, 50}, {.fontSize = 28}), "WishTree.RewardNotice.HasGetTitle");
    // The previews' parent lies three levels below the section, at "Rewards/Scroll/Group".
    GameObject& group = Child(Child(Child(hasGet, "Rewards", {800, 300}), "Scroll", {800, 300}), "Group", {800, 300});
    group.AddComponent<engine::ui::HorizontalLayoutGroup>();
    Preview(group, "0");
    keyed(TextChild(hasGet, "NoTips", {700, 60}, {.fontSize = 26}), "WishTree.RewardNotice.NoTipsHasGet");
    GameObject& entire = At(Child(container, "Entire", {800, 600}), {0, -250});
    GameObject& rows = Child(entire, "Rewards", {800, 500});
    rows.AddComponent<engine::ui::VerticalLayoutGroup>();
    // Row "0" keeps its text and preview one level down, inside Content, so lookups from the row
    // must pass through that name.
    GameObject& content = Child(Child(rows, "0", {800, 100}), "Content", {800, 100});
    TextChild(content, "Text", {600, 60}, {.fontSize = 24});
    At(Preview(content, "Reward").gameObject(), {330, 0});
    keyed(TextChild(entire, "NoTips", {700, 60}, {.fontSize = 26}), "WishTree.RewardNotice.NoTipsEntire");
    PrefabBuilder::ScalePopup(root);
    root.AddComponent<UIWishTreeRewardNotice>();
}

}  // namespace

// The reward window opens with typed data, so its match with the window id is checked while
// compiling instead of when it is opened.
static_assert(WindowFitsIdV<UIWishTreeEntireReward, WinID::UIWishTreeEntireReward>);

// The builders have internal linkage, so this registration is the only way to them from other
// code. It has to run before one of these asset paths is requested from the registry.
void RegisterWishTreePrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register(UIWishTree::AssetPath, &BuildTree);
    PrefabRegistry::Register(UIWishTree::TargetsAssetPath, &BuildTargets);
    PrefabRegistry::Register(UIWishTreeEntireReward::AssetPath, &BuildEntireReward);
    PrefabRegistry::Register(UIWishTreeRewardNotice::AssetPath, &BuildNotice);
}

}  // namespace game::wishtree
