/*
 * Builds the entrance window, the items in its columns, the scrolling banner and the notification
 * panel as object trees in code. RegisterEntrancePrefabs ties each asset path to a builder
 * function, and a builder fills the root object it is handed. The item builders start from
 * BuildEntranceLayout and then reach its nodes by path, so the node names there are a contract
 * with the code here. Some components get their references assigned by the builder, others are
 * left to find their nodes themselves.
 */
#include "features/main/entrance/EntrancePrefabs.h"

#include <nlohmann/json.hpp>

#include <type_traits>

#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/main/entrance/Horn.h"
#include "features/main/entrance/MainEntranceHangers.h"
#include "ui/UIFillSlicedImage.h"
#include "features/main/entrance/MainEntranceAnchor.h"
#include "features/main/entrance/MainEntranceItem.h"
#include "features/main/entrance/MainEntranceKinds.h"
#include "features/reward/PropFlyAnimation.h"
#include "ui/UICdnImage.h"
#include "features/main/entrance/NotificationPanel.h"
#include "features/main/entrance/UIMainEntrance.h"
#include "ui/Popup.h"
#include "ui/UISmallWin.h"

namespace game {

using engine::GameObject;
using PrefabBuilder::Child;
using PrefabBuilder::Rect;
using PrefabBuilder::TextChild;

namespace {

constexpr engine::Vector2 EntranceSize{110, 130};

// anchorX serves as both anchors and as the pivot, which pins the column to a top corner of the
// window: with 0 its left edge lies on the window's left edge, with 1 its right edge lies on the
// right one. Either way the 120 by 900 rect extends inwards and down.
void BuildColumn(GameObject& window, const char* name, ActivityPosition position, float anchorX) {
    GameObject& column = Child(window, name, {120, 900});
    Rect(column).set_anchorMin({anchorX, 1});
    Rect(column).set_anchorMax({anchorX, 1});
    Rect(column).set_pivot({anchorX, 1});
    auto* anchor = column.AddComponent<MainEntranceAnchor>();
    anchor->_position = position;
    anchor->_direction = MainEntranceAnchorDirection::TopToBottom;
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
    // Each pair becomes a clip and a state of the same name, so a transition can name its target
    // state by the clip. The result is already validated; a caller that adds parameters or
    // transitions has to validate it again, as BuildKind does.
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
    // The result of Find is dereferenced unchecked, here and in the other item builders. Renaming
    // or moving a node in BuildEntranceLayout therefore means changing these paths with it.
    root.transform().Find("MainEntranceBaseItem/Content/Icon/0/Icon")->gameObject().AddComponent<UICdnImage>();
    // The kind is compared at compile time, so the extra nodes exist only in the instantiation for
    // that kind and the others keep the plain layout.
    if constexpr (std::is_same_v<Kind, MainEntranceItem_AchieveGiftBag>)
        TextChild(root.transform().Find("MainEntranceBaseItem")->gameObject(), "IslandId", {60, 30}, {.fontSize = 20});
    if constexpr (std::is_same_v<Kind, MainEntranceItem_IslandChampionship>) {
        GameObject& icon = root.transform().Find("MainEntranceBaseItem/Content/Icon/0/Icon")->gameObject();
        TextChild(icon, "Text", {60, 30}, {.fontSize = 22});
        auto controller = Controller("IslandChampionship", {{"Idle", 1}, {"rise", 0.5f}, {"scale", 0.5f}});
        // Trigger, target state and clip share one name, which lets one loop wire both animations.
        // Setting "rise" leads into the state of the 0.5 long clip.
        for (const char* trigger : {"rise", "scale"}) {
            controller->parameters.push_back({trigger, engine::anim::AnimatorControllerParameterType::Trigger});
            controller->transitions.push_back({"", trigger, {{trigger, engine::anim::AnimatorConditionMode::If, 0}}});
        }
        // The ways back carry no condition, so nobody has to set a trigger to return to Idle once
        // the clip has played.
        controller->transitions.push_back({"rise", "Idle", {}, true, 1});
        controller->transitions.push_back({"scale", "Idle", {}, true, 1});
        controller->Validate();
        icon.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(controller);
        Child(root, "IconStar_Mask", {100, 100});
        Child(root, "Frie_effect", {100, 100});
    }
    root.AddComponent<PropFlyDestinationAnchor>();
    // The kind goes on last, when the layout, the CDN image and the fly destination it may look
    // for are already in place.
    root.AddComponent<Kind>();
}

// A progress hanger under an attach point: the mask, and the node that slides out with
// the bar and the texts.
template <class Hanger>
Hanger& BuildHanger(GameObject& point) {
    GameObject& root = Child(point, "Progress", {200, 60});
    Child(root, "Mask", {200, 60}).SetActive(false);
    GameObject& node = Child(root, "Node", {200, 60});
    // The node starts one full width to the left: it is 200 wide and shifted by -200. A change of
    // the width needs the same change here.
    Rect(node).set_anchoredPosition({-200, 0});
    auto* hanger = root.AddComponent<Hanger>();
    hanger->_maskNode = &root.transform().Find("Mask")->gameObject().transform();
    hanger->_progressAniNode = &node.transform();
    hanger->_progressBar = Child(node, "Bar", {160, 20}).AddComponent<UIFillSlicedImage>();
    hanger->_curProgessText = &TextChild(node, "Cur", {60, 30}, {.fontSize = 20});
    hanger->_totalProgressText = &TextChild(node, "Total", {60, 30}, {.fontSize = 20});
    // The level text is created and assigned only for the pass hanger; for the other hanger types
    // this statement is not compiled, so they need no _lvNumText member.
    if constexpr (std::is_same_v<Hanger, MainEntrancePassProgress>)
        hanger->_lvNumText = &TextChild(node, "Level", {40, 30}, {.fontSize = 20});
    return *hanger;
}

// An event entrance with its hanger under both attach points (only the one of its side
// runs).
template <class Kind, class Hanger>
void BuildEventKind(GameObject& root, const nlohmann::json& data) {
    // Has to come first, because it creates the attach points that the loop looks up. Both points
    // are left inactive by the layout, and adding the hangers does not change that.
    BuildKind<Kind>(root, data);
    for (const char* side : {"LeftAttaching", "RightAttaching"})
        BuildHanger<Hanger>(root.transform().Find(std::string("MainEntranceBaseItem/Content/") + side)->gameObject());
}

void BuildBindAccount(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta(EntranceSize);
    BuildEntranceLayout(root);
    auto* animator = root.AddComponent<engine::anim::Animator>();
    // No parameters or transitions are added, so the controller has no way of its own from
    // "Normal" to "TiShi"; the state has to be chosen from outside.
    animator->set_runtimeAnimatorController(Controller("BindAccount", {{"Normal", 0}, {"TiShi", 1.5f}}));
    // The references below are assigned after AddComponent has returned, so whatever the component
    // runs while it is being added cannot rely on them yet.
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
    // Box and Reward are siblings of the Icon node under Content, so either can be shown or hidden
    // without touching the button.
    GameObject& box = Child(content.gameObject(), "Box", {90, 90});
    box.AddComponent<engine::ui::Image>();
    box.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(Controller("GrowBox", {{"Idle", 1}}));
    GameObject& reward = Child(content.gameObject(), "Reward", {80, 40});
    // Must precede the lookup for _cdnImage below, which would otherwise find no component on the
    // icon.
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
    // Mind the two similar names: this new node is "MainEntranceItemBase", and it sits inside the
    // layout's "MainEntranceBaseItem", under Content. The rank text is its child.
    TextChild(Child(content, "MainEntranceItemBase", {110, 30}), "RankText", {110, 30}, {.fontSize = 20});
    root.AddComponent<MainEntranceItem_UnionChampionship>();
}

void BuildMainEntrance(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::ui::RectTransform>();
    PrefabBuilder::Stretch(root);
    BuildColumn(root, "LeftAnchor", ActivityPosition::ActivityPositionMainTopLeft, 0);
    BuildColumn(root, "RightAnchor", ActivityPosition::ActivityPositionMainTopRight, 1);
    // The window component is added once both columns and their anchors exist.
    auto* window = root.AddComponent<UIMainEntrance>();
    window->winType = WinType::Bottom;
}

// The banner: a strip across the top whose label scrolls inside it.
void BuildHorn(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({600, 56});
    // Horn::OnAwake looks up this group and the Text below by type, not by name. That is why Horn
    // is added last, and why a second Text placed ahead of this one would be taken for the
    // scrolling label.
    root.AddComponent<engine::ui::CanvasGroup>();
    GameObject& mask = Child(root, "Mask", {560, 56});
    TextChild(mask, "Text", {560, 40}, {.fontSize = 26, .alignment = engine::ui::TextAnchor::MiddleLeft});
    root.AddComponent<Horn>();
}

void BuildNotificationPanel(GameObject& root, const nlohmann::json&) {
    constexpr engine::Vector2 line{700, 60};
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({760, 620});
    GameObject& frame = Child(root, "UISmallWin", {720, 580});
    TextChild(frame, "Title", line, {.fontSize = 32, .text = "Notifications"});
    PrefabBuilder::ButtonChild(frame, "CloseBtn", {80, 80});
    TextChild(PrefabBuilder::ButtonChild(frame, "LargeBtn", {300, 90}), "Text", line, {.fontSize = 28});
    GameObject& content = Child(frame, "Content", {660, 300});
    TextChild(content, "Tips", {660, 200}, {.fontSize = 26});
    // Added once the title, the buttons and the content exist under the frame; the components of
    // the root follow after the whole tree.
    frame.AddComponent<UISmallWin>();
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<NotificationPanel>();
}

}  // namespace

// Creates the tree shared by the item kinds and the columns' fallback template. "Icon" occurs
// twice on the way down: the outer one is a plain holder, "0" inside it is the button, and the
// inner "Icon" carries the image. So the button is at Content/Icon/0 and the picture at
// Content/Icon/0/Icon.
void BuildEntranceLayout(GameObject& root) {
    GameObject& base = Child(root, "MainEntranceBaseItem", EntranceSize);
    GameObject& content = Child(base, "Content", EntranceSize);
    GameObject& icon = Child(content, "Icon", {100, 100});
    GameObject& holder = PrefabBuilder::ButtonChild(icon, "0", {100, 100});
    Child(holder, "Icon", {90, 90}).AddComponent<engine::ui::Image>();
    Child(holder, "bg", {100, 100}).AddComponent<engine::ui::Image>();
    TextChild(content, "Name", {110, 30}, {.fontSize = 20, .alignment = engine::ui::TextAnchor::MiddleCenter});
    GameObject& redPoint = Child(content, "RedPoint", {24, 24});
    TextChild(redPoint, "Num", {24, 24}, {.fontSize = 18, .alignment = engine::ui::TextAnchor::MiddleCenter});
    // The red dot, the new flag and both attach points start hidden, so a fresh item shows none of
    // them until some code activates them.
    redPoint.SetActive(false);
    Child(content, "NewFlag", {40, 24}).SetActive(false);
    Child(content, "LeftAttaching", {200, 60}).SetActive(false);
    Child(content, "RightAttaching", {200, 60}).SetActive(false);
}

// A new entrance kind needs a line here, or its path has no builder. The keys do not follow the
// class names ("guess" builds the SmashEggs item), so search by key when tracing an entrance.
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
    // The event kinds name two types, the item and the hanger built for it. The pair is chosen
    // only here, so both have to be changed together.
    engine::assets::PrefabRegistry::Register(MainEntranceKinds::EntrancePath("passMedal"),
                                             &BuildEventKind<MainEntranceItem_Pass, MainEntrancePassProgress>);
    engine::assets::PrefabRegistry::Register(MainEntranceKinds::EntrancePath("luna"),
                                             &BuildEventKind<MainEntranceItem_Luna, MainEntranceLunaTreasureHuntProgress>);
    engine::assets::PrefabRegistry::Register(MainEntranceKinds::EntrancePath("guess"),
                                             &BuildEventKind<MainEntranceItem_SmashEggs, MainEntranceSmashEggProgress>);
    engine::assets::PrefabRegistry::Register(MainEntranceKinds::EntrancePath("starComp"),
                                             &BuildEventKind<MainEntranceItem_IslandChampionship, MainEntranceIslandChampionProgress>);
    engine::assets::PrefabRegistry::Register(NotificationPanel::AssetPath, &BuildNotificationPanel);
}

}  // namespace game
