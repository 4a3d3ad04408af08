#pragma once
// Small components that follow the camera rig's status ("CameraStatus"):
// - AdjustPlaneDistance pushes its canvas to a far plane while an attack or a raid is
//   being prepared, and brings it back on the wheel page;
// - EnableByCameraStatus shows its object (or lets its particles emit) only in chosen
//   camera views, following the camera even while hidden;
// - ShieldRotate announces the end of the shield-gain turn.

#include <any>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/GameComponent.h"
#include "state/GameCamera.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

class AdjustPlaneDistance : public GameComponent {
public:
    // -1 until the canvas's own distance is first recorded.
    float nearPlane = -1;
    float farPlane = 3.8f;

    engine::ui::Canvas* canvas() const { return _canvas.get(); }

    void Awake() override;
    void OnEnable() override;

private:
    void OnCameraStatus(const CameraStatus& status);
    void SetPlane(float distance);

    engine::Ref<engine::ui::Canvas> _canvas;
};

class EnableByCameraStatus : public GameComponent {
public:
    enum class ChargedType : std::int32_t { GameObject = 0, ParticleEmission = 1 };

    ChargedType _chargedType = ChargedType::GameObject;
    // The camera statuses in which the object is visible.
    std::vector<CameraStatus> _visibleStatusList;

    void Awake() override;

private:
    void OnCameraStatus(const CameraStatus& status);
    void Switch(bool on);

    engine::Ref<engine::anim::ParticleSystem> _particleSystem;
    bool _particleSearched = false;
};

class ShieldRotate : public engine::Component {
public:
    // Called by the shield-gain animation at its end.
    void RotateFinished();
    bool OnMessage(std::string_view method, std::string_view argument) override;
};

}  // namespace game
