#pragma once
// Components that fit cameras and scene objects to the screen and to the bottom
// navigation:
// - CameraOffseter: on the rig's wheel and island cameras. As the navigation scrolls,
//   the camera's viewport narrows from one side and the camera turns about its vertical
//   axis while its page moves out of view; a full page away it renders nothing.
// - CameraAdaptive: widens the vertical field of view on screens taller than the
//   reference, so the horizontal view stays the same.
// - LookAtCamera: keeps its object turned like the main camera.
// - LookAtTheTarget: keeps its object upright (no turn about the vertical axis).

#include "core/EventNames.h"
#include "core/GameComponent.h"
#include "core/LoginScope.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace game {

class CameraOffseter : public GameComponent {
public:
    // The navigation's total scroll progress at which this camera's page is fully shown.
    float _showPos = 0;

    // Derives the turn and the narrowing band from the content layer's size (canvas
    // units) and the camera's field of view.
    void Setup(float width, float height);
    // Follows a total scroll progress p (0 first page, 1 last).
    void ApplyProgress(float p);
    // Places the camera for the current progress; it renders only within a page.
    void ForceRefresh();

    float distance() const { return _distance; }
    float rotateMax() const { return _rotateMax; }

    void Awake() override;

private:
    // The navigation's scroll is followed from the game's start to the logout.
    LoginScope _thisLogin;
    void Place();
    void SetRendering(bool on);
    void OnCameraStatus(const CameraStatus& status);
    void OnGameStart();
    void OnLogout(const pb::LoginType&);
    void OnProgress(float p) { ApplyProgress(p); }

    float _distance = 0;
    engine::Transform* _trans = nullptr;
    engine::Ref<engine::Camera> _cam;
    engine::Rect _rect{0, 0, 1, 1};
    float _rotateMax = 0;
    float _distanceValid = 1, _distanceValidMin = 0, _distanceValidMax = 1;
};

class CameraAdaptive : public engine::Component {
public:
    float _threshold = 179;  // degrees: the widest field of view it sets

    // Widens the camera for a screen of w x h against a reference of rx x ry.
    void Adapt(float w, float h, float rx, float ry);
    void Start() override;
};

class LookAtCamera : public engine::Component {
public:
    void Update() override;
};

class LookAtTheTarget : public engine::Component {
public:
    void Update() override;
};

}  // namespace game
