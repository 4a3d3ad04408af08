/*
 * Builds two window prefabs in code: object trees whose parts come from PrefabBuilder and whose
 * skeleton and animator come from the "BrokeProtect" bundle, picked by names in a JSON object.
 * RegisterBrokeProtectPrefabs hands both builders to the registry, which keys them by asset path.
 * Both builders load their asset before they touch the root, so a missing key throws while the
 * root is still bare.
 */
#include "screens/slot/BrokeProtectPrefabs.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/LoadedBundleAsset.h"
#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "features/slot/spin/BrokeProtect.h"
#include "features/social/HeadImage.h"
#include "screens/slot/UIBrokeProtect.h"
#include "ui/WindowIds.h"
#include "ui/PrefabParts.h"

namespace game::slot {

namespace {

using engine::GameObject;
using PrefabBuilder::ButtonChild;
using PrefabBuilder::Child;
using PrefabBuilder::WindowRoot;

template <class T>
std::shared_ptr<T> BundleAsset(const std::string& name) {
    return LoadedBundleAsset<T>(name, "BrokeProtect");
}

// The contains check must come before data[key]: on a const json, operator[] with an absent key is
// undefined behaviour instead of an exception.
std::string Field(const nlohmann::json& data, const char* key) {
    if (!data.is_object() || !data.contains(key) || !data[key].is_string())
        throw std::runtime_error(std::string("BrokeProtect: no \"") + key + "\"");
    return data[key].get<std::string>();
}

// Data: {"chest": <SkeletonData with "box1", "box2" and "box3">}.
void BuildChestWindow(GameObject& root, const nlohmann::json& data) {
    static_assert(WindowFitsIdV<UIBrokeProtect, WinID::UIBrokeProtect>);
    auto skeleton = BundleAsset<engine::anim::SkeletonData>(Field(data, "chest"));
    // Checking the names here makes a chest without, say, "box2" fail while the prefab is built,
    // with the name in the message.
    for (const char* name : {"box1", "box2", "box3"})
        if (!skeleton->FindAnimation(name))
            throw std::runtime_error("BrokeProtect: the chest has no animation '" + std::string(name) + "'");
    WindowRoot(root);
    GameObject& chest = Child(root, "Chest", {600, 600});
    chest.AddComponent<engine::anim::SkeletonGraphic>()->set_skeletonDataAsset(skeleton);
    // The press that opens the chest lies over it: the chest is what it shows.
    ButtonChild(root, "BtnCheck", {600, 600}).GetComponent<engine::ui::Image>()->set_color({0, 0, 0, 0});
    PrefabBuilder::ScalePopup(root);
    root.AddComponent<UIBrokeProtect>()->_destroyAtClose = true;
}

// Data: {"animator": <AnimatorController whose default state raises "OnShowBuildEffect"
// (int: the building) for the buildings in turn and then "OnEffectFinish">}.
void BuildScene(GameObject& root, const nlohmann::json& data) {
    auto controller = BundleAsset<engine::anim::AnimatorController>(Field(data, "animator"));
    WindowRoot(root);
    GameObject& heads = Child(root, "Heads", {1000, 200});
    for (int i = 0; i < BrokeProtect::HeadCount; ++i) {
        // Names count from 1 while i counts from 0, so the children run from "Head1" to "Head"
        // plus HeadCount.
        GameObject& head = Child(heads, "Head" + std::to_string(i + 1), {120, 120});
        head.AddComponent<engine::ui::Image>();
        head.AddComponent<HeadImage>();
    }
    GameObject& anim = Child(root, "Anim", {0, 0});
    anim.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(controller);
    root.AddComponent<BrokeProtect>();
    // The receiver sits on the same object as the Animator, while BrokeProtect sits on the root
    // above it.
    anim.AddComponent<BrokeProtectAniReceiver>();
}

}  // namespace

void RegisterBrokeProtectPrefabs() {
    engine::assets::PrefabRegistry::Register(UIBrokeProtect::AssetPath, &BuildChestWindow);
    engine::assets::PrefabRegistry::Register(BrokeProtect::AssetPath, &BuildScene);
}

}  // namespace game::slot
