/*
 * Plays the skeleton animation of the login: an opening once, then a loop, together with a logo.
 * Awake switches the sound off and OnEnable freezes the skeleton, so both wait for PlayAnimation.
 * BuildLoginSpine assembles the object and assigns the names, speeds and references that the
 * methods use, and RegisterPrefab enters it under PrefabPath. In a clone, RemapReferences
 * redirects those references.
 */
#include "client/LoginSpine.h"

#include <nlohmann/json.hpp>

#include "assets/LoadedBundleAsset.h"
#include "assets/PrefabBuilder.h"
#include "assets/SkeletonGraphic.h"
#include "core/KTDebug.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Screen.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Prefab.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

void LoginSpine::Awake() {
    // The opening's sound starts with the opening, not with the window.
    if (_audio) _audio->set_enabled(false);
}

void LoginSpine::OnEnable() {
    // Stands on its first frame until the login plays it.
    if (_skeleton) _skeleton->timeScale = 0;
}

// Without this a clone would go on driving the skeleton, sound and logo of the object it was
// copied from. A new reference to something inside the prefab needs its own line here.
void LoginSpine::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, _skeleton);
    engine::Remap(map, _effectSkeleton);
    engine::Remap(map, _audio);
    engine::Remap(map, _objLogoImage);
}

engine::Routine LoginSpine::PlayAnimation() {
    if (!_skeleton) co_return;
    // The component and the skeleton can both go away during the wait below, so both are checked
    // again before any member is used.
    const engine::Ref<LoginSpine> self(this);
    const engine::Ref<SkeletonGraphic> skeleton = _skeleton;
    if (!_startAnimName.empty()) {
        if (_audio) {
            _audio->set_enabled(true);
            _audio->Play();
        }
        skeleton->ChangeAnimation(_startAnimName, false, _startTimeScale);
        KTDebug::LogInfo(LogTag, "opening " + _startAnimName);
    }
    // Brings the speed from its present value to _endTimeScale; with the values set in
    // BuildLoginSpine, from 0.8 to 1 in 0.4 seconds. The skeleton's address is the handle by which
    // Kill finds this tween.
    engine::anim::Tweens::To<float>([skeleton] { return skeleton ? skeleton->timeScale : 0.0f; },
                                    [skeleton](float value) {
                                        if (skeleton) skeleton->timeScale = value;
                                    },
                                    _endTimeScale, _timeScaleDuration)
        .SetTarget(static_cast<const void*>(skeleton.get()));
    co_await skeleton->WaitForCompletion();
    if (!self || !skeleton) co_return;
    // If the opening is shorter than the tween, the tween would otherwise go on writing timeScale
    // during the loop.
    engine::anim::Tweens::Kill(static_cast<const void*>(skeleton.get()));
    skeleton->ChangeAnimation(_loopAnimName, true, 1);
    KTDebug::LogInfo(LogTag, "loop " + _loopAnimName);
}

void LoginSpine::SetSpineAlpha(float canvasGroupAlpha) {
    for (SkeletonGraphic* graphic : {_skeleton.get(), _effectSkeleton.get()}) {
        // BuildLoginSpine assigns no _effectSkeleton, so one of the two may be absent.
        if (!graphic) continue;
        engine::Color color = graphic->color();
        color.a = canvasGroupAlpha;
        graphic->set_color(color);
    }
}

void LoginSpine::RectifyPosByCamera(const engine::Camera* uiCamera) {
    if (!_objLogoImage) return;
    const engine::Vector3 screen{static_cast<float>(engine::Screen::width()) * 0.5f,
                                 static_cast<float>(engine::Screen::height()) * LogoScreenHeight, 0};
    // Without a camera the screen point itself serves as the world point. It is then converted
    // into the parent's space, which set_localPosition expects, and z is set to 0 to keep the logo
    // in its parent's plane.
    const engine::Vector3 world = uiCamera ? uiCamera->ScreenToWorldPoint(screen) : screen;
    engine::Transform& logo = _objLogoImage->transform();
    engine::Vector3 local = logo.parent() ? logo.parent()->InverseTransformPoint(world) : world;
    local.z = 0;
    logo.set_localPosition(local);
}

namespace {

using PrefabBuilder::Child;

std::string Field(const nlohmann::json& data, const char* key, const char* fallback) {
    // Data that is not an object, a missing key and a value that is not a string all give the
    // fallback; the is_string test keeps get from throwing.
    const auto it = data.is_object() ? data.find(key) : data.end();
    return it != data.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

// The packed animation: a full-screen skeleton that opens with "start" and loops
// "loop", a logo, and the opening's sound source (no clip is packed).
void BuildLoginSpine(engine::GameObject& root, const nlohmann::json& data) {
    auto skeletonData = LoadedBundleAsset<engine::anim::SkeletonData>(
        Field(data, "skeleton", "LoginSpine_SkeletonData"), LoginSpine::PrefabPath);
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({720, 1280});
    auto* spine = root.AddComponent<LoginSpine>();
    engine::GameObject& skeletonObject = Child(root, "Spine", {720, 1280});
    auto* skeleton = skeletonObject.AddComponent<SkeletonGraphic>();
    skeleton->set_skeletonDataAsset(skeletonData);
    spine->_startAnimName = Field(data, "start", "start");
    spine->_loopAnimName = Field(data, "loop", "loop");
    // The same name as the opening, so the frozen skeleton stands on that animation's first frame.
    skeleton->startingAnimation = spine->_startAnimName;
    spine->_skeleton = skeleton;
    spine->_startTimeScale = 0.8f;
    spine->_endTimeScale = 1;
    spine->_timeScaleDuration = 0.4f;
    spine->_audio = root.AddComponent<engine::audio::AudioSource>();
    engine::GameObject& logo = Child(root, "Logo", {400, 200});
    // Drawn behind the buttons, it takes no taps.
    logo.AddComponent<engine::ui::Image>()->set_raycastTarget(false);
    spine->_objLogoImage = &logo;
    spine->_buttonOffsetY = 60;
    spine->_loadingOffsetY = 40;
}

}  // namespace

void LoginSpine::RegisterPrefab() { engine::assets::PrefabRegistry::Register(PrefabPath, &BuildLoginSpine); }

}  // namespace game
