#pragma once
// Tween shortcuts of reward and event windows: scroll a list, fill a progress bar, count
// a number up. Each returns its first argument so calls chain.

#include <functional>
#include <optional>
#include <utility>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Tween.h"

namespace KESTRUNE::UIActions {

class UIExtensions {
public:
    // The normalised vertical (or horizontal) position to `endValue`; a curve, when
    // given, is the ease.
    static engine::ui::ScrollRect& ScrollTo(engine::ui::ScrollRect& scroll, float endValue, float duration,
                                            bool isVertical = true, std::function<void()> callback = {},
                                            std::optional<engine::anim::AnimationCurve> curve = std::nullopt);

    // The fill amount of a sliced fill image (anything with sliceFillAmount()).
    template <class Bar>
    static Bar& ProgressTo(Bar& bar, float endValue, float duration, std::function<void()> callback = {}) {
        engine::Ref<Bar> ref(&bar);
        auto tween = engine::anim::Tweens::To<float>(
            [ref] { return ref ? ref->sliceFillAmount() : 0.0f; },
            [ref](float v) {
                if (ref) ref->set_sliceFillAmount(v);
            },
            endValue, duration);
        tween.SetTarget(&bar);
        if (callback) tween.OnComplete(std::move(callback));
        return bar;
    }

    // Counts the text's integer (0 when it is not one) to `end`, in plain decimal.
    static engine::ui::Text& NumberProgressTo(engine::ui::Text& text, int end, float duration,
                                              std::function<void()> callback = {});
};

}  // namespace KESTRUNE::UIActions
