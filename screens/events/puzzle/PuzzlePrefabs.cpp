/*
 * Builds the puzzle's windows and piece item as object trees in code and registers the builders
 * under the paths their screens load by. A builder lays out named children first and adds the
 * script that drives them last, since the names given here are the paths that script looks up when
 * it wakes. The trigger motions carry clip events by name, which the animated parts in
 * UIPuzzle.cpp match as strings. Renaming a child, an event or a skeleton animation therefore has
 * to be done in both places.
 */
#include "screens/events/puzzle/PuzzlePrefabs.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/AutoDeactive.h"
#include "assets/PrefabBuilder.h"
#include "assets/ScreenAdaptiver.h"
#include "assets/SkeletonGraphic.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/events/puzzle/UIPuzzle.h"
#include "screens/events/puzzle/UIPuzzleGifiDetaile.h"
#include "screens/events/puzzle/UIPuzzleWindows.h"
#include "screens/reward/RewardPreviewItem.h"
#include "ui/HangTagAnchor.h"
#include "ui/ListViewPrefab.h"
#include "ui/PlayerInfoUI.h"
#include "ui/Popup.h"
#include "ui/PrefabParts.h"
#include "ui/TapShowItem.h"
#include "ui/WidgetAnimations.h"
#include "ui/WidgetRotations.h"
#include "ui/WindowShapes.h"

namespace game::puzzle {

namespace {

using engine::GameObject;
using engine::anim::AnimatorController;
using PrefabBuilder::Animate;
using PrefabBuilder::At;
using PrefabBuilder::ButtonChild;
using PrefabBuilder::LabelledButton;
using PrefabBuilder::Child;
using PrefabBuilder::ClipAt;
using PrefabBuilder::ImageChild;
using PrefabBuilder::TextChild;
using PrefabBuilder::TriggerMotions;

// All three motions last this long, and the clip events are placed as offsets back from its end,
// so a shorter motion must still leave room for the 0.1 s that the cell's ResetLayer needs.
constexpr float kMotionSeconds = 0.3f;

// An item's take-back bounce, which switches its animator off at its end.
const std::shared_ptr<AnimatorController>& ItemMotion() {
    // A static local, so the items share one controller. The event falls at 0.29 s, and
    // PuzzlePieceItem::OnAnimationEvent answers it by switching the animator off.
    static const auto c = TriggerMotions("PuzzleItem", kMotionSeconds,
                                         {{"play", {ClipAt(kMotionSeconds - 0.01f, "Clip_DisableAnimator")}}});
    return c;
}

// A cell's take-back: back in its place, then its effect and the report.
const std::shared_ptr<AnimatorController>& CellMotion() {
    // ResetLayer falls at 0.2 s and PlayUnloadEffect at 0.28 s. The order matters because
    // PlayUnloadEffect switches the cell's animator off, so an event placed after it would be
    // lost.
    static const auto c = TriggerMotions(
        "PuzzleCell", kMotionSeconds,
        {{"play", {ClipAt(kMotionSeconds - 0.1f, "ResetLayer"), ClipAt(kMotionSeconds - 0.02f, "PlayUnloadEffect")}}});
    return c;
}

const std::shared_ptr<AnimatorController>& GiftMotion() {
    static const auto c = TriggerMotions("PuzzleGift", kMotionSeconds, {"click"}, {"claim"});
    return c;
}

// Builds skeleton data from pairs of animation name and length in seconds. The names have to equal
// those UIPuzzle plays, GiftLoop and GiftAppear on the gift and "animation" on the upgrade box.
std::shared_ptr<engine::anim::SkeletonData> Skeleton(const std::string& name,
                                                     std::initializer_list<std::pair<const char*, float>> animations) {
    auto d = std::make_shared<engine::anim::SkeletonData>(name);
    for (const auto& [animation, seconds] : animations) d->animations.push_back({animation, seconds, {}});
    return d;
}

// A piece item: "Img", "Num", "Code", "FriendSign", "NewSign".
void BuildItemParts(GameObject& item) {
    // The piece shows at native size: a third of the picture's cell.
    ImageChild(item, "Img", {100, 100}).transform().set_localScale({1 / 3.0f, 1 / 3.0f, 1});
    TextChild(item, "Num", {60, 36}, {.fontSize = 22});
    TextChild(item, "Code", {60, 36}, {.fontSize = 22});
    // Off until PuzzleBoardPeer::RefreshItem says otherwise. The new sign beside it is built
    // active, and UIPuzzleItem::Awake hides it.
    ImageChild(item, "FriendSign", {30, 30}).SetActive(false);
    ImageChild(item, "NewSign", {30, 30});
    Animate(item, ItemMotion());
}

// The button and the animator are in place before UIPuzzleItem is added, because its Awake fetches
// both from this object and goes without them if they are missing.
void BuildItem(GameObject& root, const nlohmann::json&) {
    auto* rect = root.GetComponent<engine::ui::RectTransform>();
    // The root may arrive with or without a RectTransform, so one is added just when it is
    // lacking.
    if (!rect) rect = root.AddComponent<engine::ui::RectTransform>();
    rect->set_sizeDelta({120, 140});
    root.AddComponent<engine::ui::Button>();
    BuildItemParts(root);
    root.AddComponent<UIPuzzleItem>();
}

// "Icon" and "Num".
RewardPreviewItem& Preview(GameObject& parent, const std::string& name);

// A pop-up animation that is only an animation: the board is no window of the manager.
Popup& BoardPopup(GameObject& go, PopupType type) {
    // Used twice on the board, for the container's scaling and for the root's fade, which
    // UIPuzzle::ShowPanel and HideRoutine play together or in turn.
    auto* popup = go.AddComponent<Popup>();
    popup->type = type;
    popup->isPopup = popup->disableUnderPopup = popup->hideMainUI = popup->showMask = false;
    // The popup leaves its object alive after hiding; UIPuzzle::HideRoutine destroys the board
    // itself once both animations are over.
    popup->autoDestory = false;
    return *popup;
}

// `go`'s image shows the board's picture `sprite`.
GameObject& Pictured(GameObject& go, const char* sprite) {
    // `go` must already carry an Image, as the button children passed in here do.
    auto texture = std::make_shared<engine::assets::Texture2D>(sprite, 128, 128);
    go.GetComponent<engine::ui::Image>()->set_sprite(engine::assets::Sprite::Create(std::move(texture), {0, 0, 128, 128}));
    return go;
}

// The gift box: its animation, the glow while claimable and the bubble of the set reward.
void BuildGift(GameObject& body) {
    // The upgrade box under "Effects" stands at the same (350, -300), so its opening plays over
    // this gift.
    GameObject& gift = At(Pictured(ButtonChild(body, "Gift", {200, 200}), "PuzzleGiftBox"), {350, -300});
    Child(gift, "Box", {200, 200}).AddComponent<SkeletonGraphic>()->set_skeletonDataAsset(
        Skeleton("PuzzleGiftBox", {{UIPuzzle::GiftLoop, 1.0f}, {UIPuzzle::GiftAppear, 1.0f}}));
    // The glow around a claimable box turns slowly in the screen's plane.
    auto* glow = ImageChild(gift, "Light", {260, 260}).AddComponent<Rotation>();
    glow->axelChoose = Rotation::axel::z;
    glow->Rate = -0.5f;
    GameObject& bubble = At(ImageChild(gift, "Bubble", {420, 160}), {0, 200});
    bubble.AddComponent<TapShowItem>();
    GameObject& rewards = Child(bubble, "Rewards", {400, 120});
    rewards.AddComponent<engine::ui::HorizontalLayoutGroup>();
    // One slot is enough to start with: ShowRewards in PuzzleUi.h copies the first slot when a
    // reward has more entries.
    Preview(rewards, "Item");
    Animate(gift, GiftMotion());
    gift.AddComponent<UIPuzzleGifiDetaile>();
}

// Order among the root's children counts: Container, then Mask, then UponMask, which takes the
// cells that stay open to taps while Mask covers the rest.
void BuildBoard(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& container = Child(root, "Container", {1080, 1920});
    GameObject& body = Child(container, "Body", {1000, 1700});
    GameObject& frame = At(Child(body, "Frame", {900, 900}), {0, 300});
    GameObject& cells = Child(frame, "Cells", {900, 900});
    for (int id = 1; id <= 9; ++id) {
        // Ids run row by row from the top left, with 300 units between centres: 1 lies at (-300,
        // 300), 5 at (0, 0), 6 at (300, 0) and 9 at (300, -300). The id is also the cell's name,
        // by which UIPuzzle::Cell finds it.
        GameObject& cell = At(ButtonChild(cells, std::to_string(id), {300, 300}),
                              {static_cast<float>((id - 1) % 3 * 300 - 300), static_cast<float>(300 - (id - 1) / 3 * 300)});
        GameObject& img = ImageChild(cell, "Img", {300, 300});
        // The flag marks a cell filled with a universal piece. UIPuzzle::ViewUpdate sets it from
        // the model, so it starts hidden.
        ImageChild(img, "flag", {60, 60}).SetActive(false);
        ImageChild(cell, "UnloadImg", {300, 300});
        Child(cell, "UnloadEffect", {300, 300}).SetActive(false);
        Animate(cell, CellMotion());
        // The index counts from 0 while cell names and the UnloadPuzzle event count from 1: cell
        // "5" has index 4. The animator has to be on the cell already, since Awake binds it.
        cell.AddComponent<PuzzleUnloadAnimation>()->index = id - 1;
    }
    Child(frame, "UnloadEffect", {900, 900}).SetActive(false);
    GameObject& share = At(LabelledButton(frame, "Share", "Share", {100, 100}), {420, 420});
    ImageChild(share, "RedPoint", {30, 30}).SetActive(false);
    At(LabelledButton(body, "Trade", "Trade", {120, 120}), {-400, -300});
    At(LabelledButton(body, "Rule", "?", {90, 90}), {400, 780});
    At(LabelledButton(body, "Close", "X", {90, 90}), {460, 800});
    At(LabelledButton(body, "Left", "<", {60, 100}), {-480, -500});
    At(LabelledButton(body, "Right", ">", {60, 100}), {480, -500});
    BuildGift(body);
    At(TextChild(body, "Tip", {600, 50}, {.fontSize = 24}), 0, 780);
    At(TextChild(body, "Limit", {300, 50}, {.fontSize = 24}), 0, -200);
    // Between the universal piece and the right arrow: its last piece clear of the arrow.
    GameObject& list = At(Child(body, "List", {780, 160}), {30, -500});
    list.AddComponent<engine::ui::HorizontalLayoutGroup>();
    // UIPuzzle::ViewUpdate fills the list at run time and then calls Show itself, so the group
    // must not start on its own with an empty list.
    list.AddComponent<UIGroupAppear>()->showImmediately = false;
    // The universal item's resting place. UIPuzzle::ActiveSpecialItem moves the item from here
    // into the list as its first entry and back here when the board hides.
    GameObject& shelter = At(Child(body, "SpecialShelter", {120, 140}), {-450, -500});
    GameObject& special = ButtonChild(shelter, "Special", {120, 140});
    // "Content" must stay the first child of "Special": UIPuzzle::HideMask returns the raised
    // picture to the item's first child.
    ImageChild(Child(special, "Content", {100, 100}), "Img", {100, 100});
    TextChild(special, "Num", {60, 36}, {.fontSize = 22});
    Animate(special, ItemMotion());
    special.AddComponent<UISpecialPuzzleItem>();
    TextChild(body, "SpecialDesc", {400, 100}, {.fontSize = 22});
    // The flying pieces and the particle that trails them.
    GameObject& fly = Child(body, "Fly", {100, 100});
    // Several pieces can be in flight at once, and UIPuzzle picks the first inactive image for the
    // next one. With all three busy it takes Image0 again.
    for (int i = 0; i < 3; ++i) ImageChild(fly, "Image" + std::to_string(i), {100, 100});
    Child(Child(body, "FlyParticle", {100, 100}), "Fixed", {20, 20});
    GameObject& effects = Child(body, "Effects", {1000, 1700});
    ImageChild(effects, "Trail", {60, 60});
    Child(effects, "Hit", {200, 200});
    // Played once by UIPuzzle::PlayExtraRewardEffect, which activates the object first, as OnAwake
    // hides it.
    At(Child(effects, "UpgradeBox", {300, 300}), {350, -300})
        .AddComponent<SkeletonGraphic>()
        ->set_skeletonDataAsset(Skeleton("PuzzleUpgradeBox", {{"animation", 1.5f}}));
    // The container scales while the root fades, so the two animations need a popup component
    // apiece.
    BoardPopup(container, PopupType::Scale);
    ButtonChild(root, "Mask", {1080, 1920});
    GameObject& upon = Child(root, "UponMask", {1080, 1920});
    // This text belongs to UponMask for good. UIPuzzle::HideMask leaves it there when it sends the
    // raised cells back to the frame.
    At(TextChild(upon, "UseSpecialText", {600, 60}, {.fontSize = 26}), 0, -300).gameObject().SetActive(false);
    Child(root, "Loading", {200, 200});
    // Holds objects that are copied at run time. It is switched off as a whole further down, and
    // the finish effect is activated on its copy.
    GameObject& templates = Child(root, "Templates", {100, 100});
    // The completion effect: fills narrow screens and goes once its particles played out.
    GameObject& finish = Child(templates, "FinishEffect", {1080, 1920});
    auto* particles = finish.AddComponent<engine::anim::ParticleSystem>();
    particles->main().duration = 2.5f;
    // The effect has to end by itself: UIPuzzle::PlayCompleteEffect waits until the copy is gone
    // before it clears IsPlayFinishEffect, so a looping one would hold the board in that state.
    particles->main().loop = false;
    finish.AddComponent<AutoDestoryParticle>();
    finish.AddComponent<FullScreenScaler>();
    // The reward-limit offer's tag, on its rope above the board's top left.
    GameObject& hung = Child(templates, "HangItem", {120, 0});
    ImageChild(hung, "Rope", {8, 200});
    ButtonChild(hung, "Tag", {120, 160});
    auto* anchor = At(Child(body, "HangTag", {120, 0}), {-380, 780}).AddComponent<HangTagAnchor>();
    anchor->_prefab = &hung;
    // The tag and its rope, by their pictures.
    anchor->_tagSprite = engine::assets::Sprite::Create(std::make_shared<engine::assets::Texture2D>("HangTag_Advert", 120, 160),
                                                        {0, 0, 120, 160});
    anchor->_ropeSprite =
        engine::assets::Sprite::Create(std::make_shared<engine::assets::Texture2D>("HangTag_Rope", 8, 200), {0, 0, 8, 200});
    templates.SetActive(false);
    // The board stands over the activity list on the popup layer and is no popup of the
    // manager's: its own full-screen back holds what lies under it while it shows.
    PrefabBuilder::FullScreenBack(root);
    BoardPopup(root, PopupType::Fade);
    // Comes after the whole tree, as UIPuzzle::OnAwake looks up the children by path and hides
    // those that must not show yet.
    root.AddComponent<UIPuzzle>();
}

// "Icon" and "Num".
RewardPreviewItem& Preview(GameObject& parent, const std::string& name) {
    return RewardPreviewItem::Of(PrefabBuilder::RewardSlot(parent, name));
}

// Sets up three preview slots in advance, named "Item0" to "Item2", in contrast to the single slot
// of the gift bubble and the rule row.
void BuildRewardDetail(GameObject& root, const nlohmann::json&) {
    GameObject& content = PrefabBuilder::ClosableContent(root, {800, 700});
    At(LabelledButton(content, "Claim", "Claim", {260, 100}), {-160, -250});
    At(LabelledButton(content, "DoubleClaim", "Claim x2", {260, 100}), {160, -250});
    TextChild(content, "Price", {200, 50}, {.fontSize = 26});
    GameObject& rewards = At(Child(content, "Rewards", {600, 120}), {0, 50});
    rewards.AddComponent<engine::ui::HorizontalLayoutGroup>();
    for (int i = 0; i < 3; ++i) Preview(rewards, "Item" + std::to_string(i));
    PrefabBuilder::ScalePopup(root);
    root.AddComponent<UIPuzzleRewardDetail>();
}

void BuildRule(GameObject& root, const nlohmann::json&) {
    GameObject& content = PrefabBuilder::ClosableContent(root, {900, 1200});
    GameObject& templates = PrefabBuilder::RuleTemplates(root, content);
    // A pattern for one reward line, kept under the inactive templates rather than shown itself.
    GameObject& row = Child(templates, "RewardRow", {760, 120});
    TextChild(row, "Title", {300, 40}, {.fontSize = 20});
    GameObject& items = Child(row, "Items", {600, 100});
    items.AddComponent<engine::ui::HorizontalLayoutGroup>();
    Preview(items, "Item");
    templates.SetActive(false);
    PrefabBuilder::ScalePopup(root);
    root.AddComponent<UIPuzzleRule>();
}

void BuildMessages(GameObject& root, const nlohmann::json&) {
    GameObject& content = PrefabBuilder::ClosableContent(root, {900, 1200});
    PrefabBuilder::ListView(content, "List", {800, 1000}, PrefabBuilder::FittedRows());
    TextChild(content, "NoMsg", {600, 60}, {.fontSize = 26});
    GameObject& templates = Child(root, "Templates", {800, 120});
    GameObject& item = PrefabBuilder::SenderRow(templates, 0);
    TextChild(item, "Desc", {300, 40}, {.fontSize = 22});
    At(TextChild(item, "Remain", {200, 30}, {.fontSize = 18}).gameObject(), {0, -40});
    GameObject& gift = At(Child(item, "Gift", {120, 100}), {300, 0});
    ImageChild(gift, "Received", {40, 40});
    ImageChild(gift, "Given", {40, 40}).SetActive(false);
    // Shares the spot at (300, 0) with the gift, so the two are alternatives on a row; the gift
    // shows first and this button starts hidden.
    At(LabelledButton(item, "LookTrade", "Check", {140, 70}), {300, 0}).SetActive(false);
    item.AddComponent<UIPuzzleMsgItem>();
    templates.SetActive(false);
    PrefabBuilder::ScalePopup(root);
    root.AddComponent<UIPuzzleMsg>();
}

}  // namespace

// Has to run before anything loads these paths. UIPuzzle::Initialize loads ItemAssetPath and then
// AssetPath, and without a board prefab it logs an error and opens nothing.
void RegisterPuzzlePrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register(UIPuzzle::AssetPath, &BuildBoard);
    PrefabRegistry::Register(UIPuzzle::ItemAssetPath, &BuildItem);
    PrefabRegistry::Register(UIPuzzleRewardDetail::AssetPath, &BuildRewardDetail);
    PrefabRegistry::Register(UIPuzzleRule::AssetPath, &BuildRule);
    PrefabRegistry::Register(UIPuzzleMsg::AssetPath, &BuildMessages);
}

}  // namespace game::puzzle
