/*
 * Builds the skill bar, its option and the trial-card window in code, and registers each builder
 * under its asset path. A builder gets a root and the asset's JSON data, adds the named children,
 * then puts the scripts on the root. Icon names in the data become sprites through PetIconSprites,
 * which searches only bundles already loaded, so the icons' bundles have to be in before a builder
 * runs.
 */
#include "screens/pet/PetUIPrefabs.h"

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "core/KTDebug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "screens/pet/UIGainPetTrailCard.h"
#include "screens/pet/UIPetManaBottleController.h"
#include "screens/pet/UISkillPet.h"
#include "screens/pet/UISkillSelector.h"
#include "ui/Popup.h"
#include "ui/WindowIds.h"

namespace game::pet {

// Tries the names in their order and returns just the sprites it found, so the list can be shorter
// than the data's. An absent key or a value that is no array gives an empty list.
std::vector<std::shared_ptr<engine::assets::Sprite>> PetIconSprites(const nlohmann::json& data, const char* key) {
    std::vector<std::shared_ptr<engine::assets::Sprite>> sprites;
    // The order of the tests matters: operator[] on a const json needs an object that has the key,
    // so contains has to pass before data[key] is read.
    if (!data.is_object() || !data.contains(key) || !data[key].is_array()) return sprites;
    for (const nlohmann::json& name : data[key]) {
        if (!name.is_string()) continue;
        std::shared_ptr<engine::assets::Sprite> sprite;
        // The first bundle that yields a sprite wins. An entry of another kind under the same name
        // is passed over, and a failed load leaves sprite null, so the search goes on to the next
        // bundle.
        for (const auto& bundle : engine::assets::AssetBundle::GetAllLoadedAssetBundles()) {
            const engine::assets::BundleEntry* entry = bundle->Find(name.get<std::string>());
            if (entry && entry->kind == engine::assets::AssetKind::Sprite &&
                (sprite = bundle->LoadAsset<engine::assets::Sprite>(name.get<std::string>())))
                break;
        }
        if (sprite) {
            sprites.push_back(std::move(sprite));
        } else {
            KTDebug::LogWarning("PetUIPrefabs", "no pet icon \"" + name.get<std::string>() + "\"");
        }
    }
    return sprites;
}

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

std::vector<std::shared_ptr<engine::assets::Sprite>> Sprites(const nlohmann::json& data, const char* key) {
    return PetIconSprites(data, key);
}

// Sets no size on the root, since the trial card passes in a child already made 120 by 120.
void BuildOption(GameObject& root, const nlohmann::json& data) {
    ButtonChild(root, "btn", {120, 120});
    ImageChild(root, "icon", {96, 96});
    ImageChild(root, "effect", {140, 140});
    ImageChild(root, "lock", {40, 48});
    TextChild(root, "experienceTime", {140, 30});
    root.AddComponent<UISkillPet>()->icons = Sprites(data, "icons");
}

void BuildSelector(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({720, 420});
    ImageChild(root, "bg", {720, 420});
    GameObject& content = Child(root, "content", {680, 300});
    TextChild(content, "desc1", {600, 40});
    TextChild(content, "desc2", {600, 40});
    TextChild(content, "unlockTip", {600, 60});
    ImageChild(content, "specialCDNImg", {600, 120});
    GameObject& useHeart = Child(content, "useHeart", {680, 200});
    GameObject& freeFeed = ButtonChild(useHeart, "freeFeedBtn", {200, 80});
    TextChild(freeFeed, "freeHeartNum", {180, 30});
    TextChild(freeFeed, "freeHeartTime", {180, 30});
    GameObject& feed = ButtonChild(useHeart, "feedBtn", {200, 80});
    TextChild(feed, "heartNum", {180, 30});
    GameObject& bottle = Child(useHeart, "mana", {100, 160});
    ImageChild(bottle, "mana", {100, 160});
    ImageChild(bottle, "wave", {200, 20});
    TextChild(bottle, "manaValue", {100, 30});
    bottle.AddComponent<UIPetManaBottleController>();
    GameObject& experience = Child(useHeart, "experience", {300, 40});
    TextChild(experience, "experienceTimeCount", {300, 40});
    ImageChild(content, "locked", {80, 80});
    LabelledButton(content, "closeBtn", "X", {60, 60});
    // Stays empty here: the options are an asset of their own, registered under ItemPath.
    Child(root, "petSocket", {700, 130});
    ImageChild(root, "rotateEffect", {200, 200});
    ImageChild(root, "chargeSpine", {200, 200});
    root.AddComponent<Popup>()->isPopup = false;
    root.AddComponent<UISkillSelector>();
}

void BuildTrailCard(GameObject& root, const nlohmann::json& data) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({800, 900});
    GameObject& hide = Child(root, "hideItems", {800, 900});
    ImageChild(hide, "light", {600, 600});
    TextChild(hide, "title", {600, 60}, {.text = std::string("Pet trial card")});
    ImageChild(root, "rewardImg", {200, 260});
    TextChild(root, "rewardPropertyName", {600, 50});
    TextChild(root, "rewardTime", {600, 40});
    LabelledButton(root, "confirmBtn", "OK", {260, 90}, 30);
    // The card's option comes from the same builder and the same "icons" data as the bar's, so a
    // child renamed there changes in both.
    GameObject& option = Child(root, "UISkillPet", {120, 120});
    option.transform().set_localPosition({0, -260, 0});
    BuildOption(option, data);
    auto controller = std::make_shared<engine::anim::AnimatorController>("UIGainPetTrailCard");
    controller->clips.push_back({"Open", 0.5f, false, {}});
    controller->states.push_back({"Open", "Open", 1});
    // The one state is also the default, so the opening needs no trigger and none is declared.
    controller->defaultState = "Open";
    controller->Validate();
    root.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(controller);
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UIGainPetTrailCard>();
}

}  // namespace

static_assert(WindowFitsIdV<UIGainPetTrailCard, WinID::UIGainPetTrailCard>);

// Stores only the builders; nothing is built yet. It also registers the seabed's windows, so one
// call covers both sets.
void RegisterPetUIPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register(UISkillSelector::AssetPath, &BuildSelector);
    PrefabRegistry::Register(UISkillSelector::ItemPath, &BuildOption);
    PrefabRegistry::Register("Pet/UIGainPetTrailCard", &BuildTrailCard);
    RegisterPetWindowPrefabs();
}

}  // namespace game::pet
