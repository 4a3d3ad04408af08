/*
 * Runs the scenery of the map chart: it fills a theme band's decoration anchors, lays dotted
 * paths, rules background lines, switches clouds, and moves a ship and a whale. Timed work runs as
 * routines that suspend between steps, so objects they use later are held as references or looked
 * up again in several places. The path manager depends on the band root: it asks the
 * UIMapAerialViewThemeRes found there for the parent of its dots. Cloud and path visibility follow
 * ids, while the ship runs on waits and the whale on events of its own animation.
 */
#include "screens/map/UIMapAerialViewThemeRes.h"

#include <cmath>
#include <string>

#include "core/Listen.h"
#include "engine/BezierCurve.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/Tween.h"
#include "engine/ui/RectTransform.h"
#include "features/map/MapDataManager.h"
#include "screens/map/UIMapAerialViewIsland.h"
#include "screens/map/MapUtil.h"

namespace game::map {

// ---- the band ----

void UIMapAerialViewThemeRes::FindParts() {
    // The owner's address marks the lookup as done, so every accessor can call this first, even
    // before Awake. It is stored before the lookups, so a child that was missing then stays null
    // and is not searched for again.
    if (_partsOwner == &gameObject()) return;
    _partsOwner = &gameObject();
    const engine::GameObject& root = gameObject();
    _islands = engine::ObjectAt(root.transform(), IslandsChild);
    _cloud = engine::ObjectAt(root.transform(), CloudChild);
    _cloudDisperseRoot = engine::ObjectAt(root.transform(), CloudDisperseRootChild);
    _waveContainer = engine::ObjectAt(root.transform(), WaveChild);
    _shipArrContainer = engine::ObjectAt(root.transform(), ShipChild);
    _dolphnArrContainer = engine::ObjectAt(root.transform(), DolphinChild);
    _pathNode = engine::ObjectAt(root.transform(), PathNodeChild);
}

engine::GameObject* UIMapAerialViewThemeRes::Islands() {
    FindParts();
    return _islands.get();
}
engine::GameObject* UIMapAerialViewThemeRes::Cloud() {
    FindParts();
    return _cloud.get();
}
engine::GameObject* UIMapAerialViewThemeRes::CloudDisperseRoot() {
    FindParts();
    return _cloudDisperseRoot.get();
}
engine::Transform* UIMapAerialViewThemeRes::PathNode() {
    FindParts();
    return _pathNode ? &_pathNode->transform() : nullptr;
}

void UIMapAerialViewThemeRes::Initialize(int themeId) {
    // Both references are fetched before either object is renamed. The parts are found by names
    // such as "Islands", and after this call with theme 3 that object is called "IslandGroup#3",
    // so later access relies on the cached references.
    engine::GameObject* islands = Islands();
    engine::GameObject* cloud = Cloud();
    if (islands) islands->set_name("IslandGroup#" + std::to_string(themeId));
    if (cloud) cloud->set_name("DynamicCloud#" + std::to_string(themeId));
}

void UIMapAerialViewThemeRes::InitView(engine::GameObject* wavePrefab, engine::GameObject* shipPrefab,
                                       engine::GameObject* dolphnPrefab) {
    FindParts();
    const std::pair<engine::GameObject*, engine::GameObject*> holders[] = {{_waveContainer.get(), wavePrefab},
                                                                           {_shipArrContainer.get(), shipPrefab},
                                                                           {_dolphnArrContainer.get(), dolphnPrefab}};
    for (auto [holder, prefab] : holders) {
        // A holder or prefab that is absent skips only its own pair. Each remaining holder gets a
        // separate routine, so waves, ships and dolphins fill side by side instead of one after
        // another.
        if (!holder || !prefab) continue;
        StartRoutine(AddDynamicBody(prefab, &holder->transform()));
    }
}

// Parent and prefab are taken as references because the routine sleeps between anchors and either
// may be destroyed meanwhile; both are checked again on every pass. Once the first anchor has its
// body, a second run on the same holder stops at that anchor, so nothing is doubled.
engine::Routine UIMapAerialViewThemeRes::AddDynamicBody(engine::Ref<engine::GameObject> dynamicPrefab,
                                                        engine::Ref<engine::Transform> parent) {
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        engine::Transform* anchor = parent->GetChild(i);
        // An authored decoration ends the filling: the asset decided this holder itself.
        if (anchor->childCount() > 0) co_return;
        if (!dynamicPrefab) co_return;
        engine::GameObject* body = engine::Instantiate(*dynamicPrefab);
        body->transform().SetParent(anchor, false);
        body->SetActive(true);
        // A draw of 0 waits 0.8 s, any other 0.9 s. A holder with five empty anchors therefore
        // gets its first body at once and its last after 3.2 to 3.6 s.
        co_await engine::Seconds{engine::Random::Range(0, 2) == 0 ? 0.8f : 0.9f};
    }
}

// ---- paths ----

void UIMapAerialViewPathManager::FindTemplates() {
    if (_partsOwner == &gameObject()) return;
    _partsOwner = &gameObject();
    _objNodePrefabs.clear();
    engine::GameObject* holder = engine::ObjectAt(transform(), NodeTemplatesChild);
    if (!holder) return;
    for (int i = 0; i < holder->transform().childCount(); ++i) {
        engine::GameObject& dot = holder->transform().GetChild(i)->gameObject();
        // Templates are kept inactive and serve only as sources for copies, which is why
        // GenerateIslandPath activates each dot it makes.
        dot.SetActive(false);
        _objNodePrefabs.emplace_back(&dot);
    }
}

void UIMapAerialViewPathManager::Awake() { FindTemplates(); }

// The group list lives in the shared manager, not in this component, so it is emptied here to keep
// its entries from outliving the map.
void UIMapAerialViewPathManager::OnDestroy() { MapDataManager::Instance()->set_IslandsGroupList({}); }

void UIMapAerialViewPathManager::GenerateAllIslandPath(
    const std::map<int, engine::Ref<engine::Transform>>& islandThemeDic) {
    for (auto* group : MapDataManager::Instance()->IslandsGroupList()) {
        auto root = islandThemeDic.find(group->SceneId());
        // A group whose scene id has no entry still gets its paths, only with a null container and
        // so without a band to hang them under.
        engine::Transform* container = root == islandThemeDic.end() ? nullptr : root->second.get();
        for (auto* island : group->IslandArr()) GenerateIslandPath(island, container);
    }
    // This comes after the loop because SetMaxIslandId touches only paths already in the table.
    SetMaxIslandId(MapDataManager::CurrentIslandId());
}

void UIMapAerialViewPathManager::GenerateIslandPath(UIMapAerialViewIsland* island, engine::Transform* rootContainer) {
    // Looking the templates up here as well lets paths be generated before Awake has run. Without
    // templates nothing is created or recorded.
    FindTemplates();
    if (_objNodePrefabs.empty() || !island) return;
    engine::BezierCurve* curve = island->BezierCurveForPathGen();
    // The first path made for an island id is kept and repeated calls do nothing. An island
    // without a curve is not recorded, so a later call can still build its path.
    if (!curve || _dicIslandPaths.count(island->IslandId())) return;
    // The division is cut to a whole number: a length of 3 gives 3 / 0.28 = 10.7, so 10 dots. A
    // curve shorter than one spacing gives 0, which is raised to 1 and also keeps the divisions by
    // the count below valid.
    const int count = std::max(1, static_cast<int>(curve->length() / DotSpacing));
    engine::Transform* parent = nullptr;
    if (rootContainer)
        if (auto* band = rootContainer->gameObject().GetComponent<UIMapAerialViewThemeRes>()) parent = band->PathNode();
    engine::GameObject* path = engine::GameObject::Create("PathNode#" + std::to_string(island->IslandId()));
    path->AddComponent<engine::ui::RectTransform>();
    MapUtil::ResetParentAndTransformToRaw(path->transform(), parent);
    _dicIslandPaths[island->IslandId()] = path;
    for (int i = 0; i < count; ++i) {
        // Templates are used in turn: with three of them the dots take 0, 1, 2, 0 and so on. A
        // template destroyed since the lookup leaves gaps, and the other dots keep their places
        // because these depend on i alone.
        engine::GameObject* templ = _objNodePrefabs[static_cast<std::size_t>(i) % _objNodePrefabs.size()].get();
        if (!templ) continue;
        engine::GameObject* dot = engine::Instantiate(*templ);
        MapUtil::ResetParentAndTransformToRaw(dot->transform(), &path->transform());
        const float n = static_cast<float>(count);
        // Dots sit in the middle of equal steps of the curve parameter, so none lies on either
        // end: four dots fall at 0.125, 0.375, 0.625 and 0.875.
        dot->transform().set_position(curve->GetPoint((static_cast<float>(i) + 0.5f) / n));
        // Two points a tenth of a step either side of the dot approximate the curve's direction
        // there; for dot 0 of four they are at 0.15 and 0.1.
        const engine::Vector3 a = curve->GetPoint((static_cast<float>(i) + 0.6f) / n);
        const engine::Vector3 b = curve->GetPoint((static_cast<float>(i) + 0.4f) / n);
        const float dx = a.x - b.x, dy = a.y - b.y;
        // The arctangent gives the slope, not the heading, so differences of (1, 1) and (-1, -1)
        // both yield 45 degrees and a final rotation of 135. A vertical stretch is set to 90
        // directly, which avoids dividing by zero.
        const float angle = dx == 0 ? 90.0f : std::atan(dy / dx) * engine::kRad2Deg;
        dot->transform().set_localEulerAngles({0, 0, angle + 90});
        dot->SetActive(true);
    }
}

// The limit is inclusive: with 7, paths 1 to 7 show and 8 onwards are hidden. Lowering it hides
// paths again.
void UIMapAerialViewPathManager::SetMaxIslandId(int maxIslandId) {
    for (auto& [id, path] : _dicIslandPaths)
        if (path) path->SetActive(id <= maxIslandId);
}

engine::GameObject* UIMapAerialViewPathManager::IslandPath(int islandId) const {
    auto it = _dicIslandPaths.find(islandId);
    return it == _dicIslandPaths.end() ? nullptr : it->second.get();
}

// ---- background ----

void UIMapAerialViewNewBg::Start() {
    engine::GameObject* container = engine::ObjectAt(transform(), ContainerChild);
    _verLineContainer = container ? &container->transform() : nullptr;
    _verticalLine = engine::ObjectAt(transform(), LineChild);
    auto* rect = container ? dynamic_cast<engine::ui::RectTransform*>(&container->transform()) : nullptr;
    // The height is rounded down to whole spacings, so 1050 units give 10 lines; without a
    // rectangle there are none. The count must be set before the routine starts, since the number
    // of batches is worked out from it.
    _count = rect ? static_cast<int>(std::floor(rect->rect().height / LineSpacing)) : 0;
    StartRoutine(InitVerLine());
}

engine::Routine UIMapAerialViewNewBg::InitVerLine() {
    // Division rounding up, so that a partly filled last batch is still drawn: 10 lines give (10 +
    // 2) / 3 = 4 batches.
    const int batches = (_count + Vdraw - 1) / Vdraw;
    for (int b = 0; b < batches; ++b) {
        DrawLine(b);
        co_await engine::NextFrame{};
    }
}

void UIMapAerialViewNewBg::DrawLine(int currentIndex) {
    if (!_verticalLine || !_verLineContainer) return;
    for (int k = Vdraw * currentIndex + 1; k <= Vdraw * currentIndex + Vdraw && k <= _count; ++k) {
        engine::GameObject* line = engine::Instantiate(*_verticalLine);
        line->transform().set_localPosition({0, LineSpacing * static_cast<float>(k), 0});
        line->transform().SetParent(_verLineContainer.get(), false);
        line->SetActive(true);
    }
}

// ---- clouds ----

engine::GameObject* UIMapAerialViewCoverCloud::GetThemeSceneCloud(int themeId) const {
    auto it = _dicSceneCloud.find(themeId);
    return it == _dicSceneCloud.end() ? nullptr : it->second.get();
}

// At most one category cloud stays on; an id that is not in the table turns them all off.
void UIMapAerialViewCoverCloud::SetCategoryCloudOpenState(int categoryId) {
    for (auto& [id, cloud] : _dicCategoryCloud)
        if (cloud) cloud->SetActive(id == categoryId);
}

void UIMapAerialViewCoverCloud::SetCloudGroupOpenState(int sceneId) {
    // The comparison is strict, unlike the one for paths: for scene 2 the clouds of themes 1 and 2
    // go away and those of 3 and above stay.
    for (auto& [id, cloud] : _dicSceneCloud)
        if (cloud) cloud->SetActive(id > sceneId);
}

void UIMapAerialViewCoverCloud::MoveCloudWhenViewportShift(float xOffset, float yOffset) {
    // The offset is absolute, not added to the previous one, so callers pass the whole shift each
    // time.
    transform().set_localPosition({xOffset, yOffset, 0});
}

// ---- ship ----

engine::GameObject* UIMapAerialViewShip::picture() const { return engine::ObjectAt(transform(), PictureChild); }

engine::Transform* UIMapAerialViewShip::Point(const char* name) const {
    engine::GameObject* go = engine::ObjectAt(transform(), name);
    return go ? &go->transform() : nullptr;
}

void UIMapAerialViewShip::FaceTo(engine::Vector3 point) {
    engine::GameObject* ship = picture();
    if (!ship) return;
    // The point must be in the same space as the picture's local position; Sail passes the local
    // positions of the sibling markers. An equal x counts as left.
    const bool right = point.x - ship->transform().localPosition().x > 0;
    ship->transform().set_localEulerAngles({0, right ? 0.0f : 180.0f, 0});
}

bool UIMapAerialViewShip::facingLeft() const {
    engine::GameObject* ship = picture();
    return ship && std::fabs(ship->transform().localEulerAngles().y - 180) < 1;
}

void UIMapAerialViewShip::Start() {
    engine::GameObject* ship = picture();
    engine::Transform* start = Point(StartChild);
    if (ship && start) ship->transform().set_localPosition(start->localPosition());
    if (ship) ship->SetActive(false);
    // Until this flag is set OnEnable starts nothing, so the first loop comes from here alone and
    // two loops never steer the picture together.
    _started = true;
    StartRoutine(Loop());
}

void UIMapAerialViewShip::OnEnable() {
    if (_started) StartRoutine(Loop());
}

void UIMapAerialViewShip::OnDisable() {
    StopAllRoutines();
    // The move is a tween with a life apart from the routines, so it is killed by its transform
    // too. The picture stays where it was, and Loop does not put it back at the start marker when
    // the ship is enabled again.
    if (engine::GameObject* ship = picture()) engine::anim::Tweens::Kill(&ship->transform());
}

engine::Routine UIMapAerialViewShip::Loop() {
    engine::GameObject* ship = picture();
    if (!ship) co_return;
    ship->SetActive(false);
    co_await engine::Seconds{_initDelayTime};
    ship->SetActive(true);
    while (gameObject().activeInHierarchy()) co_await Sail();
}

// One round trip. With the default times it lasts 15.1 s: 1.1 s at the start, 6 s out, 2 s at the
// end and 6 s back. Each wait after a move equals the move's duration, so the next step begins
// once the picture has arrived.
engine::Routine UIMapAerialViewShip::Sail() {
    engine::GameObject* ship = picture();
    engine::Transform* start = Point(StartChild);
    engine::Transform* end = Point(EndChild);
    if (!ship || !start || !end) co_return;
    co_await engine::Seconds{0.1f};
    co_await engine::Seconds{_stayTime};
    // Turning must precede the move, because FaceTo compares the target with where the picture is
    // now.
    FaceTo(end->localPosition());
    auto out = engine::anim::TweenLocalMove(ship->transform(), end->localPosition(), _sailingTime);
    co_await engine::Seconds{_sailingTime};
    co_await engine::Seconds{ReturnDelay};
    FaceTo(start->localPosition());
    auto back = engine::anim::TweenLocalMove(ship->transform(), start->localPosition(), _sailingTime);
    co_await engine::Seconds{_sailingTime};
}

// ---- whale ----

engine::GameObject* UIMapAerialViewWhale::picture() const { return engine::ObjectAt(transform(), PictureChild); }

bool UIMapAerialViewWhale::facingLeft() const {
    engine::GameObject* whale = picture();
    return whale && std::fabs(whale->transform().localEulerAngles().y) < 1;
}

void UIMapAerialViewWhale::Start() {
    if (engine::GameObject* whale = picture()) whale->SetActive(false);
    StartRoutine(Appear());
}

engine::Routine UIMapAerialViewWhale::Appear() {
    if (auto* area = dynamic_cast<engine::ui::RectTransform*>(
            engine::ObjectAt(transform(), AreaChild) ? &engine::ObjectAt(transform(), AreaChild)->transform()
                                                     : nullptr)) {
        const engine::Vector2 corner = area->anchoredPosition();
        const engine::Vector2 size = area->sizeDelta();
        // The first two values hold the area's anchored position, which the "Hide" event treats as
        // the centre, not as a corner.
        rectForShow = engine::Rect{corner.x, corner.y, size.x, size.y};
    }
    engine::GameObject* whale = picture();
    if (!whale) co_return;
    whale->SetActive(false);
    co_await engine::Seconds{_delaySeconds};
    // The listener is attached before the picture is activated, so that events from the start of
    // the animation are not missed.
    if (auto* skeleton = whale->GetComponent<engine::anim::SkeletonAnimation>())
        if (auto* state = skeleton->animationState())
            Listen(state->onEvent, {this, &UIMapAerialViewWhale::OnSkeletonEvent}, this);
    whale->SetActive(true);
}

void UIMapAerialViewWhale::OnSkeletonEvent(engine::anim::TrackEntry&, const engine::anim::SkeletonEvent& e) {
    OnAnimationEvent(e.name);
}

void UIMapAerialViewWhale::OnAnimationEvent(const std::string& name) {
    engine::GameObject* whale = picture();
    auto* rect = whale ? dynamic_cast<engine::ui::RectTransform*>(&whale->transform()) : nullptr;
    if (!rect) return;
    const engine::Vector3 at = rect->anchoredPosition3D();
    if (name == "Show") {
        // A swim of 350 units takes 7 s, so the speed is constant. A "Show" that comes before the
        // first "Hide" heads for the initial target (0, 0, 0).
        const float seconds = engine::Vector3::Distance(_targetPosition, at) / 100 * 2;
        // The tween can outlast the picture, so its callback holds a reference and writes nothing
        // once the rectangle is gone.
        engine::Ref<engine::ui::RectTransform> ref(rect);
        const engine::Vector3 to = _targetPosition;
        engine::anim::Tweens::Value<engine::Vector3>(at, to, seconds, [ref](engine::Vector3 v) {
            if (ref) ref->set_anchoredPosition3D(v);
        }).SetTarget(static_cast<const engine::Transform*>(rect));
    } else if (name == "Hide") {
        const float u = engine::Random::value(), v = engine::Random::value();
        // Each draw is spread over the area around its centre: with x = 50, width 400 and u = 0.25
        // the target is 100 + 50 - 200 = -50, within a range of -150 to 250.
        _targetPosition = {u * rectForShow.width + rectForShow.x - rectForShow.width / 2,
                           v * rectForShow.height + rectForShow.y - rectForShow.height / 2, 0};
        whale->transform().set_localEulerAngles({0, _targetPosition.x < at.x ? 0.0f : 180.0f, 0});
    }
}

}  // namespace game::map
