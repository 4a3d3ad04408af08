// The staged packs' and the grow box's window assets: "DynamicModules/MultiStagePack/
// UIMultiStagePack", "DynamicModules/BigPack/UIBigPack" and "DynamicModules/StarBox/
// UIGrowBox". The parts each holds are listed in their windows' headers; the animations
// are short clips whose events call the windows back (PauseAnim, ResetItem, ...).

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "core/Language.h"
#include "core/ScreenAdaptation.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TriggerMotion.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/reward/RewardTargetProgressSlider.h"
#include "screens/shop/ShopPrefabs.h"
#include "screens/shop/UIBigPack.h"
#include "screens/shop/UIGrowBox.h"
#include "screens/shop/UIMultiStagePack.h"
#include "ui/Popup.h"
#include "ui/TextBend.h"
#include "ui/UIFillSlicedImage.h"
#include "ui/WindowIds.h"
#include "ui/RichText.h"

namespace game {

namespace {

using engine::GameObject;
using engine::anim::AnimatorController;
using namespace PrefabBuilder;

// One length serves the clips of both staged packs, and event times are written as this value or a
// fraction of it, so changing it keeps them in step. At 0.3 the row's "ResetItem" event falls at
// 0.27 s and its "levelUp" at 0.3 s.
constexpr float PackClipSeconds = 0.3f;
// Slots are 170 wide, so six take 1020 of the row's 1040 before any spacing. A seventh would need
// 1190 and run past the row, so widen Content or narrow the slots first.
constexpr int PackBigPackSlots = 6;

// A clip that calls `function` (with `argument`) when it ends.
AnimatorController::Clip PackEndingClip(const std::string& name, const std::string& function,
                                    const std::string& argument = {}) {
    // The event sits at exactly the clip's length, so `function` is called when the motion has
    // finished and not during it.
    return {name, PackClipSeconds, false, {{PackClipSeconds, function, argument, 0, 0}}};
}

// States played by name: an idle default and the given clips.
std::shared_ptr<AnimatorController> PackPlayedStates(const std::string& name, std::vector<AnimatorController::Clip> clips) {
    // No parameters are added here, so a state is reached by playing it under its clip's name.
    // Idle has zero length and no events, so a new object rests until something is played.
    auto c = std::make_shared<AnimatorController>(name);
    c->clips.push_back({"Idle", 0, false, {}});
    c->states.push_back({"Idle", "Idle", 1});
    for (auto& clip : clips) {
        // The state copies the name before the next line moves the clip away. In the other order
        // the state would be built from a moved-from string.
        c->states.push_back({clip.name, clip.name, 1});
        c->clips.push_back(std::move(clip));
    }
    c->defaultState = "Idle";
    // Validation comes last because the default state and the lists of states and clips have to be
    // complete by then.
    c->Validate();
    return c;
}

// Triggers of the same names as their states, taken from any state.
std::shared_ptr<AnimatorController> PackTriggeredStates(const std::string& name, std::vector<AnimatorController::Clip> clips) {
    auto c = std::make_shared<AnimatorController>(name);
    c->clips.push_back({"Idle", 0, false, {}});
    c->states.push_back({"Idle", "Idle", 1});
    for (auto& clip : clips) {
        // The parameter takes the clip's name first, since the clip is moved into
        // AddTriggeredState on the next line. Parameter, state and clip thus share one name, and
        // that name is what a window has to trigger.
        c->parameters.push_back({clip.name});
        engine::anim::AddTriggeredState(*c, std::move(clip));
    }
    c->defaultState = "Idle";
    c->Validate();
    return c;
}

// A reward row: a horizontal layout whose first child is the preview template.
void PackRewardRow(GameObject& parent, engine::Vector2 at) {
    // The row is 280 wide and the template 120, so two previews fit side by side (240) before any
    // spacing, and a third would not. Nothing else may be added to "Rewards" ahead of the
    // template, as it has to stay the first child.
    GameObject& rewards = At(Child(parent, "Rewards", {280, 130}), at);
    rewards.AddComponent<engine::ui::HorizontalLayoutGroup>();
    GameObject& item = Child(rewards, "Item", {120, 120});
    ImageChild(item, "Icon", {100, 100});
    TextChild(item, "Num", {120, 32}, {.fontSize = 24});
    RewardPreviewItem::Of(item);
}

// An input mask over the whole window, hidden until a purchase runs.
void PackInputMask(GameObject& root) {
    // Both callers add the mask after their cards and the Close button, so as a later sibling it
    // lies over them all. Call this after the window's other children, or those added later would
    // sit above the mask.
    GameObject& mask = ImageChild(root, "Mask", {1080, 1920});
    // Zero alpha keeps the mask invisible while it is active. Hiding it is left to SetActive, so
    // the colour never needs to change.
    mask.GetComponent<engine::ui::Image>()->set_color({0, 0, 0, 0});
    mask.SetActive(false);
}

// ---- the multi-stage pack ----

void PackStageCard(GameObject& parent, const char* name, float x) {
    // `x` is the card's centre within `parent`. The cards of the row and the extra "NextItem" card
    // come from this one builder, so their parts and names stay identical and a card can stand in
    // for another during the move.
    GameObject& card = At(Child(parent, name, {300, 720}), {x, 0});
    ImageChild(card, "Bg", {300, 720});
    ImageChild(card, "Decorate", {280, 200});
    PackRewardRow(card, {0, 150});
    At(Label(card, "Remain", 260, 26), {0, -80});
    GameObject& bottom = At(Child(card, "Bottom", {300, 200}), {0, -250});
    GameObject& buy = ButtonChild(bottom, "BuyBtn", {260, 90});
    ShopPrefabParts::Price(buy, "Price", {0, 0}, false);
    // This is an empty holder, 80 above the centre of "Bottom". It starts inactive and has no
    // content of its own here.
    At(Child(bottom, "ChannelSelect", {260, 80}), {0, 80}).SetActive(false);
    // The finish mark is active but scaled to zero, so it is hidden by its size. Code that shows
    // it has to raise the scale, as SetActive alone would change nothing visible.
    At(ImageChild(card, "Finish", {160, 160}), {0, -250}).transform().set_localScale({0, 0, 0});
    GameObject& lock = At(ImageChild(card, "Lock", {80, 80}), {0, 300});
    // The lock is decoration, so it must not take taps meant for what lies under it.
    lock.GetComponent<engine::ui::Image>()->set_raycastTarget(false);
    // The unlock clip calls for its sound at time 0 and for PauseAnim at its end. These function
    // names are plain strings, so renaming a handler means changing them here as well.
    card.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(
        PackPlayedStates("MultiStagePackItem", {{MultiStagePackItem::Ani_Unlock,
                                             PackClipSeconds,
                                             false,
                                             {{0, "PlayUnlockAudio", "", 0, 0}, {PackClipSeconds, "PauseAnim", "", 0, 0}}}}));
    auto* item = card.AddComponent<MultiStagePackItem>();
    // Both card pictures are 300 by 720, the size of the card and its "Bg", so exchanging one for
    // the other does not stretch the card.
    item->_exchangeSprite = ShopPrefabParts::Picture("MultiStagePackCardUp", 300, 720);
    item->_originalSprite = ShopPrefabParts::Picture("MultiStagePackCard", 300, 720);
}

// The staged packs' head: the backdrop, the title (the asset's own words until the skin
// gives its own) and the count-down.
void StagedPackHead(GameObject& root, const char* words) {
    // Shared by the multi-stage and the big pack. It has to run first in a builder, because it
    // sets up the root and adds the backdrop that the later children are drawn over.
    WindowRoot(root, {1080, 1920});
    ImageChild(root, "Bg", {1080, 1100});
    GameObject& title =
        At(TextChild(root, "Title", {700, 80}, {.fontSize = 44, .text = std::string(words)}), {0, 480}).gameObject();
    title.AddComponent<Language>();
    // Straight until the skin bends it.
    title.AddComponent<TextBend>();
    At(Label(root, "CountDown", 500, 30), {0, 400});
}

// Cards stand 340 apart, which leaves 40 between cards 300 wide: index 0 is at -340, 1 at 0 and 2
// at 340. "NextItem" waits one step further, at 680. The positions therefore suit three shown
// stages, as a fourth would land on 680 too, so ShowStageCnt and these numbers change together.
void BuildMultiStagePack(GameObject& root, const nlohmann::json&) {
    StagedPackHead(root, "Stage packs");
    GameObject& content = At(Child(root, "Content", {1080, 720}), {0, 0});
    for (int i = 0; i < MultiStagePackData::ShowStageCnt; ++i)
        PackStageCard(content, ("Item" + std::to_string(i)).c_str(), -340.0f + 340.0f * static_cast<float>(i));
    PackStageCard(content, "NextItem", 680);
    // PackStageCard returns nothing, so the card is looked up again by name. The result is used
    // unchecked, so this string has to match the one on the line above.
    content.transform().Find("NextItem")->gameObject().SetActive(false);
    // The row's move raises "ResetItem" as the cards arrive, then "levelUp".
    content.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(
        PackPlayedStates("MultiStagePackRow", {{UIMultiStagePack::Ani_Move,
                                            PackClipSeconds,
                                            false,
                                            {{PackClipSeconds * 0.9f, "AnimInvoke", "ResetItem", 0, 0},
                                             {PackClipSeconds, "AnimInvoke", "levelUp", 0, 0}}},
                                           {UIMultiStagePack::Ani_Empty, 0, false, {}}}));
    // The move clip's events name "AnimInvoke" and carry the actual step as their argument. This
    // component stands beside the animator on Content, while the window's own component is on the
    // root.
    content.AddComponent<AnimEventTransmit>();
    At(LabelledButton(root, "Close", "X", {90, 90}), {460, 480});
    PackInputMask(root);
    root.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(
        PackPlayedStates("UIMultiStagePack", {PackEndingClip(UIMultiStagePack::Ani_Open, "PauseAnim"),
                                          PackEndingClip(UIMultiStagePack::Ani_Close, "PauseAnim")}));
    // The window brings its own open and close clips, so the popup adds no motion. The grow box
    // has no animator and uses PopupType::Scale instead.
    root.AddComponent<Popup>()->type = PopupType::None;
    root.AddComponent<UIMultiStagePack>();
}

// ---- the big pack ----

void PackBigPackSlot(GameObject& parent, int index) {
    GameObject& slot = Child(parent, "Item" + std::to_string(index), {170, 600});
    // The preferred width repeats the slot's own width. The row does not control its children's
    // width, so the size of 170 given to the child is the one that counts there, and both should
    // be changed together.
    slot.AddComponent<engine::ui::LayoutElement>()->set_preferredWidth(170);
    // "Stage" is a sibling of "Container" and not part of it, so it can be shown or hidden apart
    // from the slot's other contents.
    ImageChild(slot, "Stage", {170, 600}).SetActive(false);
    GameObject& container = Child(slot, "Container", {170, 600});
    GameObject& unlock = ImageChild(container, "Unlock", {170, 600});
    unlock.GetComponent<engine::ui::Image>()->set_raycastTarget(false);
    PackRewardRow(container, {0, 120});
    At(Label(container, "Remain", 160, 24), {0, -60});
    At(Child(container, "ChannelSelect", {160, 80}), {0, -150}).SetActive(false);
    GameObject& buy = At(ButtonChild(container, "BuyBtn", {160, 80}), {0, -240});
    // A rich text: a coin price carries its coin icon inline.
    auto* price = Child(buy, "Text", {160, 60}).AddComponent<RichText>();
    price->set_fontSize(26);
    // The price text covers most of the button. With raycasts off, a tap on the text goes to the
    // button beneath.
    price->set_raycastTarget(false);
    GameObject& lock = At(ImageChild(container, "Lock", {80, 80}), {0, 240});
    lock.GetComponent<engine::ui::Image>()->set_raycastTarget(false);
    // Unlike the multi-stage cards, which play states by name, these slots are driven by triggers,
    // so the two BigPackItem constants are trigger names as well as state names.
    slot.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(PackTriggeredStates(
        "BigPackItem",
        {PackEndingClip(BigPackItem::PlayBackTrigger, "PauseAnim"),
         {BigPackItem::PlayUnlockTrigger, PackClipSeconds, false, {{0, "PlayUnlockAudio", "", 0, 0}, {PackClipSeconds, "PauseAnim", "", 0, 0}}}}));
    slot.AddComponent<BigPackItem>();
}

void BuildBigPack(GameObject& root, const nlohmann::json&) {
    StagedPackHead(root, "Big pack");
    At(Label(root, "Des", 800, 26), {0, 340}).set_text("Buy a pack to open the next one.");
    At(ImageChild(root, "Caidai", {900, 120}), {0, 560}).SetActive(false);
    GameObject& content = At(Child(root, "Content", {1040, 600}), {0, 0});
    auto* row = content.AddComponent<engine::ui::HorizontalLayoutGroup>();
    // With width control and forced expansion both off, the slots keep their 170 and are not
    // stretched to fill the 1040 of the row.
    row->set_childControlWidth(false);
    row->set_childForceExpandWidth(false);
    for (int i = 0; i < PackBigPackSlots; ++i) PackBigPackSlot(content, i);
    // Added after Content so that it lies over the slots once it is shown.
    GameObject& complete = ImageChild(root, "Compelete", {900, 600});
    At(Label(complete, "Text", 700, 36), {0, 0});
    complete.SetActive(false);
    At(LabelledButton(root, "Close", "X", {90, 90}), {460, 480});
    PackInputMask(root);
    // In the compose clip "SetCollect" comes halfway, at 0.15 s, so the contents change while the
    // motion is still running, and PauseAnim follows at 0.3 s. The open clip calls for its sound
    // at time 0.
    root.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(PackTriggeredStates(
        "UIBigPack", {{UIBigPack::OpenTrigger, PackClipSeconds, false, {{0, "PlayAudio", "", 0, 0}, {PackClipSeconds, "PauseAnim", "", 0, 0}}},
                      {UIBigPack::ComposeTrigger,
                       PackClipSeconds,
                       false,
                       {{PackClipSeconds * 0.5f, "SetCollect", "", 0, 0}, {PackClipSeconds, "PauseAnim", "", 0, 0}}},
                      PackEndingClip(UIBigPack::CloseTrigger, "PauseAnim")}));
    root.AddComponent<Popup>()->type = PopupType::None;
    root.AddComponent<UIBigPack>();
}

// ---- the grow box ----

void BuildGrowBox(GameObject& root, const nlohmann::json&) {
    // Everything but the first-time mask goes under "Container", so the window's body can be
    // handled as one object while the mask covers the whole root.
    WindowRoot(root, {1080, 1920});
    GameObject& container = Child(root, "Container", {960, 1200});
    ImageChild(container, "Bg", {960, 1200});
    GameObject& bottom = At(Child(container, "Bottom", {900, 260}), {0, -200});
    GameObject& progress = Child(bottom, "Progress", {800, 120});
    // The slider is added before its parts exist. Its three fields are filled in further down,
    // once the fill, the marker parent and the marker have been made.
    auto* slider = progress.AddComponent<RewardTargetProgressSlider>();
    auto* fill = ImageChild(progress, "Fill", {800, 30}).AddComponent<UIFillSlicedImage>();
    fill->set_sliceFillAmount(0);
    GameObject& foreground = Child(progress, "Foreground", {800, 30});
    ImageChild(foreground, "Effect", {800, 30}).SetActive(false);
    // The markers stand at their distance along the bar from its start: the parent's
    // pivot is the bar's left end, over the fill's.
    GameObject& items = Child(progress, "Items", {800, 120});
    PrefabBuilder::Rect(items).set_pivot({0, 0.5f});
    // The -400 is half of the bar's 800, which puts the pivot on its left end. A marker at x = 200
    // then stands a quarter of the way along. If the bar's width changes, this offset has to
    // follow.
    PrefabBuilder::Rect(items).set_anchoredPosition({-400, 0});
    GameObject& marker = Child(items, "Marker", {100, 120});
    ImageChild(marker, "Check", {40, 40}).SetActive(false);
    GameObject& target = At(Child(marker, "Target", {100, 80}), {0, 40});
    ImageChild(target, "Icon", {50, 50});
    At(Label(target, "Value", 100, 22), {0, -30});
    slider->_progressSlicedImage = fill;
    slider->_itemParentTrans = &PrefabBuilder::Rect(items);
    slider->_originItemGO = &marker;
    At(Label(bottom, "Tips", 800, 26), {0, -100});
    At(Label(container, "Title", 700, 44), {0, 520}).set_text("Grow box");
    At(LabelledButton(container, "Introduce", "?", {80, 80}), {-400, 520});
    GameObject& reward = At(Child(container, "Reward", {600, 400}), {0, 160});
    // The panel and the preview inside it are both called "Reward", so the preview's path is
    // Container/Reward/Reward, and the shorter path gives the panel.
    GameObject& preview = Child(reward, "Reward", {160, 160});
    ImageChild(preview, "Icon", {140, 140});
    TextChild(preview, "Num", {160, 36}, {.fontSize = 28});
    RewardPreviewItem::Of(preview);
    GameObject& tip = At(ImageChild(reward, "tip", {500, 60}), {0, -140});
    TextChild(tip, "Text", {480, 50}, {.fontSize = 24});
    GameObject& buy = At(ButtonChild(container, "Buy", {300, 100}), {0, -460});
    TextChild(buy, "Text", {280, 80}, {.fontSize = 30}).set_raycastTarget(false);
    At(LabelledButton(container, "Close", "X", {90, 90}), {440, 560});
    GameObject& countDown = At(Child(container, "CountDown", {400, 50}), {0, 440});
    TextChild(countDown, "Text", {400, 50}, {.fontSize = 26});
    // Added to the root after "Container", so it lies over the whole window, Close button
    // included. Its own "Ok" button is what remains to tap while it is shown.
    GameObject& mask = ImageChild(root, "firstTimeMask", {1080, 1920});
    At(ButtonChild(mask, "Ok", {300, 100}), {0, -300});
    GameObject& maskTip = Child(mask, "tip", {800, 300});
    TextChild(maskTip, "Description", {760, 260}, {.fontSize = 30});
    mask.SetActive(false);
    root.AddComponent<Popup>()->type = PopupType::Scale;
    auto* window = root.AddComponent<UIGrowBox>();
    // The position in this list is what tells the icons apart: energy is 0 and star is 1, so keep
    // the order. Both are 50 by 50, the size of a marker's "Icon".
    window->_targetIconSprites = {ShopPrefabParts::Picture("GrowBoxEnergy", 50, 50),
                                  ShopPrefabParts::Picture("GrowBoxStar", 50, 50)};
}

}  // namespace

// A mismatch between the window class and its id stops the build here instead of showing up when
// the window is opened.
static_assert(WindowFitsIdV<UIMultiStagePack, WinID::UIMultiStagePack>);

// The builders are local to this file, so this call is what makes them reachable, and it has to
// run before any of the three paths is loaded. It stores function addresses and builds nothing
// itself. The path strings are the lookup keys and must match the loaders' spelling.
void RegisterPackPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register("DynamicModules/MultiStagePack/UIMultiStagePack", &BuildMultiStagePack);
    PrefabRegistry::Register("DynamicModules/BigPack/UIBigPack", &BuildBigPack);
    PrefabRegistry::Register("DynamicModules/StarBox/UIGrowBox", &BuildGrowBox);
}

}  // namespace game
