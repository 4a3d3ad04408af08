/*
 * Builds the energy bottle's prefab in code instead of loading it. Registration ties the
 * entrance's asset path to BuildBottle, which creates the child nodes, gives the bottle its
 * animator controller and hands the nodes to the entrance component.
 */
#include "features/adverts/EnergyBottlePrefab.h"

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TriggerMotion.h"
#include "engine/assets/Prefab.h"
#include "features/adverts/AdvertisingEnergyBottleEntrance.h"
#include "state/Button3D.h"

namespace game {

namespace {

using engine::anim::AnimatorController;
using Entrance = AdvertisingEnergyBottleEntrance;

std::shared_ptr<AnimatorController> BottleController() {
    auto controller = std::make_shared<AnimatorController>("EnergyBottle");
    controller->clips.push_back({"Idle", 1, true, {}});
    controller->states.push_back({"Idle", "Idle", 1});
    // The trigger names are the entrance's own constants, so the controller and the code that
    // fires the triggers cannot drift apart. The numbers are the motions' lengths in seconds.
    const std::pair<const char*, float> motions[] = {{Entrance::ANI_SHOW, 0.5f}, {Entrance::ANI_CLICK, 0.3f}};
    for (auto [trigger, seconds] : motions) {
        // The trigger parameter is declared before the motion that refers to it by name.
        controller->parameters.push_back({trigger, engine::anim::AnimatorControllerParameterType::Trigger, 0, 0, false});
        engine::anim::AddTriggerMotion(*controller, trigger, seconds);
    }
    controller->defaultState = "Idle";
    // Validated last, once the clips, states, parameters and default state are all in place.
    controller->Validate();
    return controller;
}

void BuildBottle(engine::GameObject& root, const nlohmann::json& /*data*/) {
    engine::GameObject& bottle = PrefabBuilder::Node(root, "Bottle");
    bottle.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(BottleController());
    engine::GameObject& effect = PrefabBuilder::Node(root, "IdleEffect");
    effect.AddComponent<engine::anim::ParticleSystem>();
    engine::GameObject& button = PrefabBuilder::Node(root, "Button");
    button.AddComponent<engine::BoxCollider>()->set_size({1.5f, 2, 1.5f});
    button.AddComponent<Button3D>();
    auto* entrance = root.AddComponent<Entrance>();
    // The entrance gets pointers to the nodes made for this root, so each built bottle drives its
    // own children.
    entrance->_bottleGo = &bottle;
    entrance->_idleEffectGO = &effect;
}

}  // namespace

void RegisterEnergyBottlePrefab() { engine::assets::PrefabRegistry::Register(Entrance::AssetPath, &BuildBottle); }

}  // namespace game
