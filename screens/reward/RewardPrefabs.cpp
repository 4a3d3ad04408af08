/*
 * Builds the node trees of the reward windows, the collect effect and the flying reward models in
 * code, and registers each builder under its asset path. A builder gets an empty root and the
 * entry's JSON data, adds named children, and puts the root's own component on once those children
 * exist. Parts meant for copying, such as items, cards, boxes and slot layouts, are left inactive.
 * Small helpers build the parts that several trees share, and three of them are offered to other
 * code through the header. Names and nesting form the lookup paths, so renaming or moving a node
 * changes the path it is found by.
 */
#include "screens/reward/RewardPrefabs.h"

#include <string>

#include <nlohmann/json.hpp>

#include "assets/FadeImage.h"
#include "assets/LoadedBundleAsset.h"
#include "assets/PrefabBuilder.h"
#include "assets/SkeletonGraphic.h"
#include "assets/SpriteCache.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "features/reward/RewardItem.h"
#include "screens/reward/PropFlyAnimation.h"
#include "screens/reward/RewardBox.h"
#include "screens/reward/RewardCard.h"
#include "screens/reward/RewardCollectEffect.h"
#include "screens/reward/UIActivityReward.h"
#include "screens/reward/UIDisplayReward3D.h"
#include "screens/reward/UIDisplayRewardPos.h"
#include "screens/reward/UIGainHeadFrame.h"
#include "screens/reward/UIGainPushReward.h"
#include "screens/reward/UILuckyBox.h"
#include "ui/ImageWidgets.h"
#include "ui/Popup.h"
#include "ui/PrefabParts.h"
#include "ui/WindowIds.h"

namespace game {

namespace {

using engine::GameObject;
using PrefabBuilder::ButtonChild;
using PrefabBuilder::LabelledButton;
using PrefabBuilder::Child;
using PrefabBuilder::Node;

// Distance between the centres of neighbouring slots, in the layout's local units.
constexpr float kSlotGap = 1.2f;
// Longest row that BuildRewardPosLayout makes. A seventh item has no "7/..." row to look up, so a
// caller needs a fallback for larger counts.
constexpr int kMaxSlots = 6;

// The push reward window's item is the card kind: a background and a selection mark
// behind the icon, and a sound as it appears.
GameObject& BuildRewardCardItem(GameObject& parent, const char* name) {
    // The root stays inactive because it is a template; whoever copies it has to activate the
    // copy.
    GameObject& item = Node(parent, name);
    item.SetActive(false);
    GameObject& canvas = Node(item, "Canvas");
    GameObject& imageRoot = Node(canvas, "Root");
    // The order of these three matters: the background and the mark come before the icon and so
    // lie behind it.
    ButtonChild(imageRoot, "Background", {180, 180});
    Child(imageRoot, "SelectedImage", {196, 196}).AddComponent<engine::ui::Image>();
    Child(imageRoot, "Image", {128, 128}).AddComponent<engine::ui::Image>();
    // The number hangs under the canvas and not under "Root", so scaling or hiding the picture
    // leaves it alone.
    GameObject& numRoot = Node(canvas, "NumRoot");
    PrefabBuilder::TextChild(numRoot, "Num", {200, 50});
    item.AddComponent<RewardItem_Card>();
    return item;
}

// The item and the layout are templates beside the button; both builders hand them back inactive,
// so a fresh window shows only the button.
void BuildGainPushReward(GameObject& root, const nlohmann::json& /*data*/) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({900, 700});
    LabelledButton(root, "Get", "Claim", {260, 90}, 32);
    BuildRewardCardItem(root, "RewardItem");
    BuildRewardPosLayout(root, "CardPos");
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UIGainPushReward>();
}

void BuildGainHeadFrame(GameObject& root, const nlohmann::json& /*data*/) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({700, 800});
    // Two nested nodes carry the name "Head": the outer one is a 200 wide holder raised by 150,
    // the inner one is the 160 wide image. A lookup needs the path "Head/Head", as "Head" alone
    // gives the holder.
    GameObject& holder = PrefabBuilder::At(Child(root, "Head", {200, 200}), 0, 150);
    GameObject& head = Child(holder, "Head", {160, 160});
    // The window adds the head image to its copy (the component is not copyable).
    head.AddComponent<engine::ui::Image>();
    // The frame is a child of the head and follows it. At 200 against 160 it reaches 20 past the
    // head on each side when both are centred.
    Child(head, "Frame", {200, 200}).AddComponent<engine::ui::Image>();
    // Wear it or just close: side by side under the head.
    PrefabBuilder::At(LabelledButton(root, "Use", "Use", {240, 90}, 32), -140, -280);
    // The centres are 280 apart and each button is 240 wide, which leaves a gap of 40 between
    // them.
    PrefabBuilder::At(LabelledButton(root, "Confirm", "OK", {240, 90}, 32), 140, -280);
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UIGainHeadFrame>();
}

// The one definition of the card's tree, used both for the display window's template and for
// BuildRewardCard, so a change here reaches both.
GameObject& BuildCard(GameObject& parent) {
    GameObject& card = Node(parent, "Card");
    card.SetActive(false);
    Child(card, "Icon", {128, 128}).AddComponent<engine::ui::Image>();
    PrefabBuilder::TextChild(card, "Num", {200, 50});
    Node(card, "Selected");
    Node(card, "Mesh").AddComponent<engine::MeshRenderer>();
    // A thin box, 1 wide, 1.4 high and 0.1 deep, gives the card a shape that physics queries can
    // hit; its size is in the card's own units and scales with it.
    card.AddComponent<engine::BoxCollider>()->set_size({1, 1.4f, 0.1f});
    card.AddComponent<RewardCard>();
    return card;
}

// The chest template of the 3D window. "CardStart" marks a point 0.3 above the chest's origin, and
// the effect nodes are empty holders here, found by their names.
GameObject& BuildBox(GameObject& parent) {
    GameObject& box = Node(parent, "Box");
    box.SetActive(false);
    Node(box, "CardStart").transform().set_localPosition({0, 0.3f, 0});
    for (const char* name : {"EffectOpen0", "EffectOpen1", "EffectIdle"}) Node(box, name);
    Node(box, "Shadow").AddComponent<engine::MeshRenderer>();
    box.AddComponent<RewardBox3D>();
    return box;
}

void BuildDisplayReward3D(GameObject& root, const nlohmann::json& /*data*/) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1920});
    // The mask is the first child and a sibling of "Content", so fading it does not touch the
    // texts and the button.
    GameObject& mask = Child(root, "Mask", {1080, 1920});
    mask.AddComponent<engine::ui::Image>();
    mask.AddComponent<FadeImage>();
    GameObject& content = Child(root, "Content", {1080, 1920});
    PrefabBuilder::TextChild(content, "ShadowTitle", {800, 80});
    GameObject& top = Child(content, "Top", {1080, 200});
    PrefabBuilder::TextChild(top, "TopTips", {800, 60});
    Child(top, "ExtraTag", {400, 200});
    Child(content, "ExtraPic", {400, 400});
    GameObject& bottom = Child(content, "Bottom", {1080, 300});
    GameObject& bottomText = Child(bottom, "BottomText", {900, 60});
    PrefabBuilder::TextChild(bottomText, "Text", {900, 60});
    // "Confirm" is only a holder; the button that takes the tap is "BtnConfirm" inside it. Hiding
    // the holder removes the button together with its label.
    GameObject& confirm = Child(bottom, "Confirm", {300, 100});
    PrefabBuilder::TextChild(ButtonChild(confirm, "BtnConfirm", {300, 100}), "Text", {280, 80}).set_text("Collect");
    // The three templates sit directly under the root and not under "Content", so hiding or moving
    // the content does not affect them.
    BuildRewardPosLayout(root, "CardPos");
    BuildBox(root);
    BuildCard(root);
    auto* win = root.AddComponent<UIDisplayReward3D>();
    // Set on the component after it is added. The other windows built here keep their own default
    // for the back button.
    win->_backButtonType = BackButtonInteractiveType::Block;
}

// The root gets no RectTransform or size here, unlike the windows. "Tip" and "IconFly" are
// inactive templates, while "Light" and "Canvas" stay active as plain holders.
void BuildCollectEffect(GameObject& root, const nlohmann::json& /*data*/) {
    Node(root, "Light");
    Node(root, "Canvas");
    GameObject& tip = Node(root, "Tip");
    tip.SetActive(false);
    PrefabBuilder::TextChild(tip, "Text", {300, 60});
    GameObject& icon = Child(root, "IconFly", {64, 64});
    icon.SetActive(false);
    icon.AddComponent<engine::ui::Image>();
    icon.AddComponent<PropFlyAnimation>();
    root.AddComponent<RewardCollectEffect>();
}

// Serves both the numbered boxes of "Multi" and the lone "Single" box, so the same child paths
// work on either. The box is handed back hidden and shows only once something activates it.
GameObject& BuildActivityBox(GameObject& parent, const std::string& name) {
    GameObject& box = Child(parent, name, {180, 180});
    box.AddComponent<SkeletonGraphic>();
    Child(box, "Icon", {128, 128}).AddComponent<engine::ui::Image>();
    PrefabBuilder::TextChild(box, "Num", {160, 40});
    Child(box, "Rare", {180, 180}).AddComponent<engine::ui::Image>();
    box.SetActive(false);
    return box;
}

void BuildActivityReward(GameObject& root, const nlohmann::json& data) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1400});
    GameObject& multi = Child(root, "Multi", {1000, 300});
    // The object check comes first because value() throws on JSON that is not an object. An object
    // without "slots" gives 5 as well; {"slots": 3} builds "Box0" to "Box2", and 0 builds none.
    const int slots = data.is_object() ? data.value("slots", 5) : 5;
    for (int i = 0; i < slots; ++i) BuildActivityBox(multi, "Box" + std::to_string(i));
    BuildActivityBox(root, "Single");
    GameObject& claim = ButtonChild(root, "Claim", {300, 100});
    PrefabBuilder::TextChild(claim, "Text", {280, 80});
    GameObject& times = Child(root, "ClaimTimes", {300, 60});
    PrefabBuilder::TextChild(times, "Text", {280, 50});
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UIActivityReward>();
}

// Makes a 160 by 160 node and switches it off at once. Children and components can still be added
// to it afterwards, as BuildLuckyBox does.
GameObject& Template(GameObject& parent, const std::string& name) {
    GameObject& node = Child(parent, name, {160, 160});
    node.SetActive(false);
    return node;
}

void BuildLuckyBox(GameObject& root, const nlohmann::json& /*data*/) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1920});
    // The full-window tap draws nothing: an invisible hit area under a button.
    GameObject& tap = Child(root, "EmptyForRaycast", {1080, 1920});
    tap.AddComponent<EmptyForRaycast>();
    tap.AddComponent<engine::ui::Button>();
    GameObject& boxParent = Child(root, "BoxSpine", {600, 600});
    // Marks the spot for the box, 100 below the centre of its holder.
    Child(boxParent, "BoxPos", {10, 10}).transform().set_localPosition({0, -100, 0});
    GameObject& left = Child(root, "CardLeftNum", {120, 60});
    PrefabBuilder::TextChild(left, "Text", {120, 60});
    Child(root, "RewardContainer", {1080, 1200});
    // The "tap to go on" hint lies over the full-window tap and lets it through.
    PrefabBuilder::PassTaps(
        PrefabBuilder::TextChild(root, "ClickTips", {600, 60}, {.text = std::string("Tap to continue")}).gameObject());
    Template(root, "StarBar");
    GameObject& common = Template(root, "CommonRewardItem");
    Child(common, "Icon", {128, 128}).AddComponent<engine::ui::Image>();
    PrefabBuilder::TextChild(common, "Num", {160, 40});
    // Inactive in its own right, so activating a copy of the item does not start the effect; it
    // has to be switched on separately.
    Child(common, "Effect", {160, 160}).SetActive(false);
    GameObject& card = Template(root, "CardRewardItem");
    // The group lets the whole card fade through one alpha value instead of image by image.
    card.AddComponent<engine::ui::CanvasGroup>();
    Child(card, "Card", {160, 220}).AddComponent<engine::ui::Image>();
    GameObject& pos = Template(root, "ItemPos");
    // A row is centred for at most six columns, 170 apart. For 3 items x runs -170, 0, 170 at y
    // 100. For 8 items the first six run from -425 to 425, and items 6 and 7 start again at the
    // left, at -425 and -255, with y -150.
    for (int count = 1; count <= 12; ++count) {
        GameObject& row = Node(pos, std::to_string(count));
        for (int index = 0; index < count; ++index)
            Node(row, std::to_string(index))
                .transform()
                .set_localPosition({(static_cast<float>(index % 6) - (std::min(count, 6) - 1) / 2.0f) * 170,
                                    index < 6 ? 100.0f : -150.0f, 0});
    }
    GameObject& box = Template(root, "DefaultBox");
    box.AddComponent<SkeletonGraphic>();
    root.AddComponent<UILuckyBox>();
}

// One builder serves several keys, since the tree does not depend on the key. The renderer gets no
// material here.
void BuildRewardModel(GameObject& root, const nlohmann::json& /*data*/) {
    Node(root, "Model").AddComponent<engine::MeshRenderer>();
}

// Data: {"pictures": ["PetExp_1", ...]} (sprites of the same bundle): the model wears one
// of them, picked as it flies.
void BuildPetExpModel(GameObject& root, const nlohmann::json& data) {
    auto* mesh = Node(root, "Model").AddComponent<engine::MeshRenderer>();
    mesh->set_sharedMaterial(std::make_shared<engine::assets::Material>("rewardPref_petExp"));
    // Added before the data is looked at, so a model without pictures still has the component,
    // just with an empty list.
    auto* pictures = root.AddComponent<SpriteCache>();
    // Both checks are needed: the data is const, and operator[] on a const JSON object must not be
    // given a missing key.
    if (!data.is_object() || !data.contains("pictures")) return;
    // Entries that are not strings are skipped, because get<std::string>() would throw on them.
    // Each name is tied to the "GainReward" bundle.
    for (const nlohmann::json& name : data["pictures"])
        if (name.is_string())
            pictures->resources.push_back(
                {name.get<std::string>(), LoadedBundleAsset<engine::assets::Sprite>(name.get<std::string>(), "GainReward")});
}

}  // namespace

GameObject& BuildRewardPosLayout(GameObject& parent, const char* name) {
    GameObject& layout = Node(parent, name);
    // Inactive, so that the component moves only the copies above the UI.
    layout.SetActive(false);
    // Builds every row up front, 1 + 2 + ... + 6 = 21 slots, so a lookup only needs the count and
    // the index.
    for (int count = 1; count <= kMaxSlots; ++count) {
        GameObject& row = Node(layout, std::to_string(count));
        for (int index = 0; index < count; ++index) {
            GameObject& slot = Node(row, std::to_string(index));
            // Subtracting half of count - 1 centres the row on the layout. With 4 slots x is -1.8,
            // -0.6, 0.6 and 1.8; a single slot lands on 0.
            slot.transform().set_localPosition({(static_cast<float>(index) - (count - 1) / 2.0f) * kSlotGap, 0, 0});
        }
    }
    layout.AddComponent<UIDisplayRewardPos>();
    return layout;
}

// The plain kind of item, without background and selection mark. It keeps the paths
// "Canvas/Root/Image" and "Canvas/NumRoot/Num" of the card kind, so code that goes by those paths
// can work with either.
GameObject& BuildRewardItem(GameObject& parent, const char* name) {
    GameObject& item = Node(parent, name);
    item.SetActive(false);
    GameObject& canvas = Node(item, "Canvas");
    GameObject& imageRoot = Node(canvas, "Root");
    Child(imageRoot, "Image", {128, 128}).AddComponent<engine::ui::Image>();
    GameObject& numRoot = Node(canvas, "NumRoot");
    PrefabBuilder::TextChild(numRoot, "Num", {200, 50});
    item.AddComponent<RewardItem>();
    return item;
}

// Opens the file-local builder to other code, so a card made elsewhere has the same tree as the
// window's template.
engine::GameObject& BuildRewardCard(engine::GameObject& parent) { return BuildCard(parent); }

// Checked while compiling: a window class that does not fit its id stops the build instead of
// failing when the window is opened.
static_assert(WindowFitsIdV<UIGainPushReward, WinID::UIGainPushReward>);
static_assert(WindowFitsIdV<UIGainHeadFrame, WinID::UIGainHeadFrame>);
static_assert(WindowFitsIdV<UIDisplayReward3D, WinID::UIDisplayReward3D>);
static_assert(WindowFitsIdV<UIActivityReward, WinID::UIActivityReward>);
static_assert(WindowFitsIdV<UILuckyBox, WinID::UILuckyBox>);

void RegisterRewardPrefabs() {
    using engine::assets::PrefabRegistry;
    // The strings are lookup keys and must match the requested paths to the letter;
    // "UI_ActivityReward", for example, has an underscore that its class name lacks.
    PrefabRegistry::Register("GainReward/UIGainPushReward", &BuildGainPushReward);
    PrefabRegistry::Register("GainReward/UIGainHeadFrame", &BuildGainHeadFrame);
    PrefabRegistry::Register("GainReward/UIDisplayReward3D", &BuildDisplayReward3D);
    // The path comes from the class's own constant, so it is written in one place only.
    PrefabRegistry::Register(RewardCollectEffect::AssetPath, &BuildCollectEffect);
    PrefabRegistry::Register("GainReward/UI_ActivityReward", &BuildActivityReward);
    PrefabRegistry::Register("DynamicModules/GuardCard/UILuckyBox", &BuildLuckyBox);
    // Each key is appended to the prefix, so "money" becomes "GainReward/rewardPref_money".
    // "petExp" is not in the list because it has a builder of its own that reads data.
    for (const char* key : {"money", "diamond", "tili", "contribution", "star", "hammy", "redCoin"})
        PrefabRegistry::Register(std::string("GainReward/rewardPref_") + key, &BuildRewardModel);
    PrefabRegistry::Register("GainReward/rewardPref_petExp", &BuildPetExpModel);
}

}  // namespace game
