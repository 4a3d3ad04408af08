#pragma once
// The standard named eases: t in [0, 1] to eased progress (which Back and Elastic
// overshoot). `overshoot` is Back's overshoot (1.70158 by default) and Elastic's
// amplitude; `period` is Elastic's period (0: the default 0.3 of the duration).

namespace engine::anim {

enum class Ease {
    Unset,  // the tween library's default (`Tweens::defaultEase`, OutQuad)
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

constexpr float kDefaultOvershoot = 1.70158f;

float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0);

}  // namespace engine::anim
