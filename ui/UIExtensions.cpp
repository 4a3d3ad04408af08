/*
 * Starts tweens on a scroll rect or a text and returns at once with the widget it was given; the
 * change itself plays out over the following frames.
 */
#include "ui/UIExtensions.h"

#include <charconv>
#include <string>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

namespace KESTRUNE::UIActions {

engine::ui::ScrollRect& UIExtensions::ScrollTo(engine::ui::ScrollRect& scroll, float endValue, float duration,
                                               bool isVertical, std::function<void()> callback,
                                               std::optional<engine::anim::AnimationCurve> curve) {
    engine::anim::Tween tween = isVertical ? engine::ui::TweenVerticalNormalizedPos(scroll, endValue, duration)
                                           : engine::ui::TweenHorizontalNormalizedPos(scroll, endValue, duration);
    if (curve) tween.SetEase(*curve);
    if (callback) tween.OnComplete(std::move(callback));
    return scroll;
}

engine::ui::Text& UIExtensions::NumberProgressTo(engine::ui::Text& text, int end, float duration,
                                                 std::function<void()> callback) {
    const std::string& current = text.text();
    int start = 0;
    // The whole text must be an integer: "250" counts from 250, while "1,234" stops parsing at the
    // comma with 1 in `start`, which the next check puts back to 0.
    auto [ptr, ec] = std::from_chars(current.data(), current.data() + current.size(), start);
    if (ec != std::errc{} || ptr != current.data() + current.size()) start = 0;
    // The tween can outlive the text, so its setter holds a Ref and skips the write once the text
    // is gone.
    engine::Ref<engine::ui::Text> ref(&text);
    auto tween = engine::anim::Tweens::Value<int>(start, end, duration, [ref](int v) {
        if (ref) ref->set_text(std::to_string(v));
    });
    tween.SetTarget(&text);
    if (callback) tween.OnComplete(std::move(callback));
    return text;
}

}  // namespace KESTRUNE::UIActions
