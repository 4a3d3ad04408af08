/*
 * Each component but the shadow choice and the tint checks one value per frame (a height, a layer)
 * and puts its object right. The shadow choice acts only when called. The tint makes its material
 * once at start and uses it for each rendered image.
 */
#include "features/island/scene/SmallEffects.h"

#include "core/ProcessState.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Transform.h"
#include "engine/assets/Asset.h"
#include "state/Global.h"

ISLAND_PROCESS_STATE("IslandEffectLimiter.positionY", [] { game::IslandEffectLimiter::positionY = 0; });

namespace game {

void IslandEffectLimiter::Start() {
    _startLocalPosition = transform().localPosition();
    _started = true;
}

void IslandEffectLimiter::LateUpdate() {
    if (!_started) Start();
    engine::Transform& t = transform();
    const engine::Vector3 p = t.position();
    // The second test keeps a pinned effect pinned. With the limit at 0, an authored local height
    // of -1 and the parent at 3, the effect is set to world 0, which is local -3; next frame it is
    // no longer above the limit, but -3 < -1 still holds it.
    if (p.y > positionY || t.localPosition().y < _startLocalPosition.y) {
        t.set_position({p.x, positionY, p.z});
    } else {
        t.set_localPosition(_startLocalPosition);
    }
}

void IslandEffectShadow::SetShadow(int shadowIndex) {
    if (shadowIndex < 0 || shadowIndex >= static_cast<int>(shadows.size())) shadowIndex = 0;
    for (int i = 0; i < static_cast<int>(shadows.size()); ++i)
        if (shadows[i]) shadows[i]->SetActive(i == shadowIndex);
}

void IslandEffectShadow::RemapReferences(const engine::CloneMap& map) {
    for (auto& shadow : shadows) engine::Remap(map, shadow);
}

void UnderwaterBlendEffect::Start() {
    if (!underwaterShader.empty() && !_material)
        _material = std::make_shared<engine::assets::Material>("UnderwaterBlend", underwaterShader);
}

void UnderwaterBlendEffect::OnRenderImage(engine::assets::RenderTexture& source,
                                          engine::assets::RenderTexture& destination) {
    if (_material) _material->SetColor(BlendColorProperty, blendColor);
    engine::assets::Graphics::Blit(source, destination, _material);
}

void KeepLayer::Awake() { _layer = gameObject().layer(); }

void KeepLayer::LateUpdate() {
    if (gameObject().layer() != _layer) gameObject().set_layer(_layer);
}

// Hiding the object also ends its updates, so this never shows it again.
void DestroyShow::Update() { gameObject().SetActive(transform().localPosition().y > Global::seaPlaneY); }

}  // namespace game
