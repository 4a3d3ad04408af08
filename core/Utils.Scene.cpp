/*
 * Works on the live scene: it derives the canvas size from the screen, greys graphics and locks
 * buttons, switches the main scene's parts, swaps shaders on shared materials, and dresses a text
 * label from JSON. The grey functions all end in ApplyGrey, which takes the grey material from the
 * asset service, so that service must be registered before anything is greyed. The label skin
 * leans on the HTML colour parser and on its promise to leave the colour alone when it fails. Null
 * objects are mostly ignored quietly, while a missing scene part is logged.
 */
#include "core/Utils.Scene.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "core/IAssetFacade.h"
#include "core/ISessionState.h"
#include "core/ITextBend.h"
#include "core/Services.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/TextEffect.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game::Utils {

namespace {

constexpr const char* SceneLogTag = "Utils";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

engine::Color FromBytes(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

// Reads `text` into colour channels of `digits` hexadecimal characters each.
bool ParseHex(std::string_view text, int digits, engine::Color& color) {
    // Channels start at 255, so a text without alpha digits comes out opaque.
    int channels[4] = {255, 255, 255, 255};
    // The caller passes only lengths 3, 4, 6 and 8, which give 3 or 4 channels and so never run
    // past the array.
    const int count = static_cast<int>(text.size()) / digits;
    for (int i = 0; i < count; ++i) {
        int value = 0;
        for (int d = 0; d < digits; ++d) {
            const int h = HexDigit(text[static_cast<std::size_t>(i * digits + d)]);
            // Leaving before the colour is assigned keeps the caller's value whole, even when
            // earlier channels were readable.
            if (h < 0) return false;
            value = value * 16 + h;
        }
        // A single digit stands for itself doubled: "a" is 10, and 10 * 17 = 170, which is 0xAA.
        channels[i] = digits == 1 ? value * 17 : value;
    }
    color = FromBytes(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

// A null material gives the graphic back its default look, so a custom material it had before
// greying is not restored.
void ApplyGrey(engine::ui::Graphic& graphic, bool colorful) {
    graphic.set_material(colorful ? nullptr : Services::Get<IAssetFacade>().GetImageGreyMaterial());
}

}  // namespace

engine::Vector2 GetResolution() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

engine::Vector2 GetCanvasSize() {
    const engine::Vector2 screen = GetResolution();
    const float w = screen.x;
    const float h = screen.y;
    const float refW = ReferenceResolution.x;
    const float refH = ReferenceResolution.y;
    // A screen without a size would divide by zero below, so the reference size answers instead.
    if (w <= 0 || h <= 0) return ReferenceResolution;
    // Compared by cross products, so an exact reference aspect is exactly equal.
    const double ratio = static_cast<double>(h) * refW - static_cast<double>(refH) * w;
    // A 1920x1080 screen gives 1080 * 640 - 1138 * 1920, which is below 0, so the height stays
    // 1138 and the width becomes about 2023. A 1080x2340 screen gives a positive result, so the
    // width stays 640 and the height becomes about 1387.
    if (ratio < 0) return {w * refH / h, refH};
    if (ratio > 0) return {refW, h * refW / w};
    return ReferenceResolution;
}

void SetImageGreyStatus(engine::ui::Image* img, bool colorful) {
    if (img) ApplyGrey(*img, colorful);
}

void SetImageGreyStatus(engine::GameObject* target, bool colorful) {
    if (target) SetImageGreyStatus(target->GetComponent<engine::ui::Image>(), colorful);
}

// Inactive objects and disabled graphics are passed over and keep the material they have, so the
// call has to be repeated for parts that are shown later.
void SetGreyStatusRecursively(engine::GameObject* target, bool colorful) {
    if (!target) return;
    for (engine::ui::Graphic* graphic : target->GetComponentsInChildren<engine::ui::Graphic>(false))
        if (graphic->enabled()) ApplyGrey(*graphic, colorful);
}

void SetButtonLocked(engine::ui::Button* button, bool isLocked, bool changeColor) {
    if (!button) return;
    // Without changeColor the look is not touched at all: a button greyed by an earlier call stays
    // grey after unlocking unless this is passed again.
    if (changeColor) SetGreyStatusRecursively(&button->gameObject(), !isLocked);
    button->set_interactable(!isLocked);
}

void SetMainSceneActive(bool active) {
    engine::Transform* root = Services::Get<ISessionState>().MainScene();
    for (const char* name : _targetNames) {
        engine::Transform* part = nullptr;
        // Only direct children of the root are searched, and the first one with the name wins.
        // Without a root every name falls through to the error below.
        if (root)
            for (int i = 0; i < root->childCount() && !part; ++i)
                if (root->GetChild(i)->gameObject().name() == name) part = root->GetChild(i);
        if (!part) {
            KTDebug::LogError(SceneLogTag, std::string(name) + "找不到游戏对象！");
            continue;
        }
        // The object's own flag is compared, not whether its parents are active too, and a part
        // already in the wanted state gets no second SetActive.
        if (part->gameObject().activeSelf() != active) part->gameObject().SetActive(active);
    }
}

std::shared_ptr<engine::assets::Material> GetMaterial(engine::Renderer& renderer) { return renderer.material(); }

std::shared_ptr<engine::assets::Material> GetSharedMaterial(const engine::Renderer& renderer) {
    return renderer.sharedMaterial();
}

std::vector<std::shared_ptr<engine::assets::Material>> GetSharedMaterials(const engine::Renderer& renderer) {
    // A renderer without a material gives an empty list rather than a null entry, which lets
    // SetMeshShader use each material without a check.
    if (!renderer.sharedMaterial()) return {};
    return {renderer.sharedMaterial()};
}

void SetMeshShader(engine::GameObject* go, const std::string& shader, const std::string& targetShaderName) {
    if (!go) return;
    for (engine::MeshRenderer* renderer : go->GetComponentsInChildren<engine::MeshRenderer>(false)) {
        if (!renderer->enabled()) continue;
        // Renderers often share one material. Once the first of them has changed it, its shader no
        // longer matches the target name, so the rest skip it.
        for (const auto& material : GetSharedMaterials(*renderer))
            if (material->shader() == targetShaderName && material->shader() != shader) material->set_shader(shader);
    }
}

void SetMeshShader(engine::GameObject*) {}
void ResetMaterShader(engine::GameObject*) {}

bool TryParseHtmlString(std::string_view text, engine::Color& color) {
    if (text.starts_with('#')) {
        const std::string_view hex = text.substr(1);
        // The length after the '#' alone decides the form: 3 or 4 single digits, or 6 or 8 digits
        // in pairs.
        switch (hex.size()) {
            case 3:
            case 4: return ParseHex(hex, 1, color);
            case 6:
            case 8: return ParseHex(hex, 2, color);
            default: return false;
        }
    }
    static const std::map<std::string, engine::Color, std::less<>> names = {
        {"red", FromBytes(255, 0, 0)},        {"cyan", FromBytes(0, 255, 255)},      {"blue", FromBytes(0, 0, 255)},
        {"darkblue", FromBytes(0, 0, 160)},   {"lightblue", FromBytes(173, 216, 230)}, {"purple", FromBytes(128, 0, 128)},
        {"yellow", FromBytes(255, 255, 0)},   {"lime", FromBytes(0, 255, 0)},        {"fuchsia", FromBytes(255, 0, 255)},
        {"white", FromBytes(255, 255, 255)},  {"silver", FromBytes(192, 192, 192)},  {"grey", FromBytes(128, 128, 128)},
        {"gray", FromBytes(128, 128, 128)},   {"black", FromBytes(0, 0, 0)},         {"orange", FromBytes(255, 165, 0)},
        {"brown", FromBytes(165, 42, 42)},    {"maroon", FromBytes(128, 0, 0)},      {"green", FromBytes(0, 128, 0)},
        {"olive", FromBytes(128, 128, 0)},    {"navy", FromBytes(0, 0, 128)},        {"teal", FromBytes(0, 128, 128)},
        {"aqua", FromBytes(0, 255, 255)},     {"magenta", FromBytes(255, 0, 255)},
    };
    // Only ASCII letters are lowered, independent of the locale, so "Red" and "RED" both find
    // "red". White space is not trimmed and makes the lookup fail.
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    const auto it = names.find(lower);
    if (it == names.end()) return false;
    color = it->second;
    return true;
}

void ParseSkinTextJsonCfg(Language* language, const Json& json) {
    if (!language || !json.is_object()) return;
    engine::GameObject& go = language->gameObject();
    // A missing "style" reads as 0 as well, so even an empty object hides the label, and nothing
    // else in the JSON is applied.
    if (JsonUtils::GetInt(json, "style", 0) == 0) {
        go.SetActive(false);
        return;
    }
    go.SetActive(true);

    // One axis is enough: the other keeps its current value. The local z becomes 0 whenever either
    // is given.
    if (json.contains("positionX") || json.contains("positionY")) {
        const engine::Vector3 current = go.transform().localPosition();
        go.transform().set_localPosition(
            {JsonUtils::GetFloat(json, "positionX", current.x), JsonUtils::GetFloat(json, "positionY", current.y), 0});
    }

    auto* text = go.GetComponent<engine::ui::Text>();
    // Without a text component the visibility and position set above still stand, but bend,
    // wording, colour and effects are skipped.
    if (!text) return;
    if (auto* bend = go.GetComponent<ITextBend>()) {
        // Unlike the wording and colour below, a missing "bendType" is not left as it was: it
        // switches the bend off. Type 0 is the lower arc, other values the upper one, and a rate
        // of 1.5 is held to 1.
        if (json.contains("bendType")) {
            bend->set_isLowerArc(JsonUtils::GetInt(json, "bendType", 0) == 0);
            bend->set_bend(std::clamp(JsonUtils::GetFloat(json, "bendRate", 0), 0.0f, 1.0f));
            bend->SetBendEnabled(true);
        } else {
            bend->SetBendEnabled(false);
        }
    }

    const std::string languageKey = JsonUtils::GetString(json, "languageKey", "");
    if (!languageKey.empty()) text->set_text(Language::GetText(languageKey, true));

    engine::Color color;
    // A colour that cannot be parsed leaves the label's present colour.
    if (json.contains("color") && TryParseHtmlString(JsonUtils::GetString(json, "color", ""), color))
        text->set_color(color);

    const Json& effect = JsonUtils::GetJson(json, "effect");
    // Without an "effect" the outline, shadow and gradient all stay as they are. Past this point
    // each of the three is set, either to a custom value or to none.
    if (effect.is_null()) return;

    // Outline and shadow share this variable, but each reads it only after its own successful
    // parse, so the outline's colour cannot leak into the shadow.
    engine::Color effectColor;
    if (effect.contains("outline") && TryParseHtmlString(JsonUtils::GetString(effect, "outline", ""), effectColor))
        language->SetOutlineEffect(TextEffect::OutlineEffectType::Custom, effectColor);
    else
        language->SetOutlineEffect(TextEffect::OutlineEffectType::None, engine::Color::clear());

    if (effect.contains("shadow") && TryParseHtmlString(JsonUtils::GetString(effect, "shadow", ""), effectColor))
        language->SetShadowEffect(TextEffect::ShadowEffectType::Custom, effectColor);
    else
        language->SetShadowEffect(TextEffect::ShadowEffectType::None, engine::Color::clear());

    const std::string gradient = JsonUtils::GetString(effect, "colorGradient", "");
    const std::size_t comma = gradient.find(',');
    engine::Color from, to;
    if (comma != std::string::npos) {
        // Unparsable colours stay white, as a failed parse leaves its colour untouched.
        from = engine::Color::white();
        to = engine::Color::white();
        // "#f00,#00f" splits at the comma into red and blue. Anything after a second comma is
        // ignored, and a space after the comma makes the second colour unparsable.
        TryParseHtmlString(std::string_view(gradient).substr(0, comma), from);
        const std::string_view rest = std::string_view(gradient).substr(comma + 1);
        TryParseHtmlString(rest.substr(0, rest.find(',')), to);
        language->SetGradientEffect(TextEffect::GradientEffectType::Custom, from, to);
    } else {
        language->SetGradientEffect(TextEffect::GradientEffectType::None, engine::Color::clear(),
                                    engine::Color::clear());
    }
}

}  // namespace game::Utils
