/*
 * Rescales a whole effect by multiplying the present values of its particle systems and trails in
 * place. No unscaled values are kept, so the factor is the new scale over the one held in
 * particleScale before the call.
 */
#include "assets/ParticleScaler.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Renderer.h"

namespace game {

void ParticleScaler::ChangeScale(float scale) {
    prevScale = particleScale;
    particleScale = scale;
    // The negated test also stops NaN. particleScale is already stored here, so after a call with
    // 0 the next one meets a previous scale of 0.
    if (!(scale > 0) || scale == prevScale) return;
    // Set outright and not by the ratio, so it needs no usable previous scale.
    if (alsoScaleObject) transform().set_localScale({scale, scale, scale});
    if (!(prevScale > 0)) {
        // Nothing to take a ratio from; the next change scales from here.
        prevScale = particleScale;
        return;
    }
    // Going from scale 2 to 3 gives 1.5, so a startSpeed of 4 becomes 6.
    const float f = scale / prevScale;
    for (auto* ps : gameObject().GetComponentsInChildren<engine::anim::ParticleSystem>(true)) {
        auto& main = ps->main();
        main.startSpeed *= f;
        main.startSize *= f;
        main.gravityModifier *= f;
        // The speed ranges scale along with the speeds, so a particle keeps its relative place
        // within them.
        for (auto* m : {&ps->sizeBySpeed(), &ps->colorBySpeed(), &ps->rotationBySpeed()}) {
            m->rangeMin *= f;
            m->rangeMax *= f;
        }
        for (auto* m : {&ps->velocityOverLifetime(), &ps->forceOverLifetime()}) {
            m->xMultiplier *= f;
            m->yMultiplier *= f;
            m->zMultiplier *= f;
        }
    }
    for (auto* trail : gameObject().GetComponentsInChildren<engine::TrailRenderer>(true)) {
        trail->set_startWidth(trail->startWidth() * f);
        trail->set_endWidth(trail->endWidth() * f);
    }
    prevScale = particleScale;
}

}  // namespace game
