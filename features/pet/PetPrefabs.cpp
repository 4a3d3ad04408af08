/*
 * Builds the pet prefabs in code and registers a builder for each asset path. A model gets a mesh
 * node with the shared motion controller, the parts its species needs, and then the species
 * component, whose placement values come from JSON data or defaults. Effects, extra rewards and
 * the pet stage have builders of their own. RegisterPetPrefabs ties them to the paths that PetMgr
 * and PetModel ask for, so it has to run before those loads.
 */
#include "features/pet/PetPrefabs.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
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
#include "features/pet/PetData.h"
#include "features/pet/PetShow.h"
#include "features/pet/PetSpecies.h"
#include "features/pet/PetText.h"

namespace game::pet {

namespace {

using engine::GameObject;
using PrefabBuilder::Node;
using engine::anim::AnimatorController;
using json = nlohmann::json;

// A missing key, or data that is no object, gives the fallback; a key that is present but
// malformed throws. So [0, 1] or null under "imgPos" is an error and not the default.
engine::Vector3 VectorOf(const json& data, const char* key, engine::Vector3 fallback) {
    if (!data.is_object() || !data.contains(key)) return fallback;
    const json& v = data[key];
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        throw std::runtime_error(std::string("\"") + key + "\" is [x, y, z]");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

float FloatOf(const json& data, const char* key, float fallback) {
    if (!data.is_object() || !data.contains(key)) return fallback;
    if (!data[key].is_number()) throw std::runtime_error(std::string("\"") + key + "\" is a number");
    return data[key].get<float>();
}

// Unlike the two readers above, this never throws for a wrong type: 1 or "true" counts as false.
bool FlagOf(const json& data, const char* key) {
    return data.is_object() && data.contains(key) && data[key].is_boolean() && data[key].get<bool>();
}

// One name serves as controller, clip and state. Without a trigger the state simply plays from the
// start, being the default; with one, the trigger leads into that same state again.
std::shared_ptr<AnimatorController> OneClip(const char* name, const char* trigger = nullptr) {
    auto controller = std::make_shared<AnimatorController>(name);
    controller->clips.push_back({name, 1, false, {}});
    controller->states.push_back({name, name, 1});
    if (trigger) {
        controller->parameters.push_back({trigger, engine::anim::AnimatorControllerParameterType::Trigger, 0, 0, false});
        AnimatorController::Transition to;
        to.to = name;
        to.conditions.push_back({trigger, engine::anim::AnimatorConditionMode::If, 0});
        controller->transitions.push_back(to);
    }
    controller->defaultState = name;
    // Validation comes last, when the default state and any transition are in place.
    controller->Validate();
    return controller;
}

// The eel's strike parts: its head, the camera's follower, the charge on its body, the
// travelling target and the glow whose material carries "_Lightness".
void BuildEelParts(GameObject& root) {
    Node(root, "elec").SetActive(false);
    Node(root, "head").transform().set_localPosition({0, 0.5f, 2});
    Node(root, "camFollower");
    Node(root, "attackEffectOnBody");
    Node(root, "attackTar");
    GameObject& light = Node(root, "animAttackLight");
    // No trigger is given, so the light's animation is the state its animator starts in.
    light.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(OneClip("AttackLight"));
    light.AddComponent<engine::MeshRenderer>()->set_sharedMaterial(std::make_shared<engine::assets::Material>("EelLight"));
}

// The turtle's growth on its root ("Scale") and the collider the shot meets, off.
void BuildTurtleParts(GameObject& root) {
    // This animator is separate from the one on "Mesh", which plays the common motions; "Scale" is
    // a trigger of this one only.
    root.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(OneClip("Scale", "Scale"));
    auto* collider = Node(root, "Collider").AddComponent<engine::BoxCollider>();
    collider->set_size({1.5f, 1.5f, 1.5f});
    collider->set_enabled(false);
}

// Builds the model of one species. The compile-time branches add the parts that only the eel, the
// turtle or the shark shell has.
template <class Species>
void BuildModel(GameObject& root, const json& data) {
    // "Mesh" is made before any other node because PetModel::OnCreated looks for the motion
    // animator under the first child. A node made earlier would take that place and leave the
    // model without its motions.
    GameObject& mesh = Node(root, "Mesh");
    mesh.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(PetMotionController());
    root.AddComponent<PetSwim>();
    if constexpr (std::is_same_v<Species, ElectricEel>) BuildEelParts(root);
    if constexpr (std::is_same_v<Species, Turtle>) BuildTurtleParts(root);
    auto* model = root.AddComponent<Species>();
    // This has to be if constexpr: the other species are not required to have _mesh and
    // _mainTexture, and a plain if would still compile these lines for them.
    if constexpr (std::is_same_v<Species, SharkShell>) {
        model->_mesh = std::make_shared<engine::Mesh>();
        model->_mainTexture = std::make_shared<engine::assets::Texture2D>("sharkShell", 64, 64);
    }
    // These five values replace whatever the component already holds, either from the data or with
    // the defaults here.
    model->imgPos = VectorOf(data, "imgPos", {0, -1, 6});
    model->detailImgPos = VectorOf(data, "detailImgPos", {0, -0.5f, 7});
    model->imgAngles = VectorOf(data, "imgAngles", {0, 180, 0});
    model->imgScale = FloatOf(data, "imgScale", 1);
    model->detailScale = FloatOf(data, "detailScale", 1.2f);
    // The fallback is the component's current value, so a delay set by the species survives when
    // the data has no "extraDelay". The effect delay below falls back to 0 instead.
    model->_extraDelay = FloatOf(data, "extraDelay", model->_extraDelay);
    model->_extraEffectDelay = FloatOf(data, "extraEffectDelay", 0);
}

// The data is ignored; pet effects, the shared reward effect and the starfish's repair effect all
// use this same plain particle system.
void BuildEffect(GameObject& root, const json&) { root.AddComponent<engine::anim::ParticleSystem>(); }

// Builds the reward that PetModel::ShowExtraReward plays. The data can leave out the effect's
// anchor or the end event, and the show copes with both: the effect keeps its own position, or the
// time limit ends the wait.
void BuildExtraReward(GameObject& root, const json& data) {
    if (!FlagOf(data, "noEffectPos")) Node(root, "effectPos").transform().set_localPosition({0, 1, 0});
    auto controller = std::make_shared<AnimatorController>("ExtraReward");
    AnimatorController::Clip clip{"Show", FloatOf(data, "length", 1.5f), false, {}};
    // The event sits at the very end of the clip, at 1.5 s by default. A length of 10 would put it
    // beyond the show's limit of 8 s, so the show would end first. It is added before push_back
    // because the controller stores a copy of the clip.
    if (!FlagOf(data, "noEvent")) clip.events.push_back({clip.length, "AnimInvoke", "", 0, 0});
    controller->clips.push_back(clip);
    controller->states.push_back({"Show", "Show", 1});
    controller->defaultState = "Show";
    controller->Validate();
    root.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(controller);
}

void BuildStage(GameObject& root, const json&) {
    GameObject& container = Node(root, PetShow::ContainerName);
    Node(container, PetShow::HolderName);
    auto* camera = root.AddComponent<engine::Camera>();
    camera->set_fieldOfView(30);
    camera->set_clearFlags(engine::CameraClearFlags::SolidColor);
    // The camera starts disabled, so a freshly built stage draws nothing through it until it is
    // enabled.
    camera->set_enabled(false);
    root.AddComponent<PetShow>();
}

// Registers the three assets a pet id has; id 2 gives "Sync/Sync_Pet2/Model" and so on. The
// patterns must match PetMgr::ModelPath, PetMgr::EffectPath and PetModel::ExtraRewardPath, or the
// loads ask for paths nobody registered.
template <class Species>
void RegisterSpecies(int id) {
    engine::assets::PrefabRegistry::Register(FormatText("Sync/Sync_Pet{0}/Model", id), &BuildModel<Species>);
    engine::assets::PrefabRegistry::Register(FormatText("Sync/Sync_Pet{0}/Effect", id), &BuildEffect);
    engine::assets::PrefabRegistry::Register(FormatText("Sync/Sync_Pet{0}/ExtraReward", id), &BuildExtraReward);
}

}  // namespace

// Makes a new controller on each call. The names are the triggers PetModel fires, and "Happy" is
// also the state name IsPlayingHappy tests, so a rename has to be made in both places.
std::shared_ptr<AnimatorController> PetMotionController() {
    auto controller = std::make_shared<AnimatorController>("PetMotion");
    const std::pair<const char*, float> motions[] = {{"Idle", 2}, {"Happy", 1.5f}, {"Swim", 2}, {"Special", 1.5f},
                                                     {"Skill", 1.5f}};
    for (auto [name, length] : motions) {
        controller->parameters.push_back({name, engine::anim::AnimatorControllerParameterType::Trigger, 0, 0, false});
        // The std::string makes this compare the text; two const char pointers would compare
        // addresses.
        if (std::string(name) != "Idle") {
            engine::anim::AddTriggerMotion(*controller, name, length);
            continue;
        }
        // Idle loops, so it has no way back of its own.
        engine::anim::AddTriggeredState(*controller, {name, length, true, {}});
    }
    controller->defaultState = "Idle";
    controller->Validate();
    return controller;
}

// The number given for a species must equal the id its model carries, since LoadExtraModel builds
// the reward's path from that id.
void RegisterPetPrefabs() {
    RegisterSpecies<GoldFish>(1);
    RegisterSpecies<ElectricEel>(2);
    RegisterSpecies<Turtle>(3);
    RegisterSpecies<Octopus>(4);
    RegisterSpecies<Starfish>(5);
    RegisterSpecies<Shark>(6);
    RegisterSpecies<SnowBall>(7);
    // The shell lies in pet 6's folder but has a path of its own, with no effect or extra reward
    // registered beside it.
    engine::assets::PrefabRegistry::Register("Sync/Sync_Pet6/sharkShell", &BuildModel<SharkShell>);
    engine::assets::PrefabRegistry::Register(FormatText(Starfish::RepairEffectPath, PetID::starFish), &BuildEffect);
    // This path has no pet id: it is PetModel::ExtraEffectPath, shared by the extra rewards of all
    // species.
    engine::assets::PrefabRegistry::Register("Sync/Sync_Pet/Effect", &BuildEffect);
    engine::assets::PrefabRegistry::Register(PetShow::StagePath, &BuildStage);
}

}  // namespace game::pet
