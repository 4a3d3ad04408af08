/*
 * Runs particle emission as bookkeeping: a particle is stored only as its age. Play, Stop and
 * Pause set flags that Step reads; Update feeds Step the scaled frame time, while Simulate feeds
 * it a given time directly. Step ages and removes particles before it emits, so new ones start at
 * age 0.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Sleep.h"
#include "engine/Time.h"

namespace engine::anim {

template <class Fn>
void ParticleSystem::Each(bool withChildren, Fn fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(false)) fn(*p);
    // Covers this system when its object is inactive, as the search is expected to pass over it.
    if (!gameObject().activeInHierarchy()) fn(*this);
}

void ParticleSystem::Play(bool withChildren) {
    Each(withChildren, [](ParticleSystem& p) {
        Wake(p);
        // Resuming keeps the clock, the emission carry and the remaining delay; only a fresh start
        // resets them.
        if (p.paused_) {
            p.paused_ = false;
            return;
        }
        if (p.playing_) return;
        p.playing_ = p.emitting_ = p.played_ = true;
        p.time_ = 0;
        p.emitCarry_ = 0;
        p.delayLeft_ = p.main_.startDelay;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    Each(withChildren, [behavior](ParticleSystem& p) {
        p.playing_ = p.emitting_ = p.paused_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p.particles_.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    Each(withChildren, [](ParticleSystem& p) {
        if (p.playing_) p.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    Each(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    Each(withChildren, [t, restart](ParticleSystem& p) {
        // Both flags must be cleared: with playing_ set, Play would not be called, and with
        // paused_ set it would merely resume.
        if (restart) {
            p.particles_.clear();
            p.playing_ = false;
            p.paused_ = false;
        }
        if (!p.playing_) p.Play(false);
        p.Step(t);
        p.paused_ = true;
    });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem& p) { return p.playing_ || !p.particles_.empty(); };
    if (!withChildren) return alive(*this);
    if (alive(*this)) return true;
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(false))
        if (alive(*p)) return true;
    return false;
}

void ParticleSystem::OnEnable() {
    // Play sets played_, so enabling again does not restart a system that has already been played.
    if (main_.playOnAwake && !played_) Play(false);
}

void ParticleSystem::Emit(int count) {
    // Particles over maxParticles are dropped, not queued for later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < main_.maxParticles; ++i) particles_.push_back(0);
}

void ParticleSystem::Step(double dt) {
    if (dt <= 0) return;
    for (double& age : particles_) age += dt;
    std::erase_if(particles_, [this](double age) { return age + 1e-9 >= main_.startLifetime; });
    // A finished system plays on until its last particle dies.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
    if (!playing_ || !emitting_) return;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // Only the time past the delay is emitted: with 0.2 left and a step of 0.3, 0.1 remains.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    // Splits the time at each end of the duration, so a long step over several loops raises the
    // bursts of each.
    while (dt > 0 && emitting_) {
        const double left = std::max(0.0, main_.duration - time_);
        const double step = std::min(dt, left);
        if (emission_.enabled) {
            // A burst fires when the step passes its time. The start is excluded to avoid repeats,
            // so a burst at time 0 needs its own test.
            for (const Burst& b : emission_.bursts)
                if ((b.time > time_ || (b.time == 0 && time_ == 0)) && b.time <= time_ + step + 1e-9) Emit(b.count);
            emitCarry_ += emission_.rateOverTime * step;
            // The fraction carries over: at rate 10, steps of 0.25 emit 2, then 3. The small
            // tolerance catches sums that round just below a whole number.
            int n = static_cast<int>(std::floor(emitCarry_ + 1e-9));
            emitCarry_ -= n;
            Emit(n);
        }
        time_ += step;
        dt -= step;
        if (time_ + 1e-9 >= main_.duration) {
            // A zero duration must not loop, because its steps would use up no time and the while
            // would not end.
            if (main_.loop && main_.duration > 0) {
                time_ = 0;
                if (dt <= 0) break;
            } else {
                emitting_ = false;
                if (particles_.empty()) playing_ = false;
            }
        }
    }
}

void ParticleSystem::Update() {
    // Paused, or stopped with no particle left: nothing ages until a Play.
    if (paused_ || (!playing_ && particles_.empty())) {
        SleepUntilWoken(*this);
        return;
    }
    CatchUpAtRest(*this);  // particles are drawing only
    const float dt = (main_.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * main_.simulationSpeed;
    Step(dt);
}

}  // namespace engine::anim
