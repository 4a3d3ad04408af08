#pragma once
// The scene effects of building on an island: one building's level-up (smoke with a
// small figure at the build point, the old model shrinking away, the new one bouncing
// in and, for a paid build, a star flying to the star counter), the effect over a
// finished island, and the bases of the per-building bubbles. Engine thread only.

#include <array>
#include <memory>

#include "core/ComponentSingleton.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Tween.h"

namespace game {

class GameAssetRequest;
class Island;

class IslandBuildEffect : public ComponentSingleton<IslandBuildEffect> {
public:
    static constexpr const char* LevelUpPath = "Island/BuildingLevelUp";
    static constexpr float StarDelay = 2.2f;
    static constexpr float CopyLifetime = 3;
    static constexpr float ShrinkSeconds = 0.2f;
    static constexpr float ExchangeWait = 1.5f;
    static constexpr float BounceSeconds = 0.5f;

    // Plays the level-up of building `buildingIndex` of `island`: a separate effect copy
    // when `createNewEffect` (level-ups may overlap), else the shared one. Works without
    // a manager too (no smoke then).
    static engine::Routine ShowBuildEffect(Island* island, int buildingIndex, bool createNewEffect, bool isShowStar);

    engine::Routine LoadBuildSmoke();
    // Waits `delay`, then raises "StarFly" with the point.
    engine::Routine StarFly(engine::Vector3 buildingPosition, float delay);
    static engine::Routine ExtrangeBuilding(engine::Ref<engine::GameObject> oldModel, engine::Ref<engine::GameObject> newModel);
    engine::GameObject* sharedEffect() const { return _effect.get(); }

    void OnDestroyed() override;

private:
    engine::Routine Play(engine::Ref<Island> island, int buildingIndex, bool createNewEffect, bool isShowStar);

    engine::Ref<engine::GameObject> _effect;
    engine::Ref<engine::GameObject> _template;
    std::shared_ptr<GameAssetRequest> _levelUpRequest;
};

// On the level-up effect: the figure takes two of its three spots in turn.
class BuildingLevelUp : public engine::Component {
public:
    void RemapReferences(const engine::CloneMap& map) override;
    static constexpr float SpotSeconds = 0.9773333f;
    engine::Ref<engine::GameObject> role;
    std::array<engine::Ref<engine::Transform>, 3> roles{};
    engine::Ref<engine::anim::Animator> mAnimation;

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Walk();
};

// The effect over a finished island; added to the island canvas for one playing and
// removed (with its asset) when done.
class BuildEffect : public engine::Component {
public:
    static constexpr const char* EffectPath = "Effects/Effect_Build/BuildEffect";
    static constexpr float ShowSeconds = 2;
    static constexpr float CheerDelay = 1.6f;
    void Play();
    engine::GameObject* effect() const { return _effect.get(); }
    void OnDestroy() override;

private:
    engine::Routine PlayInternal();
    engine::Routine CheerLater();
    std::shared_ptr<GameAssetRequest> _effectRequest;
    engine::Ref<engine::GameObject> _effect;
};

// One bubble over a building of the player's island. No bubble kind derives from it
// yet, so nothing shows one; it keeps the placement and scaling rules.
class BuildingBubbleBase : public engine::Component {
public:
    void RemapReferences(const engine::CloneMap& map) override;
    static constexpr int ButtonCount = 5;
    static constexpr float TweenSeconds = 0.3f;

    engine::Ref<engine::Transform> _tweenTrans;

    void Init(int index) { _index = index; }
    int index() const { return _index; }
    virtual bool Visible() const { return _visible; }
    virtual void set_Visible(bool v) { _visible = v; }
    virtual void OnAwake() {}
    virtual void OnBubbleEnable() {}
    virtual void OnBubbleDisable() {}
    virtual void Show(float endScale);
    virtual void Hide();
    virtual void TriggerGuide() {}

    engine::Vector3 tweenScale() const { return _tweenScale; }
    void set_tweenScale(engine::Vector3 s);
    float pinchScale() const { return _pinchScale; }
    void set_pinchScale(float s);
    // The pinch for a damage point's local depth z.
    static float PinchFor(float z);

    void Awake() override;
    void OnEnable() override { OnBubbleEnable(); }
    void OnDisable() override { OnBubbleDisable(); }
    void LateUpdate() override;

private:
    void Apply();
    engine::anim::Tween _tween;
    engine::Vector3 _tweenScale = engine::Vector3::one();
    float _pinchScale = 1;
    int _index = 0;
    bool _visible = false;
};

// The five bubbles of the player's island.
class BuildingBubblePanelBase : public engine::Component {
public:
    void RemapReferences(const engine::CloneMap& map) override;
    engine::Ref<engine::GameObject> bubbleTemplate;

    bool Visible() const { return _visible; }
    void set_Visible(bool v);
    BuildingBubbleBase* bubble(int index) const;

    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual void OnPanelEnable() {}
    virtual void OnPanelDisable() {}
    virtual void OnFrameEnd(bool isShowAnyBubble) { (void)isShowAnyBubble; }
    virtual bool IsShowBubble(int index) {
        (void)index;
        return false;
    }

    void Awake() override;
    void Start() override { OnStart(); }
    void OnEnable() override { OnPanelEnable(); }
    void OnDisable() override { OnPanelDisable(); }
    void LateUpdate() override;

private:
    bool _visible = false;
    std::array<engine::Ref<BuildingBubbleBase>, BuildingBubbleBase::ButtonCount> _buttonList{};
};

}  // namespace game
