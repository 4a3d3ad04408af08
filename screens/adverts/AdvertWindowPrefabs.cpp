/*
 * Builds the object trees of three advert windows in code and registers one builder per asset
 * path. A builder fills the root it is given: popup setup first, then the named children, then the
 * window component, so that the children exist when it is attached. Rows, cells and the lottery
 * panel are built once as templates under an inactive "Templates" object and handed to the
 * component that uses them. Child names, trigger names and event names are plain strings shared
 * with the component classes, so a rename has to be made on both sides.
 */
#include "screens/adverts/AdvertWindowPrefabs.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "assets/SkeletonGraphic.h"
#include "core/Language.h"
#include "core/LocalizationSprite.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "screens/adverts/UIAdvertisingLottery.h"
#include "screens/adverts/UIAdvertisingStorage.h"
#include "screens/adverts/UIConfirmAdvertising.h"
#include "screens/reward/RewardPreviewItem.h"
#include "ui/PrefabParts.h"
#include "ui/TweenableGrid.h"
#include "ui/WindowIds.h"

namespace game {

namespace {

using engine::GameObject;
using engine::anim::AnimatorController;
using namespace PrefabBuilder;

// A reward preview: "Icon" and "Num".
RewardPreviewItem& Reward(GameObject& parent, engine::Vector2 size) {
    // The icon takes 80% of the box and the number strip its full width: a 140 x 140 reward gets a
    // 112 x 112 icon and a 140 x 30 number.
    return RewardPreviewItem::Of(IconNum(parent, "Reward", size, {.icon = {size.x * 0.8f, size.y * 0.8f}, .num = {size.x, 30}}));
}

// The stored-offer row's motions: "Hide" stays hidden, "Refresh" goes back to "Idle".
std::shared_ptr<AnimatorController> StorageItemMotions() {
    // Built on the first call and then shared by every row, so a change made through one row's
    // pointer would show in all of them.
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>("AdvertisingStorageItem");
        c->parameters.push_back({AdvertisingStorageItem::HideTrigger});
        c->parameters.push_back({AdvertisingStorageItem::RefreshTrigger});
        c->clips.push_back({"Idle", 0, false, {}});
        // One constant gives both the clip's length and its event's time, so the callback stays at
        // the very end (0.3 of 0.3 seconds) when the duration is changed.
        c->clips.push_back({AdvertisingStorageItem::HideTrigger, AdvertWindowPrefabs::StorageHideSeconds, false,
                            {{AdvertWindowPrefabs::StorageHideSeconds, "OnAnimatorHideDone", "", 0, 0}}});
        c->clips.push_back({AdvertisingStorageItem::RefreshTrigger, AdvertWindowPrefabs::StorageRefreshSeconds, false,
                            {{AdvertWindowPrefabs::StorageRefreshSeconds, "OnAnimatorRefreshDone", "", 0, 0}}});
        // State, clip and trigger share one string, which lets the transitions below use a
        // trigger's name as their target state.
        for (const char* state : {"Idle", AdvertisingStorageItem::HideTrigger, AdvertisingStorageItem::RefreshTrigger})
            c->states.push_back({state, state, 1});
        c->defaultState = "Idle";
        for (const char* trigger : {AdvertisingStorageItem::HideTrigger, AdvertisingStorageItem::RefreshTrigger}) {
            // No source state is set, so neither trigger is tied to the row being in "Idle".
            AnimatorController::Transition to;
            to.to = trigger;
            to.conditions.push_back({trigger});
            c->transitions.push_back(to);
        }
        // This one has no condition: the exit time alone ends "Refresh". "Hide" gets no such way
        // back, which is what keeps a hidden row hidden.
        AnimatorController::Transition back;
        back.from = AdvertisingStorageItem::RefreshTrigger;
        back.to = "Idle";
        back.hasExitTime = true;
        c->transitions.push_back(back);
        // Comes last because the transitions refer to states by name, and both lists must be
        // complete by then.
        c->Validate();
        return c;
    }();
    return controller;
}

// Holds a single animation of 0.6 seconds, built once and shared between rows in the same way as
// the motions.
std::shared_ptr<engine::anim::SkeletonData> StorageShine() {
    static const auto data = [] {
        auto d = std::make_shared<engine::anim::SkeletonData>("AdvertisingStorageShine");
        d->animations.push_back({AdvertisingStorageItem::ShineAnimation, AdvertWindowPrefabs::StorageShineSeconds, {}});
        return d;
    }();
    return data;
}

// The animator and AdvertisingStorageItem sit together on the row, while everything visible goes
// under "Content". Positions count from the centre: the reward covers x from -400 to -260 and the
// button from 180 to 420, both inside the row's half width of 450.
GameObject& StorageItem(GameObject& parent) {
    GameObject& item = Child(parent, "Item", {900, 180});
    PreferredHeight(item, 180);
    item.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(StorageItemMotions());
    GameObject& content = Child(item, "Content", {900, 180});
    ImageChild(content, "Bg", {900, 180});
    At(Reward(content, {140, 140}), -330, 0);
    GameObject& spine = Child(content, "Spine", {900, 180});
    spine.AddComponent<SkeletonGraphic>()->set_skeletonDataAsset(StorageShine());
    // The shine starts switched off, so a new row does not show it until something activates the
    // object.
    spine.SetActive(false);
    At(LabelledButton(content, "Watch", "", {240, 100}), 300, 0);
    item.AddComponent<AdvertisingStorageItem>();
    return item;
}

// The JSON argument is left unnamed because the layout is fixed; the parameter stays so that the
// three builders share one signature.
void BuildStorage(GameObject& root, const nlohmann::json&) {
    WindowRoot(root);
    ScalePopup(root);
    GameObject& container = Child(root, "Container", {1000, 1400});
    ImageChild(container, "Bg", {1000, 1400});
    At(LabelledButton(container, "Close", "X", {90, 90}), 450, 650);
    At(Label(container, "CountDown", 600, 30), 0, 580);
    GameObject& scroll = At(Child(container, "Scroll", {950, 1100}), 0, -60);
    GameObject& view = Child(scroll, "View", {950, 1100});
    GameObject& grid = Child(view, "Grid", {950, 1100});
    auto* layout = grid.AddComponent<engine::ui::VerticalLayoutGroup>();
    layout->set_spacing(20);
    // With both height options off, rows keep their own 180. Five rows with spacing 20 need 5 *
    // 180 + 4 * 20 = 980 of the 1100 available; a sixth makes 1180 and runs past the view.
    layout->set_childForceExpandHeight(false);
    layout->set_childControlHeight(false);
    Child(view, "Content", {950, 1100});
    GameObject& templates = Child(root, "Templates", {0, 0});
    templates.SetActive(false);
    // The right side of an assignment is evaluated first, so the row template is complete before
    // the grid component is added. The inactive parent keeps the template itself off screen.
    view.AddComponent<TweenableGrid>()->_itemPrefab = &StorageItem(templates);
    root.AddComponent<UIAdvertisingStorage>();
}

void BuildConfirm(GameObject& root, const nlohmann::json&) {
    WindowRoot(root);
    ScalePopup(root);
    // One offer per window: a reopened one would show the last offer's icon.
    ImageChild(root, "Bg", {900, 1000});
    GameObject& role = At(Child(root, "Role", {400, 400}), 0, 200);
    ImageChild(role, "PropIcon", {300, 300});
    // "ForMoney" and "ForProp" share the position (0, 480), so they would overlap if both were
    // active with content.
    GameObject& money = At(Child(root, "ForMoney", {600, 120}), 0, 480);
    Label(money, "Num", 400, 60, 100);
    GameObject& prop = At(Child(root, "ForProp", {600, 120}), 0, 480);
    ImageChild(prop, "Title", {600, 120}).AddComponent<LocalizationSprite>();
    GameObject& content = At(Child(root, "UiContent", {900, 400}), 0, -250);
    At(TextChild(content, "Tips", {800, 140}, {.fontSize = 30}), 0, 100);
    GameObject& watch = At(LabelledButton(content, "Watch", "", {320, 110}), 0, -80);
    // Relies on LabelledButton naming its caption child "Text"; renaming it there breaks this
    // lookup. The caption is taken from the language key.
    watch.transform().Find("Text")->gameObject().AddComponent<Language>()->key = "Advertising.ConfirmWatchBtn";
    At(LabelledButton(content, "Close", "X", {90, 90}), 420, 180);
    auto* window = root.AddComponent<UIConfirmAdvertising>();
    window->_destroyAtClose = true;
}

// Later siblings draw over earlier ones, so the order of creation matters: backgrounds first, then
// the reward, and the focus frame on top. The frame is 220 wide on a 200 cell and so stands out by
// 10 on each side.
GameObject& LotteryCell(GameObject& parent) {
    GameObject& cell = Child(parent, "LotteryItem", {200, 200});
    auto* item = cell.AddComponent<LotteryItem>();
    item->_normalItem = &ImageChild(cell, "Normal", {200, 200});
    item->_specialItem = &ImageChild(cell, "Special", {200, 200});
    item->_specialReward = &At(ImageChild(cell, "SpecialReward", {80, 40}), 60, 80);
    item->_rewardItem = &Reward(cell, {150, 150});
    item->_forcusItem = &ImageChild(cell, "Focus", {220, 220});
    // A fresh cell is a normal, unfocused one; the special look and the focus have to be switched
    // on.
    item->_specialItem->SetActive(false);
    item->_specialReward->SetActive(false);
    item->_forcusItem->SetActive(false);
    return cell;
}

GameObject& LotteryPanelTemplate(GameObject& parent) {
    GameObject& panel = Child(parent, "LotteryPanel", {900, 700});
    GameObject& items = Child(panel, "Items", {900, 700});
    // The cells round a ring of four columns and two rows, in the focus's order.
    static constexpr float kX[AdvertWindowPrefabs::LotteryCellCount] = {-330, -110, 110, 330, 330, 110, -110, -330};
    // Index 3 is at (330, 120), 4 right below it at (330, -120), and 7 at (-330, -120) below 0, so
    // stepping the index by one, and from 7 back to 0, moves to a neighbouring cell. Raising
    // LotteryCellCount without adding values leaves zeros here, which would pile the extra cells
    // up in the centre.
    static constexpr float kY[AdvertWindowPrefabs::LotteryCellCount] = {120, 120, 120, 120, -120, -120, -120, -120};
    for (int i = 0; i < AdvertWindowPrefabs::LotteryCellCount; ++i)
        At(Child(items, std::to_string(i), {200, 200}), kX[i], kY[i]);
    // The slots "0" to "7" above are empty holders; the cell itself exists once, as a template.
    GameObject& templates = Child(panel, "Templates", {0, 0});
    templates.SetActive(false);
    panel.AddComponent<LotteryPanel>()->_itemTemplate = &LotteryCell(templates);
    return panel;
}

void BuildLottery(GameObject& root, const nlohmann::json&) {
    WindowRoot(root);
    ScalePopup(root);
    GameObject& container = Child(root, "Container", {1000, 1300});
    ImageChild(container, "Bg", {1000, 1300});
    // Only a place for the panel, with the panel's own size of 900 x 700; the panel is built as a
    // template below.
    At(Child(container, "LotteryPanelAnchor", {900, 700}), 0, 150);
    At(LabelledButton(container, "Close", "X", {90, 90}), 450, 600);
    GameObject& watch = At(ButtonChild(container, "WatchAd", {360, 120}), 0, -450);
    auto* row = watch.AddComponent<engine::ui::HorizontalLayoutGroup>();
    // Without forced expansion the icon (60) and the text (240) stay side by side at 300 of the
    // button's 360 instead of being spread apart.
    row->set_childForceExpandWidth(false);
    ImageChild(watch, "Icon", {60, 60})
        .GetComponent<engine::ui::Image>()
        ->set_sprite(engine::assets::Sprite::Create(std::make_shared<engine::assets::Texture2D>("adVideo", 60, 60),
                                                    {0, 0, 60, 60}));
    Label(watch, "Text", 240, 32, 60).set_text("Watch");
    GameObject& templates = Child(root, "Templates", {0, 0});
    templates.SetActive(false);
    // As with the stored offers, the panel template is finished before the window component is
    // added.
    root.AddComponent<UIAdvertisingLottery>()->_lotteryPanelTemplate = &LotteryPanelTemplate(templates);
}

}  // namespace

// A window class paired with the wrong id stops the build here instead of failing when the window
// is opened.
static_assert(WindowFitsIdV<UIConfirmAdvertising, WinID::UIConfirmAdvertising>);
static_assert(WindowFitsIdV<UIAdvertisingLottery, WinID::UIAdvertisingLottery>);

// Passes only function pointers, so no window objects are created at registration.
void RegisterAdvertWindowPrefabs() {
    engine::assets::PrefabRegistry::Register(UIAdvertisingStorage::AssetPath, &BuildStorage);
    engine::assets::PrefabRegistry::Register(UIConfirmAdvertising::AssetPath, &BuildConfirm);
    engine::assets::PrefabRegistry::Register(UIAdvertisingLottery::AssetPath, &BuildLottery);
}

}  // namespace game
