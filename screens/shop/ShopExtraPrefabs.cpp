// The assets of the shop's advert boxes and of its pack and card-box groups: the item
// templates "Common/Shop/ShopItemADBox", "ShopItemDailyPackage", "ShopItemAchievePack",
// "ShopItemGuardCardBox", "ShopItemLimitCardBox" and the box information window
// "Common/Shop/UIShopADBox". The parts each holds are listed beside the class that reads
// them (UIShopADBox.h, UIShopPackGroups.h).

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/ObjectCache.h"
#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/shop/ShopPrefabs.h"
#include "screens/shop/UIProductPrice.h"
#include "screens/shop/UIShopADBox.h"
#include "screens/shop/UIShopPackGroups.h"
#include "ui/Popup.h"
#include "ui/RichText.h"
#include "ui/WindowIds.h"

namespace game {

namespace {

using engine::GameObject;
using engine::anim::AnimatorController;
using namespace PrefabBuilder;
using ShopPrefabParts::Preview;
using ShopPrefabParts::Price;

// A picture of 8 by 8 under the given name, for the sprite lists that the item components hold.
std::shared_ptr<engine::assets::Sprite> Art(const std::string& name) { return ShopPrefabParts::Picture(name, 8, 8); }

// An item of a group row: its size in the row and its corner tag.
void ItemRoot(GameObject& root, engine::Vector2 size) {
    WindowRoot(root, size);
    // The preferred size repeats the root's size, so a layout group that holds the item can
    // reserve the same space for it.
    auto* layout = root.AddComponent<engine::ui::LayoutElement>();
    layout->set_preferredWidth(size.x);
    layout->set_preferredHeight(size.y);
    ImageChild(root, "Bg", size);
    // Puts the tag flush with the upper left corner. For a 330 by 420 item its centre is at -105,
    // 180; being 120 by 60, it reaches the left edge at -165 and the top edge at 210.
    GameObject& tag = At(ImageChild(root, "Tag", {120, 60}), {-size.x / 2 + 60, size.y / 2 - 30});
    TextChild(tag, "Text", {120, 50}, {.fontSize = 24});
}

// Adds the graphic without any skeleton data, so the box has nothing to play until some is
// assigned.
GameObject& Skeleton(GameObject& parent, const char* name, engine::Vector2 size, engine::Vector2 at) {
    GameObject& box = At(Child(parent, name, size), at);
    box.AddComponent<engine::anim::SkeletonGraphic>();
    return box;
}

// The drop-in: "show" plays "Show" once, then back to "Idle".
std::shared_ptr<AnimatorController> DropMotion() {
    auto controller = std::make_shared<AnimatorController>("ShopItemADBoxDrop");
    controller->parameters.push_back({"show"});
    controller->clips.push_back({"Show", 0.3f, false, {}});
    // Idle names no clip, so the item rests as built until "show" is set.
    controller->states.push_back({"Idle", "", 1});
    controller->states.push_back({"Show", "Show", 1});
    controller->defaultState = "Idle";
    // Names no source state, unlike the way back, and is taken on the "show" parameter.
    AnimatorController::Transition drop;
    drop.to = "Show";
    drop.conditions.push_back({"show"});
    controller->transitions.push_back(drop);
    AnimatorController::Transition back;
    back.from = "Show";
    back.to = "Idle";
    // The way back has no condition; it depends on the exit time alone, so no caller has to end
    // the drop.
    back.hasExitTime = true;
    back.exitTime = 1;
    controller->transitions.push_back(back);
    // Called last, once the states, parameters and transitions that refer to each other by name
    // are all in place.
    controller->Validate();
    return controller;
}

void BuildADBoxItem(GameObject& root, const nlohmann::json&) {
    ItemRoot(root, {330, 420});
    // ItemRoot has already added "Bg" and then "Tag". Index 1 moves this picture between them, so
    // it draws over the background but under the tag; left at the end, it would cover the tag.
    ImageChild(root, "AdBack", {330, 420}).transform().SetSiblingIndex(1);
    Skeleton(root, "Box", {240, 240}, {0, 60});
    At(Label(root, "Name", 300, 30), {0, -60});
    At(ButtonChild(root, "InfoBtn", {60, 60}), {130, 170});
    GameObject& buy = At(ButtonChild(root, "BuyBtn", {260, 90}), {0, -160});
    At(Label(buy, "Price", 200, 30), {20, 0});
    At(ImageChild(buy, "AdIcon", {50, 50}), {-100, 0});
    // DropMotion makes a new controller for each build, so no two built templates share one.
    root.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(DropMotion());
    auto* item = root.AddComponent<UIShopItemADBox>();
    item->_bgTypeList = {Art("ShopADBoxBg1"), Art("ShopADBoxBg2")};
    item->_adBackSpritsList = {Art("ShopADBoxLight1"), Art("ShopADBoxLight2")};
}

void BuildADBoxWindow(GameObject& root, const nlohmann::json&) {
    WindowRoot(root, {1080, 1920});
    ImageChild(root, "Frame", {800, 900});
    At(Label(root, "Title", 600, 40), {0, 380});
    Skeleton(root, "Box", {300, 300}, {0, 160});
    GameObject& rewards = At(Child(root, "Rewards", {700, 140}), {0, -60});
    auto* row = rewards.AddComponent<engine::ui::HorizontalLayoutGroup>();
    // The row then leaves each child its own width and only sets the positions, with a gap of 10.
    row->set_childControlWidth(false);
    row->set_spacing(10);
    Preview(rewards, "Item0", {0, 0});
    At(Label(root, "Desc", 600, 26), {0, -180});
    At(LabelledButton(root, "CloseBtn", "X", {90, 90}), {360, 400});
    At(LabelledButton(root, "ConfirmBtn", "OK", {300, 100}, 30), {0, -330});
    root.AddComponent<Popup>()->type = PopupType::Fade;
    root.AddComponent<UIShopADBox>();
    // Stops the build if the class and the window id don't belong together.
    static_assert(WindowFitsIdV<UIShopADBox, WinID::UIShopADBox>);
}

// A pack: its reward row beside the name and the purchases left, the channel picker
// and the buy button below.
template <class Item>
void BuildPackItem(GameObject& root, const nlohmann::json&) {
    // Both pack types get the same tree; the template argument decides only which component is
    // added at the end. That component must have a _tagList that accepts the sprite pointers.
    ItemRoot(root, {1040, 360});
    // The texts and rewards sit two levels down, under "Container/Content", while the channel
    // holder and the buy button hang from the root. Code that looks parts up by path depends on
    // this nesting.
    GameObject& content = Child(Child(root, "Container", {1040, 360}), "Content", {1000, 300});
    At(Label(content, "Name", 500, 34), {-200, 110});
    At(Label(content, "LimitTimes", 400, 26), {250, 110});
    GameObject& rewards = At(Child(content, "RewardItems", {700, 140}), {-120, 0});
    auto* row = rewards.AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->set_childControlWidth(false);
    row->set_spacing(10);
    Preview(rewards, "Item0", {0, 0});
    // An empty holder to the left of the buy button, level with it; the picker itself is not part
    // of the template.
    At(Child(root, "ChannelPay", {300, 80}), {-300, -130});
    GameObject& buy = At(ButtonChild(root, "BuyBtn", {300, 90}), {300, -130});
    Price(buy, "Price", {0, 0}, false);
    Price(buy, "OrginPrice", {0, 60}, true);
    root.AddComponent<Item>()->_tagList = {Art("ShopTagPromotion")};
}

void BuildGuardCardBoxItem(GameObject& root, const nlohmann::json&) {
    ItemRoot(root, {330, 420});
    GameObject& badge = At(ImageChild(root, "SendMore", {140, 60}), {100, 170});
    TextChild(badge, "Text", {140, 50}, {.fontSize = 24});
    Preview(root, "Reward", {0, 60});
    At(Label(root, "Name", 300, 30), {0, -50});
    GameObject& buy = At(ButtonChild(root, "BuyBtn", {260, 90}), {0, -160});
    // Groups both prices under one object, so they can be hidden together when the advert text
    // takes their place.
    GameObject& prices = Child(buy, "Prices", {260, 90});
    Price(prices, "Price", {0, 0}, false);
    Price(prices, "OrginPrice", {0, 60}, true);
    // Lies at the same spot as the price and starts inactive; shown together, the two would
    // overlap.
    At(Label(buy, "AdText", 240, 28), {0, 0}).gameObject().SetActive(false);
    root.AddComponent<UIShopItemGuardCardBox>()->_tagList = {Art("ShopTagPromotion")};
}

void BuildLimitCardBoxItem(GameObject& root, const nlohmann::json&) {
    ItemRoot(root, {330, 420});
    Preview(root, "Reward", {0, 60});
    At(Label(root, "Name", 300, 30), {0, -50});
    At(ButtonChild(root, "InfoBtn", {60, 60}), {130, 170});
    GameObject& buy = At(ButtonChild(root, "BuyBtn", {260, 90}), {0, -160});
    Price(buy, "Price", {0, 0}, false);
    GameObject& locked = Child(buy, "Locked", {260, 60});
    // The text takes no pointer hits, so it doesn't come between a tap and the button beneath it.
    locked.AddComponent<RichText>()->set_raycastTarget(false);
    // The lock its text places inline (asset "lock").
    locked.AddComponent<ObjectCache>()->sprites.push_back({"lock", Art("lock")});
    // Starts hidden because it covers the middle of the button, where the price stands.
    locked.SetActive(false);
    root.AddComponent<UIShopItemLimitCardBox>();
}

}  // namespace

// Ties each path to its builder, which runs later, not here. The two pack paths use separate
// instantiations of one template, so a change to BuildPackItem alters both assets.
void RegisterShopExtraPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register("Common/Shop/ShopItemADBox", &BuildADBoxItem);
    PrefabRegistry::Register("Common/Shop/UIShopADBox", &BuildADBoxWindow);
    PrefabRegistry::Register("Common/Shop/ShopItemDailyPackage", &BuildPackItem<UIShopItemDailyPackage>);
    PrefabRegistry::Register("Common/Shop/ShopItemAchievePack", &BuildPackItem<UIShopItemAchievePackage>);
    PrefabRegistry::Register("Common/Shop/ShopItemGuardCardBox", &BuildGuardCardBoxItem);
    PrefabRegistry::Register("Common/Shop/ShopItemLimitCardBox", &BuildLimitCardBoxItem);
}

}  // namespace game
