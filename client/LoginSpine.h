#pragma once
// The component on the root of the login animation ("LoginSpine" of the login-spine
// bundle): it holds the skeleton still on its first frame until the login plays it,
// then runs the opening once (with its sound), speeds it up and loops. It also says
// how far the login window's buttons and loading panel move up, and places the logo.

#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class SkeletonGraphic;

class LoginSpine : public engine::Component {
public:
    static constexpr const char* LogTag = "LoginSpine";
    static constexpr const char* PrefabPath = "Login/LoginSpine";
    // The logo sits at half the screen's width and this share of its height.
    static constexpr float LogoScreenHeight = 0.8f;

    // Set on the asset.
    float _startWaitTime = 2;
    bool _fadeOutEnabled = true;
    engine::Ref<SkeletonGraphic> _skeleton;
    engine::Ref<SkeletonGraphic> _effectSkeleton;
    float _startTimeScale = 1;
    float _endTimeScale = 1;
    float _timeScaleDuration = 0.4f;
    std::string _startAnimName;
    std::string _loopAnimName;
    engine::Ref<engine::audio::AudioSource> _audio;
    float _buttonOffsetY = 0;
    float _loadingOffsetY = 0;
    engine::Ref<engine::GameObject> _objLogoImage;

    float StartWaitTime() const { return _startWaitTime; }
    bool FadeOutEnabled() const { return _fadeOutEnabled; }
    float ButtonOffsetY() const { return _buttonOffsetY; }
    float LoadingOffsetY() const { return _loadingOffsetY; }

    engine::Routine PlayAnimation();
    void SetSpineAlpha(float canvasGroupAlpha);
    // A null camera is a screen-space overlay: screen points are world points.
    void RectifyPosByCamera(const engine::Camera* uiCamera);

    void Awake() override;
    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // Registers the packed animation's object tree under PrefabPath (idempotent).
    static void RegisterPrefab();
};

}  // namespace game
