/*
 * Drives image and sprite changes through tweens kept in members, so a new run can kill the former
 * one first. FadeImage flips _visible at once and lets StartFade bring the alpha after it, while
 * the sprite components build a Sequence on enabling and hand it to PlayOnce. Completion callbacks
 * hold a Ref, since the component can go before they run. HorizontalLayoutContent uses no tween
 * and polls in Update until its text has a size.
 */
#include "assets/FadeImage.h"

#include "core/UIUtils.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

namespace game {

// ---- FadeImage ----

void FadeImage::Awake() {
    _image = gameObject().GetComponent<engine::ui::Image>();
    // Applies the stored state: with the default false, the image gets minAlpha and the object
    // goes inactive.
    set_Visible(_visible);
}

void FadeImage::set_Visible(bool v) {
    _visible = v;
    // A running fade is killed first, or it would overwrite the alpha set below.
    _tween.Kill();
    _tween = {};
    UIUtils::SetAlpha(_image.get(), v ? maxAlpha : minAlpha);
    gameObject().SetActive(v);
}

void FadeImage::FadeIn() {
    if (_visible) return;
    _visible = true;
    if (autoActive) gameObject().SetActive(true);
    StartFade(maxAlpha);
}

void FadeImage::FadeOut() {
    if (!_visible) return;
    _visible = false;
    // The object stays active during the fade; StartFade's completion deactivates it when
    // autoActive is on.
    StartFade(minAlpha);
}

void FadeImage::StartFade(float to) {
    _tween.Kill();
    _tween = {};
    if (!_image) return;
    const engine::Ref<FadeImage> self(this);
    _tween = engine::ui::TweenFade(*_image, to, duration).OnComplete([self] {
        if (!self) return;
        if (self->autoActive && !self->_visible) self->gameObject().SetActive(false);
        self->_tween = {};
    });
}

// ---- SpriteSequenceOnce ----

void SpriteSequenceOnce::PlayOnce(engine::anim::Sequence sequence) {
    _sequence = std::move(sequence);
    const engine::Ref<SpriteSequenceOnce> self(this);
    _sequence.OnComplete([self] {
        if (self && self->_autoDestroy) engine::Destroy(&self->gameObject());
    });
}

// ---- AutoFadeOutSpriteRenderer ----

void AutoFadeOutSpriteRenderer::OnEnable() {
    auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    _sequence.Kill();
    sprite->set_color({1, 1, 1, 0});
    const engine::Ref<engine::SpriteRenderer> target(sprite);
    auto alpha = [target] { return target ? target->color().a : 0.0f; };
    auto setAlpha = [target](float a) {
        if (!target) return;
        engine::Color c = target->color();
        c.a = a;
        target->set_color(c);
    };
    using engine::anim::Tweens;
    engine::anim::Sequence sequence = Tweens::NewSequence();
    // Both delays count from enabling. With the defaults, alpha rises from 0.5 s to 0.85 s, holds
    // at 1 until 1 s and is back at 0 at 1.5 s. A fade-out delay under 0.85 s would make both
    // tweens write the alpha at once.
    sequence.Insert(_fadeInDelay, Tweens::To<float>(alpha, setAlpha, 1.0f, _fadeInTime));
    sequence.Insert(_fadeOutDelay, Tweens::To<float>(alpha, setAlpha, 0.0f, _fadeOutTime));
    sequence.SetTarget(&gameObject());
    PlayOnce(std::move(sequence));
}

// ---- AutoSlideInSpriteRenderer ----

void AutoSlideInSpriteRenderer::OnEnable() {
    if (!gameObject().GetComponent<engine::SpriteRenderer>()) return;
    _sequence.Kill();
    transform().set_position(_startPos);
    using engine::anim::TweenLocalMove;
    engine::anim::Sequence sequence = engine::anim::Tweens::NewSequence();
    sequence.Insert(_slideInDelay, TweenLocalMove(transform(), _slideInPos, _slideInTime));
    // Without the slide-out the sequence ends with the slide-in, at 0.85 s by default, and
    // PlayOnce's completion then applies.
    if (_slideOut) sequence.Insert(_slideOutDelay, TweenLocalMove(transform(), _slideOutPos, _slideOutTime));
    PlayOnce(std::move(sequence));
}

// ---- HorizontalLayoutContent ----

void HorizontalLayoutContent::Start() {
    _layout = gameObject().GetComponent<engine::ui::HorizontalLayoutGroup>();
    _text = gameObject().GetComponentInChildren<engine::ui::Text>(true);
    _done = false;
}

void HorizontalLayoutContent::Update() {
    if (_done) return;
    if (!_text || _text->text().empty() || !_layout) return;
    auto* own = gameObject().GetComponent<engine::ui::RectTransform>();
    auto* textRect = _text->rectTransform();
    if (!own || !textRect) return;
    const float textHeight = textRect->rect().height, height = own->rect().height;
    // A zero height means there is no layout to compare yet, so the check repeats next frame.
    if (textHeight == 0 || height == 0) return;
    // Text 40 high in a row of 30 is aligned to the top, and text 20 high is centred. Equal
    // heights count as top.
    const auto wanted = textHeight >= height ? engine::ui::TextAnchor::UpperLeft : engine::ui::TextAnchor::MiddleLeft;
    if (_layout->childAlignment() != wanted) _layout->set_childAlignment(wanted);
    _done = true;
}

}  // namespace game
