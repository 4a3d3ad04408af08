/*
 * Puts the mask sprite for its type on the Image of the same object, once on waking and again at
 * each RefreshSafeArea event. Without an Image, a danger area or any sprites it leaves the picture
 * alone.
 */
#include "ui/DangerAreaMask.h"

#include <algorithm>

#include "state/Global.h"
#include "state/Global.h"
#include "assets/GlobalAssets.h"
#include "assets/SpriteAssets.h"
#include "assets/GlobalAssets.h"
#include "assets/SafeAreaAdaptiver.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace game {

void DangerAreaMask::Awake() {
    _maskImage = gameObject().GetComponent<engine::ui::Image>();
    SetMaskSprite();
    EventCenter::AddListener(EventNames::RefreshSafeArea, {this, &DangerAreaMask::OnRefreshSafeArea}, this);
}

void DangerAreaMask::SetMaskSprite() {
    if (!_maskImage || !SafeAreaAdaptiver::HasDangerArea) return;
    SpriteAssets* set = Global::Assets().DangerAreaMaskSpriteAsset();
    if (!set || set->sprites.empty()) return;
    const int last = static_cast<int>(set->sprites.size()) - 1;
    // A type beyond the set uses its last sprite: with one sprite, ApplyUnionTop (1) is clamped to
    // 0.
    const int index = std::clamp(static_cast<int>(_type), 0, last);
    _maskImage->set_sprite(set->sprites[static_cast<std::size_t>(index)]);
    if (_setNativeSize) _maskImage->SetNativeSize();
}

}  // namespace game
