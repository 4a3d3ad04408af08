/*
 * Shows a fill level by moving a liquid rect and sliding a wave strip sideways with a tween. Awake
 * must have found both parts before SetValue is of use, because the sizes it measures turn the
 * fraction into a position.
 */
#include "screens/pet/UIPetManaBottleController.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/ui/RectTransform.h"

namespace game::pet {

namespace {

engine::ui::RectTransform* RectOf(engine::Transform& root, const char* name) {
    engine::Transform* child = root.Find(name);
    return child ? child->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
}

}  // namespace

void UIPetManaBottleController::Awake() {
    if (!_manaTran) _manaTran = RectOf(transform(), "mana");
    if (!_waveTran) _waveTran = RectOf(transform(), "wave");
    if (!_manaTran || !_waveTran) return;
    _manaHeight = _manaTran->rect().height;
    _manaWidth = _manaTran->rect().width;
    _waveWidth = _waveTran->rect().width;
    _waveHeight = _waveTran->rect().height;
    _waveTran->gameObject().SetActive(false);
}

void UIPetManaBottleController::SetValue(float value) {
    if (!_manaTran || !_waveTran) return;
    value = std::clamp(value, 0.0f, 1.0f);
    const float x = _manaTran->transform().localPosition().x;
    const float waveY = _waveTran->transform().localPosition().y;
    // The wave's own y serves as the zero level and half its height is added on top. With the wave
    // at y -50, a mana height of 100 and a wave height of 20, a value of 0.5 gives -50 + 50 + 10 =
    // 10.
    _manaTran->set_anchoredPosition({x, waveY + value * _manaHeight + _waveHeight * 0.5f});
}

void UIPetManaBottleController::PlayWave(float waveTime) {
    _waveTime = waveTime;
    if (!_waveTran) return;
    engine::ui::RectTransform& wave = *_waveTran;
    wave.gameObject().SetActive(true);
    const float y = wave.transform().localPosition().y;
    // The tween's callbacks run on later frames, when the strip may be gone, so they hold a Ref
    // and test it.
    engine::Ref<engine::ui::RectTransform> held(&wave);
    engine::anim::Tweens::To<float>(
        [] { return 0.0f; },
        [held, y](float x) {
            if (held) held->set_anchoredPosition({x, y});
        },
        _waveWidth, waveTime)
        .SetEase(engine::anim::Ease::Linear)
        .SetTarget(&wave)
        .OnComplete([held] {
            if (held) held->gameObject().SetActive(false);
        });
}

}  // namespace game::pet
