/*
 * Builds the object trees of the lottery's three windows in code and registers each builder under
 * its window's asset path. UIHammyLotteryPanel finds its parts by path, such as
 * "Content/Buttons/Left/LayoutTrans/Text", so a name or a level of nesting changed here has to
 * change there too. What serves as a template, the cells and the offer row, is built under a
 * "Templates" object that is then switched off. Each window component goes onto its root last,
 * once the tree below it stands.
 */
#include "screens/events/lottery/LotteryPrefabs.h"

#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/events/lottery/UIHammyLotteryPanel.h"
#include "screens/events/lottery/UIHammyLotteryProgress.h"
#include "screens/events/lottery/UIHammyLotteryQuickBuyPanel.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/reward/RewardTargetProgressSlider.h"
#include "screens/reward/UIBigRewardProgress.h"
#include "ui/PrefabParts.h"
#include "ui/TapShowItem.h"
#include "ui/Popup.h"
#include "ui/UICdnImage.h"
#include "ui/UIFillSlicedImage.h"
#include "ui/WindowIds.h"
#include "ui/WindowShapes.h"

namespace game::lottery {

namespace {

using engine::GameObject;
using PrefabBuilder::At;
using PrefabBuilder::ButtonChild;
using PrefabBuilder::LabelledButton;
using PrefabBuilder::Child;
using PrefabBuilder::ImageChild;
using PrefabBuilder::PassTaps;
using PrefabBuilder::Rect;
using PrefabBuilder::TextChild;

constexpr int kDefaultSlots = 14;

std::shared_ptr<engine::assets::Sprite> LotteryPicture(const char* name, float width, float height) {
    return engine::assets::Sprite::Create(
        std::make_shared<engine::assets::Texture2D>(name, static_cast<int>(width), static_cast<int>(height)),
        {0, 0, width, height});
}

// A reward preview item: "Icon" and "Num".
RewardPreviewItem* Preview(GameObject& parent, const std::string& name) {
    return &RewardPreviewItem::Of(PrefabBuilder::RewardSlot(parent, name));
}

// The cell's own object is the button. Its pictures and its reward lie over that button and pass
// taps on, so a tap anywhere on the cell reaches UIHammyLotteryGridItem::OnClick, which the panel
// binds to the button.
void Cell(GameObject& templates, const char* name, float size) {
    GameObject& cell = ButtonChild(templates, name, {size, size});
    ImageChild(cell, "Normal", {size, size});
    GameObject& active = ImageChild(cell, "Active", {size, size});
    // Starts unlit; UIHammyLotteryGridItem::SetFocus then keeps one of Normal and Active showing
    // and the other hidden.
    active.SetActive(false);
    PassTaps(Preview(cell, "Reward")->gameObject());
    PassTaps(cell.transform().Find("Normal")->gameObject());
    PassTaps(active);
    cell.AddComponent<UIHammyLotteryGridItem>();
}

void DrawButton(GameObject& parent, const char* name, float x) {
    GameObject& button = At(ButtonChild(parent, name, {300, 120}), {x, 0});
    GameObject& layout = Child(button, "LayoutTrans", {300, 120});
    // The group sets the label and the cost side by side, which is why neither text is given a
    // place of its own.
    layout.AddComponent<engine::ui::HorizontalLayoutGroup>();
    TextChild(layout, "Text", {180, 60}, {.fontSize = 28});
    TextChild(layout, "Cost", {100, 60}, {.fontSize = 28});
}

// The bar and its boxes find their parts by name when they wake (UIHammyLotteryProgress,
// UIHammyLotteryRewardBox), so every copy holds its own.
void BuildProgress(GameObject& content) {
    GameObject& bar = At(Child(content, "Progress", {900, 160}), {0, -560});
    bar.AddComponent<RewardTargetProgressSlider>();
    ImageChild(bar, "Fill", {700, 30}).AddComponent<UIFillSlicedImage>()->set_sliceFillAmount(0);
    // The boxes stand at their distance along the bar from its start: the parent's pivot
    // is the bar's left end, over the fill's.
    GameObject& items = Child(bar, "Items", {700, 120});
    PrefabBuilder::Rect(items).set_pivot({0, 0.5f});
    // The fill is 700 wide and centred on the bar, so its left end is at -700 / 2 = -350.
    PrefabBuilder::Rect(items).set_anchoredPosition({-350, 0});
    GameObject& origin = Child(items, "Item", {100, 100});
    GameObject& box = ButtonChild(origin, "Box", {90, 90});
    box.GetComponent<engine::ui::Image>()->set_sprite(LotteryPicture("hammyStageBox", 90, 90));
    TextChild(box, "Need", {100, 30}, {.fontSize = 20});
    ImageChild(box, "HasGet", {60, 60}).SetActive(false);
    ImageChild(box, "CanGet", {100, 100}).SetActive(false);
    // A tap on the number or on a mark has to count as one on the box. The loop covers the parts
    // added above it, so a part added below would need its own PassTaps.
    for (engine::Transform* part : box.transform().children()) PassTaps(part->gameObject());
    box.AddComponent<UIHammyLotteryRewardBox>();
    TextChild(At(Child(bar, "ProgressBox", {200, 40}), {0, -70}), "Progress", {200, 40}, {.fontSize = 22});
    ButtonChild(At(Child(bar, "BigBox", {120, 120}), {420, 0}), "BigReward", {120, 120})
        .GetComponent<engine::ui::Image>()
        ->set_sprite(LotteryPicture("hammyBigBox", 120, 120));
    // The big prize's preview bubble over the bar: its subtitle, the rewards' row and the
    // template of one reward.
    GameObject& preview = At(ImageChild(bar, "BigPreview", {600, 260}), {150, 220});
    TextChild(preview, "Title", {560, 50}, {.fontSize = 26});
    At(Child(preview, "List", {560, 140}), {0, -30}).AddComponent<engine::ui::HorizontalLayoutGroup>();
    GameObject& previewTemplates = Child(preview, "Templates", {100, 100});
    Preview(previewTemplates, "Item");
    previewTemplates.SetActive(false);
    preview.AddComponent<TapShowItem>();
    preview.AddComponent<UIBigRewardPreview>();
    bar.AddComponent<UIHammyLotteryProgress>();
}

void BuildPanel(GameObject& root, const nlohmann::json& data) {
    // value() throws on JSON that is not an object, null included, so such data goes straight to
    // the default. With 0 slots the loop below does not run, and so nothing is divided by 0.
    const int slots = data.is_object() ? data.value("slots", kDefaultSlots) : kDefaultSlots;
    PrefabBuilder::WindowRoot(root);
    GameObject& content = Child(root, "Content", {1080, 1920});
    GameObject& board = At(ImageChild(content, "Board", {960, 960}), {0, 200});
    GameObject& grid = Child(board, "Grid", {900, 900});
    for (int i = 0; i < slots; ++i) {
        // One full turn in radians is shared out among the slots. Sine for x and cosine for y
        // start the ring at the top and run it clockwise: of 14 slots, slot 0 is at (0, 380) and
        // slot 7, half a turn on, at (0, -380).
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(slots);
        // The panel fills the grid's children in their order, not by name, so the order made here
        // is the one the light follows.
        At(Child(grid, "Slot" + std::to_string(i), {150, 150}), {380 * std::sin(angle), 380 * std::cos(angle)});
    }
    // The running lights frame the board at its sides and let taps through to the slots.
    GameObject& lightLeft = At(ImageChild(board, "LightLeft", {60, 900}), {-450, 0});
    lightLeft.AddComponent<engine::anim::Animator>();
    PassTaps(lightLeft);
    GameObject& lightRight = At(ImageChild(board, "LightRight", {60, 900}), {450, 0});
    lightRight.AddComponent<engine::anim::Animator>();
    PassTaps(lightRight);
    At(LabelledButton(content, "Close", "X", {90, 90}), {480, 900});
    At(LabelledButton(content, "Rule", "?", {90, 90}), {-480, 900});
    BuildProgress(content);
    GameObject& buttons = At(Child(content, "Buttons", {900, 140}), {0, -360});
    DrawButton(buttons, "Left", -300);
    DrawButton(buttons, "Right", 300);
    // Shares Left's place at x -300, as the panel shows either the paid button or the video one
    // there.
    DrawButton(buttons, "Video", -300);
    GameObject& cake = At(Child(content, "Cake", {300, 80}), {-300, 760});
    // The animator stays off until the panel writes the number and switches it on for a moment, so
    // the text is still while nothing changes.
    TextChild(cake, "Num", {200, 60}, {.fontSize = 32}).gameObject().AddComponent<engine::anim::Animator>()->set_enabled(false);
    // Buys more cakes.
    At(LabelledButton(cake, "QuickBuy", "+", {70, 70}, 40), {130, 0});
    GameObject& tips = At(ImageChild(content, "TopTips", {700, 60}), {0, 840});
    GameObject& strip = Child(tips, "Content", {600, 50});
    GameObject& current = Child(strip, "Current", {600, 50});
    current.AddComponent<engine::ui::Text>()->set_fontSize(24);
    // Next hangs from Current, 50 below it, so it rides along: when the marquee lifts Current by
    // 50, Next arrives exactly where Current stood.
    GameObject& next = At(Child(current, "Next", {600, 50}), {0, -50});
    next.AddComponent<engine::ui::Text>()->set_fontSize(24);
    GameObject& prize = At(Child(content, "BigPrize", {400, 300}), {0, 600});
    ImageChild(prize, "Default", {400, 300}).SetActive(false);
    ImageChild(prize, "Inset", {400, 300}).AddComponent<UICdnImage>();

    GameObject& templates = Child(root, "Templates", {200, 200});
    Cell(templates, "BigItem", 150);
    Cell(templates, "SmallItem", 120);
    templates.SetActive(false);
    // The event's screen: it holds what lies under it while it shows.
    PrefabBuilder::FullScreenBack(root);
    PrefabBuilder::ScreenPopup(root);
    root.AddComponent<UIHammyLotteryPanel>()->_destroyAtClose = true;
}

void BuildQuickBuy(GameObject& root, const nlohmann::json&) {
    GameObject& content = PrefabBuilder::ClosableContent(root, {900, 1100});
    GameObject& list = Child(content, "List", {800, 800});
    list.AddComponent<engine::ui::VerticalLayoutGroup>();
    Child(content, "ChannelGroup", {800, 100});
    GameObject& templates = Child(root, "Templates", {800, 160});
    GameObject& offer = Child(templates, "Offer", {800, 160});
    Preview(offer, "Reward");
    GameObject& flag = At(ImageChild(offer, "Flag", {120, 50}), {-330, 60});
    TextChild(flag, "Text", {120, 50}, {.fontSize = 20});
    // Hidden in the template, so a copy shows its flag only after something switches it on.
    flag.SetActive(false);
    GameObject& buy = At(ButtonChild(offer, "Buy", {240, 100}), {250, 0});
    TextChild(buy, "Price", {240, 100}, {.fontSize = 28});
    offer.AddComponent<UIHammyLotteryQuickBuyItem>();
    templates.SetActive(false);
    PrefabBuilder::ScalePopup(root);
    root.AddComponent<UIHammyLotteryQuickBuyPanel>();
}

void BuildUnlockTip(GameObject& root, const nlohmann::json&) {
    GameObject& content = PrefabBuilder::ClosableContent(root, {800, 700});
    At(LabelledButton(content, "Confirm", "OK", {300, 100}, 32), {0, -250});
    TextChild(content, "Desc", {700, 200}, {.fontSize = 28});
    At(ImageChild(content, "Icon", {200, 200}), {0, 100});
    PrefabBuilder::ScalePopup(root);
    root.AddComponent<UIHammyLotteryFucUnlockTipsPanel>();
}

}  // namespace

// Stops the build when the class and its window id do not fit by WindowFitsIdV, before a mismatch
// can show at run time.
static_assert(WindowFitsIdV<UIHammyLotteryFucUnlockTipsPanel, WinID::UIHammyLotteryFucUnlockTipsPanel>);

// Hands over the builders' addresses; this function builds no tree itself. It has to run before
// the registry is asked for one of these paths.
void RegisterLotteryPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register(UIHammyLotteryPanel::AssetPath, &BuildPanel);
    PrefabRegistry::Register(UIHammyLotteryQuickBuyPanel::AssetPath, &BuildQuickBuy);
    PrefabRegistry::Register(UIHammyLotteryFucUnlockTipsPanel::AssetPath, &BuildUnlockTip);
}

}  // namespace game::lottery
