/*
 * Builds two object trees in code, a popup window and a small world scene with three miners, and
 * registers a builder for each under the asset path its owning class declares. Both builders
 * receive an empty root and ignore their JSON argument, so the layout depends only on the
 * constants here. Each adds child objects first and attaches the controlling component to the root
 * last.
 */
#include "screens/main/CoinMinePrefabs.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "core/Language.h"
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
#include "screens/main/UISavingPot.h"
#include "ui/PrefabParts.h"

namespace game {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

// Laid out top to bottom, so no text lies over a button and takes its taps.
void BuildWindow(GameObject& root, const nlohmann::json& /*data*/) {
    WindowRoot(root);
    GameObject& container = Child(root, "Container", {900, 1400});
    At(LabelledButton(container, "CloseBtn", "X", {80, 80}), {390, 630});
    GameObject& claim = At(LabelledButton(container, "ClaimBtn", "", {300, 100}, 30), {0, -300});
    // The button is made with an empty caption; the text comes from this language key instead. The
    // lookup depends on LabelledButton naming its caption child "Text".
    claim.transform().Find("Text")->gameObject().AddComponent<Language>()->key = "Common.claimReward";
    GameObject& upgrade = At(LabelledButton(container, "LevelUpgrade", "", {200, 90}, 30), {0, -450});
    upgrade.transform().Find("Text")->gameObject().AddComponent<Language>()->key = "UI.MapGold.UpgradeBtn";
    At(LabelledButton(container, "HelpBtn", "?", {80, 80}), {-390, 630});
    GameObject& slider = Child(container, "Slider", {700, 50});
    At(slider, {0, 300});
    auto* fill = Child(slider, "Fill", {700, 50}).AddComponent<engine::ui::Image>();
    // A horizontal fill shows the level as a share of the image's width, so the 700-wide rect
    // itself need not be resized.
    fill->set_type(engine::ui::Image::Type::Filled);
    fill->set_fillMethod(engine::ui::Image::FillMethod::Horizontal);
    At(TextChild(container, "GoldCanClaim", {400, 60}, {.fontSize = 40}).gameObject(), {0, 400});
    At(TextChild(container, "OutputOneday", {500, 40}, {.fontSize = 26}).gameObject(), {0, 200});
    At(TextChild(container, "MaxGold", {500, 40}, {.fontSize = 26}).gameObject(), {0, 140});
    GameObject& particle = Child(container, "ClaimParticle", {200, 200});
    // Same position as GoldCanClaim, so the burst is centred on the amount.
    At(particle, {0, 400});
    particle.AddComponent<engine::anim::ParticleSystem>();
    // Its children are placed relative to this panel, not the container. It has its own
    // "CloseBtn", so a search for that name must start from the right parent.
    GameObject& detail = Child(container, "LevelDetail", {700, 600});
    At(LabelledButton(detail, "CloseBtn", "X", {80, 80}), {290, 240});
    GameObject& levelUp = At(LabelledButton(detail, "LevelUpBtn", "", {260, 90}, 30), {0, -230});
    levelUp.transform().Find("Text")->gameObject().AddComponent<Language>()->key = "UI.MapGold.UpgradeBtn";
    // Two columns of 300-wide texts centred at -170 and 170 span -320 to -20 and 20 to 320, which
    // leaves a gap of 40 and stays inside the 700-wide panel.
    const std::pair<const char*, engine::Vector2> rows[] = {
        {"Price", {0, 180}},         {"CurLevel", {-170, 110}},  {"NextLevel", {170, 110}},
        {"CurOutput", {-170, 50}},   {"NextOutput", {170, 50}},  {"CurMaxGold", {-170, -10}}};
    for (const auto& [name, at] : rows) At(TextChild(detail, name, {300, 40}, {.fontSize = 26}).gameObject(), at);
    // Fills the cell beside CurMaxGold; the wrapper has the text's own size, so the row still
    // lines up.
    GameObject& next = Child(detail, "MaxGoldContainer", {300, 40});
    At(next, {170, -10});
    TextChild(next, "NextMaxGold", {300, 40}, {.fontSize = 26});
    ScalePopup(root);
    root.AddComponent<UISavingPot>()->_destroyAtClose = true;
}

void BuildScene(GameObject& root, const nlohmann::json& /*data*/) {
    GameObject& wood = *GameObject::Create("Wood", &root.transform());
    GameObject::Create("Gold", &wood.transform())->transform().set_localPosition({0, 0.05f, 0});
    GameObject::Create("Particle", &root.transform())->AddComponent<engine::anim::ParticleSystem>();
    GameObject& row = *GameObject::Create("Miners", &root.transform());
    // Names count from 1 while offsets count from 0: Miner1 stands at x 0, Miner2 at 0.05, Miner3
    // at 0.1.
    for (int i = 0; i < 3; ++i) {
        GameObject& miner = *GameObject::Create("Miner" + std::to_string(i + 1), &row.transform());
        miner.transform().set_localPosition({0.05f * static_cast<float>(i), 0, 0});
        miner.AddComponent<engine::SpriteRenderer>();
        GameObject::Create("SleepingSign", &miner.transform());
        GameObject::Create("WorkShadow", &miner.transform());
        GameObject::Create("LevelUp", &miner.transform())->AddComponent<engine::anim::ParticleSystem>();
        miner.AddComponent<Miners>();
    }
    // Attached after the loop, when all three miners already carry their Miners component.
    root.AddComponent<SavingPotObject>();
}

}  // namespace

void RegisterCoinMinePrefabs() {
    engine::assets::PrefabRegistry::Register(UISavingPot::AssetPath, &BuildWindow);
    engine::assets::PrefabRegistry::Register(SavingPotMgr::ScenePath, &BuildScene);
}

}  // namespace game
