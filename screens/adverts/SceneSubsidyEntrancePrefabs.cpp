/*
 * Turns data into scene-subsidy entrance buttons. Registration binds one prefab name to
 * BuildGroup, which prepares the root and its anchor, reads the "entrances" list and calls
 * BuildSceneSubsidyEntrance per element, adding the results to the anchor's list in data order.
 * The same function is public, so a single entrance can be built without a group. Malformed group
 * data throws std::runtime_error, while a direct call answers an unknown kind with null.
 */
#include "screens/adverts/SceneSubsidyEntrancePrefabs.h"

#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "assets/SkeletonGraphic.h"
#include "engine/GameObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "features/reward/PropFlyDestinationAnchor.h"
#include "screens/adverts/SceneSubsidyEntrance.h"
#include "screens/adverts/SceneSubsidyEntranceAnchor.h"

namespace game {

namespace {

using engine::GameObject;
using json = nlohmann::json;

constexpr engine::Vector2 kEntranceSize{160, 160};

// The button is looked up on the object itself, so `go` has to come from
// PrefabBuilder::ButtonChild, as it does in BuildSceneSubsidyEntrance.
template <class E>
E* AddEntrance(GameObject& go, const std::string& sceneType) {
    auto* entrance = go.AddComponent<E>();
    entrance->_sceneType = sceneType;
    entrance->_button = &PrefabBuilder::ButtonOf(go);
    return entrance;
}

// The child's name and both animation names come from SceneSubsidyEntrance_Storage's own
// constants, so a rename there carries over to what is built here.
void BuildStorageSpine(GameObject& entrance) {
    GameObject& spine = PrefabBuilder::Child(entrance, SceneSubsidyEntrance_Storage::SpineName, kEntranceSize);
    auto data = std::make_shared<engine::anim::SkeletonData>("SceneSubsidyStorage");
    data->animations.push_back({SceneSubsidyEntrance_Storage::OpenAnimation, 0.6f, {}});
    data->animations.push_back({SceneSubsidyEntrance_Storage::LoopAnimation, 1.0f, {}});
    spine.AddComponent<SkeletonGraphic>()->set_skeletonDataAsset(data);
    spine.AddComponent<PropFlyDestinationAnchor>()->_destination = PushRewardInfo::PropFlyDestination::SceneSubsidyStorage;
}

// The fallback covers a missing key only. A key that is present with another type throws, null
// included, and an empty text is returned as it is.
std::string Text(const json& item, const char* key, const std::string& fallback = {}) {
    if (!item.contains(key)) return fallback;
    if (!item[key].is_string()) throw std::runtime_error(std::string("\"") + key + "\" is a text");
    return item[key].get<std::string>();
}

void BuildGroup(GameObject& root, const json& data) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({kEntranceSize.x, kEntranceSize.y});
    auto* anchor = root.AddComponent<SceneSubsidyEntranceAnchor>();
    // Data that is no object, or has no "entrances", gives a root with an empty anchor list; an
    // "entrances" of another type passes through value() and is refused by the next check.
    const json entrances = data.is_object() ? data.value("entrances", json::array()) : json::array();
    if (!entrances.is_array()) throw std::runtime_error("\"entrances\" is a list");
    for (const json& item : entrances) {
        if (!item.is_object()) throw std::runtime_error("an entrance is {\"name\", \"kind\", \"sceneType\"}");
        // An omitted name takes the kind: {"kind": "Lottery"} gives a button called "Lottery", and
        // {} gives one called "Scene" with an empty scene type.
        const std::string kind = Text(item, "kind", "Scene");
        SceneSubsidyEntrance* entrance =
            BuildSceneSubsidyEntrance(root, kind, Text(item, "name", kind), Text(item, "sceneType"));
        if (!entrance) throw std::runtime_error("no entrance kind \"" + kind + "\"");
        anchor->_entranceList.emplace_back(entrance);
    }
}

}  // namespace

SceneSubsidyEntrance* BuildSceneSubsidyEntrance(GameObject& parent, const std::string& kind, const std::string& name,
                                                const std::string& sceneType) {
    // Checked before the button is created, so an unknown kind leaves no stray child under the
    // parent. A new kind has to be added here as well as to the branches below, or it is refused.
    if (kind != "Scene" && kind != "Lottery" && kind != "RecoverPetEnergy" && kind != "Storage") return nullptr;
    GameObject& go = PrefabBuilder::ButtonChild(parent, name, kEntranceSize);
    if (kind == "Lottery") {
        GameObject& redPoint = PrefabBuilder::ImageChild(go, "RedPoint", {30, 30});
        auto* entrance = AddEntrance<SceneSubsidyEntrance_Lottery>(go, sceneType);
        entrance->_redPoint = &redPoint;
        return entrance;
    }
    if (kind == "RecoverPetEnergy") return AddEntrance<SceneSubsidyEntrance_RecoverPetEnergy>(go, sceneType);
    if (kind == "Storage") {
        BuildStorageSpine(go);
        return AddEntrance<SceneSubsidyEntrance_Storage>(go, sceneType);
    }
    return AddEntrance<SceneSubsidyEntrance>(go, sceneType);
}

void RegisterSceneSubsidyEntrancePrefabs() {
    engine::assets::PrefabRegistry::Register("Advertising/SceneSubsidyEntrances", &BuildGroup);
}

}  // namespace game
