/*
 * Builds the object trees of the world map in code and registers the loadable ones by path.
 * BuildMapWindow puts the window together and calls BuildShip, BuildFriendHeadManager and
 * BuildFindNewIsland for parts of it, while a theme band is an asset of its own that BuildThemeRes
 * makes from a JSON entry. The builders make the children first and put the component that drives
 * them on the root last. Many child names are constants of those components, so a renamed or moved
 * child has to be changed on both sides.
 */
#include "screens/map/MapPrefabs.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "engine/BezierCurve.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/map/UIMapAerialViewIsland.h"
#include "features/social/HeadImage.h"
#include "screens/map/UICheckIsland.h"
#include "screens/map/UIMapAerialViewFindNewIsland.h"
#include "screens/map/UIMapAerialViewFriendHead.h"
#include "screens/map/UIMapAerialViewNew.h"
#include "screens/map/UIMapAerialViewResouceManager.h"
#include "screens/map/UIMapAerialViewThemeRes.h"
#include "ui/PlayerInfoUI.h"
#include "ui/WindowIds.h"

namespace game::map {

namespace {

using engine::GameObject;
using nlohmann::json;
using namespace PrefabBuilder;

// Scenery and labels that lie over the chart's islands and buttons: seen, never tapped.
GameObject& Inert(GameObject& go) {
    // An object without a graphic passes through unchanged. Only the object's own graphic is
    // touched, not those of its children, and the same object comes back so that calls can be
    // chained.
    if (auto* graphic = go.GetComponent<engine::ui::Graphic>()) graphic->set_raycastTarget(false);
    return go;
}

// Lays anchors out from x = -300 in steps of `spacing`, cycling through three rows 200 apart. With
// spacing 250 the first four stand at (-300, 0), (-50, 200), (200, 400) and (450, 0). A count of
// zero or less makes none.
void Anchors(GameObject& holder, int count, float spacing) {
    for (int i = 0; i < count; ++i)
        Child(holder, "Anchor" + std::to_string(i), {10, 10})
            .transform()
            .set_localPosition({spacing * static_cast<float>(i) - 300, 200.0f * static_cast<float>(i % 3), 0});
}

// The whale that surfaces now and then in a band's sea: its swim loop says when it
// comes up ("Show", it swims to its target) and when it dives ("Hide", a new target).
void BuildWhale(GameObject& parent) {
    GameObject& root = Child(parent, "WhaleSea", {1080, 1138});
    GameObject& area = Child(root, UIMapAerialViewWhale::AreaChild, {700, 500});
    area.GetComponent<engine::ui::RectTransform>()->set_anchoredPosition({0, -150});
    GameObject& whale = Child(root, UIMapAerialViewWhale::PictureChild, {160, 90});
    auto swim = std::make_shared<engine::anim::SkeletonData>("MapWhale");
    // In each 8 s loop the whale is up from 1 s to 6 s. It then stays down for 3 s: the last 2 s
    // of one loop and the first 1 s of the next.
    swim->animations = {{"swim", 8.0f, {{1.0f, "Show", 0, 0, ""}, {6.0f, "Hide", 0, 0, ""}}}};
    auto* skeleton = whale.AddComponent<engine::anim::SkeletonAnimation>();
    skeleton->set_skeletonDataAsset(std::move(swim));
    skeleton->startingAnimation = "swim";
    skeleton->startingLoop = true;
    root.AddComponent<UIMapAerialViewWhale>()->_delaySeconds = 3;
}

}  // namespace

// `data` must be a JSON object, since value() throws on any other kind. Missing fields take
// defaults: theme 1, no islands, two waves, one ship and one dolphin.
void MapPrefabs::BuildThemeRes(GameObject& root, const json& data) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1138});
    const int theme = data.value("theme", 1);
    GameObject& islands = Child(root, UIMapAerialViewThemeRes::IslandsChild, {1080, 1138});
    GameObject& group = Child(islands, "Group", {1080, 1138});
    if (data.contains("islands") && data["islands"].is_array()) {
        for (const json& entry : data["islands"]) {
            const int id = entry.value("id", 0);
            // The id goes into the object's name as well as into the component below, so island 12
            // is found in the tree as "Island12".
            GameObject& island = ImageChild(group, ("Island" + std::to_string(id)).c_str(), {220, 180});
            // The position is local to the group, so moving the group moves its islands together.
            island.transform().set_localPosition({entry.value("x", 0.0f), entry.value("y", 0.0f), 0});
            TextChild(island, UIMapAerialViewIsland::NameChild, {240, 40}, {.fontSize = 24});
            GameObject& curve = Child(island, UIMapAerialViewIsland::PathCurveChild, {10, 10});
            std::vector<engine::Vector3> points;
            // Entries that are not arrays of at least two values are skipped, and values after the
            // second are ignored. The points keep the order of the data, which gives the curve its
            // direction.
            if (entry.contains("curve") && entry["curve"].is_array())
                for (const json& p : entry["curve"])
                    if (p.is_array() && p.size() >= 2) points.push_back({p[0].get<float>(), p[1].get<float>(), 0});
            // A curve needs two points. From [[0, 0], [50]] only one is left, so the child is made
            // without a BezierCurve, and code that reads the path must allow for that.
            if (points.size() >= 2) curve.AddComponent<engine::BezierCurve>()->set_points(std::move(points));
            island.AddComponent<engine::ui::Button>();
            island.AddComponent<UIMapAerialViewIsland>()->set_IslandId(id);
        }
    }
    // Added once the islands are in place. The scene id is what MapUtil::InitIslandColor compares
    // with the current theme to open or close the group, so it has to be the band's own theme
    // number.
    group.AddComponent<UIMapAerialViewIslandsGroup>()->set_SceneId(theme);
    Inert(ImageChild(root, UIMapAerialViewThemeRes::CloudChild, {1080, 300}));
    Child(root, UIMapAerialViewThemeRes::CloudDisperseRootChild, {1080, 300});
    // The holders differ only in count and spacing. The default two waves stand at (-300, 0) and
    // (-50, 200); a single ship or dolphin stands at (-300, 0).
    Anchors(Child(root, UIMapAerialViewThemeRes::WaveChild, {1080, 1138}), data.value("waves", 2), 250);
    Anchors(Child(root, UIMapAerialViewThemeRes::ShipChild, {1080, 1138}), data.value("ships", 1), 300);
    Anchors(Child(root, UIMapAerialViewThemeRes::DolphinChild, {1080, 1138}), data.value("dolphins", 1), 200);
    Child(root, UIMapAerialViewThemeRes::PathNodeChild, {1080, 1138});
    BuildWhale(root);
    root.AddComponent<UIMapAerialViewThemeRes>();
}

// Serves both as a registered asset and as the ship template inside the map window, which passes
// an empty object and so gets the default times.
void MapPrefabs::BuildShip(GameObject& root, const json& data) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({400, 100});
    GameObject& ship = Child(root, UIMapAerialViewShip::PictureChild, {120, 80});
    ship.AddComponent<engine::anim::SkeletonAnimation>();
    // Start and end lie 150 to either side of the root, a course of 300 units that stays inside
    // the 400-wide root.
    Child(root, UIMapAerialViewShip::StartChild, {10, 10}).transform().set_localPosition({-150, 0, 0});
    Child(root, UIMapAerialViewShip::EndChild, {10, 10}).transform().set_localPosition({150, 0, 0});
    auto* component = root.AddComponent<UIMapAerialViewShip>();
    // The packed entry carries no data: the defaults hold.
    const json& times = data.is_object() ? data : json::object();
    // value() throws on anything but an object, hence the empty object used in place of missing
    // data. Each time falls back on its own: {"stay": 2} gives 1, 6 and 2.
    component->_initDelayTime = times.value("initDelay", 1.0f);
    component->_sailingTime = times.value("sailing", 6.0f);
    component->_stayTime = times.value("stay", 1.0f);
}

// A template within a template: the manager's cluster holds one head icon, itself named as a
// template. The cluster component is added after all of these parts exist.
GameObject& MapPrefabs::BuildFriendHeadTemplate(GameObject& parent) {
    GameObject& cluster = Child(parent, UIMapAerialViewFriendHeadManager::TemplateChild, {330, 110});
    cluster.AddComponent<engine::ui::CanvasGroup>();
    GameObject& item = Child(cluster, "HeadIconTemplate", {100, 100});
    ImageChild(item, "Head", {100, 100}).AddComponent<HeadImage>();
    item.AddComponent<engine::ui::Button>();
    item.AddComponent<UIMapAerialViewFriendHeadIconItem>();
    Inert(ImageChild(cluster, "ExpandArrow", {40, 40}));
    GameObject& info = Inert(ImageChild(cluster, "FriendInfoRoot", {260, 120}));
    info.transform().set_localPosition({0, 120, 0});
    // Inert on the info root does not reach its children, so each text turns its own raycasts off.
    TextChild(info, "Name", {240, 40}, {.fontSize = 26}).set_raycastTarget(false);
    TextChild(info, "Star", {240, 40}, {.fontSize = 26}).set_raycastTarget(false);
    Child(cluster, "RaycastBlocker", {110, 110});
    cluster.AddComponent<UIMapAerialViewFriendHead>();
    return cluster;
}

// The template has to be a child of the root before the manager is added, as the manager names it
// through its TemplateChild constant.
void MapPrefabs::BuildFriendHeadManager(GameObject& root) {
    BuildFriendHeadTemplate(root);
    root.AddComponent<UIMapAerialViewFriendHeadManager>();
}

// The passage's path and its animation: "Enter" plays a 2 s travel that lands the head
// (drop-down complete at 0.1 s, the sound at 0.2 s, the arrival at its end).
void MapPrefabs::BuildFindNewIsland(GameObject& root) {
    using engine::anim::AnimatorController;
    GameObject& path = Child(root, "Path", {500, 100});
    Child(path, "Follow", {10, 10});
    // The controller is tied together by plain strings: "Enter" must match in the parameter and
    // the condition, and "Travel" in the clip, the state and the transition. The compiler does not
    // notice a mismatch.
    auto controller = std::make_shared<AnimatorController>("FindNewIsland");
    controller->parameters.push_back({"Enter", engine::anim::AnimatorControllerParameterType::Trigger});
    AnimatorController::Clip travel{"Travel", 2.0f, false, {}};
    travel.events.push_back({0.1f, "OnFindNewIslandDropDownComplete", "", 0, 0});
    travel.events.push_back({0.2f, "OnFindNewIslandWantPlayAudio", "", 0, 0});
    // The arrival sits exactly on the clip's 2 s length. If the length changes, this time has to
    // change with it, or the head arrives before or after the end of the travel.
    travel.events.push_back({2.0f, "OnFindNewIslandReachTarget", "", 0, 0});
    controller->clips.push_back(travel);
    // Idle names no clip, so the path rests in it without an animation until the trigger is set.
    controller->states.push_back({"Idle", "", 1});
    controller->states.push_back({"Travel", "Travel", 1});
    AnimatorController::Transition enter;
    enter.to = "Travel";
    enter.conditions.push_back({"Enter", engine::anim::AnimatorConditionMode::If, 0});
    controller->transitions.push_back(enter);
    // Called only when the parameters, clips, states and transitions are all in, because they
    // refer to each other by name.
    controller->Validate();
    path.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(controller);
    // Sits on the same object as the animator, whose clip events carry the names of the steps.
    path.AddComponent<UIMapAerialViewNewIslandAni>();
    Inert(ImageChild(root, "Effect", {200, 200}));
    root.AddComponent<UIMapAerialViewFindNewIsland>();
}

void MapPrefabs::BuildMapWindow(GameObject& root, const json& data) {
    // A layer of its own over the HUD and under the popups, made at the scene root: its
    // canvas is laid in the world, in screen units from its corner, so that the passage
    // can hold it far above the screen and bring it back to the origin.
    PrefabBuilder::WindowRoot(root);
    // With the pivot in the corner, the root's position is that of its lower left corner. The loop
    // at the end of this method makes up for it by centring the parts.
    Rect(root).set_pivot({0, 0});
    auto* canvas = root.AddComponent<engine::ui::Canvas>();
    canvas->set_renderMode(engine::ui::RenderMode::WorldSpace);
    canvas->set_sortingOrder(UIMapAerialViewNew::SortingOrder);
    root.AddComponent<engine::ui::Image>();
    root.AddComponent<engine::ui::CanvasGroup>();
    // The button covers the whole window; without a transition its image does not change when the
    // window is pressed.
    root.AddComponent<engine::ui::Button>()->set_transition(engine::ui::Selectable::Transition::None);
    // Zero or a negative number becomes 1, which also keeps the pivot's division by `themes` below
    // valid.
    const int themes = std::max(1, data.value("themes", 9));

    GameObject& bg = Child(root, "Bg", {1080, 1920});
    Child(bg, UIMapAerialViewNewBg::ContainerChild, {1080, 1920});
    Inert(ImageChild(bg, UIMapAerialViewNewBg::LineChild, {1080, 2}));
    bg.AddComponent<UIMapAerialViewNewBg>();

    GameObject& container = Child(root, "IslandContainer", {1080, 1138.0f * static_cast<float>(themes)});
    // The band containers stack from the highest theme down: the band root holds them all,
    // its pivot in the middle of the lowest, so that theme 1 stands at the root's place and
    // each theme one band above the one before it.
    const float bandsHigh = MapConstDefine::ThemeDesignHeight * static_cast<float>(themes);
    GameObject& bands = Child(container, UIMapAerialViewResouceManager::BandRootChild, {1080, bandsHigh});
    // With 9 themes the pivot's y is 0.5 / 9 of a height of 9 bands, which is half a band above
    // the bottom: the middle of theme 1.
    Rect(bands).set_pivot({0.5f, 0.5f / static_cast<float>(themes)});
    auto* stack = bands.AddComponent<engine::ui::VerticalLayoutGroup>();
    stack->set_childAlignment(engine::ui::TextAnchor::UpperCenter);
    // The layout group may place the bands but not resize or spread them. Otherwise they would no
    // longer lie exactly one band height apart, which the pivot above relies on.
    stack->set_childControlWidth(false);
    stack->set_childControlHeight(false);
    stack->set_childForceExpandWidth(false);
    stack->set_childForceExpandHeight(false);
    Child(container, UIMapAerialViewResouceManager::ContainerTemplateChild, {1080, 1138});
    GameObject& templates = Child(container, "Templates", {10, 10});
    Inert(ImageChild(templates, "Wave", {80, 30}));
    BuildShip(Child(templates, "Ship", {400, 100}), json::object());
    Inert(ImageChild(templates, "Dolphin", {80, 60}));
    BuildFriendHeadManager(Child(container, "FriendHeads", {1080, 1920}));
    GameObject& user = Child(container, "UserHead", {1080, 1920});
    GameObject& head = Child(user, UIMapAerialViewUserHead::ContainerChild, {110, 110});
    head.AddComponent<engine::ui::CanvasGroup>();
    // The player's head stands on the island being built: taps go through it to the island.
    Inert(ImageChild(head, "Head", {100, 100})).AddComponent<HeadImage>();
    user.AddComponent<UIMapAerialViewUserHead>();
    BuildFindNewIsland(Child(container, "FindNewIsland", {1080, 1920}));
    // Added after the band root, the templates, the heads and the passage, all of which are
    // children of this container.
    container.AddComponent<UIMapAerialViewResouceManager>();

    GameObject& paths = Child(root, "PathManager", {10, 10});
    GameObject& dots = Child(paths, UIMapAerialViewPathManager::NodeTemplatesChild, {10, 10});
    Inert(ImageChild(dots, "Dot0", {12, 12}));
    Inert(ImageChild(dots, "Dot1", {8, 8}));
    paths.AddComponent<UIMapAerialViewPathManager>();

    // The side group stands on the left edge and the top group on the top edge, so that
    // their hidden positions (a group's own size beyond its edge) lie off the screen.
    GameObject& controls = Child(root, "ContainerUI", {1080, 1920});
    Stretch(controls);
    // The width is the hidden offset with its sign turned, so HiddenLeftX has to be negative. Were
    // it -200, the group would be 200 wide and, hidden, reach from -200 to 0, just outside the
    // left edge.
    GameObject& left = Child(controls, "LeftRoot", {-UIMapAerialViewContainerUI::HiddenLeftX, 0});
    // Anchored along the whole left edge, so the height of 0 means no difference from the parent's
    // height, not an empty group.
    Rect(left).set_anchorMin({0, 0});
    Rect(left).set_anchorMax({0, 1});
    Rect(left).set_pivot({0, 0.5f});
    Rect(left).set_anchoredPosition({UIMapAerialViewContainerUI::HiddenLeftX, 0});
    GameObject& goBack = ButtonChild(left, "GoBack", {120, 120});
    goBack.GetComponent<engine::ui::Image>()->set_sprite(engine::assets::Sprite::Create(std::make_shared<engine::assets::Texture2D>("Map_GoBack", 120, 120), {0, 0, 120, 120}));
    Rect(goBack).set_anchorMin({0.5f, 1});
    Rect(goBack).set_anchorMax({0.5f, 1});
    // Hangs from the top of the side group, 100 units further down than the top group is high, so
    // that the two do not overlap.
    Rect(goBack).set_anchoredPosition({0, -UIMapAerialViewContainerUI::HiddenTopY - 100});
    // HiddenTopY is both the height and the upward offset, so it has to be positive. The width of
    // 0 again means the parent's full width, through the anchors below.
    GameObject& top = Child(controls, "TopRoot", {0, UIMapAerialViewContainerUI::HiddenTopY});
    Rect(top).set_anchorMin({0, 1});
    Rect(top).set_anchorMax({1, 1});
    Rect(top).set_pivot({0.5f, 1});
    Rect(top).set_anchoredPosition({0, UIMapAerialViewContainerUI::HiddenTopY});
    TextChild(top, "Progress", {400, 60}, {.fontSize = 36}).set_raycastTarget(false);
    controls.AddComponent<UIMapAerialViewContainerUI>();
    // A new direct child of the root belongs before the loop below, or it keeps its place at the
    // corner. The loop does not touch the side and top groups, which sit one level deeper and keep
    // their hidden offsets.
    Child(root, "OprRoot", {1080, 1920});
    // The root's pivot is its corner: its parts, made where the pivot is, stand at its centre.
    for (int i = 0; i < root.transform().childCount(); ++i)
        Rect(root.transform().GetChild(i)->gameObject()).set_anchoredPosition({0, 0});
    root.AddComponent<UIMapAerialViewNew>();
}

void MapPrefabs::BuildCheckIsland(GameObject& root, const json&) {
    PrefabBuilder::WindowRoot(root);
    ButtonChild(root, "CameraButton", {100, 100});
    ButtonChild(root, "Previous", {100, 140});
    ButtonChild(root, "Next", {100, 140});
    LabelledButton(root, "Close", "X", {100, 100});
    TextChild(root, "IslandName", {500, 60}, {.fontSize = 34});
    // The helper returns the text component, so the object is taken from it to carry PlayerInfoUI
    // as well.
    GameObject& info = TextChild(root, "PlayerInfo", {400, 60}, {.fontSize = 30}).gameObject();
    info.AddComponent<PlayerInfoUI>();
    auto* window = root.AddComponent<UICheckIsland>();
    window->winType = WinType::Popup;
}

void MapPrefabs::Register() {
    using engine::assets::PrefabRegistry;
    // The path is the key by which the asset is asked for, so it has to match the one used by the
    // loading code.
    PrefabRegistry::Register(MapConstDefine::MapAerialViewNewUIPath, &BuildMapWindow);
    PrefabRegistry::Register(ThemeResPath, &BuildThemeRes);
    PrefabRegistry::Register("MapNew/Ship", &BuildShip);
    // Stops the build if the window class and its id do not belong together.
    static_assert(WindowFitsIdV<UICheckIsland, WinID::UICheckIsland>);
    PrefabRegistry::Register(UICheckIsland::AssetPath, &BuildCheckIsland);
}

}  // namespace game::map
