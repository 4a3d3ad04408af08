#pragma once
// The animated on/off switch of the settings' push windows: a knob that slides between
// its on and off places and a coloured bar that grows with it.

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/anim/Tween.h"

namespace game {

class UISwitcher : public engine::Component {
public:
    static constexpr float AnimSeconds = 0.2f;
    static constexpr float OffBarWidth = 50.0f;

    void Awake() override;
    void OnDestroy() override;

    // Jumps to the state without animation and keeps the callback; the callback is not
    // called.
    void Init(bool on, std::function<void(bool)> callback);
    void SetNormalizedPosition(float value);
    void OnBtnClick();

    bool IsOn() const { return _curStatus == 1; }
    float normalizedPosition() const { return _normalizedPosition; }

    // Children "Handle", "On", "OnText", "OffText"; the button on the switch itself.
    engine::Ref<engine::ui::RectTransform> _handle;
    engine::Ref<engine::ui::RectTransform> _rectOn;
    engine::Ref<engine::GameObject> _onText;
    engine::Ref<engine::GameObject> _offText;
    engine::Ref<engine::ui::Button> _clickBtn;

private:
    engine::Vector2 _handleOpenPoint{}, _handleColsePoint{};
    engine::Vector2 _rectOnOpenSize{}, _rectOnCloseSize{};
    std::optional<engine::anim::Tween> _tween;
    float _normalizedPosition = 0;
    std::function<void(bool)> _changCallBack;
    std::int32_t _curStatus = 0;
};

}  // namespace game
