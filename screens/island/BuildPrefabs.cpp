/*
 * Builds UI trees in code and registers one builder per asset path. A builder receives a root
 * object, hangs named and sized children under it, places them, and adds the screen's own
 * component last, when the tree it works on is complete. The windows start from WindowRoot, while
 * the planet-upgrade strip sets up its own rect because it is a part and not a window. Children
 * are found by name through Transform::Find, so a renamed child has to be renamed wherever it is
 * sought as well.
 */
#include "screens/island/BuildPrefabs.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "assets/SafeAreaAdaptiver.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/ImageWidgets.h"
#include "ui/LongPressButton.h"
#include "ui/PrefabParts.h"
#include "ui/WindowIds.h"
#include "screens/island/UIBuild.h"
#include "screens/island/UIBuildIslandRewardItem.h"
#include "screens/island/UIBuildPartItem.h"
#include "screens/island/UIBuildPlanetUpgrade.h"
#include "screens/island/UIBuildProgress.h"
#include "screens/island/UIPlanetUpgrade.h"
#include "screens/island/UIUseMiniShield.h"

namespace game::island {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

// Makes one part tile. The root carries the picture and the long press, and what the tile shows
// sits two levels down, so the inner containers can be moved or scaled without moving the root.
void BuildPartItem(GameObject& root) {
    root.AddComponent<engine::ui::Image>();
    root.AddComponent<LongPressButton>();
    GameObject& item = Child(root, "ItemContainer", {180, 220});
    GameObject& container = Child(item, "Container", {180, 220});
    ImageChild(container, "bg", {180, 220});
    // The size comes from the tile component's own constants, so the picture and the code that
    // handles it cannot drift apart.
    ImageChild(container, "Icon", {UIBuildPartItem::IconWidth, UIBuildPartItem::IconHeight});
    ImageChild(container, "Complete", {60, 60});
    // The second number is a child of this text, so it moves and hides together with it.
    engine::ui::Text& slash = TextChild(container, "BuildIndex", {80, 40}, {.fontSize = 26});
    TextChild(slash.gameObject(), "index", {40, 40}, {.fontSize = 26});
    TextChild(container, "Price", {160, 40}, {.fontSize = 28});
    TextChild(container, "OriginPrice", {160, 30}, {.fontSize = 22});
    ImageChild(container, "MiniShield", {48, 48});
    ImageChild(container, "Fix", {48, 48});
    // As large as the whole tile and last among its siblings, so it covers the pictures and texts
    // before it.
    Child(container, "EmptyRaycast", {180, 220}).AddComponent<EmptyForRaycast>();
    root.AddComponent<UIBuildPartItem>();
}

// Makes one row of the gift box's bubble. Both rows have the same inner names, so a title or time
// has to be sought under its own row and not from the bubble.
void BuildRewardRow(GameObject& parent, const char* name) {
    GameObject& row = Child(parent, name, {460, 150});
    TextChild(row, "Title", {460, 40}, {.fontSize = 26});
    TextChild(row, "Time", {460, 30}, {.fontSize = 22});
    GameObject& items = Child(row, "RewardsPreviewContainer", {460, 90});
    items.AddComponent<engine::ui::HorizontalLayoutGroup>()->set_spacing(UIBuildIslandRewardItem::TwoRewardsSpace);
    // Kept beside the preview container and not in it, so the layout group gives it no place among
    // the rewards.
    ImageChild(row, "ItemTemplate", {80, 80});
    row.AddComponent<UIBuildIslandRewardItem>();
}

void BuildUIBuild(GameObject& root, const nlohmann::json& /*data*/) {
    PrefabBuilder::WindowRoot(root);
    // Its own canvas, as the navigation page has: the window is placed and takes taps
    // with or without the game canvas's content layer above it.
    root.AddComponent<engine::ui::Canvas>();
    // Over the whole screen but the notch: the top bar hangs below it, and while it slides
    // away it is cut at the safe area's edge rather than drawn over the notch.
    PrefabBuilder::Stretch(root);
    root.AddComponent<SafeAreaAdaptiver>()->_adapteType = AdapteType::Top;
    root.AddComponent<SafeAreaRectMask>();
    // The top and bottom bars hang from the screen's edges, so their hidden places
    // (moved up or down by about their height) are off the screen, not over its middle.
    GameObject& top = Child(root, "TopContainer", {1080, 260});
    // Both anchors and the pivot are the top centre, so at y 0 the bar's upper edge lies on its
    // parent's. The bar is 260 tall, so moving it up by 260 puts it just outside.
    Rect(top).set_anchorMin({0.5f, 1});
    Rect(top).set_anchorMax({0.5f, 1});
    Rect(top).set_pivot({0.5f, 1});
    GameObject& container = Child(top, "Container", {1080, 260});
    TextChild(container, "CurrentIslandText", {600, 50}, {.fontSize = 32});
    GameObject& progress = Child(container, "ProgressContainer", {900, 120});
    GameObject& bg = ImageChild(progress, "BG", {700, 50});
    auto* fill = ImageChild(bg, "Progress", {700, 50}).GetComponent<engine::ui::Image>();
    // A filled image shows its progress by its fill amount and keeps its size: at 0.5, 350 of the
    // 700 units are drawn.
    fill->set_type(engine::ui::Image::Type::Filled);
    fill->set_fillMethod(engine::ui::Image::FillMethod::Horizontal);
    TextChild(bg, "ProgressText", {200, 50}, {.fontSize = 28});
    GameObject& box = ButtonChild(progress, "GiftBoxContainer", {110, 110});
    // The gift box of the island's rush reward, its countdown over it.
    box.GetComponent<engine::ui::Image>()->set_sprite(engine::assets::Sprite::Create(std::make_shared<engine::assets::Texture2D>("Build_GiftBox", 110, 110), {0, 0, 110, 110}));
    TextChild(box, "CountDown", {160, 36}, {.fontSize = 22});
    GameObject& bubble = ImageChild(progress, "RewardsPreview", {480, 340});
    GameObject& content = Child(bubble, "Content", {480, 320});
    BuildRewardRow(content, "RushIslandReward");
    BuildRewardRow(content, "PassIslandReward");
    top.AddComponent<UIBuildProgress>();

    GameObject& bottom = Child(root, "BottomContainer", {1080, 279});
    // The mirror of the top bar: with the pivot at the bottom centre and a height of 279, the bar
    // is just outside at y -279.
    Rect(bottom).set_anchorMin({0.5f, 0});
    Rect(bottom).set_anchorMax({0.5f, 0});
    Rect(bottom).set_pivot({0.5f, 0});
    GameObject& shield = ButtonChild(bottom, "MiniShield", {100, 100});
    TextChild(shield, "Num", {60, 36}, {.fontSize = 24});
    ImageChild(shield, "FlyMiniShield", {60, 60});
    // Its upper part: the navigation bar lies over the screen's lowest 75 units.
    GameObject& parts = PrefabBuilder::At(Child(bottom, "BuildPart", {1000, 230}), 0, 24);
    // Tiles are 180 wide, so with gaps of 10 five of them take 5 * 180 + 4 * 10 = 940 of the 1000
    // units; a sixth would need 1130.
    parts.AddComponent<engine::ui::HorizontalLayoutGroup>()->set_spacing(10);

    // Added after both bars, so it lies over them, and stretched so that it covers the root
    // whatever the screen's size.
    GameObject& mask = ButtonChild(root, "Mask", {1080, 1920});
    PrefabBuilder::Stretch(mask);
    // Hangs from the root and not from BuildPart, whose layout group would otherwise give it a
    // place among the real tiles.
    BuildPartItem(Child(root, "PartItemTemplate", {180, 220}));
    root.AddComponent<UIBuild>();
}

// A text the language pack fills by `key`.
engine::ui::Text& Keyed(engine::ui::Text& text, const char* key) {
    // Returns the same text, so the call can be wrapped around TextChild and its result passed on
    // to At.
    text.gameObject().AddComponent<Language>()->key = key;
    return text;
}

// A button whose caption is the text of `key`.
GameObject& KeyedButton(GameObject& parent, std::string name, const char* key, engine::Vector2 size) {
    GameObject& button = LabelledButton(parent, std::move(name), "", size, 30);
    // The caption is looked up by name and used without a check, so this relies on LabelledButton
    // naming its label "Text". The label starts empty because the key supplies the words.
    button.transform().Find("Text")->gameObject().AddComponent<Language>()->key = key;
    return button;
}

// Builds the question asked before a mini shield is used: one text above a pair of buttons.
void BuildUseMiniShield(GameObject& root, const nlohmann::json& /*data*/) {
    PrefabBuilder::WindowRoot(root);
    GameObject& container = ImageChild(root, "Container", {700, 600});
    PrefabBuilder::At(Keyed(TextChild(container, "Text", {600, 200}, {.fontSize = 30}), "UseMiniShield.Use.Ask").gameObject(),
                      0, 80);
    // Cancel and confirm side by side under the text.
    GameObject& buttons = PrefabBuilder::At(Child(container, "Buttons", {600, 120}), 0, -180);
    // At 240 wide, cancel spans -270 to -30 and confirm 30 to 270, which leaves a gap of 60 and
    // stays inside the 600 of their parent.
    PrefabBuilder::At(KeyedButton(buttons, "Cancel", "Common.cancel", {240, 100}), -150, 0);
    PrefabBuilder::At(KeyedButton(buttons, "Confirm", "Common.ok", {240, 100}), 150, 0);
    ScalePopup(root);
    root.AddComponent<UIUseMiniShield>()->_destroyAtClose = true;
}

// Makes one titled list at height `y`. Each list is 300 tall: at 200 it spans 50 to 350 and at
// -150 it spans -300 to 0, so the two stay 50 apart. A taller list needs new heights for both.
void BuildTipsList(GameObject& parent, const char* name, const char* titleKey, float y) {
    GameObject& list = PrefabBuilder::At(Child(parent, name, {640, 300}), 0, y);
    Keyed(TextChild(list, "Title", {640, 40}, {.fontSize = 28}), titleKey);
    GameObject& line = Child(list, "Line", {640, 40});
    TextChild(line, "Text", {600, 40}, {.fontSize = 24});
}

void BuildUseMiniShieldTips(GameObject& root, const nlohmann::json& /*data*/) {
    PrefabBuilder::WindowRoot(root);
    // The corner is at (380, 500), half the container's size, so an 80-unit close centred on (340,
    // 460) touches both edges.
    GameObject& container = ImageChild(root, "Container", {760, 1000});
    // The close in the corner, the count and the two tip lists stacked, confirm at the foot.
    PrefabBuilder::At(LabelledButton(container, "CloseBtn", "X", {80, 80}), 340, 460);
    // Spans -470 to -370, which leaves 70 units below the lower tip list.
    PrefabBuilder::At(KeyedButton(container, "ConfirmBtn", "Common.ok", {280, 100}), 0, -420);
    PrefabBuilder::At(TextChild(container, "ItemCount", {120, 40}, {.fontSize = 28}).gameObject(), 0, 400);
    BuildTipsList(container, "Usage", "UseMiniShield.UseTips.Usage.Title", 200);
    BuildTipsList(container, "HowToGet", "UseMiniShield.UseTips.HowToGet.Title", -150);
    ScalePopup(root);
    root.AddComponent<UIUseMiniShieldTips>()->_destroyAtClose = true;
}

// Builds the planet-upgrade offer. Its corner is at (400, 450), so the close centred on (360, 410)
// fits it exactly.
void BuildPlanetUpgrade(GameObject& root, const nlohmann::json& /*data*/) {
    PrefabBuilder::WindowRoot(root);
    GameObject& container = ImageChild(root, "Container", {800, 900});
    // The close in the corner, the rewards in the middle, the time left above the build button.
    PrefabBuilder::At(LabelledButton(container, "BtnClose", "X", {80, 80}), 360, 410);
    // Spans -380 to -280, while the remaining time above it spans -240 to -200, so the two do not
    // touch.
    GameObject& go = PrefabBuilder::At(ButtonChild(container, "Btn2Build", {300, 100}), 0, -330);
    // The asset's label; a reward waiting turns it to the claim.
    TextChild(go, "Text", {300, 100}, {.fontSize = 30}).gameObject().AddComponent<Language>()->key =
        "UI.PlanetUpgrade.Btn2Build";
    GameObject& rewards = Child(container, "RewardContainer", {700, 160});
    // Six items of 100 with gaps of 20 fill the 700 units exactly; more would run past the
    // container.
    rewards.AddComponent<engine::ui::HorizontalLayoutGroup>()->set_spacing(20);
    // Unlike the reward rows' ItemTemplate, this item is inside the layout group, so it takes a
    // place in the row while it is active.
    ImageChild(rewards, "Item", {100, 100});
    PrefabBuilder::At(TextChild(container, "RemainTime", {400, 40}, {.fontSize = 28}).gameObject(), 0, -220);
    Child(container, "Loading", {100, 100});
    // Stops the build if the window class and its id no longer belong together.
    static_assert(WindowFitsIdV<UIPlanetUpgrade, WinID::UIPlanetUpgrade>);
    ScalePopup(root);
    root.AddComponent<UIPlanetUpgrade>()->_destroyAtClose = true;
}

// Builds a strip to be placed inside another screen. The rect comes first because the image and
// the button on the same object need its size to draw and take taps.
void BuildPlanetUpgradeStrip(GameObject& root, const nlohmann::json& /*data*/) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({700, 90});
    root.AddComponent<engine::ui::Image>();
    root.AddComponent<engine::ui::Button>();
    GameObject& frame = ImageChild(root, "Progress", {319, 70});
    // The fill is as large as its frame, so a full amount covers it: 0.5 shows 159.5 of the 319
    // units.
    auto* fill = ImageChild(frame, "Slider", {319, 70}).GetComponent<engine::ui::Image>();
    fill->set_type(engine::ui::Image::Type::Filled);
    fill->set_fillMethod(engine::ui::Image::FillMethod::Horizontal);
    TextChild(root, "Rate", {200, 40}, {.fontSize = 24});
    TextChild(root, "Tips", {300, 30}, {.fontSize = 20});
    TextChild(root, "Countdown", {200, 30}, {.fontSize = 20});
    GameObject& items = Child(root, "Items", {300, 70});
    // Three fixed slots, not copies of a template. Prop and Value repeat in each, so they have to
    // be reached through their slot.
    for (const char* name : {"Item1", "Item2", "Item3"}) {
        GameObject& item = Child(items, name, {72, 70});
        ImageChild(item, "Prop", {60, 60});
        TextChild(item, "Value", {72, 24}, {.fontSize = 20});
    }
    root.AddComponent<UIBuildPlanetUpgrade>();
}

}  // namespace

static_assert(WindowFitsIdV<UIUseMiniShield, WinID::UIUseMiniShield>);
static_assert(WindowFitsIdV<UIUseMiniShieldTips, WinID::UIUseMiniShieldTips>);

// Has to run before one of these paths is loaded. It builds nothing itself and only hands over the
// builders; the paths are the classes' own constants, so the registering and the loading side
// share one key.
void RegisterBuildPrefabs() {
    engine::assets::PrefabRegistry::Register(UIBuild::AssetPath, &BuildUIBuild);
    engine::assets::PrefabRegistry::Register(UIUseMiniShield::AssetPath, &BuildUseMiniShield);
    engine::assets::PrefabRegistry::Register(UIUseMiniShieldTips::AssetPath, &BuildUseMiniShieldTips);
    engine::assets::PrefabRegistry::Register(UIPlanetUpgrade::AssetPath, &BuildPlanetUpgrade);
    engine::assets::PrefabRegistry::Register(UIBuildPlanetUpgrade::AssetPath, &BuildPlanetUpgradeStrip);
}

}  // namespace game::island
