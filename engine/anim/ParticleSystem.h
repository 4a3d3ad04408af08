#pragma once
// Particle systems as a count of live particles, simulated on game time: emission at a
// rate and in bursts while the system plays through its duration (again each loop),
// particles living `startLifetime` seconds. Nothing is drawn.

#include <vector>

#include "engine/Component.h"

namespace engine::anim {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5;
        bool loop = true;
        float startDelay = 0;
        float startLifetime = 5;
        int maxParticles = 1000;
        bool playOnAwake = true;
        float simulationSpeed = 1;
        bool useUnscaledTime = false;
        // Stored values only (nothing moves or grows headless).
        float startSpeed = 5;
        float startSize = 1;
        float gravityModifier = 0;
    };
    // Stored values of the modules that scale with speed or act over a lifetime.
    struct SpeedRangeModule {
        bool enabled = false;
        float rangeMin = 0, rangeMax = 1;
    };
    struct LifetimeAxesModule {
        bool enabled = false;
        float xMultiplier = 0, yMultiplier = 0, zMultiplier = 0;
    };
    struct Burst {
        float time = 0;
        int count = 0;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;
        std::vector<Burst> bursts;
    };

    MainModule& main() { return main_; }
    EmissionModule& emission() { return emission_; }
    SpeedRangeModule& sizeBySpeed() { return sizeBySpeed_; }
    SpeedRangeModule& colorBySpeed() { return colorBySpeed_; }
    SpeedRangeModule& rotationBySpeed() { return rotationBySpeed_; }
    LifetimeAxesModule& velocityOverLifetime() { return velocityOverLifetime_; }
    LifetimeAxesModule& forceOverLifetime() { return forceOverLifetime_; }

    // With children: every particle system on this object and below, active ones.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Advances by `t` seconds at once (from the start when `restart`).
    void Simulate(float t, bool withChildren = true, bool restart = true);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    bool isEmitting() const { return playing_ && !paused_ && emitting_; }
    // Playing, or particles still alive.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current loop.
    float time() const { return static_cast<float>(time_); }

    void OnEnable() override;
    void Update() override;

private:
    template <class Fn>
    void Each(bool withChildren, Fn fn);
    void Step(double dt);
    void Emit(int count);

    MainModule main_;
    EmissionModule emission_;
    SpeedRangeModule sizeBySpeed_, colorBySpeed_, rotationBySpeed_;
    LifetimeAxesModule velocityOverLifetime_, forceOverLifetime_;
    std::vector<double> particles_;  // ages
    double time_ = 0, delayLeft_ = 0, emitCarry_ = 0;
    bool playing_ = false, paused_ = false, emitting_ = false, played_ = false;
};

}  // namespace engine::anim
