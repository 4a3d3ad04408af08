/*
 * Swaps a sliced image's own centre for a quad copied from a per-type template. Awake decides
 * whether the component stays, works out the border offsets, creates the quad and sets up its
 * material. Start places the quad and then enters the panel in s_fillCenters, which later enables
 * and disables keep up to date. LateUpdate calls Fill, which touches the quad only when the
 * rectangle, position or scale differs from the values cached by the previous call. Templates,
 * container and counters are static and shared by the panels until Reset clears them.
 */
#include "ui/FillCenter.h"

#include <algorithm>
#include <cmath>

#include "state/Global.h"
#include "core/KTDebug.h"
#include "core/Utils.Text.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/GameCanvas.h"
#include "core/ProcessState.h"

ISLAND_PROCESS_STATE("FillCenter", &game::FillCenter::Reset);

namespace game {

namespace {

// The name completes the prefab path, so Panel2 gives "Prefabs/FillCenter/Panel2". The enum values
// have gaps, so they can't index a plain array of names.
const char* TypeName(FillCenterType type) {
    switch (type) {
        case FillCenterType::Panel1: return "Panel1";
        case FillCenterType::Panel2: return "Panel2";
        case FillCenterType::Panel3: return "Panel3";
        case FillCenterType::Color: return "Color";
        case FillCenterType::Texture: return "Texture";
    }
    return "Panel1";
}

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// Halves go to the even neighbour, as the engine's rounding does.
float RoundToEven(float v) { return std::nearbyint(v); }

engine::Transform* MainCanvasTransform() {
    GameCanvas* canvas = Global::Canvas();
    return canvas ? &canvas->transform() : nullptr;
}

}  // namespace

// Copying before the first change keeps a colour or texture set for one panel from showing on
// other renderers that use sharedMaterial.
engine::assets::Material& FillCenterRenderer::material() {
    if (!_material) {
        _material = sharedMaterial ? std::make_shared<engine::assets::Material>(*sharedMaterial)
                                   : std::make_shared<engine::assets::Material>("FillCenter");
    }
    return *_material;
}

engine::Transform* FillCenter::container() {
    if (!s_container)
        if (engine::GameObject* go = engine::GameObject::Find("FillCenter")) s_container = &go->transform();
    return s_container.get();
}

engine::GameObject* FillCenter::InstantiateCenter(FillCenterType type) {
    auto it = s_centerPrefabs.find(type);
    // An entry whose template has since been destroyed counts as missing. insert_or_assign is
    // needed below because a plain insert would keep that dead entry.
    if (it == s_centerPrefabs.end() || !it->second) {
        const std::string path = std::string(PrefabDirectory) + TypeName(type);
        engine::GameObject* prefab = engine::assets::PrefabRegistry::BuildTemplate(path, TypeName(type), nullptr);
        if (!prefab) return nullptr;
        it = s_centerPrefabs.insert_or_assign(type, engine::Ref<engine::GameObject>(prefab)).first;
    }
    return engine::Instantiate(*it->second);
}

void FillCenter::Reset() {
    fillCenterEnable = false;
    settedTypes.clear();
    identifyIncrement = 0;
    s_fillCenters.clear();
    // The templates are destroyed before the map is cleared, as the map holds the references used
    // to reach them.
    for (auto& [type, prefab] : s_centerPrefabs)
        if (prefab) engine::Destroy(prefab.get());
    s_centerPrefabs.clear();
    s_container = nullptr;
}

void FillCenter::Awake() {
    if (!fillCenterEnable) {
        // Start, OnEnable and LateUpdate test this flag, so they do nothing if the engine still
        // calls them before the component is gone.
        _removed = true;
        engine::Destroy(this);
        return;
    }
    if (!container()) {
        _removed = true;
        engine::Destroy(this);
        KTDebug::LogError(LogTag, "FillCenter container not found.");
        return;
    }
    // An unnamed panel gets a numbered name: the first becomes "default0", the next "default1".
    if (identify.empty() || Trim(identify) == defaultIdentify) identify = defaultIdentify + std::to_string(identifyIncrement++);
    identify = Trim(identify);

    _image = gameObject().GetComponent<engine::ui::Image>();
    if (_image && _image->sprite()) _border = _image->sprite()->border();
    // The quad is made slightly larger than the inner rectangle, towards the sides that have a
    // border. With only a left border it grows by 3 and shifts by -1.5, so its right edge stays
    // put. With both borders it grows by 1.5 in all and does not shift. With neither, both offsets
    // are 0.
    const bool left = _border.x > 0, bottom = _border.y > 0, right = _border.z > 0, top = _border.w > 0;
    auto sides = [](bool a, bool b) { return a && b ? 1.0f : (a || b ? 2.0f : 0.0f); };
    _positionOffset.x = (left ? -1.5f : 0.0f) + (right ? 1.5f : 0.0f);
    _scaleOffset.x = 1.5f * sides(left, right);
    _positionOffset.y = (bottom ? -1.5f : 0.0f) + (top ? 1.5f : 0.0f);
    _scaleOffset.y = 1.5f * sides(bottom, top);

    engine::GameObject* centerObject = InstantiateCenter(type);
    if (centerObject) {
        // The quad hangs under the container and not under the panel, so the panel's own hiding,
        // moving and destruction do not reach it; OnDisable, Fill and OnDestroy carry them over.
        centerObject->transform().SetParent(container(), false);
        _center = centerObject;
        if (auto* renderer = centerObject->GetComponentInChildren<FillCenterRenderer>(true)) {
            std::shared_ptr<engine::assets::Texture2D> taken;
            engine::assets::Material* material = nullptr;
            if (type == FillCenterType::Color) {
                material = &renderer->material();
                material->set_color(color);
            } else if (type == FillCenterType::Texture) {
                material = &renderer->material();
                taken = texture;
            } else if (std::find(settedTypes.begin(), settedTypes.end(), type) == settedTypes.end() &&
                       renderer->sharedMaterial) {
                // The panel types share one material: the first panel sets it up.
                settedTypes.push_back(type);
                material = renderer->sharedMaterial.get();
                taken = material->GetTexture("_MainTex");
            }
            // Color leaves `taken` null and skips this step. The size check prevents a division by
            // zero. For a 100 by 100 texture with borders of 20, the scale is 0.6 and the offset
            // 0.2, so the quad samples from 0.2 to 0.8, the part inside the borders.
            if (material && taken && taken->width() > 0 && taken->height() > 0) {
                const float w = static_cast<float>(taken->width()), h = static_cast<float>(taken->height());
                material->SetTexture("_MainTex", taken);
                // Scale then offset, as the engine keeps texture placement.
                material->SetVector("_MainTex_ST", {(w - _border.x - _border.z) / w, (h - _border.y - _border.w) / h,
                                                    _border.x / w, _border.y / h});
            }
        }
    }
    set_fillEnabled(true);
}

// Keeps the image's centre and the quad opposite, so that one of them draws the area. If either
// object is absent only the flag changes, and the image goes on drawing its own centre.
void FillCenter::set_fillEnabled(bool value) {
    mFillEnabled = value;
    if (!_center || !_image) return;
    _image->set_fillCenter(!value);
    _center->SetActive(value && gameObject().activeSelf());
}

void FillCenter::Start() {
    if (_removed) return;
    // Fill comes first so that the quad is in place before Enable shows it. An OnEnable that
    // arrives before isStarted is set does nothing, which leaves the first registration to this
    // method.
    Fill();
    isStarted = true;
    Enable();
}

void FillCenter::OnEnable() {
    if (!_removed && isStarted) Enable();
}

void FillCenter::Enable() {
    if (_center) _center->SetActive(mFillEnabled);
    engine::Ref<FillCenter> self(this);
    if (std::find(s_fillCenters.begin(), s_fillCenters.end(), self) == s_fillCenters.end()) s_fillCenters.push_back(self);
    // Dead references must go before the count is taken and before the loop below dereferences
    // each entry.
    std::erase_if(s_fillCenters, [](const engine::Ref<FillCenter>& f) { return !f; });
    if (s_fillCenters.size() > 1) {
        KTDebug::LogWarning(LogTag, "FillCenter can only active one at the same time. Current total count: " +
                                        std::to_string(s_fillCenters.size()));
        // With two or more panels registered, all of them go back to drawing their own centres,
        // including the one that was working. OnDisable only shortens the list: a panel left alone
        // takes its quad up again at its next Enable.
        for (auto& f : s_fillCenters) {
            KTDebug::LogWarning(LogTag, Utils::GetTransformPath(f->transform(), false));
            f->set_fillEnabled(false);
        }
    } else {
        set_fillEnabled(true);
    }
}

void FillCenter::OnDisable() {
    if (_center) _center->SetActive(false);
    engine::Ref<FillCenter> self(this);
    std::erase_if(s_fillCenters, [&](const engine::Ref<FillCenter>& f) { return !f || f == self; });
}

void FillCenter::OnDestroy() {
    if (_center) engine::Destroy(_center.get());
}

void FillCenter::LateUpdate() {
    if (!_removed) Fill();
}

// The caches start at values a panel is unlikely to have (scale 0, position -10000), so the first
// call normally writes both scale and position.
void FillCenter::Fill() {
    if (!_center || !_image) return;
    engine::ui::RectTransform* rt = _image->rectTransform();
    if (!rt) return;
    const engine::Rect rect = rt->rect();
    const engine::Vector3 lossy = transform().lossyScale();
    const engine::Vector3 position = transform().position();
    bool sizeChanged = false, centreMoved = false;
    if (rect != _rect) {
        // The border is left, bottom, right, top: a rectangle at x -50 of width 100 with side
        // borders of 10 gives an inner one at x -40 of width 80.
        const engine::Rect inner{rect.x + _border.x, rect.y + _border.y, rect.width - _border.x - _border.z,
                                 rect.height - _border.y - _border.w};
        sizeChanged = inner.size() != _centerRect.size();
        centreMoved = inner.center() != _centerRect.center();
        _centerRect = inner;
    }
    const bool scaleChanged = lossy != _lossyScale;
    engine::Transform* canvas = MainCanvasTransform();
    const engine::Vector3 canvasScale = canvas ? canvas->localScale() : engine::Vector3::one();
    if (sizeChanged || scaleChanged) {
        // Dividing by the canvas scale turns world size into canvas units. An inner width of 79 at
        // scale 1 with both side borders gives 80.5, which rounds to 80.
        const float x = RoundToEven(lossy.x * _centerRect.width / canvasScale.x + _scaleOffset.x);
        const float y = RoundToEven(lossy.y * _centerRect.height / canvasScale.y + _scaleOffset.y);
        _center->transform().set_localScale({x, y, 1});
    }
    if (position != _position || centreMoved || scaleChanged) {
        const engine::Vector2 c = _centerRect.center();
        // The centre goes from panel space to world space and then into canvas space, where the
        // offset is added. A change of scale alone also moves this point, hence scaleChanged in
        // the condition.
        engine::Vector3 p = transform().TransformPoint({c.x, c.y, 0});
        if (canvas) p = canvas->InverseTransformPoint(p);
        _center->transform().set_localPosition(p + _positionOffset);
    }
    _lossyScale = lossy;
    _position = position;
    _rect = rect;
}

}  // namespace game
