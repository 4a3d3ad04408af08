#include "assets/AssetsStartup.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "state/IClickSound.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "assets/AudioPlayer.h"
#include "assets/CurveRecord.h"
#include "assets/DolphinMgr.h"
#include "assets/GlobalAssets.h"
#include "assets/ObjectCache.h"
#include "assets/PrefabBuilder.h"
#include "assets/ScreenAdaptiver.h"
#include "assets/SpriteAssets.h"
#include "assets/SpriteCache.h"
#include "assets/TopTip.h"
#include "core/INotices.h"
#include "core/Services.h"
#include "core/KTDebug.h"
#include "engine/GameObject.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFile.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

using engine::ui::RectTransform;

// A number of a bundle's prefab entry, within what the element can take: one beyond
// (2e71 for a font size) refuses the entry rather than overflowing its conversion.
float Number(const nlohmann::json& data, const char* key, float fallback, double least, double most) {
    if (!data.is_object() || !data.contains(key) || !data[key].is_number()) return fallback;
    const double value = data[key].get<double>();
    if (!(value >= least && value <= most))
        throw engine::assets::BundleError(std::string("prefab entry \"") + key + "\": " + data[key].dump() +
                                          " is outside " + nlohmann::json(least).dump() + " to " +
                                          nlohmann::json(most).dump());
    return static_cast<float>(value);
}

void BuildTopTip(engine::GameObject& root, const nlohmann::json& data) {
    const float maskWidth = Number(data, "maskWidth", 560, 0, 100000);
    auto* rootRect = root.AddComponent<RectTransform>();
    rootRect->set_anchorMin({0.5f, 1});
    rootRect->set_anchorMax({0.5f, 1});
    // It hangs from the screen's top edge: the shown tip and the button over it lie on the
    // screen, the hidden place of the panel above it.
    rootRect->set_pivot({0.5f, 1});
    rootRect->set_sizeDelta({maskWidth + 40, 80});

    using PrefabBuilder::Child;
    using PrefabBuilder::Rect;
    engine::GameObject& panel = Child(root, "Panel", {maskWidth + 40, 80});
    Rect(panel).set_anchoredPosition({0, TopTip::HiddenY});
    engine::GameObject& mask = Child(panel, "Mask", {maskWidth, 60});
    mask.AddComponent<engine::ui::RectMask2D>();
    // Anchored at the frame's left edge, so a scroll of the overflow ends flush right.
    engine::GameObject& textObject = Child(mask, "Text", {maskWidth, 60});
    RectTransform& textRect = Rect(textObject);
    textRect.set_anchorMin({0, 0.5f});
    textRect.set_anchorMax({0, 0.5f});
    textRect.set_pivot({0, 0.5f});
    auto* text = textObject.AddComponent<engine::ui::Text>();
    text->set_fontSize(static_cast<int>(Number(data, "fontSize", 28, 1, 1000)));
    text->set_alignment(engine::ui::TextAnchor::MiddleCenter);

    engine::GameObject& button = Child(root, "ClickBtn", {maskWidth + 40, 80});
    auto* image = button.AddComponent<engine::ui::Image>();
    image->set_color({1, 1, 1, 0});
    button.AddComponent<engine::ui::Button>();

    root.AddComponent<TopTip>();
}

const engine::assets::AssetType* TypeOf(engine::assets::AssetKind kind) {
    using namespace engine::assets;
    switch (kind) {
        case AssetKind::Prefab: return &Prefab::Type();
        case AssetKind::Texture2D: return &Texture2D::Type();
        case AssetKind::Sprite: return &Sprite::Type();
        case AssetKind::Font: return &Font::Type();
        case AssetKind::TextAsset: return &TextAsset::Type();
        case AssetKind::Material: return &Material::Type();
        default: return nullptr;
    }
}

// An entry names an asset of a loaded bundle (the cache's own, which is loading it, or
// one of its dependencies); the first bundle that holds the name gives it.
std::optional<ObjectCache::CacheResource> Resolve(const std::string& name, const std::string& assetName) {
    for (const auto& bundle : engine::assets::AssetBundle::GetAllLoadedAssetBundles()) {
        const engine::assets::BundleEntry* entry = bundle->Find(assetName);
        const engine::assets::AssetType* type = entry ? TypeOf(entry->kind) : nullptr;
        if (!type) continue;
        std::shared_ptr<engine::assets::Asset> asset = bundle->LoadAsset(assetName, *type);
        if (!asset) return std::nullopt;
        if (auto prefab = engine::assets::AssetCast<engine::assets::Prefab>(asset))
            return ObjectCache::CacheResource{name, prefab->gameObject(), asset};
        return ObjectCache::CacheResource{name, asset, nullptr};
    }
    return std::nullopt;
}

// The start-up preload's launch cache: an object cache of the entries in `resources`
// ([{name, resource}], `resource` naming an asset of a loaded bundle).
void BuildLaunchCache(engine::GameObject& root, const nlohmann::json& data) {
    auto* cache = root.AddComponent<ObjectCache>();
    if (!data.is_object() || !data.contains("resources") || !data["resources"].is_array()) return;
    for (const nlohmann::json& e : data["resources"]) {
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("resource") ||
            !e["resource"].is_string()) {
            KTDebug::LogWarning(GlobalAssets::LogTag, "launch cache: an entry without name or resource");
            continue;
        }
        const std::string name = e["name"].get<std::string>(), assetName = e["resource"].get<std::string>();
        if (auto resource = Resolve(name, assetName))
            cache->resources.push_back(std::move(*resource));
        else
            KTDebug::LogWarning(GlobalAssets::LogTag, "launch cache: no asset " + assetName + " for " + name);
    }
}

// The global canvas: a screen canvas that the top tips and the loading covers sit on.
constexpr int kGlobalCanvasSortingOrder = 2000;
void BuildGlobalCanvas(engine::GameObject& root, const nlohmann::json&) {
    root.AddComponent<RectTransform>();
    // Over every layer of the game, the guide's overlay included: a tip shows, and takes
    // its tap, over whatever screen the player is on.
    root.AddComponent<engine::ui::Canvas>()->set_sortingOrder(kGlobalCanvasSortingOrder);
    // Scaled as the game canvas is, so that what sits on it keeps its size across screens.
    auto* scaler = root.AddComponent<engine::ui::CanvasScaler>();
    scaler->set_uiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->set_referenceResolution({1080, 1920});
    root.AddComponent<ScreenAdaptiver>();
}

// The dolphins' manager; data {"position": [{"startPos": [x, z], "endPos": [x, z]}]}.
void BuildDolphinMgr(engine::GameObject& root, const nlohmann::json& data) {
    auto* mgr = root.AddComponent<DolphinMgr>();
    if (!data.is_object() || !data.contains("position") || !data["position"].is_array()) return;
    auto point = [](const nlohmann::json& p) -> std::optional<engine::Vector2> {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return std::nullopt;
        return engine::Vector2{p[0].get<float>(), p[1].get<float>()};
    };
    for (const nlohmann::json& e : data["position"]) {
        auto start = e.is_object() && e.contains("startPos") ? point(e["startPos"]) : std::nullopt;
        auto end = e.is_object() && e.contains("endPos") ? point(e["endPos"]) : std::nullopt;
        if (start && end) mgr->position.push_back({*start, *end});
    }
}

void BuildDolphin(engine::GameObject& root, const nlohmann::json&) { root.AddComponent<Dolphin>(); }

// Sprites of the loaded bundles named by the strings of data[key]; a name without a
// sprite is logged and skipped, so one missing picture does not cost the others.
std::vector<std::shared_ptr<engine::assets::Sprite>> NamedSprites(const nlohmann::json& data, const char* key,
                                                                 const char* owner) {
    std::vector<std::shared_ptr<engine::assets::Sprite>> sprites;
    if (!data.is_object() || !data.contains(key) || !data[key].is_array()) return sprites;
    for (const nlohmann::json& name : data[key]) {
        std::shared_ptr<engine::assets::Sprite> sprite;
        if (name.is_string()) {
            for (const auto& bundle : engine::assets::AssetBundle::GetAllLoadedAssetBundles()) {
                const engine::assets::BundleEntry* entry = bundle->Find(name.get<std::string>());
                if (entry && entry->kind == engine::assets::AssetKind::Sprite &&
                    (sprite = bundle->LoadAsset<engine::assets::Sprite>(name.get<std::string>())))
                    break;
            }
        }
        if (sprite)
            sprites.push_back(std::move(sprite));
        else
            KTDebug::LogWarning(GlobalAssets::LogTag, std::string(owner) + ": no sprite " + name.dump());
    }
    return sprites;
}

// The notices' pet and prop icons; data {"pets": [sprite, ...], "props": [sprite, ...]}.
void BuildPetIcons(engine::GameObject& root, const nlohmann::json& data) {
    auto* icons = root.AddComponent<PetAndPropSpriteAssets>();
    icons->petIconSprites = NamedSprites(data, "pets", "pet icons");
    icons->propIconSprites = NamedSprites(data, "props", "pet icons");
}

// A set of sprites in order (the built-in heads, the union flags); data {"sprites": [sprite, ...]}.
void BuildSpriteSet(engine::GameObject& root, const nlohmann::json& data) {
    root.AddComponent<SpriteAssets>()->sprites = NamedSprites(data, "sprites", "sprite set");
}

// The reward icons by the name of the property they picture; data {"icons": {property: sprite, ...}}.
void BuildRewardAssets(engine::GameObject& root, const nlohmann::json& data) {
    auto* cache = root.AddComponent<SpriteCache>();
    if (!data.is_object() || !data.contains("icons") || !data["icons"].is_object()) return;
    for (const auto& [property, sprite] : data["icons"].items())
        for (auto& found : NamedSprites(nlohmann::json{{"icon", nlohmann::json::array({sprite})}}, "icon", "reward icons")) {
            cache->resources.push_back({property, found});
            // The cache may have woken already, its table built from no entries.
            cache->Set(property, std::move(found));
        }
}

// The core services' top tips.
class TopTipNotices final : public ITopTip {
public:
    void ShowTopTip(const std::string& message, float seconds) override { TopTip::ShowTopTip(message, seconds); }
};

// The 3D scene buttons' click.
class ClickSound final : public IClickSound {
public:
    void PlayClickSound() override { AudioPlayer::Play("UIClick.mp3"); }
};

}  // namespace

void RegisterAssetPrefabs() {
    engine::assets::PrefabRegistry::Register(TopTip::PrefabPath, &BuildTopTip);
    engine::assets::PrefabRegistry::Register(GlobalAssets::LaunchCachePath, &BuildLaunchCache);
    engine::assets::PrefabRegistry::Register("Common/GlobalCanvas", &BuildGlobalCanvas);
    engine::assets::PrefabRegistry::Register(DolphinMgr::MgrPath, &BuildDolphinMgr);
    engine::assets::PrefabRegistry::Register(DolphinMgr::DolphinPath, &BuildDolphin);
    engine::assets::PrefabRegistry::Register(CurveRecord::PrefabPath, &CurveRecord::Build);
    engine::assets::PrefabRegistry::Register(PetAndPropSpriteAssets::AssetPath, &BuildPetIcons);
    engine::assets::PrefabRegistry::Register("Common/TextureAssets/SpriteSet", &BuildSpriteSet);
    engine::assets::PrefabRegistry::Register("Common/TextureAssets/RewardAssets", &BuildRewardAssets);
}

void InitializeAssets() {
    RegisterAssetPrefabs();
    ProvideAssetServices();
}

void ProvideAssetServices() {
    static TopTipNotices tips;
    if (!Services::Has<ITopTip>()) Services::Provide<ITopTip>(tips, &tips);
    static ClickSound clickSound;
    [[maybe_unused]] static const bool joined =
        ProcessState::Join("AssetsStartup ProvideAssetServices", [] { tips = {}; clickSound = {}; });
    if (!Services::Has<IClickSound>()) Services::Provide<IClickSound>(clickSound, &clickSound);
}

}  // namespace game
