/*
 * Runs widget effects by writing scales and positions from code: repeated pulses and entry
 * effects, a staggered reveal of a group, and a sliding panel. Curves shape most of the motion,
 * while the tweens beneath run linearly from one number to another. Where an animator could write
 * the same scale, it is switched off first and on again when the effect completes. Resting scales
 * are recorded before an effect changes them, so that disabling the component midway can put them
 * back. Keying tweens by transform lets the pulse hold off while another tween owns the widget.
 */
#include "ui/WidgetAnimations.h"

#include "assets/AudioPlayer.h"
#include "assets/CurveRecord.h"
#include "core/Bezier.h"
#include "core/KTDebug.h"
#include "engine/GameObject.h"
#include "engine/Sleep.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/Popup.h"

namespace game {

namespace {

using engine::Vector3;
using engine::anim::Tweens;

// Tweens on a widget are keyed by its transform, so "a tween runs on the widget" and
// "end every tween on the widget" see the same set.
const engine::Object* Key(engine::Transform& t) { return &t; }

// Accepts a null reference: the animator is optional, and `Update` drops it after the first full
// pulse.
void EnableAnimator(const engine::Ref<engine::anim::Animator>& animator, bool value) {
    if (animator) animator->set_enabled(value);
}

}  // namespace

// ---- UIShaker ----

void UIShaker::Awake() {
    _ani = gameObject().GetComponent<engine::anim::Animator>();
    _initScale = transform().localScale();
}

void UIShaker::OnEnable() {
    // The maximum float in x marks a position not read yet. It is read on the first enable only,
    // because a later enable may find the child displaced by an interrupted drop.
    if (shakeType == ShakeType::listItemAppearDrop && _originalPos.x == std::numeric_limits<float>::max()) {
        if (engine::ui::RectTransform* child = ChildRect()) _originalPos = child->anchoredPosition();
    }
    switch (shakeType) {
        case ShakeType::gapScaleWithRedPoint: SetPulse({0.7f, 1.2f, 1}, {1.2f, 0.8f, 1}); break;
        case ShakeType::listItemAppearScale:
        case ShakeType::WheelEnergyText: OnAppearScale(); break;
        case ShakeType::UIMainAppear: StartRoutine(EntryAfterFrame()); break;
        case ShakeType::ActiveButtonEffect:
            // While `_isActive` is set, `Update` holds the pulse back for this type; the end of
            // the entry tween clears it.
            ActiveButtonEffect();
            SetPulse({0.6f, 1.3f, 1}, {1.3f, 0.6f, 1});
            break;
        case ShakeType::ButtonBreathAnimation:
            SetPulse({0.7f, 1.2f, 1}, {1.2f, 0.8f, 1});
            _gap = 0.5f;
            break;
        case ShakeType::listItemAppearDrop: OnAppearDrop(); break;
        case ShakeType::Animation: PlayAnimation(); break;
        case ShakeType::None: break;
    }
}

engine::Routine UIShaker::EntryAfterFrame() {
    co_await engine::NextFrame{};
    SetPulse({0.95f, 1.1f, 1}, {1.03f, 0.9f, 1});
}

// A pulse or entry tween may be cut off halfway, so the scale read in `Awake` is put back.
void UIShaker::OnDisable() { transform().set_localScale(_initScale); }

// Maps progress to a scale between 0.6 and 1 of the base. The curve starts at y = 0 and ends at y
// = 1, so 0 gives 0.6 and 1 gives 1; for `WheelEnergyText`, whose base is 1.2, that is 0.72 and
// 1.2.
void UIShaker::set_ScalePercent(float value) {
    _scalePercent = value;
    auto point = [](engine::Vector2 v) { return Vector3{v.x, v.y, 0}; };
    const float y = Bezier::GetPoint({0, 0, 0}, point(markScale1), point(markScale2), point(markScale3), {1, 1, 0}, value).y;
    const float base = shakeType == ShakeType::WheelEnergyText ? 1.2f : 1;
    transform().set_localScale(Vector3::one() * (base * (0.6f + 0.4f * y)));
}

void UIShaker::OnAppearScale(bool /*isDelay*/) {
    // The start size is applied at once, so the widget is not seen at its old scale before the
    // tween's first step.
    set_ScalePercent(0);
    TweenPercent([this] { return _scalePercent; }, [this](float v) { set_ScalePercent(v); }, 1, 0.4f);
}

// Only one percent tween runs at a time. The old one is killed before the new one starts, and
// completion clears the handle so that the next call finds nothing to kill. The setter does the
// shaping, which is why the ease is linear.
void UIShaker::TweenPercent(std::function<float()> get, std::function<void(float)> set, float to, float seconds) {
    EnableAnimator(_ani, false);
    if (_tween.valid()) _tween.Kill();
    _tween = Tweens::To<float>(std::move(get), std::move(set), to, seconds)
                 .SetEase(engine::anim::Ease::Linear)
                 .SetTarget(Key(transform()))
                 .OnComplete([this] {
                     EnableAnimator(_ani, true);
                     _tween = {};
                 });
}

// The lookup happens once, and a failed one is remembered too: with no child at that moment, or
// one without a `RectTransform`, later calls keep returning null.
engine::ui::RectTransform* UIShaker::ChildRect() {
    if (!_childLooked) {
        _childLooked = true;
        if (transform().childCount() > 0)
            _childRect = transform().GetChild(0)->gameObject().GetComponent<engine::ui::RectTransform>();
    }
    return _childRect.get();
}

// Offsets the first child and leaves the widget's own position alone. With a child 70 high and the
// curve reading 1, y becomes the original plus 70 / 3.5 = 20.
void UIShaker::set_DropPercent(float value) {
    _dropPercent = value;
    engine::ui::RectTransform* child = ChildRect();
    if (!child) return;
    const float height = child->rect().height;
    child->set_anchoredPosition({_originalPos.x, _originalPos.y + height * _dropCurve.Evaluate(value) / 3.5f});
}

void UIShaker::OnAppearDrop() {
    if (!ChildRect()) {
        KTDebug::LogError(LogTag, "there must be a child when using drop");
        return;
    }
    // Loaded before the first `set_DropPercent`, which evaluates it.
    _dropCurve = CurveRecord::GetCurve("itemDrop");
    // From fully dropped; the tween in flight is killed uncompleted, so this stays.
    set_DropPercent(1);
    TweenPercent([this] { return _dropPercent; }, [this](float v) { set_DropPercent(v); }, 0, 0.3f);
}

void UIShaker::ActiveButtonEffect() {
    transform().set_localScale(Vector3::one() * 0.5f);
    EnableAnimator(_ani, false);
    // Ends whatever tween is keyed to this transform, a percent tween included, so that two do not
    // write the scale together.
    Tweens::Kill(Key(transform()));
    engine::anim::TweenScale(transform(), Vector3::one(), 0.2f)
        .SetEase(engine::anim::Ease::OutBack)
        .OnComplete([this] {
            EnableAnimator(_ani, true);
            _isActive = false;
        });
}

void UIShaker::PlayAnimation() {
    if (!_targetAnimator) return;
    // Enabled even when the controller has no states; otherwise the first state listed is played.
    _targetAnimator->set_enabled(true);
    const auto& controller = _targetAnimator->runtimeAnimatorController();
    if (controller && !controller->states.empty()) _targetAnimator->Play(controller->states.front().name);
}

// Takes the last child's image as the red point. The reference is kept during a pulse and cleared
// by `Update` afterwards, so a changed child order is picked up next time.
bool UIShaker::RedPointShowing() {
    if (!_redPoint && transform().childCount() > 0)
        _redPoint = transform().GetChild(transform().childCount() - 1)->gameObject().GetComponent<engine::ui::Image>();
    return _redPoint && _redPoint->gameObject().activeInHierarchy() && _redPoint->enabled();
}

void UIShaker::Update() {
    engine::CatchUpAtRest(*this);  // a pulse of its own scale
    const bool pulses = shakeType == ShakeType::gapScaleWithRedPoint || shakeType == ShakeType::UIMainAppear ||
                        shakeType == ShakeType::ButtonBreathAnimation ||
                        (shakeType == ShakeType::ActiveButtonEffect && !_isActive);
    if (!pulses) return;
    // `_gap` is both countdown and clock: above zero it is the wait left, below zero the time into
    // the pulse.
    _gap -= engine::Time::deltaTime();
    if (_gap >= 0 || Tweens::IsTweening(Key(transform())) || transform().localScale() == Vector3::zero()) return;
    if (!RedPointShowing()) {
        // With no red point showing, the next look comes five seconds later.
        _redPoint = nullptr;
        _gap = 5;
        return;
    }
    EnableAnimator(_ani, false);
    // The pulse lasts half a second: `_gap` = -0.25 gives parameter 0.5, the middle of the curve,
    // and -0.5 gives 1, its end at scale one.
    transform().set_localScale(Bezier::GetPoint(Vector3::one(), _scaleMin, _scaleMax, Vector3::one(), -2 * _gap));
    if (_gap <= -0.5f) {
        EnableAnimator(_ani, true);
        _gap = 5;
        _redPoint = nullptr;
        _ani = nullptr;  // later pulses leave the animator alone
    }
}

// ---- UIGroupAppear ----

void UIGroupAppear::OnEnable() {
    if (showImmediately) Show();
}

void UIGroupAppear::Show() {
    if (!gameObject().activeInHierarchy()) return;
    if (_type == Type::Default) {
        startScale.clear();
        // Must run before `Appear` zeroes the scales. Null items get an entry as well, which keeps
        // `startScale` index for index with `items`.
        for (const auto& item : items) startScale.push_back(item ? item->transform().localScale() : Vector3::zero());
    }
    StartRoutine(Appear());
}

// Hides every usable item first, waits `delay`, then reveals them in order, `gap` seconds apart. A
// skipped item costs no wait: if the second of three is inactive, the third follows the first
// after a single gap.
engine::Routine UIGroupAppear::Appear() {
    auto usable = [](const engine::Ref<engine::GameObject>& item) { return item && item->activeInHierarchy(); };
    for (const auto& item : items) {
        if (!usable(item)) continue;
        if (auto* animator = item->GetComponent<engine::anim::Animator>()) animator->set_enabled(false);
        item->transform().set_localScale(Vector3::zero());
    }
    co_await engine::Seconds{delay};
    const engine::anim::AnimationCurve curve =
        _type == Type::Default ? CurveRecord::GetPopupCurve(static_cast<std::int32_t>(PopupType::Scale))
                               : engine::anim::AnimationCurve{};
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The reference is copied because the tween's callbacks outlive this pass of the loop;
        // they test it again, as the item may be gone by then.
        engine::Ref<engine::GameObject> item = items[i];
        if (!usable(item)) continue;
        if (_type == Type::Default) {
            // The list may have grown during the waits, and an item added since `Show` has no
            // recorded scale.
            if (i >= startScale.size()) continue;
            const Vector3 rest = startScale[i];
            item->transform().set_localScale(rest * 0.5f);
            Tweens::Value<float>(0, 1, 0.5f,
                                 [item, rest, curve](float v) {
                                     if (item) item->transform().set_localScale(rest * curve.Evaluate(v));
                                 })
                .SetTarget(Key(item->transform()))
                .OnComplete([item] {
                    if (!item) return;
                    if (auto* animator = item->GetComponent<engine::anim::Animator>()) animator->set_enabled(true);
                });
        } else {
            auto* animator = item->GetComponent<engine::anim::Animator>();
            if (!animator) continue;
            animator->set_enabled(true);
        }
        co_await engine::Seconds{gap};
    }
}

void UIGroupAppear::OnDisable() {
    if (_type != Type::Default) return;
    // The two lists can differ in length, so the loop stops at the shorter one.
    for (std::size_t i = 0; i < items.size() && i < startScale.size(); ++i)
        if (items[i]) items[i]->transform().set_localScale(startScale[i]);
}

// ---- SliderPanel ----

void SliderPanel::Awake() {
    if (auto* rect = gameObject().GetComponent<engine::ui::RectTransform>()) panelHeight = rect->rect().height;
    // The position found here is the shown one; the panel then starts hidden, one panel height
    // above it.
    showPosition = transform().localPosition();
    transform().set_localPosition(showPosition + Vector3::up() * panelHeight);
}

// Repeating the current target does nothing. `_visible` changes before the slide, so a call made
// meanwhile is compared with the new target, not with where the panel is.
engine::Routine SliderPanel::SetVisible(bool visible, bool animation) {
    if (visible == _visible) co_return;
    _visible = visible;
    // The object is activated for hiding too, since it has to be active while it slides out.
    if (autoActive) gameObject().SetActive(true);
    if (animation) {
        AudioPlayer::Play(visible ? "PanelShow.mp3" : "PanelHide.mp3");
        engine::Transform* panel = &transform();
        const Vector3 from = showPosition, up = Vector3::up() * panelHeight;
        _moveTween = Tweens::Value<float>(0, 1, 0.23f,
                                          [panel, from, up, visible](float v) {
                                              // With a height of 300 and v = 0.25, a showing panel
                                              // is 225 above its place and a hiding one 75.
                                              panel->set_localPosition(from + up * (visible ? 1 - v : v));
                                          })
                         .SetEase(engine::anim::Ease::Linear)
                         .SetDelay(0.2f)
                         .SetTarget(Key(*panel));
        const engine::anim::AnimationCurve panelCurve = CurveRecord::GetCurve(visible ? "sliderPanelShow" : "sliderPanelHide");
        const engine::anim::AnimationCurve headCurve = CurveRecord::GetCurve(visible ? "sliderHeadShow" : "sliderHeadHide");
        engine::Ref<engine::ui::RectTransform> headRef = head;
        // Starts together with the slide's delay and runs 0.67 s, past the slide's end at 0.2 +
        // 0.23 = 0.43 s. The routine waits for the slide only.
        _scaleTween = Tweens::Value<float>(0, 1, 0.67f,
                                           [panel, headRef, panelCurve, headCurve](float v) {
                                               Vector3 scale = panel->localScale();
                                               scale.y = panelCurve.Evaluate(v);
                                               panel->set_localScale(scale);
                                               if (headRef) headRef->set_localScale({scale.x, headCurve.Evaluate(v), scale.z});
                                           })
                          .SetEase(engine::anim::Ease::Linear)
                          .SetTarget(Key(*panel));
        // The condition holds its own copy of the handle, so checking it never reads the panel's
        // members. It is met when the tween finishes or is killed.
        engine::anim::Tween move = _moveTween;
        const engine::Until moved{[move] { return !move.IsActive(); }};
        // The panel may go with its window while it slides (a back key closing it).
        engine::Ref<SliderPanel> self(this);
        co_await moved;
        if (!self) co_return;
    } else {
        Vector3 position = visible ? showPosition : showPosition + Vector3::up() * panelHeight;
        position.z = 0;
        transform().set_localPosition(position);
    }
    // Reads the member, not the parameter: if another call changed the target during the wait, the
    // latest target decides.
    if (autoActive) gameObject().SetActive(_visible);
}

}  // namespace game
