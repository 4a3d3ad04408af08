#pragma once
// The shield of one island (an instance of "Sync/Sync_Shield/Shield" under the island):
// the pulsing flicker, the crack direction of a hit, the bomb effect, the electric
// effect of the eel pet and the mini-shield effects on one building. The attack flow,
// the own island's attacked replay and the build window drive it. Engine thread only.

#include <functional>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

// Marks a building model that takes a mini shield, with the shield's scale on it.
class MiniShield : public engine::Component {
public:
    float scale = 1;
};

class Shield : public engine::Component {
public:
    void RemapReferences(const engine::CloneMap& map) override;
    static constexpr float FlickerSeconds = 3;
    static constexpr float MiniShieldScale = 0.3f;
    static constexpr int ElectricPetId = 2;

    engine::Ref<engine::GameObject> flicker;
    engine::Ref<engine::GameObject> electricEffct;
    // The template of the mini-shield effect; its instance is made under the shield.
    engine::Ref<engine::GameObject> miniShieldEffect;
    engine::Vector3 originalBreakEulerAngles{0, 0, -1};

    engine::Vector3 breakPosition() const { return mBreakPosition; }
    void set_breakPosition(engine::Vector3 p);
    engine::Quaternion breakRotation() const { return _breakRotation; }
    engine::Vector3 Scale() const { return mScale; }
    void set_Scale(engine::Vector3 scale);
    engine::GameObject* miniShieldEffectInstance() const { return _miniShieldEffect.get(); }

    void TransformScale(engine::GameObject* building, engine::Vector3 position);
    void TransformMiniShieldScale(engine::GameObject* building, engine::Vector3 position);
    // Shows the shield; the flicker goes on after `delay`, the callback after a further
    // `callbackDelay`, and both go FlickerSeconds later.
    void PlayFlicker(float delay, float callbackDelay, std::function<void()> callback);
    // The defend-bomb effect under `target` (the shield when null), turned by the break
    // rotation and then left in the world.
    void PlayBomb(engine::GameObject* target);
    void PlayBombAt(engine::Transform* target);
    void SetElecEffect();
    void PlayMiniShieldInsetEffect();
    void PlayMiniShieldBreakEffect();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine PlayFlickerInternal(float delay, float callbackDelay, std::function<void()> callback);
    engine::GameObject* EnsureMiniShieldEffect();

    engine::Vector3 mBreakPosition;
    engine::Quaternion _breakRotation = engine::Quaternion::identity();
    engine::Vector3 mScale = engine::Vector3::one();
    engine::Ref<engine::GameObject> _miniShieldEffect;
    engine::Vector3 _startScale = engine::Vector3::one();
    engine::RoutineHandle _flickerRoutine;
};

}  // namespace game
