#pragma once
// The map's side of the passage to a new island: the player's head travels along the
// animated path from the island just finished to the next one, the next island is
// revealed by a widening circle, an effect bursts on it and its name lights up. From
// island 1 the story guide runs first. The map window plays it from its inner opening
// when it was opened for the passage.
//
// The passage animation reports the head's arrival through UIMapAerialViewNewIslandAni;
// when it never does, the wait ends after ArrivalTimeout so the sequence above still
// ends. Parts, by child name of the component's object: "Path" (the path object, with
// the passage animator and its event relay), "Path/Follow" (the animated point the head
// copies), "Effect" (the arrival effect's template); the head is the map's
// "UserHead/UserHeadContainer", a sibling of the component's object.

#include <memory>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Tween.h"

namespace game::map {

// Relays the passage animation's keyed moments.
class UIMapAerialViewNewIslandAni : public GameComponent {
public:
    engine::Event<> OnReachTarget, OnDropDownComplete, OnWantPlayAudio;

    void OnFindNewIslandReachTarget() { OnReachTarget.Invoke(); }
    void OnFindNewIslandDropDownComplete() { OnDropDownComplete.Invoke(); }
    void OnFindNewIslandWantPlayAudio() { OnWantPlayAudio.Invoke(); }

    void Awake() override;

private:
    void OnAnimationEvent(const engine::anim::AnimationEvent& e);
    engine::Ref<engine::anim::Animator> _animator;
};

class UIMapAerialViewFindNewIsland : public GameComponent {
public:
    static constexpr const char* LogTag = "UIMapAerialViewFindNewIsland";
    static constexpr const char* Sound = "MapAerialViewFindNewIsland.mp3";
    static constexpr int StoryGuideArg = 1015;
    static constexpr float RevealDuration = 1.5f;
    static constexpr float ArrivalTimeout = 10.0f;

    // The path object's placement towards the next island.
    struct PathPose {
        float angle = 0;  // degrees, 0 to 359
        engine::Vector3 scale{1, 1, 1};
    };
    // (dx, dy) = end - start: a = the whole degrees of atan2(dy, dx), turned positive;
    // the path flips (scale y negative) when it points left (a in 91..269). Two islands
    // at one place give angle 0 and scale y 1.
    static PathPose PathPoseBetween(engine::Vector3 start, engine::Vector3 end);
    // The reveal material's radius and soft radius for a full radius and a progress.
    static float RevealRadius(float fullRadius, float progress);
    static float SoftRadius(float fullRadius);

    engine::Routine PlayFindNewIslandInCoroutine(engine::Transform* rtOprRoot);
    void OnDropDownComplete();

    void Awake() override;
    void Update() override;
    void OnComponentDestroy() override;

    // Seen by tests.
    bool playing() const { return _playingFindNewIslandAnimation; }
    bool reachTarget() const { return _findNewIslandReachTarget; }
    float revealPercent() const { return _aniImageCicleRadiusPercent; }
    float revealRadius() const { return _aniImageCicleRadius; }
    const std::shared_ptr<engine::assets::Material>& material() const { return _matFindNewIsland; }
    engine::ui::RectTransform* path() const { return _rtFindNewIsland.get(); }
    UIMapAerialViewNewIslandAni* relay() const { return _newIslandAniEventStub.get(); }

private:
    void FindParts();
    void OnReachTarget();
    void OnWantPlayAudio();
    engine::Routine RunGuide(int currentIsland);

    engine::Ref<engine::ui::RectTransform> _rtContainerUserHead;
    engine::Ref<engine::ui::RectTransform> _rtFindNewIsland;
    std::shared_ptr<engine::assets::Material> _matFindNewIsland;
    engine::Ref<engine::anim::Animator> _aniFindNewIsland;
    engine::Ref<engine::Transform> _rtFindNewIslandFollowSource;
    engine::Ref<engine::GameObject> _newIslandEffectPrefab;
    engine::Ref<UIMapAerialViewNewIslandAni> _newIslandAniEventStub;
    bool _playingFindNewIslandAnimation = false;
    engine::Ref<engine::Transform> _aniImageFollowTarget;
    bool _findNewIslandReachTarget = false;
    float _aniImageCicleRadiusPercent = 0;
    float _aniImageCicleRadius = 0;
    engine::Vector3 _findNewIslandHeadStartPoint{}, _findNewIslandHeadEndPoint{};
    engine::Ref<engine::Transform> _rootTransform;
    engine::anim::Tween _revealTween;
    const engine::GameObject* _partsOwner = nullptr;
};

}  // namespace game::map
