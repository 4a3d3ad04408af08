#include "features/adverts/EnergyBottlePrefab.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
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
    controller->clips.push_back({Entrance::ANI_SHOW, 0.5f, false, {}});
    controller->clips.push_back({Entrance::ANI_CLICK, 0.3f, false, {}});
    controller->states.push_back({"Idle", "Idle", 1});
    for (const char* trigger : {Entrance::ANI_SHOW, Entrance::ANI_CLICK}) {
        controller->parameters.push_back({trigger, engine::anim::AnimatorControllerParameterType::Trigger, 0, 0, false});
        controller->states.push_back({trigger, trigger, 1});
        AnimatorController::Transition to;
        to.to = trigger;
        to.conditions.push_back({trigger, engine::anim::AnimatorConditionMode::If, 0});
        controller->transitions.push_back(to);
        AnimatorController::Transition back;
        back.from = trigger;
        back.to = "Idle";
        back.hasExitTime = true;
        controller->transitions.push_back(back);
    }
    controller->defaultState = "Idle";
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
    entrance->_bottleGo = &bottle;
    entrance->_idleEffectGO = &effect;
}

}  // namespace

void RegisterEnergyBottlePrefab() { engine::assets::PrefabRegistry::Register(Entrance::AssetPath, &BuildBottle); }

}  // namespace game
