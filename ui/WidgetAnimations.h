#pragma once
// Entry and idle animations of window widgets:
// - UIShaker: entry animations by kind, and a squash-and-stretch pulse every 5 s of a
//   button whose red dot (the image on its last child) shows.
// - UIGroupAppear: children appearing one after another.
// - SliderPanel: a panel sliding down from above its place and stretching in, and back.

#include <functional>
#include <limits>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Tween.h"

namespace game {

class UIShaker : public engine::Component {
public:
    static constexpr const char* LogTag = "UIShaker";
    enum class ShakeType {
        None = 0,
        gapScaleWithRedPoint = 1,
        listItemAppearScale = 2,
        UIMainAppear = 3,
        ActiveButtonEffect = 4,
        WheelEnergyText = 5,
        ButtonBreathAnimation = 6,
        listItemAppearDrop = 7,
        Animation = 8,
    };

    const engine::Vector2 markScale1{0.25f, 2.2f}, markScale2{0.93f, 0.86f}, markScale3{0.68f, 1};
    ShakeType shakeType = ShakeType::None;
    engine::Ref<engine::anim::Animator> _targetAnimator;

    void SetShakeType(ShakeType type) { shakeType = type; }
    float ScalePercent() const { return _scalePercent; }
    void set_ScalePercent(float value);
    float DropPercent() const { return _dropPercent; }
    void set_DropPercent(float value);
    void OnAppearScale(bool isDelay = false);
    void OnAppearDrop();
    void ActiveButtonEffect();
    void PlayAnimation();
    float gap() const { return _gap; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine EntryAfterFrame();
    void SetPulse(engine::Vector3 min, engine::Vector3 max) {
        _scaleMin = min;
        _scaleMax = max;
    }
    bool RedPointShowing();
    engine::ui::RectTransform* ChildRect();
    // Tweens a percent (read by `get`, applied by `set`) to `to`, the animator off
    // meanwhile and on again at the end.
    void TweenPercent(std::function<float()> get, std::function<void(float)> set, float to, float seconds);

    engine::Vector3 _initScale = engine::Vector3::one();
    engine::Vector3 _scaleMin, _scaleMax;
    bool _isActive = true;
    engine::anim::Tween _tween;
    float _gap = 5;
    engine::Ref<engine::ui::Image> _redPoint;
    engine::Ref<engine::anim::Animator> _ani;
    engine::Vector2 _originalPos{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    engine::Ref<engine::ui::RectTransform> _childRect;
    bool _childLooked = false;
    float _scalePercent = 0, _dropPercent = 0;
    engine::anim::AnimationCurve _dropCurve;
};

class UIGroupAppear : public engine::Component {
public:
    enum class Type { Default = 0, Animation = 1 };

    Type _type = Type::Default;
    float gap = 0.02f;
    float delay = 0;
    std::vector<engine::Ref<engine::GameObject>> items;
    std::vector<engine::Vector3> startScale;
    bool showImmediately = true;

    void Show();
    void SetupItems(std::vector<engine::Ref<engine::GameObject>> newItems) { items = std::move(newItems); }

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Appear();
    void Hide();
};

class SliderPanel : public engine::Component {
public:
    bool autoActive = false;
    float panelHeight = 0;
    engine::Vector3 showPosition;
    engine::Ref<engine::ui::RectTransform> head;

    bool visible() const { return _visible; }
    engine::Routine Show() { return SetVisible(true, true); }
    engine::Routine Hide() { return SetVisible(false, true); }
    engine::Routine SetVisible(bool visible, bool animation);

    void Awake() override;

private:
    bool _visible = false;
    engine::anim::Tween _moveTween, _scaleTween;
};

}  // namespace game
