/*
 * Declares functions that each start a tween of one property towards a given end value and return
 * it, so the caller can go on configuring it.
 */
#pragma once
// Tween shortcuts for UI elements; each targets the element it changes, so
// anim::Tweens::Kill(&element) stops it.

#include "engine/anim/Tween.h"

namespace engine::ui {

// Forward declarations are enough because the signatures take references only. A caller passing a
// derived type, such as a Text as a Graphic, must include that type's header for the conversion to
// compile.
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;
class Slider;

anim::Tween TweenFade(Graphic& g, float alpha, float duration);
anim::Tween TweenFade(CanvasGroup& g, float alpha, float duration);
anim::Tween TweenColor(Graphic& g, Color to, float duration);
anim::Tween TweenFillAmount(Image& image, float to, float duration);
anim::Tween TweenAnchorPos(RectTransform& rt, Vector2 to, float duration);
// The X and Y versions share the rectangle as target, so killing by element stops both.
anim::Tween TweenAnchorPosX(RectTransform& rt, float to, float duration);
anim::Tween TweenAnchorPosY(RectTransform& rt, float to, float duration);
anim::Tween TweenSizeDelta(RectTransform& rt, Vector2 to, float duration);
anim::Tween TweenNormalizedPos(ScrollRect& s, Vector2 to, float duration);
anim::Tween TweenVerticalNormalizedPos(ScrollRect& s, float to, float duration);
anim::Tween TweenHorizontalNormalizedPos(ScrollRect& s, float to, float duration);
anim::Tween TweenValue(Slider& s, float to, float duration);

}  // namespace engine::ui
