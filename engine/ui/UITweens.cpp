/*
 * Turns a property of a UI element into a tween by giving the tween engine a getter and a setter
 * for it. The public functions differ only in the accessor pair and value type they hand to On,
 * which guards both accessors against a destroyed element and registers the element as the tween's
 * target. Values go through the element's ordinary setters, so a tweened change takes the same
 * path as one made by hand.
 */
#include "engine/ui/UITweens.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

namespace {
// A tween of one value of `target`, read and written through the accessors while the
// target lives.
template <class T, class O, class Get, class Set>
anim::Tween On(O& target, T to, float duration, Get get, Set set) {
    // The accessors run long after this call returns, so they hold a Ref by value; capturing the
    // parameter itself would leave them with a dangling reference once the element is destroyed.
    Ref<O> r(&target);
    // With the target gone the getter still has to return something, so it yields a
    // value-initialized T, such as 0 for a float.
    return anim::Tweens::To<T>([r, get] { return r ? get(*r) : T{}; },
                               [r, set](T v) {
                                   // A step that arrives after the target's destruction is dropped
                                   // here.
                                   if (r) set(*r, v);
                               },
                               to, duration)
        .SetTarget(static_cast<const Object*>(&target));
}
}  // namespace

anim::Tween TweenFade(Graphic& g, float alpha, float d) {
    return On<float>(g, alpha, d, [](Graphic& x) { return x.color().a; },
                     [](Graphic& x, float a) {
                         // The colour is read afresh at each step and only its alpha replaced, so
                         // red, green and blue set meanwhile survive. TweenColor writes alpha too,
                         // so running both on one graphic makes them compete for it.
                         Color c = x.color();
                         c.a = a;
                         x.set_color(c);
                     });
}

anim::Tween TweenFade(CanvasGroup& g, float alpha, float d) {
    return On<float>(g, alpha, d, [](CanvasGroup& x) { return x.alpha(); }, [](CanvasGroup& x, float a) { x.set_alpha(a); });
}

anim::Tween TweenColor(Graphic& g, Color to, float d) {
    return On<Color>(g, to, d, [](Graphic& x) { return x.color(); }, [](Graphic& x, Color c) { x.set_color(c); });
}

anim::Tween TweenFillAmount(Image& image, float to, float d) {
    return On<float>(image, to, d, [](Image& x) { return x.fillAmount(); }, [](Image& x, float v) { x.set_fillAmount(v); });
}

anim::Tween TweenAnchorPos(RectTransform& rt, Vector2 to, float d) {
    return On<Vector2>(rt, to, d, [](RectTransform& x) { return x.anchoredPosition(); },
                       [](RectTransform& x, Vector2 v) { x.set_anchoredPosition(v); });
}

// Y is re-read at each step, so this can run beside TweenAnchorPosY: with the rectangle at (10,
// 20), a step to 15 writes (15, 20), or (15, 24) if the other tween has moved y to 24.
// TweenAnchorPos writes both axes and would overwrite either.
anim::Tween TweenAnchorPosX(RectTransform& rt, float to, float d) {
    return On<float>(rt, to, d, [](RectTransform& x) { return x.anchoredPosition().x; },
                     [](RectTransform& x, float v) { x.set_anchoredPosition({v, x.anchoredPosition().y}); });
}

anim::Tween TweenAnchorPosY(RectTransform& rt, float to, float d) {
    return On<float>(rt, to, d, [](RectTransform& x) { return x.anchoredPosition().y; },
                     [](RectTransform& x, float v) { x.set_anchoredPosition({x.anchoredPosition().x, v}); });
}

anim::Tween TweenSizeDelta(RectTransform& rt, Vector2 to, float d) {
    return On<Vector2>(rt, to, d, [](RectTransform& x) { return x.sizeDelta(); }, [](RectTransform& x, Vector2 v) { x.set_sizeDelta(v); });
}

anim::Tween TweenNormalizedPos(ScrollRect& s, Vector2 to, float d) {
    return On<Vector2>(s, to, d, [](ScrollRect& x) { return x.normalizedPosition(); },
                       [](ScrollRect& x, Vector2 v) { x.set_normalizedPosition(v); });
}

anim::Tween TweenVerticalNormalizedPos(ScrollRect& s, float to, float d) {
    return On<float>(s, to, d, [](ScrollRect& x) { return x.verticalNormalizedPosition(); },
                     [](ScrollRect& x, float v) { x.set_verticalNormalizedPosition(v); });
}

anim::Tween TweenHorizontalNormalizedPos(ScrollRect& s, float to, float d) {
    return On<float>(s, to, d, [](ScrollRect& x) { return x.horizontalNormalizedPosition(); },
                     [](ScrollRect& x, float v) { x.set_horizontalNormalizedPosition(v); });
}

anim::Tween TweenValue(Slider& s, float to, float d) {
    return On<float>(s, to, d, [](Slider& x) { return x.value(); }, [](Slider& x, float v) { x.set_value(v); });
}

}  // namespace engine::ui
