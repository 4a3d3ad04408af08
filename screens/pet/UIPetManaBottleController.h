#pragma once
// The mana bottle of the skill bar's panel: a liquid whose height shows a fraction, and a
// wave strip that runs across its top while mana is poured in. Children "mana" (the
// liquid) and "wave" (the strip), each with a rect transform.

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game::pet {

class UIPetManaBottleController : public engine::Component {
public:
    // Sizes are taken only when both parts are there.
    void Awake() override;

    // The liquid's top at `value` (clamped to 0..1) of the bottle's height.
    void SetValue(float value);
    // The wave runs once across the top in `waveTime` seconds, then hides.
    void PlayWave(float waveTime);

    engine::Ref<engine::ui::RectTransform> _manaTran;
    engine::Ref<engine::ui::RectTransform> _waveTran;
    float _manaHeight = 0;
    float _manaWidth = 0;
    float _waveWidth = 0;
    float _waveHeight = 0;
    float _waveTime = 0;
};

}  // namespace game::pet
