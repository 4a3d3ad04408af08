#pragma once
// Fades and slides: an interface image faded between two alphas with its object shown
// or hidden (FadeImage); a sprite flashed in and out once (AutoFadeOutSpriteRenderer)
// or slid in and out once (AutoSlideInSpriteRenderer), then removed; and a row aligned
// once by its text's height (HorizontalLayoutContent).

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/anim/Tween.h"

namespace engine {
class SpriteRenderer;
namespace ui {
class Image;
class Text;
class HorizontalLayoutGroup;
}  // namespace ui
}  // namespace engine

namespace game {

class FadeImage : public engine::Component {
public:
    float duration = 0.3f;
    bool autoActive = true;
    float minAlpha = 0;
    float maxAlpha = 1;

    bool Visible() const { return _visible; }
    // Shows or hides at once.
    void set_Visible(bool v);
    void FadeIn();
    void FadeOut();

    void Awake() override;

private:
    void StartFade(float to);

    engine::Ref<engine::ui::Image> _image;
    engine::anim::Tween _tween;
    bool _visible = false;
};

// A sequence played once on enabling, stopped with its component; at its end the
// object goes too unless `_autoDestroy` is off.
class SpriteSequenceOnce : public engine::Component {
public:
    bool _autoDestroy = true;

    void OnDisable() override { _sequence.Kill(); }
    void OnDestroy() override { _sequence.Kill(); }

protected:
    void PlayOnce(engine::anim::Sequence sequence);

    engine::anim::Sequence _sequence;
};

class AutoFadeOutSpriteRenderer : public SpriteSequenceOnce {
public:
    float _fadeInTime = 0.35f;
    float _fadeInDelay = 0.5f;
    float _fadeOutTime = 0.5f;
    float _fadeOutDelay = 1;

    void OnEnable() override;
};

class AutoSlideInSpriteRenderer : public SpriteSequenceOnce {
public:
    engine::Vector3 _startPos;
    float _slideInTime = 0.35f;
    float _slideInDelay = 0.5f;
    engine::Vector3 _slideInPos;
    bool _slideOut = true;
    float _slideOutTime = 0.5f;
    float _slideOutDelay = 1;
    engine::Vector3 _slideOutPos;

    void OnEnable() override;
};

class HorizontalLayoutContent : public engine::Component {
public:
    void Start() override;
    void Update() override;
    bool done() const { return _done; }

private:
    engine::Ref<engine::ui::HorizontalLayoutGroup> _layout;
    engine::Ref<engine::ui::Text> _text;
    bool _done = true;  // until started
};

}  // namespace game
