#include "assets/AssetsStartup.h"

#include <nlohmann/json.hpp>

#include "assets/GlobalAssets.h"
#include "assets/TopTip.h"
#include "core/CoreContext.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

using engine::ui::RectTransform;

float Number(const nlohmann::json& data, const char* key, float fallback) {
    return data.is_object() && data.contains(key) && data[key].is_number() ? data[key].get<float>() : fallback;
}

RectTransform* Child(engine::GameObject& parent, const char* name, engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent.transform());
    auto* rect = go->AddComponent<RectTransform>();
    rect->set_sizeDelta(size);
    return rect;
}

void BuildTopTip(engine::GameObject& root, const nlohmann::json& data) {
    const float maskWidth = Number(data, "maskWidth", 560);
    auto* rootRect = root.AddComponent<RectTransform>();
    rootRect->set_anchorMin({0.5f, 1});
    rootRect->set_anchorMax({0.5f, 1});
    rootRect->set_sizeDelta({maskWidth + 40, 80});

    RectTransform* panel = Child(root, "Panel", {maskWidth + 40, 80});
    panel->set_anchoredPosition({0, TopTip::HiddenY});
    RectTransform* mask = Child(panel->gameObject(), "Mask", {maskWidth, 60});
    mask->gameObject().AddComponent<engine::ui::RectMask2D>();
    // Anchored at the frame's left edge, so a scroll of the overflow ends flush right.
    RectTransform* textRect = Child(mask->gameObject(), "Text", {maskWidth, 60});
    textRect->set_anchorMin({0, 0.5f});
    textRect->set_anchorMax({0, 0.5f});
    textRect->set_pivot({0, 0.5f});
    auto* text = textRect->gameObject().AddComponent<engine::ui::Text>();
    text->set_fontSize(static_cast<int>(Number(data, "fontSize", 28)));
    text->set_alignment(engine::ui::TextAnchor::MiddleCenter);

    RectTransform* button = Child(root, "ClickBtn", {maskWidth + 40, 80});
    auto* image = button->gameObject().AddComponent<engine::ui::Image>();
    image->set_color({1, 1, 1, 0});
    button->gameObject().AddComponent<engine::ui::Button>();

    root.AddComponent<TopTip>();
}

// The launch cache's root; its object cache is the interface framework's to add.
void BuildLaunchCache(engine::GameObject&, const nlohmann::json&) {}

}  // namespace

void RegisterAssetPrefabs() {
    engine::assets::PrefabRegistry::Register(TopTip::PrefabPath, &BuildTopTip);
    engine::assets::PrefabRegistry::Register(GlobalAssets::LaunchCachePath, &BuildLaunchCache);
}

void InitializeAssets() {
    RegisterAssetPrefabs();
    CoreContext::Source source;
    source.ShowTopTip = [](const std::string& message, float seconds) { TopTip::ShowTopTip(message, seconds); };
    CoreContext::Install(std::move(source));
}

}  // namespace game
