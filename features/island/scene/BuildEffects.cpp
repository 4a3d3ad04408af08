/*
 * Plays what is seen when a building changes, and keeps the bubbles over the buildings. A change
 * runs through ShowBuildEffect: with a manager present, Play loads the smoke, has the island
 * create the new model and shows the effect, and ExtrangeBuilding then shrinks the old model and
 * bounces the new one in. The routines hold references across their waits and check them again,
 * because islands and models can go away meanwhile. The bubble panel decides every frame which
 * bubbles should show, and the bubbles ignore requests for the state they are already in.
 */
#include "features/island/scene/BuildEffects.h"

#include <algorithm>
#include <cmath>

#include "assets/AudioPlayer.h"
#include "assets/GameAssets.h"
#include "assets/GlobalAssets.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"
#include "core/IslandData.h"
#include "core/UserData.h"
#include "features/island/scene/IBuildFinishVoice.h"
#include "features/island/scene/Island.h"
#include "state/GameCamera.h"
#include "state/Global.h"

namespace game {

using engine::GameObject;
using engine::Vector3;

namespace {

// Polls the tween once it is handed over and returns when it is no longer active. The lambda keeps
// its own copy of the handle.
engine::Routine WaitTween(engine::anim::Tween tween) {
    engine::While playing{[tween] { return tween.IsActive(); }};
    co_await playing;
}

}  // namespace

// ---- IslandBuildEffect ----

engine::Routine IslandBuildEffect::ShowBuildEffect(Island* island, int buildingIndex, bool createNewEffect,
                                                   bool isShowStar) {
    if (!island) co_return;
    if (IslandBuildEffect* manager = Instance()) {
        co_await manager->Play(engine::Ref<Island>(island), buildingIndex, createNewEffect, isShowStar);
        co_return;
    }
    // Without the manager (a test scene, a friend's island view) only the models change.
    engine::Ref<Island> kept(island);
    // The old model has to be noted before CreatBuilding, since GetBuilding answers with the new
    // one afterwards. The island is held as a reference so that its destruction during the wait
    // can be noticed.
    engine::Ref<GameObject> old(island->GetBuilding(buildingIndex));
    co_await island->CreatBuilding(buildingIndex, false);
    if (!kept) co_return;
    engine::Ref<GameObject> fresh(kept->GetBuilding(buildingIndex));
    if (!fresh || fresh == old) {
        if (old) engine::Destroy(old.get());
        co_return;
    }
    // Hidden until ExtrangeBuilding has removed the old model, otherwise both would stand in the
    // same place.
    fresh->SetActive(false);
    co_await ExtrangeBuilding(old, fresh);
}

// Prepares the shared effect once. Calls that overlap wait on the same request, and the second
// look at _effect after the wait keeps the later one from creating another copy. When the load
// brings no prefab, both _effect and _template stay empty and Play goes on without smoke.
engine::Routine IslandBuildEffect::LoadBuildSmoke() {
    if (_effect) co_return;
    if (!_levelUpRequest) _levelUpRequest = GameAssets::LoadAsync<engine::assets::Prefab>(LevelUpPath);
    // The local pointer keeps the request alive through the wait even if OnDestroyed resets the
    // member.
    std::shared_ptr<GameAssetRequest> request = _levelUpRequest;
    co_await request;
    if (_effect) co_return;
    auto prefab = request->Get<engine::assets::Prefab>();
    if (!prefab || !prefab->gameObject()) co_return;
    _template = prefab->gameObject();
    _effect = engine::Instantiate(*prefab->gameObject(), &Global::Assets().Container());
    _effect->SetActive(false);
}

engine::Routine IslandBuildEffect::StarFly(Vector3 buildingPosition, float delay) {
    co_await engine::Seconds{delay};
    EventCenter::Invoke(EventNames::StarFly, buildingPosition);
}

engine::Routine IslandBuildEffect::Play(engine::Ref<Island> island, int buildingIndex, bool createNewEffect,
                                        bool isShowStar) {
    co_await LoadBuildSmoke();
    if (!island || !island->Data()) co_return;
    // The configured point is in the island's own space and is turned into a world position here;
    // stars and smoke both use it.
    const Vector3 buildPoint =
        island->transform().TransformPoint(Island::GetBuildConfig(island->Data()->islandId, buildingIndex));
    // Started as its own routine, so the star delay runs beside the creation of the model instead
    // of holding it up.
    if (isShowStar) StartRoutine(StarFly(buildPoint, StarDelay));
    engine::Ref<GameObject> old(island->GetBuilding(buildingIndex));
    co_await island->CreatBuilding(buildingIndex, false);
    if (!island) co_return;
    // A model that could not be made leaves the old one in the place: it just goes.
    engine::Ref<GameObject> fresh(island->GetBuilding(buildingIndex));
    if (!fresh || fresh == old) {
        if (old) engine::Destroy(old.get());
        co_return;
    }
    AudioPlayer::Play("ShopBuild.mp3");
    GameObject* effect = nullptr;
    // A separate copy lets several buildings show smoke at once; it is destroyed after
    // CopyLifetime. Without one, the shared effect is moved here, away from wherever it last
    // played.
    if (createNewEffect && _template) {
        effect = engine::Instantiate(*_template, &Global::Assets().Container());
        engine::Destroy(effect, CopyLifetime);
    } else {
        effect = _effect.get();
    }
    if (effect) {
        // The shared effect may still be on from the last building; going off and on makes it
        // start again.
        effect->SetActive(false);
        effect->SetActive(true);
        effect->transform().set_position(buildPoint);
    }
    fresh->SetActive(false);
    co_await ExtrangeBuilding(old, fresh);
}

// Either model may be empty. The wait before the swap is the same with or without an old model,
// and the old one is destroyed after it whether or not its shrinking has ended.
engine::Routine IslandBuildEffect::ExtrangeBuilding(engine::Ref<GameObject> oldModel, engine::Ref<GameObject> newModel) {
    if (oldModel) {
        // A tween still running on this transform, such as an earlier bounce, would write the
        // scale against the new one.
        engine::anim::Tweens::Kill(&oldModel->transform());
        engine::anim::TweenScale(oldModel->transform(), Vector3{}, ShrinkSeconds).SetTarget(&oldModel->transform());
    }
    co_await engine::Seconds{ExchangeWait};
    if (oldModel) engine::Destroy(oldModel.get());
    if (!newModel) co_return;
    newModel->SetActive(true);
    engine::Transform& t = newModel->transform();
    // The model's real scale is the goal of the bounce and must be read before it is set to zero;
    // read afterwards, it would leave the building at size zero.
    const Vector3 scale = t.localScale();
    t.set_localScale(Vector3{});
    engine::anim::Tweens::Kill(&t);
    // OutBack shoots past the goal and settles on it, which gives the bounce.
    engine::anim::Tween bounce =
        engine::anim::TweenScale(t, scale, BounceSeconds).SetEase(engine::anim::Ease::OutBack).SetTarget(&t);
    co_await WaitTween(bounce);
}

// The load request is released with the manager; a routine still waiting on it has its own pointer
// to the request object.
void IslandBuildEffect::OnDestroyed() {
    if (_levelUpRequest) _levelUpRequest->Unload();
    _levelUpRequest.reset();
}

// ---- BuildingLevelUp ----

void BuildingLevelUp::Awake() {
    if (role) role->SetActive(false);
    if (mAnimation) mAnimation->set_enabled(true);
}

// Starts the walk again each time the object is enabled, not just the first time.
void BuildingLevelUp::OnEnable() {
    if (role) StartRoutine(Walk());
}

engine::Routine BuildingLevelUp::Walk() {
    role->SetActive(false);
    // One drawn spot is passed over and the others are visited in index order: with 1 drawn, the
    // role appears at spot 0 and then at spot 2.
    const int leftOut = engine::Random::Range(0, 3);
    for (int i = 0; i < static_cast<int>(roles.size()); ++i) {
        if (i == leftOut || !roles[i] || !role) continue;
        role->SetActive(true);
        engine::Transform& spot = *roles[i];
        role->transform().set_localPosition(spot.localPosition());
        role->transform().set_localRotation(spot.localRotation());
        role->transform().set_localScale(spot.localScale());
        co_await engine::Seconds{SpotSeconds};
        if (!role) co_return;
        role->SetActive(false);
        // The role stays off for a frame between two spots, so that it is really disabled and
        // enabled again and not just moved.
        co_await engine::NextFrame{};
    }
}

// ---- BuildEffect ----

void BuildEffect::Play() { StartRoutine(PlayInternal()); }

engine::Routine BuildEffect::PlayInternal() {
    if (!_effect) {
        _effectRequest = GameAssets::LoadAsync<engine::assets::Prefab>(EffectPath);
        std::shared_ptr<GameAssetRequest> request = _effectRequest;
        co_await request;
        if (auto prefab = request->Get<engine::assets::Prefab>(); prefab && prefab->gameObject()) {
            _effect = engine::Instantiate(*prefab->gameObject(), &transform());
            _effect->SetActive(false);
        }
    }
    // Waited for on both paths, so the sound and the effect start together at the end of a frame.
    // If the asset did not load, the sound and the timing go on without it.
    co_await engine::EndOfFrame{};
    AudioPlayer::Play("BuildEffect.mp3");
    if (_effect) _effect->SetActive(true);
    // Runs beside the show, so its delay counts from the start of the effect.
    StartRoutine(CheerLater());
    co_await engine::Seconds{ShowSeconds};
    if (_effect) {
        _effect->SetActive(false);
        // Only the component is destroyed below, not its object, so the effect, a child of that
        // object, has to be removed explicitly.
        engine::Destroy(_effect.get());
    }
    engine::Destroy(this);
}

// The cheer belongs to the first island only, once the tutorial is over.
engine::Routine BuildEffect::CheerLater() {
    // The conditions are read after the delay, so the tutorial state and island of that moment
    // decide.
    co_await engine::Seconds{CheerDelay};
    if (!Global::userData || Global::userData->IsOnNoviceGuide()) co_return;
    if (!Global::islandData || Global::islandData->islandId != 1) co_return;
    Services::Get<island::IBuildFinishVoice>().PlayBuildFinishAudio();
}

void BuildEffect::OnDestroy() {
    if (_effectRequest) _effectRequest->Unload();
    _effectRequest.reset();
}

// ---- bubbles ----

float BuildingBubbleBase::PinchFor(float z) {
    const float lerp = 1 + 0.4f * std::min(1.0f, std::fabs(z / 5));
    return z > 0 ? 2 - lerp : lerp;
}

void BuildingBubbleBase::Awake() {
    OnAwake();
    _tweenScale = Vector3{};
    // Called directly, because set_tweenScale returns early when the value is already zero and the
    // transform would keep the template's scale.
    Apply();
    gameObject().SetActive(false);
}

void BuildingBubbleBase::set_tweenScale(Vector3 s) {
    if (s == _tweenScale) return;
    _tweenScale = s;
    Apply();
}

void BuildingBubbleBase::set_pinchScale(float s) {
    if (s == _pinchScale) return;
    _pinchScale = s;
    Apply();
}

void BuildingBubbleBase::Apply() {
    // The tween's scale and the pinch are kept apart and combined only here, so either can change
    // without disturbing the other. A zero pinch is skipped to avoid dividing by it.
    if (_tweenTrans && _pinchScale != 0) _tweenTrans->set_localScale(_tweenScale * (1 / _pinchScale));
}

// Does nothing while the bubble is visible, so the panel can call it every frame; a new endScale
// is ignored then too.
void BuildingBubbleBase::Show(float endScale) {
    if (_visible) return;
    const int islandId = Global::islandData ? Global::islandData->islandId : 0;
    const Vector3 local = Island::GetDamageConfig(islandId, _index);
    Vector3 at = local;
    // The configured spot is local to the island; without an own island it is used as a world
    // position unchanged.
    if (Island* own = Global::selfIsland.get()) at = own->transform().TransformPoint(local);
    transform().set_position(at + Vector3::up() * 0.3f);
    set_pinchScale(PinchFor(local.z));
    _visible = true;
    gameObject().SetActive(true);
    // A shrink still running must go first, or its completion would switch the bubble off again.
    // The new tween starts from the current scale, so a bubble caught at 0.4 grows from there.
    _tween.Kill();
    // The tween's callbacks check this reference, so a tween that outlasts the bubble reads zero
    // and writes nothing.
    engine::Ref<BuildingBubbleBase> self(this);
    _tween = engine::anim::Tweens::To<Vector3>([self] { return self ? self->_tweenScale : Vector3{}; },
                                               [self](Vector3 v) { if (self) self->set_tweenScale(v); },
                                               Vector3::one() * endScale, TweenSeconds)
                 .SetEase(engine::anim::Ease::OutQuad)
                 .SetTarget(this);
}

void BuildingBubbleBase::Hide() {
    if (!_visible) return;
    _visible = false;
    _tween.Kill();
    engine::Ref<BuildingBubbleBase> self(this);
    _tween = engine::anim::Tweens::To<Vector3>([self] { return self ? self->_tweenScale : Vector3{}; },
                                               [self](Vector3 v) { if (self) self->set_tweenScale(v); }, Vector3{},
                                               TweenSeconds)
                 .SetEase(engine::anim::Ease::OutQuad)
                 .SetTarget(this)
                 .OnComplete([self] {
                     // The object stays active until the shrink is over; deactivating it in Hide
                     // itself would make it vanish at once.
                     if (self) self->gameObject().SetActive(false);
                 });
}

// Keeps the bubble facing the viewer by taking over the camera's angles, after the frame's normal
// updates. The comparison avoids writing the transform while the camera does not turn.
void BuildingBubbleBase::LateUpdate() {
    GameCamera* camera = Global::Camera();
    if (!camera) return;
    const Vector3 angles = camera->transform().eulerAngles();
    if (transform().eulerAngles() != angles) transform().set_eulerAngles(angles);
}

void BuildingBubblePanelBase::Awake() {
    if (bubbleTemplate) {
        for (int i = 0; i < BuildingBubbleBase::ButtonCount; ++i) {
            // Makes one bubble per building index. A copy without a bubble component leaves its
            // slot empty, which is why the other methods test each slot.
            GameObject* copy = engine::Instantiate(*bubbleTemplate, &transform());
            if (auto* b = copy->GetComponent<BuildingBubbleBase>()) {
                b->Init(i);
                _buttonList[i] = b;
            }
        }
    }
    OnAwake();
}

BuildingBubbleBase* BuildingBubblePanelBase::bubble(int index) const {
    return index >= 0 && index < BuildingBubbleBase::ButtonCount ? _buttonList[index].get() : nullptr;
}

void BuildingBubblePanelBase::set_Visible(bool v) {
    if (v == _visible) return;
    _visible = v;
    // Hiding takes effect at once for all bubbles, since LateUpdate stops asking when the panel is
    // invisible. Showing is left to the next LateUpdate, where IsShowBubble decides per building.
    if (!v)
        for (auto& b : _buttonList)
            if (b) b->Hide();
}

void BuildingBubblePanelBase::LateUpdate() {
    if (!_visible) return;
    bool any = false;
    for (int i = 0; i < BuildingBubbleBase::ButtonCount; ++i) {
        BuildingBubbleBase* b = _buttonList[i].get();
        if (!b) continue;
        if (IsShowBubble(i)) {
            b->Show(1);
            any = true;
        } else {
            b->Hide();
        }
    }
    // Tells the derived panel whether at least one building wanted a bubble this frame; an
    // invisible panel does not report.
    OnFrameEnd(any);
}

// Each of the three spots is remapped by its own line, so a further spot needs another line here.
void BuildingLevelUp::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, role);
    engine::Remap(map, roles[0]);
    engine::Remap(map, roles[1]);
    engine::Remap(map, roles[2]);
    engine::Remap(map, mAnimation);
}

void BuildingBubbleBase::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, _tweenTrans);
}

void BuildingBubblePanelBase::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, bubbleTemplate);
}

}  // namespace game
