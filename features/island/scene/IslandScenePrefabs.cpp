/*
 * Builds the island scene's prefabs in code. Register ties each prefab name to a function that
 * takes a root object and the prefab's JSON, adds components and child nodes, and sets the
 * references between them. Larger prefabs call the functions of smaller ones, as the attack assets
 * do for the shell and the bear. Child names and trigger names are a contract with the code that
 * looks them up, such as MainSceneLoader and IslandLoading. Layout data of the wrong shape throws
 * while the prefab is built instead of giving a half-placed island.
 */
#include "features/island/scene/IslandScenePrefabs.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "assets/AutoDeactive.h"
#include "assets/CameraOffseter.h"
#include "assets/GameWater.h"
#include "assets/ItemMotion.h"
#include "assets/LightmapSetter.h"
#include "assets/PrefabBuilder.h"
#include "assets/ScreenAdaptiver.h"
#include "assets/Shaker.h"
#include "core/CheckedInteger.h"
#include "core/ScreenAdaptation.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TriggerMotion.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/island/scene/AttackPieces.h"
#include "features/island/scene/BuildEffects.h"
#include "features/island/scene/Island.h"
#include "features/island/scene/IslandLoader.h"
#include "features/island/scene/RaidPieces.h"
#include "features/island/scene/Shield.h"
#include "features/island/scene/SmallEffects.h"
#include "state/Global.h"
#include "engine/ui/Canvas.h"
#include "ui/GameCanvas.h"

namespace game {

namespace {

using engine::GameObject;
using PrefabBuilder::Node;
using engine::Vector3;
using engine::anim::AnimatorController;
using json = nlohmann::json;
using engine::assets::PrefabRegistry;

// Takes exactly three numbers: [1, 2] or ["1", 2, 3] throws. The key goes into the message so that
// the faulty entry can be found in the data.
Vector3 VectorAt(const json& v, const char* what) {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        throw std::runtime_error(std::string("\"") + what + "\" entries are [x, y, z]");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

template <std::size_t N>
void Points(const json& data, const char* key, std::array<Vector3, N>& out) {
    // A missing key is allowed and leaves the points as they were.
    if (!data.contains(key)) return;
    const json& list = data[key];
    // The size check keeps the loop inside the fixed array. A shorter list is fine: three points
    // fill entries 0 to 2 and the others keep their values.
    if (!list.is_array() || list.size() > N) throw std::runtime_error(std::string("\"") + key + "\" lists up to 5 points");
    for (std::size_t i = 0; i < list.size(); ++i) out[i] = VectorAt(list[i], key);
}

// The component is added before the data is looked at, so a prefab without a record still has an
// IslandConfigAsset, with its default layout.
void BuildConfig(GameObject& root, const json& data) {
    auto* asset = root.AddComponent<IslandConfigAsset>();
    // The record is saved from the island's own scene; the saver travels with it.
    root.AddComponent<IslandConfigSaver>();
    if (!data.is_object()) return;
    island::IslandConfig& config = asset->config;
    Points(data, "damage", config.damage);
    Points(data, "bomb", config.bomb);
    Points(data, "build", config.build);
    Points(data, "attackSelect", config.attackSelect);
    if (data.contains("treasure")) config.treasure = VectorAt(data["treasure"], "treasure");
    // The key is spelled this way in the data as well as in the field, so both have to change
    // together.
    if (data.contains("destory")) {
        const json& list = data["destory"];
        if (!list.is_array() || list.size() > island::IslandConfig::Places)
            throw std::runtime_error("\"destory\" lists up to 5 placements");
        for (std::size_t i = 0; i < list.size(); ++i) {
            // A null entry keeps its position in the list: [null, {...}] sets place 1 and leaves
            // place 0 at its default.
            if (list[i].is_null()) continue;
            island::SerializableTransform& t = config.destory[i];
            // Each part may be left out. Scale falls back to 1 on every axis, not 0, because a
            // zero scale would make the ruin vanish.
            t.position = VectorAt(list[i].value("position", json::array({0, 0, 0})), "position");
            t.eulerAngles = VectorAt(list[i].value("eulerAngles", json::array({0, 0, 0})), "eulerAngles");
            t.scale = VectorAt(list[i].value("scale", json::array({1, 1, 1})), "scale");
        }
    }
}

// Serves both land and buildings, which differ only in their data. The mesh and the material are
// made anew for each prefab, and the material takes the root's name.
void BuildModel(GameObject& root, const json& data) {
    root.AddComponent<engine::MeshFilter>()->mesh = std::make_shared<engine::Mesh>();
    root.AddComponent<engine::MeshRenderer>()->set_sharedMaterial(std::make_shared<engine::assets::Material>(root.name(), "Island/Model"));
    if (data.is_object() && data.contains("position")) root.transform().set_localPosition(VectorAt(data["position"], "position"));
    // Only a model whose data gives a miniShieldScale gets the MiniShield child.
    if (data.is_object() && data.contains("miniShieldScale"))
        Node(root, "MiniShield").AddComponent<MiniShield>()->scale = data["miniShieldScale"].get<float>();
    // A baked mesh: its entry among the island's light maps and its area there.
    if (data.is_object() && data.contains("lightmapIndex")) {
        auto* light = root.AddComponent<LightmapSetter>();
        // A value that CheckedInteger does not accept as an int stops the build here, with the key
        // named. The scale and offset are read only inside this block, so they have no effect
        // without an index.
        const auto index = CheckedInteger<int>(data["lightmapIndex"]);
        if (!index) throw std::runtime_error("\"lightmapIndex\" is an integer");
        light->lightmapIndex = *index;
        if (data.contains("lightmapScaleOffset")) {
            const json& v = data["lightmapScaleOffset"];
            // Only the length is checked by hand; an element that is not a number makes get throw
            // the JSON library's own error.
            if (!v.is_array() || v.size() != 4) throw std::runtime_error("\"lightmapScaleOffset\" is [x, y, z, w]");
            light->lightmapScaleOffset = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
        }
    }
}

// An effect that plays its particles; `lifetime` > 0 switches it off after that long
// (pooled effects go back to their pool then).
void BuildEffectObject(GameObject& root, const json& data) {
    auto* particles = root.AddComponent<engine::anim::ParticleSystem>();
    particles->main().loop = false;
    particles->main().duration = 1;
    particles->main().startLifetime = 1;
    // Data that is not an object counts as a lifetime of 0, and no AutoDeactive is added then: the
    // object stays active after its particles have ended.
    const float lifetime = data.is_object() ? data.value("lifetime", 0.0f) : 0.0f;
    if (lifetime > 0) root.AddComponent<AutoDeactive>()->deactiveDelay = lifetime;
}

// Makes the parts and hands them to the Shield component, which reaches them through these fields.
// Inset and Break are reached through miniShieldEffect, so their names and their place under it
// matter.
void BuildShield(GameObject& root, const json&) {
    auto* shield = root.AddComponent<Shield>();
    shield->flicker = &Node(root, "Flicker", false);
    shield->electricEffct = &Node(root, "Electric", false);
    GameObject& mini = Node(root, "MiniShieldEffect", false);
    Node(mini, "Inset", false);
    Node(mini, "Break", false).AddComponent<AnimEventTransmit>();
    shield->miniShieldEffect = &mini;
    // The finished root is switched off, so whoever shows a shield has to activate it first.
    root.SetActive(false);
}

// The three spots form a triangle around the building's origin, two at z 0.4 and one at z -0.6.
// Array and names are one apart: roles[0] is Spot1, roles[2] is Spot3.
void BuildLevelUp(GameObject& root, const json&) {
    auto* levelUp = root.AddComponent<BuildingLevelUp>();
    levelUp->role = &Node(root, "Role", false);
    const Vector3 spots[] = {{-0.6f, 0, 0.4f}, {0.6f, 0, 0.4f}, {0, 0, -0.6f}};
    for (int i = 0; i < 3; ++i) {
        GameObject& spot = Node(root, ("Spot" + std::to_string(i + 1)).c_str());
        spot.transform().set_localPosition(spots[i]);
        levelUp->roles[i] = &spot.transform();
    }
    root.AddComponent<engine::anim::ParticleSystem>()->main().loop = false;
}

void BuildStarFly(GameObject& root, const json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({60, 60});
    auto* star = root.AddComponent<StarFly>();
    star->image = root.AddComponent<engine::ui::Image>();
    // Both materials are made once here and kept on the component, so the star has either at hand
    // without loading anything.
    star->_noZTestMat = std::make_shared<engine::assets::Material>("StarNoZTest", "UI/NoZTest");
    star->_noZTestMatWithAlpha = std::make_shared<engine::assets::Material>("StarNoZTestWithAlpha", "UI/NoZTestWithAlpha");
    GameObject& trail = Node(root, "Particle");
    // Unlike in BuildEffectObject, looping is not set here, so the trail keeps the particle
    // system's default.
    auto* particles = trail.AddComponent<engine::anim::ParticleSystem>();
    particles->main().duration = 0.5f;
    particles->main().startLifetime = 0.6f;
    star->particle = particles;
}

// The collider starts disabled and gravity is off, so a new shell neither touches anything nor
// falls until other code moves it. Root and model each have an Autorotation; since the model is a
// child, its turn comes on top of the root's.
void BuildShell(GameObject& root, const json&) {
    root.AddComponent<engine::BoxCollider>()->set_enabled(false);
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    root.AddComponent<Autorotation>();
    root.AddComponent<Shell>();
    auto* shell = root.AddComponent<AttackShell>();
    GameObject& model = Node(root, "ShellModel");
    model.AddComponent<Autorotation>();
    model.AddComponent<engine::MeshFilter>()->mesh = std::make_shared<engine::Mesh>();
    auto* renderer = model.AddComponent<engine::MeshRenderer>();
    renderer->set_sharedMaterial(std::make_shared<engine::assets::Material>("Shell", "Island/Model"));
    // One field takes the model's object and the other its renderer; both belong to the same
    // ShellModel node.
    shell->_shellObj = &model;
    shell->_modelObject = renderer;
    shell->_flyIntoAnimation = &Node(root, "FlyInto", false);
    shell->_kickedOutAnimation = &Node(root, "KickedOut", false);
}

// Makes a controller that rests in Idle, a state without a clip, until a trigger fires. The list
// {"Sink", "Refloat"} gives two trigger parameters and a state for each beside Idle.
std::shared_ptr<AnimatorController> TriggerController(const char* name, std::initializer_list<const char*> triggers) {
    auto c = std::make_shared<AnimatorController>(name);
    c->states.push_back({"Idle", "", 1});
    for (const char* trigger : triggers) {
        // The parameter goes in before the state that is entered through it.
        c->parameters.push_back({trigger, engine::anim::AnimatorControllerParameterType::Trigger});
        engine::anim::AddTriggeredState(*c, {trigger, 1, false, {}});
    }
    // Validate comes last, when the states, the parameters and the default state are all set.
    c->defaultState = "Idle";
    c->Validate();
    return c;
}

// Platform and bear have an animator each, and both know Sink and Refloat, so the two can go down
// and come up together. SayHello and Attack exist on the bear only. The names must match the
// triggers AttackBear sets.
void BuildBear(GameObject& root, const json&) {
    auto* bear = root.AddComponent<AttackBear>();
    GameObject& platform = Node(root, "LaunchPlatform", false);
    platform.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(
        TriggerController("Platform", {"Sink", "Refloat"}));
    GameObject& model = Node(root, "Bear", false);
    model.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(
        TriggerController("Bear", {"SayHello", "Attack", "Sink", "Refloat"}));
    bear->_launchPlatform = &platform;
    bear->_platformAnimator = platform.GetComponent<engine::anim::Animator>();
    bear->_bear = &model;
    bear->_bearAnimator = model.GetComponent<engine::anim::Animator>();
    // The launch point hangs under the root and not under the bear model, so the bear's animation
    // does not move it. It lies 1.5 above the root and 0.5 in front along z.
    GameObject& launch = Node(root, "ShellLaunchPos");
    launch.transform().set_localPosition({0, 1.5f, 0.5f});
    bear->_shellLaunchPos = &launch.transform();
    bear->_shellHitLandAnimation = &Node(root, "ShellHitLand", false);
    bear->_bearHitAnimation = &Node(root, "BearHit", false);
    bear->_stickHitShellAnimation1 = &Node(root, "StickHitShell1", false);
    bear->_stickHitShellAnimation2 = &Node(root, "StickHitShell2", false);
    bear->_shellSwitchAnimation = &Node(root, "ShellSwitch", false);
}

void BuildStealMoney(GameObject& root, const json& data) {
    auto* money = root.AddComponent<StealMoney>();
    // Without a data object all four fields keep the component's own defaults. With one, a missing
    // position keeps its default too, but a missing scale is set to 1.
    if (data.is_object()) {
        if (data.contains("posSteal")) money->_posSteal = VectorAt(data["posSteal"], "posSteal");
        if (data.contains("posAttack")) money->_posAttack = VectorAt(data["posAttack"], "posAttack");
        money->_scaleSteal = data.value("scaleSteal", 1.0f);
        money->_scaleAttack = data.value("scaleAttack", 1.0f);
    }
    GameObject& text = Node(root, "Text");
    text.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({400, 80});
    money->_textMesh = text.AddComponent<engine::ui::Text>();
    GameObject& shadow = Node(root, "Shadow");
    // Narrows the shadow to 0.3 of its width and leaves the other axes alone.
    shadow.transform().set_localScale({0.3f, 1, 1});
    auto* renderer = shadow.AddComponent<engine::MeshRenderer>();
    renderer->set_sharedMaterial(std::make_shared<engine::assets::Material>("MoneyShadow", "Island/Shadow"));
    money->_shadow = renderer;
    money->_effect = &Node(root, "ExtraEffect", false);
}

void BuildTreasure(GameObject& root, const json& data) {
    auto* treasure = root.AddComponent<Treasure>();
    treasure->rewardEnergy = data.is_object() ? data.value("rewardEnergy", 0) : 0;
    GameObject& chest = Node(root, "Chest");
    // Open is the default state, so the chest begins to open as soon as its animator runs and
    // needs no trigger. The clip is added before the state that names it.
    auto controller = std::make_shared<AnimatorController>("Treasure");
    controller->clips.push_back({"Open", 1.2f, false, {}});
    controller->states.push_back({"Open", "Open", 1});
    controller->defaultState = "Open";
    controller->Validate();
    chest.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(controller);
    treasure->particle = &Node(root, "Particle", false);
}

void BuildCashKing(GameObject& root, const json&) {
    auto* effect = root.AddComponent<CashKingEffect>();
    GameObject& head = Node(root, "Head");
    head.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({100, 100});
    effect->headImage = head.AddComponent<engine::ui::Image>();
}

void BuildIslandLoading(GameObject& root, const json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({200, 200});
    // IslandLoading::Awake finds this child by the name "Loading"; under another name the picture
    // would never be switched on or off.
    GameObject& spinner = Node(root, "Loading");
    spinner.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({120, 120});
    spinner.AddComponent<engine::ui::Image>();
    GameObject& text = Node(root, "Text");
    text.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({200, 50});
    auto* loading = root.AddComponent<IslandLoading>();
    loading->text = text.AddComponent<engine::ui::Text>();
    // Stays off until IslandLoading::Show activates it.
    root.SetActive(false);
}

// Wraps a whole island loading indicator in a child. BuildIslandLoading switches off that child
// and not this root, so activating the root alone shows nothing until Show runs.
void BuildStealIslandLoading(GameObject& root, const json& data) {
    GameObject& indicator = Node(root, "IslandLoading");
    BuildIslandLoading(indicator, data);
    root.AddComponent<StealIslandLoading>()->loading = indicator.GetComponent<IslandLoading>();
}

void BuildAttackAssets(GameObject& root, const json&) {
    // The pieces' templates, outside the scene like every prefab's children.
    auto* assets = root.AddComponent<AttackAssets>();
    GameObject& label = Node(root, "AttackLabel", false);
    label.AddComponent<engine::ui::RectTransform>();
    GameObject& shell = Node(root, "AttackShell", false);
    // The null data is fine here, since BuildShell and BuildBear read nothing from it. The same
    // builders fill these nodes in place, and the fields set below are how the pieces are reached.
    BuildShell(shell, nullptr);
    GameObject& bear = Node(root, "AttackBear", false);
    BuildBear(bear, nullptr);
    assets->attackLabel = &label;
    assets->attackShell = &shell;
    assets->attackBear = &bear;
}

// Follows the same pattern as the attack assets. The panel is only a named rectangle here, while
// the loading indicator is built completely.
void BuildStealAssets(GameObject& root, const json&) {
    auto* assets = root.AddComponent<StealAssets>();
    GameObject& panel = Node(root, "CashKingPanel", false);
    panel.AddComponent<engine::ui::RectTransform>();
    GameObject& loading = Node(root, "StealIslandLoading", false);
    BuildStealIslandLoading(loading, nullptr);
    assets->cashKingPanel = &panel;
    assets->islandLoading = &loading;
}

// Each trigger in the list gets a parameter and a motion of the same name, while stealIndex is a
// plain number beside them. A new camera move needs its name here before the rig can trigger it.
std::shared_ptr<AnimatorController> CameraController() {
    auto c = std::make_shared<AnimatorController>("SceneCamera");
    c->parameters.push_back({"stealIndex", engine::anim::AnimatorControllerParameterType::Int});
    c->states.push_back({"Idle", "", 1});
    for (const char* trigger : {"toWheel", "toIsland", "toBrokeProtect", "finishShare", "findNewIsland", "toSeabed",
                                "attackPrepare", "attack", "stealPrepare", "steal", "help", "savingPot", "checkIsland"}) {
        c->parameters.push_back({trigger, engine::anim::AnimatorControllerParameterType::Trigger});
        engine::anim::AddTriggerMotion(*c, trigger, 0.5f);
    }
    c->defaultState = "Idle";
    c->Validate();
    return c;
}

// The wheel and island cameras follow the bottom navigation's scroll to their own page
// (the wheel page at total progress 0.5, the build page at 0.75, five pages a quarter
// apart); every camera keeps its horizontal view on screens taller than the reference.
void FitRigCameras(GameObject& rig) {
    const std::pair<const char*, float> pages[] = {{"WheelCamera", 0.5f}, {"IslandCamera", 0.75f}};
    // A rig without one of these cameras is passed over. DynamicCamera is not in the list, so it
    // does not follow the navigation's scroll.
    for (const auto& [name, showPos] : pages)
        if (engine::Transform* cam = rig.transform().Find(name))
            cam->gameObject().AddComponent<CameraOffseter>()->_showPos = showPos;
    // The true also takes in inactive objects, so a camera that is off at the start gets its
    // adaptation too.
    for (engine::Camera* camera : rig.GetComponentsInChildren<engine::Camera>(true))
        camera->gameObject().AddComponent<CameraAdaptive>();
}

// The screen's UI root: the layer canvases and blockers of every canvas root.
void BuildGameCanvas(GameObject& root) {
    GameObject& canvasRoot = Node(root, "GameCanvas");
    auto* rect = canvasRoot.AddComponent<engine::ui::RectTransform>();
    rect->set_sizeDelta({1080, 1920});
    canvasRoot.AddComponent<engine::ui::Canvas>();
    // Scaled from the layouts' design screen; the adaptiver picks the side to match.
    auto* scaler = canvasRoot.AddComponent<engine::ui::CanvasScaler>();
    scaler->set_uiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->set_referenceResolution({1080, 1920});
    canvasRoot.AddComponent<ScreenAdaptiver>();
    // The layers are built before GameCanvas is added, so they exist by the time it is there.
    CanvasRoot::BuildLayers(canvasRoot);
    canvasRoot.AddComponent<GameCanvas>();
}

// The sea under the islands. Its surface carries the water's waves and sky colour, the
// texture's scroll and the hour's tint; the sea root shades it by the time of day. Ships
// and floats move, so they sit beside the static scene, at sea level.
void BuildSea(GameObject& root, GameObject& sea) {
    // The sea, the ships and the floats get the same height from Global::seaPlaneY, so a child at
    // y 0 lies on the water in all three groups.
    sea.transform().set_localPosition({0, Global::seaPlaneY, 0});
    auto water = std::make_shared<engine::assets::Material>("Sea", "Scene/Sea");
    water->SetVector("WaveSpeed", {9, 4.5f, -8, -3.5f});
    water->SetFloat("_WaveScale", 0.063f);
    GameObject& surface = Node(sea, "Water");
    surface.AddComponent<engine::MeshFilter>()->mesh = std::make_shared<engine::Mesh>();
    surface.AddComponent<engine::MeshRenderer>()->set_sharedMaterial(water);
    surface.AddComponent<GameWater>();
    auto* tint = surface.AddComponent<SeaAni>();
    tint->scroll = {0.02f, 1};
    // The first tint is plain white, which changes nothing when multiplied; the second is a warm
    // orange and the third a dim blue.
    tint->baitian = {1, 1, 1, 1};
    tint->huanghun = {1, 0.78f, 0.6f, 1};
    tint->wanshang = {0.45f, 0.5f, 0.75f, 1};
    auto* shading = sea.AddComponent<GameWaterColor>();
    shading->_12clockSpec = 1;
    shading->_0clockSpec = 0.35f;
    shading->_0oclockOffset = {0.5f, 0};
    shading->_12oclockOffset = {0, 0};

    struct Ship {
        const char* name;
        Vector3 at, start, dest;
        int totalFrame;
    };
    // Both ships have 40 degrees between start and dest, in opposite directions: Ship1 from 20 up
    // to 60, Ship2 from 200 down to 160. Ship2's larger totalFrame gives it more frames for the
    // same angle.
    static const Ship ships[] = {{"Ship1", {-14, 0, 12}, {0, 20, 0}, {0, 60, 0}, 1000},
                                     {"Ship2", {16, 0, 18}, {0, 200, 0}, {0, 160, 0}, 1500}};
    GameObject& fleet = Node(root, "Ships");
    fleet.transform().set_localPosition({0, Global::seaPlaneY, 0});
    for (const Ship& s : ships) {
        GameObject& ship = Node(fleet, s.name);
        ship.transform().set_localPosition(s.at);
        // The ship stands at its start angle from the beginning, the same value ShipAni gets
        // below, so the two must agree.
        ship.transform().set_localEulerAngles(s.start);
        GameObject& model = Node(ship, "Model");
        model.AddComponent<engine::MeshFilter>()->mesh = std::make_shared<engine::Mesh>();
        // Made inside the loop so that each ship has its own material; with a shared one, changing
        // _Alpha would fade both ships at once.
        auto ghost = std::make_shared<engine::assets::Material>("Ship", "Scene/Ship");
        ghost->SetFloat("_Alpha", 1);
        model.AddComponent<engine::MeshRenderer>()->set_sharedMaterial(std::move(ghost));
        auto* turn = ship.AddComponent<ShipAni>();
        turn->start = s.start;
        turn->dest = s.dest;
        turn->totalFrame = s.totalFrame;
    }

    const Vector3 floats[] = {{-8, 0, 6}, {9, 0, 4}, {3, 0, 14}};
    GameObject& drift = Node(root, "Floats");
    drift.transform().set_localPosition({0, Global::seaPlaneY, 0});
    // The names count from 1, so floats[0] is Float1. Each float gets its own Floating component
    // with a radius of 0.3.
    for (int i = 0; i < 3; ++i) {
        GameObject& buoy = Node(drift, "Float" + std::to_string(i + 1));
        buoy.transform().set_localPosition(floats[i]);
        buoy.AddComponent<engine::MeshFilter>()->mesh = std::make_shared<engine::Mesh>();
        buoy.AddComponent<engine::MeshRenderer>()->set_sharedMaterial(
            std::make_shared<engine::assets::Material>("Float", "Scene/Float"));
        auto* bob = buoy.AddComponent<Floating>();
        bob->radius = 0.3f;
    }
}

// Puts together the whole main scene that MainSceneLoader loads. The order matters in two places:
// the sea node must exist before BuildSea, and the cameras before FitRigCameras.
void BuildMainScene(GameObject& root, const json&) {
    GameObject& scene = Node(root, "Scene");
    // The component sits on the root, but the four nodes it points to are under Scene, the part
    // that is combined into static batches.
    auto* statics = root.AddComponent<MainSceneStaticAssets>();
    statics->_skyCylinder = &Node(scene, "SkyCylinder");
    statics->_sea = &Node(scene, "Sea");
    statics->_frontCloud = &Node(scene, "FrontCloud");
    statics->_middleCloud = &Node(scene, "MiddleCloud");
    // Sea() returns the field set just above; called earlier it would be null and the dereference
    // would fail.
    BuildSea(root, *statics->Sea());

    // MainSceneLoader finds the rig by this same constant and adds GameCameraRig to the instance,
    // so the rig is built here without its driver.
    GameObject& rig = Node(root, IslandScenePrefabs::CameraRigName);
    // The rig's hits and explosions: a short jitter, stopped by the rig itself.
    auto* shaker = rig.AddComponent<Shaker>();
    shaker->positionRange = {0.2f, 0.2f, 0.1f};
    shaker->eulerAnglesRange = {0.6f, 0.6f, 0.3f};
    // One controller serves the three cameras. Each camera has its own Animator, so a trigger set
    // on one does not move the others.
    auto controller = CameraController();
    const Vector3 at[] = {{0, 6, -18}, {0, 10, -22}, {0, 8, -20}};
    const char* names[] = {"WheelCamera", "IslandCamera", "DynamicCamera"};
    for (int i = 0; i < 3; ++i) {
        GameObject& cam = Node(rig, names[i]);
        cam.transform().set_localPosition(at[i]);
        cam.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(controller);
        auto* camera = cam.AddComponent<engine::Camera>();
        camera->set_fieldOfView(40);
        // Only the first camera, WheelCamera, starts enabled; the other two wait for code that
        // switches to them.
        camera->set_enabled(i == 0);
    }
    // Has to follow the loop, because it looks for the cameras by name and by component.
    FitRigCameras(rig);

    // Both islands start as bare Island components without data. What drives them is added by the
    // hosts' Decorate once the scene is loaded, which finds them by these two names.
    GameObject& island = Node(root, IslandScenePrefabs::SelfIslandName);
    island.AddComponent<Island>();
    GameObject& visit = Node(root, IslandScenePrefabs::FriendIslandName);
    visit.AddComponent<Island>();

    BuildGameCanvas(root);
}

// The island's window pictures, taken from its scene by the capture panel.
void BuildIslandImages(GameObject& root, const json&) { root.AddComponent<CaptureIslandPanel>(); }

}  // namespace

// Must run before the first of these prefabs is loaded. Where a class has a constant for its path,
// that constant is used, so the loading side cannot drift from the registration. The literal names
// have to match by hand, for example "Sync/Sync_Island/BuildingDamage" with
// Island::DamagePoolPath.
void IslandScenePrefabs::Register() {
    PrefabRegistry::Register("Island/Land", &BuildModel);
    PrefabRegistry::Register("Island/Building", &BuildModel);
    PrefabRegistry::Register("Island/Config", &BuildConfig);
    PrefabRegistry::Register("Island/UIIslandImages", &BuildIslandImages);
    PrefabRegistry::Register("Sync/Sync_Shield/Shield", &BuildShield);
    // These effects share one builder, so a lifetime can only come from the data of each.
    for (const char* path : {"Sync/Sync_Island/BuildingDestory", "Sync/Sync_Island/BuildingDamage",
                             "Sync/Sync_Island/Splash", "Island/IslandHideEffect", "Island/IslandShowEffect",
                             "Effects/Effect_Build/BuildEffect", "Effects/Effect_Bomb/BuildingBomb"})
        PrefabRegistry::Register(path, &BuildEffectObject);
    // A defence bomb switches itself off after 1.5 seconds unless its data says otherwise: {}
    // becomes a lifetime of 1.5, while {"lifetime": 3} stays 3. An explicit 0 is kept as well and
    // means no switching off.
    PrefabRegistry::Register("Sync/Sync_Island/DefendBomb", [](GameObject& root, const json& data) {
        // Works on a copy because the data is const. Anything that is not an object is replaced by
        // an empty one, so the lifetime key can be added.
        json withLifetime = data.is_object() ? data : json::object();
        if (!withLifetime.contains("lifetime")) withLifetime["lifetime"] = 1.5;
        BuildEffectObject(root, withLifetime);
        Node(root, "Blast");
    });
    PrefabRegistry::Register(IslandBuildEffect::LevelUpPath, &BuildLevelUp);
    PrefabRegistry::Register(StarFly::AssetPath, &BuildStarFly);
    PrefabRegistry::Register(AttackAssets::AssetPath, &BuildAttackAssets);
    PrefabRegistry::Register("Common/DropMoney", &BuildStealMoney);
    PrefabRegistry::Register("Steal/Treasure", &BuildTreasure);
    PrefabRegistry::Register(CashKingEffect::AssetPath, &BuildCashKing);
    PrefabRegistry::Register(StealAssets::AssetPath, &BuildStealAssets);
    PrefabRegistry::Register("Common/IslandLoading", &BuildIslandLoading);
    PrefabRegistry::Register(MainSceneLoader::MainScenePath, &BuildMainScene);
}

}  // namespace game
