/*
 * Plays the passage to the next island as one coroutine, with Update doing the per-frame work
 * beside it. The coroutine turns off the normal head following, puts the reveal material on the
 * next island's picture, stores the path's end points, starts the animator and waits for the
 * arrival. Meanwhile Update copies the animated follow point to the player's head and feeds the
 * circle's centre and radius to the material. The animator's keyed events come back through the
 * relay component, which Awake subscribes to; they set the arrival flag, turn and stretch the
 * path, or play the sound.
 */
#include "screens/map/UIMapAerialViewFindNewIsland.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <vector>

#include "assets/AudioPlayer.h"
#include "core/EventCenter.h"
#include "core/KTDebug.h"
#include "core/Listen.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "features/guide/GuideMgr.h"
#include "features/map/MapDataManager.h"
#include "screens/map/UIMapAerialViewIsland.h"
#include "state/Global.h"

namespace game::map {

// ---- the relay ----

void UIMapAerialViewNewIslandAni::Awake() {
    _animator = gameObject().GetComponent<engine::anim::Animator>();
    if (_animator) Listen(_animator->animationEvent, {this, &UIMapAerialViewNewIslandAni::OnAnimationEvent}, this);
}

void UIMapAerialViewNewIslandAni::OnAnimationEvent(const engine::anim::AnimationEvent& e) {
    // Events are told apart by the function name keyed in the animation, so these strings must
    // match the clip exactly; other names are ignored.
    if (e.functionName == "OnFindNewIslandReachTarget") OnFindNewIslandReachTarget();
    else if (e.functionName == "OnFindNewIslandDropDownComplete") OnFindNewIslandDropDownComplete();
    else if (e.functionName == "OnFindNewIslandWantPlayAudio") OnFindNewIslandWantPlayAudio();
}

// ---- the passage ----

UIMapAerialViewFindNewIsland::PathPose UIMapAerialViewFindNewIsland::PathPoseBetween(engine::Vector3 start,
                                                                                     engine::Vector3 end) {
    const float dx = end.x - start.x, dy = end.y - start.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    PathPose pose;
    // atan2 gives -180 to 180 degrees. The fraction is cut off and the sum with 360 is wrapped: dx
    // = 100, dy = -100 gives -45, then 315.
    const double degrees = std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 180.0 / M_PI;
    const int a = (static_cast<int>(std::trunc(degrees)) + 360) % 360;
    pose.angle = static_cast<float>(a);
    const float s = a >= 91 && a <= 269 ? -1.0f : 1.0f;
    // dx / dy is ±infinity on a level path (clamped to ±1) and undefined at one place.
    const float ratio = dy != 0 ? dx / dy : (dx != 0 ? std::copysign(1.0f, dx) : 1.0f);
    // The length sets x, with 500 units as scale 1, and the slope sets y, at most 1. For dx = 300,
    // dy = 400 the length is 500, the angle 53 and the scale {1, 0.75, 1}; with dx = -300 the
    // angle is 126 and y becomes -0.75.
    pose.scale = {d / 500.0f, s * std::fabs(std::clamp(ratio, -1.0f, 1.0f)), 1};
    return pose;
}

float UIMapAerialViewFindNewIsland::RevealRadius(float fullRadius, float progress) {
    // The radius never falls below 0.1, even at progress 0.
    return std::max(0.1f, fullRadius * progress);
}

// The soft edge is 10 units expressed as a share of the full radius: 200 gives 0.05. A zero radius
// gives 0 instead of a division by zero.
float UIMapAerialViewFindNewIsland::SoftRadius(float fullRadius) { return fullRadius > 0 ? 10.0f / fullRadius : 0.0f; }

void UIMapAerialViewFindNewIsland::FindParts() {
    // Called from both Awake and the coroutine, whichever comes first; the lookup is done once for
    // the object.
    if (_partsOwner == &gameObject()) return;
    _partsOwner = &gameObject();
    if (engine::Transform* t = transform().Find("Path")) {
        _rtFindNewIsland = t->gameObject().GetComponent<engine::ui::RectTransform>();
        _aniFindNewIsland = t->gameObject().GetComponent<engine::anim::Animator>();
        _newIslandAniEventStub = t->gameObject().GetComponent<UIMapAerialViewNewIslandAni>();
    }
    if (engine::Transform* t = transform().Find("Path/Follow")) _rtFindNewIslandFollowSource = t;
    if (engine::Transform* t = transform().Find("Effect")) _newIslandEffectPrefab = &t->gameObject();
    if (engine::Transform* parent = transform().parent())
        if (engine::Transform* head = parent->Find("UserHead/UserHeadContainer"))
            _rtContainerUserHead = head->gameObject().GetComponent<engine::ui::RectTransform>();
}

void UIMapAerialViewFindNewIsland::Awake() {
    FindParts();
    // The component makes its own material, because Update writes this passage's centre and radius
    // into it every frame.
    _matFindNewIsland = std::make_shared<engine::assets::Material>("FindNewIsland", "UI/CircleReveal");
    // The path stays hidden until the passage starts its animator, and the effect is a template
    // that is copied, not shown itself.
    if (_rtFindNewIsland) _rtFindNewIsland->gameObject().SetActive(false);
    if (_rtFindNewIslandFollowSource) _rtFindNewIslandFollowSource->gameObject().SetActive(false);
    if (_newIslandEffectPrefab) _newIslandEffectPrefab->SetActive(false);
    if (_newIslandAniEventStub) {
        Listen(_newIslandAniEventStub->OnReachTarget, {this, &UIMapAerialViewFindNewIsland::OnReachTarget}, this);
        Listen(_newIslandAniEventStub->OnDropDownComplete, {this, &UIMapAerialViewFindNewIsland::OnDropDownComplete},
               this);
        Listen(_newIslandAniEventStub->OnWantPlayAudio, {this, &UIMapAerialViewFindNewIsland::OnWantPlayAudio}, this);
    }
}

void UIMapAerialViewFindNewIsland::OnComponentDestroy() {
    _revealTween.Kill();
    // The passage turned head following off; if the component goes away while it plays, the switch
    // has to be turned on again for the player's head.
    if (_playingFindNewIslandAnimation) MapDataManager::Instance()->set_HeadFollowEnabled(true);
}

void UIMapAerialViewFindNewIsland::OnReachTarget() { _findNewIslandReachTarget = true; }

void UIMapAerialViewFindNewIsland::OnWantPlayAudio() { AudioPlayer::Play(Sound); }

engine::Routine UIMapAerialViewFindNewIsland::RunGuide(int currentIsland) {
    if (currentIsland != 1) co_return;
    if (Global::userData && Global::userData->IsOnNoviceGuide()) {
        // The novice guide's story shows on this event; its own flag is not kept here.
        EventCenter::Invoke(EventNames::ShowGuideStory);
        // This branch does not wait for the story: the passage goes on as soon as the event has
        // been sent.
        co_return;
    }
    if (!GuideMgr::HasInstance()) co_return;
    GuideMgr::Instance().ActiveGuide(GuideID::Story, {std::any(std::vector<int>{StoryGuideArg})});
    // The instance is looked up again each frame because the guide manager may disappear while the
    // coroutine is suspended.
    while (GuideMgr::HasInstance() && GuideMgr::Instance().IsForceGuideingById(GuideID::Story))
        co_await engine::NextFrame{};
}

engine::Routine UIMapAerialViewFindNewIsland::PlayFindNewIslandInCoroutine(engine::Transform* rtOprRoot) {
    // A second call during a running passage ends at once and leaves the state of the first alone.
    if (_playingFindNewIslandAnimation) co_return;
    FindParts();
    _playingFindNewIslandAnimation = true;
    auto data = MapDataManager::Instance();
    // With following on, UIMapAerialViewUserHead::LateUpdate would keep setting the head back on
    // its island and undo what Update writes here.
    data->set_HeadFollowEnabled(false);
    _rootTransform = &transform().root();
    const int current = MapDataManager::CurrentIslandId();
    UIMapAerialViewIsland* from = FindIslandById(current);
    UIMapAerialViewIsland* to = FindIslandById(current + 1);
    if (!from || !to) {
        KTDebug::LogWarning(LogTag, "island " + std::to_string(current) + " or the next is not on the loaded bands");
        co_return;
    }
    // The island may be destroyed during a wait. This reference is tested after the first pause
    // and again after the arrival, before the island is used further.
    engine::Ref<engine::Transform> target(&to->transform());

    // Cleared before the animator is triggered, so an earlier arrival cannot end the wait below.
    _findNewIslandReachTarget = false;
    if (_rtContainerUserHead)
        if (auto* ani = _rtContainerUserHead->gameObject().GetComponentInChildren<engine::anim::Animator>(true))
            ani->set_enabled(false);
    to->ToggleOpenState(false);
    if (auto* picture = to->gameObject().GetComponent<engine::ui::Image>()) {
        float w = std::max(picture->preferredWidth(), picture->preferredHeight());
        // Headless pictures have no sprite size: the picture's own rectangle stands in.
        if (w <= 0)
            if (engine::ui::RectTransform* rect = picture->rectTransform())
                w = std::max(rect->rect().size().x, rect->rect().size().y);
        picture->set_material(_matFindNewIsland);
        _aniImageFollowTarget = &to->transform();
        _aniImageCicleRadiusPercent = 0;
        // Half the longer side plus a quarter: a 200 by 160 picture gives 125. Update multiplies
        // this by the progress, which the reveal tween later moves from 0 to 1.
        _aniImageCicleRadius = w * 0.5f * 1.25f;
    }
    co_await engine::Seconds{0.5f};
    if (!target) co_return;

    if (_rtContainerUserHead) _rtContainerUserHead->gameObject().SetActive(true);
    if (_rtFindNewIsland) {
        // Both islands are converted into the space of the path's parent, where the path is
        // positioned. OnDropDownComplete reads the same two points, so they must be stored before
        // the "Enter" trigger.
        engine::Transform* space = _rtFindNewIsland->parent();
        const auto toSpace = [space](engine::Vector3 world) { return space ? space->InverseTransformPoint(world) : world; };
        _findNewIslandHeadStartPoint = toSpace(from->transform().position());
        _findNewIslandHeadEndPoint = toSpace(target->position());
        _rtFindNewIsland->set_anchoredPosition({_findNewIslandHeadStartPoint.x, _findNewIslandHeadStartPoint.y});
    }

    // The guide ends before the path becomes visible and the animator starts.
    co_await RunGuide(current);

    if (_aniFindNewIsland) {
        if (_rtFindNewIsland) _rtFindNewIsland->gameObject().SetActive(true);
        if (_rtFindNewIslandFollowSource) _rtFindNewIslandFollowSource->gameObject().SetActive(false);
        _aniFindNewIsland->SetTrigger("Enter");
    }
    // The passage takes at least this long even when the arrival is reported sooner; the timeout
    // is counted from the end of this pause, so the two together last about 11.5 seconds at most.
    co_await engine::Seconds{1.5f};

    // An animation that never reports the arrival must not hold the passage.
    const double giveUp = engine::Time::timeAsDouble() + ArrivalTimeout;
    while (!_findNewIslandReachTarget && engine::Time::timeAsDouble() < giveUp) co_await engine::NextFrame{};
    if (!_findNewIslandReachTarget) KTDebug::LogWarning(LogTag, "the passage animation did not report the arrival");
    if (!target) co_return;

    if (_newIslandEffectPrefab && rtOprRoot) {
        engine::GameObject* effect = engine::Instantiate(*_newIslandEffectPrefab, rtOprRoot, false);
        // The copy is parented first and then placed by world position, which puts it on the
        // island whatever the parent's own placement is.
        effect->transform().set_position(target->position());
        effect->transform().set_localScale({1, 1, 1});
        effect->SetActive(true);
    }
    to->SetTextColorfulState(true);
    // The tween's callback runs on later frames and checks this reference instead of using a bare
    // pointer to the component.
    engine::Ref<UIMapAerialViewFindNewIsland> self(this);
    _revealTween = engine::anim::Tweens::Value<float>(0.0f, 1.0f, RevealDuration, [self](float v) {
        if (self) self->_aniImageCicleRadiusPercent = v;
    });
    // The end of the reveal is awaited by time, not by the tween, so both must use the same
    // RevealDuration. The half second after it holds the finished picture.
    co_await engine::Seconds{RevealDuration};
    co_await engine::Seconds{0.5f};
}

void UIMapAerialViewFindNewIsland::Update() {
    if (!_playingFindNewIslandAnimation) return;
    if (_rtContainerUserHead && _rtFindNewIslandFollowSource) {
        // The follow point and the head have different parents, so the position goes from local to
        // world and then into the head's parent space. The scale is copied as it is.
        engine::Transform* followParent = _rtFindNewIslandFollowSource->parent();
        const engine::Vector3 local = _rtFindNewIslandFollowSource->localPosition();
        const engine::Vector3 world = followParent ? followParent->TransformPoint(local) : local;
        engine::Transform* headParent = _rtContainerUserHead->parent();
        _rtContainerUserHead->set_localPosition(headParent ? headParent->InverseTransformPoint(world) : world);
        _rtContainerUserHead->set_localScale(_rtFindNewIslandFollowSource->localScale());
    }
    if (_aniImageFollowTarget && _matFindNewIsland) {
        const engine::Vector3 world = _aniImageFollowTarget->position();
        // The centre is recalculated every frame in root space, so the circle stays on the island
        // when the map moves under the root.
        const engine::Vector3 p = _rootTransform ? _rootTransform->InverseTransformPoint(world) : world;
        _matFindNewIsland->SetVector("_CircleCenter", {p.x, p.y, p.z, 0});
        _matFindNewIsland->SetFloat("_Radius", RevealRadius(_aniImageCicleRadius, _aniImageCicleRadiusPercent));
        _matFindNewIsland->SetFloat("_SoftRadius", SoftRadius(_aniImageCicleRadius));
        _matFindNewIsland->SetFloat("_Strength", 0);
    }
}

// Runs when the animation reports the end of the drop. The turn and stretch are worked out only
// now, from the points the coroutine stored.
void UIMapAerialViewFindNewIsland::OnDropDownComplete() {
    const PathPose pose = PathPoseBetween(_findNewIslandHeadStartPoint, _findNewIslandHeadEndPoint);
    if (!_rtFindNewIsland) return;
    _rtFindNewIsland->set_localScale(pose.scale);
    _rtFindNewIsland->set_localEulerAngles({0, 0, pose.angle});
}

}  // namespace game::map
