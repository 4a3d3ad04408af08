/*
 * Multiplies an effect's particle scale by the aspect factor on Awake, using the scaler that
 * ScalerOf finds or adds. MatchWidth changes the stored scale, while MatchWidthAndHight goes
 * through ChangeScale.
 */
#include "assets/ParticleAdaptive.h"

#include "assets/ParticleScaler.h"
#include "core/ScreenAdaptation.h"
#include "engine/GameObject.h"

namespace game {

namespace {

ParticleScaler& ScalerOf(engine::GameObject& go) {
    if (auto* scaler = go.GetComponent<ParticleScaler>()) return *scaler;
    return *go.AddComponent<ParticleScaler>();
}

}  // namespace

void ParticleAdaptive::MatchWidth(engine::GameObject& go) { ScalerOf(go).particleScale *= AspectFactor(); }

void ParticleAdaptive::MatchWidthAndHight(engine::GameObject& go) {
    ParticleScaler& scaler = ScalerOf(go);
    // ChangeScale reads this flag, so it has to be set first.
    scaler.alsoScaleObject = AlsoScaleObject;
    const float f = AspectFactor();
    // With a stored scale of 1, a factor of 0.8 gives 0.8; a factor of 1.2 gives 1 whatever was
    // stored.
    scaler.ChangeScale(f > 1 ? 1.0f : f * scaler.particleScale);
}

void ParticleAdaptive::Awake() {
    switch (type) {
        case Type::MatchWidth:
            MatchWidth(gameObject());
            break;
        case Type::Addaptive:
            MatchWidthAndHight(gameObject());
            break;
        case Type::none:
            break;
    }
}

}  // namespace game
