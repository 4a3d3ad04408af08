#include "screens/main/EntrancePrefabs.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "assets/LoadedBundleAsset.h"
#include "assets/ObjectCache.h"
#include "core/Language.h"
#include "core/ScreenAdaptation.h"
#include "assets/PrefabBuilder.h"
#include "assets/SpriteCache.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/main/entrance/Horn.h"
#include "features/main/entrance/MainEntranceAnchor.h"
#include "features/main/entrance/MainEntranceHangers.h"
#include "features/main/entrance/MainEntranceItem.h"
#include "features/main/entrance/MainEntranceItemPet.h"
#include "features/main/entrance/MainEntranceItemUnlock.h"
#include "features/main/entrance/MainEntranceKinds.h"
#include "features/reward/PropFlyDestinationAnchor.h"
#include "screens/main/UIMainVisible.h"
#include "state/INavigation.h"
#include "screens/main/NotificationPanel.h"
#include "screens/main/UIMainEntrance.h"
#include "state/Button3D.h"
#include "ui/Popup.h"
#include "ui/SkinUIMgr.h"
#include "ui/TapShowItem.h"
#include "ui/UICdnImage.h"
#include "ui/UIFillSlicedImage.h"
#include "ui/UISmallWin.h"

namespace game {

using engine::GameObject;
using PrefabBuilder::Child;
using PrefabBuilder::Rect;
using PrefabBuilder::TextChild;

namespace {

constexpr engine::Vector2 EntranceSize{110, 130};

constexpr float BelowHud = 230;

void BuildColumn(GameObject& window, const char* name, ActivityPosition position, float anchorX) {
    GameObject& column = Child(window, name, {120, 900});
    Rect(column).set_anchorMin({anchorX, 1});
    Rect(column).set_anchorMax({anchorX, 1});
    Rect(column).set_pivot({anchorX, 1});
    // Below the HUD's panels, which hang from the same corners and would take the top
    // entrances' taps.
    Rect(column).set_anchoredPosition({0, -BelowHud});
    // The column sits over the pager's pages: on the shop and the card pages its entrances
    // would take the taps meant for the page under them, so it shows on the wheel and the
    // build pages only, as the HUD's parts do.
    column.AddComponent<engine::ui::CanvasGroup>();
    auto* pages = column.AddComponent<UIMainVisible>();
    pages->_showPages = {NavigationPageIndex::Wheel, NavigationPageIndex::Build};
    auto* anchor = column.AddComponent<MainEntranceAnchor>();
    anchor->_position = position;
    anchor->_direction = MainEntranceAnchorDirection::TopToBottom;
    // The entrances stack down from the column's top: unlaid, each would cover the one before.
    auto* stack = column.AddComponent<engine::ui::VerticalLayoutGroup>();
    stack->set_childAlignment(anchorX == 0 ? engine::ui::TextAnchor::UpperLeft : engine::ui::TextAnchor::UpperRight);
    stack->set_childControlWidth(false);
    stack->set_childControlHeight(false);
    stack->set_childForceExpandWidth(false);
    stack->set_childForceExpandHeight(false);
    // Kept inactive so that the copy of the window does not run it as an entrance.
    GameObject& fallback = Child(column, "DefaultTemplate", EntranceSize);
    BuildEntranceLayout(fallback);
    fallback.AddComponent<MainEntranceItem_Normal>();
    fallback.SetActive(false);
    anchor->_defaultTemplate = &fallback;
}

// An animator whose states are the given clips, the first the default.
std::shared_ptr<engine::anim::AnimatorController> Controller(const std::string& name,
                                                            std::initializer_list<std::pair<const char*, float>> clips) {
    auto controller = std::make_shared<engine::anim::AnimatorController>(name);
    for (const auto& [clip, length] : clips) {
        controller->clips.push_back({clip, length, false, {}});
        controller->states.push_back({clip, clip, 1});
    }
    controller->Validate();
    return controller;
}

// A column entrance of one kind: the base layout, the fly destination on the root and a
// CDN image on the icon.
template <class Kind>
void BuildKind(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta(EntranceSize);
    BuildEntranceLayout(root);
    root.transform().Find("MainEntranceBaseItem/Content/Icon/0/Icon")->gameObject().AddComponent<UICdnImage>();
    if constexpr (std::is_same_v<Kind, MainEntranceItem_AchieveGiftBag>)
        TextChild(root.transform().Find("MainEntranceBaseItem")->gameObject(), "IslandId", {60, 30}, {.fontSize = 20});
    if constexpr (std::is_same_v<Kind, MainEntranceItem_IslandChampionship>) {
        GameObject& icon = root.transform().Find("MainEntranceBaseItem/Content/Icon/0/Icon")->gameObject();
        TextChild(icon, "Text", {60, 30}, {.fontSize = 22});
        auto controller = Controller("IslandChampionship", {{"Idle", 1}, {"rise", 0.5f}, {"scale", 0.5f}});
        // The rank-up flash goes on when the icon's "scale" ends.
        controller->clips.back().events.push_back({0.5f, "AnimInvoke", "", 0, 0});
        for (const char* trigger : {"rise", "scale"}) {
            controller->parameters.push_back({trigger, engine::anim::AnimatorControllerParameterType::Trigger});
            controller->transitions.push_back({"", trigger, {{trigger, engine::anim::AnimatorConditionMode::If, 0}}});
        }
        controller->transitions.push_back({"rise", "Idle", {}, true, 1});
        controller->transitions.push_back({"scale", "Idle", {}, true, 1});
        controller->Validate();
        icon.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(controller);
        icon.AddComponent<AnimEventTransmit>();
        // The flash over the icon, whose end hands over to the icon's "scale".
        GameObject& mask = Child(root, "IconStar_Mask", {100, 100});
        auto flash = Controller("IconStarMask", {{"flash", 0.4f}});
        flash->clips.back().events.push_back({0.4f, "AnimInvoke", "", 0, 0});
        mask.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(flash);
        mask.AddComponent<AnimEventTransmit>();
        Child(root, "Frie_effect", {100, 100});
    }
    root.AddComponent<PropFlyDestinationAnchor>();
    root.AddComponent<Kind>();
}

// A progress hanger under an attach point: the mask, and under it the node that slides
// out with the bar and the texts. The node rests clipped behind the icon's side, and the
// mask is off but while the hanger counts, so no empty bar shows beside the entrance.
template <class Hanger>
Hanger& BuildHanger(GameObject& point) {
    GameObject& root = Child(point, "Progress", {200, 60});
    GameObject& mask = Child(root, "Mask", {200, 60});
    mask.AddComponent<engine::ui::RectMask2D>();
    mask.SetActive(false);
    GameObject& node = Child(mask, "Node", {200, 60});
    Rect(node).set_anchoredPosition({-200, 0});
    auto* hanger = root.AddComponent<Hanger>();
    hanger->_maskNode = &mask.transform();
    hanger->_progressAniNode = &node.transform();
    hanger->_progressBar = Child(node, "Bar", {160, 20}).AddComponent<UIFillSlicedImage>();
    hanger->_curProgessText = &TextChild(node, "Cur", {60, 30}, {.fontSize = 20});
    hanger->_totalProgressText = &TextChild(node, "Total", {60, 30}, {.fontSize = 20});
    if constexpr (std::is_same_v<Hanger, MainEntrancePassProgress>)
        hanger->_lvNumText = &TextChild(node, "Level", {40, 30}, {.fontSize = 20});
    return *hanger;
}

// An event entrance with its hanger under both attach points (only the one of its side
// runs).
template <class Kind, class Hanger>
void BuildEventKind(GameObject& root, const nlohmann::json& data) {
    BuildKind<Kind>(root, data);
    // The event's skin re-dresses the icon: its default picture is named after the skin's
    // key, and the skin's sprite of that name replaces it.
    const char* skinKey = Kind::SkinKey;
    auto* icon = root.transform()
                     .Find("MainEntranceBaseItem/Content/Icon/0/Icon")
                     ->gameObject()
                     .GetComponent<engine::ui::Image>();
    icon->set_sprite(
        engine::assets::Sprite::Create(std::make_shared<engine::assets::Texture2D>(skinKey, 90, 90), {0, 0, 90, 90}));
    auto* skin = root.AddComponent<SkinUI>();
    skin->skinKey = skinKey;
    skin->_skinnedImgs = {{icon, false}};
    for (const char* side : {"LeftAttaching", "RightAttaching"})
        BuildHanger<Hanger>(root.transform().Find(std::string("MainEntranceBaseItem/Content/") + side)->gameObject());
}

void BuildBindAccount(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta(EntranceSize);
    BuildEntranceLayout(root);
    auto* animator = root.AddComponent<engine::anim::Animator>();
    animator->set_runtimeAnimatorController(Controller("BindAccount", {{"Normal", 0}, {"TiShi", 1.5f}}));
    auto* item = root.AddComponent<MainEntranceItem_BindAccount>();
    engine::Transform& content = *root.transform().Find("MainEntranceBaseItem/Content");
    item->_animator = animator;
    item->_button = content.Find("Icon/0")->gameObject().GetComponent<engine::ui::Button>();
    item->_nameText = content.Find("Name")->gameObject().GetComponent<engine::ui::Text>();
    item->_redPointGO = &content.Find("RedPoint")->gameObject();
    item->_newFlagGO = &content.Find("NewFlag")->gameObject();
    item->_leftAttachTrans = content.Find("LeftAttaching");
    item->_rightAttachTrans = content.Find("RightAttaching");
}

void BuildGrowBox(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta(EntranceSize);
    BuildEntranceLayout(root);
    engine::Transform& content = *root.transform().Find("MainEntranceBaseItem/Content");
    GameObject& box = Child(content.gameObject(), "Box", {90, 90});
    // The box lies over the entrance's button and leaves the tap to it.
    box.AddComponent<engine::ui::Image>()->set_raycastTarget(false);
    box.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(Controller("GrowBox", {{"Idle", 1}}));
    GameObject& reward = Child(content.gameObject(), "Reward", {80, 40});
    content.Find("Icon/0/Icon")->gameObject().AddComponent<UICdnImage>();
    auto* item = root.AddComponent<MainEntranceItem_GrowBox>();
    item->_button = content.Find("Icon/0")->gameObject().GetComponent<engine::ui::Button>();
    item->_boxGO = &box;
    item->_rewardGO = &reward;
    item->_cdnImage = content.Find("Icon/0/Icon")->gameObject().GetComponent<UICdnImage>();
    item->_nameText = content.Find("Name")->gameObject().GetComponent<engine::ui::Text>();
    item->_redPointGO = &content.Find("RedPoint")->gameObject();
    item->_leftAttachTrans = content.Find("LeftAttaching");
    item->_rightAttachTrans = content.Find("RightAttaching");
}

void BuildUnionChampionship(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta(EntranceSize);
    BuildEntranceLayout(root);
    GameObject& content = root.transform().Find("MainEntranceBaseItem/Content")->gameObject();
    TextChild(Child(content, "MainEntranceItemBase", {110, 30}), "RankText", {110, 30}, {.fontSize = 20});
    root.AddComponent<MainEntranceItem_UnionChampionship>();
}

// The sprite of the bundle a data field names; null without the field.
std::shared_ptr<engine::assets::Sprite> DataSprite(const nlohmann::json& data, const char* key, const char* owner) {
    if (!data.is_object() || !data.contains(key)) return nullptr;
    const nlohmann::json& name = data[key];
    if (!name.is_string()) throw std::runtime_error(std::string(owner) + ": \"" + key + "\" is not a sprite name");
    return LoadedBundleAsset<engine::assets::Sprite>(name.get<std::string>(), owner);
}

// The cash-out entrance: the base layout with a local icon, whose "normal" and "lock"
// sprites the data names ({"normal": sprite, "lock": sprite}).
void BuildEarningOnline(GameObject& root, const nlohmann::json& data) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta(EntranceSize);
    BuildEntranceLayout(root);
    auto* cache = root.AddComponent<SpriteCache>();
    for (const char* key : {MainEntranceItem_earningOnline::NormalSprite, MainEntranceItem_earningOnline::LockSprite})
        if (auto sprite = DataSprite(data, key, "MainEntranceItem_earningOnline")) cache->resources.push_back({key, sprite});
    root.AddComponent<PropFlyDestinationAnchor>();
    root.AddComponent<MainEntranceItem_earningOnline>()->_iconCache = cache;
}

void BuildWheelEvent(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta(EntranceSize);
    BuildEntranceLayout(root);
    GameObject& icon = root.transform().Find("MainEntranceBaseItem/Content/Icon/0/Icon")->gameObject();
    auto* item = root.AddComponent<MainEntranceItem_WheelEvent>();
    item->_cdnImage = icon.AddComponent<UICdnImage>();
}

// The feature-unlock entrance: the base layout, the feature pictures the data names
// ({"pictures": {id: sprite, ...}}) under "RoleAssets", the effects, and the animator
// whose "shuaxin" swaps the icon half-way and reports its end at 0.9 s.
void BuildUnlock(GameObject& root, const nlohmann::json& data) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta(EntranceSize);
    root.AddComponent<engine::ui::CanvasGroup>();
    BuildEntranceLayout(root);
    // The unlock entrance shows the next feature's icon alone: nothing fills a name.
    root.transform().Find("MainEntranceBaseItem/Content/Name")->gameObject().SetActive(false);
    auto* cache = Child(root, "RoleAssets", {0, 0}).AddComponent<ObjectCache>();
    if (data.is_object() && data.contains("pictures")) {
        const nlohmann::json& pictures = data["pictures"];
        if (!pictures.is_object()) throw std::runtime_error("MainEntranceItem_Unlock: \"pictures\" is not an object");
        for (const auto& [id, sprite] : pictures.items()) {
            if (!sprite.is_string()) throw std::runtime_error("MainEntranceItem_Unlock: the picture of " + id + " is not a name");
            cache->sprites.push_back({id, LoadedBundleAsset<engine::assets::Sprite>(sprite.get<std::string>(), "MainEntranceItem_Unlock")});
        }
    }
    Child(root, "Effect", {110, 130});
    Child(root, "BG_effect", {110, 130});
    auto controller = std::make_shared<engine::anim::AnimatorController>("MainEntranceUnlock");
    controller->clips.push_back({MainEntranceItem_Unlock::ANI_IDLE, 1, true, {}});
    controller->clips.push_back({MainEntranceItem_Unlock::ANI_SHOW, 1, true, {}});
    controller->clips.push_back({MainEntranceItem_Unlock::ANI_REFRESH, 1, false,
                                 {{0.5f, "StartChangeIcon", "", 0, 0}, {0.9f, "OnAniComplete", "", 0, 0}}});
    for (const char* state : {MainEntranceItem_Unlock::ANI_IDLE, MainEntranceItem_Unlock::ANI_SHOW, MainEntranceItem_Unlock::ANI_REFRESH})
        controller->states.push_back({state, state, 1});
    controller->Validate();
    root.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(controller);
    root.AddComponent<MainEntranceItem_Unlock>();
}

// A child of a 3D object (no rectangle).
GameObject& Child3D(GameObject& parent, const char* name, engine::Vector3 position = {}) {
    GameObject* go = GameObject::Create(name, &parent.transform());
    go->transform().set_localPosition(position);
    return *go;
}

// The pet's entrance in the 3D main scene: the model with its animator ("idle", and
// "click" and "relax" on their triggers), the 3D button, the notice bubble above it,
// the two effects and the fly target.
void BuildPet(GameObject& root, const nlohmann::json&) {
    GameObject& model = Child3D(root, "Model");
    auto controller = std::make_shared<engine::anim::AnimatorController>("MainEntrancePet");
    controller->clips.push_back({"idle", 2, true, {}});
    controller->clips.push_back({"click", 0.6f, false, {}});
    controller->clips.push_back({"relax", 1.5f, false, {}});
    controller->states.push_back({"idle", "idle", 1});
    for (const char* trigger : {MainEntranceItem_Pet::ClickTrigger, MainEntranceItem_Pet::RelaxTrigger}) {
        controller->states.push_back({trigger, trigger, 1});
        controller->parameters.push_back({trigger, engine::anim::AnimatorControllerParameterType::Trigger});
        controller->transitions.push_back({"", trigger, {{trigger, engine::anim::AnimatorConditionMode::If, 0}}});
        controller->transitions.push_back({trigger, "idle", {}, true, 1});
    }
    controller->Validate();
    auto* animator = model.AddComponent<engine::anim::Animator>();
    animator->set_runtimeAnimatorController(controller);
    Child3D(model, "Button").AddComponent<Button3D>();
    GameObject& bubble = Child3D(root, "Bubble", {0, 2.5f, 0});
    auto* tap = bubble.AddComponent<TapShowItem>();
    GameObject& comeIn = Child3D(root, "ComeInEffect");
    GameObject& idle = Child3D(root, "IdleEffect");
    GameObject& flyTarget = Child3D(root, "FlyTarget", {0, 1, 0});
    auto* item = root.AddComponent<MainEntranceItem_Pet>();
    item->_anim = animator;
    item->_tapItem = tap;
    item->_comeInEffectGO = &comeIn;
    item->_idleEffectGO = &idle;
    item->_flyTarget = &flyTarget.transform();
}

void BuildMainEntrance(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::ui::RectTransform>();
    PrefabBuilder::Stretch(root);
    BuildColumn(root, "LeftAnchor", ActivityPosition::ActivityPositionMainTopLeft, 0);
    BuildColumn(root, "RightAnchor", ActivityPosition::ActivityPositionMainTopRight, 1);
    auto* window = root.AddComponent<UIMainEntrance>();
    // Under every page for the whole session: the back key passes over it.
    window->winType = WinType::Bottom;
    window->_backButtonType = BackButtonInteractiveType::Ignore;
}

// The banner: a strip across the top whose label scrolls inside it.
void BuildHorn(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({600, 56});
    root.AddComponent<engine::ui::CanvasGroup>();
    GameObject& mask = Child(root, "Mask", {560, 56});
    TextChild(mask, "Text", {560, 40}, {.fontSize = 26, .alignment = engine::ui::TextAnchor::MiddleLeft});
    root.AddComponent<Horn>();
}

void BuildNotificationPanel(GameObject& root, const nlohmann::json&) {
    constexpr engine::Vector2 line{700, 60};
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({760, 620});
    GameObject& frame = Child(root, "UISmallWin", {720, 580});
    // Title and close button at the top, the tips, the button below: no part over another,
    // so each takes its own taps.
    TextChild(frame, "Title", line, {.fontSize = 32}).gameObject().AddComponent<Language>()->key =
        "Notification.Panel.Title";
    PrefabBuilder::Rect(frame.transform().Find("Title")->gameObject()).set_anchoredPosition({0, 240});
    GameObject& close = PrefabBuilder::LabelledButton(frame, "CloseBtn", "X", {80, 80});
    PrefabBuilder::Rect(close).set_anchoredPosition({320, 250});
    GameObject& button = PrefabBuilder::ButtonChild(frame, "LargeBtn", {300, 90});
    TextChild(button, "Text", line, {.fontSize = 28}).gameObject().AddComponent<Language>()->key =
        "Notification.Panel.Allow";
    PrefabBuilder::Rect(button).set_anchoredPosition({0, -220});
    GameObject& content = Child(frame, "Content", {660, 300});
    PrefabBuilder::Rect(content).set_anchoredPosition({0, 20});
    TextChild(content, "Tips", {660, 200}, {.fontSize = 26}).gameObject().AddComponent<Language>()->key =
        "Notification.Panel.Tips";
    frame.AddComponent<UISmallWin>();
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<NotificationPanel>();
}

}  // namespace

void BuildEntranceLayout(GameObject& root) {
    GameObject& base = Child(root, "MainEntranceBaseItem", EntranceSize);
    GameObject& content = Child(base, "Content", EntranceSize);
    GameObject& icon = Child(content, "Icon", {100, 100});
    GameObject& holder = PrefabBuilder::ButtonChild(icon, "0", {100, 100});
    Child(holder, "Icon", {90, 90}).AddComponent<engine::ui::Image>();
    Child(holder, "bg", {100, 100}).AddComponent<engine::ui::Image>();
    // The name sits under the icon and lets touches through to it.
    engine::ui::Text& name =
        TextChild(content, "Name", {110, 30}, {.fontSize = 20, .alignment = engine::ui::TextAnchor::MiddleCenter});
    name.set_raycastTarget(false);
    PrefabBuilder::Rect(name.gameObject()).set_anchoredPosition({0, -60});
    // On the icon's corner, letting touches through, so a count does not take the icon's taps.
    GameObject& redPoint = Child(content, "RedPoint", {24, 24});
    PrefabBuilder::Rect(redPoint).set_anchoredPosition({40, 40});
    engine::ui::Text& num =
        TextChild(redPoint, "Num", {24, 24}, {.fontSize = 18, .alignment = engine::ui::TextAnchor::MiddleCenter});
    num.set_raycastTarget(false);
    // A plain dot until a kind counts something on it.
    num.gameObject().SetActive(false);
    redPoint.SetActive(false);
    Child(content, "NewFlag", {40, 24}).SetActive(false);
    Child(content, "LeftAttaching", {200, 60}).SetActive(false);
    Child(content, "RightAttaching", {200, 60}).SetActive(false);
}

void RegisterEntrancePrefabs() {
    engine::assets::PrefabRegistry::Register(UIMainEntrance::AssetPath, &BuildMainEntrance);
    engine::assets::PrefabRegistry::Register(Horn::AssetPath, &BuildHorn);
    engine::assets::PrefabRegistry::Register(MainEntranceKinds::EntrancePath("activity"),
                                             &BuildKind<MainEntranceItem_Activity>);
    engine::assets::PrefabRegistry::Register(MainEntranceKinds::EntrancePath("achievePackage"),
                                             &BuildKind<MainEntranceItem_AchieveGiftBag>);
    engine::assets::PrefabRegistry::Register(MainEntranceKinds::EntrancePath("inviteNew"),
                                             &BuildKind<MainEntranceItem_Invite>);
    engine::assets::PrefabRegistry::Register(MainEntranceKinds::EntrancePath("bindAccount"), &BuildBindAccount);
    engine::assets::PrefabRegistry::Register(MainEntranceKinds::EntrancePath("starBox"), &BuildGrowBox);
    engine::assets::PrefabRegistry::Register(MainEntranceKinds::EntrancePath("unionStarComp"), &BuildUnionChampionship);
    engine::assets::PrefabRegistry::Register(MainEntranceKinds::EntrancePath("passMedal"),
                                             &BuildEventKind<MainEntranceItem_Pass, MainEntrancePassProgress>);
    engine::assets::PrefabRegistry::Register(MainEntranceKinds::EntrancePath("luna"),
                                             &BuildEventKind<MainEntranceItem_Luna, MainEntranceLunaTreasureHuntProgress>);
    engine::assets::PrefabRegistry::Register(MainEntranceKinds::EntrancePath("guess"),
                                             &BuildEventKind<MainEntranceItem_SmashEggs, MainEntranceSmashEggProgress>);
    engine::assets::PrefabRegistry::Register(MainEntranceKinds::EntrancePath("starComp"),
                                             &BuildEventKind<MainEntranceItem_IslandChampionship, MainEntranceIslandChampionProgress>);
    engine::assets::PrefabRegistry::Register(MainEntranceKinds::EntrancePath("earningOnline"), &BuildEarningOnline);
    engine::assets::PrefabRegistry::Register(MainEntranceKinds::EntrancePath("wheelEvent"), &BuildWheelEvent);
    engine::assets::PrefabRegistry::Register(MainEntranceKinds::EntrancePath("unlock"), &BuildUnlock);
    engine::assets::PrefabRegistry::Register(MainEntranceKinds::EntrancePath("pet"), &BuildPet);
    // The task centre's entrance: an ordinary one, whose tap runs its record's jump.
    engine::assets::PrefabRegistry::Register(MainEntranceKinds::EntrancePath("mission"),
                                             &BuildKind<MainEntranceItem_Normal>);
    engine::assets::PrefabRegistry::Register(NotificationPanel::AssetPath, &BuildNotificationPanel);
}

}  // namespace game
