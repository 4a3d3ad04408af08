#pragma once
// Small timing and visibility components: a child hidden for a moment (Delay), an
// object switched off after a while (AutoDeactive) or once its particles have played
// out (AutoDeactiveParticle, AutoDestoryParticle), clip speeds set once
// (AnimationSpeed), a day-time shader value (SetTime) and a render queue (MaterialSetter).

#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

class Delay : public engine::Component {
public:
    float delayTime = 1;
    engine::Ref<engine::GameObject> child;

    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine ShowLater();
};

class AutoDeactive : public engine::Component {
public:
    float deactiveDelay = 5;
    bool hideOnDisable = false;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    float _enabledAt = 0;
};

class AutoDeactiveParticle : public engine::Component {
public:
    static constexpr const char* Tag = "AutoDeactiveParticle";
    static constexpr int CheckEvery = 29;

    void Start() override;
    void Update() override;

private:
    std::vector<engine::Ref<engine::anim::ParticleSystem>> _systems;
};

class AutoDestoryParticle : public engine::Component {
public:
    static constexpr const char* Tag = "AutoDestoryParticle";
    static constexpr int CheckEvery = 9;

    float maxLifetime = 60;

    void Start() override;
    void Update() override;

private:
    std::vector<engine::Ref<engine::anim::ParticleSystem>> _systems;
};

class AnimationSpeed : public engine::Component {
public:
    float speed = 1;

    void Start() override;
};

class SetTime : public engine::Component {
public:
    // (local hour + 1) / 24: 1/24 in the first hour, 1 in the last.
    static float DayPercent();
    void Start() override;
};

class MaterialSetter : public engine::Component {
public:
    int renderQueue = -1;  // -1: the shader's own

    void Awake() override;
};

}  // namespace game
