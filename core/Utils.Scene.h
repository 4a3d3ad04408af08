#pragma once
// The scene family of Utils: the screen and canvas sizes, greying out UI graphics and
// locking buttons, switching the main scene's large parts, adding a missing component,
// and a server-configured "skin" for a text label. Engine thread only.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/JsonUtils.h"
#include "engine/EngineFwd.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class Renderer;
}

namespace game {
class Language;
}

namespace game::Utils {

inline const engine::Vector2 ReferenceResolution{640, 1138};
// Children of the main scene's root that SetMainSceneActive switches, in order.
inline constexpr std::array<const char*, 4> _targetNames = {"Background", "MapScene", "DolphinMgr", "Shanbei"};

// The screen's resolution in pixels.
engine::Vector2 GetResolution();
// The canvas size that keeps the reference aspect: a wider screen keeps the reference
// height, a narrower one the reference width.
engine::Vector2 GetCanvasSize();

// Colourful: no material (the graphic's own look); otherwise the shared grey material.
void SetImageGreyStatus(engine::ui::Image* img, bool colorful);
// The same on the object's image; nothing when it has none.
void SetImageGreyStatus(engine::GameObject* target, bool colorful);
// The same on every active UI graphic of the object and its descendants.
void SetGreyStatusRecursively(engine::GameObject* target, bool colorful);
// Interactable exactly when not locked; with changeColor, greyed while locked first.
void SetButtonLocked(engine::ui::Button* button, bool isLocked, bool changeColor);

// Each named part under the main scene's root takes the state; a missing part is
// logged and skipped.
void SetMainSceneActive(bool active);

// The renderer's own material (a private copy, made on first use), its shared one, and
// all its shared ones (the engine's renderers draw with one).
std::shared_ptr<engine::assets::Material> GetMaterial(engine::Renderer& renderer);
std::shared_ptr<engine::assets::Material> GetSharedMaterial(const engine::Renderer& renderer);
std::vector<std::shared_ptr<engine::assets::Material>> GetSharedMaterials(const engine::Renderer& renderer);
// Gives the shader to the shared materials of the active mesh renderers under go whose
// shader is named targetShaderName; every object sharing them changes too.
void SetMeshShader(engine::GameObject* go, const std::string& shader, const std::string& targetShaderName);
// Shaders are bound by name here, so re-binding them changes nothing.
void SetMeshShader(engine::GameObject* go);
void ResetMaterShader(engine::GameObject* go);

template <class T>
T* AddComponentIfNotExist(engine::GameObject& go) {
    if (T* existing = go.GetComponent<T>()) return existing;
    return go.AddComponent<T>();
}

// Applies a skin (a JSON object) to the label: "style" 0 hides it; otherwise it shows
// and takes "positionX"/"positionY", "languageKey", "color" and the "effect" object
// ("outline", "shadow", "colorGradient" "#a,#b"). Missing members leave the label as
// it was, except that a present "effect" switches off what it does not name.
void ParseSkinTextJsonCfg(Language* language, const Json& json);

// An HTML colour: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name (red, cyan,
// blue, darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver, grey, gray,
// black, orange, brown, maroon, green, olive, navy, teal, aqua, magenta). False for
// anything else, leaving `color` as it was.
bool TryParseHtmlString(std::string_view text, engine::Color& color);

}  // namespace game::Utils
