/*
 * Builds the coin mine's window and its 3D scene as object trees in code and registers each
 * builder under an asset path. Loading such a path then yields the tree, which is how SavingPotMgr
 * gets the scene it instantiates. Neither builder reads the JSON it is handed, so names, sizes and
 * positions are all fixed here.
 */
#include "features/main/coinmine/CoinMinePrefabs.h"

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/main/coinmine/SavingPotMgr.h"
#include "features/main/coinmine/SavingPotObject.h"
#include "features/main/coinmine/UISavingPot.h"

namespace game {

namespace {

using engine::GameObject;
using PrefabBuilder::ButtonChild;
using PrefabBuilder::Child;
using PrefabBuilder::TextChild;

// The tree hangs under "Container" in a 1080 by 1920 root. Child names form the paths by which a
// part can be found, so renaming or moving one affects whatever looks it up.
void BuildWindow(GameObject& root, const nlohmann::json& /*data*/) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1920});
    GameObject& container = Child(root, "Container", {900, 1400});
    ButtonChild(container, "CloseBtn", {80, 80});
    TextChild(ButtonChild(container, "ClaimBtn", {300, 100}), "Text", {300, 100}, {.fontSize = 30});
    ButtonChild(container, "LevelUpgrade", {200, 90});
    ButtonChild(container, "HelpBtn", {80, 80});
    GameObject& slider = Child(container, "Slider", {700, 50});
    auto* fill = Child(slider, "Fill", {700, 50}).AddComponent<engine::ui::Image>();
    // A filled image shows progress by its fill amount along the horizontal axis, so the bar's
    // rectangle keeps its full 700 width.
    fill->set_type(engine::ui::Image::Type::Filled);
    fill->set_fillMethod(engine::ui::Image::FillMethod::Horizontal);
    TextChild(container, "GoldCanClaim", {400, 60}, {.fontSize = 40});
    TextChild(container, "OutputOneday", {500, 40}, {.fontSize = 26});
    TextChild(container, "MaxGold", {500, 40}, {.fontSize = 26});
    Child(container, "ClaimParticle", {200, 200}).AddComponent<engine::anim::ParticleSystem>();
    GameObject& detail = Child(container, "LevelDetail", {700, 600});
    // This is the second "CloseBtn" in the window; only its place under "LevelDetail" tells it
    // from the one directly under "Container".
    ButtonChild(detail, "CloseBtn", {80, 80});
    ButtonChild(detail, "LevelUpBtn", {260, 90});
    for (const char* name : {"Price", "CurLevel", "NextLevel", "CurOutput", "NextOutput", "CurMaxGold"})
        TextChild(detail, name, {300, 40}, {.fontSize = 26});
    // Unlike the six texts above, this one sits one level deeper, in a container of its own, so
    // its path has an extra step.
    TextChild(Child(detail, "MaxGoldContainer", {300, 40}), "NextMaxGold", {300, 40}, {.fontSize = 26});
    // The window's component goes on last, when the tree below it is complete.
    root.AddComponent<UISavingPot>();
}

void BuildScene(GameObject& root, const nlohmann::json& /*data*/) {
    GameObject& wood = *GameObject::Create("Wood", &root.transform());
    GameObject::Create("Gold", &wood.transform())->transform().set_localPosition({0, 0.05f, 0});
    GameObject::Create("Particle", &root.transform())->AddComponent<engine::anim::ParticleSystem>();
    GameObject& row = *GameObject::Create("Miners", &root.transform());
    for (int i = 0; i < 3; ++i) {
        // Names count from 1 while positions count from 0: Miner1 stands at x 0, Miner2 at 0.05
        // and Miner3 at 0.1.
        GameObject& miner = *GameObject::Create("Miner" + std::to_string(i + 1), &row.transform());
        miner.transform().set_localPosition({0.05f * static_cast<float>(i), 0, 0});
        miner.AddComponent<engine::SpriteRenderer>();
        GameObject::Create("SleepingSign", &miner.transform());
        GameObject::Create("WorkShadow", &miner.transform());
        GameObject::Create("LevelUp", &miner.transform())->AddComponent<engine::anim::ParticleSystem>();
        miner.AddComponent<Miners>();
    }
    root.AddComponent<SavingPotObject>();
}

}  // namespace

// Has to run before the mine is opened, since SavingPotMgr::PrepareRsc loads the scene by the same
// ScenePath constant.
void RegisterCoinMinePrefabs() {
    engine::assets::PrefabRegistry::Register(UISavingPot::AssetPath, &BuildWindow);
    engine::assets::PrefabRegistry::Register(SavingPotMgr::ScenePath, &BuildScene);
}

}  // namespace game
